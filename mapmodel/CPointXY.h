// CPointXY: a grid point in metres, x north and y east.
#pragma once

class CPointXY {
public:
    CPointXY() = default;
    CPointXY(double north, double east) : x(north), y(east) {}

    double x = 0.0; // north
    double y = 0.0; // east
};
