// The values a number of a settings file can mean, one range per kind of setting, shared by both programs
// files and by the entries that set them: a number outside its range is no setting a surveyor made (a
// damaged or hand-edited file) and is refused on reading.
#pragma once

#include "common/CGraphSettings.h"

#include <cmath>

// The values a number key can mean, both ends included.
struct ValueRange {
    double low = -HUGE_VAL;
    double high = HUGE_VAL;
};

inline constexpr ValueRange kTimeZoneRange{-12.0, 14.0};        // hours east of UTC: the zones of the world
inline constexpr ValueRange kAntennaHeightRange{-100.0, 100.0}; // metres; the entries stop at 100 m
inline constexpr ValueRange kSpacingRange{0.0, 1e6};            // metres between stored or sent positions
inline constexpr ValueRange kSecondsRange{0.0, 86400.0};        // seconds of an interval: at most a day
inline constexpr ValueRange kRmsLimitRange{0.0, 1000.0};        // metres
inline constexpr ValueRange kPdopLimitRange{0.0, 1000.0};
inline constexpr ValueRange kGridRange{-kMaxViewCoordinate, kMaxViewCoordinate}; // metres east or north
inline constexpr ValueRange kHeightRange{-1e5, 1e5};                             // metres of a height
inline constexpr ValueRange kColourRange{0.0, double(0xFFFFFF)};                 // 0x00BBGGRR
