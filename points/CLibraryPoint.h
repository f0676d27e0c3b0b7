// CLibraryPoint: a row of the coordinate management library, a point preceded by its row kind.
#pragma once

#include "platform/CString.h"

// Row kinds; other values read from a library file are kept as read and treated like a known point.
enum LibraryPointKind : int {
    kKnownPoint = 0,  // project grid coordinates
    kSourcePoint = 1, // grid coordinates of the plain projection, before the plane four-parameter transform
};

class CLibraryPoint {
public:
    int kind = kKnownPoint;
    CString name;
    double x = 0.0; // grid north, metres
    double y = 0.0; // grid east, metres
    double h = 0.0; // height, metres
    CString code;

    bool operator==(const CLibraryPoint &other) const = default;
};
