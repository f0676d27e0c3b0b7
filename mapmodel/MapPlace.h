// The one bound of a place a map can hold, for the map file's reader and for every entry that puts a
// place on the map: a value the reader would leave out is refused where it is typed.
#pragma once

#include "common/CGraphSettings.h"

#include <cmath>

// A coordinate (metres) no map holds: not a number, or beyond any view (a flipped exponent bit makes
// 500000 m 6.7e159 m).
inline bool OffAnyMap(double value) {
    return !(std::fabs(value) <= kMaxViewCoordinate);
}

inline bool OffAnyMap(double east, double north, double height) {
    return OffAnyMap(east) || OffAnyMap(north) || OffAnyMap(height);
}
