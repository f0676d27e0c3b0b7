// CCoordPoint: a named point with three coordinates and a feature code.
//
// In plane contexts x is grid north and y grid east, in metres; in geodetic contexts x is the latitude and
// y the longitude as packed degree numbers (d.mmssssss). h is the height in metres. The libraries use the
// code "00000000" when none is known. A plain value: copied whole, strings by value.
#pragma once

#include "platform/CString.h"

class CCoordPoint {
public:
    CString name;
    double x = 0.0;
    double y = 0.0;
    double h = 0.0;
    CString code;

    bool operator==(const CCoordPoint &other) const = default;
};
