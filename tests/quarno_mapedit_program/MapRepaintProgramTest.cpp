// What the surveyor draws shows on the map at once, and so does every undo and redo, also without a
// feature code chosen (a job whose code tables are empty): the map on the screen is the map in the file.
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CurrentCode.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Segment {
    CPoint from;
    CPoint to;
};

class MapRepaint : public quarno_test::QuarnoProgram {
protected:
    // The surveyor's own code tables, both empty: the drawing tools have no code to draw with.
    void PrepareRoot() override {
        m_root.WriteFile("Program Files/Quarno/UseWork.lin", "");
        m_root.WriteFile("Program Files/Quarno/UseWork.pnt", "");
    }
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_frame->LayoutBars(1, 1, 1, 1);
        // What the empty tables give the tools, also after other tests of this process.
        g_lineCodes.clear();
        g_pointCodes.clear();
        g_curCode = {};
        for (SHORT &v : g_layerVisible)
            v = 1;
        SetMapping();
    }
    static void SetMapping() {
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = 1000.0;
        g_dMapTop = g_dPrevMapTop = 2000.0;
    }
    void Button(UINT id) {
        TapToolButton(*m_frame, id);
        platform::testing::ProcessEvents();
    }
    // A tap on the map where it shows (under the tool bars above and the information bar below it the
    // stylus reaches other windows).
    void Tap(CPoint p) {
        CRect client;
        m_view->GetClientRect(&client);
        EXPECT_TRUE(client.PtInRect(p)) << "the map does not show at " << p.x << "," << p.y;
        platform::testing::Tap(*m_view, p);
        platform::testing::ProcessEvents();
    }
    // A dark pixel at the point or next to it (a figure drawn in chords may pass a pixel off).
    bool DarkNear(CPoint p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const COLORREF c = platform::testing::ShownPixel(*m_view, CPoint(p.x + dx, p.y + dy));
                if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128)
                    return true;
            }
        return false;
    }
    // Whether the screen shows a stroke along the segment: dark pixels at most of the points between
    // its ends (the dashed grid runs elsewhere).
    bool Shown(const Segment &s) {
        int dark = 0;
        constexpr int kSteps = 10;
        for (int i = 1; i < kSteps; ++i) {
            const CPoint p(s.from.x + (s.to.x - s.from.x) * i / kSteps,
                           s.from.y + (s.to.y - s.from.y) * i / kSteps);
            if (DarkNear(p))
                ++dark;
        }
        return dark >= kSteps - 2;
    }
};

TEST_F(MapRepaint, DrawingDeleteUndoAndRedoShowAtOnce) {
    const std::vector<CPoint> taps = {{30, 37}, {130, 37}, {130, 97}, {60, 117}};
    Button(ID_TOOL_PLINE);
    Tap(taps[0]);
    for (std::size_t i = 1; i < taps.size(); ++i) {
        Tap(taps[i]);
        EXPECT_TRUE(Shown({taps[i - 1], taps[i]})) << "the stretch to tap " << i + 1 << " is not shown";
    }
    ASSERT_EQ(m_doc->GetEntities().CountLive(3), 1);
    const Segment first{taps[0], taps[1]};
    const Segment last{taps[2], taps[3]};

    Button(ID_TOOL_RESET);
    Button(ID_TOOL_DELETE);
    Tap({80, 37});
    ASSERT_EQ(m_doc->GetEntities().CountLive(3), 0);
    EXPECT_FALSE(Shown(first)) << "the deleted line is still shown";
    Button(ID_UNDO);
    EXPECT_TRUE(Shown(first)) << "the line the undo brought back is not shown";
    EXPECT_TRUE(Shown(last));
    Button(ID_REDO);
    EXPECT_FALSE(Shown(first)) << "the line deleted again by the redo is still shown";
    Button(ID_UNDO);
    Button(ID_UNDO);
    EXPECT_FALSE(Shown(last)) << "the undone last stretch is still shown";
    EXPECT_TRUE(Shown(first));
    Button(ID_REDO);
    EXPECT_TRUE(Shown(last)) << "the redone last stretch is not shown";

    // After a restart the saved map looks as it did.
    Quit();
    Start();
    SetMapping();
    m_view->Invalidate();
    platform::testing::ProcessEvents();
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(Shown(last));
}

TEST_F(MapRepaint, ACircleAndAnArcShowOnceTheirThirdPointIsTapped) {
    struct Case {
        UINT tool;
        Segment probe; // a chord-sized piece near the top of the figure
    };
    // Through (55, 95), (90, 60), (125, 95): the circle of radius 35 about (90, 95), wholly on the map
    // between the tool bars and the information bar, its top clear of the grid's lines (every 50 pixels).
    for (const Case &c :
         {Case{ID_TOOL_CIRCLE, {{86, 60}, {94, 60}}}, Case{ID_TOOL_ARC, {{86, 60}, {94, 60}}}}) {
        SCOPED_TRACE(c.tool);
        m_doc->OnNewDocument();
        SetMapping();
        Button(c.tool);
        for (CPoint p : {CPoint(55, 95), CPoint(90, 60), CPoint(125, 95)})
            Tap(p);
        EXPECT_TRUE(Shown(c.probe));
        Button(ID_UNDO);
        EXPECT_FALSE(Shown(c.probe));
        Button(ID_REDO);
        EXPECT_TRUE(Shown(c.probe));
        Button(ID_TOOL_RESET);
    }
}

} // namespace

// With the job's own code tables, a point drawn by the point tool shows its
// library symbol on the map, not a dot, and it still does after a restart.
class MapSymbols : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_frame->LayoutBars(1, 1, 1, 1);
        for (SHORT &v : g_layerVisible)
            v = 1;
        SetMapping();
    }
    // A new job's first view (1 m a pixel): the well's circle lies within the 8 pixels looked at.
    static void SetMapping() {
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = 1000.0;
        g_dMapTop = g_dPrevMapTop = 2000.0;
    }
    // The pixels within 8 of the point that are neither the map's white nor the grid's black.
    int SymbolPixels(CPoint at) {
        int coloured = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                const COLORREF c = platform::testing::ShownPixel(*m_view, CPoint(at.x + dx, at.y + dy));
                if (c != RGB(255, 255, 255) && c != RGB(0, 0, 0))
                    ++coloured;
            }
        return coloured;
    }
};

TEST_F(MapSymbols, APointDrawnWithACodeShowsItsSymbol) {
    const CPoint at(70, 60);
    TapToolButton(*m_frame, ID_TOOL_POINT);
    platform::testing::ProcessEvents();
    // 水井 chosen in the tool bar's code list: a point feature drawn with its library symbol.
    ChooseCode(*m_frame, L"水井");
    platform::testing::Tap(*m_view, at);
    platform::testing::ProcessEvents();
    ASSERT_EQ(m_doc->GetEntities().CountLive(MapEntityDian), 1);
    EXPECT_GT(SymbolPixels(at), 6) << "the point shows as a dot, not as its symbol";

    Quit();
    Start();
    SetMapping();
    m_view->Invalidate();
    platform::testing::ProcessEvents();
    EXPECT_GT(SymbolPixels(at), 6) << "after a restart";
}
