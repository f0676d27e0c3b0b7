/*
 * Computes offsets, route lengths, angles and new points from grid coordinates, keeping no state
 * between calls. ChainLength rebuilds the route with RouteChain on each call and finds the tapped
 * ends in it by coordinates, not by line index. HeronOffset and ChainLength write their out
 * parameter only on success. DeflectPoint measures its angle from the y axis toward x, the other
 * direction functions from x toward y, so sine and cosine change places there.
 */
#include "korvel/geometry/SurveyTools.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"

#include <algorithm>
#include <cmath>

namespace surveytools {

namespace {

constexpr double Coincide = 0.000001;

// The tolerance applies to each axis separately and h is ignored, so points one above the other
// count as the same.
bool Same(const CCoordPoint &a, const CCoordPoint &b) {
    return std::fabs(a.x - b.x) < Coincide && std::fabs(a.y - b.y) < Coincide;
}

double Horizontal(const CCoordPoint &a, const CCoordPoint &b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

// Twice the triangle's area divided by its base p0-p1 gives the height of p2, so the offset
// carries no side. For (0,0), (3,0), (3,4) the sides are 3, 4, 5, s is 6, the product 36 and the
// offset 6 / 3 * 2 = 4.
bool HeronOffset(const CCoordPoint &p0, const CCoordPoint &p1, const CCoordPoint &p2, double *offset) {
    const double a = Horizontal(p0, p1), b = Horizontal(p1, p2), c = Horizontal(p0, p2);
    if (a <= 0.0)
        return false;
    const double s = (c + b + a) * 0.5;
    const double product = (s - c) * (s - b) * (s - a) * s;
    *offset = std::sqrt(std::max(product, 0.0)) / a * 2;
    return true;
}

const wchar_t *DeflectionSide(double angle) {
    return angle < 0.000001 ? L"左偏" : L"右偏";
}

// A line that continues the chain waits in pending until the next entry starts at its end; a later
// candidate replaces it, so a spur is passed over. With A-B, B-E, B-C, C-D, the line B-E is held,
// then replaced by B-C, and the chain is A, B, C, D.
std::vector<CCoordPoint> RouteChain(const std::vector<CStakeLine> &lines) {
    std::vector<CCoordPoint> chain;
    const std::size_t n = lines.size();
    if (n == 0)
        return chain;
    chain.push_back(lines[0].start);
    chain.push_back(lines[0].end);
    const CStakeLine *previous = &lines[0];
    const CStakeLine *pending = nullptr;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (Same(lines[i].start, previous->end))
            pending = &lines[i];
        else if (!pending)
            continue;
        if (Same(lines[i + 1].start, lines[i].end)) {
            chain.push_back(lines[i].end);
            previous = &lines[i];
            pending = nullptr;
        }
    }
    // The last line has no follower to confirm it, so starting at the chain's end is enough.
    if (n >= 2 && Same(lines[n - 1].start, previous->end)) {
        chain.push_back(lines[n - 1].end);
        pending = nullptr;
    }
    if (pending)
        chain.push_back(pending->end);
    return chain;
}

ChainResult ChainLength(const std::vector<CStakeLine> &lines, std::pair<int, int> first,
                        std::pair<int, int> second, double *length) {
    const auto valid = [&](std::pair<int, int> tap) {
        return tap.first >= 0 && tap.first < int(lines.size());
    };
    if (!valid(first) || !valid(second))
        return ChainResult::TooFew;
    const std::vector<CCoordPoint> chain = RouteChain(lines);
    const auto indexOf = [&](const CCoordPoint &p) {
        for (std::size_t k = 0; k < chain.size(); ++k)
            if (Same(chain[k], p))
                return int(k);
        return -1;
    };
    double total = 0.0;
    int at[2] = {-1, -1};
    const std::pair<int, int> taps[2] = {first, second};
    for (int t = 0; t < 2; ++t) {
        const CStakeLine &line = lines[std::size_t(taps[t].first)];
        const int startIndex = indexOf(line.start), endIndex = indexOf(line.end);
        if (startIndex < 0 && endIndex < 0)
            return ChainResult::Discontinuous;
        // A tapped end off the chain counts from the line's other end, adding the line's length.
        const int tapped = taps[t].second == 0 ? startIndex : endIndex;
        const int other = taps[t].second == 0 ? endIndex : startIndex;
        at[t] = tapped;
        if (tapped < 0) {
            total += Horizontal(line.start, line.end);
            at[t] = other;
        }
    }
    // Both taps have a chain index here, since a line with neither end on the chain has already
    // returned. Sorting them makes the order of tapping irrelevant.
    const int lo = std::min(at[0], at[1]), hi = std::max(at[0], at[1]);
    for (int k = lo; k < hi; ++k)
        total += Horizontal(chain[std::size_t(k)], chain[std::size_t(k) + 1]);
    *length = total;
    return ChainResult::Ok;
}

BisectorAngles ComputeBisectorAngles(const CCoordPoint &p1, const CCoordPoint &vertex,
                                     const CCoordPoint &p3) {
    BisectorAngles r;
    r.a1 = std::atan2(p1.y - vertex.y, p1.x - vertex.x);
    r.a3 = std::atan2(p3.y - vertex.y, p3.x - vertex.x);
    double d = r.a3 - r.a1;
    // Two atan2 results can differ by a negative angle. With a1 at 90° and a3 at 0°, inner becomes
    // 270° and outer 90°, so inner can be the larger one.
    if (d < 0)
        d += geodesy::kKorvelTwoPi;
    if (d > geodesy::kKorvelTwoPi)
        d -= geodesy::kKorvelTwoPi;
    r.inner = d;
    r.outer = geodesy::kKorvelTwoPi - d;
    return r;
}

std::pair<double, double> PointAlong(const CCoordPoint &vertex, double direction, double length) {
    return {vertex.x + length * std::cos(direction), vertex.y + length * std::sin(direction)};
}

std::pair<double, double> DeflectPoint(double sx, double sy, double ex, double ey, double deflection,
                                       bool right, double distance) {
    // Turning right lowers this angle. A line from (0,0) to (10,0) has alpha 90°; deflected right
    // by 90° at distance 5 it gives (10, 5).
    const double alpha = std::atan2(ex - sx, ey - sy);
    const double turned = right ? alpha - deflection : alpha + deflection;
    return {ex + distance * std::sin(turned), ey + distance * std::cos(turned)};
}

std::pair<double, double> LineAzimuths(double sx, double sy, double ex, double ey) {
    const double forward = geodesy::WrapDegrees(std::atan2(ey - sy, ex - sx) * geodesy::kKorvelRadToDeg, 1e-9,
                                                geodesy::FullTurn::Kept);
    // The degree constant makes a line due south 180.000000000005: its backward azimuth is 360, not 5e-12.
    double backward = forward + 180;
    if (backward > 360 + 1e-9)
        backward -= 360;
    return {forward, backward};
}

GridPoint OffsetAlongLine(const GridPoint &start, const GridPoint &end, int base, double distance,
                          double dh) {
    double a = geodesy::WrapDegrees(std::atan2(end.y - start.y, end.x - start.x) * geodesy::kKorvelRadToDeg,
                                    0.0, geodesy::FullTurn::Kept);
    // Reversing the azimuth handles the bases that lie behind. From (0,0) to (0,10), base 1 at
    // distance 4 turns 90° into 270° and gives (0, 6).
    if (base == 1 || base == 3) {
        a += 180;
        if (a > 360)
            a -= 360;
    }
    const double r = a * geodesy::kKorvelDegToRad;
    const GridPoint &from = base == 0 || base == 1 ? end : start;
    return {from.x + distance * std::cos(r), from.y + distance * std::sin(r), from.h + dh};
}

} // namespace surveytools
