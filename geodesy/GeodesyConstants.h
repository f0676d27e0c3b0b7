// Geodetic and unit constants used by the coordinate computations, each with its unit.
// The values are those the stored parameter files and the receiver chain were computed with; changing one
// changes stored results in the last digits.
#pragma once

namespace geodesy {

// Angles.
constexpr double kPi = 3.141592653589793;               // radians in half a turn
constexpr double kTwoPi = 6.283185307179586;            // radians in a whole turn
constexpr double kHalfPi = 1.5707963267948966;          // radians in a quarter turn
constexpr double kQuarterPi = 0.7853981633974483;       // radians in an eighth of a turn
constexpr double kInvTwoPi = 0.15915494309189535;       // turns per radian (1 / (2 pi))
constexpr double kDegToRad = 0.017453292519943295;      // radians per degree (pi / 180)
constexpr double kRadToDeg = 57.29577951308232;         // degrees per radian (180 / pi)
constexpr double kInvPi = 0.3183098861837907;           // 1 / pi, used by the degree-minute-second text
constexpr double kArcSecPerRad = 206264.80624709636;    // arc-seconds per radian
constexpr double kRadPerArcSec = 4.84813681109536e-06;  // radians per arc-second
constexpr double kDegPerMinute = 0.016666666666666666;  // degrees per arc-minute (1 / 60)
constexpr double kDegPerSecond = 0.0002777777777777778; // degrees per arc-second (1 / 3600)
constexpr double kMaxLatitudeDeg = 90.0;                // degrees north or south of the equator at the poles
constexpr double kMaxLongitudeDeg = 180.0; // degrees east or west of Greenwich at the antimeridian
// Korvel's degree-radian factors, from pi taken as 3.1415926535897 (its coordinate-system records and
// the stereographic projections were computed with them).
constexpr double kKorvelPi = 3.1415926535897;
constexpr double kKorvelDegToRad = 0.01745329251994278;
constexpr double kKorvelRadToDeg = 57.29577951308402;
constexpr double kKorvelHalfPi = 1.57079632679485;     // kKorvelPi / 2
constexpr double kKorvelTwoPi = 6.2831853071794;       // 2 kKorvelPi
constexpr double kKorvelQuarterPi = 0.785398163397425; // kKorvelPi / 4
// A whole turn as the tower layout reduces the turn between its stakes: 2 pi to fourteen decimals.
constexpr double kKorvelFullTurn = 6.28318530717958;
constexpr double kKorvelArcSecPerRad =
    206264.8062471025; // arc-seconds per radian, as Korvel's rotation fields show them
constexpr double kKorvelRadPerArcSec =
    4.848136811095216e-06; // kKorvelPi / 648000, as Korvel's frame reads them
// The calculators' deflection angle turns radians into degrees with pi taken as 3.1415926535, so that its
// texts read in their last digit as the handheld's always did.
constexpr double kDeflectionRadToDeg = 57.29577951471995;
// Pi rounded to eleven decimals: the projections keep a longitude up to it as it stands and reduce one
// beyond it by whole turns.
constexpr double kLongitudeLimit = 3.14159265359;

// Scale.
constexpr double kPerPpm = 1e-06;   // dimensionless scale per part per million
constexpr double kPpmPer = 1000000; // parts per million per unit of dimensionless scale

// WGS84, the datum of every receiver position.
constexpr double kWgs84SemiMajor = 6378137.0;         // semi-major axis a, metres
constexpr double kWgs84InvFlattening = 298.257223563; // inverse flattening 1/f

// Iteration of the Cartesian-to-geodetic conversion (XyzToBlh).
constexpr double kXyzLatitudeTolerance = 1e-11; // radians: stop when the latitude changes less than this
constexpr int kXyzMaxPasses = 30; // upper bound on passes; two suffice for any terrestrial point

// Gauss-Krueger projection with a raised projection surface.
constexpr double kProjHeightThreshold = 1e-6; // metres: at or below this the ellipsoid is not enlarged
constexpr int kGaussInversePasses = 5;        // passes of the inverse when the projection height is non-zero
constexpr double kSmallAngleSeriesLimit = 0.01; // radians: below this the footpoint correction's sine and
                                                // cosine come from their series
constexpr double kFootpointFirstGuess = 20.0;   // radians, as the first pass of the inverse evaluates it

} // namespace geodesy
