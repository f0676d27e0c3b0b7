// The point of offset storage: a horizontal distance in a direction and a vertical offset from the
// measured antenna position. Grid x north, y east, metres; azimuths count from north towards east.
#pragma once

struct OffsetInput {
    double x = 0.0, y = 0.0, h = 0.0; // measured position
    double distance = 0.0;            // metres
    double anglePacked = 0.0;         // offset angle, packed degrees d.mmss
    double vertical = 0.0;            // added to the height, metres
    bool towardReference = false;  // false: the angle counts from grid north; true: from the reference point
    double refX = 0.0, refY = 0.0; // reference point
};

struct GridPoint {
    double x = 0.0, y = 0.0, h = 0.0;
};

GridPoint ComputeOffsetPoint(const OffsetInput &in);
