// CWorkLine: a planned survey line between two grid points with its visit state, as the region
// navigation generates them.
#pragma once

#include "mapmodel/CPointXY.h"

// Visit states of a planned line.
enum WorkLineState : int {
    WorkLineNotVisited = -1,
    WorkLineCurrent = 0,
    WorkLineVisited = 1,
};

class CWorkLine {
public:
    CWorkLine() = default;
    CWorkLine(const CPointXY &start, const CPointXY &end) : ptStart(start), ptEnd(end) {}

    CPointXY ptStart;
    CPointXY ptEnd;
    int nState = WorkLineNotVisited;
};
