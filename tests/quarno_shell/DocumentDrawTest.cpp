// The document's drawing: the coordinate grid by the sheet setting, survey point labels, the entity order
// and the immediate drawing of a new polyline stretch, recorded instead of compared as pixels.
#include "DocTestSupport.h"

#include "mapmodel/CDian.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/DrawRecorder.h"

#include <stdexcept>

namespace {

class DocumentDraw : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        platform::testing::EnsureOffscreenApp();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 240, 320);
        dc.SelectObject(&bitmap);
        dc.SetRecorder(&recorder);
    }
    void TearDown() override {
        g_nGridSheet = 100;
        g_nPointLabelMode = 0;
        DocTest::TearDown();
    }

    // Sets the visible window to width x height metres from (0, 0) at 10 m per pixel.
    static void Window(double width, double height) {
        g_dMapScale = 10.0;
        g_dMapLeft = 0.0;
        g_dMapTop = height;
        g_viewWindow = {0.0, width, 0.0, height};
    }

    CDC dc;
    CBitmap bitmap;
    platform::DrawRecorder recorder;
};

} // namespace

TEST_F(DocumentDraw, GridSpacingFollowsTheSheetSetting) {
    CQuarnoDoc &d = NewDoc();
    struct Case {
        int sheet;
        int horizontal; // lines across a 1000 m x 1000 m window
        int vertical;
    } cases[] = {
        {99, 0, 0}, {100, 21, 21}, {101, 26, 21}, {121, 6, 5}, {140, 2, 2}, {160, 5, 5},
    };
    for (const Case &c : cases) {
        Window(1000.0, 1000.0);
        g_nGridSheet = c.sheet;
        recorder.Clear();
        d.DrawGrid(&dc);
        EXPECT_EQ(recorder.Count(L"LineTo("), c.horizontal + c.vertical) << "FenFu " << c.sheet;
    }
}

TEST_F(DocumentDraw, GridOfMoreThanFortyLinesAcrossIsNotDrawn) {
    CQuarnoDoc &d = NewDoc();
    g_nGridSheet = 100;
    Window(2100.0, 100.0);
    d.DrawGrid(&dc);
    EXPECT_EQ(recorder.Count(L"LineTo("), 0);
    Window(2000.0, 100.0);
    d.DrawGrid(&dc);
    EXPECT_EQ(recorder.Count(L"LineTo("), 3 + 41);
}

// A view far from the origin, as a damaged map header or settings file or a wild position puts it: the
// grid ends with no more lines than the view has pixels across and down, where adding the spacing to a
// value of 1e18 m used to leave it unchanged and the paint never ended.
TEST_F(DocumentDraw, GridOfAViewFarFromTheOriginEnds) {
    CQuarnoDoc &d = NewDoc();
    const double origins[] = {1e18, -1e18, 6.7e159, 4503599627370496.0 * 250};
    for (int sheet : {100, 101, 140})
        for (double east : origins)
            for (double north : {500.0, east}) {
                g_nGridSheet = sheet;
                g_dMapScale = 1.0;
                g_dMapLeft = east;
                g_dMapTop = north;
                g_viewWindow = {east, east + 240.0, north - 320.0, north};
                recorder.Clear();
                d.DrawGrid(&dc);
                EXPECT_LE(recorder.Count(L"LineTo("), 241 + 321) << sheet << " " << east << " " << north;
            }
}

TEST_F(DocumentDraw, SurveyPointLabelsFollowTheLabelMode) {
    CQuarnoDoc &d = NewDoc();
    CSurveyPoint p;
    p.number = 17;
    p.name = L"P17";
    p.east = 1100;
    p.north = 1900;
    struct Case {
        int mode;
        int attribute;
        double height;
        const wchar_t *text; // nullptr: no label; "-": nothing drawn at all
    } cases[] = {
        {0, 1, 5.25, L"-"},        {1, 1, 5.25, nullptr},        {2, 1, 5.25, L"\"17\""},
        {3, 1, 5.25, L"\"5.2\""},  {3, 1, kNoHeight, L"\"17\""}, {3, 12, 5.25, L"\"17\""},
        {3, -1, 5.25, L"\"5.2\""}, {3, -1, kNoHeight, L"-"},     {2, -1, 5.25, L"-"},
        {4, 1, 5.25, L"\"P17\""},  {3, 1, -0.0001, L"\"0.0\""},  {3, 1, -0.06, L"\"-0.1\""},
    };
    for (const Case &c : cases) {
        g_nPointLabelMode = c.mode;
        p.attribute = c.attribute;
        p.height = c.height;
        recorder.Clear();
        d.DrawSurveyPoint(&dc, p);
        const std::wstring what = std::wstring(L"mode ") + std::to_wstring(c.mode);
        if (c.text && std::wstring(c.text) == L"-") {
            EXPECT_EQ(recorder.Count(L"Ellipse("), 0) << c.mode << " " << c.attribute;
            continue;
        }
        EXPECT_EQ(recorder.Count(L"Ellipse("), 1) << c.mode << " " << c.attribute;
        EXPECT_EQ(recorder.Count(L"TextOut("), c.text ? 1 : 0) << c.mode << " " << c.attribute;
        if (c.text) {
            bool found = false;
            for (const CString &call : recorder.Calls())
                if (call.Left(8) == L"TextOut(" && call.Find(c.text) >= 0)
                    found = true;
            EXPECT_TRUE(found) << c.mode << " " << c.attribute;
        }
    }
}

// Records each point symbol (by its code) and marks the last one highlighted when its marker follows.
class RecordingPointSymbols : public CMapSymbolRenderer {
public:
    void DrawPointSymbol(CDC *, double code, double, double, double, double, int) override {
        drawn.emplace_back(code, MapDrawNormal);
    }
    void DrawPointMarker(CDC *, double, double, double, int) override {
        if (!drawn.empty())
            drawn.back().second = MapDrawHighlight;
    }
    std::vector<std::pair<double, int>> drawn;
};

TEST_F(DocumentDraw, EntitiesDrawInTypeOrderFromTheLastIndexWithTheSelectionHighlighted) {
    CQuarnoDoc &d = NewDoc();
    RecordingPointSymbols symbols;
    SetMapSymbolRenderer(&symbols);
    for (double code : {1.0, 2.0, 3.0}) {
        auto point = std::make_unique<CDian>();
        point->m_dCode = code;
        point->m_dEast = 1100;
        point->m_dNorth = 1800;
        d.GetEntities().Add(std::move(point));
    }
    d.GetEntity(1, 2)->m_nDeleted = 1;
    g_nSelType = 1;
    g_nSelIndex = 0;
    d.DrawEntities(&dc);
    SetMapSymbolRenderer(nullptr);
    const std::vector<std::pair<double, int>> expected = {{2, MapDrawNormal}, {1, MapDrawHighlight}};
    EXPECT_EQ(symbols.drawn, expected);
}

TEST_F(DocumentDraw, AppendingAVertexDrawsTheNewStretchAndRepaints) {
    CQuarnoDoc &d = NewDoc();
    d.AddPline(1, 0, 1, Vertex(1010, 1990), 1, 0, 0);
    host.invalidations = 0;
    d.AppendPlineVertex(0, Vertex(1050, 1990), &dc);
    EXPECT_EQ(static_cast<CPline *>(d.GetEntity(3, 0))->GetVertexCount(), 2);
    EXPECT_TRUE(recorder.Contains(L"MoveTo(10,10)"));
    EXPECT_TRUE(recorder.Contains(L"LineTo(50,10)"));
    EXPECT_EQ(host.invalidations, 1);
    EXPECT_THROW(d.AppendPlineVertex(1, Vertex(1, 1), &dc), std::invalid_argument);
}

TEST_F(DocumentDraw, ThirdClickOfAFourPointSymbolCompletesTheRectangle) {
    CQuarnoDoc &d = NewDoc();
    d.m_graph.ThreePoint = 0;
    CPline *p = d.AddPlineWithStyle(1, 0, 1, Vertex(1010, 1990), 0, 0, -7, 0);
    d.AppendPlineVertex(0, Vertex(1050, 1990), &dc);
    d.AppendPlineVertex(0, Vertex(1045, 1970), nullptr); // the opposite side lies 20 m south
    ASSERT_EQ(p->GetVertexCount(), 4);
    EXPECT_EQ(p->m_vertices[2].east, 1050);
    EXPECT_EQ(p->m_vertices[2].north, 1970);
    EXPECT_EQ(p->m_vertices[3].east, 1045);
    EXPECT_EQ(p->m_nClosed, 1);
}

TEST_F(DocumentDraw, SnapFindsTheStretchAndTheVertexItBelongsBefore) {
    CQuarnoDoc &d = NewDoc();
    // Four vertices along a straight east-west line 10 pixels below the top: stretches 0..29.
    CPline *p = d.AddPline(1, 0, 1, Vertex(1010, 1990), 1, 0, 0);
    for (double east : {1050.0, 1090.0, 1130.0})
        p->AddVertex(Vertex(east, 1990));
    int vertex = -1;
    DocPoint at;
    ASSERT_TRUE(d.SnapToPline(p, 110, 13, &vertex, &at)); // beside the third stretch
    EXPECT_EQ(vertex, 3);
    EXPECT_NEAR(at.east, 1110, 1.0);
    EXPECT_NEAR(at.north, 1990, 1.0);

    vertex = -1;
    EXPECT_FALSE(d.SnapToPline(p, 140, 10, &vertex, &at)); // on the line, 10 pixels past the end
    EXPECT_EQ(vertex, -1);
}

// Counts the fixed-shape symbol calls instead of drawing them.
class CountingSymbols : public CMapSymbolRenderer {
public:
    void DrawTwoPointSymbol(CDC *, const CPline &, POINT, POINT, int) override { ++twoPoint; }
    void DrawFourPointSymbol(CDC *, const CPline &, const POINT[4], int) override { ++fourPoint; }
    void DrawSegmentSymbol(CDC *, const CPline &, POINT, POINT, int) override { ++segment; }
    int twoPoint = 0, fourPoint = 0, segment = 0;
};

TEST_F(DocumentDraw, FixedShapeSymbolsDrawTheirSymbolInsteadOfAStretch) {
    CQuarnoDoc &d = NewDoc();
    CountingSymbols symbols;
    SetMapSymbolRenderer(&symbols);
    d.m_graph.ThreePoint = 1;
    struct Case {
        SHORT kind;
        int twoPoint, fourPoint, segment;
    } cases[] = {{-6, 3, 0, 0}, {-9, 0, 0, 3}, {-7, 0, 1, 0}};
    for (const Case &c : cases) {
        symbols = CountingSymbols();
        recorder.Clear();
        const int index = d.GetLastIndex(3) + 1;
        d.AddPlineWithStyle(1, 0, 1, Vertex(1010, 1990), 0, 0, c.kind, 0);
        for (double east : {1030.0, 1050.0, 1070.0})
            d.AppendPlineVertex(index, Vertex(east, 1980), &dc);
        EXPECT_EQ(symbols.twoPoint, c.twoPoint) << "kind " << c.kind;
        EXPECT_EQ(symbols.fourPoint, c.fourPoint) << "kind " << c.kind;
        EXPECT_EQ(symbols.segment, c.segment) << "kind " << c.kind;
        EXPECT_EQ(recorder.Count(L"LineTo("), 0) << "kind " << c.kind;
    }
    SetMapSymbolRenderer(nullptr);
}
