// Line codes drawn with a fixed shape, through the running program as the surveyor draws them: a code of
// the job's line table chosen in the tool bar's code list, the polyline tool, taps on the map. What the map
// then shows is the code's own shape, not a plain line through the taps:
//   kind 6 (on the first two taps), 161601: the line and a circle of radius 3 about each end;
//   kind 7 (on the first four taps), 167710: two opposite sides and both diagonals, the other two sides
//     left open;
//   kind 9 (on every segment), 172001: a circle of radius 2 about each end and a 16-pixel stub from each
//     end, the middle of a longer segment left open.
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SHORT kLayer = 4; // magenta on a new job's map

struct ShapeCase {
    const wchar_t *name;
    double code;
    SHORT recordKind; // the line table's kind: 6, 7 or 9 (drawn as line kind -6, -7, -9)
    std::vector<CPoint> taps;
    std::vector<CPoint> shown; // pixels in the layer's colour
    std::vector<CPoint> blank; // pixels the map's white
};

// One metre a pixel from (1000 E, 2000 N); the taps below the tool bars over the map's top. A circle of
// radius r about c covers c - r .. c + r - 1 (its right and bottom edges outside).
const ShapeCase kCases[] = {
    {L"两点符号",
     161601,
     6,
     {{40, 60}, {140, 60}},
     // the line's middle; the circles' left and top edges at each end
     {{90, 60}, {37, 60}, {40, 57}, {137, 60}, {140, 57}},
     // beyond the circles
     {{35, 60}, {40, 55}, {140, 55}}},
    {L"四点符号",
     167710,
     7,
     {{40, 40}, {140, 40}, {140, 100}, {40, 100}},
     // the first and the third side, the diagonals' crossing, a quarter along a diagonal
     {{90, 40}, {90, 100}, {90, 70}, {65, 55}},
     // the second and the fourth side stay open
     {{140, 70}, {40, 70}}},
    {L"逐段符号",
     172001,
     9,
     {{30, 60}, {130, 60}, {130, 120}},
     // a stub 8 pixels from each end of both segments; the circles' left edges
     {{38, 60}, {122, 60}, {130, 68}, {130, 112}, {28, 60}, {128, 60}},
     // the middles of both segments
     {{80, 60}, {130, 90}}},
};

class FixedShapeLines : public quarno_test::QuarnoProgram {
protected:
    // The job's line table holds the three codes, with their kinds.
    void PrepareRoot() override {
        FeatureCodeTable lines;
        for (const ShapeCase &c : kCases) {
            FeatureCodeRecord r;
            r.code = c.code;
            r.layer = kLayer;
            r.kind = c.recordKind;
            r.SetName(c.name);
            lines.push_back(r);
        }
        m_root.WriteFile("Program Files/Quarno/UseWork.lin", EncodeCodeTable(lines));
    }
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_frame->LayoutBars(1, 1, 1, 1);
        m_doc->m_graph.FenFu = 0; // no grid over the shapes
        platform::testing::ProcessEvents();
    }
    void TearDown() override {
        QuarnoProgram::TearDown();
        g_pointCodes.clear();
        g_lineCodes.clear();
    }
    void Button(UINT id) {
        TapToolButton(*m_frame, id);
        platform::testing::ProcessEvents();
    }
};

TEST_F(FixedShapeLines, EachKindShowsItsCodesShapeOnTheMap) {
    for (const ShapeCase &c : kCases) {
        SCOPED_TRACE(platform::ToUtf8(c.name));
        m_doc->OnNewDocument();
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = 1000.0;
        g_dMapTop = g_dPrevMapTop = 2000.0;
        m_view->Invalidate();
        platform::testing::ProcessEvents();
        Button(ID_TOOL_PLINE);
        ChooseCode(*m_frame, c.name);
        for (const CPoint &p : c.taps) {
            platform::testing::Tap(*m_view, p);
            platform::testing::ProcessEvents();
        }
        Button(ID_TOOL_RESET);
        ASSERT_EQ(m_doc->GetEntities().CountLive(3), 1);
        const COLORREF layer = g_layerColors[kLayer];
        for (const CPoint &p : c.shown)
            EXPECT_EQ(platform::testing::ShownPixel(*m_view, p), layer) << "nothing at " << p.x << "," << p.y;
        for (const CPoint &p : c.blank)
            EXPECT_EQ(platform::testing::ShownPixel(*m_view, p), RGB(255, 255, 255))
                << "drawn at " << p.x << "," << p.y;
    }
}

} // namespace
