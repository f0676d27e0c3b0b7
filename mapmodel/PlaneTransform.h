// The plane similarity transform that the entities' Transform applies to each stored point.
#pragma once

// Transform modes: the inverse transform (parameters switched off), the forward one (switched on) and the
// forward one with a composed set (parameters changed); any other mode leaves points alone.
constexpr int kTransformInverse = 1;
constexpr int kTransformForward = 2;
constexpr int kTransformComposed = 3;

// Transforms (east, north) in place by mode: 1 the inverse transform, 2 and 3 the forward one, each on
// (x = north, y = east) with the shifts dx (north) and dy (east) in metres, the rotation angle in radians
// and the scale; any other mode leaves the point.
void TransformMapPoint(int mode, double dx, double dy, double angle, double scale, double &east,
                       double &north);
