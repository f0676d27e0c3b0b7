#include "mapmodel/ScanLineClip.h"

#include <algorithm>
#include <cmath>

namespace {

// A corner whose distance lies this close to a line's (in spacings) counts as lying on it, so that a
// corner placed on a line by hand is not missed by rounding.
constexpr double kOnLine = 1e-9;
// Pieces whose ends are this close (metres) meet, and a piece this short is empty.
constexpr double kMeet = 1e-7;

struct Interval {
    int line;
    double from, to; // along u, from <= to
    bool operator<(const Interval &o) const { return line != o.line ? line < o.line : from < o.from; }
};

struct Crossing {
    int line;
    double along; // position along u, metres from the foot of the origin
    bool operator<(const Crossing &o) const { return line != o.line ? line < o.line : along < o.along; }
};

bool Finite(const CPointXY &p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

bool NormalExtent(const std::vector<CPointXY> &polygon, const CPointXY &origin, double angle, double &least,
                  double &greatest) {
    if (polygon.empty())
        return false;
    const double nx = -std::sin(angle), ny = std::cos(angle);
    least = greatest = (polygon[0].x - origin.x) * nx + (polygon[0].y - origin.y) * ny;
    for (const CPointXY &p : polygon) {
        const double s = (p.x - origin.x) * nx + (p.y - origin.y) * ny;
        least = std::min(least, s);
        greatest = std::max(greatest, s);
    }
    return true;
}

std::vector<ScanPiece> ClipScanLines(const std::vector<CPointXY> &polygon, const ScanLineFamily &family) {
    std::vector<ScanPiece> pieces;
    const size_t n = polygon.size();
    if (n < 3 || family.count <= 0 || !(family.spacing > 0.0) || !std::isfinite(family.spacing) ||
        !std::isfinite(family.first) || !std::isfinite(family.angle) || !Finite(family.origin))
        return pieces;
    if (!std::all_of(polygon.begin(), polygon.end(), Finite))
        return pieces;

    const double ux = std::cos(family.angle), uy = std::sin(family.angle);
    const double nx = -uy, ny = ux;
    // Each corner in line units q (line k lies at q = k) and along u.
    std::vector<double> q(n), t(n);
    for (size_t i = 0; i < n; ++i) {
        const double dx = polygon[i].x - family.origin.x, dy = polygon[i].y - family.origin.y;
        double qi = ((dx * nx + dy * ny) - family.first) / family.spacing;
        const double whole = std::round(qi);
        if (std::fabs(qi - whole) < kOnLine)
            qi = whole;
        q[i] = qi;
        t[i] = dx * ux + dy * uy;
    }

    std::vector<Crossing> crossings;
    std::vector<Interval> onLine; // edges lying on a line: part of the closed area's crossing
    const double last = double(family.count) - 1.0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        if (q[i] == q[j]) {
            if (q[i] == std::round(q[i]) && q[i] >= 0.0 && q[i] <= last)
                onLine.push_back({int(q[i]), std::min(t[i], t[j]), std::max(t[i], t[j])});
            continue; // no crossing
        }
        const double lo = std::min(q[i], q[j]), hi = std::max(q[i], q[j]);
        const double kFirst = std::max(std::ceil(lo), 0.0);
        const double kEnd = std::min(std::ceil(hi) - 1.0, last); // lo <= k < hi
        for (double k = kFirst; k <= kEnd; k += 1.0) {
            const double f = (k - q[i]) / (q[j] - q[i]);
            crossings.push_back({int(k), t[i] + (t[j] - t[i]) * f});
        }
    }
    std::sort(crossings.begin(), crossings.end());
    // Pairs of crossings (their number on a line is even: the boundary is closed) and the edges on the
    // line, as intervals along it.
    std::vector<Interval> intervals;
    intervals.reserve(crossings.size() / 2 + onLine.size());
    for (size_t c = 0; c + 1 < crossings.size(); c += 2)
        intervals.push_back({crossings[c].line, crossings[c].along, crossings[c + 1].along});
    intervals.insert(intervals.end(), onLine.begin(), onLine.end());
    std::sort(intervals.begin(), intervals.end());

    auto pointAt = [&](int line, double along) {
        const double d = family.first + line * family.spacing;
        return CPointXY(family.origin.x + d * nx + along * ux, family.origin.y + d * ny + along * uy);
    };
    auto emit = [&](const Interval &piece) {
        if (piece.to - piece.from > kMeet)
            pieces.push_back({piece.line, pointAt(piece.line, piece.from), pointAt(piece.line, piece.to)});
    };
    // Intervals that overlap or meet end to end join into one piece.
    for (size_t i = 0; i < intervals.size(); ++i) {
        Interval piece = intervals[i];
        while (i + 1 < intervals.size() && intervals[i + 1].line == piece.line &&
               intervals[i + 1].from - piece.to <= kMeet) {
            piece.to = std::max(piece.to, intervals[i + 1].to);
            ++i;
        }
        emit(piece);
    }
    return pieces;
}
