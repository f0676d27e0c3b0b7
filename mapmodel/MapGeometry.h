// Map geometry: the mapping between map metres and screen pixels, the visible-window test, direction
// angles, polar points, symbol offsets, the rectangle completion and the circle through three points,
// and packed degree conversion.
//
// Map coordinates are metres, east to the right and north up; screen pixels grow right and down. The
// mapping reads g_dMapScale, g_dMapLeft and g_dMapTop (MapDisplayState.h). Drawing helpers that need a
// device context (DrawScreenArc) live in MapDrawing.h.
#pragma once

#include "geodesy/GeodesyConstants.h"
#include "platform/Types.h"

#include <cmath>

// A map point: east (x), north (y) and height, metres.
struct MapPoint3 {
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;
};

// Pixel of a map point: x = (east - left) / scale, y = (top - north) / scale, each truncated toward zero.
// Values beyond the pixel range are clamped to +-kPixelLimit so that no conversion overflows.
void MapToScreen(double east, double north, int &x, int &y);
// Map point of a pixel.
void ScreenToMap(int x, int y, double &east, double &north);
// TRUE when the rectangle overlaps g_viewWindow; touching an edge counts as overlapping.
BOOL RectIntersectsView(double minE, double minN, double maxE, double maxN);

constexpr int kPixelLimit = 1 << 28;
// A double truncated toward zero to int, clamped to +-kPixelLimit (NaN gives 0).
inline int TruncToPixel(double v) {
    if (std::isnan(v))
        return 0;
    if (v > kPixelLimit)
        return kPixelLimit;
    if (v < -kPixelLimit)
        return -kPixelLimit;
    return int(v);
}

// Direction of (x2 - x1, y2 - y1) in radians in (0, 2pi]; the positive first axis gives exactly 2pi and
// two equal points give 0. Given (north, east) pairs it is the azimuth clockwise from north.
double PolarAngle(double x1, double y1, double x2, double y2);
// Screen direction from pixel 1 to pixel 2 in degrees in [0, 360), counter-clockwise on the screen from
// the positive x axis (y grows downwards); two equal points give 90.
float ScreenAngleDeg(int x1, int y1, int x2, int y2);
// The same rule on doubles.
double DirectionAngleDeg(double x1, double y1, double x2, double y2);
// The pixel at length pixels and the screen angle (degrees) from (x0, y0); each component is rounded to
// the nearest integer, an exact half towards minus infinity.
void PolarPointPixel(int x0, int y0, float angle, int length, int &x, int &y);
// The same on doubles, without rounding: x = x0 + d cos a, y = y0 - d sin a.
void PolarPointScreen(double x0, double y0, double angle, double distance, double &x, double &y);
// The pixel of a symbol part at (along, across) symbol units from the anchor (x, y), turned by the angle
// in degrees; across is to the left of along. Symbol units are divided by g_nSymbolScale.
void SymbolOffsetPoint(int x, int y, int along, int across, double angle, int &outX, int &outY);
// The far side of a rectangle whose one side is the segment (x1, y1)-(x2, y2) and whose opposite side
// passes through (px, py): (px, py) becomes the foot from (x1, y1), (qx, qy) the foot from (x2, y2).
// A segment of zero length has no rectangle: (px, py) stays and (qx, qy) becomes (px, py).
void PerpendicularPoints(int x1, int y1, int x2, int y2, int &px, int &py, int &qx, int &qy);
// Centre (cx, cy) and radius of the circle through three points; with both angle pointers, the start and
// end angles in degrees of the arc from p1 through p2 to p3 (sweeping from start to end passes p2; either
// may lie outside 0..360). Returns false for three points on one line or coincident points: there is no
// circle, and the results are then the centre p1, radius 0, start and end angles 0.
bool ArcFromThreePoints(MapPoint3 p1, MapPoint3 p2, MapPoint3 p3, double &cx, double &cy, double &radius,
                        double *startAngle = nullptr, double *endAngle = nullptr);
// Angle of (x, y) about the centre in degrees in [0, 360), from the positive x axis towards positive y;
// radius is the circle's, greater than 0.
double AngleAboutCentre(double x, double y, double cx, double cy, double radius);
// The direction in degrees in [0, 360) of a point about a centre, from the sine of its angle (kept within
// [-1, 1] against rounding) and its side of the centre: left, at a smaller x; below, on the side where the
// sine is negative, which the caller names (the map's y runs up, the screen's down).
double DirectionFromSine(double sine, bool left, bool below);

// The value returned for a packed angle whose minutes or seconds reach 60.
constexpr double kBadDmsAngle = -10000.0;
// toDms non-zero: decimal degrees to the packed form d.mmss (30.123456 gives 30.0724); zero: packed
// degrees to decimal degrees, or kBadDmsAngle when its minutes or seconds are 60 or more.
double ConvertAngleDms(double value, int toDms);

// The angle constants of the whole suite.
using geodesy::kDegToRad;
using geodesy::kPi;
using geodesy::kRadToDeg;

// The segment pick rule on pixels: (x, y) lies within r pixels of the line through (x1, y1) and (x2, y2)
// and within the circle about the segment's midpoint whose squared radius is a quarter of the squared
// length plus r squared (integer arithmetic, divisions truncating toward zero). A segment whose ends are
// one pixel has no line and is never hit.
BOOL PixelNearSegment(int x1, int y1, int x2, int y2, int x, int y, int r);

// A coordinate this close to zero (or below, where positions are positive) counts as no position: such a
// point entity is not drawn and such a polyline vertex is dropped on reading.
constexpr double kNoPositionLimit = 0.000001;
