// The value texts of the navigation bar for one receiver position, by label: the position ("坐标x",
// "坐标y", "高程h", "PDOP") and, for point navigation, the way to the target ("DX", "DY" target minus
// position, "偏 距" the distance, "方 位" the azimuth in whole degrees), or, for segment navigation, the
// figures of the navigation line ("起点距", "终点距", "偏 距", "方 位" the direction towards the line).
// Distances in metres with three decimals.
#pragma once

#include "platform/CString.h"

#include <utility>
#include <vector>

class CGnssSolution;
class CNaviLine;

using NaviBarTexts = std::vector<std::pair<CString, CString>>; // (label, value)

// Point navigation to (targetNorth, targetEast), grid metres.
NaviBarTexts PointNavigationTexts(const CGnssSolution &position, double targetNorth, double targetEast);
// Segment navigation: the line's figures as its last position left them.
NaviBarTexts LineNavigationTexts(const CGnssSolution &position, const CNaviLine &line);
