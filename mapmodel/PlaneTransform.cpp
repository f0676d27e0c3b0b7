#include "mapmodel/PlaneTransform.h"

#include "geodesy/SimilarityTransform.h"

void TransformMapPoint(int mode, double dx, double dy, double angle, double scale, double &east, double &north)
{
    if (mode == 1)
        SimilarityTransformInverse(north, east, dx, dy, angle, scale);
    else if (mode == 2 || mode == 3)
        SimilarityTransform(north, east, dx, dy, angle, scale);
}
