// The crossing of a family of parallel straight lines with a closed polygon: for each line, the pieces
// of it that lie inside the polygon. Grid metres, x north and y east; the direction angle is an azimuth
// in radians (from north towards east). The family runs along u = (cos angle, sin angle) and steps along
// the normal n = (-sin angle, cos angle); line k lies at the signed distance first + k * spacing from the
// origin along n.
//
// Crossings follow the half-open rule of scan-line filling: an edge counts for the lines whose distance
// d satisfies min(d0, d1) <= d < max(d0, d1) over its two ends, so a line through a corner where the
// boundary passes through crosses there once, and a corner that only touches the line gives no piece.
// The crossings of a line are sorted along u and paired; an edge lying on a line adds itself; pieces
// that overlap or meet end to end are joined and empty ones dropped. So each line gives exactly its
// crossing with the closed polygon (boundary included, lone touching corners left out), whatever order
// the edges come in, for convex and concave polygons alike.
#pragma once

#include "mapmodel/CPointXY.h"

#include <vector>

struct ScanLineFamily {
    CPointXY origin;      // a point of line 0 lies at origin + first * n
    double angle = 0.0;   // azimuth of the lines, radians
    double first = 0.0;   // distance of line 0 from the origin along n, metres
    double spacing = 1.0; // distance between neighbouring lines, metres; must be above 0
    int count = 0;        // number of lines
};

// One inside piece of line `line`, from start to end in the direction u.
struct ScanPiece {
    int line = 0;
    CPointXY start;
    CPointXY end;
};

// The pieces, ordered by line and along each line by u. Empty for fewer than three corners, a corner
// that is not a finite number, a spacing that is not above 0 or no lines.
std::vector<ScanPiece> ClipScanLines(const std::vector<CPointXY> &polygon, const ScanLineFamily &family);

// The signed distances of the polygon's corners from the line through origin with the direction angle,
// positive on the side of n: the smallest and the largest. False for an empty polygon.
bool NormalExtent(const std::vector<CPointXY> &polygon, const CPointXY &origin, double angle, double &least,
                  double &greatest);
