/*
 * Turns a position into stake-out figures, steps the point target through the towers, and computes
 * guide-line dashes and peg positions. The two guidance functions share one Values record and
 * overwrite its common distance and height fields, so those belong to whichever ran last. For a
 * peg, PlacePeg chooses the neighbour and signed offset that ComputePegPoint then takes as q and
 * s.
 */
#include "korvel/geometry/TowerGuidance.h"

#include "geodesy/GeodesyConstants.h"

#include <cmath>

namespace towerguide {
namespace {

constexpr double kLengthTolerance = 0.000001; // metres: a peg interval or a stake distance below this is none
constexpr int kDash = 3;                      // pixels of a dash and of a gap of the guide line

// The distance along the line from an end to the foot, from the straight distance and the offset.
double FootDistance(double distance, double offset) {
    const double square = distance * distance - offset * offset;
    // Distance 5 and offset 3 give 4. Beside an end, rounding can make the offset exceed the
    // distance; the result is then 0. The root has no sign, so a foot beyond the end looks like
    // one before it.
    return square > 0.0 ? std::sqrt(square) : 0.0;
}

} // namespace

void ComputePointGuidance(Values &values, const CCoordPoint &target, const CCoordPoint &centre, double px,
                          double py, double ph) {
    const stakeguide::PointStake s = stakeguide::ComputePointStake(px, py, ph, target);
    values.computed = 1;
    // Only the plan differences change sign, to match the direction Values keeps; dh is passed on
    // as it comes.
    values.dx = -s.dx;
    values.dy = -s.dy;
    values.dh = s.dh;
    values.distance = s.distance;
    values.azimuth = s.azimuth;
    values.horizontalDistance = std::hypot(centre.x - px, centre.y - py);
    values.heightDifference = ph - centre.h;
}

void ComputeLineGuidance(Values &values, const CStakeLine &line, double px, double py, double ph,
                         double antennaHeight) {
    const stakeguide::LineValues v = stakeguide::ComputeLineValues(line, px, py);
    values.computed = 1;
    values.offset = v.offset;
    values.startDistance = v.startDistance;
    values.endDistance = v.endDistance;
    values.startFoot = FootDistance(v.startDistance, v.offset);
    values.endFoot = FootDistance(v.endDistance, v.offset);
    values.horizontalDistance = v.startDistance;
    values.heightDifference = (ph - antennaHeight) - line.start.h;
}

int StakeablePoint(int point) {
    return point >= kCentre && point <= kLastCorner ? point : kCentre;
}

Step NextTarget(int towerCount, int tower, int point) {
    if (tower == towerCount - 1 && point == kLastCorner)
        return {L"当前放样点已经是最后一点！"};
    // Without this case point 5 would be turned back into the centre of the same tower, and the
    // walk would never reach the next one.
    if (point == kLastCorner)
        return {nullptr, tower + 1, kCentre};
    return {nullptr, tower, StakeablePoint(point + 1)};
}

Step PreviousTarget(int, int tower, int point) {
    if (tower == 0 && point == kCentre)
        return {L"当前放样点已经是第一点！"};
    if (point == kCentre)
        return {nullptr, tower - 1, kLastCorner};
    return {nullptr, tower, StakeablePoint(point - 1)};
}

std::vector<PixelSegment> DashedLineSegments(int x1, int y1, int x2, int y2) {
    std::vector<PixelSegment> dashes;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < kDash)
        return dashes;
    // Each point is computed from the start of the line, so truncation does not add up. A 12 pixel
    // horizontal line from 0 gives dashes 0-3 and 6-9; the next would need 15 pixels.
    const auto at = [&](int k, int &x, int &y) {
        x = x1 + int(kDash * k * dx / length);
        y = y1 + int(kDash * k * dy / length);
    };
    // Move, draw, pause: a dash from the k-th point of the walk to the next, then a gap of one step.
    for (int k = 0; kDash * (k + 1) <= length; k += 2) {
        PixelSegment s{};
        at(k, s.x1, s.y1);
        at(k + 1, s.x2, s.y2);
        dashes.push_back(s);
    }
    return dashes;
}

// Needs at least two stakes, or the neighbour lies outside the list. The end stakes have a
// neighbour on one side only, so a peg beyond them gets a negative offset: with 4 stakes, index 3
// and interval 5 give neighbour 2, offset -5, insertAt 4. Index 2 with -5 gives neighbour 1,
// offset 5, insertAt 2.
PegPlacement PlacePeg(int index, int count, double interval) {
    PegPlacement p;
    if (interval > kLengthTolerance) {
        if (index < count - 1) {
            p.neighbour = index + 1;
            p.offset = interval;
        } else {
            p.neighbour = index - 1;
            p.offset = -interval;
        }
    } else if (index == 0) {
        p.neighbour = 1;
        p.offset = interval;
    } else {
        p.neighbour = index - 1;
        p.offset = std::fabs(interval);
    }
    p.insertAt = interval < kLengthTolerance ? index : index + 1;
    return p;
}

bool ComputePegPoint(const CCoordPoint &p, const CCoordPoint &q, double s, CCoordPoint *out) {
    const double d = std::hypot(q.x - p.x, q.y - p.y);
    if (d < kLengthTolerance)
        return false;
    // s is not limited to the span: a negative value puts the peg behind P, and h stays the mean
    // wherever it falls.
    out->x = p.x + s * (q.x - p.x) / d;
    out->y = p.y + s * (q.y - p.y) / d;
    out->h = (p.h + q.h) * 0.5;
    return true;
}

} // namespace towerguide
