/*
 * Moves a measured grid position along an azimuth; atan2 takes the east difference first because
 * azimuths count from north towards east.
 */
#include "points/OffsetPoint.h"

#include "geodesy/CCoordTransform.h"

#include <cmath>

GridPoint ComputeOffsetPoint(const OffsetInput &in) {
    double theta = CCoordTransform::ConvertAngle(in.anglePacked, 1);
    if (in.towardReference)
        theta += std::atan2(in.refY - in.y, in.refX - in.x);
    return {in.x + in.distance * std::cos(theta), in.y + in.distance * std::sin(theta), in.h + in.vertical};
}
