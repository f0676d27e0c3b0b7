// Map editing figures: a pick with every snap switch on among 100 000 entities (the tap meets nothing, so
// every list is scanned to its end), and one step of a vertex drag of a 10 000-vertex polyline on a 480 x 640
// surface: the saved screen copied back, the vertex moved and the polyline drawn highlighted.
#include "mapmodel/CDian.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "quarno/view/EditGeometry.h"
#include "quarno/view/MapPick.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kPickEntities = 100000; // half point entities, half polylines of 10 vertices
constexpr int kDragVertices = 10000;
constexpr double kLeft = 500000.0;
constexpr double kTop = 3000320.0;
constexpr double kScale = 0.5;

void SetView() {
    g_dMapScale = kScale;
    g_dMapLeft = kLeft;
    g_dMapTop = kTop;
    g_viewWindow = {kLeft, kLeft + kWidth * kScale, kTop - kHeight * kScale, kTop};
    g_nPickRadius = 5;
    g_nSymbolScale = 250;
    for (SHORT &v : g_layerVisible)
        v = 1;
}

// Entities spread over a square kilometre around the view, none under the tap at the view's centre.
void FillStore(CMapEntityStore &store) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> east(kLeft - 400, kLeft + 640);
    std::uniform_real_distribution<double> north(kTop - 720, kTop + 320);
    std::uniform_real_distribution<double> step(-8, 8);
    const double cE = kLeft + kWidth * kScale / 2, cN = kTop - kHeight * kScale / 2;
    auto away = [&](double &e, double &n) {
        do {
            e = east(random), n = north(random);
        } while (std::abs(e - cE) < 100 && std::abs(n - cN) < 100);
    };
    for (int i = 0; i < kPickEntities / 2; ++i) {
        auto dian = std::make_unique<CDian>();
        away(dian->m_dEast, dian->m_dNorth);
        store.Add(std::move(dian));
        auto line = std::make_unique<CPline>();
        line->m_nFit = 1;
        PlineVertex v;
        away(v.east, v.north);
        for (int k = 0; k < 10; ++k) {
            line->m_vertices.push_back(v);
            v.east += step(random) + 9, v.north += step(random);
        }
        store.Add(std::move(line));
    }
}

// The map of the pick figures and a tap at the view's centre with every snap switch on, the survey points
// shown; dropIndex: the store's index is dropped before each tap, as a change that is not recorded does.
void PickAtCentre(benchmark::State &state, bool dropIndex) {
    platform::testing::EnsureOffscreenApp();
    SetView();
    CMapEntityStore store;
    FillStore(store);
    CSurveyPointArray points;
    PickSettings s;
    s.entities = &store;
    s.points = &points;
    s.labelMode = 2;
    s.radius = g_nPickRadius;
    s.endSnap = s.nearestSnap = s.midSnap = s.footSnap = true;
    for (auto _ : state) {
        if (dropIndex)
            store.InvalidateIndex();
        const PickResult r = PickMapPoint(kWidth / 2, kHeight / 2, s);
        benchmark::DoNotOptimize(r);
    }
}

void BM_PickAmong100000Entities(benchmark::State &state) {
    PickAtCentre(state, false);
}
BENCHMARK(BM_PickAmong100000Entities)->Unit(benchmark::kMillisecond);

// The first pick after the index was dropped: the grid is built again before the tap is answered.
void BM_FirstPickAfterAChange(benchmark::State &state) {
    PickAtCentre(state, true);
}
BENCHMARK(BM_FirstPickAfterAChange)->Unit(benchmark::kMillisecond);

void BM_DragVertexOf10000VertexPolyline(benchmark::State &state) {
    platform::testing::EnsureOffscreenApp();
    SetView();
    CPline line;
    line.m_nFit = 1;
    for (int i = 0; i < kDragVertices; ++i) {
        // A surveyed line winding across the view: 2 cm between vertices, a wave of 50 m.
        PlineVertex v;
        v.east = kLeft + 10 + 0.02 * i;
        v.north = kTop - 160 + 50 * std::sin(i * 0.002);
        line.m_vertices.push_back(v);
    }
    CDC screen, saved;
    CBitmap screenBitmap, savedBitmap;
    screen.CreateCompatibleDC(nullptr);
    screenBitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
    screen.SelectObject(&screenBitmap);
    saved.CreateCompatibleDC(&screen);
    savedBitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
    saved.SelectObject(&savedBitmap);
    screen.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    saved.BitBlt(0, 0, kWidth, kHeight, &screen, 0, 0, SRCCOPY);
    int step = 0;
    for (auto _ : state) {
        screen.BitBlt(0, 0, kWidth, kHeight, &saved, 0, 0, SRCCOPY);
        const double e = kLeft + 100 + (step++ % 50);
        MoveDefiningPoint(line, kDragVertices / 2, {e, kTop - 150, 0}, {e, kTop - 150, 0});
        line.Draw(&screen, MapDrawHighlight);
    }
}
BENCHMARK(BM_DragVertexOf10000VertexPolyline)->Unit(benchmark::kMillisecond);

} // namespace
