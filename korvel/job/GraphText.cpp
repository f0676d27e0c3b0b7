/*
 * Turns angles into text for display and cuts line segments to a pixel rectangle. The clipper
 * classifies both ends by outcode, then moves one outside end at a time onto an edge and
 * classifies it again until the segment is accepted or rejected.
 */
#include "korvel/job/GraphText.h"
#include "geodesy/Angles.h"

#include <cmath>
#include <cwctype>
#include <limits>
#include <utility>

CString FormatDegreesDms(double degrees, int style) {
    // Seconds a hair below 60 carry into the minutes; the seconds show truncated.
    const geodesy::DmsParts p = geodesy::SplitDegrees(degrees);
    const int d = int(p.degrees), m = int(p.minutes), s = int(p.seconds);
    CString text;
    if (style == 0)
        text.Format(L"%d.%02d%02d", d, m, s);
    else
        text.Format(L"%d°%02d′%02d″", d, m, s);
    return text;
}

void ComputeOutCode(int x, int y, int &code, int left, int top, int right, int bottom) {
    code = x < left ? 1 : (x > right ? 2 : 0);
    if (y < top)
        code += 8;
    else if (y > bottom)
        code += 4;
}

int ClipLineToRect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom, CPoint &p1,
                   CPoint &p2) {
    // The slope and its reciprocal; an infinite value never serves the side where it would matter.
    const double dx = double(x2 - x1), dy = double(y2 - y1);
    // A vertical line beyond the left or right edge has that bit in both codes and is rejected
    // before the infinite slope is used; the same holds for horizontal lines and the reciprocal.
    const double slope = dx != 0.0 ? dy / dx : std::numeric_limits<double>::infinity();
    const double inverse = dy != 0.0 ? dx / dy : std::numeric_limits<double>::infinity();
    int code1 = 0, code2 = 0;
    ComputeOutCode(x1, y1, code1, left, top, right, bottom);
    ComputeOutCode(x2, y2, code2, left, top, right, bottom);
    // Example: (-10,0)-(30,20) against 0,0,20,10 has codes 1 and 6. The first end moves to (0,5),
    // the second to (20,15), still below, then to (10,10), and the segment is accepted.
    for (;;) {
        if (code1 == 0 && code2 == 0) {
            p1 = CPoint(x1, y1);
            p2 = CPoint(x2, y2);
            return 1;
        }
        // A shared bit means both ends lie beyond the same edge.
        if (code1 & code2) {
            p1 = CPoint(-1000, -1000);
            p2 = CPoint(-1000, -1000);
            return 0;
        }
        const bool first = code1 != 0;
        const int code = first ? code1 : code2;
        int x = 0, y = 0;
        if (code & 1) {
            x = left;
            y = int(y1 + (left - x1) * slope);
        } else if (code & 2) {
            x = right;
            y = int(y1 + (right - x1) * slope);
        } else if (code & 8) {
            y = top;
            x = int(x1 + (top - y1) * inverse);
        } else {
            y = bottom;
            x = int(x1 + (bottom - y1) * inverse);
        }
        if (first) {
            x1 = x;
            y1 = y;
            ComputeOutCode(x1, y1, code1, left, top, right, bottom);
        } else {
            x2 = x;
            y2 = y;
            ComputeOutCode(x2, y2, code2, left, top, right, bottom);
        }
    }
}
