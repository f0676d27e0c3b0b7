#include "mapmodel/ui/CodedLineStyles.h"

#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/PairedLines.h"
#include "mapmodel/ui/SymbolPens.h"

#include <cmath>

namespace {

// Decorations drawn at a position or half a spacing after it.
enum class Mark {
    None,
    Rung,         // M to M + w n
    CrossTick,    // M - e n to M + (w + e) n
    InvertDot,    // a dot of diameter 3 at M + (w / 2) n, inverting the pixels under it
    OutwardTicks, // M + (w + 1) n to M + (w + 4) n, and the same on the other side
    Long8,        // M to M + (w + 8) n
    Long4,        // M to M + (w + 4) n
    Back8,        // M + (w + 8) n to M
    Back4,        // M + (w + 4) n to M
    Stub8,        // M + (w + 8) n to M + w n
    Stub4,        // M + (w + 4) n to M + w n
    Dot4,         // a one-pixel dot at M + (w + 4) n
};

// How the offset w of the parallel line is found.
enum class Offset {
    MapLength,   // 1.435 map units
    HalfPlusOne, // (int)(500 / S + 1)
    Eight,       // (int)(800 / S)
    Three,       // 300 / S
};

struct CodedStyle {
    double code;
    int spacingUnits; // T = spacingUnits / S
    Offset offset;
    int penWidth;
    Mark flag1;
    Mark flag0;
    Mark half;
};

constexpr double kTwoSided = 173410;
constexpr double kWidePenFirst = 161101;
constexpr double kWidePenLast = 161501;
constexpr double kDefaultMapOffset = 1.435;
constexpr double kMinOffset = 3.0;

// Codes with a style of their own; every other code from 161101 to 161501 draws rungs with the 2-pixel
// pen, and any other code the default rungs.
const CodedStyle kStyles[] = {
    {144301, 5000, Offset::HalfPlusOne, 1, Mark::Rung, Mark::None, Mark::None},
    {161101, 5000, Offset::MapLength, 2, Mark::CrossTick, Mark::None, Mark::None},
    {161201, 5000, Offset::MapLength, 2, Mark::CrossTick, Mark::None, Mark::None},
    {161401, 5000, Offset::MapLength, 2, Mark::CrossTick, Mark::None, Mark::None},
    {161301, 5000, Offset::MapLength, 2, Mark::CrossTick, Mark::Rung, Mark::None},
    {161501, 5000, Offset::MapLength, 2, Mark::CrossTick, Mark::InvertDot, Mark::None},
    {161701, 2000, Offset::Eight, 1, Mark::Rung, Mark::None, Mark::None},
    {kTwoSided, 1000, Offset::Three, 1, Mark::OutwardTicks, Mark::None, Mark::None},
    {184510, 4000, Offset::HalfPlusOne, 1, Mark::Long8, Mark::Stub8, Mark::Stub4},
    {184520, 4000, Offset::HalfPlusOne, 1, Mark::Long4, Mark::Stub4, Mark::Dot4},
    {184530, 4000, Offset::HalfPlusOne, 1, Mark::Long8, Mark::Back8, Mark::Stub4},
    {184531, 4000, Offset::HalfPlusOne, 1, Mark::Long4, Mark::Back4, Mark::Dot4},
};
constexpr CodedStyle kDefaultStyle{0, 5000, Offset::MapLength, 1, Mark::Rung, Mark::None, Mark::None};
constexpr CodedStyle kWidePenStyle{0, 5000, Offset::MapLength, 2, Mark::Rung, Mark::None, Mark::None};

CodedStyle StyleOf(double code) {
    for (const CodedStyle &s : kStyles)
        if (s.code == code)
            return s;
    return code >= kWidePenFirst && code <= kWidePenLast ? kWidePenStyle : kDefaultStyle;
}

double OffsetOf(Offset o) {
    const double S = g_nSymbolScale > 0 ? g_nSymbolScale : 1;
    double w = 0.0;
    switch (o) {
    case Offset::MapLength:
        w = kDefaultMapOffset / g_dMapScale;
        break;
    case Offset::HalfPlusOne:
        w = int(500.0 / S + 1.0);
        break;
    case Offset::Eight:
        w = int(800.0 / S);
        break;
    case Offset::Three:
        w = 300.0 / S;
        break;
    }
    return w > kMinOffset ? w : kMinOffset;
}

struct Vec {
    double x;
    double y;
};

POINT At(POINT m, Vec n, double k) {
    return POINT{TruncToPixel(m.x + k * n.x), TruncToPixel(m.y + k * n.y)};
}

// The normal toward the parallel line of a segment with unit direction u.
Vec Normal(Vec u, bool left) {
    return left ? Vec{u.y, -u.x} : Vec{-u.y, u.x};
}

// The parallel line of one side, with the join to the predecessor's parallel line at a corner.
void DrawParallel(CDC *dc, POINT prev, POINT p0, POINT p1, Vec u, double w, bool left) {
    const Vec n = Normal(u, left);
    const double cross = double(p0.x - prev.x) * (p1.y - p0.y) - double(p0.y - prev.y) * (p1.x - p0.x);
    if (cross != 0.0) {
        const double lp = std::hypot(double(p0.x - prev.x), double(p0.y - prev.y));
        const Vec up{(p0.x - prev.x) / lp, (p0.y - prev.y) / lp};
        const Vec np = Normal(up, left);
        const Vec a{p0.x + w * np.x, p0.y + w * np.y}; // where the predecessor's parallel line ended
        const Vec b{p0.x + w * n.x, p0.y + w * n.y};   // where this one starts
        // a + s up = b + t u
        const double den = up.x * u.y - up.y * u.x;
        const double s = ((b.x - a.x) * u.y - (b.y - a.y) * u.x) / den;
        const POINT mitre{TruncToPixel(a.x + s * up.x), TruncToPixel(a.y + s * up.y)};
        ScopedRop2 rop(dc, R2_NOTXORPEN);
        dc->MoveTo(TruncToPixel(a.x), TruncToPixel(a.y));
        dc->LineTo(mitre);
        dc->LineTo(TruncToPixel(b.x), TruncToPixel(b.y));
    }
    Stroke(dc, At(p0, n, w), At(p1, n, w));
}

void DrawMark(CDC *dc, Mark mark, POINT m, Vec n, double w, double e) {
    switch (mark) {
    case Mark::None:
        break;
    case Mark::Rung:
        Stroke(dc, m, At(m, n, w));
        break;
    case Mark::CrossTick:
        Stroke(dc, At(m, n, -e), At(m, n, w + e));
        break;
    case Mark::InvertDot: {
        const POINT c = At(m, n, w / 2);
        ScopedRop2 rop(dc, R2_NOT);
        dc->Ellipse(int(c.x) - 1, int(c.y) - 1, int(c.x) + 2, int(c.y) + 2);
        break;
    }
    case Mark::OutwardTicks:
        Stroke(dc, At(m, n, w + 1), At(m, n, w + 4));
        Stroke(dc, At(m, n, -(w + 1)), At(m, n, -(w + 4)));
        break;
    case Mark::Long8:
        Stroke(dc, m, At(m, n, w + 8));
        break;
    case Mark::Long4:
        Stroke(dc, m, At(m, n, w + 4));
        break;
    case Mark::Back8:
        Stroke(dc, At(m, n, w + 8), m);
        break;
    case Mark::Back4:
        Stroke(dc, At(m, n, w + 4), m);
        break;
    case Mark::Stub8:
        Stroke(dc, At(m, n, w + 8), At(m, n, w));
        break;
    case Mark::Stub4:
        Stroke(dc, At(m, n, w + 4), At(m, n, w));
        break;
    case Mark::Dot4: {
        const POINT p = At(m, n, w + 4);
        dc->MoveTo(p);
        dc->LineTo(int(p.x) - 1, int(p.y) - 1);
        break;
    }
    }
}

} // namespace

void DrawCodedLineSegment(CDC *dc, int xPrev, int yPrev, int x0, int y0, int x1, int y1, int *distance,
                          int *alternation, double code, SHORT reverse, int layer) {
    const CodedStyle style = StyleOf(code);
    ScopedPen pen(dc, layer, style.penWidth);
    const double L = std::hypot(double(x1) - x0, double(y1) - y0);
    if (L == 0.0)
        return;
    const Vec u{(x1 - x0) / L, (y1 - y0) / L};
    const int T = DecorationSpacing(style.spacingUnits);
    const double w = OffsetOf(style.offset);
    // Cross ticks reach e = 1000 / S + 1 pixels beyond both lines.
    const int scale = g_nSymbolScale > 0 ? g_nSymbolScale : 1;
    const double e = style.flag1 == Mark::CrossTick ? 1000 / scale + 1 : 0;
    const bool left = reverse == 0;
    const POINT prev{xPrev, yPrev}, p0{x0, y0}, p1{x1, y1};

    DrawParallel(dc, prev, p0, p1, u, w, left);
    if (code == kTwoSided)
        DrawParallel(dc, prev, p0, p1, u, w, !left);

    const Vec n = Normal(u, left);
    const int d = ((*distance % T) + T) % T;
    int flag = *alternation;
    double last = -1.0;
    for (double s = T - d; s <= L; s += T) {
        const POINT m{TruncToPixel(x0 + s * u.x), TruncToPixel(y0 + s * u.y)};
        flag = flag ? 0 : 1;
        last = s;
        DrawMark(dc, flag ? style.flag1 : style.flag0, m, n, w, e);
        if (style.half != Mark::None && L - s >= T / 2) {
            const double h = s + T / 2;
            DrawMark(dc, style.half, POINT{TruncToPixel(x0 + h * u.x), TruncToPixel(y0 + h * u.y)}, n, w, e);
        }
    }
    *alternation = flag;
    *distance = last >= 0.0 ? int(L - last) : d + int(L);
    dc->MoveTo(x1, y1);
}
