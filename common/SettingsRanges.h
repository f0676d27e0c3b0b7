// The values a number of a settings file can mean, one range per kind of setting, shared by both programs
// files and by the entries that set them: a number outside its range is no setting a surveyor made (a
// damaged or hand-edited file) and is refused on reading.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CGraphSettings.h"

#include <cmath>

// The values a number key can mean, both ends included; with orZero also 0 (a key whose 0 means the
// setting is not in use).
struct ValueRange {
    double low = -HUGE_VAL;
    double high = HUGE_VAL;
    bool orZero = false;
};

inline bool InRange(const ValueRange &range, double value) {
    return (value >= range.low && value <= range.high) || (range.orZero && value == 0.0);
}

inline constexpr ValueRange kTimeZoneRange{-12.0, 14.0};        // hours east of UTC: the zones of the world
inline constexpr ValueRange kAntennaHeightRange{-100.0, 100.0}; // metres; the entries stop at 100 m
inline constexpr ValueRange kSpacingRange{0.0, 1e6};            // metres between stored or sent positions
inline constexpr ValueRange kSecondsRange{0.0, 86400.0};        // seconds of an interval: at most a day
inline constexpr ValueRange kRmsLimitRange{0.0, 1000.0};        // metres
inline constexpr ValueRange kPdopLimitRange{0.0, 1000.0};
inline constexpr ValueRange kGridRange{-kMaxViewCoordinate, kMaxViewCoordinate}; // metres east or north
inline constexpr ValueRange kHeightRange{-1e5, 1e5};                             // metres of a height
inline constexpr ValueRange kColourRange{0.0, double(0xFFFFFF)};                 // 0x00BBGGRR
// A job's coordinate system as the parameter entries of both programs take it: the ellipsoid typed by
// hand (a semi-major axis of 0, or in kilometres, or an inverse flattening of 0 would put every position
// of the job at the grid's origin), a central meridian or a longitude, an origin latitude or a latitude,
// in degrees (decimal or packed d.mmss alike). A central meridian of 1000 or an origin latitude of 100
// projects every position beyond any map.
inline constexpr ValueRange kSemiMajorAxisRange{kMinSemiMajorAxis, kMaxSemiMajorAxis};
inline constexpr ValueRange kInverseFlatteningRange{kMinInverseFlattening, kMaxInverseFlattening};
inline constexpr ValueRange kLongitudeRange{-180.0, 180.0};
inline constexpr ValueRange kLatitudeRange{-90.0, 90.0};
// The scale factor of a projection on its central meridian: every projection in use lies within a few
// ten-thousandths of 1 (Gauss-Krueger 1, UTM 0.9996); 0 collapses every position, 1e12 puts it beyond any
// map.
inline constexpr ValueRange kProjectionScaleRange{kMinProjectionScale, kMaxProjectionScale};
// The four parameters (the similarity from the projection's grid to a local one), switched on: their
// scale multiplies the grid as the projection's does and holds to the same range. A scale outside
// kUsualFourParamScale is a local grid a twentieth larger or smaller than the projection's, which a set
// of common points with a mistyped or misplaced point gives: the surveyor is asked before it is taken.
// The job files keep 0 for the scale of four parameters never set (a new job of the other program).
inline constexpr ValueRange kFourParamScaleRange{0.5, 1.5};
inline constexpr ValueRange kUsualFourParamScale{0.95, 1.05};
inline constexpr ValueRange kFourParamScaleFileRange{kFourParamScaleRange.low, kFourParamScaleRange.high,
                                                     true};
// The height surface h = A0 + A1 dx + A2 dy + A3 dx^2 + A4 dy^2 + A5 dx dy about its centre (dx, dy in
// metres): a constant of at most 10 km, slopes of at most 1 cm a metre and curvatures of at most 1e-6 a
// metre, which over a fit of 10 km gives 100 m: wider than any geoid of a job's area.
inline constexpr ValueRange kHeightFitTermRanges[6] = {{-1e4, 1e4},   {-0.01, 0.01}, {-0.01, 0.01},
                                                       {-1e-6, 1e-6}, {-1e-6, 1e-6}, {-1e-6, 1e-6}};
// The calibration shift added to every decoded grid x, y and height, metres: on its own at most what keeps
// a grid position on the map and a height at one of the Earth's surface; with the job's base known, what
// keeps the base there (CalibShiftRange).
inline constexpr ValueRange kCalibShiftRange = kGridRange;
inline constexpr ValueRange kCalibHeightShiftRange = kHeightRange;
// The shifts that keep a base at base (a grid x or y, or a height, metres) within kept: kept less base.
// A base that does not lie within kept itself (a job whose projection puts its base off the map) bounds
// nothing: the shift then takes kept, its own range, so that the entry can still be left with the shift it
// holds.
inline ValueRange CalibShiftRange(double base, const ValueRange &kept) {
    if (!(base >= kept.low && base <= kept.high))
        return kept;
    return {kept.low - base, kept.high - base};
}
// Whole numbers: every integer key reads no more than its 32 bits (a number beyond them is refused, not
// cut to the largest one); these give the ones whose meaning is narrower their values.
inline constexpr ValueRange kFlagRange{0.0, 1.0};       // a switch of a check box: off 0, on 1
inline constexpr ValueRange kComPortRange{0.0, 255.0};  // a COM port's number, or a connection kind
inline constexpr ValueRange kBaudRange{1.0, 4000000.0}; // a serial port's rate, bits a second
inline constexpr ValueRange kShownPointsRange{-1.0, 2147483647.0}; // a count of points shown, -1 for all
inline constexpr ValueRange kAntennaKindRange{0.0, 2.0};           // slant, pole or vertical height
// The heights an antenna height entered as kind (0 vertical, 1 slant, 2 pole) takes: those whose vertical
// height (slant s: phaseOffset + sqrt(s^2 - radius^2), pole p: poleOffset + p, metres) is one
// kAntennaHeightRange keeps, as the entered height is itself. A slant height counts by its length, either
// sign, and reaches to the whole millimetre.
inline ValueRange EnteredAntennaHeightRange(int kind, double phaseOffset, double poleOffset, double radius) {
    const ValueRange &kept = kAntennaHeightRange;
    if (kind == 2)
        return {std::fmax(kept.low, kept.low - poleOffset), std::fmin(kept.high, kept.high - poleOffset)};
    if (kind != 1)
        return kept;
    const double above = kept.high - phaseOffset; // the longest vertical reach below the phase centre
    if (!(above >= 0.0))
        return {0.0, -1.0}; // no slant height gives a vertical height the job keeps
    // To the whole millimetre below, as the entries show a height (the range message names it so).
    double longest =
        std::floor(std::fmin(kept.high, std::sqrt(above * above + radius * radius)) * 1e3 + 1e-6) / 1e3;
    while (longest > 0.0 &&
           phaseOffset + std::sqrt(std::fmax(longest * longest - radius * radius, 0.0)) > kept.high)
        longest = std::nextafter(longest, 0.0);
    return {-longest, longest};
}
// The extra points a height fitting takes beyond its least (the dialogs offer 0 and 1); the least is
// added to it.
inline constexpr ValueRange kFitPointsRange{0.0, 100.0};
