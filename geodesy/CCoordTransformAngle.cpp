// Packed degrees dd.mmss and degree-minute-second text.
#include "geodesy/CCoordTransform.h"

#include "geodesy/GeodesyConstants.h"

#include <charconv>
#include <cmath>

using namespace geodesy;

namespace {

// Values below this count as negative (zero included), converted by magnitude and negated.
constexpr double kNegativeBelow = 1e-10;
// Magnitudes up to this convert to 0.
constexpr double kZeroUpTo = 1e-9;
// A seconds fraction of at least 0.9999 is the rounding of a decimal input: carry it into the seconds.
constexpr double kSecondCarry = 9999.0; // compared with the fraction x 10000
// Nudge against the representation of decimal fractions when splitting degrees into minutes and seconds.
constexpr double kSplitNudge = 1e-14;
constexpr int kPackedDecimals = 10; // packed output is rounded to 10 decimals (1e-6 arc-second)

struct Dms {
    double d, m, s, sf; // whole degrees, whole minutes, whole seconds, fraction of a second
};

void Carry(Dms &v) {
    if (v.sf * 10000.0 >= kSecondCarry) {
        v.s += 1.0;
        v.sf = 0.0;
    }
    if (v.s >= 60.0) {
        v.m += 1.0;
        v.s = 0.0;
    }
    if (v.m >= 60.0) {
        v.d += 1.0;
        v.m = 0.0;
    }
}

double PackedToRadians(double v) {
    Dms a;
    a.d = std::floor(v);
    const double minutes = (v - a.d) * 100.0;
    a.m = std::floor(minutes);
    const double seconds = (minutes - a.m) * 100.0;
    a.s = std::floor(seconds);
    a.sf = seconds - a.s;
    Carry(a);
    return ((a.sf + a.s) * kDegPerSecond + a.m * kDegPerMinute + a.d) * kDegToRad;
}

// Rounds to the given number of decimals the way printing with "%.Nf" and reading back does.
double RoundThroughText(double v, int decimals) {
    char buf[64];
    const auto printed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    double back = v;
    std::from_chars(buf, printed.ptr, back);
    return back;
}

double RadiansToPacked(double r) {
    Dms a;
    const double degrees = r * kRadToDeg + kSplitNudge;
    a.d = std::floor(degrees);
    const double minutes = (degrees - a.d) * 60.0 + kSplitNudge;
    a.m = std::floor(minutes);
    const double seconds = (minutes - a.m) * 60.0 + kSplitNudge;
    a.s = std::floor(seconds);
    a.sf = seconds - a.s;
    Carry(a);
    return RoundThroughText(a.d + a.m * 0.01 + (a.s + a.sf) * 0.0001, kPackedDecimals);
}

} // namespace

double CCoordTransform::ConvertAngle(double value, int toRadians) {
    const bool negative = value < kNegativeBelow;
    const double magnitude = std::fabs(value);
    double result = 0.0;
    if (magnitude > kZeroUpTo)
        result = toRadians ? PackedToRadians(magnitude) : RadiansToPacked(magnitude);
    return negative ? -result : result;
}

CString CCoordTransform::FormatDms(CString &text, double radians, DmsStyle style) {
    const wchar_t *prefix = L"";
    if (radians < 0.0) {
        prefix = L"-";
        radians = -radians;
    }
    const double degrees = radians * 180.0 * kInvPi;
    const int d = int(degrees);
    const double minutes = (degrees - d) * 60.0;
    const int m = int(minutes);
    const double seconds = (minutes - m) * 60.0;
    const int s = int(seconds);
    const int f = int((seconds - s) * 10000.0);
    if (style == DmsStyle::Colons)
        text.Format(L"%s%03d:%02d:%02d.%04d", prefix, d, m, s, f);
    else
        text.Format(L"%s%03d°%02d' %02d.%04d\"", prefix, d, m, s, f);
    return text;
}

CString CCoordTransform::FormatDms(double radians, DmsStyle style) {
    CString text;
    return FormatDms(text, radians, style);
}
