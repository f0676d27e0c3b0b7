// Symbology figures: a full redraw of a map of 10 000 coded entities (100 000 vertices, every symbology
// family) and 10 000 labelled survey points onto a 480 x 640 surface, and the same redraw with everything
// outside the view.
#include "mapmodel/CDian.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/SymbolLibrary.h"
#include "mapmodel/ui/CSymbologyRenderer.h"
#include "mapmodel/ui/PointSymbols.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kPointEntities = 5000;
constexpr int kPolylines = 5000;
constexpr int kVerticesPerPolyline = 19; // with the point entities, 100 000 vertices
constexpr int kSurveyPoints = 10000;
constexpr double kLeft = 500000.0;
constexpr double kTop = 3000320.0;
constexpr double kScale = 0.5; // the view covers 240 m x 320 m

struct LineFamily {
    double code;
    SHORT kind;
    bool closed;
};

// One polyline family after another: plain, library symbol, coded, slope line and its foot, hatched and
// symbol-filled areas, and the three fixed-shape kinds.
const LineFamily kFamilies[] = {
    {204101, kLineKindSolid, false},     {999001, 3, false},
    {999002, kLineKindCoded, false},     {143411, kPairedLineKind, false},
    {143412, kLineKindSolid, false},     {206702, kLineKindArea, true},
    {143000, kLineKindArea, true},       {161203, kLineKindTwoPoint, false},
    {165810, kLineKindFourPoint, false}, {300000, kLineKindSegment, false},
};

void BuildLibraries() {
    g_pointSymbols = {
        {{0, 10, 1}},     {{2, -1000, 0, 1000, 0}}, {{2, 0, -1000, 0, 1000}},
        {{5, 0, 0, 750}}, {{0, 14, 3001}},          {{1, 0, 0}},
    };
    g_lineSymbols[0] = {{{0, 2000, 1000, -500, 0, -500, -10000}}, {{3, 1000, 0, 0, 500, 0, 0, 500}}};
    g_nLastLineSymbol = 3;
}

// Entities scattered over the view window, each polyline a short wandering chain of 19 vertices; the
// slope lines' feet follow them 6 m to the south with the same pair number.
void BuildMap(CMapEntityStore &map, CSurveyPointArray &points) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> east(kLeft + 10, kLeft + 230), north(kTop - 310, kTop - 10),
        step(-2.0, 2.0);
    for (int i = 0; i < kPolylines; ++i) {
        const LineFamily &f = kFamilies[i % std::size(kFamilies)];
        if (f.code == 143412)
            continue; // drawn with its slope line below
        auto line = std::make_unique<CPline>();
        line->m_dCode = f.code;
        line->m_nKind = f.kind;
        line->m_nClosed = f.closed ? 1 : 0;
        line->m_nLayer = SHORT(i % 12);
        line->m_nFlags = 1;
        line->m_nReverse = f.kind == kPairedLineKind ? SHORT(100 + i) : 0;
        PlineVertex v;
        v.east = east(rng);
        v.north = north(rng);
        for (int k = 0; k < kVerticesPerPolyline; ++k) {
            if (f.closed) { // a small ring
                const double a = 6.283185307179586 * k / kVerticesPerPolyline;
                line->AddVertex(PlineVertex{0, 0, v.east + 8 * std::cos(a), v.north + 6 * std::sin(a), 0});
            } else {
                v.east += 2.0 + step(rng);
                v.north += step(rng);
                line->AddVertex(v);
            }
        }
        if (f.kind == kPairedLineKind) {
            auto foot = std::make_unique<CPline>(*line);
            foot->m_dCode = 143412;
            foot->m_nKind = kLineKindSolid;
            for (PlineVertex &p : foot->m_vertices)
                p.north -= 6.0;
            map.Add(std::move(line));
            map.Add(std::move(foot));
        } else {
            map.Add(std::move(line));
        }
    }
    for (int i = 0; i < kPointEntities; ++i) {
        auto d = std::make_unique<CDian>();
        d->m_dCode = 100001;
        d->m_nLayer = SHORT(i % 12);
        d->m_dEast = east(rng);
        d->m_dNorth = north(rng);
        d->m_dRotation = (i % 8) * 45.0;
        map.Add(std::move(d));
    }
    for (int i = 0; i < kSurveyPoints; ++i) {
        CSurveyPoint p;
        p.number = i + 1;
        p.name.Format(L"P%d", i + 1);
        p.east = east(rng);
        p.north = north(rng);
        points.Add(p);
    }
}

// A survey point as the map shows it: its symbol and its name beside it, when it lies in the view.
void DrawLabelledPoint(CDC &dc, const CSurveyPoint &p) {
    if (!RectIntersectsView(p.east, p.north, p.east, p.north))
        return;
    DrawPointSymbol(&dc, 143001, p.east, p.north, p.height, 0.0, 0);
    int x = 0, y = 0;
    MapToScreen(p.east, p.north, x, y);
    dc.TextOut(x + 3, y - 6, p.name);
}

class SymbologyMap : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State &) override {
        platform::testing::EnsureOffscreenApp();
        BuildLibraries();
        map.RemoveAll();
        points.RemoveAll();
        BuildMap(map, points);
        renderer.SetCompanionMap(&map);
        SetMapSymbolRenderer(&renderer);
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        dc.SelectObject(&bitmap);
        dc.SetBkMode(TRANSPARENT);
        g_nSymbolScale = 250;
    }
    void TearDown(const benchmark::State &) override { SetMapSymbolRenderer(nullptr); }

    static void SetView(double left, double top) {
        g_dMapScale = kScale;
        g_dMapLeft = left;
        g_dMapTop = top;
        g_viewWindow = {left, left + kWidth * kScale, top - kHeight * kScale, top};
    }

    // The map's drawing; clearing the back buffer is the view's and is measured on its own.
    void Redraw(bool entities = true, bool surveyPoints = true) {
        if (entities)
            for (int type = 1; type <= kMapEntityTypeCount; ++type)
                for (const auto &e : map.GetList(type))
                    e->Draw(&dc, MapDrawNormal);
        if (surveyPoints)
            for (int i = 0; i < points.GetSize(); ++i)
                DrawLabelledPoint(dc, points[i]);
    }

    CMapEntityStore map;
    CSurveyPointArray points;
    CSymbologyRenderer renderer;
    CDC dc;
    CBitmap bitmap;
};

BENCHMARK_F(SymbologyMap, BM_FullRedraw)(benchmark::State &state) {
    SetView(kLeft, kTop);
    for (auto _ : state)
        Redraw();
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_FullRedraw)->Unit(benchmark::kMillisecond);

// The two halves of the full redraw.
BENCHMARK_F(SymbologyMap, BM_RedrawEntitiesOnly)(benchmark::State &state) {
    SetView(kLeft, kTop);
    for (auto _ : state)
        Redraw(true, false);
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_RedrawEntitiesOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_F(SymbologyMap, BM_RedrawSurveyPointsOnly)(benchmark::State &state) {
    SetView(kLeft, kTop);
    for (auto _ : state)
        Redraw(false, true);
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_RedrawSurveyPointsOnly)->Unit(benchmark::kMillisecond);

// What the view spends clearing its 480 x 640 back buffer before the map is drawn.
BENCHMARK_F(SymbologyMap, BM_ClearSurface)(benchmark::State &state) {
    for (auto _ : state)
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_ClearSurface)->Unit(benchmark::kMillisecond);

BENCHMARK_F(SymbologyMap, BM_RedrawAllOutsideView)(benchmark::State &state) {
    SetView(kLeft + 10000.0, kTop + 10000.0);
    for (auto _ : state)
        Redraw();
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_RedrawAllOutsideView)->Unit(benchmark::kMillisecond);

} // namespace
