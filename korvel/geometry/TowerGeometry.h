// The stakes of a power line and the tower foundations laid out around them: the base direction of a
// tower at a stake of the line, and the foundation points from the centre, that direction and one
// distance. Pure computation on grid coordinates (x north, y east, metres; directions in radians measured
// from the x axis toward the y axis, as atan2(dy, dx) gives them).
#pragma once

#include "points/CCoordPoint.h"

#include <array>
#include <vector>

// One stake (桩) of a power line with its mileage (里程) along the line, in metres.
struct CStakePoint {
    CCoordPoint point;
    double dMileage = 0.0;
    bool operator==(const CStakePoint &other) const = default;
};

// One tower foundation (塔基) around a centre stake (中桩). The foundation points are A, B, C, D and, in
// eight-section mode, 5, 6, 7, 8; points never computed stay empty (no name, zero coordinates).
struct CTowerRecord {
    static constexpr int kPointCount = 8;

    CStakePoint centre;
    std::array<CCoordPoint, kPointCount> points;
    double dLength = 0.0;    // from the centre to every foundation point, metres
    double dDirection = 0.0; // base direction of the layout, radians

    // The point by the screens' numbering: 0 the centre, 1 to 8 the foundation points A, B, C, D, 5, 6,
    // 7, 8. Any other index gives an empty point.
    CCoordPoint PointAt(int index) const;
    bool operator==(const CTowerRecord &other) const = default;
};

namespace towergeo {

// The base direction of a tower at stake i: at the first stake the direction from the second stake to
// it, at the last stake the direction from it to the one before; at a middle stake the bisector of the
// turn from the direction toward the previous stake to the direction toward the next one, turned back by
// a right angle. On a straight line all three point toward the start of the line. Needs two stakes and
// 0 <= i < count; otherwise 0.
double TowerDirectionAtStake(const std::vector<CStakePoint> &stakes, int i);

// The point at distance length and direction angle (radians) from (cx, cy); h 0, no name or code.
CCoordPoint PointAtBearing(double cx, double cy, double length, double angle);

// Fills the foundation points from the tower's centre, length and direction: A to D at 45°, 135°, 225°
// and 315° from the direction (the corners of a square around the centre) and, in eight-section mode,
// 5 to 8 at 90°, 180°, 270° and 360°. Each is named by its letter or digit, carries the centre's code
// and h 0. Outside eight-section mode points 5 to 8 are left as they are.
void ComputeFoundationPoints(CTowerRecord &tower, bool eightSection);

// The number of foundation points a tower shows: 8 in eight-section mode, else 4.
int FoundationPointCount(bool eightSection);

// An index into a list after the element at removed was taken out: the same element's new index, or -1
// when index was the removed element (or -1 already). Screens run every index they keep through this, so a
// deletion never leaves an index on a different tower.
int IndexAfterRemoval(int index, int removed);

} // namespace towergeo
