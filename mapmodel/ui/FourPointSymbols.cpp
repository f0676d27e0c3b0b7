#include "mapmodel/CPline.h"
#include "mapmodel/ui/FixedShapeDrawing.h"
#include "mapmodel/ui/FixedShapeSymbols.h"

using namespace fixedshape;

namespace {

// Wing angle offsets (degrees) at P1, P2, P4 and P3, added to a1, a2, a4 and a3.
struct WingTurns {
    double w1, w2, w4, w3;
};

// The flares' directions by how P2 and P4 lie against P1. "Special" is x4 < x1 with x1 = x2.
WingTurns WingTurnsOf(POINT p1, POINT p2, POINT p4) {
    const bool up2 = p2.y < p1.y, up4 = p4.y < p1.y;
    const bool special = p4.x < p1.x && p1.x == p2.x;
    const bool left2 = p2.x < p1.x;
    if (up2 && up4)
        return left2     ? WingTurns{135, -135, -135, -225}
               : special ? WingTurns{225, -225, 135, -135}
                         : WingTurns{225, 135, 135, -135};
    if (up2)
        return left2     ? WingTurns{-135, -225, 135, -135}
               : special ? WingTurns{225, -225, 135, -135}
                         : WingTurns{135, -135, 225, 135};
    if (up4)
        return left2     ? WingTurns{135, -135, -135, -225}
               : special ? WingTurns{-225, 225, -135, 135}
                         : WingTurns{225, 135, 135, -135};
    return p1.x < p2.x ? WingTurns{135, -135, 225, 135}
           : special   ? WingTurns{-225, 225, -135, 135}
                       : WingTurns{-135, 135, 135, 225};
}

struct Quad {
    POINT p1, p2, p3, p4;
    float a1, a2, a3, a4; // side directions: P1->P2, P2->P1, P3->P4, P4->P3
    float w1, w2, w3, w4; // wing angles
    POINT W1, W2, W3, W4; // wing points, 7 pixels out
    float l12, l43;
};

Quad QuadOf(POINT p1, POINT p2, POINT p3, POINT p4) {
    Quad q{};
    q.p1 = p1;
    q.p2 = p2;
    q.p3 = p3;
    q.p4 = p4;
    q.a1 = Alpha(p1, p2);
    q.a2 = Alpha(p2, p1);
    q.a3 = Alpha(p3, p4);
    q.a4 = Alpha(p4, p3);
    const WingTurns t = WingTurnsOf(p1, p2, p4);
    q.w1 = Turn(q.a1, t.w1);
    q.w2 = Turn(q.a2, t.w2);
    q.w4 = Turn(q.a4, t.w4);
    q.w3 = Turn(q.a3, t.w3);
    q.W1 = Pol(p1, q.w1, 7);
    q.W2 = Pol(p2, q.w2, 7);
    q.W4 = Pol(p4, q.w4, 7);
    q.W3 = Pol(p3, q.w3, 7);
    q.l12 = float(Length(p1, p2));
    q.l43 = float(Length(p4, p3));
    return q;
}

// d scaled from the first side to the second in single precision, truncated.
int AcrossDistance(int d, const Quad &q) {
    return int(float(d) * (1.0f / q.l12) * q.l43);
}

void FlaredSides(CDC *dc, const Quad &q) {
    const POINT first[4] = {q.W1, q.p1, q.p2, q.W2};
    const POINT second[4] = {q.W4, q.p4, q.p3, q.W3};
    Chain(dc, first);
    Chain(dc, second);
}

// The stroke joining the feet of a and b on the parallel to a-b through k.
void ParallelThrough(CDC *dc, POINT a, POINT b, POINT k) {
    int px = k.x, py = k.y, qx = 0, qy = 0;
    PerpendicularPoints(a.x, a.y, b.x, b.y, px, py, qx, qy);
    Stroke(dc, POINT{px, py}, POINT{qx, qy});
}

void InnerEndLines(CDC *dc, POINT c, POINT n, POINT across) {
    const float t = Alpha(c, n);
    ParallelThrough(dc, c, across, Pol(c, t, 4));
    ParallelThrough(dc, c, across, Pol(c, t, 7));
}

void CornerSquare(CDC *dc, POINT c, POINT n, float w) {
    const POINT k = Pol(c, Alpha(c, n), 5);
    const POINT wk = Pol(k, w, 7);
    int kx = k.x, ky = k.y, wx = 0, wy = 0;
    PerpendicularPoints(c.x, c.y, wk.x, wk.y, kx, ky, wx, wy);
    Polygon4(dc, c, wk, POINT{wx, wy}, POINT{kx, ky});
}

void Zigzag(CDC *dc, const Quad &q, bool fromSecondSide) {
    const int W = int(Length(q.p1, q.p4));
    if (W <= 0)
        return;
    const int li = int(q.l12);
    int t = W;
    dc->MoveTo(fromSecondSide ? q.p4 : q.p1);
    for (; t < li; t += W) {
        const bool odd = (t / W) % 2 == 1;
        dc->LineTo(Pol(odd != fromSecondSide ? q.p4 : q.p1, q.a1, t));
    }
    const bool odd = (t / W) % 2 == 1;
    const int rest = li + W - t;
    if (odd != fromSecondSide)
        dc->LineTo(Pol(q.p2, Alpha(q.p2, q.p3), rest));
    else
        dc->LineTo(Pol(q.p3, Alpha(q.p3, q.p2), rest));
}

// The diagonals drawn, the long sides dashed.
void CrossedWithDashedSides(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    Stroke(dc, p1, p3);
    Stroke(dc, p2, p4);
    DashedStroke(dc, colour, p1, p2);
    DashedStroke(dc, colour, p4, p3);
}

// The outline drawn, the diagonals dashed.
void OutlineWithDashedDiagonals(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    const POINT outline[5] = {p1, p2, p3, p4, p1};
    Chain(dc, outline);
    DashedStroke(dc, colour, p1, p3);
    DashedStroke(dc, colour, p4, p2);
}

// P1, P2, P4, P3 joined round.
void CrossedOutline(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    const POINT crossed[5] = {p1, p2, p4, p3, p1};
    Chain(dc, crossed);
}

// P1, P2, P4, P3 joined round, with P1-P4 and P2-P3.
void CrossedBothWays(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    const POINT crossed[6] = {p1, p2, p4, p3, p1, p4};
    Chain(dc, crossed);
    Stroke(dc, p2, p3);
}

// The four wings, the long sides dashed; 165101 closes the ends.
void WingsWithDashedSides(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    Stroke(dc, q.W1, p1);
    Stroke(dc, q.W2, p2);
    Stroke(dc, q.W4, p4);
    Stroke(dc, q.W3, p3);
    if (code == 165101) {
        Stroke(dc, p1, p4);
        Stroke(dc, p2, p3);
    }
    DashedStroke(dc, colour, p1, p2);
    DashedStroke(dc, colour, p4, p3);
}

// The two long sides with their flared ends.
void FlaredSidesOnly(CDC *dc, double code, COLORREF colour, const Quad &q) {
    FlaredSides(dc, q);
}

// Flared sides joined at the wing points 4 pixels out.
void FlaredWithInnerWings(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    FlaredSides(dc, q);
    Stroke(dc, Pol(p1, q.w1, 4), Pol(p2, q.w2, 4));
    Stroke(dc, Pol(p4, q.w4, 4), Pol(p3, q.w3, 4));
}

// Flared sides and the line joining the midpoints of the ends.
void FlaredWithCentreLine(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    FlaredSides(dc, q);
    Stroke(dc, POINT{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2}, POINT{(p3.x + p4.x) / 2, (p3.y + p4.y) / 2});
}

// Flared sides, closed ends and two lines inside each end.
void FlaredWithEndLines(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    FlaredSides(dc, q);
    Stroke(dc, p1, p4);
    Stroke(dc, p2, p3);
    if (q.l12 > 5) {
        InnerEndLines(dc, p1, p2, p4);
        InnerEndLines(dc, p2, p1, p3);
    }
}

// Flared sides and the ends drawn again 7 pixels in.
void FlaredWithInsetEnds(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    FlaredSides(dc, q);
    if (q.l12 > 3) {
        Stroke(dc, Pol(p1, q.a1, 7), Pol(p4, q.a4, 7));
        Stroke(dc, Pol(p2, q.a2, 7), Pol(p3, q.a3, 7));
    }
}

// The long sides and a black square at each corner.
void SidesWithCornerSquares(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    Stroke(dc, p1, p2);
    Stroke(dc, p4, p3);
    StockBrush black(dc, BLACK_BRUSH);
    CornerSquare(dc, p1, p2, q.w1);
    CornerSquare(dc, p2, p1, q.w2);
    CornerSquare(dc, p4, p3, q.w4);
    CornerSquare(dc, p3, p4, q.w3);
}

// The long sides, a circle at each corner and six rungs across the middle.
void SidesWithPostsAndRungs(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    Stroke(dc, p1, p2);
    Stroke(dc, p4, p3);
    Circle(dc, p1, 2);
    Circle(dc, p2, 2);
    Circle(dc, p4, 2);
    Circle(dc, p3, 2);
    int d = 4 * (int(q.l12) / 8 - 2);
    for (int i = 0; i < 6; ++i, d += 4) {
        const POINT q1 = Pol(p2, q.a2, d);
        const POINT q2 = Pol(p3, q.a3, AcrossDistance(d, q));
        Stroke(dc, Pol(q1, Alpha(q1, q2), -5), Pol(q2, Alpha(q2, q1), -5));
    }
}

// The first side with a notch at its middle; 184101 flares its ends.
void NotchedSides(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    const float t = q.a4;
    const int h = int(q.l12) / 2;
    const POINT a = Pol(p4, t, h - 2), b = Pol(p4, t, h + 2), m = Pol(p4, t, h);
    int fx = m.x, fy = m.y, tx = 0, ty = 0;
    PerpendicularPoints(q.W1.x, q.W1.y, q.W4.x, q.W4.y, fx, fy, tx, ty);
    const POINT foot{tx, ty};
    const POINT c = Pol(p1, t, h - 4), d = Pol(p1, t, h + 4);
    const bool flared = code == 184101;
    const POINT notch[9] = {q.W1, p1, c, a, foot, b, d, p2, q.W2};
    const int first = flared ? 0 : 1, last = flared ? 8 : 7;
    dc->MoveTo(notch[first]);
    for (int i = first + 1; i <= last; ++i)
        dc->LineTo(notch[i]);
    if (flared) {
        const POINT second[3] = {q.W4, p4, a};
        const POINT third[3] = {b, p3, q.W3};
        Chain(dc, second);
        Chain(dc, third);
    } else {
        Stroke(dc, p4, a);
        Stroke(dc, b, p3);
    }
}

// The outline, a spur from each corner and two dots inside.
void OutlineWithSpursAndDots(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    const POINT outline[5] = {p1, p2, p3, p4, p1};
    Chain(dc, outline);
    Stroke(dc, p1, Pol(q.W1, q.w1, -16));
    Stroke(dc, p2, Pol(q.W2, q.w2, -16));
    Stroke(dc, p4, Pol(q.W4, q.w4, -16));
    Stroke(dc, p3, Pol(q.W3, q.w3, -16));
    const int h = int(q.l12) / 2 + 1;
    const POINT m1 = Pol(p1, q.a1, h), m4 = Pol(p4, q.a4, h);
    if (float(Length(p1, p4)) > 15) {
        StockBrush black(dc, BLACK_BRUSH);
        Dot(dc, Pol(m4, Alpha(m4, m1), 10));
        Dot(dc, Pol(m1, Alpha(m1, m4), 10));
    }
}

// P1, P2, P3, P4 joined open, rungs across every 3 pixels.
void OpenWithRungs(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    const POINT open[4] = {p1, p2, p3, p4};
    Chain(dc, open);
    const int k = int(q.l12) / 3;
    if (k > 1)
        for (int d = 3; d <= 3 * (k - 1); d += 3)
            Stroke(dc, Pol(p2, q.a2, d), Pol(p3, q.a3, AcrossDistance(d, q)));
}

// The outline with a roof line from the second side's middle.
void OutlineWithRoof(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    const POINT outline[5] = {p1, p2, p3, p4, p1};
    Chain(dc, outline);
    const int h = int(q.l43) / 2;
    const POINT m = Pol(p4, q.a4, h);
    const POINT a = Pol(p1, Alpha(p1, m), h), b = Pol(p2, Alpha(p2, m), h);
    const POINT roof[3] = {p1, m, p2};
    Chain(dc, roof);
    Stroke(dc, a, b);
}

// The long sides and a zigzag between them; 152330 starts from the second side.
void SidesWithZigzag(CDC *dc, double code, COLORREF colour, const Quad &q) {
    const POINT p1 = q.p1, p2 = q.p2, p3 = q.p3, p4 = q.p4;
    Stroke(dc, p1, p2);
    Stroke(dc, p4, p3);
    Zigzag(dc, q, code == 152330);
}

// The four-point symbols by feature code.
struct FourPointShape {
    double code;
    void (*draw)(CDC *dc, double code, COLORREF colour, const Quad &q);
};
constexpr FourPointShape kFourPointShapes[] = {
    {143140, CrossedWithDashedSides}, {143200, WingsWithDashedSides},
    {143301, OpenWithRungs},          {143400, OpenWithRungs},
    {152210, CrossedWithDashedSides}, {152220, CrossedWithDashedSides},
    {152310, SidesWithZigzag},        {152320, SidesWithZigzag},
    {152330, SidesWithZigzag},        {153803, OutlineWithDashedDiagonals},
    {155222, CrossedBothWays},        {158201, OutlineWithRoof},
    {158301, OutlineWithRoof},        {162111, OutlineWithSpursAndDots},
    {162201, OpenWithRungs},          {165101, WingsWithDashedSides},
    {165810, FlaredSidesOnly},        {165910, SidesWithCornerSquares},
    {166100, FlaredSidesOnly},        {166210, FlaredSidesOnly},
    {166220, FlaredSidesOnly},        {166230, FlaredSidesOnly},
    {166300, FlaredWithInnerWings},   {166401, FlaredWithCentreLine},
    {166501, FlaredWithEndLines},     {166600, SidesWithPostsAndRungs},
    {166700, FlaredWithInsetEnds},    {167710, CrossedOutline},
    {171501, CrossedBothWays},        {173103, CrossedBothWays},
    {184101, NotchedSides},           {184102, NotchedSides},
    {184720, FlaredSidesOnly},
};

void DrawShape(CDC *dc, double code, COLORREF colour, const Quad &q) {
    for (const FourPointShape &shape : kFourPointShapes)
        if (shape.code == code) {
            shape.draw(dc, code, colour, q);
            return;
        }
}

} // namespace

int DrawFourPointSymbol(CDC *dc, const CPline &line, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                        int y4) {
    ScopedPen pen(dc, line.m_nLayer);
    DrawShape(dc, line.m_dCode, line.GetLayerColor(line.m_nLayer),
              QuadOf({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}));
    return 1;
}
