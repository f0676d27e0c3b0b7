/*
 * Turns a grid position into stake-out figures, prompt geometry, tone decisions and display words,
 * leaving drawing and sound to the caller. ComputePointStake measures against a point and
 * ComputeLineValues against a line. Only the three Step methods keep state between calls, so each
 * prompt needs one lasting object fed with successive positions; the other functions depend on
 * their arguments alone. Bearings pass between functions in degrees and go back to radians only
 * where sines and cosines are taken.
 */
#include "korvel/geometry/StakeGuidance.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/CString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace stakeguide {
namespace {

constexpr double kStepTolerance = 0.0001; // metres: prompt distances and steps below this count as none
constexpr double kSameLine = 1e-6;        // a coordinate difference below this is a line along an axis
constexpr double kNoLength = 1e-9;        // a line shorter than this has no direction

// The test also turns a NaN into 0, so no caller passes a NaN on from a root.
double Root(double value) {
    return value > 0.0 ? std::sqrt(value) : 0.0;
}

} // namespace

double LineBearing(double dx, double dy) {
    // With x north and y east, taking dy first makes the angle run clockwise from north: (0, 1)
    // gives 90 and (1, 0) gives 360.
    return geodesy::WrapDegrees(std::atan2(dy, dx) * geodesy::kKorvelRadToDeg, 1e-9, geodesy::FullTurn::Kept);
}

PointStake ComputePointStake(double px, double py, double ph, const CCoordPoint &target) {
    PointStake s;
    s.dx = px - target.x;
    s.dy = py - target.y;
    s.dh = target.h - ph;
    s.distance = std::sqrt(s.dx * s.dx + s.dy * s.dy);
    // Reduced: a direction a hair west of north rounds up to 360 and reads 0.
    s.azimuth = geodesy::WrapDegrees(std::atan2(target.y - py, target.x - px) * geodesy::kKorvelRadToDeg, 0.0,
                                     geodesy::FullTurn::Reduced);
    return s;
}

std::vector<int> PromptRingRadii(double spacing, double promptDistance, double scale, double nearest,
                                 double farthest) {
    std::vector<int> radii;
    // The negated comparisons also reject NaN input.
    if (!(spacing < promptDistance) || spacing < kStepTolerance || promptDistance < kStepTolerance ||
        !(scale > 0.0))
        return radii;
    const double n = std::floor(promptDistance / spacing);
    // Spacing 2 and distance 5 give n = 2 with 1 m left over, so last is 3; at scale 0.5 the radii
    // are 4, 8 and 12 pixels.
    const double last = std::fabs(promptDistance - n * spacing) > kStepTolerance ? n + 1 : n;
    const double least = std::max(nearest, 1.0);
    // The cap keeps the cast of r to int within range.
    const double most = std::min(farthest, double(std::numeric_limits<int>::max()));
    const double step = spacing / scale; // pixels from one ring to the next
    // From the first ring that may reach the least radius on; after each radius taken, on to the first
    // ring that may reach the next pixel.
    for (double k = std::max(1.0, std::floor(least / step)); k <= last;) {
        const double r = k / scale * spacing;
        if (!(r <= most))
            break;
        const int pixels = int(r);
        if (pixels >= least && (radii.empty() || radii.back() != pixels))
            radii.push_back(pixels);
        // Jumps over rings that share a pixel, so the work follows the pixels and not the ring
        // count. With a step of 0.25 pixels, k goes from 40 (radius 10) to 44 (radius 11). The
        // floor may land one ring short, which the duplicate test drops, and k + 1 guarantees
        // progress.
        k = std::max(k + 1, std::floor((double(pixels) + 1) / step));
    }
    return radii;
}

// With a prompt distance of 1.0 and the tone on, distances 1.2, 0.9, 0.8, 1.0, 0.9 sound at the
// second and the last. While the tone is off the state is frozen, so switching it on inside the
// distance still sounds once.
bool ApproachPrompt::Step(double distance, double promptDistance, int soundOn) {
    if (distance < promptDistance) {
        if (soundOn && !toneGiven) {
            toneGiven = 1;
            return true;
        }
        return false;
    }
    if (soundOn)
        toneGiven = 0;
    return false;
}

LineValues ComputeLineValues(const CStakeLine &line, double px, double py) {
    LineValues v;
    v.valid = true;
    const double x1 = line.start.x, y1 = line.start.y, x2 = line.end.x, y2 = line.end.y;
    const double dX = x2 - x1, dY = y2 - y1;
    const double L = std::sqrt(dX * dX + dY * dY);
    v.length = L;
    v.bearing = LineBearing(dX, dY);
    const double ds = std::hypot(px - x1, py - y1);
    const double de = std::hypot(px - x2, py - y2);
    v.startDistance = ds;
    v.endDistance = de;
    // Has to return before the divisions by L below.
    if (L < kNoLength) {
        // One point: the way to it, no side and no direction along.
        v.mileage = line.dStartMileage;
        v.footInside = true;
        v.footX = x1;
        v.footY = y1;
        v.dx = px - x1;
        v.dy = py - y1;
        return v;
    }
    // The distance from the line by Heron's formula.
    const double s = (L + de + ds) * 0.5;
    // Twice the triangle's area over its base L is the height h. For a line (0,0) to (10,0) and
    // position (4,3), h is 3, the offset -3 (east of a northward line is right) and alongFromStart
    // 4.
    const double area = Root(s * (s - L) * (s - de) * (s - ds));
    const double h = (1.0 / L) * area * 2.0;
    const double alpha = v.bearing;
    const double beta = LineBearing(px - x1, py - y1);
    // The right side is the half turn clockwise from alpha; from 180 up it wraps past 360, so at
    // alpha 270 it is beta from 270 up or up to 90.
    const bool right =
        alpha < 180.0 ? (alpha < beta && beta < alpha + 180.0) : (beta >= alpha || beta <= alpha - 180.0);
    v.offset = right ? -h : h;
    v.alongFromStart = Root(ds * ds - h * h);
    v.alongFromEnd = Root(de * de - h * h);
    // By the law of cosines, t and u carry the signs of the cosines at the start and the end; a
    // negative one puts the foot outside that end. Zero counts as inside.
    const double t = L * L + ds * ds - de * de;
    const double u = L * L + de * de - ds * ds;
    v.beforeStart = t < 0.0;
    v.beyondEnd = u < 0.0;
    v.mileage = v.beforeStart ? line.dStartMileage - v.alongFromStart : line.dStartMileage + v.alongFromStart;
    if (!v.beforeStart && !v.beyondEnd) {
        v.footInside = true;
        v.footX = x1 + v.alongFromStart / L * dX;
        v.footY = y1 + v.alongFromStart / L * dY;
        v.dx = px - v.footX;
        v.dy = py - v.footY;
    }
    return v;
}

bool FootOnSegment(double x1, double y1, double x2, double y2, double px, double py, double *footX,
                   double *footY) {
    double fx = 0.0, fy = 0.0;
    bool inside = false;
    const auto between = [](double value, double a, double b) {
        return (a < value && value < b) || (b < value && value < a);
    };
    // Axis-parallel lines are split off because k would divide by zero here and kp would below.
    if (std::fabs(x1 - x2) < kSameLine) {
        fx = x1;
        fy = py;
        inside = between(fy, y1, y2);
    } else {
        if (std::fabs(y1 - y2) < kSameLine) {
            fx = px;
            fy = y1;
        } else {
            const double k = (y2 - y1) / (x2 - x1);
            const double b = y1 - k * x1;
            const double kp = -1.0 / k;
            // Intersects the line with its perpendicular through the position: for (0,0) to
            // (10,10) and position (4,0) the foot is (2,2).
            fx = (py - kp * px - b) / (k - kp);
            fy = k * fx + b;
        }
        inside = between(fx, x1, x2);
    }
    if (footX)
        *footX = fx;
    if (footY)
        *footY = fy;
    return inside;
}

// Leaving while the tone is off keeps insideBand set, so the two tones come once it is switched on
// outside.
int BandPrompt::Step(double distance, double promptDistance, int soundOn) {
    if (distance < promptDistance) {
        if (soundOn && !insideBand) {
            insideBand = 1;
            return 1;
        }
        return 0;
    }
    if (soundOn && insideBand) {
        insideBand = 0;
        return 2;
    }
    return 0;
}

bool IntervalPrompt::Step(double mileage, double interval) {
    constexpr double limit = double(std::numeric_limits<std::int32_t>::max());
    // Checked before the casts to int, which are undefined out of range.
    if (!(std::fabs(interval) < limit) || !(std::fabs(mileage) < limit))
        return false;
    const int k = int(interval);
    if (k == 0)
        return false;
    const int m = int(mileage);
    // With interval 20.7, k is 20: mileage 39.8 arms, 40.2 sounds, 40.9 stays silent. Starting on
    // a multiple is silent too, since armed begins at 0.
    if (m % k != 0) {
        armed = 1;
        return false;
    }
    if (armed) {
        armed = 0;
        return true;
    }
    return false;
}

std::vector<BandSegment> PromptBandSegments(const CStakeLine &line, double step, double width) {
    std::vector<BandSegment> segments;
    if (!(width >= step) || width < 0.0 || !(step > kStepTolerance))
        return segments;
    const double bearing =
        LineBearing(line.end.x - line.start.x, line.end.y - line.start.y) / geodesy::kKorvelRadToDeg;
    const double sides[] = {bearing - geodesy::kKorvelHalfPi, bearing + geodesy::kKorvelHalfPi};
    const auto add = [&](double distance) {
        for (double a : sides) {
            const double ox = distance * std::cos(a), oy = distance * std::sin(a);
            segments.push_back({line.start.x + ox, line.start.y + oy, line.end.x + ox, line.end.y + oy});
        }
    };
    // Width 5 and step 2 give parallels at 2, 4 and 5 on both sides, six segments in all.
    const int n = int(width / step);
    for (int i = 1; i <= n; ++i)
        add(i * step);
    // The tolerance keeps a rounding remainder from drawing the last parallel twice.
    if (std::fabs(width - n * step) > kStepTolerance)
        add(width);
    return segments;
}

CString DirectionText(double value, double threshold, const wchar_t *positiveWord,
                      const wchar_t *negativeWord) {
    return FormatString(L"%s%.3f", value > threshold ? positiveWord : negativeWord, std::fabs(value));
}

// A positive dx means standing north of the target, so the word names the way to go: 1.5 reads
// 南1.500.
CString NorthSouthText(double dx, double threshold) {
    return DirectionText(dx, threshold, L"南", L"北");
}

CString WestEastText(double dy, double threshold) {
    return DirectionText(dy, threshold, L"西", L"东");
}

CString OffsetText(double offset) {
    // An offset of 0 reads 右0.000.
    return FormatString(L"%s%.3f", offset >= 0.000001 ? L"左" : L"右", std::fabs(offset));
}

} // namespace stakeguide
