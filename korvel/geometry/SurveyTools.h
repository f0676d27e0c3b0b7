// The computations of the power-line survey screen's measuring tools and of its offset and deflection
// dialogs, on grid coordinates (x north, y east, metres; angles in degrees unless said otherwise).
#pragma once

#include "korvel/geometry/StakeGuidance.h"

#include <utility>
#include <vector>

namespace surveytools {

// The horizontal distance of p2 from the line through p0 and p1 by Heron's formula (a product slightly
// below zero through rounding counts as 0); false when p0 and p1 coincide (the line has no direction).
bool HeronOffset(const CCoordPoint &p0, const CCoordPoint &p1, const CCoordPoint &p2, double *offset);

// The side word of a deflection angle: "左偏" below 0.000001, else "右偏".
const wchar_t *DeflectionSide(double angle);

// The route chain of a line list: the first line's start and end, then the end of every line that starts
// where the chain's last line ends (points within 0.000001 in x and y coincide).
std::vector<CCoordPoint> RouteChain(const std::vector<CStakeLine> &lines);

enum class ChainResult { Ok, TooFew, Discontinuous };
// The length along the route between two tapped line ends (line index, end: 0 start, 1 end).
ChainResult ChainLength(const std::vector<CStakeLine> &lines, std::pair<int, int> first,
                        std::pair<int, int> second, double *length);

// The angles at a vertex: directions (radians) from the vertex to point 1 and to point 3, the inner angle
// swept clockwise from the first to the second, and the outer angle, the rest of the full turn.
struct BisectorAngles {
    double a1 = 0.0, a3 = 0.0, inner = 0.0, outer = 0.0;
};
BisectorAngles ComputeBisectorAngles(const CCoordPoint &p1, const CCoordPoint &vertex, const CCoordPoint &p3);
// The point at length from the vertex along the direction (radians).
std::pair<double, double> PointAlong(const CCoordPoint &vertex, double direction, double length);

// The next turning point: at distance from the reference line's end, deflected by deflection (radians) to
// the left or the right of the line produced.
std::pair<double, double> DeflectPoint(double sx, double sy, double ex, double ey, double deflection,
                                       bool right, double distance);

// The azimuths (degrees) of a line, forward in (0, 360] and backward.
std::pair<double, double> LineAzimuths(double sx, double sy, double ex, double ey);

// The point at distance along a line's direction from its end (bases 0 ahead, 1 behind) or its start (2
// ahead, 3 behind), the height the base point's plus dh.
struct GridPoint {
    double x = 0.0, y = 0.0, h = 0.0;
};
GridPoint OffsetAlongLine(const GridPoint &start, const GridPoint &end, int base, double distance, double dh);

} // namespace surveytools
