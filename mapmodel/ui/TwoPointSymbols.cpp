/*
 * Draws the fixed shapes of two-point lines, picked by the polyline's feature code.
 * DrawTwoPointSymbol selects the layer's pen for the whole call and builds each shape in screen
 * pixels from the two end points, either by offsets at right angles through a SideFrame or by
 * polar steps along the segment's direction. A code with no branch draws nothing, and the result
 * is 1 either way.
 */
#include "mapmodel/ui/FixedShapeSymbols.h"

#include "mapmodel/CPline.h"
#include "mapmodel/ui/FixedShapeDrawing.h"

using namespace fixedshape;

namespace {

// The offset construction of the two-point shapes: the foot of a point on the parallel to P1P2 at a
// distance on the symbol side.
struct SideFrame {
    double nx = 1.0, ny = 0.0; // the normal to the left of P1 -> P2 on the screen
    double side = 1.0;         // -1 when the polyline is reversed

    // With P1 to P2 running right on the screen the normal is (0, -1), as y grows downward: 5 from
    // (100, 50) is (100, 45), or (100, 55) when side is -1.
    POINT Off(POINT p, int d) const {
        return POINT{TruncToPixel(p.x + side * d * nx), TruncToPixel(p.y + side * d * ny)};
    }
};

SideFrame FrameOf(POINT p1, POINT p2, SHORT reverse) {
    SideFrame f;
    f.side = reverse == 1 ? -1.0 : 1.0;
    if (p1.x != p2.x) {
        const double l = Length(p1, p2);
        f.nx = (p2.y - p1.y) / l;
        f.ny = -(p2.x - p1.x) / l;
    }
    return f;
}

// Two arrow strokes of 5 pixels at p, at a + 135 and a + 135 - 270.
void ArrowEnd(CDC *dc, POINT p, float a) {
    // The two directions are a + 135 and a - 135, so the barbs trail behind a head that points
    // along a.
    Stroke(dc, p, Pol(p, Turn(a, 135), 5));
    Stroke(dc, p, Pol(p, Turn(Turn(a, 135), -270), 5));
}

// Three ticks near p along a: at d = 3, 6, 9, from Pol(K, a + 45, 4) to Pol(K, a + 45 - 90, 5).
void TicksNear(CDC *dc, POINT p, float a) {
    POINT from[3], to[3];
    for (int i = 0; i < 3; ++i) {
        const POINT k = Pol(p, a, 3 * (i + 1));
        from[i] = Pol(k, Turn(a, 45), 4);
        to[i] = Pol(k, Turn(Turn(a, 45), -90), 5);
    }
    for (int i = 0; i < 3; ++i)
        Stroke(dc, from[i], to[i]);
}

} // namespace

int DrawTwoPointSymbol(CDC *dc, const CPline &line, int x1, int y1, int x2, int y2) {
    ScopedPen pen(dc, line.m_nLayer);
    const POINT p1{x1, y1}, p2{x2, y2};
    const double code = line.m_dCode;
    // Guards the two shapes built on offsets from the segment: with coincident points they draw
    // nothing, while a code such as 161601 still gets its circles.
    const bool hasDirection = x1 != x2 || y1 != y2;
    if (code == 154500 && hasDirection) {
        const SideFrame f = FrameOf(p1, p2, line.m_nReverse);
        const POINT band[6] = {p1, f.Off(p1, 5), f.Off(p1, 10), f.Off(p2, 10), f.Off(p2, 5), p2};
        Chain(dc, band);
        Stroke(dc, f.Off(p2, 5), f.Off(p1, 5));
    } else if (code == 161203 && hasDirection) {
        const SideFrame f = FrameOf(p1, p2, line.m_nReverse);
        Stroke(dc, p1, p2);
        Circle(dc, p1, 3);
        // Offsets of 13 either way make a bar 26 pixels long centred on P2; the barbs lean back
        // toward its middle, so the heads point outward.
        const POINT e1 = f.Off(p2, 13), e2 = f.Off(p2, -13);
        Stroke(dc, e1, e2);
        const float a12 = Alpha(e1, e2), a21 = Alpha(e2, e1);
        Stroke(dc, e1, Pol(e1, Turn(a12, 45), 5));
        Stroke(dc, e1, Pol(e1, Turn(Turn(a12, 45), -90), 5));
        Stroke(dc, e2, Pol(e2, Turn(a21, -45), 5));
        Stroke(dc, e2, Pol(e2, Turn(Turn(a21, -45), 90), 5));
    } else if (code == 161601 || code == 171400) {
        Stroke(dc, p1, p2);
        Circle(dc, p1, 3);
        Circle(dc, p2, 3);
    } else if (code == 165811) {
        StockBrush black(dc, BLACK_BRUSH);
        Stroke(dc, p1, p2);
        Circle(dc, p1, 2);
        Circle(dc, p2, 2);
    } else if (code == 166402 || code == 166502) {
        Stroke(dc, p1, p2);
        ArrowEnd(dc, p1, Alpha(p1, p2));
        ArrowEnd(dc, p2, Alpha(p2, p1));
        if (code == 166502) {
            TicksNear(dc, p1, Alpha(p1, p2));
            TicksNear(dc, p2, Alpha(p2, p1));
        }
    } else if (code == 167500) {
        Stroke(dc, p1, p2);
        Circle(dc, p1, 2);
        Circle(dc, p2, 2);
        const double l12 = Length(p1, p2);
        const int h = int(l12 * 0.5);
        const float a = Alpha(p1, p2);
        // The box's corners lie 7 pixels from k1 and k2 at 45 degrees to the line, so it runs from
        // about h - 3 to h + 7 along it and 5 to each side.
        const POINT k1 = Pol(p1, a, h - 8), k2 = Pol(p1, a, h + 2);
        const POINT c1 = Pol(k1, Turn(a, 45), 7), c2 = Pol(k1, Turn(Turn(a, 45), -90), 7);
        const POINT c3 = Pol(k2, Turn(a, 45), 7), c4 = Pol(k2, Turn(Turn(a, 45), -90), 7);
        StockBrush white(dc, WHITE_BRUSH);
        // A length of 40 puts k2 at 22, less than 30, and the box is drawn; a length of 20 puts it
        // at 12, not less than 10, and the box is left out.
        if (Length(p1, k2) < l12 - 10)
            Polygon4(dc, c1, c3, c4, c2);
    } else if (code == 171600) {
        const float a = Alpha(p1, p2);
        const POINT k1 = Pol(p1, a, 1), k2 = Pol(p2, a, 1);
        const POINT q1 = Pol(k1, Turn(a, 45), 2), q2 = Pol(k1, Turn(Turn(a, 45), -90), 2);
        const POINT r1 = Pol(k2, Turn(a, 45), 2), r2 = Pol(k2, Turn(Turn(a, 45), -90), 2);
        {
            // The inner braces end the black brush's scope before the circles are drawn.
            StockBrush black(dc, BLACK_BRUSH);
            Polygon4(dc, q1, r1, r2, q2);
        }
        Circle(dc, p1, 2);
        Circle(dc, p2, 2);
    }
    return 1;
}
