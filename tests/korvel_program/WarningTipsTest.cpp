// Korvel's warning tips as the surveyor meets them: the 中央子午线 tip due while a dialog waits for its
// answer, and a tip left open when the job changes. The watch timer is ticked by hand.
#include "KorvelSimTest.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/frame/CNewJobDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/VirtualDisplay.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;

class KorvelTips : public korvel_test::KorvelTicked {
protected:
    // A position 120° E with a solution: far from the job's central meridian.
    void StandFarFromTheMeridian() {
        CReceiverState &s = m_frame->GetReceiverState();
        s.dLon = 120.0;
        s.dLat = 30.0;
        s.nSolution = 4;
    }
};

// The tip falls due while 卫星限制 waits for its answer: it does not open over the dialog, where it could be
// neither reached nor confirmed; the first tick after the dialog is answered opens it.
TEST_F(KorvelTips, ATipDueWhileADialogWaitsOpensOnceTheDialogIsAnswered) {
    StandFarFromTheMeridian();
    CWnd *during = reinterpret_cast<CWnd *>(1);
    ModalDriver driver;
    driver.When(IDD_CUTOFF_ANGLE, [&](CDialog &dlg) {
        Tick();
        Tick();
        during = m_frame->GetTip(CMainFrame::TipMeridian);
        Click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(Choose(ID_CUTOFF_ANGLE));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_CUTOFF_ANGLE});
    EXPECT_EQ(during, nullptr);
    Tick();
    CWnd *tip = m_frame->GetTip(CMainFrame::TipMeridian);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsWindowVisible());
    Click(*tip, IDOK);
    EXPECT_TRUE(m_frame->IsTipAcknowledged(CMainFrame::TipMeridian));
}

// A tip open when another job becomes the current one (a new job, or a job opened) spoke of the job that
// was: it goes, unconfirmed, and the current job's tip comes when it is due.
TEST_F(KorvelTips, AnOpenTipGoesWithItsJob) {
    const struct {
        const char *what;
        UINT command;
        std::function<void(ModalDriver &)> answer;
    } switches[] = {
        {"新建工程", ID_NEW_PROJECT,
         [](ModalDriver &driver) {
             driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) { Click(d, IDOK); });
             driver.When(IDD_NEW_JOB, [](CDialog &d) {
                 platform::testing::TypeText(d, IDC_NEW_JOB_NAME, L"line4");
                 Click(d, IDOK);
             });
         }},
        {"打开工程", ID_OPEN_PROJECT,
         [](ModalDriver &driver) {
             driver.When(common::IDD_FILE_OPEN, [](CDialog &d) {
                 platform::testing::TypeText(d, common::KorvelFileDialogs().openPathEdit,
                                             L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
                 Click(d, IDOK);
             });
         }},
    };
    for (const auto &change : switches) {
        SCOPED_TRACE(change.what);
        m_frame->ClearTipAcknowledged(CMainFrame::TipMeridian);
        m_frame->m_systemParam.nModuleType = 0; // the radio: the base tips show
        StandFarFromTheMeridian();
        m_frame->SetBaseChange(TRUE, FALSE, L"新旧基站距离:12.345");
        Tick();
        CWnd *before = m_frame->GetTip(CMainFrame::TipMeridian);
        CWnd *baseBefore = m_frame->GetTip(CMainFrame::TipBaseId);
        ASSERT_NE(before, nullptr);
        ASSERT_NE(baseBefore, nullptr);
        ModalDriver driver;
        change.answer(driver);
        ASSERT_TRUE(Choose(change.command));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_EQ(m_frame->GetTip(CMainFrame::TipMeridian), nullptr);
        EXPECT_EQ(m_frame->GetTip(CMainFrame::TipBaseId), nullptr);
        EXPECT_FALSE(before->IsWindowVisible());
        EXPECT_FALSE(baseBefore->IsWindowVisible());
        EXPECT_FALSE(m_frame->IsTipAcknowledged(CMainFrame::TipMeridian));
        // The job's own: its meridian is as far from the position.
        StandFarFromTheMeridian();
        Tick();
        CWnd *after = m_frame->GetTip(CMainFrame::TipMeridian);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(after->IsWindowVisible());
        EXPECT_EQ(m_frame->GetTip(CMainFrame::TipBaseId), nullptr);
        Click(*after, IDOK);
        Tick();
    }
}

// Korvel on a display of its own, its receiver reporting a position near Calgary far from the new job's
// central meridian, every half second, until the object goes.
class KorvelFarFromTheMeridianOnScreen {
public:
    bool Start() {
        if (!m_display.Start())
            return false;
        if (!korvel_test::StartKorvelOnDisplay(m_display, m_root.Path(), m_receiver, 2, m_korvel))
            return false;
        m_positions = std::thread([this] {
            while (m_sending) {
                m_receiver.Send(
                    "#BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,"
                    "SINGLE,51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,"
                    "\"\",0.000,0.000,18,18,18,0,00,02,11,01*c3194e35\r\n");
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
        return true;
    }
    ~KorvelFarFromTheMeridianOnScreen() {
        m_sending = false;
        if (m_positions.joinable())
            m_positions.join();
        m_korvel.terminate();
        m_korvel.waitForFinished(10000);
    }
    // The program's visible window whose title matches the pattern (xdotool's decimal id), or "".
    QString Window(const char *title) const {
        return m_display
            .Run({"search", "--all", "--onlyvisible", "--pid", QString::number(m_korvel.processId()),
                  "--name", title})
            .section('\n', 0, 0);
    }
    // How many of the program's other windows (the tip and its title bar) lie under the main window in the
    // display's stacking, and how many there are.
    std::pair<int, int> UnderMain(const QString &main) const {
        bool mainSeen = false;
        int under = 0, others = 0;
        for (const auto &w : m_display.MappedWindows()) {
            if (QString::number(w.id) == main) {
                mainSeen = true;
            } else if (w.pid == m_korvel.processId() && w.place.width() > 1 && w.place.height() > 1) {
                ++others;
                under += mainSeen ? 0 : 1;
            }
        }
        return {under, others};
    }

    platform::testing::VirtualDisplay m_display;
    platform::testing::TempDeviceRoot m_root;
    platform::testing::PtyPair m_receiver;
    QProcess m_korvel;

private:
    std::atomic<bool> m_sending{true};
    std::thread m_positions;
};

// The 中央子午线 tip comes up taking the keys, so the keypad's Enter confirms it, as on the handheld, where a
// window that opens is the one the keys reach. (A window system activates no window by itself; the tip has
// to ask for the keys.)
TEST(KorvelTipsOnScreen, TheMeridianTipTakesTheKeysAndEnterConfirmsIt) {
    KorvelFarFromTheMeridianOnScreen korvel;
    if (!korvel.Start())
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    // The program's window has the keys once it stands, as a display gives them to the program started.
    QString main;
    platform::testing::WaitUntil([&] { return !(main = korvel.Window("^Korvel ?<")).isEmpty(); }, 20000);
    korvel.m_display.Run({"windowfocus", "--sync", main});
    const auto tipShown = [&] { return !korvel.Window("^提示$").isEmpty(); };
    const bool shown = platform::testing::WaitUntil(tipShown, 30000);
    if (shown) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        korvel.m_display.Run({"key", "Return"});
    }
    const bool confirmed = shown && platform::testing::WaitUntil([&] { return !tipShown(); }, 3000);
    ASSERT_TRUE(shown) << "the tip never came up";
    EXPECT_TRUE(confirmed) << "Enter left the tip open";
}

// The tip belongs to the main window: it lies over it when it comes up at the first start, and stays over
// it when the main window is brought forward (Korvel started again on the same handheld), where the
// surveyor can read and confirm it.
TEST(KorvelTipsOnScreen, TheMeridianTipStaysOverTheMainWindow) {
    KorvelFarFromTheMeridianOnScreen korvel;
    if (!korvel.Start())
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    QString main, tip;
    platform::testing::WaitUntil([&] { return !(main = korvel.Window("^Korvel ?<")).isEmpty(); }, 20000);
    korvel.m_display.Run({"windowfocus", "--sync", main});
    ASSERT_TRUE(
        platform::testing::WaitUntil([&] { return !(tip = korvel.Window("^提示$")).isEmpty(); }, 30000))
        << "the tip never came up";
    // The watch ticks on while the tip is open.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto atFirst = korvel.UnderMain(main);
    EXPECT_EQ(atFirst.second, 2) << "the tip and its title bar";
    EXPECT_EQ(atFirst.first, 0) << "the tip opened behind the main window";
    QProcess again;
    QProcessEnvironment env = korvel.m_display.Environment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    again.setProcessEnvironment(env);
    again.start(KORVEL_EXE, {"--root", QString::fromStdString(korvel.m_root.Path().string()), "--nosplash"});
    ASSERT_TRUE(again.waitForFinished(20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto forward = korvel.UnderMain(main);
    EXPECT_EQ(forward.second, 2);
    EXPECT_EQ(forward.first, 0) << "the main window came forward over its tip";
}

} // namespace
