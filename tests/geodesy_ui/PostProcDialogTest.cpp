// The post-processing choices on their own: each starts on its first choice and hands out the one the
// surveyor takes; Korvel's parameter choice has its own caption, group and buttons.
#include "geodesy/ui/CPostProcDlgs.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::Click;

// These tests open the two choice dialogs modally and check both the state they start in and the
// choice they report. A handler registered with the driver inspects the fresh dialog, clicks a
// radio button and then OK; after DoModal returns, the test reads m_nChoice from the dialog
// object. Both registration calls run in SetUp because the parameter test opens the same class
// under two dialog ids.
class PostProcDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterPostProcDialogs();
        RegisterKorvelPostProcDialogs();
    }
    platform::testing::ModalDriver driver;
};

TEST_F(PostProcDialogTest, TheModeChoiceStartsOnFormatConversionAndHandsOutTheChoiceTaken) {
    // The position in this array is the value expected in m_nChoice, so the order matters:
    // IDC_TO_RAW at index 2 must give 2.
    const int radios[] = {CPostProcModeDlg::IDC_CONVERT, CPostProcModeDlg::IDC_TO_PLANE,
                          CPostProcModeDlg::IDC_TO_RAW};
    for (int choice = 0; choice < 3; ++choice) {
        // A new dialog for each round, so the starting selection is checked afresh and not
        // inherited from the previous click.
        CPostProcModeDlg dlg;
        driver.When(CPostProcModeDlg::IDD, [&](CDialog &d) {
            EXPECT_EQ(d.IsDlgButtonChecked(CPostProcModeDlg::IDC_CONVERT), UINT(BST_CHECKED));
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"数据后处理模式"));
            Click(d, radios[choice]);
            Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nChoice, choice);
    }
}

TEST_F(PostProcDialogTest, TheParameterChoiceStartsOnTheControlPointFileInBothPrograms) {
    for (UINT id : {CParamSourceDlg::IDD, CParamSourceDlg::IDD_KORVEL}) {
        // The id picks which of the two layouts the class opens with, and the handler below must
        // be registered under that same id.
        CParamSourceDlg dlg(nullptr, id);
        driver.When(id, [&](CDialog &d) {
            EXPECT_EQ(d.IsDlgButtonChecked(CParamSourceDlg::IDC_CONTROL_FILE), UINT(BST_CHECKED));
            CString caption, cancel;
            d.GetWindowText(caption);
            d.GetDlgItemText(IDCANCEL, cancel);
            EXPECT_EQ(caption, CString(id == CParamSourceDlg::IDD ? L"参数选择" : L"数据后处理--参数选择"));
            EXPECT_EQ(cancel, CString(id == CParamSourceDlg::IDD ? L"退出" : L"取消"));
            // Moves off the checked default, so the result proves that the click was taken over.
            Click(d, CParamSourceDlg::IDC_PROJECT);
            Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nChoice, CParamSourceDlg::kProject);
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

} // namespace
