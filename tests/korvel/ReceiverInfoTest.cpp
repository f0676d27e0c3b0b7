// The main screen's receiver information button: the shared dialog opens with Korvel's help text, asks the
// receiver for its satellites, shows each position update of the frame while it is open, and gives the
// position window back to the main screen when it closes.
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CKorvelReceiverInfoDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/ui/CInfoPositionPage.h"

#include <gtest/gtest.h>

namespace {

using korvel_test::KorvelProgram;

TEST_F(KorvelProgram, TheReceiverInformationButtonShowsTheLiveSolution) {
    const HWND screen = m_frame->GetPositionWindow();
    ASSERT_EQ(screen, m_view->GetSafeHwnd());
    m_receiverPort.Receive(4096, 300); // the start-up set-up
    platform::testing::ModalDriver driver;
    CString help, latitude, north, status;
    HWND fedWindow = nullptr;
    driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
        auto &info = dynamic_cast<CKorvelReceiverInfoDlg &>(d);
        help = info.m_receiverPage.m_strText;
        fedWindow = m_frame->GetPositionWindow();
        CReceiverState epoch;
        epoch.nValid = 1;
        epoch.dLat = 51.15;
        epoch.dLon = -114.03;
        epoch.dHgt = 1080.5;
        epoch.dX = 5667000.25;
        epoch.dY = 498000.75;
        epoch.dH = 1079.0;
        epoch.nSolution = 10;
        epoch.strSolution = L"固定解";
        CWnd::FromHandle(fedWindow)->SendMessage(WM_POSITION_UPDATE, WPARAM(&epoch), 4);
        info.m_positionPage.GetDlgItemText(IDC_POS_LAT, latitude);
        info.m_positionPage.GetDlgItemText(IDC_POS_GRID_X, north);
        platform::testing::Click(d, IDOK);
    });
    platform::testing::Click(*m_view, IDC_MAIN_RECEIVER_INFO);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(
        help,
        CString(L"当前模式:存储地形点\n\n数据文件名:vemla\n\n按'A'键存储点\n按'B'键两次查看存储的坐标"));
    EXPECT_NE(fedWindow, screen);
    EXPECT_NE(latitude.Find(L"051°09'"), -1) << latitude.GetString();
    EXPECT_NE(north.Find(L"5667000.25"), -1) << north.GetString();
    EXPECT_EQ(m_frame->GetPositionWindow(), screen);
    EXPECT_NE(m_receiverPort.Receive(4096, 300).find("log,gpgsv,ontime,1\r\n"), std::string::npos);
}

} // namespace
