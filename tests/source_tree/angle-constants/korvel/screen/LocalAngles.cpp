// A sample with six local copies of angle and unit constants among lines that may stay.
#include "geodesy/GeodesyConstants.h"

#include <cmath>

namespace {

constexpr double Pi = 3.1415926535897;
constexpr double RadiansPerSecond = geodesy::kDegToRad / 3600.0;
static const double kTiny = 0.0001;
#define DEGREES_PER_RADIAN 57.29577951308232
constexpr double PpmPerUnit = 1000000.0;
constexpr int kPickIconWidth = 28;     // not an angle
constexpr double kSameLine = 0.000001; // pi (3.14159265) may be named in a comment
constexpr double kQuarterTurn = 90.0;

} // namespace

double Turned(double a) {
    return a + 2 * std::numbers::pi + geodesy::kPi;
}
