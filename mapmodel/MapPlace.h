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

// The angles a map entity keeps (a point symbol's rotation, a text's direction), degrees either way of a
// whole turn. The map file holds them as 4-byte floats: beyond about 3.4e38 one becomes an infinity, and the
// reader leaves the entity out at the next opening.
constexpr double kMaxMapAngle = 360.0;

// The character heights a map text keeps, metres: a height is a length (none, or one below zero, draws the
// text upside down about its anchor or not at all), and no larger than any map.
constexpr double kMinTextHeight = 0.001;
constexpr double kMaxTextHeight = kMaxViewCoordinate;

// The fewest and the most metres a pixel of a map's view may stand for: beyond either, no view shows it.
constexpr double kMinMapViewScale = 1e-7;
constexpr double kMaxMapViewScale = 1e6;

// A view placement a map file keeps: a scale a view can take, and an origin on a map. Beyond them every
// pixel conversion breaks, and the map file leaves the view out at its next opening.
inline bool ViewPlacementKept(double scale, double left, double top) {
    return scale >= kMinMapViewScale && scale <= kMaxMapViewScale && !OffAnyMap(left) && !OffAnyMap(top);
}
