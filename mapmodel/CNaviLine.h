// CNaviLine: the line being navigated, the current position, and the figures derived from them. Grid
// metres (x north, y east); angles in radians from grid north clockwise towards east, in 0 .. 2 pi.
#pragma once

#include "mapmodel/CPointXY.h"

class CDC;

class CNaviLine {
public:
    virtual ~CNaviLine() = default;

    // Stores the line and computes its length and azimuth; the figures wait for the next position.
    void SetLine(const CPointXY &start, const CPointXY &end);
    // Stores the position (x north, y east) and recomputes the figures.
    void SetPosition(double x, double y);
    void SetPosition(const CPointXY &position);
    // Recomputes the figures from the stored line and position.
    void Update();
    // Swaps start and end, turns the azimuth by pi, negates the offset and exchanges the distances along
    // and remaining; the direction to the line waits for the next Update.
    void Reverse();
    // The line in red, one pixel wide, from the start's screen point to the end's.
    void Draw(CDC *dc) const;

    double dToLineDir = 0.0; // direction from the position towards the line
    double dOffset = 0.0;    // distance from the line: positive on its right, negative on its left
    double dAzimuth = 0.0;   // azimuth from ptStart to ptEnd
    double dLength = 0.0;    // length of the line
    double dAlong = 0.0;     // start to the foot of the perpendicular, negative before the start
    double dRemain = 0.0;    // dLength - dAlong, negative beyond the end
    CPointXY ptStart;
    CPointXY ptEnd;
    CPointXY ptPos;
};
