/*
 * Draws map entities through a device context that logs its calls as text, then checks those
 * strings and counts. Symbol work goes to a second recorder installed as the global renderer, so
 * strokes and symbol requests are checked separately. Both logs grow across Draw calls within a
 * test: a count after a second Draw includes the first unless the log was cleared in between.
 * Expected pixels rest on the mapping of the base fixture, one metre per pixel with the window's
 * top left corner at east 1000, north 2000.
 */
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/ui/MapSymbolRenderer.h"

#include "tests/mapmodel/MapTestSupport.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"
#include "platform/ui/DrawRecorder.h"

#include <cmath>

namespace {

// Records the symbol calls by name, leaving the device context alone.
class RecordingSymbols : public CMapSymbolRenderer {
public:
    std::vector<std::string> calls;
    // Rows are kept apart from calls, so hatch spans don't show up in Count.
    std::vector<int> hatchRows;

    // The code passes through long, which drops the decimals: 211101.0 is stored as "symbol
    // 211101" and can be matched as text.
    void DrawPointSymbol(CDC *, double code, double, double, double, double, int) override {
        calls.push_back("symbol " + std::to_string(long(code)));
    }
    void DrawPointMarker(CDC *, double, double, double, int) override { calls.push_back("marker"); }
    void DrawLibraryLineSegment(CDC *, int, int, int, int, int *phase, SHORT index, SHORT, int) override {
        calls.push_back("library " + std::to_string(index));
        // Writes through the caller's pointer, so a caller must pass a valid phase counter; it
        // moves on by one per call.
        ++*phase;
    }
    void DrawHatchSpan(CDC *, int, int y, int, int, double, int) override { hatchRows.push_back(y); }
    void DrawFourPointSymbol(CDC *, const CPline &, const POINT[4], int) override { calls.push_back("four"); }
    // Counts entries that begin with the prefix: rfind with position 0 can match only at the
    // start. "symbol" therefore counts every point symbol, while "symbol 211101" counts those of a
    // single code.
    int Count(const std::string &prefix) const {
        int n = 0;
        for (const auto &c : calls)
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

class EntityDrawing : public MapStateTest {
protected:
    platform::DrawRecorder recorder;
    CDC dc;
    RecordingSymbols symbols;

    // The base set-up runs first, then the recorders are attached. The renderer is registered as a
    // bare pointer to a member of this fixture, so it has to be withdrawn before the fixture is
    // destroyed.
    void SetUp() override {
        MapStateTest::SetUp();
        dc.SetRecorder(&recorder);
        SetMapSymbolRenderer(&symbols);
    }
    void TearDown() override {
        SetMapSymbolRenderer(nullptr);
        // The line symbol library is global; emptying it keeps a record pushed by one test from
        // changing how the next one draws.
        g_lineSymbols = LineSymbolLibrary{};
        MapStateTest::TearDown();
    }
    int Count(const wchar_t *prefix) const { return recorder.Count(prefix); }
};

// Inverse of the fixture's mapping. North grows upwards and pixel rows downwards, hence the
// subtraction: AtPixel(10, 20) is east 1010, north 1980, and is drawn at (10,20).
MapPoint3 AtPixel(double x, double y) {
    return {1000.0 + x, 2000.0 - y, 0.0};
}

CDian Dian(double x, double y) {
    CDian d;
    d.m_dCode = 143411;
    const MapPoint3 p = AtPixel(x, y);
    d.m_dEast = p.x;
    d.m_dNorth = p.y;
    return d;
}

// All four entities lie inside the window, so an empty log can only come from the hidden layer.
// Neither log is cleared between entities; a stray call from one would also fail the checks of
// those after it.
TEST_F(EntityDrawing, HiddenLayerDrawsNothingInAnyMode) {
    CDian dian = Dian(50, 50);
    CLine line;
    line.m_start = AtPixel(10, 10);
    line.m_end = AtPixel(100, 100);
    CText text;
    text.m_dEast = 1050;
    text.m_dNorth = 1950;
    text.m_dHeight = 5;
    text.m_strText = L"字";
    CPline pline;
    pline.AddVertex(PlineVertex{0, 0, 1010, 1990, 0});
    pline.AddVertex(PlineVertex{0, 0, 1090, 1900, 0});
    for (CMapEntity *e : std::initializer_list<CMapEntity *>{&dian, &line, &text, &pline}) {
        e->m_nLayer = 4;
        g_layerVisible[4] = 0;
        // Modes 0 to 3 take in the normal, highlight and erase modes used by name elsewhere.
        for (int mode = 0; mode < 4; ++mode)
            e->Draw(&dc, mode);
        g_layerVisible[4] = 1;
        EXPECT_TRUE(recorder.Calls().empty());
        EXPECT_TRUE(symbols.calls.empty());
    }
    // Picking does not look at the layer.
    g_layerVisible[4] = 0;
    EXPECT_TRUE(dian.HitTest(50, 50));
}

// The cases sit on both sides of each limit, and the limits themselves still draw: east 992 is
// drawn, 991.9 is not. Taking the margins off gives a window of 1000 to 1240 east and 1680 to 2000
// north, that is 240 by 320 pixels.
TEST_F(EntityDrawing, PointNeedsPositiveCoordinatesAndASymbolMarginAroundTheWindow) {
    // s / S = 1 / 250: margins 8 m west and east, 12 m south, 16 m north.
    struct Case {
        double east, north;
        bool drawn;
    } cases[] = {
        {1100, 1900, true},    {992, 1900, true},     {991.9, 1900, false},
        {1248, 1900, true},    {1248.1, 1900, false}, {1100, 1668, true},
        {1100, 1667.9, false}, {1100, 2016, true},    {1100, 2016.1, false},
    };
    for (const Case &c : cases) {
        CDian d;
        d.m_dEast = c.east;
        d.m_dNorth = c.north;
        symbols.calls.clear();
        d.Draw(&dc, MapDrawNormal);
        EXPECT_EQ(symbols.Count("symbol"), c.drawn ? 1 : 0) << c.east << "," << c.north;
    }
    // With the origin moved to -100, 100, an east of 0 falls on column 100 and a north of 50 on
    // row 50, well inside the window. The point is then held back by the rule on positive
    // coordinates and not by the window limits.
    SetMapping(1.0, -100.0, 100.0);
    CDian zero;
    zero.m_dNorth = 50.0;
    symbols.calls.clear();
    for (int mode = 0; mode < 4; ++mode)
        zero.Draw(&dc, mode);
    EXPECT_TRUE(symbols.calls.empty());
}

// The number in SetROP2 is the Windows raster operation: 13 copies the pen colour, 10 combines pen
// and screen so that drawing the same stroke twice restores the background.
TEST_F(EntityDrawing, HighlightModesAddMarkersAndEraseModesInvert) {
    CDian d = Dian(50, 50);
    d.Draw(&dc, MapDrawHighlight);
    EXPECT_EQ(symbols.Count("marker"), 1);
    EXPECT_TRUE(recorder.Contains(L"SetROP2(13)"));
    recorder.Clear();
    d.Draw(&dc, MapDrawErase);
    EXPECT_TRUE(recorder.Contains(L"SetROP2(10)"));
    // The symbol log was not cleared with the recorder, so a total of one still means that erasing
    // added no marker.
    EXPECT_EQ(symbols.Count("marker"), 1);
}

// SelectPen logs style, width and colour, where style 0 is solid and 1 is dashed. The two markers
// in highlight mode match the two ends of the line.
TEST_F(EntityDrawing, LineIsSolidNormallyAndDashedWithMarkersWhenHighlighted) {
    g_layerColors[2] = RGB(0, 0, 255);
    CLine line;
    line.m_nLayer = 2;
    line.m_start = AtPixel(10, 20);
    line.m_end = AtPixel(110, 70);
    line.Draw(&dc, MapDrawNormal);
    EXPECT_TRUE(recorder.Contains(L"SelectPen(0,1,#0000ff)"));
    EXPECT_TRUE(recorder.Contains(L"MoveTo(10,20)"));
    EXPECT_TRUE(recorder.Contains(L"LineTo(110,70)"));
    EXPECT_EQ(symbols.Count("marker"), 0);
    recorder.Clear();
    line.Draw(&dc, MapDrawHighlight);
    EXPECT_TRUE(recorder.Contains(L"SelectPen(1,1,#0000ff)"));
    EXPECT_EQ(symbols.Count("marker"), 2);
    // The colour table is global, so blue must not stay in it for later tests.
    g_layerColors[2] = 0x00FFFF;
}

TEST_F(EntityDrawing, SelectLayerPenKeepsTheStyleAndRestoresThePrevious) {
    // Style and colour both differ from what the layer pen would have by default, so the log shows
    // which of them was kept (dashed) and which replaced (the red of layer 3).
    CPen dashed(PS_DASH, 1, RGB(1, 2, 3));
    CPen *original = dc.SelectObject(&dashed);
    CDian d;
    d.m_nLayer = 3;
    CPen *previous = d.SelectLayerPen(&dc, 3);
    EXPECT_EQ(previous, &dashed);
    EXPECT_EQ(recorder.Calls().back(), CString(L"SelectPen(1,1,#ff0000)"));
    // Pens go back in reverse order, because the dashed pen is a local and must not be selected
    // any more when it is destroyed.
    dc.SelectObject(previous);
    dc.SelectObject(original);
}

// The record has to be in the table before LineSymbolKind looks the code up. A four-point shape
// can't be built from three corners, so normal and erase modes leave it out, but highlighting
// still shows the chain and its vertices so that the line can be seen.
TEST_F(EntityDrawing, FourPointKindWithThreeVerticesDrawsNothingInTheNormalModes) {
    FeatureCodeRecord rec;
    rec.code = 300001;
    rec.kind = 7; // line kind -7
    g_lineCodes.push_back(rec);
    CPline line;
    line.m_dCode = 300001;
    line.m_nKind = LineSymbolKind(line.m_dCode);
    for (auto [x, y] : {std::pair{10.0, 10.0}, {60.0, 10.0}, {60.0, 60.0}}) {
        const MapPoint3 p = AtPixel(x, y);
        line.AddVertex(PlineVertex{0, 0, p.x, p.y, 0});
    }
    line.Draw(&dc, MapDrawNormal);
    line.Draw(&dc, MapDrawErase);
    EXPECT_EQ(Count(L"LineTo("), 0);
    EXPECT_EQ(symbols.Count("four"), 0);
    line.Draw(&dc, MapDrawHighlight);
    EXPECT_EQ(Count(L"LineTo("), 3);
    EXPECT_EQ(symbols.Count("marker"), 3);
    // The fourth corner completes the square, and the next normal draw asks for the shape once.
    const MapPoint3 p = AtPixel(10, 60);
    line.AddVertex(PlineVertex{0, 0, p.x, p.y, 0});
    line.Draw(&dc, MapDrawNormal);
    EXPECT_EQ(symbols.Count("four"), 1);
}

// The first word of the library record selects the dashed base pen, logged as style 1. The pattern
// is then requested per segment with the line's kind, 3, as index: three vertices give two
// segments and two "library 3" entries.
TEST_F(EntityDrawing, DashedLibraryKindDrawsBaseLineAndPattern) {
    g_nLastLineSymbol = 3;
    LineSymbolRecord first;
    first.word[0] = 2; // dashed base line
    first.word[1] = 1000;
    g_lineSymbols[0].push_back(first);
    CPline line;
    line.m_nKind = 3;
    for (auto [x, y] : {std::pair{10.0, 10.0}, {60.0, 10.0}, {60.0, 60.0}}) {
        const MapPoint3 p = AtPixel(x, y);
        line.AddVertex(PlineVertex{0, 0, p.x, p.y, 0});
    }
    line.Draw(&dc, MapDrawNormal);
    EXPECT_TRUE(recorder.Contains(L"SelectPen(1,1,#000000)"));
    EXPECT_EQ(Count(L"LineTo("), 3);
    EXPECT_EQ(symbols.Count("library 3"), 2);
    // Highlighted: the dashed chain only, no pattern.
    symbols.calls.clear();
    line.Draw(&dc, MapDrawHighlight);
    EXPECT_EQ(symbols.Count("library"), 0);
}

// A single vertex has no segment to stroke, so it becomes an ellipse reaching one pixel to each
// side of (30, 40).
TEST_F(EntityDrawing, OneVertexPolylineIsADot) {
    CPline line;
    const MapPoint3 p = AtPixel(30, 40);
    line.AddVertex(PlineVertex{0, 0, p.x, p.y, 0});
    line.Draw(&dc, MapDrawNormal);
    EXPECT_TRUE(recorder.Contains(L"Ellipse(29,39,31,41)"));
}

TEST_F(EntityDrawing, HatchedCircleFillsEveryFourthRowStrictlyInside) {
    FeatureCodeRecord rec;
    rec.code = 153901;
    rec.kind = 10;
    g_lineCodes.push_back(rec);
    CCircle circle;
    circle.m_dCode = 153901;
    circle.m_nKind = LineSymbolKind(circle.m_dCode);
    circle.m_p1 = AtPixel(120, 100);
    circle.m_p2 = AtPixel(140, 120);
    circle.m_p3 = AtPixel(120, 140); // centre (120, 120), radius 20: rows 100 .. 140
    circle.Draw(&dc, MapDrawNormal);
    // Rows start one below the top, 100 + 1, and step by 4 while under 140: 101, 105 and so on to
    // 137, ten rows. The next, 141, would be outside the circle.
    std::vector<int> expected;
    for (int y = 101; y < 140; y += 4)
        expected.push_back(y);
    EXPECT_EQ(symbols.hatchRows, expected);
    symbols.hatchRows.clear();
    circle.Draw(&dc, MapDrawHighlight);
    EXPECT_TRUE(symbols.hatchRows.empty());
}

TEST_F(EntityDrawing, SymbolFilledCircleFarFromTheCornerGetsNoSymbols) {
    FeatureCodeRecord rec;
    rec.code = 211100;
    rec.kind = 10;
    g_lineCodes.push_back(rec);
    // The window grows to 600 by 600 so that the circle around (400, 400) is on screen; its lack
    // of symbols is then not due to clipping.
    SetMapping(1.0, 1000.0, 2000.0, 600, 600);
    CCircle circle;
    circle.m_dCode = 211100;
    circle.m_nKind = -10;
    circle.m_p1 = AtPixel(400, 380);
    circle.m_p2 = AtPixel(420, 400);
    circle.m_p3 = AtPixel(400, 420);
    circle.Draw(&dc, MapDrawNormal);
    EXPECT_EQ(symbols.Count("symbol"), 0);
    // Near the corner the grid's cells inside the circle get the symbol of the code plus 1.
    circle.m_p1 = AtPixel(60, 10);
    circle.m_p2 = AtPixel(110, 60);
    circle.m_p3 = AtPixel(60, 110);
    // This circle has its centre at (60, 60) and radius 50. The count is only required to be above
    // zero, so the exact grid positions are not fixed here.
    circle.Draw(&dc, MapDrawNormal);
    EXPECT_GT(symbols.Count("symbol 211101"), 0);
}

// The three points lie on one diagonal, so no circle passes through them. Even pen selections are
// absent from the log, which means drawing stops before the device context is touched.
TEST_F(EntityDrawing, DegenerateCircleAndArcDrawNothing) {
    CCircle circle;
    circle.m_p1 = AtPixel(10, 10);
    circle.m_p2 = AtPixel(20, 20);
    circle.m_p3 = AtPixel(30, 30);
    CArc arc;
    arc.m_p1 = circle.m_p1;
    arc.m_p2 = circle.m_p2;
    arc.m_p3 = circle.m_p3;
    for (int mode = 0; mode < 4; ++mode) {
        circle.Draw(&dc, mode);
        arc.Draw(&dc, mode);
    }
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(EntityDrawing, ArcStrokesOneChordPerTenthOfARadian) {
    CArc arc;
    arc.m_nKind = 1;
    // Centre pixel (120, 120), radius 50.3 pixels, drawn with R = 51.
    arc.m_p1 = AtPixel(170.8, 120.5);
    // The middle point lies at 0.75 rad, between the start at 0 and the end at a quarter turn.
    // Sine is subtracted because pixel rows grow downwards.
    arc.m_p2 = AtPixel(120.5 + 50.3 * std::cos(0.75), 120.5 - 50.3 * std::sin(0.75));
    arc.m_p3 = AtPixel(120.5, 70.2);
    arc.Draw(&dc, MapDrawNormal);
    // 0 .. 1.5 rad: 16 chord ends and the end point.
    EXPECT_EQ(Count(L"LineTo("), 17);
    EXPECT_TRUE(recorder.Contains(L"MoveTo(171,120)"));
    // The last call puts the original black pen back.
    EXPECT_EQ(recorder.Calls().back(), CString(L"SelectPen(0,1,#000000)"));
}

TEST_F(EntityDrawing, ControlPointWritesNameAndHeightBesideItsSymbol) {
    CKzd kzd;
    kzd.m_nLayer = 3;
    const MapPoint3 p = AtPixel(50, 60);
    kzd.m_dEast = p.x;
    kzd.m_dNorth = p.y;
    kzd.m_dHeight = 12.5;
    kzd.m_strName = L"K1";
    // The name starts at row 60 - 12 = 48 and the height at row 61, both one pixel right of the
    // label x. The rule between them ends at 56 + 5 * 7 = 91, and the height is written with two
    // decimals.
    kzd.Draw(&dc, MapDrawNormal);
    // h = 3000 / 250 = 12, label x = 50 + 6.
    EXPECT_TRUE(recorder.Contains(L"TextOut(57,48,\"K1\")"));
    EXPECT_TRUE(recorder.Contains(L"TextOut(57,61,\"12.50\")"));
    EXPECT_TRUE(recorder.Contains(L"LineTo(91,60)")); // 5 characters of width 7
    EXPECT_EQ(symbols.Count("symbol"), 1);
}

} // namespace
