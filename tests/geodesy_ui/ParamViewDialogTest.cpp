// The parameter view driven through the modal driver: every value of the record in its page's format.
#include "geodesy/ui/CParamViewDlg.h"
#include "geodesy/ui/ParamToolDialogs.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// These tests open the parameter view modally on a CCoordSysParam and read its controls back as
// text. Each test fills the fixture's record first and then calls WithView, which opens the
// dialog, runs the test's check while the window is up and closes it with OK. The pages are
// reached through the dialog's own members, either by index in m_tabs or as named page objects.
// The constant is one arc second in radians, pi / 648000, so that rotations can be written in
// seconds and stored in radians.
constexpr double kRadPerArcSecond = 4.84813681109536e-06;

class ParamViewDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterParamToolDialogs();
    }
    // Opens the view on the record, runs check while it is up, then closes it with OK.
    void WithView(const std::function<void(CParamViewDlg &)> &check) {
        // The handler has to be registered before DoModal, which does not return until the handler
        // ends the dialog. A failed ASSERT inside check returns only from check, so EndDialog
        // still runs and the test cannot hang on an open window.
        driver.When(IDD_PARAM_VIEW, [&](CDialog &d) {
            check(static_cast<CParamViewDlg &>(d));
            d.EndDialog(IDOK);
        });
        CParamViewDlg dlg(record);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    static CString Text(CWnd &page, int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }

    CCoordSysParam record;
    platform::testing::ModalDriver driver;
};

// Many of the values are stored in one unit and shown in another, so the expected texts pin the
// conversion as well as the number of decimals.
TEST_F(ParamViewDialogTest, ShowsEveryValueOfTheRecordInItsPageFormat) {
    record.nCoord = 1;
    record.szdDa = 6378140.0;
    record.szdDf = 298.257;
    record.szdCenter = 117.0;
    record.szlTx = 1000;
    record.szlTy = 500000;
    record.szdTk = 0.9996;
    record.szdTHigh = 52.5;
    // Decimal degrees in the record become degrees and minutes on the page: 0.5 degrees is 30
    // minutes, so 30.5 reads 30.300000.
    record.szdTlon = 30.5; // 30°30'
    record.szdCorrectionX = 1.5;
    record.szdCorrectionY = -0.25;
    record.szdCorrectionH = 0.123;
    record.nDifang = 1;
    record.szdCx1 = -12.5;
    record.szdCy1 = 3.25;
    // This angle is held in radians: 0.0087266 rad is 0.5 degrees, shown as 0.3000000000, that is
    // 0 degrees 30 minutes.
    record.szdCa1 = 0.008726646259971648; // 0°30'
    record.szdCk1 = 1.000002;
    // With the fit switched off the page reads 不使用, yet the coefficients set below must still be
    // shown. A2 to A5 are not set here, so their expected zeros come from the record's initial
    // values.
    record.nNiheMode = 0;
    record.szdNiheA0 = 0.5;
    record.szdNiheA1 = -0.25;
    record.szdNiheX0 = 2558000.5;
    record.szdNiheY0 = 435000.25;
    record.nSevenPar = 1;
    record.szddx = -95.5;
    record.szddy = 12.0;
    record.szddz = 0.125;
    // Stored as about 7.27e-06 rad and expected back as 1.500000 seconds.
    record.szdWx = 1.5 * kRadPerArcSecond;
    record.szdWy = -2.0 * kRadPerArcSecond;
    record.szdWz = 0.0;
    // The scale is shown in parts per million, so 2.5e-06 reads 2.500000.
    record.szddK = 2.5e-06;

    struct Expected {
        int page;
        int id;
        const wchar_t *text;
    };
    const Expected expected[] = {
        {0, IDC_VIEW_ELLIPSOID_NAME, L"国家80"},
        {0, IDC_VIEW_SEMI_MAJOR, L"6378140.000000"},
        {0, IDC_VIEW_FLATTENING, L"298.2570000000"},
        {0, IDC_VIEW_CENTRAL_MERIDIAN, L"117.000000"},
        {0, IDC_VIEW_X_CONSTANT, L"1000"},
        {0, IDC_VIEW_Y_CONSTANT, L"500000"},
        {0, IDC_VIEW_SCALE, L"0.99960000"},
        {0, IDC_VIEW_PROJECTION_HEIGHT, L"52.5000"},
        {0, IDC_VIEW_BASE_LATITUDE, L"30.300000"},
        {1, IDC_VIEW_CORRECTION_X, L"1.5000"},
        {1, IDC_VIEW_CORRECTION_Y, L"-0.2500"},
        {1, IDC_VIEW_CORRECTION_H, L"0.1230"},
        {1, IDC_VIEW_FOUR_USED, L"使用"},
        {1, IDC_VIEW_FOUR_DX, L"-12.5000000000"},
        {1, IDC_VIEW_FOUR_DY, L"3.2500000000"},
        {1, IDC_VIEW_FOUR_ROTATION, L"0.3000000000"},
        {1, IDC_VIEW_FOUR_SCALE, L"1.0000020000"},
        {2, IDC_VIEW_FIT_USED, L"不使用"},
        {2, IDC_VIEW_FIT_A0, L"0.5000000000"},
        {2, IDC_VIEW_FIT_A1, L"-0.2500000000"},
        {2, IDC_VIEW_FIT_A2, L"0.0000000000"},
        {2, IDC_VIEW_FIT_A3, L"0.0000000000"},
        {2, IDC_VIEW_FIT_A4, L"0.0000000000"},
        {2, IDC_VIEW_FIT_A5, L"0.0000000000"},
        {2, IDC_VIEW_FIT_X0, L"2558000.5000000000"},
        {2, IDC_VIEW_FIT_Y0, L"435000.2500000000"},
        {3, IDC_VIEW_SEVEN_USED, L"使用"},
        {3, IDC_VIEW_SEVEN_DX, L"-95.500000"},
        {3, IDC_VIEW_SEVEN_DY, L"12.000000"},
        {3, IDC_VIEW_SEVEN_DZ, L"0.125000"},
        {3, IDC_VIEW_SEVEN_RX, L"1.500000"},
        {3, IDC_VIEW_SEVEN_RY, L"-2.000000"},
        {3, IDC_VIEW_SEVEN_RZ, L"0.000000"},
        {3, IDC_VIEW_SEVEN_SCALE, L"2.500000"},
    };
    // The copy is compared after the dialog has closed with OK, to show that viewing and
    // confirming change nothing in the record.
    const CCoordSysParam before = record;
    WithView([&](CParamViewDlg &d) {
        // This must stop the check on a mismatch, because the table indexes pages 0 to 3.
        ASSERT_EQ(d.m_tabs.GetPageCount(), 4);
        for (const Expected &e : expected)
            EXPECT_EQ(Text(*d.m_tabs.GetPage(e.page), e.id), CString(e.text))
                << "page " << e.page << " control " << e.id;
    });
    EXPECT_TRUE(record == before);
}

// The values 5 and -1 lie just outside the known choices on either side and must give an empty
// name.
TEST_F(ParamViewDialogTest, NamesTheEllipsoidOfChoicesZeroToFourAndNoOther) {
    const struct {
        int choice;
        const wchar_t *name;
    } cases[] = {{0, L"北京54"}, {1, L"国家80"}, {2, L"WGS84"}, {3, L"WGS72"},
                 {4, L"自定义"}, {5, L""},       {-1, L""}};
    for (const auto &c : cases) {
        record.nCoord = c.choice;
        WithView([&](CParamViewDlg &d) {
            EXPECT_EQ(Text(d.m_ellipsoidPage, IDC_VIEW_ELLIPSOID_NAME), CString(c.name))
                << "choice " << c.choice;
        });
    }
}

TEST_F(ParamViewDialogTest, OpensMaximisedOnTheProjectionTabAndSwitchesPagesByTab) {
    // Set for the last assertion of this test, which expects 不使用 on the seven-parameter page.
    record.nSevenPar = 0;
    WithView([&](CParamViewDlg &d) {
        CRect dialog, tabs;
        d.GetClientRect(dialog);
        d.m_tabs.GetClientRect(tabs);
        EXPECT_EQ(dialog.Width(), 240);
        EXPECT_EQ(tabs.Width(), dialog.Width());
        EXPECT_EQ(tabs.Height(), dialog.Height());

        EXPECT_EQ(d.m_tabs.GetItemCount(), 4);
        EXPECT_TRUE(d.m_ellipsoidPage.IsWindowVisible());
        EXPECT_FALSE(d.m_sevenParamPage.IsWindowVisible());
        platform::testing::SaveSnapshot(d, L"param-view-projection.png");

        // Indexed by page number. Entry 0 is null because the first page's snapshot is already
        // taken above and the loop starts at 1.
        const wchar_t *snapshots[] = {nullptr, L"param-view-four.png", L"param-view-height-fit.png",
                                      L"param-view-seven.png"};
        for (int i = 1; i < 4; ++i) {
            ASSERT_TRUE(platform::testing::ChooseTab(d.m_tabs, i));
            // Pending events are handled before visibility is checked and the snapshot is taken.
            platform::testing::ProcessEvents();
            EXPECT_TRUE(d.m_tabs.GetPage(i)->IsWindowVisible());
            EXPECT_FALSE(d.m_ellipsoidPage.IsWindowVisible());
            platform::testing::SaveSnapshot(d, snapshots[i]);
        }
        EXPECT_EQ(Text(d.m_sevenParamPage, IDC_VIEW_SEVEN_USED), CString(L"不使用"));
    });
}

} // namespace
