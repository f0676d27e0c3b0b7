// The computations of the coordinate calculators and of the COGO bar, free of any window: plane survey
// coordinates in metres with x north and y east, azimuths clockwise from north. Functions that can fail
// return 1 (outputs written) or 0 (outputs untouched) and never write a point with undefined coordinates.
#pragma once

#include "platform/CString.h"

// Side of the direction start -> end on which a constructed point lies.
enum CogoSide { SideLeft = 0, SideRight = 1 };

// Inverse: azimuth in degrees [0, 360), plan distance and height difference from start to end. Two
// equal points give azimuth 0 and distance 0.
struct InverseResult {
    double azimuth = 0.0;
    double distance = 0.0;
    double heightDiff = 0.0;
};
InverseResult InverseCalc(double xS, double yS, double hS, double xE, double yE, double hE);

// Forward: the point at distance along the azimuth given in radians from (xS, yS).
void ForwardCalc(double xS, double yS, double azimuthRad, double distance, double &x, double &y);

// The crossing of the line through points 1 and 2 with the line through points 3 and 4; 0 for parallel
// lines (of any direction) and for a line whose two points coincide.
int LineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double &x, double &y);

// The point at distance dA from A and dB from B on the given side of A -> B; 0 for coincident A and B,
// a negative distance, or distances that cannot meet.
int DistanceIntersection(double xA, double yA, double xB, double yB, double dA, double dB, double &x,
                         double &y, int side);

// The checks of the other program's distance intersection, in the order it makes them; each failure has
// its own message in that program's flavour.
enum class DistIntersectError { None, StartDistance, EndDistance, SamePoint, SumTooShort, DifferenceTooLong };
// The other program's distance intersection: the two crossings of the circles about A and B, the one on
// the given side; 0 with error set when a check fails.
int CircleDistanceIntersection(double xA, double yA, double xB, double yB, double dA, double dB, double &x,
                               double &y, int side, DistIntersectError &error);

// Offset point from the line start -> end. Mode 0: the foot at chainage p from the start, the point v
// square to the line on the side. Mode 1: from the end point at distance p, turned v radians from the
// line's prolongation towards the side. 0 for coincident start and end, p < 0 or v < 0.
int OffsetPoint(double xS, double yS, double xE, double yE, double p, double v, double &x, double &y,
                int side, int mode);

// The words of the deflection texts, from the program's string table.
struct DeflectionWords {
    const wchar_t *left = L"左偏";
    const wchar_t *right = L"右偏";
    const wchar_t *degree = L"度";
    const wchar_t *minute = L"分";
    const wchar_t *second = L"秒";
};
// Distances of P's foot on the line start -> end from the start and from the end, the offset of P from
// the line and the deflection at the end between the line's prolongation and the direction to P (degrees
// in (-180, 180], positive to the right), with its texts "右偏: 12度20分44.4440秒" and "右偏:12.345679度".
// 0 for coincident start and end.
int DeflectionOffset(double xS, double yS, double xE, double yE, double xP, double yP, double &startDist,
                     double &endDist, double &offset, double &deflection, CString &dmsText,
                     CString &decimalText, const DeflectionWords &words = {});

// Plan distance of the vertex from the line through points 1 and 2; false (offset untouched) when the
// two points coincide in plan.
bool OffsetFromLine(double x1, double y1, double x2, double y2, double xV, double yV, double &offset);
// The angle in radians at the vertex between the directions to points 1 and 2 (3D when with heights);
// false when either point lies on the vertex (within 1e-6 m), so that no angle exists.
bool VertexAngle(double x1, double y1, double h1, double x2, double y2, double h2, double xV, double yV,
                 double hV, bool withHeights, double &radians);

// Midpoint, each coordinate rounded to the millimetre as its "%.3f" text reads back.
void LineMidpoint(double xS, double yS, double xE, double yE, double &x, double &y);

// Whole degrees, whole minutes and seconds of an angle in degrees [0, 360), for a text that prints the
// seconds with four decimals: seconds that would print as 60.0000 carry into the minutes, minutes into the
// degrees, and 360 degrees wrap to 0.
struct DmsParts {
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
};
DmsParts SplitAzimuth(double degrees);
