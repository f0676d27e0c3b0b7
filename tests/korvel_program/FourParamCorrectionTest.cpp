// 坐标系统 → 四参数 → 设置: a correction typed by hand is kept across a restart.
#include "KorvelProgramTest.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Types three corrections into the four-parameter dialog, closes and restarts the program, then
// reads the same fields back. Both visits go through one helper that takes a script for the inner
// dialog, so they differ only in what is done there.
class FourParamCorrection : public korvel_test::KorvelProgram {};

TEST_F(FourParamCorrection, ATypedCorrectionIsShownAgainAfterARestart) {
    // 坐标系统 from the menu, its 四参数 page's 设置 tapped, the script run in 设置四参数.
    const auto inSetFourParam = [&](const std::function<void(CDialog &)> &script) {
        // The dialogs nest: the tap on the settings button opens the inner one, so each script has
        // to end it before the outer handler can go on to its title bar.
        platform::testing::ModalDriver driver;
        driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
            auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
            EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, 1));
            EXPECT_TRUE(hand::TapControl(view.m_fourParamPage, IDC_KPV_SET));
            EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
        });
        driver.When(IDD_SET_FOUR_PARAM, script);
        // A failed ASSERT leaves only this lambda; the test body carries on after it.
        ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
        EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_KORVEL_PARAM_VIEW, IDD_SET_FOUR_PARAM}));
    };
    inSetFourParam([](CDialog &dlg) {
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_SF_CORRECTION_X, L"-5"));
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_SF_CORRECTION_Y, L"12.5"));
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_SF_CORRECTION_H, L"3"));
        EXPECT_TRUE(hand::TapControl(dlg, IDOK));
    });
    Close();
    Start();
    CString x, y, h;
    inSetFourParam([&](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_SF_CORRECTION_X, x);
        dlg.GetDlgItemText(IDC_SF_CORRECTION_Y, y);
        dlg.GetDlgItemText(IDC_SF_CORRECTION_H, h);
        EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
    });
    // Compared as numbers, so -5 and -5.000 both pass; a text left empty reads as 0 and fails,
    // since no expected value is 0.
    EXPECT_EQ(_wtof(x), -5.0) << platform::ToUtf8(x.GetString());
    EXPECT_EQ(_wtof(y), 12.5);
    EXPECT_EQ(_wtof(h), 3.0);
}

} // namespace
