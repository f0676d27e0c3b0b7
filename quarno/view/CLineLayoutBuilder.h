// The geometry of the line layouts of the tools menu: parallel scan lines across a closed area, and the
// offset edge lines of a strip along a route. Grid metres, x north and y east; directions are azimuths in
// radians (from north towards east). No windows: the view's commands turn the results into map lines.
#pragma once

#include "mapmodel/CMapEntityStore.h"
#include "platform/CString.h"

#include <vector>

// A point of the layout dialogs' lists and of the layout geometry.
struct CLayoutPoint {
    CLayoutPoint() = default;
    CLayoutPoint(const CString &pointName, double north, double east, double height = 0.0)
        : name(pointName), x(north), y(east), h(height) {}

    CString name;
    double x = 0.0; // north
    double y = 0.0; // east
    double h = 0.0;
};

// One offset segment of the strip layout.
struct CLayoutSegment {
    CLayoutPoint start;
    CLayoutPoint end;
};

// One scan line: its number (from 0) and the ends of its pieces inside the area, in pairs (start of a
// piece, end of it), in order along the line.
struct CLayoutLine {
    int m_nIndex = 0;
    std::vector<CLayoutPoint> m_points;
};

class CLineLayoutBuilder {
public:
    // More scan lines than this are refused: a tiny spacing over a large area would lay millions, and no
    // map holds more lines than its room.
    static constexpr int kMaxScanLines = kMapEntityRoom;

    // Rebuilds m_layoutLines from m_boundary: lines in the direction of the azimuth, spacing metres apart,
    // the first one spacing beyond the boundary's extreme corner across the lines (the corner that the
    // lines' intercept on the north axis puts lowest), then on to the far side. Each line holds the
    // pieces that lie inside the area. False, with no lines, for fewer than three boundary points, a
    // spacing of 0 (a negative one lays the lines of its size), a point or angle that is not a number, or
    // more than kMaxScanLines lines.
    bool LayScanLines(double azimuth, double spacing);
    // Rebuilds the offset segments and polylines at width / 2 on each side of m_route and copies the left
    // (side != 0) or the right one (side 0) into m_sideLine. Neighbouring segments meet at the crossing of
    // their offset lines; where they run parallel (straight on or turning back) at the end of the first
    // segment's offset. False for fewer than two route points.
    bool BuildOffsetLine(double width, int side);

    std::vector<CLayoutPoint> m_route;
    std::vector<CLayoutPoint> m_leftLine;
    std::vector<CLayoutPoint> m_rightLine;
    std::vector<CLayoutPoint> m_sideLine;
    std::vector<CLayoutPoint> m_boundary;
    std::vector<CLayoutSegment> m_leftSegments;
    std::vector<CLayoutSegment> m_rightSegments;
    std::vector<CLayoutLine> m_layoutLines;
};
