// Symbology figures: a full redraw of a map of 10 000 and 100 000 coded entities (every symbology family)
// onto a 480 x 640 surface beside Qt's own painter drawing the same polylines; the map with as many
// labelled survey points as entities beside Qt's painter drawing the same lines, point symbols and labels
// (and the growth from 10 000 to 100 000); and the same redraw with everything outside the view.
#include "bench/BenchRatios.h"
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
#include "platform/ui/CFont.h"
#include "platform/ui/QtGdi.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kEntities = 10000;         // the map: half polylines, half point entities
constexpr int kVerticesPerPolyline = 19; // 10 000 entities have 100 000 vertices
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
// slope lines' feet follow them 6 m to the south with the same pair number (numbered from 100 by slope
// line, so that they stay within the 16 bits of the reverse word at 100 000 entities).
void BuildMap(CMapEntityStore &map, CSurveyPointArray &points, int entities) {
    const int polylines = entities / 2, pointEntities = entities - polylines;
    int slopeLines = 0;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> east(kLeft + 10, kLeft + 230), north(kTop - 310, kTop - 10),
        step(-2.0, 2.0);
    for (int i = 0; i < polylines; ++i) {
        const LineFamily &f = kFamilies[i % std::size(kFamilies)];
        if (f.code == 143412)
            continue; // drawn with its slope line below
        auto line = std::make_unique<CPline>();
        line->m_dCode = f.code;
        line->m_nKind = f.kind;
        line->m_nClosed = f.closed ? 1 : 0;
        line->m_nLayer = SHORT(i % 12);
        line->m_nFlags = 1;
        line->m_nReverse = f.kind == kPairedLineKind ? SHORT(100 + slopeLines++) : 0;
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
    for (int i = 0; i < pointEntities; ++i) {
        auto d = std::make_unique<CDian>();
        d->m_dCode = 100001;
        d->m_nLayer = SHORT(i % 12);
        d->m_dEast = east(rng);
        d->m_dNorth = north(rng);
        d->m_dRotation = (i % 8) * 45.0;
        map.Add(std::move(d));
    }
    for (int i = 0; i < entities; ++i) {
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
    // The benchmark's argument is the number of entities.
    void SetUp(const benchmark::State &state) override {
        platform::testing::EnsureOffscreenApp();
        BuildLibraries();
        map.RemoveAll();
        points.RemoveAll();
        BuildMap(map, points, int(state.range(0)));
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
        const CMapEntityStore &store = map; // read-only lists, as the document draws them
        if (entities)
            for (int type = 1; type <= kMapEntityTypeCount; ++type)
                for (const auto &e : store.GetList(type))
                    e->Draw(&dc, MapDrawNormal);
        if (surveyPoints)
            for (int i = 0; i < points.GetSize(); ++i)
                DrawLabelledPoint(dc, points[i]);
    }

    // With BENCH_SYMBOLOGY_PNG set to a folder, the surface is written there as a picture of the name.
    void SavePicture(const std::string &name) {
        const char *folder = std::getenv("BENCH_SYMBOLOGY_PNG");
        if (!folder)
            return;
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
    // Qt's painter clearing the surface white and drawing every polyline of the map with a 1-pixel pen,
    // through the map-to-screen conversion.
    void QtClearedLines(QPainter &painter) {
        painter.fillRect(0, 0, kWidth, kHeight, Qt::white);
        painter.setPen(QPen(Qt::black, 1));
        for (const auto &e : std::as_const(map).GetList(MapEntityPline)) {
            const auto &line = static_cast<const CPline &>(*e);
            m_pixels.clear();
            for (const PlineVertex &v : line.m_vertices) {
                int x = 0, y = 0;
                MapToScreen(v.east, v.north, x, y);
                m_pixels.emplace_back(x, y);
            }
            if (line.m_nClosed && !m_pixels.empty())
                m_pixels.push_back(m_pixels.front());
            painter.drawPolyline(m_pixels.data(), int(m_pixels.size()));
        }
    }

    CMapEntityStore map;
    CSurveyPointArray points;
    std::vector<QPoint> m_pixels;
    CSymbologyRenderer renderer;
    CDC dc;
    CBitmap bitmap;
};

// The redraw of the view: its back buffer cleared and every coded entity drawn.
// With BENCH_SYMBOLOGY_PNG set to a folder, the surface of each size is written there as a picture (as is
// the labelled map's), so that a change can be checked to leave every pixel as it was.
BENCHMARK_DEFINE_F(SymbologyMap, Ours_FullRedraw)(benchmark::State &state) {
    SetView(kLeft, kTop);
    for (auto _ : state) {
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        Redraw(true, false);
    }
    SavePicture("redraw-" + std::to_string(state.range(0)));
}
BENCHMARK_REGISTER_F(SymbologyMap, Ours_FullRedraw)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peer: Qt's painter on a surface of the same size and format, cleared, and every polyline of the same
// map drawn with a 1-pixel pen through the same map-to-screen conversion (no symbols, no point entities).
BENCHMARK_DEFINE_F(SymbologyMap, Peer_QtLines)(benchmark::State &state) {
    SetView(kLeft, kTop);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        QtClearedLines(painter);
    }
}
BENCHMARK_REGISTER_F(SymbologyMap, Peer_QtLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The view's whole redraw of a map of N entities and N labelled survey points: back buffer cleared,
// every entity, every survey point's symbol and name. Its cost grows with N alone: a name costs the same
// whatever was drawn before it.
BENCHMARK_DEFINE_F(SymbologyMap, Ours_LabelledMap)(benchmark::State &state) {
    SetView(kLeft, kTop);
    Redraw(); // the view has drawn before: its caches hold what one redraw puts in them
    for (auto _ : state) {
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        Redraw();
    }
    SavePicture("labelled-" + std::to_string(state.range(0)));
}
BENCHMARK_REGISTER_F(SymbologyMap, Ours_LabelledMap)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peer: Qt's painter on a surface of the same size and format, cleared, drawing the same polylines
// with a 1-pixel pen, each point entity's symbol as its items draw it (two 8-pixel strokes turned by the
// entity's rotation and a circle of radius 3 filled white), each survey point's dot, and each name with
// drawText in the font the view's labels use, at the same place.
BENCHMARK_DEFINE_F(SymbologyMap, Peer_QtLabelledMap)(benchmark::State &state) {
    SetView(kLeft, kTop);
    LOGFONT lf{};
    dc.GetCurrentFont()->GetLogFont(&lf);
    const QFont font = platform::gdi::ToQFont(lf);
    const int ascent = QFontMetrics(font).ascent();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        QtClearedLines(painter);
        painter.setBrush(Qt::white);
        painter.setFont(font);
        for (const auto &e : std::as_const(map).GetList(MapEntityDian)) {
            const auto &d = static_cast<const CDian &>(*e);
            int x = 0, y = 0;
            MapToScreen(d.m_dEast, d.m_dNorth, x, y);
            const double a = d.m_dRotation * 3.141592653589793 / 180.0;
            const int dx = int(std::lround(4 * std::cos(a))), dy = int(std::lround(4 * std::sin(a)));
            painter.drawLine(x - dx, y + dy, x + dx, y - dy);
            painter.drawLine(x - dy, y - dx, x + dy, y + dx);
            painter.drawEllipse(QPoint(x, y), 3, 3);
        }
        for (int i = 0; i < points.GetSize(); ++i) {
            const CSurveyPoint &p = points[i];
            if (!RectIntersectsView(p.east, p.north, p.east, p.north))
                continue;
            int x = 0, y = 0;
            MapToScreen(p.east, p.north, x, y);
            painter.drawPoint(x, y);
            painter.drawText(QPoint(x + 3, y - 6 + ascent),
                             QString::fromWCharArray(p.name.GetString(), p.name.GetLength()));
        }
    }
}
BENCHMARK_REGISTER_F(SymbologyMap, Peer_QtLabelledMap)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SymbologyMap, BM_FullRedrawWithSurveyPoints)(benchmark::State &state) {
    SetView(kLeft, kTop);
    for (auto _ : state)
        Redraw();
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_FullRedrawWithSurveyPoints)
    ->Arg(kEntities)
    ->Unit(benchmark::kMillisecond);

// The two halves of the full redraw.
BENCHMARK_DEFINE_F(SymbologyMap, BM_RedrawEntitiesOnly)(benchmark::State &state) {
    SetView(kLeft, kTop);
    for (auto _ : state)
        Redraw(true, false);
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_RedrawEntitiesOnly)->Arg(kEntities)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SymbologyMap, BM_RedrawSurveyPointsOnly)(benchmark::State &state) {
    SetView(kLeft, kTop);
    for (auto _ : state)
        Redraw(false, true);
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_RedrawSurveyPointsOnly)->Arg(kEntities)->Unit(benchmark::kMillisecond);

// What the view spends clearing its 480 x 640 back buffer before the map is drawn.
BENCHMARK_DEFINE_F(SymbologyMap, BM_ClearSurface)(benchmark::State &state) {
    for (auto _ : state)
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_ClearSurface)->Arg(kEntities)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SymbologyMap, BM_RedrawAllOutsideView)(benchmark::State &state) {
    SetView(kLeft + 10000.0, kTop + 10000.0);
    for (auto _ : state)
        Redraw();
}
BENCHMARK_REGISTER_F(SymbologyMap, BM_RedrawAllOutsideView)->Arg(kEntities)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"SymbologyMap/Ours_FullRedraw/10000", "SymbologyMap/Peer_QtLines/10000"},
         {"SymbologyMap/Ours_FullRedraw/100000", "SymbologyMap/Peer_QtLines/100000"},
         {"SymbologyMap/Ours_LabelledMap/10000", "SymbologyMap/Peer_QtLabelledMap/10000"},
         {"SymbologyMap/Ours_LabelledMap/100000", "SymbologyMap/Peer_QtLabelledMap/100000"},
         // Not a peer: the growth of the labelled map from 10 000 to 100 000 (linear: at most 12).
         {"SymbologyMap/Ours_LabelledMap/100000", "SymbologyMap/Ours_LabelledMap/10000"}});
}
