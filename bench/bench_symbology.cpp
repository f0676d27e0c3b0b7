// Symbology figures: a full redraw of a map of 10 000 and 100 000 coded entities (every symbology family)
// onto a 480 x 640 surface beside Qt's own painter drawing the same polylines; the map with as many
// labelled survey points as entities beside Qt's painter drawing the same lines, point symbols and labels
// (and the growth from 10 000 to 100 000); and the same redraw with everything outside the view.
#include "bench/BenchRatios.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CText.h"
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

// Labels of four random Chinese characters (each from the whole block of unified ideographs, so that
// nearly every name and every pair of neighbours is new) at random places in the view, drawn by the
// device context as the view draws names, beside Qt's painter drawing the same names with drawText in
// the same font. "Warm": both have drawn the names once before the timing. "First": every iteration
// draws in a font that neither has drawn before (the same size and family, a weight one step away, so
// that Qt's font engine and glyphs are new too); ours takes the even steps and Qt the odd ones.
class ChineseLabels : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State &state) override {
        platform::testing::EnsureOffscreenApp();
        names.clear();
        places.clear();
        std::mt19937 rng(60);
        std::uniform_int_distribution<int> ideograph(0x4E00, 0x9FA5), x(0, kWidth - 40), y(0, kHeight - 12);
        for (int i = 0; i < state.range(0); ++i) {
            wchar_t chars[5] = {};
            for (int k = 0; k < 4; ++k)
                chars[k] = wchar_t(ideograph(rng));
            names.emplace_back(chars);
            places.emplace_back(x(rng), y(rng));
        }
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        dc.SelectObject(&bitmap);
        dc.SetBkMode(TRANSPARENT);
        dc.GetCurrentFont()->GetLogFont(&labelFont);
    }

    void DrawOurs() {
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        for (std::size_t i = 0; i < names.size(); ++i)
            dc.TextOut(places[i].x(), places[i].y(), names[i]);
    }
    void DrawQt(QImage &image, const QFont &font) {
        QPainter painter(&image);
        painter.fillRect(0, 0, kWidth, kHeight, Qt::white);
        painter.setFont(font);
        const int ascent = QFontMetrics(font).ascent();
        for (std::size_t i = 0; i < names.size(); ++i)
            painter.drawText(places[i] + QPoint(0, ascent),
                             QString::fromWCharArray(names[i].GetString(), names[i].GetLength()));
    }
    // A font like the labels' that has not been drawn with before in this run, on one side.
    LOGFONT FreshFont(bool peer) {
        static int step[2] = {0, 0};
        LOGFONT lf = labelFont;
        lf.lfWeight = FW_NORMAL + 2 * step[peer]++ + (peer ? 1 : 0) + 2;
        return lf;
    }

    std::vector<CString> names;
    std::vector<QPoint> places;
    CDC dc;
    CBitmap bitmap;
    LOGFONT labelFont{};
};

BENCHMARK_DEFINE_F(ChineseLabels, Ours_ChineseLabels)(benchmark::State &state) {
    DrawOurs();
    for (auto _ : state)
        DrawOurs();
}
BENCHMARK_REGISTER_F(ChineseLabels, Ours_ChineseLabels)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(ChineseLabels, Peer_QtChineseLabels)(benchmark::State &state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const QFont font = platform::gdi::ToQFont(labelFont);
    DrawQt(image, font);
    for (auto _ : state)
        DrawQt(image, font);
}
BENCHMARK_REGISTER_F(ChineseLabels, Peer_QtChineseLabels)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(ChineseLabels, Ours_ChineseLabelsFirst)(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        CFont font;
        const LOGFONT lf = FreshFont(false);
        font.CreateFontIndirect(&lf);
        CFont *old = dc.SelectObject(&font);
        state.ResumeTiming();
        DrawOurs();
        state.PauseTiming();
        dc.SelectObject(old);
        state.ResumeTiming();
    }
}
BENCHMARK_REGISTER_F(ChineseLabels, Ours_ChineseLabelsFirst)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(ChineseLabels, Peer_QtChineseLabelsFirst)(benchmark::State &state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        const QFont font = platform::gdi::ToQFont(FreshFont(true));
        state.ResumeTiming();
        DrawQt(image, font);
    }
}
BENCHMARK_REGISTER_F(ChineseLabels, Peer_QtChineseLabelsFirst)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Map texts (注记) of two to six random Chinese characters from a vocabulary of 400, 20 m high and level,
// scattered over the view, drawn by the map's own text drawing at a symbol scale never used before in the
// run (as after a zoom step: a new pixel size), beside Qt's painter drawing the same texts at the same
// places with drawText in a font of the same pixel size, also new to it. Ours takes the even symbol
// scales and Qt the odd ones, both counting up in step.
class MapTexts : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State &state) override {
        platform::testing::EnsureOffscreenApp();
        texts.clear();
        std::mt19937 rng(61);
        std::vector<wchar_t> vocabulary;
        std::uniform_int_distribution<int> ideograph(0x4E00, 0x9FA5);
        for (int i = 0; i < 400; ++i)
            vocabulary.push_back(wchar_t(ideograph(rng)));
        std::uniform_real_distribution<double> east(kLeft, kLeft + 200), north(kTop - 310, kTop - 10);
        for (int i = 0; i < state.range(0); ++i) {
            auto t = std::make_unique<CText>();
            std::wstring s;
            for (int n = 2 + int(rng() % 5); n > 0; --n)
                s += vocabulary[rng() % vocabulary.size()];
            t->m_strText = s.c_str();
            t->m_dEast = east(rng);
            t->m_dNorth = north(rng);
            t->m_dHeight = 20.0;
            texts.push_back(std::move(t));
        }
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        dc.SelectObject(&bitmap);
        SymbologyMap::SetView(kLeft, kTop);
    }
    void TearDown(const benchmark::State &) override { g_nSymbolScale = 250; }
    // The next symbol scale on one side: the 20 m texts from 47 pixels down to 12, each size new.
    static int FreshScale(bool peer) {
        static int step[2] = {0, 0};
        return 210 + 2 * (step[peer]++ % 310) + (peer ? 1 : 0);
    }

    std::vector<std::unique_ptr<CText>> texts;
    CDC dc;
    CBitmap bitmap;
};

BENCHMARK_DEFINE_F(MapTexts, Ours_MapTextsNewSize)(benchmark::State &state) {
    for (auto _ : state) {
        g_nSymbolScale = FreshScale(false);
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        for (const auto &t : texts)
            t->Draw(&dc, MapDrawNormal);
    }
}
BENCHMARK_REGISTER_F(MapTexts, Ours_MapTextsNewSize)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(MapTexts, Peer_QtMapTextsNewSize)(benchmark::State &state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        g_nSymbolScale = FreshScale(true);
        const int g = int(texts.front()->m_dHeight * 500 / g_nSymbolScale);
        LOGFONT lf{};
        lf.lfHeight = g;
        lf.lfWidth = g / 2;
        lf.lfWeight = 400;
        const QFont font = platform::gdi::ToQFont(lf);
        const QFontMetrics fm(font);
        QPainter painter(&image);
        painter.fillRect(0, 0, kWidth, kHeight, Qt::white);
        painter.setFont(font);
        for (const auto &t : texts) {
            int x = 0, y = 0;
            MapToScreen(t->m_dEast, t->m_dNorth, x, y);
            painter.drawText(QPoint(x, y - g + fm.ascent()),
                             QString::fromWCharArray(t->m_strText.GetString(), t->m_strText.GetLength()));
        }
    }
}
BENCHMARK_REGISTER_F(MapTexts, Peer_QtMapTextsNewSize)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"SymbologyMap/Ours_FullRedraw/10000", "SymbologyMap/Peer_QtLines/10000"},
         {"SymbologyMap/Ours_FullRedraw/100000", "SymbologyMap/Peer_QtLines/100000"},
         {"SymbologyMap/Ours_LabelledMap/10000", "SymbologyMap/Peer_QtLabelledMap/10000"},
         {"SymbologyMap/Ours_LabelledMap/100000", "SymbologyMap/Peer_QtLabelledMap/100000"},
         // Not a peer: the growth of the labelled map from 10 000 to 100 000 (linear: at most 12).
         {"SymbologyMap/Ours_LabelledMap/100000", "SymbologyMap/Ours_LabelledMap/10000"},
         {"ChineseLabels/Ours_ChineseLabels/1000", "ChineseLabels/Peer_QtChineseLabels/1000"},
         {"ChineseLabels/Ours_ChineseLabels/10000", "ChineseLabels/Peer_QtChineseLabels/10000"},
         {"ChineseLabels/Ours_ChineseLabels/100000", "ChineseLabels/Peer_QtChineseLabels/100000"},
         {"ChineseLabels/Ours_ChineseLabelsFirst/1000/iterations:3",
          "ChineseLabels/Peer_QtChineseLabelsFirst/1000/iterations:3"},
         {"ChineseLabels/Ours_ChineseLabelsFirst/10000/iterations:3",
          "ChineseLabels/Peer_QtChineseLabelsFirst/10000/iterations:3"},
         {"ChineseLabels/Ours_ChineseLabelsFirst/100000/iterations:3",
          "ChineseLabels/Peer_QtChineseLabelsFirst/100000/iterations:3"},
         {"MapTexts/Ours_MapTextsNewSize/1000/iterations:5",
          "MapTexts/Peer_QtMapTextsNewSize/1000/iterations:5"},
         {"MapTexts/Ours_MapTextsNewSize/10000/iterations:5",
          "MapTexts/Peer_QtMapTextsNewSize/10000/iterations:5"},
         {"MapTexts/Ours_MapTextsNewSize/100000/iterations:5",
          "MapTexts/Peer_QtMapTextsNewSize/100000/iterations:5"},
         // Not peers: the growth of ours for ten times the labels or texts (linear: at most 11).
         {"ChineseLabels/Ours_ChineseLabels/10000", "ChineseLabels/Ours_ChineseLabels/1000"},
         {"ChineseLabels/Ours_ChineseLabels/100000", "ChineseLabels/Ours_ChineseLabels/10000"},
         {"ChineseLabels/Ours_ChineseLabelsFirst/10000/iterations:3",
          "ChineseLabels/Ours_ChineseLabelsFirst/1000/iterations:3"},
         {"ChineseLabels/Ours_ChineseLabelsFirst/100000/iterations:3",
          "ChineseLabels/Ours_ChineseLabelsFirst/10000/iterations:3"},
         {"MapTexts/Ours_MapTextsNewSize/10000/iterations:5",
          "MapTexts/Ours_MapTextsNewSize/1000/iterations:5"},
         {"MapTexts/Ours_MapTextsNewSize/100000/iterations:5",
          "MapTexts/Ours_MapTextsNewSize/10000/iterations:5"}});
}
