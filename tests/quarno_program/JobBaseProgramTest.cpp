// The base station of a job. Across runs: a log receiver reports its base, the program is quit and
// started again on the same device root, the receiver reports the same base once more, and the calibration
// wizard then calibrates on the stored base, as it does in the run that first took it over. Across jobs: a
// new job has no base until its own receiver reports one, so its points carry no baseline to another job's
// base and its files name none. A base with another identifier opens the warning that names both. The grid
// positions are PROJ's (cs2cs), the expected calibration is worked out by hand below.
#include "common/ui/CDialogTipBaseID.h"
#include "geodesy/Angles.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CJobDlgs.h"
#include "receiver/CReceiverParser.h"
#include "tests/HandInput.h"
#include "tests/quarno_e2e_program/ProjGrid.h"
#include "tests/quarno_program/FieldSurvey.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

using namespace quarno_test;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

namespace {
namespace job_base_program_test {

constexpr const char *kJob = "Program Files/Quarno/Project/ngraph/";
using S = CCalibStepDlg;

// A base-capable receiver on the OEM-V board: it reports positions and its base by logs.
const char kIdent[] =
    "$GPXXX,R500H0820T4800,1.0,2026,R500-2,OEM-V,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n";

using Geodetic = Place; // degrees, metres above the WGS84 ellipsoid
constexpr Geodetic kBase = {39.9, 116.9, 50.0};
constexpr Geodetic kRover = {39.905, 116.91, 52.0};

// A fixed RTK position, its height above the ellipsoid (separation 0).
std::string BestPos(const Geodetic &g) {
    return BestposAt(g);
}

// The reference station log with the base's earth-centred position (WGS84, the closed formula) and its
// identifier.
std::string RefStation(const Geodetic &g, const char *id = "0101") {
    return RefStationAt(g, id);
}

class BaseAcrossRuns : public QuarnoProgram {
protected:
    // The job on the 3-degree zone of 117° E (Krassovsky, the new job's ellipsoid).
    void UseBeijingZone() {
        m_doc->m_coordParam.szdCenter = 117.0;
        ASSERT_TRUE(m_doc->SaveCoordPar());
    }

    // What the receiver sent is all taken in before the surveyor goes on.
    void Settle() {
        platform::testing::WaitUntil([] { return false; }, 800);
    }

    // The receiver identifies itself, reports the rover fixed and its base until the program has both.
    void ReportBase(const Geodetic &base = kBase, const Geodetic &rover = kRover) {
        ASSERT_TRUE(m_receiverPort.Send(kIdent));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(BestPos(rover) + RefStation(base));
                platform::testing::ProcessEvents();
                return m_doc->m_bBasePosValid != 0 && m_doc->m_solution.nState == 10 &&
                       std::fabs(m_doc->m_solution.dLat - rover.lat) < 1e-9;
            },
            20000))
            << "no base taken at " << base.lat << ", " << base.lon;
        m_doc->m_nPositionAge = 0;
    }

    // PROJ's grid north, east of a position on the job's grid.
    void Grid(const Geodetic &g, double &north, double &east) {
        ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, g.lon, g.lat, &east, &north)) << "cs2cs did not run";
    }

    std::string Job(const std::string &name) { return m_root.ReadFile(kJob + name); }

    // Taken over in one run, then the program quit and started again; the receiver reports the same base.
    // The base's and the rover's grid positions by PROJ.
    void BaseFromAnEarlierRun() {
        ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
        ASSERT_NO_FATAL_FAILURE(ReportBase());
        ASSERT_NE(Job("ngraph.par").find("szdSx0=4"), std::string::npos);
        Quit();
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(ReportBase());
        ASSERT_NO_FATAL_FAILURE(Grid(kBase, baseN, baseE));
        ASSERT_NO_FATAL_FAILURE(Grid(kRover, roverN, roverE));
    }
    double baseN = 0, baseE = 0, roverN = 0, roverE = 0;

    // The known marks lie dx north, dy east and dh above where the receiver puts them; the antenna is
    // typed as 1.5 m vertical.
    static constexpr double dx = 2.5, dy = -1.75, dh = 0.4, antenna = 1.5;

    void Calibrate() { EXPECT_TRUE(ChooseFromMenu(ID_CALIBRATION_WIZARD)); }

    // The rover alone, fixed, until the program has its position (the base is not reported).
    void ReportRoverOnly() {
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(BestPos(kRover));
                platform::testing::ProcessEvents();
                return m_doc->m_solution.nState == 10 && !m_doc->m_bPositionLost;
            },
            20000));
        m_doc->m_nPositionAge = 0;
    }

    // Key 'A' and the storage dialog's OK: the point goes to the job's data files.
    void StorePoint() {
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        driver.When(IDD_POINT_STORE, [](CDialog &d) { Click(d, IDOK); });
        m_doc->m_nPositionAge = 0;
        EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
        platform::testing::ProcessEvents();
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    }

    // A new job by the wizard on the 3-degree zone of 114° E, the rest of its pages as they stand.
    void NewJob(const wchar_t *name) {
        Settle();
        ModalDriver driver;
        ScriptedMessageBox boxes;
        driver.When(IDD_NEW_JOB, [=](CDialog &d) {
            TypeText(d, IDC_NEW_JOB_NAME, name);
            Click(d, IDC_NEW_JOB_WIZARD);
            Click(d, IDOK);
        });
        driver.When(CParamWizardDlg::IDD, [](CDialog &d) {
            auto &w = dynamic_cast<CParamWizardDlg &>(d);
            Click(d, CParamWizardDlg::IDC_NEXT);
            TypeText(w.m_projectionPage, CProjectionParamDlg::IDC_MERIDIAN, L"114");
            Click(d, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_NEW_PROJECT));
        EXPECT_TRUE(driver.Unexpected().empty());
    }

    bool Exists(const std::string &relative) const {
        return std::filesystem::exists(m_root.HostPath(relative));
    }
};

// The last field of a data-file line: the point's distance from the base, empty when there is no base.
std::string LastField(const std::string &text) {
    const std::string line = text.substr(0, text.find("\r\n"));
    return line.substr(line.rfind(',') + 1);
}

// The header's base line of a raw-data file.
std::string BaseLine(const std::string &text) {
    const std::size_t at = text.find("Rem BaseStation");
    return at == std::string::npos ? std::string() : text.substr(at, text.find("\r\n", at) - at);
}

CString Metres(double value) {
    return FormatString(L"%.4f", value);
}

// Both marks lie 2.5 m north and 1.75 m west of where the receiver puts them, their known heights 0.4 m
// above the ground the receiver measures (antenna 1.5 m, vertical). The similarity through two pairs is
// exact: with every point moved by the same (dx, dy) the rotation is 0, the scale 1 and the shift (dx, dy),
// so nothing is left for the calibration shift at the base; the height shift is the mean of known height +
// antenna - measured height over the base and the rover point, 0.4 m for both.
TEST_F(BaseAcrossRuns, AKnownBaseCalibrationAfterARestartUsesTheStoredBase) {
    ASSERT_NO_FATAL_FAILURE(BaseFromAnEarlierRun());

    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    driver.When(CBaseKnownStep1Dlg::IDD, [&](CDialog &d) {
        TypeText(d, S::IDC_X, Metres(baseN + dx));
        TypeText(d, S::IDC_Y, Metres(baseE + dy));
        TypeText(d, S::IDC_HEIGHT, Metres(kBase.height + dh - antenna));
        TypeText(d, S::IDC_ANTENNA, L"1.5");
        Click(d, S::IDC_KNOWN_1_NEXT);
    });
    driver.When(CBaseKnownStep2Dlg::IDD, [&](CDialog &d) {
        TypeText(d, S::IDC_X, Metres(roverN + dx));
        TypeText(d, S::IDC_Y, Metres(roverE + dy));
        TypeText(d, S::IDC_HEIGHT, Metres(kRover.height + dh - antenna));
        Click(d, S::IDC_KNOWN_2_CALIBRATE);
    });
    driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    Calibrate();
    EXPECT_TRUE(driver.Unexpected().empty());

    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_EQ(p.nDifang, 1);
    // The marks are typed to 0.1 mm, 1.1 km apart: rotation and scale within 2e-7 of 0 and 1.
    EXPECT_NEAR(p.szdCa1, 0.0, 2e-7);
    EXPECT_NEAR(p.szdCk1, 1.0, 2e-7);
    EXPECT_NEAR(p.szdCorrectionX, 0.0, 3e-4);
    EXPECT_NEAR(p.szdCorrectionY, 0.0, 3e-4);
    EXPECT_NEAR(p.szdCorrectionH, dh, 2e-4);
    // The rover mark through the four parameters (x' = k (x cos a - y sin a) + dx, y' = k (y cos a +
    // x sin a) + dy) and the shift lands on its known position.
    const double k = p.szdCk1, a = p.szdCa1;
    EXPECT_NEAR(k * (roverN * std::cos(a) - roverE * std::sin(a)) + p.szdCx1 + p.szdCorrectionX, roverN + dx,
                3e-4);
    EXPECT_NEAR(k * (roverE * std::cos(a) + roverN * std::sin(a)) + p.szdCy1 + p.szdCorrectionY, roverE + dy,
                3e-4);
}

// An unknown base on one rover point: the shift is the point's known minus measured position (dx, dy, dh
// as above), and the base's own known point, row 0 of "knowdata.dat", is its measured grid position plus
// that shift, less the antenna height in force (1.5 m vertical, as typed in the step): the mark a later
// known-base step puts that antenna on again.
TEST_F(BaseAcrossRuns, AnUnknownBaseCalibrationAfterARestartPutsTheStoredBaseIntoTheKnownPoints) {
    ASSERT_NO_FATAL_FAILURE(BaseFromAnEarlierRun());
    m_root.WriteFile(std::string(kJob) + "knowdata.dat", "0,1,2,3,1.2\r\n");

    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
        Click(d, CCalibModeDlg::IDC_UNKNOWN);
        Click(d, IDOK);
    });
    driver.When(CBaseUnknownStep1Dlg::IDD, [&](CDialog &d) {
        TypeText(d, S::IDC_X, Metres(roverN + dx));
        TypeText(d, S::IDC_Y, Metres(roverE + dy));
        TypeText(d, S::IDC_HEIGHT, Metres(kRover.height + dh - antenna));
        TypeText(d, S::IDC_ANTENNA, L"1.5");
        Click(d, S::IDC_UNKNOWN_1_CALIBRATE);
    });
    driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    Calibrate();
    EXPECT_TRUE(driver.Unexpected().empty());

    const std::string known = Job("knowdata.dat");
    double x = 0, y = 0, h = 0, a = 0;
    ASSERT_EQ(std::sscanf(known.c_str(), "0,%lf,%lf,%lf,%lf", &x, &y, &h, &a), 4) << known;
    EXPECT_NEAR(x, baseN + dx, 2e-4);
    EXPECT_NEAR(y, baseE + dy, 2e-4);
    EXPECT_NEAR(h, kBase.height + dh - 1.5, 2e-4);
    EXPECT_EQ(a, 1.5);
}

// Job A took over the receiver's base near Beijing; job B is made afterwards on another grid (114° E). Until
// B's receiver reports a base, B has none to measure from: its ".par" keeps the new job's fixed station, on
// B's grid (PROJ's), no baseline after its points, a raw-data header that names no base. When the base is
// then reported, B takes it over as its first: its grid position is PROJ's on B's grid, and there is no
// earlier base of B for the auto-adjust record.
TEST_F(BaseAcrossRuns, ANewJobHasNoBaseUntilItsOwnReceiverReportsOne) {
    ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
    ASSERT_NO_FATAL_FAILURE(ReportBase());
    ASSERT_NO_FATAL_FAILURE(NewJob(L"B"));
    const std::string job = "Program Files/Quarno/Project/B/";
    const std::string par = m_root.ReadFile(job + "B.par");
    double stationNorth = 0, stationEast = 0;
    ASSERT_NO_FATAL_FAILURE(
        Grid({geodesy::PackedToDegrees(kNewJobBaseLat), geodesy::PackedToDegrees(kNewJobBaseLon), 0.0},
             stationNorth, stationEast));
    for (const auto &[key, value] :
         {std::pair{"szdBaseX=", stationNorth}, std::pair{"szdBaseY=", stationEast},
          std::pair{"szdSx0=", stationNorth}, std::pair{"szdSy0=", stationEast}}) {
        const std::size_t at = par.find(std::string("\n") + key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_NEAR(std::atof(par.c_str() + at + 1 + std::strlen(key)), value, 1e-3) << key;
    }

    ASSERT_NO_FATAL_FAILURE(ReportRoverOnly());
    ASSERT_NO_FATAL_FAILURE(StorePoint());
    EXPECT_EQ(LastField(m_root.ReadFile(job + "data/B.dat")), "");
    EXPECT_EQ(BaseLine(m_root.ReadFile(job + "data/B.RTK")),
              "Rem BaseStation  0.000  0.000  0.000  0.00000000  0.00000000  0.000  0000");

    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send(BestPos(kRover) + RefStation(kBase));
            platform::testing::ProcessEvents();
            return m_doc->m_coordParam.szdBaseLat != kNewJobBaseLat;
        },
        20000));
    double north = 0, east = 0;
    ASSERT_NO_FATAL_FAILURE(Grid(kBase, north, east));
    EXPECT_NEAR(m_doc->m_coordParam.szdBaseX, north, 1e-3);
    EXPECT_NEAR(m_doc->m_coordParam.szdBaseY, east, 1e-3);
    EXPECT_FALSE(Exists(job + "result/OldForAutoAdjust.dat"));
}

// A base reported beside a rover on a single solution is not taken into the job: there is no base grid for
// a known-base calibration to shift from (the whole known coordinate would become the shift). The wizard
// offers that mode once a fixed rover has taken the base over.
TEST_F(BaseAcrossRuns, AKnownBaseCalibrationIsOfferedOnlyOnABaseTheJobTookOver) {
    ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
    char body[320];
    std::snprintf(body, sizeof body,
                  "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,"
                  "SINGLE,%.11f,%.11f,%.4f,0.0000,WGS84,1.5000,1.5000,3.0000,\"\",1.000,0.000,9,9,9,9,00,"
                  "02,11,01",
                  kRover.lat, kRover.lon, kRover.height);
    const std::string single = LogRecord(body);
    ASSERT_TRUE(m_receiverPort.Send(kIdent));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send(single + RefStation(kBase));
            platform::testing::ProcessEvents();
            return m_doc->m_bBasePosValid != 0 && m_doc->m_solution.nState != 0 &&
                   m_doc->m_solution.nState != 10;
        },
        20000));
    Settle();
    ASSERT_EQ(m_doc->m_coordParam.szdSx0, 0.0) << "a single rover took the base over";
    auto knownOffered = [&] {
        ModalDriver driver;
        bool offered = false;
        driver.When(CCalibModeDlg::IDD, [&](CDialog &d) {
            offered = d.GetDlgItem(CCalibModeDlg::IDC_KNOWN)->IsWindowEnabled() != FALSE;
            EXPECT_TRUE(platform::testing::Click(d, IDCANCEL));
        });
        Calibrate();
        EXPECT_TRUE(driver.Unexpected().empty());
        return offered;
    };
    EXPECT_FALSE(knownOffered());
    EXPECT_EQ(m_doc->m_coordParam.szdCorrectionX, 0.0);

    ASSERT_NO_FATAL_FAILURE(ReportBase());
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send(BestPos(kRover) + RefStation(kBase));
            platform::testing::ProcessEvents();
            return m_doc->m_coordParam.szdSx0 != 0.0;
        },
        20000))
        << "the fixed rover took no base over";
    Settle();
    EXPECT_TRUE(knownOffered());
}

// A fresh device root: the job starts with the new job's fixed station near Guangzhou, which is no base.
// A point stored before the receiver reports its base has no baseline, and the first base reported leaves
// no "earlier base" record.
TEST_F(BaseAcrossRuns, TheNewJobsFixedStationIsNoBase) {
    ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
    ASSERT_TRUE(m_receiverPort.Send(kIdent));
    ASSERT_NO_FATAL_FAILURE(ReportRoverOnly());
    ASSERT_NO_FATAL_FAILURE(StorePoint());
    EXPECT_EQ(LastField(m_root.ReadFile(std::string(kJob) + "data/ngraph.dat")), "");
    EXPECT_EQ(BaseLine(m_root.ReadFile(std::string(kJob) + "data/ngraph.RTK")),
              "Rem BaseStation  0.000  0.000  0.000  0.00000000  0.00000000  0.000  0000");
    ASSERT_NO_FATAL_FAILURE(ReportBase());
    EXPECT_FALSE(Exists(std::string(kJob) + "result/OldForAutoAdjust.dat"));
}

// The receiver reports another base, with another identifier than the one the job took over: the frame's
// tick opens the warning, which names the new and the earlier base and their distance, each after its
// label and its one colon.
TEST_F(BaseAcrossRuns, AnotherBaseIsNamedInTheWarningAfterItsLabel) {
    ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
    ASSERT_NO_FATAL_FAILURE(ReportBase());
    ASSERT_EQ(m_doc->m_coordParam.szBaseStationID, CString(L"0101"));
    // The other base 5 cm above the first (along the ellipsoid's normal, so 0.050 m from it in space).
    const Geodetic raised = {kBase.lat, kBase.lon, kBase.height + 0.05};
    CDialogTipBaseID *warning = nullptr;
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send(BestPos(kRover) + RefStation(raised, "0203"));
            platform::testing::ProcessEvents();
            for (CWnd *wnd : platform::testing::ShownTopLevelWindows())
                if (auto *tip = dynamic_cast<CDialogTipBaseID *>(wnd))
                    warning = tip;
            return warning != nullptr;
        },
        20000))
        << "no warning opened";
    CString text;
    warning->GetDlgItemText(CDialogTipBaseID::IDC_TEXT, text);
    EXPECT_EQ(text, CString(L"当前基站号:0203  上次基站号:0101\r\n新旧基站距离:0.050"));
    platform::testing::SaveSnapshot(*warning, L"base-changed-warning.png");
    EXPECT_TRUE(hand::TapControl(*warning, IDOK));
}

// A base a few centimetres off the equator (Pontianak) or the prime meridian (Greenwich) is a base like any
// other: the job takes it over with its grid position, and a point stored then carries its baseline.
struct BaseOnALine {
    const char *where;
    double meridian; // the job's central meridian, degrees
    Geodetic base, rover;
};

void PrintTo(const BaseOnALine &c, std::ostream *os) {
    *os << c.where;
}

class BaseOnTheEquatorOrThePrimeMeridian : public BaseAcrossRuns,
                                           public ::testing::WithParamInterface<BaseOnALine> {};

TEST_P(BaseOnTheEquatorOrThePrimeMeridian, IsTakenOverAndGivesThePointsTheirBaseline) {
    const BaseOnALine &c = GetParam();
    m_doc->m_coordParam.szdCenter = c.meridian;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    ASSERT_NO_FATAL_FAILURE(ReportBase(c.base, c.rover));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send(BestPos(c.rover) + RefStation(c.base));
            platform::testing::ProcessEvents();
            return m_doc->m_coordParam.szdBaseY != 0.0;
        },
        20000));
    double baseN = 0, baseE = 0, roverN = 0, roverE = 0;
    ASSERT_NO_FATAL_FAILURE(Grid(c.base, baseN, baseE));
    ASSERT_NO_FATAL_FAILURE(Grid(c.rover, roverN, roverE));
    EXPECT_NEAR(m_doc->m_coordParam.szdBaseX, baseN, 1e-3);
    EXPECT_NEAR(m_doc->m_coordParam.szdBaseY, baseE, 1e-3);

    ASSERT_NO_FATAL_FAILURE(StorePoint());
    const std::string baseline = LastField(Job("data/ngraph.dat"));
    ASSERT_FALSE(baseline.empty()) << Job("data/ngraph.dat");
    EXPECT_NEAR(std::stod(baseline), std::hypot(roverN - baseN, roverE - baseE), 0.002);
    EXPECT_NE(BaseLine(Job("data/ngraph.RTK")),
              "Rem BaseStation  0.000  0.000  0.000  0.00000000  0.00000000  0.000  0000");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BaseOnTheEquatorOrThePrimeMeridian,
    ::testing::Values(BaseOnALine{"equator", 108.0, {0.0000003, 109.33, 20.0}, {0.004, 109.335, 22.0}},
                      BaseOnALine{"meridian", 0.0, {51.4778, -0.0000003, 60.0}, {51.481, 0.004, 58.0}}),
    [](const ::testing::TestParamInfo<BaseOnALine> &info) { return std::string(info.param.where); });

} // namespace job_base_program_test
} // namespace
