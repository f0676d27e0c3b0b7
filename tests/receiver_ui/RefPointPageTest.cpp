#include "FakeInfoHost.h"
#include "InfoTestSupport.h"
#include "tests/HemisphereQuadrants.h"

#include "platform/Numbers.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/IReceiverShell.h"
#include "receiver/ui/CReceiverInfoDlg.h"
#include "receiver/ui/CRefPointDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using platform::testing::ChooseTab;
using platform::testing::Click;
using platform::testing::TypeText;

constexpr double kKrassovskyA = 6378245.0, kKrassovskyRf = 298.3;
constexpr double kDegree = std::numbers::pi / 180.0;

// Base and rover near Beijing. Their grid coordinates on Krassovsky's ellipsoid, central meridian 117°,
// false easting 500 km, from PROJ:
//   cs2cs +proj=longlat +a=6378245 +rf=298.3 +to +proj=tmerc +lon_0=117 +k=1 +x_0=500000 +a=6378245 +rf=298.3
//   116.4 39.9 50      -> 448687.9970 4418676.1496
//   116.401 39.901 52  -> 448774.2622 4418786.6113
constexpr double kBaseLat = 39.9, kBaseLon = 116.4, kBaseHgt = 50.0;
constexpr double kBaseNorth = 4418676.1496, kBaseEast = 448687.9970;
constexpr double kRoverLat = 39.901, kRoverLon = 116.401, kRoverHgt = 52.0;
constexpr double kRoverNorth = 4418786.6113, kRoverEast = 448774.2622;

// "ddd°mm' ss.ssss\"" back to degrees.
double DmsDegrees(const CString &text) {
    int d = 0, m = 0;
    double s = 0.0;
    std::swscanf(text.GetString(), L"%d°%d' %lf", &d, &m, &s);
    return d + m / 60.0 + s / 3600.0;
}

// Earth-centred coordinates on WGS84, closed formula.
void Ecef(double latDeg, double lonDeg, double h, double xyz[3]) {
    const double a = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2.0 - f);
    const double B = latDeg * kDegree, L = lonDeg * kDegree;
    const double N = a / std::sqrt(1.0 - e2 * std::sin(B) * std::sin(B));
    xyz[0] = (N + h) * std::cos(B) * std::cos(L);
    xyz[1] = (N + h) * std::cos(B) * std::sin(L);
    xyz[2] = (N * (1.0 - e2) + h) * std::sin(B);
}

CString Text(CDialog &page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

class RefPointPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpInfoDialogs();
        host.coordSystem.szdDa = kKrassovskyA;
        host.coordSystem.szdDf = kKrassovskyRf;
        host.transform.SetEllipsoid(kKrassovskyA, kKrassovskyRf);
        host.transform.SetProjection(0.0, 500000.0, 117.0, 1.0, 0.0, 0.0);
        CGnssSolution &s = host.latest;
        s.dBaseLat = kBaseLat;
        s.dBaseLon = kBaseLon;
        s.dBaseHgt = kBaseHgt;
        s.dLat = kRoverLat;
        s.dLon = kRoverLon;
        s.dHgt = kRoverHgt;
        s.dGaussX = kRoverNorth;
        s.dGaussY = kRoverEast;
        s.dX = kRoverNorth + 0.5; // the grid after four parameters and correction
        s.dY = kRoverEast - 0.5;
        s.strBaseType = L"RTCM";
        s.strBaseId = L"0001";
        host.knownBase[0] = 4418676.2;
        host.knownBase[1] = 448688.1;
        host.knownBase[2] = 49.85;
    }

    // Runs the information dialog on the base-station tab with the script, then closes it.
    void OnBaseTab(const std::function<void(CReceiverInfoDlg &, CDialog &page)> &script) {
        CReceiverInfoDlg dlg(host);
        driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
            auto &info = static_cast<CReceiverInfoDlg &>(d);
            ASSERT_TRUE(ChooseTab(info.Tabs(), CReceiverInfoDlg::TabRefPoint));
            script(info, info.m_refPointPage);
            Click(d, IDOK);
        });
        dlg.DoModal();
        EXPECT_TRUE(driver.Unexpected().empty());
    }
    void Send(CDialog &dlg) {
        const CGnssSolution copy = host.latest;
        dlg.SendMessage(receiver::WM_RECEIVER_STATUS, reinterpret_cast<WPARAM>(&copy), 1);
    }

    FakeInfoHost host;
    platform::testing::ModalDriver driver;
};

TEST_F(RefPointPageTest, ShowsTheBaseItsGridAndTheRoverToBaseDistances) {
    OnBaseTab([&](CReceiverInfoDlg &d, CDialog &page) {
        Send(d);
        // Degrees, minutes and seconds cut (not rounded) to 1e-4": within 2e-4" of 39°54' and 116°24'.
        EXPECT_NEAR(DmsDegrees(Text(page, IDC_REF_BASE_LAT)), kBaseLat, 2e-4 / 3600.0);
        EXPECT_NEAR(DmsDegrees(Text(page, IDC_REF_BASE_LON)), kBaseLon, 2e-4 / 3600.0);
        EXPECT_EQ(Text(page, IDC_REF_BASE_HGT), L"50.000");
        EXPECT_NEAR(_wtof(Text(page, IDC_REF_BASE_X)), kBaseNorth, 0.002);
        EXPECT_NEAR(_wtof(Text(page, IDC_REF_BASE_Y)), kBaseEast, 0.002);
        EXPECT_EQ(Text(page, IDC_REF_BASE_H), L"50.000");
        EXPECT_EQ(Text(page, IDC_REF_KNOWN_X), L"4418676.200");
        EXPECT_EQ(Text(page, IDC_REF_KNOWN_Y), L"448688.100");
        EXPECT_EQ(Text(page, IDC_REF_KNOWN_H), L"49.850");

        const double dn = kRoverNorth - kBaseNorth, de = kRoverEast - kBaseEast;
        EXPECT_NEAR(_wtof(Text(page, IDC_REF_PLANE_DISTANCE)), std::hypot(dn, de), 0.002);
        EXPECT_NEAR(DmsDegrees(Text(page, IDC_REF_BASE_AZIMUTH)), std::atan2(de, dn) / kDegree, 1.0 / 3600.0);
        double base[3], rover[3];
        Ecef(kBaseLat, kBaseLon, kBaseHgt, base);
        Ecef(kRoverLat, kRoverLon, kRoverHgt, rover);
        EXPECT_NEAR(_wtof(Text(page, IDC_REF_SPACE_DISTANCE)),
                    std::sqrt(std::pow(base[0] - rover[0], 2) + std::pow(base[1] - rover[1], 2) +
                              std::pow(base[2] - rover[2], 2)),
                    0.001);
        EXPECT_EQ(Text(page, IDC_REF_BASE_TYPE), L"RTCM(0001)");
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L""); // no reference point chosen
        platform::testing::SaveSnapshot(d, L"receiver-info-base.png");
    });
    // The page put the job's ellipsoid back after the space distance on WGS84.
    double a = 0.0, rf = 0.0;
    host.transform.GetEllipsoid(a, rf);
    EXPECT_EQ(a, kKrassovskyA);
    EXPECT_EQ(rf, kKrassovskyRf);
}

// A rover 10 m straight above its base is 10 m from it in every quadrant: the base is kept signed, the
// rover's angles unsigned beside their hemisphere letters.
TEST_F(RefPointPageTest, TheSpaceDistanceHoldsWestAndSouthOfTheMeridianAndEquator) {
    for (const Quadrant &q : kQuadrants) {
        CGnssSolution &s = host.latest;
        s.dBaseLat = q.B;
        s.dBaseLon = q.L;
        s.dBaseHgt = 35.12;
        s.dLat = std::fabs(q.B);
        s.dLon = std::fabs(q.L);
        s.strNS = q.ns;
        s.strEW = q.ew;
        s.dHgt = 45.12;
        OnBaseTab([&](CReceiverInfoDlg &d, CDialog &page) {
            Send(d);
            EXPECT_EQ(Text(page, IDC_REF_SPACE_DISTANCE), L"10.000") << QuadrantName(q);
        });
    }
}

// A base 3 cm off the equator (in Borneo) or the prime meridian (at Greenwich) is shown with its grid like
// any other base. PROJ:
//   cs2cs +proj=longlat +a=6378245 +rf=298.3 +to +proj=tmerc +lon_0=117 +k=1 +x_0=500000 +a=6378245 +rf=298.3
//   116.4 0.0000003      -> 433205.9455 0.0332
//   the same with +lon_0=0: -0.0000003 51.4778 -> 499999.9792 5705342.5584
TEST_F(RefPointPageTest, ABaseJustOffTheEquatorOrThePrimeMeridianIsShownWithItsGrid) {
    const struct {
        const char *where;
        double lat, lon, meridian, north, east;
    } cases[] = {{"equator", 0.0000003, 116.4, 117.0, 0.0332, 433205.9455},
                 {"prime meridian", 51.4778, -0.0000003, 0.0, 5705342.5584, 499999.9792}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        host.transform.SetProjection(0.0, 500000.0, c.meridian, 1.0, 0.0, 0.0);
        host.latest.dBaseLat = c.lat;
        host.latest.dBaseLon = c.lon;
        OnBaseTab([&](CReceiverInfoDlg &d, CDialog &page) {
            Send(d);
            EXPECT_NEAR(_wtof(Text(page, IDC_REF_BASE_X)), c.north, 0.002);
            EXPECT_NEAR(_wtof(Text(page, IDC_REF_BASE_Y)), c.east, 0.002);
            EXPECT_NEAR(DmsDegrees(Text(page, IDC_REF_BASE_LAT)), std::fabs(c.lat), 2e-4 / 3600.0);
        });
    }
}

TEST_F(RefPointPageTest, ReferencePointFollowsTheRoverOnlyWhileABaseIsReported) {
    host.systemParam.nBaseShowRef = 1;
    host.systemParam.dBaseShowRefx = host.latest.dX + 30.0;
    host.systemParam.dBaseShowRefy = host.latest.dY - 40.0;
    OnBaseTab([&](CReceiverInfoDlg &d, CDialog &page) {
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_REF_CHECK), 1u);
        Send(d);
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"50.000");
        EXPECT_NEAR(DmsDegrees(Text(page, IDC_REF_AZIMUTH)), 360.0 - std::atan2(40.0, 30.0) / kDegree,
                    1.0 / 3600.0);
        host.latest.dX += 30.0; // now 40 m east of the reference point's north
        Send(d);
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"40.000");
        host.latest.dX += 10.0;
        host.latest.dBaseLat = host.latest.dBaseLon = 0.0; // no base (the zeros it leaves): nothing anew
        Send(d);
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"40.000");
        EXPECT_EQ(Text(page, IDC_REF_BASE_TYPE), L"RTCM(0001)");
    });
}

TEST_F(RefPointPageTest, SevenParametersMoveTheBaseGridButNotTheSpaceDistance) {
    CString plainX, plainSpace;
    OnBaseTab([&](CReceiverInfoDlg &d, CDialog &page) {
        Send(d);
        plainX = Text(page, IDC_REF_BASE_X);
        plainSpace = Text(page, IDC_REF_SPACE_DISTANCE);
    });
    host.coordSystem.nSevenPar = 1;
    host.coordSystem.szddx = 80.0; // metres
    host.coordSystem.szddy = -50.0;
    host.coordSystem.szddz = 40.0;
    OnBaseTab([&](CReceiverInfoDlg &d, CDialog &page) {
        Send(d);
        EXPECT_GT(std::fabs(_wtof(Text(page, IDC_REF_BASE_X)) - _wtof(plainX)), 1.0);
        EXPECT_EQ(Text(page, IDC_REF_SPACE_DISTANCE), plainSpace);
    });
}

TEST_F(RefPointPageTest, CheckingTheBoxStoresTheChosenPointInTheJobSettings) {
    OnBaseTab([&](CReceiverInfoDlg &, CDialog &page) {
        driver.When(IDD_REF_POINT, [](CDialog &dlg) {
            EXPECT_EQ(Text(dlg, IDC_REF_POINT_NAME), L"PT");
            EXPECT_FALSE(dlg.GetDlgItem(IDC_REF_PICK_MAP)->IsWindowEnabled());
            EXPECT_FALSE(dlg.GetDlgItem(IDC_REF_PICK_LIBRARY)->IsWindowEnabled());
            TypeText(dlg, IDC_REF_POINT_NORTH, L"4418700.25");
            TypeText(dlg, IDC_REF_POINT_EAST, L"448700.5");
            TypeText(dlg, IDC_REF_POINT_HEIGHT, L"51.2");
            platform::testing::SaveSnapshot(dlg, L"receiver-ref-point.png");
            Click(dlg, IDOK);
        });
        ASSERT_TRUE(Click(page, IDC_REF_CHECK));
    });
    EXPECT_EQ(host.systemParam.nBaseShowRef, 1);
    EXPECT_EQ(host.systemParam.dBaseShowRefx, 4418700.25);
    EXPECT_EQ(host.systemParam.dBaseShowRefy, 448700.5);
    EXPECT_EQ(host.systemParam.dBaseShowRefh, 51.2);
    EXPECT_EQ(host.saveCount, 1);
}

// A point the job's ".ini" would refuse at the next start (a grid value beyond 1e9 m, a height beyond
// 1e5 m) is refused where it is typed; nothing reaches the settings.
TEST_F(RefPointPageTest, APointTheJobFileCannotHoldIsRefused) {
    platform::testing::ScriptedMessageBox boxes;
    const struct {
        int field;
        const wchar_t *text;
    } refused[] = {
        {IDC_REF_POINT_NORTH, L"1e12"}, {IDC_REF_POINT_EAST, L"-1e300"}, {IDC_REF_POINT_HEIGHT, L"100001"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.text);
        boxes.Clear();
        boxes.Answer(IDOK);
        bool stayedOpen = false;
        OnBaseTab([&](CReceiverInfoDlg &, CDialog &page) {
            driver.When(IDD_REF_POINT, [&](CDialog &dlg) {
                TypeText(dlg, c.field, c.text);
                Click(dlg, IDOK);
                stayedOpen = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
                Click(dlg, IDCANCEL);
            });
            Click(page, IDC_REF_CHECK);
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(host.saveCount, 0);
        EXPECT_EQ(host.systemParam.nBaseShowRef, 0);
    }
}

TEST_F(RefPointPageTest, AFailedWriteIsReportedAndTheCancelOrClearingStoresNothing) {
    host.saveSucceeds = false;
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDOK);
    OnBaseTab([&](CReceiverInfoDlg &, CDialog &page) {
        driver.When(IDD_REF_POINT, [](CDialog &dlg) { Click(dlg, IDOK); });
        Click(page, IDC_REF_CHECK);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, L"写入Ini文件错误,请检查错误!");
        EXPECT_EQ(host.systemParam.nBaseShowRef, 1); // kept in memory
        host.saveCount = 0;
        Click(page, IDC_REF_CHECK); // cleared: only stops the display
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_REF_CHECK), 0u);
        driver.When(IDD_REF_POINT, [](CDialog &dlg) { Click(dlg, IDCANCEL); });
        Click(page, IDC_REF_CHECK);
    });
    EXPECT_EQ(host.saveCount, 0);
    EXPECT_EQ(host.systemParam.nBaseShowRef, 1);
}

// The receiver falls silent ("无数据" in place of a position): the figures measured from the rover's last
// place (to the base, to the reference point) leave the page at once, whichever tab is shown, and stay away
// while a reference point is chosen in the silence; what the receiver reported of its base stands. The next
// solution brings them back.
TEST_F(RefPointPageTest, ASilentReceiverLeavesNoFiguresMeasuredFromTheRover) {
    host.systemParam.nBaseShowRef = 1;
    host.systemParam.dBaseShowRefx = host.latest.dX + 30.0;
    host.systemParam.dBaseShowRefy = host.latest.dY - 40.0;
    const int fromTheRover[] = {IDC_REF_DISTANCE, IDC_REF_AZIMUTH, IDC_REF_SPACE_DISTANCE,
                                IDC_REF_PLANE_DISTANCE, IDC_REF_BASE_AZIMUTH};
    for (const int shownTab : {int(CReceiverInfoDlg::TabRefPoint), int(CReceiverInfoDlg::TabPosition)}) {
        SCOPED_TRACE(shownTab);
        OnBaseTab([&](CReceiverInfoDlg &d, CDialog &page) {
            Send(d);
            for (const int id : fromTheRover)
                ASSERT_NE(Text(page, id), L"") << id;
            const CString baseLat = Text(page, IDC_REF_BASE_LAT);
            ASSERT_TRUE(ChooseTab(d.Tabs(), shownTab));
            d.ShowStatusOnly(L"无数据");
            ASSERT_TRUE(ChooseTab(d.Tabs(), CReceiverInfoDlg::TabRefPoint));
            for (const int id : fromTheRover)
                EXPECT_EQ(Text(page, id), L"") << id;
            EXPECT_EQ(Text(page, IDC_REF_BASE_LAT), baseLat);
            EXPECT_EQ(Text(page, IDC_REF_BASE_TYPE), L"RTCM(0001)");

            // A point chosen anew in the silence shows no distance from the place of before either.
            Click(page, IDC_REF_CHECK); // cleared
            driver.When(IDD_REF_POINT, [&](CDialog &dlg) {
                TypeText(dlg, IDC_REF_POINT_NORTH, FormatString(L"%.4f", host.latest.dX + 60.0));
                TypeText(dlg, IDC_REF_POINT_EAST, FormatString(L"%.4f", host.latest.dY + 80.0));
                Click(dlg, IDOK);
            });
            Click(page, IDC_REF_CHECK);
            EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"");

            Send(d);
            EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"100.000");
            EXPECT_NE(Text(page, IDC_REF_PLANE_DISTANCE), L"");
        });
        host.systemParam.dBaseShowRefx = host.latest.dX + 30.0;
        host.systemParam.dBaseShowRefy = host.latest.dY - 40.0;
    }
}

// The reference figures follow the check box and the chosen point at once, not a solution later: a point
// chosen shows its distance, clearing the box empties it, and a choice cancelled leaves the box as the job
// keeps it (cleared when the job keeps no point), never measuring from the grid's origin.
TEST_F(RefPointPageTest, TheReferenceFiguresFollowTheBoxAndThePointAtOnce) {
    OnBaseTab([&](CReceiverInfoDlg &d, CDialog &page) {
        Send(d);
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"");
        // No point kept by the job: a cancelled choice clears the box again.
        driver.When(IDD_REF_POINT, [](CDialog &dlg) { Click(dlg, IDCANCEL); });
        Click(page, IDC_REF_CHECK);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_REF_CHECK), 0u);
        Send(d);
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"");

        driver.When(IDD_REF_POINT, [&](CDialog &dlg) {
            TypeText(dlg, IDC_REF_POINT_NORTH, FormatString(L"%.4f", host.latest.dX + 30.0));
            TypeText(dlg, IDC_REF_POINT_EAST, FormatString(L"%.4f", host.latest.dY - 40.0));
            Click(dlg, IDOK);
        });
        Click(page, IDC_REF_CHECK);
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"50.000");
        EXPECT_NEAR(DmsDegrees(Text(page, IDC_REF_AZIMUTH)), 360.0 - std::atan2(40.0, 30.0) / kDegree,
                    1.0 / 3600.0);

        Click(page, IDC_REF_CHECK); // cleared
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"");
        EXPECT_EQ(Text(page, IDC_REF_AZIMUTH), L"");

        // The job now keeps the point: a cancelled choice shows it again.
        driver.When(IDD_REF_POINT, [](CDialog &dlg) { Click(dlg, IDCANCEL); });
        Click(page, IDC_REF_CHECK);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_REF_CHECK), 1u);
        EXPECT_EQ(Text(page, IDC_REF_DISTANCE), L"50.000");
    });
}

TEST_F(RefPointPageTest, ThePointCanComeFromTheCoordinateLibrary) {
    host.hasLibrary = true;
    host.libraryChooses = true;
    host.libraryRow = {L"K7", L"4418650.125", L"448690.5", L"48.75"};
    CRefPointDlg dlg(host);
    driver.When(IDD_REF_POINT, [](CDialog &d) {
        ASSERT_TRUE(Click(d, IDC_REF_PICK_LIBRARY));
        EXPECT_EQ(Text(d, IDC_REF_POINT_NAME), L"K7");
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, L"K7");
    EXPECT_EQ(dlg.m_dNorth, 4418650.125);
    EXPECT_EQ(dlg.m_dEast, 448690.5);
    EXPECT_EQ(dlg.m_dHeight, 48.75);
}

} // namespace
