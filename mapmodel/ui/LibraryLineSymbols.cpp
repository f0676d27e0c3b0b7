/*
 * Draws a library line symbol along one straight screen segment, period by period. The symbol's
 * first record gives the period and the dash list, and the later records are items placed within
 * the period. Whole periods are drawn in a loop and the rest up to the segment's end after it;
 * *phase then holds the pattern position reached. The segments of one entity must therefore be
 * drawn in order with the same phase variable.
 */
#include "mapmodel/ui/LibraryLineSymbols.h"

#include "mapmodel/MapGeometry.h"
#include "mapmodel/SymbolLibrary.h"
#include "mapmodel/ui/PointSymbols.h"
#include "mapmodel/ui/SymbolPens.h"

#include <cmath>

namespace {

constexpr int kMaxDashEntries = 6;

struct Pattern {
    const std::vector<LineSymbolRecord> *records;
    int period;                  // D, pixels
    int dashes[kMaxDashEntries]; // d_j, pixels: > 0 dash, < 0 gap, 0 dot
    int starts[kMaxDashEntries]; // pattern coordinate of each entry
    int dashCount;
    bool drawDashes;
};

// One period's drawing from the period origin o, which lies c pixels into its period; along(t) is the
// pixel at t from o in the segment's direction. Entries are cut at limit (the segment's end, in pattern
// coordinates) when cut is set.
struct Walker {
    CDC *dc;
    float angle;
    double rotation;
    int layer;

    POINT Along(POINT o, int t) const {
        POINT p{};
        int x = 0, y = 0;
        PolarPointPixel(o.x, o.y, angle, t, x, y);
        p.x = x;
        p.y = y;
        return p;
    }

    void Item(POINT at, const LineSymbolRecord &r) const {
        DrawSymbolItem(dc, at.x, at.y, rotation, r.word[0], r.word[2], r.word[3], r.word[4], r.word[5],
                       r.word[6], r.word[7], layer);
    }
};

} // namespace

void DrawLibraryLineSegment(CDC *dc, int x0, int y0, int x1, int y1, int *phase, SHORT symbolIndex,
                            SHORT reverse, int layer) {
    const int slot = symbolIndex - kFirstLineSymbolIndex;
    if (slot < 0 || slot >= kMaxLineSymbols || g_lineSymbols[std::size_t(slot)].empty())
        return;
    const std::vector<LineSymbolRecord> &records = g_lineSymbols[std::size_t(slot)];
    const LineSymbolRecord &head = records.front();
    if (head.word[1] <= 0)
        return;
    const int S = g_nSymbolScale > 0 ? g_nSymbolScale : 1;

    ScopedPen pen(dc, layer);
    Pattern pat{};
    pat.records = &records;
    // A period that scales down to 0 becomes 1, since D divides the phase and advances the loop
    // below.
    pat.period = head.word[1] / S > 0 ? head.word[1] / S : 1;
    int p = 0;
    // Gaps advance p by their size too: scaled entries 10, -4, 0, -4 start at 0, 10, 14 and 14.
    for (int j = 0; j < kMaxDashEntries && head.word[2 + j] > kDashListEnd; ++j) {
        pat.dashes[j] = head.word[2 + j] / S;
        pat.starts[j] = p;
        p += std::abs(pat.dashes[j]);
        pat.dashCount = j + 1;
    }
    pat.drawDashes = head.word[0] == 0 && pat.dashCount > 0;

    const int D = pat.period;
    const int L = int(std::hypot(double(x1) - x0, double(y1) - y0));
    const float a = ScreenAngleDeg(x0, y0, x1, y1);
    // The half turn applies to the items only; the walk along the segment keeps the angle a.
    const Walker walk{dc, a, reverse == 1 ? double(a) + 180.0 : double(a), layer};

    int C = *phase > 0 ? *phase % D : 0;
    POINT origin{x0, y0};
    // E is the distance from (x0, y0) to the next period boundary. With D = 20, C = 5 and L = 50
    // it runs 15, 35, 55, so two boundaries fall inside the segment.
    int E = D - C;
    while (E < L) {
        if (pat.drawDashes) {
            for (int j = 0; j < pat.dashCount; ++j) {
                const int d = pat.dashes[j], ps = pat.starts[j];
                if (d > 0 && C < ps + d)
                    Stroke(dc, ps <= C ? origin : walk.Along(origin, ps - C), walk.Along(origin, ps + d - C));
                else if (d == 0 && ps >= C)
                    Dot1(dc, walk.Along(origin, ps - C));
            }
        }
        for (std::size_t i = 1; i < records.size(); ++i) {
            const int H = records[i].word[1] / S;
            if (C < H)
                walk.Item(walk.Along(origin, H - C), records[i]);
        }
        // Measured from (x0, y0) each time, so that pixel rounding does not add up from period to
        // period.
        origin = walk.Along(POINT{x0, y0}, E);
        E += D;
        C = 0;
    }
    // K is the pattern position of the segment's end: in the example 20 + 50 - 55 = 15, which is
    // (5 + 50) % 20. If a boundary falls on the end, K equals D and the next call's % D makes it
    // 0.
    const int K = D + L - E;
    *phase = K;
    if (pat.drawDashes) {
        for (int j = 0; j < pat.dashCount; ++j) {
            const int d = pat.dashes[j], ps = pat.starts[j];
            if (ps >= K)
                continue;
            if (d > 0 && C < ps + d)
                Stroke(dc, ps <= C ? origin : walk.Along(origin, ps - C),
                       ps + d < K ? walk.Along(origin, ps + d - C) : POINT{x1, y1});
            else if (d == 0 && ps >= C)
                Dot1(dc, walk.Along(origin, ps - C));
        }
    }
    for (std::size_t i = 1; i < records.size(); ++i) {
        const int H = records[i].word[1] / S;
        // An item exactly on a join is drawn by the segment that ends there, because C < H keeps
        // the next segment from repeating it.
        if (C < H && H <= K)
            walk.Item(walk.Along(origin, H - C), records[i]);
    }
}
