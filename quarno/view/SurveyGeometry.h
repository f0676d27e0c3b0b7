// The geometry of the feature survey's line building: the corner of a right-angled feature that the
// surveyor could not reach, the offset point beside or beyond a line's end, and the arc parameter (bulge)
// of the arc segments that continue a line: a tangent arc and an arc through three points. Points are
// map points, east and north in metres; the bulge is the one of PlineVertex (the arc's middle lies
// |bulge| x chord from the chord's midpoint, left of the travel for a positive bulge).
#pragma once

#include "mapmodel/MapGeometry.h"

#include <optional>

// The skipped corner of a right-angled feature: B the vertex before the end A, M a point beyond the corner.
// The corner lies on the perpendicular to B-A through A, at the foot of the perpendicular from M; it takes
// M's height. None when M lies exactly on the line B-A or on its perpendicular at A.
std::optional<MapPoint3> SkippedCorner(const MapPoint3 &b, const MapPoint3 &a, const MapPoint3 &m);

// The offset point from the end P2 of the direction P1 -> P2: angle 90 to the left, 180 straight on, 270
// to the right, at distance metres. Height 0.
MapPoint3 OffsetPoint(const MapPoint3 &p1, const MapPoint3 &p2, double angleDeg, double distance);

// The intersection of the line through a1, a2 with the line through b1, b2; none when they are parallel.
std::optional<MapPoint3> IntersectLines(const MapPoint3 &a1, const MapPoint3 &a2, const MapPoint3 &b1,
                                        const MapPoint3 &b2);

// A point 10 m from B on the tangent at B of the arc from P to B with bulge (not 0), behind B (the arc
// arrives at B coming from that point's side).
MapPoint3 TangentPointOfArc(const MapPoint3 &p, const MapPoint3 &b, double bulge);

// The bulge of the arc from B to S that leaves B along the direction from T to B; none when there is no
// such arc (S on the tangent line).
std::optional<double> TangentArcBulge(const MapPoint3 &t, const MapPoint3 &b, const MapPoint3 &s);

// The bulge of the arc from A through M to C; none for three points on one line.
std::optional<double> ThreePointArcBulge(const MapPoint3 &a, const MapPoint3 &m, const MapPoint3 &c);
