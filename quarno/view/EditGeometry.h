// The geometry of the map view's editing tools, without any window: moving, turning and dragging the
// defining points of an entity, the offset copy of a polyline and the direction of the stylus about a
// rotation centre.
#pragma once

#include "mapmodel/CMapEntity.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/PlineVertex.h"

#include <optional>

class CPline;

// False only when the two points agree within 1e-10 in east, north and height.
bool PointsDiffer(const MapPoint3 &a, const MapPoint3 &b);
// The point turned about the centre (east, north) by angle degrees, counter-clockwise with north up; the
// height is kept.
MapPoint3 RotatePoint(const MapPoint3 &p, double centreEast, double centreNorth, double angleDeg);
// The direction of the pixel (x, y) seen from the pixel (sx, sy), degrees 0..360 counter-clockwise from
// screen right; 0 when the two pixels are one.
double ScreenDirectionDeg(int sx, int sy, int x, int y);

// Adds (dEast, dNorth) to every defining point of the entity.
void TranslateEntity(CMapEntity &entity, double dEast, double dNorth);
// Turns every defining point about the centre by angle degrees; a point's rotation and a text's angle
// grow by the angle too (a text angle kept at 0 or more).
void RotateEntity(CMapEntity &entity, double centreEast, double centreNorth, double angleDeg);
// The defining point index of the entity (a polyline vertex; a circle's or arc's point 0..2; the position
// of a point, control point or text) moved to snapped, a text to raw. A circle or arc point that would
// fall on one of its other two points stays. False when nothing moved.
bool MoveDefiningPoint(CMapEntity &entity, int index, const MapPoint3 &snapped, const MapPoint3 &raw);

// The vertices of the copy of a polyline offset by distance (left of the direction of travel when
// positive, right with the reverse flag), each corner where the neighbouring offset segments meet (where
// they run on, within a billionth of a radian, the start of the later one); the vertices carry the
// source's bulge and the given height. Nullopt for a polyline of fewer than two
// vertices or with two consecutive vertices at the same place (no direction to offset along).
std::optional<PlineVertexArray> OffsetPolylineVertices(const PlineVertexArray &vertices, bool closed,
                                                       bool reverse, double distance, double height);
