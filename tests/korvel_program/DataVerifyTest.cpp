// 数据验证 from Korvel's menu: the live epoch shows as the frame sends it, "前" and "后" take only a fixed
// solution, the differences are after less before, and 验证 sends the RTK reset to
// the receiver twice (read on the receiver's end of the port); the down arrow opens it over the stake-out
// screens.
#include "KorvelSimTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <utility>

namespace {

using platform::testing::Click;

// A BESTPOSA log of the capture's first position with the solution type given, its CRC computed anew.
std::string BestPos(const char *type, double latitude, double longitude) {
    char body[400];
    std::snprintf(
        body, sizeof body,
        "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,%s,%.11f,%.11f,"
        "1097.6822,-17.0000,WGS84,0.0136,0.0118,0.0311,\"\",0.000,0.000,18,18,18,0,00,02,11,01",
        type, latitude, longitude);
    std::uint32_t crc = 0;
    for (const char *c = body; *c; ++c) {
        crc ^= std::uint8_t(*c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    char line[480];
    std::snprintf(line, sizeof line, "#%s*%08x\r\n", body, crc);
    return line;
}

CString Text(CDialog &dlg, UINT id) {
    CString text;
    dlg.GetDlgItemText(int(id), text);
    return text;
}

class DataVerify : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        m_receiverPort.Receive(4096, 500); // the start-up set-up
    }
    // The receiver sends an epoch; the frame hands it to the verification window once it has read it.
    void Receive(CDialog &dlg, const char *type, double latitude, double longitude) {
        dlg.SetDlgItemText(IDC_VERIFY_LIVE_X, L"");
        ASSERT_TRUE(m_receiverPort.Send(BestPos(type, latitude, longitude)));
        ASSERT_TRUE(
            platform::testing::WaitUntil([&] { return !Text(dlg, IDC_VERIFY_LIVE_X).IsEmpty(); }, 5000));
    }
    std::vector<CString> Texts() const {
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(DataVerify, BeforeResetAfterGivesTheDifferencesOfTwoFixedPositions) {
    platform::testing::ModalDriver driver;
    std::string sent;
    CString beforeX, beforeY, afterX, afterY, status;
    driver.When(IDD_DATA_VERIFY, [&](CDialog &dlg) {
        // A float solution: every button refuses and nothing is taken or sent.
        Receive(dlg, "FLOAT", 51.15043874397, -114.03066788586);
        for (UINT button : {IDC_VERIFY_BEFORE, IDC_VERIFY_RESET, IDC_VERIFY_AFTER})
            Click(dlg, int(button));
        EXPECT_EQ(Text(dlg, IDC_VERIFY_BEFORE_X), CString());
        // Fixed: "后" before "前" reads the empty before texts as 0, so the differences are the after
        // coordinates themselves; then 前, 验证, and 后 once the receiver has fixed again.
        Receive(dlg, "NARROW_INT", 51.15043874397, -114.03066788586);
        status = Text(dlg, IDC_VERIFY_STATUS);
        Click(dlg, IDC_VERIFY_AFTER);
        EXPECT_EQ(Text(dlg, IDC_VERIFY_BEFORE_X), CString());
        for (const auto &[after, difference] :
             {std::pair{IDC_VERIFY_AFTER_X, IDC_VERIFY_DX}, std::pair{IDC_VERIFY_AFTER_Y, IDC_VERIFY_DY},
              std::pair{IDC_VERIFY_AFTER_H, IDC_VERIFY_DH}}) {
            EXPECT_EQ(Text(dlg, after), Text(dlg, IDC_VERIFY_LIVE_X + (after - IDC_VERIFY_AFTER_X)));
            EXPECT_EQ(Text(dlg, difference), Text(dlg, after)) << difference;
        }
        Click(dlg, IDC_VERIFY_BEFORE);
        beforeX = Text(dlg, IDC_VERIFY_BEFORE_X);
        beforeY = Text(dlg, IDC_VERIFY_BEFORE_Y);
        EXPECT_EQ(beforeX, Text(dlg, IDC_VERIFY_LIVE_X));
        Click(dlg, IDC_VERIFY_RESET);
        sent = m_receiverPort.Receive(4096, 1500);
        Receive(dlg, "NARROW_INT", 51.15053874397, -114.03056788586);
        Click(dlg, IDC_VERIFY_AFTER);
        afterX = Text(dlg, IDC_VERIFY_AFTER_X);
        afterY = Text(dlg, IDC_VERIFY_AFTER_Y);
        EXPECT_EQ(Text(dlg, IDC_VERIFY_DX),
                  FormatString(L"%.3f", std::wcstod(afterX, nullptr) - std::wcstod(beforeX, nullptr)));
        EXPECT_EQ(Text(dlg, IDC_VERIFY_DY),
                  FormatString(L"%.3f", std::wcstod(afterY, nullptr) - std::wcstod(beforeY, nullptr)));
        EXPECT_EQ(Text(dlg, IDC_VERIFY_DH), CString(L"0.000"));
        // 验证 again: the after position is emptied for the next fix, the differences stay to be read.
        const CString dx = Text(dlg, IDC_VERIFY_DX);
        Click(dlg, IDC_VERIFY_RESET);
        Receive(dlg, "NARROW_INT", 51.15053874397, -114.03056788586);
        for (UINT id : {IDC_VERIFY_AFTER_X, IDC_VERIFY_AFTER_Y, IDC_VERIFY_AFTER_H})
            EXPECT_EQ(Text(dlg, id), CString()) << id;
        EXPECT_EQ(Text(dlg, IDC_VERIFY_DX), dx);
        EXPECT_EQ(Text(dlg, IDC_VERIFY_BEFORE_X), beforeX);
        // The window has no button to close it: its title bar's close box (closing on the next turn).
        EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
        platform::testing::ProcessEvents();
    });
    ASSERT_TRUE(Choose(ID_DATA_VERIFY));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_DATA_VERIFY});
    EXPECT_EQ(driver.LeftOpen(), std::vector<UINT>{});
    // Twice, each with the line end the port adds to every command.
    EXPECT_EQ(korvel_test::Count(sent, "rtkcommand reset\r\n\r\n"), 2u) << sent;
    EXPECT_EQ(Texts(), (std::vector<CString>{L"请在状态为固定解后再获取!", L"请在状态为固定解后再验证!",
                                             L"请在状态为固定解后再获取!"}));
    // The second fix lies 0.0001° north and east of the first: metres apart on the job's grid.
    EXPECT_GT(std::hypot(std::wcstod(afterX, nullptr) - std::wcstod(beforeX, nullptr),
                         std::wcstod(afterY, nullptr) - std::wcstod(beforeY, nullptr)),
              5.0);
    EXPECT_EQ(status.Left(1), CString(L"(")) << status.GetString();
}

// "前" taken anew starts another check: the differences shown were those of the earlier position and go,
// until "后" gives the new ones.
TEST_F(DataVerify, ANewBeforePositionTakesAwayTheDifferencesOfTheOldOne) {
    platform::testing::ModalDriver driver;
    CString earlierX, earlierY, afterNew;
    std::vector<CString> shownAfterNewBefore;
    driver.When(IDD_DATA_VERIFY, [&](CDialog &dlg) {
        Receive(dlg, "NARROW_INT", 51.15043874397, -114.03066788586);
        Click(dlg, IDC_VERIFY_BEFORE);
        Receive(dlg, "NARROW_INT", 51.15053874397, -114.03056788586);
        Click(dlg, IDC_VERIFY_AFTER);
        earlierX = Text(dlg, IDC_VERIFY_DX);
        earlierY = Text(dlg, IDC_VERIFY_DY);
        // The second place taken as "前": the differences of the first go.
        Click(dlg, IDC_VERIFY_BEFORE);
        Receive(dlg, "NARROW_INT", 51.15053874397, -114.03056788586);
        for (UINT id : {IDC_VERIFY_DX, IDC_VERIFY_DY, IDC_VERIFY_DH})
            shownAfterNewBefore.push_back(Text(dlg, id));
        Click(dlg, IDC_VERIFY_AFTER);
        afterNew =
            Text(dlg, IDC_VERIFY_DX) + L" " + Text(dlg, IDC_VERIFY_DY) + L" " + Text(dlg, IDC_VERIFY_DH);
        EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
        platform::testing::ProcessEvents();
    });
    ASSERT_TRUE(Choose(ID_DATA_VERIFY));
    EXPECT_EQ(driver.LeftOpen(), std::vector<UINT>{});
    // The two places lie 0.0001° apart north and east: metres apart on the job's grid.
    EXPECT_GT(std::hypot(std::wcstod(earlierX, nullptr), std::wcstod(earlierY, nullptr)), 5.0);
    EXPECT_EQ(shownAfterNewBefore, (std::vector<CString>{L"", L"", L""}));
    EXPECT_EQ(afterNew, CString(L"0.000 0.000 0.000"));
    EXPECT_TRUE(Texts().empty());
}

// The down arrow on a stake-out screen opens 数据验证 over it: the dialog shows the receiver's epochs while
// the screen stays the frame's position window, and the screen goes on once it is closed.
TEST_F(DataVerify, TheDownArrowOpensItOverTheStakeOutScreens) {
    const struct {
        UINT command;
        UINT screen;
    } cases[] = {{ID_POINT_STAKEOUT, PointStakeoutDlgIds::IDD},
                 {ID_LINE_STAKEOUT, LineStakeoutDlgIds::IDD},
                 {ID_TOWER_STAKEOUT, TowerStakeoutDlgIds::IDD}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        platform::testing::ModalDriver driver;
        CString live;
        HWND positionWindow = nullptr, screenWindow = nullptr;
        bool screenAfterwards = false;
        std::string restart;
        driver.When(c.screen, [&](CDialog &screen) {
            screenWindow = screen.GetSafeHwnd();
            driver.When(IDD_DATA_VERIFY, [&](CDialog &dlg) {
                Receive(dlg, "NARROW_INT", 51.15043874397, -114.03066788586);
                live = Text(dlg, IDC_VERIFY_LIVE_X);
                positionWindow = m_frame->GetPositionWindow();
                EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
                platform::testing::ProcessEvents();
            });
            // Key 132 ('[' on the keypad) first: the receiver drops its satellites and takes them again.
            m_receiverPort.Receive(4096, 300);
            ASSERT_TRUE(platform::testing::PressHostKey(screen, Qt::Key_BracketLeft));
            restart = m_receiverPort.Receive(4096, 500);
            ASSERT_TRUE(platform::testing::PressHostKey(screen, Qt::Key_Down));
            screenAfterwards = screen.IsWindowVisible() && m_frame->GetPositionWindow() == screenWindow;
            Click(screen, StakeScreenIds::IDC_CLOSE);
        });
        ASSERT_TRUE(Choose(c.command));
        EXPECT_EQ(driver.Opened(), (std::vector<UINT>{c.screen, IDD_DATA_VERIFY}));
        EXPECT_EQ(driver.LeftOpen(), std::vector<UINT>{});
        EXPECT_FALSE(live.IsEmpty());
        EXPECT_EQ(positionWindow, screenWindow);
        EXPECT_TRUE(screenAfterwards);
        EXPECT_EQ(restart, "ecutoff,89\r\necutoff,0\r\n");
    }
}

} // namespace
