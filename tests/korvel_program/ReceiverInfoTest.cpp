// The main screen's receiver information button: the shared dialog opens with Korvel's help text, asks the
// receiver for its satellites, shows each position update of the frame while it is open, and gives the
// position window back to the main screen when it closes.
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CKorvelReceiverInfoDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/ui/CInfoPositionPage.h"
#include "receiver/ui/ReceiverResource.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <vector>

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

// Korvel's form: caption "信息显示", its five tab titles, the sky plot of side 170 with the GPS satellites
// alone, and a position shown only from a new position (lParam 4), never from a status text (lParam 0).
TEST_F(KorvelProgram, TheReceiverInformationIsKorvelsFormAndFollowsNewPositionsOnly) {
    platform::testing::ModalDriver driver;
    CString caption;
    std::vector<CString> titles;
    CString latitudeAfterStatus;
    COLORREF overhead = 0, glonassSpot = 0, onTheRim = 0;
    int plotSide = 0;
    driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
        auto &info = dynamic_cast<CKorvelReceiverInfoDlg &>(d);
        d.GetWindowText(caption);
        for (int i = 0; i < info.Tabs().GetItemCount(); ++i) {
            wchar_t text[16] = {};
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 16;
            info.Tabs().GetItem(i, &item);
            titles.emplace_back(text);
        }
        CWnd *fed = CWnd::FromHandle(m_frame->GetPositionWindow());
        CReceiverState epoch;
        epoch.nValid = 1;
        epoch.dLat = 51.15;
        epoch.dLon = -114.03;
        epoch.nSolution = 10;
        fed->SendMessage(WM_POSITION_UPDATE, WPARAM(&epoch), 0); // a status text: no position
        info.m_positionPage.GetDlgItemText(IDC_POS_LAT, latitudeAfterStatus);

        // The sky plot: a GPS satellite overhead (used), one at the horizon east (on the rim, 85 pixels out),
        // a GLONASS one at 60 degrees and azimuth 30 (21 pixels right, 36 up, off the cross).
        platform::testing::ChooseTab(info.Tabs(), CReceiverInfoDlg::TabSkyPlot);
        epoch.nGpsInView = 2;
        epoch.aGpsSats[0] = {1, 90, 0, 40, 1};
        epoch.aGpsSats[1] = {2, 0, 90, 40, 0};
        epoch.nGlonassInView = 1;
        epoch.aGlonassSats[0] = {3, 60, 30, 40, 1};
        fed->SendMessage(WM_POSITION_UPDATE, WPARAM(&epoch), 4);
        CDialog &sky = *info.Tabs().GetPage(CReceiverInfoDlg::TabSkyPlot);
        CRect client;
        sky.GetClientRect(client);
        const CRect plot = info.m_skyPlotPage.PlotRect(client);
        plotSide = plot.Width();
        const CPoint centre = plot.CenterPoint();
        overhead = platform::testing::ShownPixel(sky, centre);
        glonassSpot = platform::testing::ShownPixel(sky, CPoint(centre.x + 21, centre.y - 36));
        onTheRim = platform::testing::ShownPixel(sky, CPoint(centre.x + 85, centre.y));
        EXPECT_LE(plot.bottom, client.bottom) << "the plot fits its page";
        platform::testing::Click(d, IDOK);
    });
    platform::testing::Click(*m_view, IDC_MAIN_RECEIVER_INFO);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(caption, CString(L"信息显示"));
    EXPECT_EQ(titles, (std::vector<CString>{L"点位", L"星图", L"星表", L"基站", L"其他"}));
    EXPECT_EQ(latitudeAfterStatus.Find(L"051°09'"), -1) << latitudeAfterStatus.GetString();
    EXPECT_EQ(plotSide, CKorvelReceiverInfoDlg::kSkyPlotSide);
    EXPECT_NE(overhead, RGB(255, 255, 255)) << "the used GPS satellite's picture";
    EXPECT_EQ(glonassSpot, RGB(255, 255, 255)) << "no GLONASS satellite";
    EXPECT_EQ(onTheRim, RGB(128, 128, 128)) << "the horizon satellite's picture (not used) on the rim";
}

// 信 → 基站信息 → 参考点距离: the reference point typed is kept in the job's project file, and after a
// restart the page shows the reference display on again. (参考点坐标 itself opens on PT 0, 0, 0 each time,
// as it is made.)
TEST_F(KorvelProgram, TheTypedReferencePointIsKeptInTheProjectFileAcrossARestart) {
    platform::testing::ModalDriver driver;
    const auto onRefPage = [&](const std::function<void(CDialog & page)> &act) {
        driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
            auto &info = dynamic_cast<CKorvelReceiverInfoDlg &>(d);
            EXPECT_TRUE(platform::testing::ChooseTab(info.Tabs(), CReceiverInfoDlg::TabRefPoint));
            act(info.m_refPointPage);
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
        EXPECT_TRUE(hand::TapControl(*m_view, IDC_MAIN_RECEIVER_INFO));
        EXPECT_TRUE(driver.LeftOpen().empty());
    };
    driver.When(IDD_REF_POINT, [](CDialog &ref) {
        EXPECT_TRUE(hand::TypeIntoControl(ref, IDC_REF_POINT_NORTH, L"5667003.25"));
        EXPECT_TRUE(hand::TypeIntoControl(ref, IDC_REF_POINT_EAST, L"498004.75"));
        EXPECT_TRUE(hand::TypeIntoControl(ref, IDC_REF_POINT_HEIGHT, L"-12.5"));
        EXPECT_TRUE(hand::TapControl(ref, IDOK));
    });
    onRefPage([&](CDialog &page) {
        EXPECT_FALSE(page.IsDlgButtonChecked(IDC_REF_CHECK));
        EXPECT_TRUE(hand::TapControl(page, IDC_REF_CHECK));
    });
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_RECEIVER_INFO, IDD_REF_POINT}));
    const std::string kvs = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs");
    EXPECT_NE(kvs.find("nBaseShowRef=1\r\n"), std::string::npos) << kvs;
    EXPECT_NE(kvs.find("dBaseShowRefx=5667003.25"), std::string::npos) << kvs;
    EXPECT_NE(kvs.find("dBaseShowRefy=498004.75"), std::string::npos) << kvs;
    EXPECT_NE(kvs.find("dBaseShowRefh=-12.5"), std::string::npos) << kvs;
    Close();
    Start();
    onRefPage([&](CDialog &page) { EXPECT_TRUE(page.IsDlgButtonChecked(IDC_REF_CHECK)); });
    EXPECT_EQ(m_frame->m_systemParam.dBaseShowRefx, 5667003.25);
    EXPECT_EQ(m_frame->m_systemParam.dBaseShowRefy, 498004.75);
    EXPECT_EQ(m_frame->m_systemParam.dBaseShowRefh, -12.5);
}

} // namespace
