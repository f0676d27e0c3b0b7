/*
 * Derives a tower's base direction from the neighbouring stakes and sets its foundation points on
 * a circle around the centre. TowerDirectionAtStake returns the angle without storing it, so
 * dDirection and dLength must be in the record before ComputeFoundationPoints runs. Later changes
 * to centre, length or direction reach the points only when it runs again.
 */
#include "korvel/geometry/TowerGeometry.h"

#include "geodesy/GeodesyConstants.h"

#include <cmath>

namespace {

const wchar_t *const kPointNames[CTowerRecord::kPointCount] = {L"A", L"B", L"C", L"D",
                                                               L"5", L"6", L"7", L"8"};

// The direction from one stake to another, radians.
double Direction(const CCoordPoint &from, const CCoordPoint &to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

} // namespace

// The layout turns by the handheld's decimal right angle, half of it and whole turn (Korvel's pi), not pi/2
// and pi/4 to full precision, so the points come out as the handheld computed them.

CCoordPoint CTowerRecord::PointAt(int index) const {
    if (index == 0)
        return centre.point;
    if (index >= 1 && index <= kPointCount)
        return points[std::size_t(index - 1)];
    return CCoordPoint();
}

namespace towergeo {

double TowerDirectionAtStake(const std::vector<CStakePoint> &stakes, int i) {
    const int count = int(stakes.size());
    if (count < 2 || i < 0 || i >= count)
        return 0.0;
    const auto at = [&](int k) -> const CCoordPoint & { return stakes[std::size_t(k)].point; };
    if (i == 0)
        return Direction(at(1), at(0));
    if (i == count - 1)
        return Direction(at(i), at(i - 1));
    const double toPrevious = Direction(at(i), at(i - 1));
    const double toNext = Direction(at(i), at(i + 1));
    double turn = toNext - toPrevious;
    // Keeps the turn positive so that its half lies on a consistent side. On a straight line
    // north, 180° to the previous stake and 0° to the next give -180°, then 180°, and the result
    // is 180 + 90 - 90 = 180°, toward the start; without this step it would be 0°, the opposite
    // way.
    if (turn < 0.0)
        turn += geodesy::kKorvelFullTurn;
    else if (turn > geodesy::kKorvelFullTurn)
        turn -= geodesy::kKorvelFullTurn;
    return toPrevious + turn * 0.5 - geodesy::kKorvelHalfPi;
}

CCoordPoint PointAtBearing(double cx, double cy, double length, double angle) {
    CCoordPoint p;
    p.x = cx + length * std::cos(angle);
    p.y = cy + length * std::sin(angle);
    p.h = 0.0;
    return p;
}

void ComputeFoundationPoints(CTowerRecord &tower, bool eightSection) {
    const CCoordPoint &c = tower.centre.point;
    const auto place = [&](int slot, double angle) {
        CCoordPoint p = PointAtBearing(c.x, c.y, tower.dLength, angle);
        p.name = kPointNames[slot];
        p.code = c.code;
        tower.points[std::size_t(slot)] = p;
    };
    double angle = tower.dDirection + geodesy::kKorvelQuarterPi;
    for (int slot = 0; slot < 4; ++slot, angle += geodesy::kKorvelHalfPi)
        place(slot, angle);
    if (!eightSection)
        return;
    // These points fall between the corners at the same distance, so the order around the circle
    // is A, 5, B, 6, C, 7, D, 8.
    angle = tower.dDirection + geodesy::kKorvelHalfPi;
    for (int slot = 4; slot < CTowerRecord::kPointCount; ++slot, angle += geodesy::kKorvelHalfPi)
        place(slot, angle);
}

int FoundationPointCount(bool eightSection) {
    return eightSection ? CTowerRecord::kPointCount : 4;
}

// Expects removed to be a real position. After removing 2, index 5 becomes 4 and index 1 stays.
int IndexAfterRemoval(int index, int removed) {
    if (index < 0 || index == removed)
        return -1;
    return index > removed ? index - 1 : index;
}

} // namespace towergeo
