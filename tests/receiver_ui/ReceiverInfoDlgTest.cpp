/*
 * Runs the receiver information dialog modally against FakeInfoHost and compares its controls with
 * two epochs decoded from a capture. Each dialog test hands Run a script, which the modal driver
 * carries out while DoModal is blocking: it chooses tabs, sends solutions by window message, reads
 * the pages and closes the dialog. What the dialog did to its host is checked inside the script or
 * after Run returns. The last tests call the static formatting and geometry functions directly and
 * need no window.
 */
#include "FakeInfoHost.h"
#include "InfoTestSupport.h"

#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/IReceiverShell.h"
#include "receiver/ui/CReceiverInfoDlg.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>

namespace {

using platform::testing::ChooseTab;
using platform::testing::Click;
using platform::testing::SaveSnapshot;

// One epoch of the Septentrio PolarRx2 capture (lines 11 to 25):
//   $GPGST,112257.00,0.387,317.719,3.872,1.791,317.563,10.659,180.746*61   sigmas: lat 317.563, alt 180.746
//   $GPGGA,112257.00,3844.24011,N,00908.43828,W,1,03,10.5,,,,,,*72           3 used, no altitude
//   $GPZDA,112257.00,22,03,2012,,*66
//   $GPGSA,A,2,10,13,23,,,,,,,,,,10.5,10.5,*1F                              PDOP 10.5; 10, 13, 23 used
//   $GPGSV,5,1..5,17,...                                                    17 satellites in view
constexpr int kEpochFirst = 11;
constexpr int kEpochLast = 25;
// The next epoch (lines 26 to 40): GGA at 11:22:58, latitude 38°44.23988'.
constexpr int kNextFirst = 26;
constexpr int kNextLast = 40;

CString PageText(CDialog &page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

// SendMessage returns after the dialog has handled the message, so a pointer to the caller's
// solution is enough and the pages can be read on the next line.
LRESULT SendSolution(CDialog &dlg, const CGnssSolution &solution) {
    return dlg.SendMessage(receiver::WM_RECEIVER_STATUS, reinterpret_cast<WPARAM>(&solution), 1);
}

// Each test gets a fresh fixture, so the host's counters start at zero. The host outlives the
// dialog, which is local to Run, and still holds the closing commands afterwards.
class ReceiverInfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpInfoDialogs(); }

    // Runs the dialog with the script, which must close it.
    INT_PTR Run(const std::function<void(CReceiverInfoDlg &)> &script) {
        CReceiverInfoDlg dlg(host);
        // Set before DoModal, because the text is handed to the dialog once, at opening. The two
        // line breaks make three lines for the other-information page.
        dlg.m_strText = L"快捷键提示:\n按'0'GPS工具栏开关\n按'1'图形操作工具栏开关";
        // Registered before DoModal, which does not return until the script has closed the dialog.
        // The cast holds because the dialog opened here under this id is the CReceiverInfoDlg
        // above.
        driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) { script(static_cast<CReceiverInfoDlg &>(d)); });
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
        return result;
    }

    FakeInfoHost host;
    platform::testing::ModalDriver driver;
    const CGnssSolution epoch = DecodeCaptureLines("polarx2", kEpochFirst, kEpochLast);
    // Starts at the first epoch's lines, so the second epoch is decoded on top of the first by the
    // same parser into the same solution, as when the receiver keeps sending.
    const CGnssSolution nextEpoch = DecodeCaptureLines("polarx2", kEpochFirst, kNextLast);
};

TEST_F(ReceiverInfoDlgTest, PositionPageShowsTheCapturedEpochInItsFormats) {
    Run([&](CReceiverInfoDlg &d) {
        EXPECT_EQ(SendSolution(d, epoch), 0);
        CDialog &page = d.m_positionPage;
        // 38°44.24011' N = 38°44'14.4066", 9°08.43828' W = -9°08'26.2968".
        EXPECT_EQ(PageText(page, IDC_POS_LAT), L"038°44' 14.4066\"");
        EXPECT_EQ(PageText(page, IDC_POS_LON), L"-009°08' 26.2968\"");
        // The GGA sentence carries no altitude, so the height reads zero.
        EXPECT_EQ(PageText(page, IDC_POS_HGT), L"0.0000");
        EXPECT_EQ(PageText(page, IDC_POS_PDOP), L"10.50");
        EXPECT_EQ(PageText(page, IDC_POS_SATELLITES), L"3");
        // The latitude sigma alone: combined with the longitude sigma 10.659 it would read
        // 317.742.
        EXPECT_EQ(PageText(page, IDC_POS_HRMS), L"317.563");
        EXPECT_EQ(PageText(page, IDC_POS_VRMS), L"180.746");
        EXPECT_EQ(PageText(page, IDC_POS_TIME), L"12-03-22  11:22:57");
        EXPECT_EQ(PageText(page, IDC_POS_STATUS), epoch.strStatus);
        // Without this, an empty status would match an empty control and the comparison above
        // would prove nothing.
        EXPECT_FALSE(epoch.strStatus.IsEmpty());
        for (int id : {IDC_POS_GRID_X, IDC_POS_GRID_Y, IDC_POS_GRID_H}) {
            const CString grid = PageText(page, id);
            EXPECT_EQ(grid.GetLength() - grid.Find(L'.'), 5) << grid.GetString(); // four decimals
        }
        SaveSnapshot(d, L"receiver-info-position.png");
        Click(d, IDOK);
    });
}

TEST_F(ReceiverInfoDlgTest, SatelliteListShowsEveryCapturedSatelliteInItsOrder) {
    Run([&](CReceiverInfoDlg &d) {
        // The tab comes before the solution, since a solution refreshes just the page that is
        // selected when it arrives.
        ASSERT_TRUE(ChooseTab(d.Tabs(), CReceiverInfoDlg::TabSatList));
        SendSolution(d, epoch);
        CListCtrl &list = d.m_satListPage.List();
        ASSERT_EQ(list.GetItemCount(), 17);
        struct Row {
            int index;
            // The cells follow the list's columns: number, SNR, elevation, azimuth, system. GSV
            // puts the SNR last, so 10,65,329,44 becomes 10, 44, 65, 329, GPS.
            const wchar_t *cells[5];
        };
        // From the GSV groups: number, elevation, azimuth, SNR; an empty SNR reads 0.
        const Row rows[] = {
            {0, {L"02", L"00", L"46", L"305", L"GPS"}},  // 02,46,305,
            {5, {L"10", L"44", L"65", L"329", L"GPS"}},  // 10,65,329,44
            {9, {L"23", L"45", L"31", L"049", L"GPS"}},  // 23,31,049,45
            {16, {L"50", L"00", L"45", L"190", L"GPS"}}, // 50,45,190
        };
        for (const Row &row : rows)
            for (int column = 0; column < 5; ++column)
                EXPECT_EQ(list.GetItemText(row.index, column), row.cells[column])
                    << "row " << row.index << " column " << column;
        EXPECT_EQ(list.GetColumnCount(), 5);
        SaveSnapshot(d, L"receiver-info-satellites.png");
        Click(d, IDOK);
    });
}

TEST_F(ReceiverInfoDlgTest, OnlyTheSelectedPageIsRefreshed) {
    Run([&](CReceiverInfoDlg &d) {
        SendSolution(d, epoch);
        ASSERT_TRUE(ChooseTab(d.Tabs(), CReceiverInfoDlg::TabReceiver));
        SendSolution(d, nextEpoch);
        // The dialog keeps the newest solution whichever tab is shown; the checks below show that
        // the hidden pages did not take it over.
        EXPECT_EQ(d.m_solution, nextEpoch);
        EXPECT_EQ(d.m_satListPage.List().GetItemCount(), 0);
        ASSERT_TRUE(ChooseTab(d.Tabs(), CReceiverInfoDlg::TabPosition));
        // Going back to a tab does not redraw it from the kept solution.
        EXPECT_EQ(PageText(d.m_positionPage, IDC_POS_TIME), L"12-03-22  11:22:57"); // until the next one
        SendSolution(d, nextEpoch);
        EXPECT_EQ(PageText(d.m_positionPage, IDC_POS_TIME), L"12-03-22  11:22:58");
        EXPECT_EQ(PageText(d.m_positionPage, IDC_POS_LAT), L"038°44' 14.3928\""); // 44.23988'
        Click(d, IDOK);
    });
}

TEST_F(ReceiverInfoDlgTest, OpeningAndClosingRegisterAndStopTheSatelliteOutput) {
    CWnd *registered = nullptr;
    const INT_PTR result = Run([&](CReceiverInfoDlg &d) {
        registered = host.infoWindow;
        EXPECT_EQ(registered, &d);
        // The output is already requested when the script starts, so the request belongs to
        // opening the dialog and needs no solution or click.
        ASSERT_EQ(host.commands.size(), 1u);
        EXPECT_EQ(host.commands[0], L"log,gpgsv,ontime,1\r\n");
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(host.infoWindow, nullptr);
    // One call registers the dialog, the other withdraws it with a null pointer.
    EXPECT_EQ(host.infoWindowCalls, 2);
    // One log at opening and two unlogs after OK. Closing by EndDialog, as in the next test, sends
    // a single unlog, so the second belongs to the OK path.
    ASSERT_EQ(host.commands.size(), 3u);
    EXPECT_EQ(host.commands[1], L"unlog,gpgsv\r\n");
    EXPECT_EQ(host.commands[2], L"unlog,gpgsv\r\n");
}

TEST_F(ReceiverInfoDlgTest, CancelStillWithdrawsTheWindowAndStopsTheOutput) {
    // EndDialog bypasses the OK button, so the withdrawal and the unlog must come from the closing
    // itself.
    Run([&](CReceiverInfoDlg &d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(host.infoWindow, nullptr);
    ASSERT_EQ(host.commands.size(), 2u);
    EXPECT_EQ(host.commands[1], L"unlog,gpgsv\r\n");
}

TEST_F(ReceiverInfoDlgTest, OtherInformationPageShowsTheHandedTextLineByLine) {
    Run([&](CReceiverInfoDlg &d) {
        ASSERT_TRUE(ChooseTab(d.Tabs(), CReceiverInfoDlg::TabReceiver));
        CDialog &page = d.m_receiverPage;
        EXPECT_EQ(PageText(page, int(kInfoReceiverLineIds[0])), L"快捷键提示:");
        EXPECT_EQ(PageText(page, int(kInfoReceiverLineIds[1])), L"按'0'GPS工具栏开关");
        EXPECT_EQ(PageText(page, int(kInfoReceiverLineIds[2])), L"按'1'图形操作工具栏开关");
        // A line control beyond the end of the text stays empty.
        EXPECT_EQ(PageText(page, int(kInfoReceiverLineIds[3])), L"");
        SaveSnapshot(d, L"receiver-info-other.png");
        Click(d, IDOK);
    });
}

TEST_F(ReceiverInfoDlgTest, SkyPlotTabDrawsTheSatellitesOnItsWindow) {
    Run([&](CReceiverInfoDlg &d) {
        ASSERT_TRUE(ChooseTab(d.Tabs(), CReceiverInfoDlg::TabSkyPlot));
        // Lets the newly chosen page handle its pending window messages before the solution is
        // sent.
        platform::testing::ProcessEvents();
        SendSolution(d, epoch);
        EXPECT_EQ(d.m_skyPlotPage.m_solution, epoch);
        CRect client;
        d.m_skyPlotPage.GetClientRect(client);
        const CRect plot = CInfoSkyPlotPage::PlotSquare(client);
        // Satellite 10 at elevation 65, azimuth 329 (GPGSA marks none used): the middle of its picture
        // shows the colour of a GPS satellite not used, 105 cos(65°) = 44 pixels from the centre
        // (x = 44.37 sin 329° = -22.9, y = -44.37 cos 329° = -38.0, truncated).
        const CPoint offset = CInfoSkyPlotPage::SatelliteOffset(65, 329);
        EXPECT_EQ(offset, CPoint(-22, -38));
        // Offsets count from the plot's centre with y growing downwards, so north is negative y
        // and this satellite lies up and to the left.
        const CPoint at(plot.CenterPoint().x + offset.x, plot.CenterPoint().y + offset.y);
        EXPECT_EQ(platform::testing::ShownPixel(d.m_skyPlotPage, at), RGB(128, 128, 128));
        SaveSnapshot(d, L"receiver-info-skyplot.png");
        Click(d, IDOK);
    });
}

TEST(InfoPositionPage, SatelliteCountAddsGlonassOnlyFromOneToTwelve) {
    struct Case {
        int gps, glonass;
        const wchar_t *text;
    };
    // Both edges of the range are tried from either side: 1 and 12 give a suffix, 0 and 13 do not,
    // and a negative count is dropped like zero.
    const Case cases[] = {{8, 5, L"8+5"},   {8, 0, L"8"},  {8, 1, L"8+1"},
                          {8, 12, L"8+12"}, {8, 13, L"8"}, {8, -1, L"8"}};
    for (const Case &c : cases) {
        CGnssSolution s;
        s.nSatUsed = c.gps;
        s.nGlonassUsed = c.glonass;
        EXPECT_EQ(CInfoPositionPage::SatellitesText(s), c.text) << c.glonass;
    }
}

TEST(InfoPositionPage, TimeShowsTwoDigitYearAndWholeSeconds) {
    CGnssSolution s;
    // The single-digit month, day, hour and minute show the padding with zeros.
    s.nYear = 2011;
    s.nMonth = 3;
    s.nDay = 9;
    s.nHour = 7;
    s.nMinute = 5;
    // Cut, not rounded: 3.9 reads 03, where rounding would give 04.
    s.dSecond = 3.9;
    EXPECT_EQ(CInfoPositionPage::TimeText(s), L"11-03-09  07:05:03");
}

// A satellite lies on the plot's circles by its elevation: on the horizon at the rim, at 45° on the 45°
// circle, at the elevation mask on the dashed mask circle; one below the mask lies outside that circle,
// one above it inside. The circles' radii are taken from the rectangles the page draws them in; a
// satellite's offset is truncated to whole pixels across and down, up to 1.4 pixels nearer the centre.
TEST(SkyPlotGeometry, SatellitesLieOnTheCirclesOfTheirElevation) {
    const int side = CInfoSkyPlotPage::kPlotSide;
    const double rim = side / 2.0;
    // The inset is measured inwards from the rim, so the circle's radius is what remains.
    const double ring45 = rim - CInfoSkyPlotPage::kInset45;
    const auto distance = [](int elevation, int azimuth, int plotSide = CInfoSkyPlotPage::kPlotSide) {
        const CPoint p = CInfoSkyPlotPage::SatelliteOffset(elevation, azimuth, plotSide);
        return std::hypot(double(p.x), double(p.y));
    };
    // On the axes the offset lies along one direction; at the slanting azimuths truncation
    // shortens it both across and down.
    for (const int azimuth : {0, 45, 90, 180, 250, 329}) {
        SCOPED_TRACE(azimuth);
        // The tolerance of 2 pixels covers the 1.4 that truncation can take.
        EXPECT_NEAR(distance(0, azimuth), rim, 2.0);
        EXPECT_NEAR(distance(45, azimuth), ring45, 2.0);
        EXPECT_NEAR(distance(90, azimuth), 0.0, 0.5);
        for (const int mask : {10, 20, 30, 60}) {
            const double maskRing = rim - CInfoSkyPlotPage::MaskInset(mask);
            EXPECT_NEAR(distance(mask, azimuth), maskRing, 2.0) << mask;
            // The closest case is mask 10 against the horizon: with a rim of 105 the radii are 105
            // and 105 cos(10°) = 103.4, and the 1.6 pixels between them exceed the 1.4 lost to
            // truncation.
            EXPECT_GT(distance(mask - 10, azimuth), maskRing) << "below the mask " << mask;
            EXPECT_LT(distance(mask + 10, azimuth), maskRing) << "above the mask " << mask;
        }
        // Korvel's smaller plot: the same on its own rim.
        EXPECT_NEAR(distance(45, azimuth, 170), 85.0 - CInfoSkyPlotPage::kInset45 * 170 / side, 2.0);
        // An exact upper bound, since truncation towards the centre can shorten an offset but not
        // push it past the rim.
        EXPECT_LE(distance(0, azimuth, 170), 85.0);
    }
}

} // namespace
