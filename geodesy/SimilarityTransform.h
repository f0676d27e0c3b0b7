// Plane similarity transforms on grid coordinates (x northing, y easting, metres; angles in radians;
// scale as a factor), for the map entities, the document and the calibration.
#pragma once

#include "platform/Types.h"

// Rotation about the origin, scaling, then shifting:
// x' = scale (x cos a - y sin a) + dx;  y' = scale (y cos a + x sin a) + dy.
void SimilarityTransform(double &x, double &y, double dx, double dy, double angle, double scale);

// The exact inverse of SimilarityTransform. Returns FALSE and leaves x, y as they were when scale is 0.
BOOL SimilarityTransformInverse(double &x, double &y, double dx, double dy, double angle, double scale);

// The set T2 o T1^-1 that maps coordinates produced by T1 onto those produced by T2, where each set
// (dx, dy, angle, scale) has the form of SimilarityTransform. The angle comes out in (-pi, pi].
// Returns FALSE and leaves the outputs as they were when scale1 is 0.
BOOL ComposeFourParams(double dx1, double dy1, double angle1, double scale1, double dx2, double dy2,
                       double angle2, double scale2, double &dx, double &dy, double &angle, double &scale);
