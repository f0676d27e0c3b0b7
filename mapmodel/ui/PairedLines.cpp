#include "mapmodel/ui/PairedLines.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CPline.h"
#include "mapmodel/FitCurve.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/SymbolPens.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kSlopeRidge = 143411;
constexpr double kSlopeHalf = 204401;
constexpr double kSlopeHalfDot = 204411;
constexpr double kSlopeBarbs = 204421;
constexpr int kHachureSpacingUnits = 1500;
// A crossing this far from the hachure's foot or farther does not count.
constexpr double kMaxHachureLength = 1000.0;

using DPoint = PairedLineCompanion::Pixel;

POINT Trunc(DPoint p) {
    return POINT{TruncToPixel(p.x), TruncToPixel(p.y)};
}

void AppendPixel(std::vector<DPoint> &chain, double east, double north) {
    int x = 0, y = 0;
    MapToScreen(east, north, x, y);
    chain.push_back(DPoint{double(x), double(y)});
}

void AppendArc(std::vector<DPoint> &chain, const CArc &arc) {
    std::vector<ScreenPoint> pts;
    arc.GetScreenOutline(pts);
    for (const ScreenPoint &p : pts)
        chain.push_back(DPoint{double(p.x), double(p.y)});
}

// Drops each pixel that repeats the one before it (where one segment ends and the next starts) when a
// piece starting at it follows: a piece of no length meets a hachure only where that next piece meets it
// too, at the same pixel, so the hachures stay as they were with half the pieces to look at. The last
// pixel is always kept.
void DropRepeats(std::vector<DPoint> &chain) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const bool repeat = kept > 0 && chain[kept - 1].x == chain[i].x && chain[kept - 1].y == chain[i].y;
        if (repeat && i + 1 < chain.size())
            continue;
        chain[kept++] = chain[i];
    }
    chain.resize(kept);
}

// The companion's outline in pixels: the fitted curve, or vertex to vertex with bulged segments as arcs.
std::vector<DPoint> CompanionChain(const CMapEntity &companion) {
    std::vector<DPoint> chain;
    if (const auto *arc = dynamic_cast<const CArc *>(&companion)) {
        AppendArc(chain, *arc);
        return chain;
    }
    const auto &line = static_cast<const CPline &>(companion);
    const int n = line.GetVertexCount();
    if (line.m_nFit == kPlineFitCurve) {
        PlineVertexArray fitted;
        FitCurve(line.m_vertices, n, fitted, line.m_nClosed);
        for (const PlineVertex &v : fitted)
            AppendPixel(chain, v.east, v.north);
        return chain;
    }
    const int segments = n > 0 ? n - 1 + (line.m_nClosed ? 1 : 0) : 0;
    for (int i = 0; i < segments; ++i) {
        const PlineVertex &a = line.m_vertices[std::size_t(i)];
        const PlineVertex &b = line.m_vertices[std::size_t((i + 1) % n)];
        std::unique_ptr<CArc> arc = a.bulge != 0.0 ? line.MakeBulgeArc(i) : nullptr;
        if (arc) {
            AppendArc(chain, *arc);
        } else {
            AppendPixel(chain, a.east, a.north);
            AppendPixel(chain, b.east, b.north);
        }
    }
    return chain;
}

// Where the line through p at right angles to u meets the chain nearest to p; false when it meets no
// piece closer than kMaxHachureLength.
bool HachureEnd(const std::vector<DPoint> &chain, DPoint p, DPoint u, DPoint &q) {
    bool found = false;
    double best = kMaxHachureLength;
    // Each point's distance along u from p, worked out once for the two pieces that share the point.
    const auto along = [&](DPoint a) { return (a.x - p.x) * u.x + (a.y - p.y) * u.y; };
    double fb = chain.empty() ? 0.0 : along(chain[0]);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const DPoint a = chain[i - 1], b = chain[i];
        const double fa = fb;
        fb = along(b);
        if (fa * fb > 0.0)
            continue;
        const double t = fa == fb ? 0.0 : fa / (fa - fb);
        const DPoint c{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        const double d = std::hypot(c.x - p.x, c.y - p.y);
        if (d < best) {
            best = d;
            q = c;
            found = true;
        }
    }
    return found;
}

DPoint Between(POINT p, POINT q, double f) {
    return DPoint{p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f};
}

void Barb(CDC *dc, DPoint from, DPoint u, double length) {
    Stroke(dc, Trunc(from), Trunc(DPoint{from.x + u.x * length, from.y + u.y * length}));
}

void DrawHachure(CDC *dc, double code, int flag, POINT p, POINT q, DPoint u) {
    const POINT mid = Trunc(Between(p, q, 0.5));
    if (flag == 1) {
        Stroke(dc, p, q);
        if (code == kSlopeBarbs) {
            Barb(dc, Between(p, q, 0.25), u, 12);
            Barb(dc, Between(p, q, 0.5), u, 8);
            Barb(dc, Between(p, q, 0.75), u, 4);
        }
        return;
    }
    if (code == kSlopeRidge) {
        Stroke(dc, p, q);
    } else if (code == kSlopeHalf) {
        Stroke(dc, p, mid);
    } else if (code == kSlopeHalfDot) {
        Stroke(dc, p, mid);
        Dot1(dc, Trunc(Between(p, q, 2.0 / 3.0)));
    }
}

} // namespace

int DecorationSpacing(int constant) {
    const int scale = g_nSymbolScale > 0 ? g_nSymbolScale : 1;
    const int t = constant / scale;
    return t > 0 ? t : 1;
}

PairedLineCompanion::PairedLineCompanion(const CMapEntityStore &map, double code, SHORT pairNumber)
    : m_code(code), m_pairNumber(pairNumber) {
    if (const CMapEntity *companion = map.FindCompanion(code, pairNumber)) {
        m_found = true;
        m_outline = CompanionChain(*companion);
        DropRepeats(m_outline);
    }
}

void DrawPairedLineSegment(CDC *dc, const CMapEntityStore &map, int x0, int y0, int x1, int y1, double code,
                           SHORT pairNumber, int *distance, int *alternation, int layer) {
    DrawPairedLineSegment(dc, PairedLineCompanion(map, code, pairNumber), x0, y0, x1, y1, distance,
                          alternation, layer);
}

void DrawPairedLineSegment(CDC *dc, const PairedLineCompanion &companion, int x0, int y0, int x1, int y1,
                           int *distance, int *alternation, int layer) {
    ScopedPen pen(dc, layer);
    const int T = DecorationSpacing(kHachureSpacingUnits);
    const double L = std::hypot(double(x1) - x0, double(y1) - y0);
    if (L == 0.0)
        return;
    if (!companion.Found())
        return;
    const double code = companion.Code();
    const std::vector<DPoint> &chain = companion.Outline();
    const DPoint u{(x1 - x0) / L, (y1 - y0) / L};
    const int d = ((*distance % T) + T) % T;
    int flag = *alternation;
    double last = -1.0;
    for (double s = T - d; s <= L; s += T) {
        const POINT p{TruncToPixel(x0 + s * u.x), TruncToPixel(y0 + s * u.y)};
        flag = flag ? 0 : 1;
        last = s;
        DPoint q{};
        if (chain.size() >= 2 && HachureEnd(chain, DPoint{double(p.x), double(p.y)}, u, q))
            DrawHachure(dc, code, flag, p, Trunc(q), u);
    }
    *alternation = flag;
    *distance = last >= 0.0 ? int(L - last) : d + int(L);
    dc->MoveTo(x1, y1);
}
