// The frame's keys pressed on the map as a surveyor presses them, each checked for what it is meant to
// do: the tool bars it shows or hides, the zoom it makes, the dialog or question it opens, the file it
// writes; a key without a meaning changes nothing.
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/shell/CNaviTargetDlg.h"
#include "quarno/shell/ShellGlobals.h"

#include "QuarnoProgramTest.h"

#include <Qt>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::testing::ModalDriver;
using platform::testing::PressHostKey;
using platform::testing::ScriptedMessageBox;
using quarno_test::QuarnoProgram;

class QuarnoKeys : public QuarnoProgram {
protected:
    // A key pressed on the map, with a driver that cancels every dialog and boxes that answer No; the map
    // has the keyboard from the start and again once a dialog a key opened is closed.
    void Press(int key) {
        EXPECT_TRUE(PressHostKey(*m_view, key)) << "the map has not the keyboard";
        platform::testing::ProcessEvents();
    }
    int Bands() { return int(m_frame->GetReBar().GetBandCount()); }
};

TEST_F(QuarnoKeys, TheNumberKeysShowAndHideTheToolBarsAndZoom) {
    // '0' the receiver tool bar, '1' to '3' the operation, drawing and editing bars: each press shows
    // or hides one band.
    for (int key : {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
        SCOPED_TRACE(testing::Message() << "key " << char(key));
        const int before = Bands();
        Press(key);
        EXPECT_EQ(std::abs(Bands() - before), 1);
        Press(key);
        EXPECT_EQ(Bands(), before);
    }
    // '9' zooms in and '7' out by the zoom factor of the display settings, about the map's centre.
    const double scale = g_dMapScale;
    const double times = m_doc->m_graph.ZoomTimes;
    ASSERT_GT(times, 1.0);
    Press(Qt::Key_9);
    EXPECT_NEAR(g_dMapScale, scale / times, 1e-9 * scale);
    Press(Qt::Key_7);
    EXPECT_NEAR(g_dMapScale, scale, 1e-9 * scale);
}

// The map's texts (注记) take a new pixel size at each zoom step and the points' names stay in theirs; the
// caches behind them make room when full. Forty texts of forty sizes (more sizes than the caches keep) and
// points named with random Chinese characters show the same, pixel for pixel, after zooming in and out
// with the keys as before.
TEST_F(QuarnoKeys, TextsAndNamesShowTheSameAfterZoomingInAndOut) {
    const int labelMode = g_nPointLabelMode;
    const int points = g_surveyPoints.GetSize();
    g_nPointLabelMode = 4; // the points' names
    g_dMapScale = g_dPrevMapScale = 1.0;
    g_dMapLeft = g_dPrevMapLeft = 1000.0;
    g_dMapTop = g_dPrevMapTop = 2000.0;
    m_view->Invalidate();
    int width = 0, height = 0;
    platform::testing::ShownPixels(*m_view, &width, &height); // drawn once: the symbol scale of this zoom
    ASSERT_GT(width, 100);
    ASSERT_GT(height, 100);
    const int symbolScale = g_nSymbolScale;
    ASSERT_GT(symbolScale, 0);
    std::mt19937 rng(60);
    std::uniform_int_distribution<int> ideograph(0x4E00, 0x9FA5);
    const auto name = [&](int characters) {
        std::wstring s;
        for (int k = 0; k < characters; ++k)
            s += wchar_t(ideograph(rng));
        return CString(s.c_str());
    };
    for (int i = 0; i < 40; ++i) { // 10 to 49 pixels high at this zoom
        const double metres = (10 + i) * symbolScale / 500.0;
        m_doc->AddText(0, 0, 1, 1000.0 + (i % 4) * width / 4.0, 2000.0 - 10 - (i * 7) % (height - 60), metres,
                       0.0, name(3));
    }
    for (int i = 0; i < 30; ++i) {
        CSurveyPoint p;
        p.number = 900 + i;
        p.name = name(4);
        p.attribute = 1;
        p.east = 1000.0 + 5 + (i * 37) % (width - 60);
        p.north = 2000.0 - 10 - (i * 53) % (height - 20);
        g_surveyPoints.Add(p);
    }
    m_view->Invalidate();
    const std::vector<COLORREF> before = platform::testing::ShownPixels(*m_view, &width, &height);
    int inked = 0;
    for (COLORREF c : before)
        inked += c != RGB(255, 255, 255);
    EXPECT_GT(inked, 2000);

    for (int round = 0; round < 3; ++round) {
        Press(Qt::Key_9);
        platform::testing::ShownPixels(*m_view, &width, &height);
        Press(Qt::Key_7);
        platform::testing::ShownPixels(*m_view, &width, &height);
    }
    // Back exactly where the map was.
    g_dMapScale = g_dPrevMapScale = 1.0;
    g_dMapLeft = g_dPrevMapLeft = 1000.0;
    g_dMapTop = g_dPrevMapTop = 2000.0;
    m_view->Invalidate();
    EXPECT_EQ(platform::testing::ShownPixels(*m_view, &width, &height), before);
    g_nPointLabelMode = labelMode;
    g_surveyPoints.SetSize(points);
}

TEST_F(QuarnoKeys, LetterKeysSwitchWhatTheMapShows) {
    // 'D' hides and shows the information bar; 'F' the corner coordinates; 'T' the survey track.
    const bool bar = m_frame->GetInfoBar().IsWindowVisible() != FALSE;
    Press(Qt::Key_D);
    EXPECT_EQ(m_frame->GetInfoBar().IsWindowVisible() != FALSE, !bar);
    Press(Qt::Key_D);
    EXPECT_EQ(m_frame->GetInfoBar().IsWindowVisible() != FALSE, bar);
    const int corner = m_doc->m_graph.bCorner;
    Press(Qt::Key_F);
    EXPECT_EQ(m_doc->m_graph.bCorner, corner ? 0 : 1);
    const int track = m_doc->m_graph.bSurveyTrack;
    Press(Qt::Key_T);
    EXPECT_EQ(m_doc->m_graph.bSurveyTrack, track ? 0 : 1);
}

TEST_F(QuarnoKeys, LetterKeysOpenTheirDialogsAndQuestions) {
    {
        // 'G': point navigation asks for its target.
        ModalDriver driver;
        Press(Qt::Key_G);
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{CNaviTargetDlg::IDD});
    }
    {
        // 'X': the exit question; No keeps the program.
        ScriptedMessageBox boxes;
        boxes.Answer(IDNO);
        Press(Qt::Key_X);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"确认退出Quarno?"));
        EXPECT_TRUE(m_frame->GetSafeHwnd());
    }
    {
        // 'S' saves the map into the job's graph folder.
        const std::filesystem::path map =
            m_root.HostPath("Program Files/Quarno/Project/ngraph/Graph/ngraph.map");
        std::filesystem::remove(map);
        ScriptedMessageBox boxes;
        Press(Qt::Key_S);
        EXPECT_TRUE(std::filesystem::exists(map));
    }
    {
        // 'Q' means nothing on the map: no dialog, no question, the same bars and the same view.
        ModalDriver driver;
        ScriptedMessageBox boxes;
        const int bands = Bands();
        const double scale = g_dMapScale, left = g_dMapLeft, top = g_dMapTop;
        Press(Qt::Key_Q);
        EXPECT_TRUE(driver.Opened().empty());
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(Bands(), bands);
        EXPECT_EQ(g_dMapScale, scale);
        EXPECT_EQ(g_dMapLeft, left);
        EXPECT_EQ(g_dMapTop, top);
    }
}

} // namespace
