// Korvel's warning tips as the surveyor meets them: the 中央子午线 tip due while a dialog waits for its
// answer, and a tip left open when the job changes. The watch timer is ticked by hand.
#include "KorvelSimTest.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/frame/CNewJobDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>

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

} // namespace
