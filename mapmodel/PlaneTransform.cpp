/*
 * Dispatches a map point by mode to the geodesy similarity routines.
 */
#include "mapmodel/PlaneTransform.h"

#include "geodesy/SimilarityTransform.h"

void TransformMapPoint(int mode, double dx, double dy, double angle, double scale, double &east,
                       double &north) {
    // North goes in first; swapped, dx would shift east and the rotation would reverse.
    if (mode == kTransformInverse)
        SimilarityTransformInverse(north, east, dx, dy, angle, scale);
    else if (mode == kTransformForward || mode == kTransformComposed)
        SimilarityTransform(north, east, dx, dy, angle, scale);
}
