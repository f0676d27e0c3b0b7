/*
 * Drives the modal line attribute dialog offscreen and checks what it shows and what it writes
 * back. Each test queues a callback with the driver, then calls RunLineAttrDialog, which runs the
 * callback while the dialog is open and returns true for OK and false for Cancel.
 */
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/CLineAttrDlg.h"

#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {
namespace line_attr_dialog_test {

class LineAttrDialog : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterLineAttrDialog();
    }
    platform::testing::ModalDriver driver;
};

CString Text(CWnd &dlg, int id) {
    CString s;
    dlg.GetDlgItemText(id, s);
    return s;
}

LineProperties Segment(SHORT layer) {
    // The two ends differ in every coordinate, so a field wired to the wrong end or axis shows up
    // in the checks.
    return LineProperties{layer, 204101.0, MapPoint3{500.25, 3000.5, 10.0}, MapPoint3{510.0, 3010.0, 11.5}};
}

TEST_F(LineAttrDialog, ShowsTheSegmentsLayerForEveryLayer) {
    for (SHORT layer = 0; layer < kMapLayerCount; ++layer) {
        CString shown;
        // Register this before the dialog runs and let it click a button, because the modal call
        // returns only once the dialog is closed.
        driver.When(IDD_LINE_ATTR, [&](CDialog &d) {
            shown = Text(d, IDC_LINE_LAYER);
            platform::testing::Click(d, IDCANCEL);
        });
        LineProperties values = Segment(layer);
        EXPECT_FALSE(RunLineAttrDialog(values));
        EXPECT_EQ(shown, CString(g_layerNames[layer])) << layer;
    }
}

TEST_F(LineAttrDialog, OkTakesTheTypedPointsAndTheChosenLayer) {
    driver.When(IDD_LINE_ATTR, [&](CDialog &d) {
        // The dialog's X field holds the point's y and its Y field holds x: 3000.5 appears under
        // X, and the 3020 typed into the end's X lands in values.end.y.
        EXPECT_EQ(Text(d, IDC_LINE_START_X), CString(L"3000.5"));
        EXPECT_EQ(Text(d, IDC_LINE_START_Y), CString(L"500.25"));
        platform::testing::TypeText(d, IDC_LINE_END_H, L"12.75");
        platform::testing::TypeText(d, IDC_LINE_END_X, L"3020");
        platform::testing::ChooseItem(d, IDC_LINE_LAYER, 9);
        platform::testing::Click(d, IDOK);
    });
    LineProperties values = Segment(2);
    ASSERT_TRUE(RunLineAttrDialog(values));
    EXPECT_EQ(values.layer, 9);
    EXPECT_EQ(values.end.height, 12.75);
    EXPECT_EQ(values.end.y, 3020.0);
    EXPECT_EQ(values.end.x, 510.0);
    EXPECT_EQ(values.start.x, 500.25);
    EXPECT_EQ(values.code, 204101.0);
}

TEST_F(LineAttrDialog, CancelLeavesTheValues) {
    driver.When(IDD_LINE_ATTR, [&](CDialog &d) {
        platform::testing::TypeText(d, IDC_LINE_END_H, L"99");
        platform::testing::ChooseItem(d, IDC_LINE_LAYER, 4);
        platform::testing::Click(d, IDCANCEL);
    });
    LineProperties values = Segment(2);
    EXPECT_FALSE(RunLineAttrDialog(values));
    EXPECT_EQ(values.layer, 2);
    EXPECT_EQ(values.end.height, 11.5);
}

} // namespace line_attr_dialog_test
} // namespace
