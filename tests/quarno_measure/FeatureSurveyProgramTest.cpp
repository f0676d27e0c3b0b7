// Taps with no drawing or editing tool in the running program's map view: the selection, and the feature
// survey that builds the map's lines and points from taps and measured points.
#include "mapmodel/CDian.h"
#include "mapmodel/CPline.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/shell/ShellGlobals.h"
#include "tests/quarno/QuarnoProgramTest.h"

#include <gtest/gtest.h>

namespace {

// Pixel (x, y) of the view is the map point (east 1000 + x, north 2000 - y).
constexpr double kLeft = 1000.0;
constexpr double kTop = 2000.0;

class SurveyTaps : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        for (SHORT &v : g_layerVisible)
            v = 1;
        SetMapping();
        m_doc->SetModifiedFlag(FALSE);
    }
    static void SetMapping() {
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = kLeft;
        g_dMapTop = g_dPrevMapTop = kTop;
    }
    void Tap(int x, int y) { platform::testing::Tap(*m_view, CPoint(x, y)); }
};

TEST_F(SurveyTaps, WithoutTheBarATapSelectsTheEntityUnderItAndEmptyMapKeepsTheSelection) {
    m_doc->AddDian(164100.0, 0, 1, kLeft + 30, kTop - 30, 0.0, 0.0);
    PlineVertex v;
    v.east = kLeft + 100;
    v.north = kTop - 100;
    CPline *line = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
    v.east += 60;
    line->AddVertex(v);
    ASSERT_EQ(m_view->GetToolState(), 0);
    Tap(30, 30);
    EXPECT_EQ(g_nSelType, 1);
    EXPECT_EQ(g_nSelIndex, 0);
    Tap(130, 100);
    EXPECT_EQ(g_nSelType, 3);
    EXPECT_EQ(g_nSelIndex, 0);
    Tap(200, 250);
    EXPECT_EQ(g_nSelType, 3) << "a tap on empty map keeps the selection";
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
