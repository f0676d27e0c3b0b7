// The reference ellipsoids offered by the ellipsoid choice of the coordinate-system record (nCoord).
// The settings pages copy a and 1/f of the chosen row into the record; the custom row leaves them to the user.
#pragma once

#include "geodesy/GeodesyConstants.h"

namespace geodesy {

struct EllipsoidRow {
    int nCoord;               // index of the choice in the record
    const wchar_t *name;      // name shown in the ellipsoid lists
    double semiMajor;         // a, metres; 0 for the custom row
    double inverseFlattening; // 1/f; 0 for the custom row
};

constexpr int kEllipsoidCustom = 4; // nCoord of the row whose a and 1/f the user enters

constexpr EllipsoidRow kEllipsoids[] = {
    {0, L"北京54", 6378245.0, 298.3},
    {1, L"国家80", 6378140.0, 298.257},
    {2, L"WGS84", kWgs84SemiMajor, kWgs84InvFlattening},
    {3, L"WGS72", 6378135.0, 298.26},
    {kEllipsoidCustom, L"自定义", 0.0, 0.0},
};

// The row of an ellipsoid choice, or nullptr for a choice outside 0 .. 4.
constexpr const EllipsoidRow *FindEllipsoid(int nCoord) {
    for (const EllipsoidRow &row : kEllipsoids)
        if (row.nCoord == nCoord)
            return &row;
    return nullptr;
}

} // namespace geodesy
