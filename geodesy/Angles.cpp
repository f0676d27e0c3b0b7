/*
 * Does the angle arithmetic on plain doubles, without any shared state. Directions are wrapped by
 * at most one turn, and a deflection is the difference of two such directions. Packed angles are
 * converted through radians by CCoordTransform, while the checks on them read the decimal digits
 * themselves, since a binary fraction may lie just below the figure it stands for.
 */
#include "geodesy/Angles.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"

#include <cmath>

namespace geodesy {
namespace {

// Degrees: the deflection's directions closer than this above due north count as due north.
constexpr double kDeflectionNorth = 0.000001;
// Seconds: this close to 60 they are a whole minute.
constexpr double kMinuteCarry = 0.0001;

} // namespace

double WrapDegrees(double degrees, double below, FullTurn full) {
    const bool turned = degrees < below;
    if (turned)
        degrees += 360.0;
    // A tiny negative such as -1e-17 becomes exactly 360 when the turn is added; Reduced then
    // makes it 0, while ReducedUnlessTurned leaves 360.
    if (degrees >= 360.0 && (full == FullTurn::Reduced || (full == FullTurn::ReducedUnlessTurned && !turned)))
        degrees -= 360.0;
    return degrees;
}

double DeflectionDegrees(double x0, double y0, double x1, double y1, double x2, double y2, double radToDeg,
                         FullTurn backFull) {
    const double back = WrapDegrees(std::atan2(y0 - y1, x0 - x1) * radToDeg, kDeflectionNorth, backFull);
    const double ahead =
        WrapDegrees(std::atan2(y2 - y1, x2 - x1) * radToDeg, kDeflectionNorth, FullTurn::ReducedUnlessTurned);
    // For (0,0), (1,0), (1,1) back is 180 and ahead 90, giving 90, a right turn. With (1,-1) last,
    // ahead is 270 and the result 270, which becomes -90.
    double r = 180.0 - (back - ahead);
    if (r > 180.0)
        r -= 360.0;
    return r;
}

double PackedToDegrees(double packed, PiValue pi) {
    return CCoordTransform::ConvertAngle(packed, 1) * (pi == PiValue::Korvel ? kKorvelRadToDeg : kRadToDeg);
}

double DegreesToPacked(double degrees, PiValue pi, bool positiveZero) {
    const double packed =
        CCoordTransform::ConvertAngle(degrees * (pi == PiValue::Korvel ? kKorvelDegToRad : kDegToRad), 0);
    // Adding 0.0 turns -0 into 0 and changes no other value.
    return positiveZero ? packed + 0.0 : packed;
}

DmsParts SplitDegrees(double degrees) {
    DmsParts p;
    // The sign is dropped here, so the caller has to keep it.
    const double value = std::fabs(degrees);
    p.degrees = std::floor(value);
    const double minutes = (value - p.degrees) * 60.0;
    p.minutes = std::floor(minutes);
    p.seconds = (minutes - p.minutes) * 60.0;
    // 29.99999999 splits into 29, 59 and 59.99996; the seconds carry, the minutes reach 60 and
    // carry too, giving 30, 0, 0.
    if (std::fabs(p.seconds - 60.0) < kMinuteCarry) {
        p.seconds = 0.0;
        p.minutes += 1.0;
        if (std::fabs(p.minutes - 60.0) < kMinuteCarry) {
            p.minutes = 0.0;
            p.degrees += 1.0;
        }
    }
    return p;
}

namespace {

// The whole minutes and the whole seconds of a packed angle's magnitude as its ten decimals read them.
struct PackedFigures {
    double minutes = 0.0, seconds = 0.0;
};

PackedFigures FiguresOf(double packed) {
    const double magnitude = std::fabs(packed);
    const double whole = std::floor(magnitude);
    // The fraction's ten digits mmssssssss; 39.30 is 39.2999999999999971578 in binary, 3000000000 here.
    const double digits = std::nearbyint((magnitude - whole) * 1e10);
    PackedFigures f;
    f.minutes = std::floor(digits / 1e8);
    // For 39.3015 the digits are 3015000000: minutes 30, seconds 3015 - 3000 = 15.
    f.seconds = std::floor(digits / 1e6) - f.minutes * 100.0;
    return f;
}

} // namespace

bool IsPackedAngle(double packed) {
    if (!std::isfinite(packed))
        return false;
    const PackedFigures f = FiguresOf(packed);
    // 30.2960 passes with 29 and 60; the last condition refuses 60 with 60.
    return f.minutes <= 60.0 && f.seconds <= 60.0 && (f.minutes < 60.0 || f.seconds < 60.0);
}

bool IsPackedAngleWithin(double packed, double maxDegrees) {
    return std::fabs(packed) <= maxDegrees && IsPackedAngle(packed);
}

bool IsDegreesMinutes(double degreesMinutes) {
    // Only the minutes count, as the digits after them are a decimal part of a minute: 30.255
    // gives 25.
    return std::isfinite(degreesMinutes) && FiguresOf(degreesMinutes).minutes < 60.0;
}

} // namespace geodesy
