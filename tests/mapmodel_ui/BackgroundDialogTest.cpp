/*
 * Drives the background picture dialog as a user would, in an offscreen application, and checks
 * which of its members and which image result. Each test sets the members, registers a handler
 * with the driver and calls DoModal; the handler then reads, types and clicks in the open dialog
 * and ends by closing it. The browse test also replaces the file chooser with a scripted one and
 * serves bitmaps from a temporary device root.
 */
#include "mapmodel/ui/CBackgroundDlg.h"
#include "mapmodel/ui/CDib.h"

#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 24-bit bitmap of 2 x 1 pixels laid out by hand: file header, 40-byte info header, one padded row.
std::string TinyBmp() {
    // The size field is 62: 54 bytes of headers plus one row. Two pixels of 3 bytes make 6, padded
    // to 8 because bitmap rows end on a multiple of 4.
    const unsigned char bytes[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, // file header
                                   40,  0,   0,  0, 2, 0, 0, 0, 1, 0, 0,  0, 1, 0,
                                   24,  0,   0,  0, 0, 0, // size, width, height, planes, bits
                                   0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0,
                                   0,   0,   0,  0, 0, 0,        // image size .. important colours
                                   1,   2,   3,  4, 5, 6, 0, 0}; // the row, padded to 8 bytes
    // The length is passed explicitly, since the bytes contain zeros that would end a C string
    // early.
    return std::string(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

class BackgroundDialog : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterBackgroundDialog();
    }
    // The chooser outlives the test that sets it, and the browse test's lambda refers to that
    // test's local variables, so it must be dropped before another test runs.
    void TearDown() override { SetBackgroundFileChooser({}); }

    platform::testing::ModalDriver driver;
    platform::testing::TempDeviceRoot root;
};

CString Text(CWnd &dlg, int id) {
    CString s;
    dlg.GetDlgItemText(id, s);
    return s;
}

// The id must belong to a button in the dialog: the cast is unchecked and the pointer is used at
// once.
int Check(CWnd &dlg, int id) {
    return static_cast<CButton *>(dlg.GetDlgItem(id))->GetCheck();
}

TEST_F(BackgroundDialog, ShowsTheMembersAndOkTakesTheEntries) {
    CDib image;
    CBackgroundDlg dlg(&image);
    dlg.m_szBackBmpfile = L"\\Maps\\plan.bmp";
    dlg.m_nUseBack = 1;
    dlg.m_dMapEast = 500123.25;
    dlg.m_dMapNorth = 3400456.5;
    // Registered before DoModal, which does not return until the dialog closes. A handler must
    // therefore end with a click that closes it, or the test would wait on.
    driver.When(IDD_BACKGROUND, [&](CDialog &d) {
        EXPECT_EQ(Text(d, IDC_BACKGROUND_FILE), CString(L"\\Maps\\plan.bmp"));
        EXPECT_EQ(Text(d, IDC_BACKGROUND_EAST), CString(L"500123.25"));
        EXPECT_EQ(Text(d, IDC_BACKGROUND_NORTH), CString(L"3400456.5"));
        EXPECT_EQ(Check(d, IDC_BACKGROUND_OVERLAY), 1);
        EXPECT_EQ(Check(d, IDC_BACKGROUND_BL_MODE), 0);
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, CString(L"背景图设置"));
        // Each click toggles: the overlay goes from 1 to 0 and the BL mode from 0 to 1, which are
        // the values expected after OK.
        platform::testing::Click(d, IDC_BACKGROUND_OVERLAY);
        platform::testing::Click(d, IDC_BACKGROUND_BL_MODE);
        platform::testing::TypeText(d, IDC_BACKGROUND_EAST, L"1000.5");
        platform::testing::TypeText(d, IDC_BACKGROUND_NORTH, L"2000");
        platform::testing::TypeText(d, IDC_BACKGROUND_FILE, L"\\other.bmp");
        platform::testing::Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nUseBack, 0);
    EXPECT_EQ(dlg.m_nBlMode, 1);
    EXPECT_EQ(dlg.m_dMapEast, 1000.5);
    EXPECT_EQ(dlg.m_dMapNorth, 2000.0);
    EXPECT_EQ(dlg.m_szBackBmpfile, CString(L"\\other.bmp"));
    EXPECT_TRUE(image.IsEmpty()); // only browsing loads an image
}

// A corner the job's ".ini" would refuse at the next start (beyond a million kilometres) is refused where
// it is typed: OK does not close the dialog.
TEST_F(BackgroundDialog, ACornerTheJobFileCannotHoldIsRefused) {
    platform::testing::ScriptedMessageBox boxes;
    // The third value is the tight one: a million kilometres is 1000000000 metres, and it lies one
    // metre beyond. The second shows that the limit holds for negative values too.
    for (const auto &[field, text] :
         {std::pair{IDC_BACKGROUND_EAST, L"1e12"}, std::pair{IDC_BACKGROUND_NORTH, L"-1e300"},
          std::pair{IDC_BACKGROUND_EAST, L"1000000001"}}) {
        SCOPED_TRACE(text);
        // The boxes are shared by the passes, so clearing them makes the count of 1 below mean
        // this pass alone.
        boxes.Clear();
        boxes.Answer(IDOK);
        CDib image;
        CBackgroundDlg dlg(&image);
        bool stayedOpen = false;
        driver.When(IDD_BACKGROUND, [&](CDialog &d) {
            platform::testing::TypeText(d, field, text);
            platform::testing::Click(d, IDOK);
            // Noted before Cancel is clicked, because afterwards the dialog is closed in either
            // case.
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            platform::testing::Click(d, IDCANCEL);
        });
        // Had OK closed the dialog, the result would be IDOK.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
}

TEST_F(BackgroundDialog, CancelKeepsTheMembers) {
    // No image is needed, as this test never browses.
    CBackgroundDlg dlg(nullptr);
    EXPECT_EQ(dlg.m_szBackBmpfile, CString(L""));
    EXPECT_EQ(dlg.m_nUseBack, 0);
    EXPECT_EQ(dlg.m_dMapEast, 0.0);
    // 7 differs both from the default 0 and from the typed 99, so a reset or a stray write would
    // show.
    dlg.m_dMapEast = 7.0;
    driver.When(IDD_BACKGROUND, [&](CDialog &d) {
        platform::testing::TypeText(d, IDC_BACKGROUND_EAST, L"99");
        platform::testing::Click(d, IDC_BACKGROUND_OVERLAY);
        platform::testing::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_dMapEast, 7.0);
    EXPECT_EQ(dlg.m_nUseBack, 0);
}

// Browsing loads the chosen file into the map's image at once and shows the image's corner; a file
// without its world file still becomes the path (the image is then empty and the corner is the last
// transform's); cancelling the file dialog changes nothing.
TEST_F(BackgroundDialog, BrowsingLoadsTheChosenImageAndShowsItsCorner) {
    root.WriteFile("Maps/plan.bmp", TinyBmp());
    // Line five of a world file is the east and line six the north of the upper left; the dialog
    // shows both as they stand, with no half-pixel shift.
    root.WriteFile("Maps/plan.tfw", "0.5\n0\n0\n-0.5\n500100.5\n3400200.25\n");
    root.WriteFile("Maps/bare.bmp", TinyBmp());
    struct Pick {
        bool ok;
        const wchar_t *path;
    };
    // Handed out in this order, one for each click on Browse, so the handler may click no more
    // than three times.
    std::vector<Pick> picks = {
        {false, L"\\ignored.bmp"}, {true, L"\\Maps\\plan.bmp"}, {true, L"\\Maps\\bare.bmp"}};
    std::size_t next = 0;
    std::vector<CString> filters, initialNames;
    SetBackgroundFileChooser([&](const CString &filter, const CString &initial, CString &chosen) {
        filters.push_back(filter);
        initialNames.push_back(initial);
        const Pick p = picks[next++];
        // The path is set even when the answer is false, so the dialog must go by the answer and
        // not by the path.
        chosen = p.path;
        return p.ok;
    });
    CDib image;
    CBackgroundDlg dlg(&image);
    dlg.m_szBackBmpfile = L"\\old.bmp";
    driver.When(IDD_BACKGROUND, [&](CDialog &d) {
        platform::testing::Click(d, IDC_BACKGROUND_BROWSE);
        EXPECT_EQ(Text(d, IDC_BACKGROUND_FILE), CString(L"\\old.bmp"));
        EXPECT_TRUE(image.IsEmpty());

        platform::testing::Click(d, IDC_BACKGROUND_BROWSE);
        EXPECT_EQ(Text(d, IDC_BACKGROUND_FILE), CString(L"\\Maps\\plan.bmp"));
        EXPECT_EQ(Text(d, IDC_BACKGROUND_EAST), CString(L"500100.5"));
        EXPECT_EQ(Text(d, IDC_BACKGROUND_NORTH), CString(L"3400200.25"));
        EXPECT_FALSE(image.IsEmpty());

        // The bitmap itself is sound but has no world file, so the image loaded by the previous
        // click is dropped while the path is still taken.
        platform::testing::Click(d, IDC_BACKGROUND_BROWSE);
        EXPECT_EQ(Text(d, IDC_BACKGROUND_FILE), CString(L"\\Maps\\bare.bmp"));
        EXPECT_TRUE(image.IsEmpty());
        platform::testing::Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_szBackBmpfile, CString(L"\\Maps\\bare.bmp"));
    // Still the corner read with plan.bmp, as the failed load brought no new one.
    EXPECT_EQ(dlg.m_dMapEast, 500100.5);
    // An ASSERT, because the first entries are read next. The cancelled click counts too, since
    // the chooser was asked.
    ASSERT_EQ(filters.size(), 3u);
    // The usual Windows filter form: a description, a pattern, and a double bar at the end.
    EXPECT_EQ(filters[0], CString(L"背景文件(*.bmp)|*.bmp||"));
    EXPECT_EQ(initialNames[0], CString(L"*.bmp"));
}

} // namespace
