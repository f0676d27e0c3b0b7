// The splash window, the system information dialog and the base-station warning.
#include "common/ui/CDialogTipBaseID.h"
#include "common/ui/CSplashWindow.h"
#include "common/ui/CSystemInfoDlg.h"
#include "common/ui/CommonDialogs.h"
#include "platform/Numbers.h"
#include "platform/SystemStatus.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/ResourceImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

class ShellDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        // The dialogs are created from registered templates, so this has to come before a test
        // opens one.
        common_ui::RegisterCommonDialogs();
    }
};

TEST_F(ShellDialogs, SplashShowsOnlyWhenEnabledWithItsBitmapAndOnlyOnce) {
    // The enabled flag, the single instance and the registered bitmaps are shared by the whole
    // process. The test therefore starts from no bitmaps and clears up at its end, so that later
    // tests see no splash.
    platform::ResourceImages::Clear();
    CSplashWindow::EnableSplash(TRUE);
    CSplashWindow::ShowSplash(nullptr);
    EXPECT_EQ(CSplashWindow::Instance(), nullptr) << "no bitmap 141: no splash, no message";

    // One colour per pixel, 40 by 30, thus 1200 entries. The splash window takes its size from
    // this bitmap.
    platform::ResourceImages::RegisterBitmapPixels(CSplashWindow::IDB_SPLASH, 40, 30,
                                                   std::vector<COLORREF>(40 * 30, RGB(0, 128, 255)));
    CSplashWindow::EnableSplash(FALSE);
    CSplashWindow::ShowSplash(nullptr);
    EXPECT_EQ(CSplashWindow::Instance(), nullptr) << "disabled";

    CSplashWindow::EnableSplash(TRUE);
    CSplashWindow::ShowSplash(nullptr);
    CSplashWindow *splash = CSplashWindow::Instance();
    ASSERT_NE(splash, nullptr);
    CRect r;
    splash->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 30);
    EXPECT_TRUE(splash->IsTimerSet(CSplashWindow::TimerId));
    CSplashWindow::ShowSplash(nullptr);
    EXPECT_EQ(CSplashWindow::Instance(), splash) << "a second call makes no second splash";

    // Fires the timer directly instead of waiting for it. The instance is gone as soon as the
    // handler has run, before events are processed.
    ASSERT_TRUE(platform::testing::FireTimer(*splash, CSplashWindow::TimerId));
    EXPECT_EQ(CSplashWindow::Instance(), nullptr);
    platform::testing::ProcessEvents();
    platform::ResourceImages::Clear();
    CSplashWindow::EnableSplash(FALSE);
}

TEST_F(ShellDialogs, MemoryFiguresAreWholeKilobytesRoundedDown) {
    // Used is the difference of the two rounded figures, not the rounded difference in bytes. With
    // 10240 and 5000 bytes, total is 10 and free is 4 (4.88 cut off), so used is 6, although 5240
    // bytes alone would give 5. This way used and free always add up to the total shown. The sizes
    // are 64 bits wide because the larger rows do not fit in 32.
    const struct {
        std::uint64_t total, free;
        const wchar_t *totalKb, *usedKb, *freeKb;
    } cases[] = {
        {1048576, 1048575, L"1024", L"1", L"1023"},
        {0, 0, L"0", L"0", L"0"},
        {0xFFFFFFFF, 1023, L"4194303", L"4194303", L"0"},
        {10240, 5000, L"10", L"6", L"4"},
        // A host's 16 GiB of memory with 5 GiB free, and a 1 TB disk: whole figures, no clamping.
        {17179869184ull, 5368709120ull, L"16777216", L"11534336", L"5242880"},
        {1000000000000ull, 1024, L"976562500", L"976562499", L"1"},
    };
    for (const auto &c : cases) {
        CString total, used, free;
        CSystemInfoDlg::FormatMemoryFigures(c.total, c.free, total, used, free);
        EXPECT_EQ(total, CString(c.totalKb)) << c.total;
        EXPECT_EQ(used, CString(c.usedKb)) << c.total;
        EXPECT_EQ(free, CString(c.freeKb)) << c.total;
    }
}

TEST_F(ShellDialogs, SystemInformationShowsTheHostsWholeFiguresAndItsBattery) {
    platform::testing::ModalDriver driver;
    std::vector<CString> texts;
    driver.When(CSystemInfoDlg::IDD, [&](CDialog &dlg) {
        // The texts are copied out while the dialog is open, as its controls are gone after
        // DoModal. Their order here fixes the indexes used below: 0 is the memory total, 2 to 4
        // are the battery values.
        for (int id : {CSystemInfoDlg::IDC_PROGRAM_TOTAL, CSystemInfoDlg::IDC_STORAGE_FREE,
                       CSystemInfoDlg::IDC_BATTERY_PERCENT, CSystemInfoDlg::IDC_BATTERY_TEMPERATURE,
                       CSystemInfoDlg::IDC_BATTERY_VOLTAGE}) {
            CString text;
            dlg.GetDlgItemText(id, text);
            texts.push_back(text);
        }
        dlg.EndDialog(IDOK);
    });
    CSystemInfoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(texts.size(), 5u);
    // The kernel's own count of the memory, in KB.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long memTotalKb = 0;
    // Takes the first word of each line and skips the rest, up to 4096 characters, until the
    // wanted key is read; the number is then next in the stream. If the file cannot be opened, the
    // loop ends at once and the count stays 0.
    while (meminfo >> key && key != "MemTotal:")
        meminfo.ignore(1 << 12, '\n');
    meminfo >> memTotalKb;
    // Comparing doubles for equality is sound here, since whole numbers of this size are held
    // exactly.
    EXPECT_EQ(_wtof(texts[0]), double(memTotalKb));
    // Nothing fills the battery values, on any machine: they read 0.
    EXPECT_EQ(texts[2], CString(L"0"));
    EXPECT_EQ(texts[3], CString(L"0"));
    EXPECT_EQ(texts[4], CString(L"0"));
}

TEST_F(ShellDialogs, BaseWarningShowsItsTextAndGoesAwayOnOk) {
    // Counts are compared with this starting value, so a warning left over from elsewhere does not
    // disturb the test.
    const int before = CDialogTipBaseID::LiveCount();
    // Created with new and not deleted here: the live count falling back after OK shows that the
    // dialog frees itself. The pointers must not be used once their dialog has been closed. The
    // text is set before Create, which carries it into the control.
    auto *tip = new CDialogTipBaseID(nullptr);
    tip->m_strText = L"当前基站:0002  原基站:0001\r\n距离:12.345";
    ASSERT_TRUE(tip->Create());
    EXPECT_TRUE(tip->IsWindowVisible());
    CString text;
    tip->GetDlgItemText(CDialogTipBaseID::IDC_TEXT, text);
    EXPECT_EQ(text, CString(L"当前基站:0002  原基站:0001\r\n距离:12.345"));
    auto *second = new CDialogTipBaseID(nullptr);
    ASSERT_TRUE(second->Create());
    EXPECT_EQ(CDialogTipBaseID::LiveCount(), before + 2) << "two warnings in a row, two dialogs";

    // The second lies over the first: its 确定 first, then the first's.
    EXPECT_TRUE(platform::testing::Click(*second, IDOK));
    // Lets the closing of the upper dialog finish before the lower one is clicked.
    platform::testing::ProcessEvents();
    EXPECT_TRUE(platform::testing::Click(*tip, IDOK));
    // The objects need not be gone by the time Click returns, so the test waits for the count
    // instead of reading it once.
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return CDialogTipBaseID::LiveCount() == before; }));
}

} // namespace
