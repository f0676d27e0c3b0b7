#include "mapmodel/PlaneTransform.h"

#include <cmath>

void TransformMapPoint(int mode, double dx, double dy, double angle, double scale, double &east, double &north)
{
    const double x = north;
    const double y = east;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    if (mode == 1) {
        north = ((x - dx) * c + (y - dy) * s) / scale;
        east = ((y - dy) * c - (x - dx) * s) / scale;
    } else if (mode == 2 || mode == 3) {
        north = scale * (x * c - y * s) + dx;
        east = scale * (y * c + x * s) + dy;
    }
}
