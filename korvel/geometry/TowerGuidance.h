// The guidance and the small computations of the tower-foundation stake-out screen, on grid coordinates
// (x north, y east, metres; bearings in degrees clockwise from north), without windows:
//
// - the figures of one epoch towards the target: a point (a tower's centre stake or one of its
//   foundation points) or a line (from a tower's centre stake to one of its foundation points), with
//   the horizontal distance and the height difference to the tower's centre stake;
// - the order in which the keys step the point target through the towers (centre, A, B, C, D, then the
//   next tower's centre);
// - the dashes of the guide line from the target to the antenna, in pixels;
// - the editing tools: where a peg goes beside a stake, and the deflection angle at the middle of three
//   points.
#pragma once

#include "korvel/geometry/StakeGuidance.h"
#include "points/CCoordPoint.h"

#include <vector>

namespace towerguide {

// The two kinds of target.
enum TargetKind : int { LineTarget = 0, PointTarget = 1 };

// The figures of an epoch. Point kind: the way from the antenna to the target (target minus position).
// Line kind: the offset from the line (positive on its left, start towards end), the straight distances
// to its ends and the distances along it from the foot of the perpendicular to its ends.
struct Values {
    int computed = 0; // the last epoch had a target of the current kind
    double azimuth = 0.0;
    double distance = 0.0;
    double dx = 0.0, dy = 0.0, dh = 0.0;
    double offset = 0.0;
    double startDistance = 0.0, endDistance = 0.0;
    double startFoot = 0.0, endFoot = 0.0;
    double horizontalDistance = 0.0; // to the tower's centre stake
    double heightDifference = 0.0;   // point kind: position h - centre h; line kind: less the antenna height
};

// Point kind: target T, the target tower's centre stake C, the position (px, py, ph). The line figures
// keep their values.
void ComputePointGuidance(Values &values, const CCoordPoint &target, const CCoordPoint &centre, double px,
                          double py, double ph);
// Line kind: the line from the centre stake (start) to the foundation point (end); the rover's antenna
// height is taken off the position's h for the height difference. The point figures keep their values.
// A position so near the line that rounding puts it beyond its ends' distances has foot distances equal
// to those distances (no square root of a negative number).
void ComputeLineGuidance(Values &values, const CStakeLine &line, double px, double py, double ph,
                         double antennaHeight);

// ---- Stepping the point target ----------------------------------------------------------------------

// The point indexes of a tower: 0 its centre stake, 1 to 4 the foundation points A to D, 5 to 8 the
// points of the eight-section layout.
inline constexpr int kCentre = 0, kLastCorner = 4;

// Whether the point of a tower has a height: only the centre stake, which was measured; the foundation
// points are laid out on the plane (their h is 0), so no height difference is taken to them.
inline bool PointHasHeight(int pointIndex) {
    return pointIndex == kCentre;
}

// Where a step of the keys leads: a tower and a point index (0 to 4), or the message that no step is
// possible.
struct Step {
    const wchar_t *message = nullptr;
    int tower = -1;
    int point = -1;
};
// '2': centre, A, B, C, D of a tower, then the next tower's centre; from points 5 to 8 the same tower's
// centre.
Step NextTarget(int towerCount, int tower, int point);
// '8': the way back; from a centre the previous tower's D, from 5 point D, from 6 to 8 the centre.
Step PreviousTarget(int towerCount, int tower, int point);
// A point index the keys can stake: 0 to 4, anything else becomes the centre.
int StakeablePoint(int point);

// ---- The dashed guide line --------------------------------------------------------------------------

struct PixelSegment {
    int x1, y1, x2, y2;
    bool operator==(const PixelSegment &) const = default;
};
// Dashes of 3 pixels with gaps of 3 along the segment, from its first end; a last piece shorter than
// 3 pixels is left out. The k-th point of the walk is (x1 + (int)(3k dx / L), y1 + (int)(3k dy / L)).
std::vector<PixelSegment> DashedLineSegments(int x1, int y1, int x2, int y2);

// ---- Tools ------------------------------------------------------------------------------------------

// Where a peg goes: beside stake `index` of `count` stakes at `interval` metres along the line (positive
// forward, towards the next stake or beyond the last one; zero or negative backward). neighbour is the
// stake that gives the direction and offset the signed distance towards it; the peg is inserted into
// the list at insertAt.
struct PegPlacement {
    int neighbour = -1;
    double offset = 0.0;
    int insertAt = -1;
};
PegPlacement PlacePeg(int index, int count, double interval);
// The peg at the signed offset s from P towards Q, with the mean height of P and Q; false (out untouched)
// when P and Q are less than 0.000001 apart horizontally.
bool ComputePegPoint(const CCoordPoint &p, const CCoordPoint &q, double s, CCoordPoint *out);

} // namespace towerguide
