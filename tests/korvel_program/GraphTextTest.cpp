// The angle text, the line clipping and the point filter dialog of Korvel's screens, with
// the values written by hand from their rules.
#include "korvel/job/GraphText.h"
#include "korvel/coordsys/CPointFilterDlg.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <Qt>

namespace {

TEST(FormatDegreesDms, CutsSecondsAndCarriesOnlyWithin0001OfSixty) {
    const struct {
        double degrees;
        const wchar_t *packed;
        const wchar_t *signs;
    } cases[] = {
        {30.5, L"30.3000", L"30°30′00″"},        {-30.5, L"30.3000", L"30°30′00″"},
        {30.99999999, L"31.0000", L"31°00′00″"}, // seconds 59.999964
        {30.9999999, L"30.5959", L"30°59′59″"},  // seconds 59.99964: cut, not carried
        {0.0, L"0.0000", L"0°00′00″"},           {123.25, L"123.1500", L"123°15′00″"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatDegreesDms(c.degrees, 0), CString(c.packed)) << c.degrees;
        EXPECT_EQ(FormatDegreesDms(c.degrees, 1), CString(c.signs)) << c.degrees;
    }
}

TEST(ClipLineToRect, KeepsInsideSegmentsCutsCrossingOnesAndDropsOutsideOnes) {
    CPoint a, b;
    // Inside: unchanged.
    EXPECT_EQ(ClipLineToRect(10, 10, 50, 40, 0, 0, 100, 100, a, b), 1);
    EXPECT_EQ(a, CPoint(10, 10));
    EXPECT_EQ(b, CPoint(50, 40));
    // Completely left of the rectangle.
    EXPECT_EQ(ClipLineToRect(-50, 10, -10, 90, 0, 0, 100, 100, a, b), 0);
    EXPECT_EQ(a, CPoint(-1000, -1000));
    EXPECT_EQ(b, CPoint(-1000, -1000));
    // Crossing the left and the right side: moved onto both.
    EXPECT_EQ(ClipLineToRect(-50, 50, 150, 50, 0, 0, 100, 100, a, b), 1);
    EXPECT_EQ(a, CPoint(0, 50));
    EXPECT_EQ(b, CPoint(100, 50));
    // A vertical segment through the top: x stays, y is the top.
    EXPECT_EQ(ClipLineToRect(30, -20, 30, 60, 0, 0, 100, 100, a, b), 1);
    EXPECT_EQ(a, CPoint(30, 0));
    EXPECT_EQ(b, CPoint(30, 60));
    // A diagonal from the lower right corner outside: y = 1 + (100 - 1) * 1 ... truncated toward zero.
    EXPECT_EQ(ClipLineToRect(0, 0, 200, 300, 0, 0, 100, 100, a, b), 1);
    EXPECT_EQ(a, CPoint(0, 0));
    EXPECT_EQ(b, CPoint(66, 100));
    int code = 0;
    ComputeOutCode(-1, 101, code, 0, 0, 100, 100);
    EXPECT_EQ(code, 5);
    ComputeOutCode(101, -1, code, 0, 0, 100, 100);
    EXPECT_EQ(code, 10);
}

TEST(PointFilterDialog, ShowsTheOpenersSwitchesAndHandsBackTheChanged) {
    platform::testing::EnsureOffscreenApp();
    RegisterPointFilterDialog();
    platform::testing::ModalDriver driver;
    int shownTerrain = -1;
    driver.When(IDD_POINT_FILTER, [&](CDialog &dlg) {
        shownTerrain = dlg.IsDlgButtonChecked(IDC_FILTER_TERRAIN);
        EXPECT_TRUE(platform::testing::Click(dlg, IDC_FILTER_REFERENCE));
        // No button says OK: the Enter key takes what is ticked.
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Return));
    });
    CPointFilterDlg dlg;
    dlg.m_bTerrain = 1;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownTerrain, 1);
    EXPECT_EQ(dlg.m_bTerrain, 1);
    EXPECT_EQ(dlg.m_bReference, 1);
    EXPECT_EQ(dlg.m_bValid, 0);
}

} // namespace
