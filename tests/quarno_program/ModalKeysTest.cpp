// Keys while a question waits, and keys held down: the frame's keys act on the map only when no box or
// dialog is open over it, and each press gives at most one command, whether or not its release comes.
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/QtUiRuntime.h"
#include "quarno/shell/ShellGlobals.h"

#include "QuarnoProgramTest.h"

#include <Qt>

#include <vector>

namespace {

using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using quarno_test::QuarnoProgram;

const CString UnsavedQuestion = L"图形文件未保存，请确认是否保存?";
const CString ExitQuestion = L"确认退出Quarno?";

TEST_F(QuarnoProgram, KeysTypedIntoTheExitQuestionsAnswerThemAndNeverReachTheMap) {
    // The real message boxes, keys pressed on them as the keyboard delivers them.
    platform::QtUiRuntime runtime;
    ModalDriver driver;
    m_doc->SetModifiedFlag(TRUE);
    const double scale = g_dMapScale;
    {
        // Esc on the map asks the unsaved-map question. Typed into it: '8' (whole map), '9' (zoom in),
        // 'A' (store a point) do nothing; Esc is its 否, and the exit question follows; Esc there is 否.
        platform::testing::MessageBoxKeys keys(
            {{Qt::Key_8, Qt::Key_9, Qt::Key_A, Qt::Key_Escape}, {Qt::Key_Escape}});
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_Escape));
        platform::testing::ProcessEvents();
        EXPECT_EQ(keys.Texts(), (std::vector<CString>{UnsavedQuestion, ExitQuestion}));
        EXPECT_EQ(keys.LeftOpen(), 0);
    }
    EXPECT_EQ(g_dMapScale, scale);
    EXPECT_TRUE(driver.Opened().empty());
    EXPECT_TRUE(m_frame->GetSafeHwnd());
    EXPECT_TRUE(m_doc->IsModified());
    // The receiver link hands its calls to this runtime's queue: end the program while it still lives.
    Quit();
}

TEST_F(QuarnoProgram, AKeyHeldDownOnTheMapGivesOneCommand) {
    // Each key pressed once and then repeated as a held key repeats (its release never comes): the
    // command of the first press only. The exit question answered 否 each time it opens.
    struct Case {
        int key;
        int boxes;     // questions the key asks
        double zoomed; // the map's scale after it, as a multiple of the scale before
    };
    const double times = m_doc->m_graph.ZoomTimes;
    ASSERT_GT(times, 1.0);
    const Case cases[] = {
        {Qt::Key_Escape, 1, 1.0},
        {Qt::Key_X, 1, 1.0},
        {Qt::Key_9, 0, 1.0 / times},
        {Qt::Key_7, 0, times},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        const double scale = g_dMapScale;
        platform::testing::HoldHostKey(*m_view, c.key, 12);
        platform::testing::ProcessEvents();
        EXPECT_EQ(int(boxes.Shown().size()), c.boxes);
        for (const auto &box : boxes.Shown())
            EXPECT_EQ(box.text, ExitQuestion);
        EXPECT_NEAR(g_dMapScale, scale * c.zoomed, 1e-9 * scale);
        EXPECT_TRUE(driver.Opened().empty());
        ASSERT_TRUE(m_frame->GetSafeHwnd());
    }
}

} // namespace
