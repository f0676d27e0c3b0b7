// Korvel's base-station records and calibration: the base's position from its earth-centred record, the
// moved and replaced checks at their boundaries with the log files and tips, and the calibration wizard
// from its menu item with the base on a known and on an unknown point. Expectations come from PROJ's
// cs2cs (geocentric and Gauss-Krueger) and from the surveyor's check that a rover standing on a
// calibration point shows its known coordinates.
#include "FakeHandheldDevice.h"
#include "KorvelProgramTest.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "korvel/coordsys/CKorvelBaseKnownStepDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "tests/AntennaModelCases.h"
#include "tests/DialogInput.h"
#include "tests/FieldWalk.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {
namespace korvel_calibration_test {

using korvel_test::KorvelProgram;

// The first output line of a cs2cs command as three numbers.
bool Proj3(const std::string &command, double *a, double *b, double *c) {
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read && std::sscanf(line, "%lf %lf %lf", a, b, c) == 3;
}

// WGS84 earth-centred X, Y, Z of a position.
void Geocentric(double lat, double lon, double h, double &X, double &Y, double &Z) {
    char command[256];
    std::snprintf(command, sizeof command,
                  "echo '%.10f %.10f %.4f' | cs2cs -f %%.4f +proj=longlat +ellps=WGS84 +to +proj=geocent "
                  "+ellps=WGS84",
                  lon, lat, h);
    ASSERT_TRUE(Proj3(command, &X, &Y, &Z));
}

// The job's Gauss-Krueger grid (Krassovsky, 117° unless another meridian is given, y + 500 km): north and
// east of a position.
void Gauss(double lat, double lon, double &north, double &east, double meridian = 117.0) {
    char command[320];
    std::snprintf(command, sizeof command,
                  "echo '%.10f %.10f 0' | cs2cs -f %%.5f +proj=longlat +a=6378245 +rf=298.3 +no_defs +to "
                  "+proj=tmerc +lat_0=0 +lon_0=%.6f +k=1 +x_0=500000 +y_0=0 +a=6378245 +rf=298.3 +units=m "
                  "+no_defs",
                  lon, lat, meridian);
    double zero = 0;
    ASSERT_TRUE(Proj3(command, &east, &north, &zero));
}

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Three numbers after the first field of a "name,x,y,h,..." line.
void ThreeAfterName(const std::string &line, double &x, double &y, double &h) {
    ASSERT_EQ(std::sscanf(line.c_str() + line.find(',') + 1, "%lf,%lf,%lf", &x, &y, &h), 3) << line;
}

class KorvelCalibration : public KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        if (HasFatalFailure())
            return;
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.szDatum = L"北京-54";
        p.szdDa = 6378245.0;
        p.szdDf = 298.3;
        p.nTouYin = 0;
        p.szdCenter = 117.0;
        p.szlTx = 0;
        p.szlTy = 500000;
        p.szdTk = 1.0;
        p.szdProjectLat = 0.0;
        p.szdTHigh = 0.0;
        p.nSevenPar = p.nDifang = p.nNiheMode = 0;
        p.szdAdjustX = p.szdAdjustY = p.szdAdjustH = 0.0;
        p.szBaseStationID = L"0000";
        // The previous base: 39°30', 116°30', 40 m.
        p.szdBaseLat = 39.30;
        p.szdBaseLon = 116.30;
        p.szdBaseHgt = 40.0;
        m_frame->ApplyCoordSysParams();
    }

    std::string Result(const char *file) {
        return m_root.ReadFile(std::string("SystemCF/Jobs/vemla/result/") + file);
    }

    // 校正向导 from the menu with the base on an unknown point: step 1 and, when given, step 2 handled as
    // given, then the prompt's 确定.
    void UnknownBaseWizard(std::function<void(CDialog &)> first, std::function<void(CDialog &)> second) {
        platform::testing::ModalDriver driver;
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
            platform::testing::Click(d, CCalibModeDlg::IDC_UNKNOWN);
            platform::testing::Click(d, IDOK);
        });
        driver.When(CBaseUnknownStep1Dlg::IDD, std::move(first));
        if (second)
            driver.When(CBaseUnknownStep2Dlg::IDD, std::move(second));
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
        ASSERT_TRUE(Choose(ID_CALIBRATION_WIZARD));
        EXPECT_TRUE(driver.Unexpected().empty());
    }

    // The job's result folder emptied and its last base the packed latitude and longitude given, with no
    // earth-centred or grid position and no identifier.
    void LastBase(double packedLat, double packedLon) {
        std::filesystem::remove_all(m_root.HostPath("SystemCF/Jobs/vemla/result"));
        std::filesystem::create_directories(m_root.HostPath("SystemCF/Jobs/vemla/result"));
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.szdBaseLat = packedLat;
        p.szdBaseLon = packedLon;
        p.szdBaseHgt = 0.0;
        p.szdBasePX = p.szdBasePY = p.szdBasePH = 0.0;
        p.szdBaseX = p.szdBaseY = p.szdBaseH = 0.0;
        p.szBaseStationID = L"0000";
    }

    // A fixed base record at lat, lon, h (X, Y, Z moved by the offsets).
    CReceiverState BaseRecord(double lat, double lon, double h, const wchar_t *id, double dX = 0,
                              double dY = 0, double dZ = 0, int solution = 10) {
        CReceiverState s;
        Geocentric(lat, lon, h, s.dBaseX, s.dBaseY, s.dBaseZ);
        s.dBaseX += dX;
        s.dBaseY += dY;
        s.dBaseZ += dZ;
        s.strBaseId = id;
        s.nSolution = solution;
        s.nYear = 2026;
        s.nMonth = 3;
        s.nDay = 7;
        s.nHour = 8;
        s.nMinute = 5;
        s.nSecond = 9;
        return s;
    }
};

TEST_F(KorvelCalibration, BaseRecordsAreTakenLoggedAndComparedAtTheirBoundaries) {
    // A record at the earth's centre, and one without a fixed solution, are no new base.
    CReceiverState zero;
    zero.nSolution = 10;
    m_frame->OnBaseStationRecord(&zero);
    EXPECT_FALSE(m_frame->IsBaseValid());
    const std::string kvaBefore = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    CReceiverState floating = BaseRecord(39.9, 116.4, 50.0, L"0042", 0, 0, 0, 5);
    m_frame->OnBaseStationRecord(&floating);
    EXPECT_TRUE(m_frame->IsBaseValid());
    EXPECT_NEAR(floating.dBaseLat, 39.9, 1e-9);
    EXPECT_NEAR(floating.dBaseLon, 116.4, 1e-9);
    EXPECT_NEAR(floating.dBaseHgt, 50.0, 1e-4);
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva"), kvaBefore);
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/result/basecoord.blh")));

    // The first fixed record of a job without a base id: logged, taken, no tip.
    CReceiverState first = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&first);
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "NowBase,39.54000000,116.24000000,50.000,00000000,0,%.3f,%.3f,%.3f,0042,"
                  "08:05:09,2026-03-07\r",
                  first.dBaseX, first.dBaseY, first.dBaseZ);
    EXPECT_EQ(Lines(Result("basecoord.blh")), std::vector<std::string>{expected});
    EXPECT_FALSE(m_frame->IsBaseMovedPending());
    EXPECT_FALSE(m_frame->IsBaseIdPending());
    double north = 0, east = 0, x = 0, y = 0, h = 0;
    Gauss(39.5, 116.5, north, east);
    ThreeAfterName(Result("OldForAutoAdjust.xyh"), x, y, h);
    EXPECT_NEAR(x, north, 0.002);
    EXPECT_NEAR(y, east, 0.002);
    EXPECT_NEAR(h, 40.0, 0.002);
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    Gauss(39.9, 116.4, north, east);
    EXPECT_NEAR(p.szdBaseX, north, 0.002);
    EXPECT_NEAR(p.szdBaseY, east, 0.002);
    EXPECT_EQ(p.szdSx0, p.szdBaseX);
    EXPECT_NEAR(p.szdBaseLat, 39.54, 1e-9);
    EXPECT_EQ(p.szdBasePX, first.dBaseX);
    EXPECT_EQ(p.szBaseStationID, CString(L"0042"));
    EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva").find("szBaseStationID=0042"),
              std::string::npos);
    ThreeAfterName(Result("BaseKnown.xyh"), x, y, h);
    EXPECT_NEAR(x, north, 0.002);
    EXPECT_NEAR(y, east, 0.002);
    EXPECT_EQ(Result("BaseKnown.xyh").substr(0, 10), "BaseKnown,");

    // Within 0.01 m on every axis the base stands; beyond on one axis it moved.
    const struct {
        double dX, dY, dZ;
        const wchar_t *id;
        bool moved, idChanged;
        const wchar_t *tip;
    } cases[] = {
        {0.0099, -0.0099, 0.0099, L"0042", false, false, L""},
        {0.0101, 0.0, 0.0, L"0042", true, false, L"新旧基站距离:0.010"},
        {5.0101, 0.0, 0.0, L"0043", false, true, L"当前基站号:0043  上次基站号:0042\r\n新旧基站距离:5.000"},
    };
    std::size_t lines = 1;
    for (const auto &c : cases) {
        m_frame->SetBaseChange(FALSE, FALSE, L"");
        CReceiverState s = BaseRecord(39.9, 116.4, 50.0, c.id, c.dX, c.dY, c.dZ);
        m_frame->OnBaseStationRecord(&s);
        lines += c.moved || c.idChanged ? 1 : 0;
        EXPECT_EQ(Lines(Result("basecoord.blh")).size(), lines) << c.dX;
        EXPECT_EQ(m_frame->IsBaseMovedPending() != FALSE, c.moved) << c.dX;
        EXPECT_EQ(m_frame->IsBaseIdPending() != FALSE, c.idChanged) << c.dX;
        EXPECT_EQ(m_frame->GetBaseChangeText(), CString(c.tip)) << c.dX;
    }
    EXPECT_EQ(m_frame->m_coordParam.szBaseStationID, CString(L"0043"));

    // An unchanged base writes its line only when the log is missing.
    CReceiverState same = BaseRecord(39.9, 116.4, 50.0, L"0043", 5.0101);
    m_frame->OnBaseStationRecord(&same);
    EXPECT_EQ(Lines(Result("basecoord.blh")).size(), lines);
    std::filesystem::remove(m_root.HostPath("SystemCF/Jobs/vemla/result/basecoord.blh"));
    m_frame->OnBaseStationRecord(&same);
    EXPECT_EQ(Lines(Result("basecoord.blh")).size(), 1u);

    // A receiver that names no station: a base a metre away is the base moved, not another station of an
    // empty name.
    m_frame->SetBaseChange(FALSE, FALSE, L"");
    CReceiverState unnamed = BaseRecord(39.9, 116.4, 50.0, L"", 6.0101);
    m_frame->OnBaseStationRecord(&unnamed);
    EXPECT_TRUE(m_frame->IsBaseMovedPending());
    EXPECT_FALSE(m_frame->IsBaseIdPending());
    EXPECT_EQ(m_frame->GetBaseChangeText(), CString(L"新旧基站距离:1.000"));
}

// A base a few centimetres off the equator (in Borneo) or the prime meridian (at Greenwich) is a base: the
// job takes it over with its grid, and when it later moves, it is recorded as the previous base.
TEST_F(KorvelCalibration, ABaseOnTheEquatorOrThePrimeMeridianIsABase) {
    const struct {
        const char *where;
        double lat, lon, meridian; // degrees; 0.0000003 degree is 3 cm
    } cases[] = {{"equator", 0.0000003, 116.4, 117.0}, {"prime meridian", 51.4778, -0.0000003, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        LastBase(0.0, 0.0);
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.szdCenter = c.meridian;
        m_frame->ApplyCoordSysParams();
        CReceiverState first = BaseRecord(c.lat, c.lon, 20.0, L"0042");
        m_frame->OnBaseStationRecord(&first);
        EXPECT_TRUE(m_frame->IsBaseValid());
        double north = 0, east = 0;
        Gauss(c.lat, c.lon, north, east, c.meridian);
        EXPECT_NEAR(p.szdBaseX, north, 0.002);
        EXPECT_NEAR(p.szdBaseY, east, 0.002);
        EXPECT_EQ(Lines(Result("basecoord.blh")).size(), 1u);

        // Moved 5 m: the base it was is the previous one.
        CReceiverState moved = BaseRecord(c.lat, c.lon, 20.0, L"0042", 5.0);
        m_frame->OnBaseStationRecord(&moved);
        ASSERT_TRUE(
            std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/result/OldForAutoAdjust.xyh")));
        double x = 0, y = 0, h = 0;
        ThreeAfterName(Result("OldForAutoAdjust.xyh"), x, y, h);
        EXPECT_NEAR(x, north, 0.002);
        EXPECT_NEAR(y, east, 0.002);
    }
}

// The first base a job's receiver reports, in a job that had none (a new job keeps the fixed station it
// starts with, or a job has no base at all): the base is taken and logged, and no previous base is
// recorded, since the station a new job starts with stands for no receiver's base.
TEST_F(KorvelCalibration, TheFirstReportedBaseOfAJobRecordsNoPreviousBase) {
    const struct {
        const char *what;
        double lat, lon;
    } cases[] = {{"the new job's station", kNewJobBaseLat, kNewJobBaseLon}, {"no base", 0.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LastBase(c.lat, c.lon);
        const korvel::CCoordSysParam &p = m_frame->m_coordParam;
        CReceiverState first = BaseRecord(39.9, 116.4, 50.0, L"0042");
        m_frame->OnBaseStationRecord(&first);
        EXPECT_FALSE(
            std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/result/OldForAutoAdjust.xyh")));
        EXPECT_EQ(Lines(Result("basecoord.blh")).size(), 1u);
        double north = 0, east = 0;
        Gauss(39.9, 116.4, north, east);
        EXPECT_NEAR(p.szdBaseX, north, 0.002);
        EXPECT_NEAR(p.szdBaseY, east, 0.002);
        EXPECT_EQ(p.szBaseStationID, CString(L"0042"));
        double x = 0, y = 0, h = 0;
        ThreeAfterName(Result("BaseKnown.xyh"), x, y, h);
        EXPECT_NEAR(x, north, 0.002);
        EXPECT_NEAR(y, east, 0.002);
    }
}

// The calibration wizard from its menu item: the mode, one or two steps, the prompt.
struct StepInput {
    UINT dialog, button;
    const wchar_t *x, *y, *h, *antenna;
};

void RunWizard(int mode, const std::vector<StepInput> &steps, CWnd &frame) {
    platform::testing::ModalDriver driver;
    driver.When(CCalibModeDlg::IDD, [&](CDialog &d) {
        platform::testing::Click(d, mode == 0 ? CCalibModeDlg::IDC_KNOWN : CCalibModeDlg::IDC_UNKNOWN);
        platform::testing::Click(d, IDOK);
    });
    for (const StepInput &step : steps)
        driver.When(step.dialog, [step](CDialog &d) {
            platform::testing::TypeText(d, CCalibStepDlg::IDC_X, step.x);
            platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, step.y);
            platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, step.h);
            platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, step.antenna);
            platform::testing::Click(d, int(step.button));
        });
    driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    ASSERT_TRUE(korvel_test::ChooseFromKorvelMenu(dynamic_cast<CMainFrame &>(frame), ID_CALIBRATION_WIZARD));
    EXPECT_TRUE(driver.Unexpected().empty());
}

// The live state standing at a WGS84 position: its grid as the frame computes it for an epoch.
void StandAt(CMainFrame &frame, double lat, double lon, double h) {
    CReceiverState &s = frame.GetReceiverState();
    s.dLat = lat;
    s.dLon = lon;
    s.dHgt = h;
    s.nSolution = 10;
    frame.ComputeGridPosition(s);
}

TEST_F(KorvelCalibration, EscOnTheKnownBasesFirstStepCancelsTheWizardWithoutStoringTheBase) {
    korvel_test::ScopedFakeDevice device;
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    StandAt(*m_frame, 39.91, 116.41, 52.0);
    const double before = m_frame->m_coordParam.szdKx0;
    platform::testing::ModalDriver driver;
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
        platform::testing::Click(d, CCalibModeDlg::IDC_KNOWN);
        platform::testing::Click(d, IDOK);
    });
    driver.When(CKorvelBaseKnownStepDlg::IDD, [](CDialog &d) {
        platform::testing::TypeText(d, CCalibStepDlg::IDC_X, L"4420000.125");
        platform::testing::PressHostKey(d, Qt::Key_Escape);
    });
    ASSERT_TRUE(Choose(ID_CALIBRATION_WIZARD));
    // No second step, no prompt: the wizard ended there, and the base's known point is as it was.
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{CCalibModeDlg::IDD, CKorvelBaseKnownStepDlg::IDD}));
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(m_frame->m_coordParam.szdKx0, before);
}

TEST_F(KorvelCalibration, WithTheBaseOnAKnownPointTheBaseShowsItsKnownCoordinates) {
    korvel_test::ScopedFakeDevice device;
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    StandAt(*m_frame, 39.91, 116.41, 52.0);
    RunWizard(0,
              {{CKorvelBaseKnownStepDlg::IDD, CCalibStepDlg::IDC_KNOWN_1_CALIBRATE, L"4420000.125",
                L"466000.5", L"48.2", L"1.5"}},
              *m_frame);
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    double north = 0, east = 0;
    Gauss(39.9, 116.4, north, east);
    EXPECT_NEAR(p.szdAdjustX, 4420000.125 - north, 0.002);
    EXPECT_NEAR(p.szdAdjustY, 466000.5 - east, 0.002);
    EXPECT_NEAR(p.szdAdjustH, 1.5 + 48.2 - 50.0, 0.002);
    EXPECT_EQ(p.nDifang, 0);
    EXPECT_EQ(m_frame->GetCalibPointCount(), 1);
    // The prompt tone before the prompt.
    EXPECT_EQ(korvel_test::ToneCount(), 1);
    EXPECT_NE(std::find(korvel_test::g_calls.begin(), korvel_test::g_calls.end(), "Tone 2913 100 100"),
              korvel_test::g_calls.end());
    // A rover on the base's mark shows the known coordinates (its antenna phase centre's height).
    StandAt(*m_frame, 39.9, 116.4, 50.0);
    EXPECT_NEAR(m_frame->GetReceiverState().dX, 4420000.125, 0.002);
    EXPECT_NEAR(m_frame->GetReceiverState().dY, 466000.5, 0.002);
    EXPECT_NEAR(m_frame->GetReceiverState().dH, 48.2 + 1.5, 0.002);
    // The files: the known point (Korvel's row form, its antenna height kind 直高 last), the base's known
    // file, the calibration record.
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/knowdata.xyh"), "0,4420000.125,466000.5,48.2,1.5,0,\r\n");
    EXPECT_EQ(Result("BaseKnown.xyh"), "4420000.125,466000.500,49.700,\r\n");
    EXPECT_EQ(Result("adjustcoord.blh"), "adjust,39.5436000000,116.2436000000,52.000,00000000\r\n");
    EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva").find("szdKAnh0=1.5"), std::string::npos);
}

// Korvel's base step: one pick button (the library) and the receiver-type box, which starts on the
// identified model; the model chosen gives the constants the entered antenna height is reduced by
// (pole: the pole offset plus the height; slant: the vertical of the slant over the radius plus the slant
// offset; both to the millimetre), and the step shows them beside the box.
TEST_F(KorvelCalibration, TheBaseStepsReceiverTypeGivesTheAntennaConstantsOfItsModel) {
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    m_frame->GetReceiverState().strModelName = L"R500-2";
    const double radius = m_frame->GetModelFigures().dRadius;
    const struct {
        int model;
        int antennaType;
        const wchar_t *height;
        double vertical;
        const wchar_t *constants;
    } cases[] = {
        {3, CCalibStepDlg::IDC_POLE, L"1.8", 1.872, L"斜0.0131 杆0.0721"}, // NR500: 0.0131 + 0.059
        {2, CCalibStepDlg::IDC_POLE, L"1.8", 1.879, L"斜0.0786 杆0.0786"}, // R700
        {0, CCalibStepDlg::IDC_SLANT, L"1.5",
         std::round((std::sqrt(1.5 * 1.5 - radius * radius) + 0.0131) * 1000) / 1000,
         L"斜0.0131 杆0.1051"}, // R400
    };
    for (const auto &c : cases) {
        StandAt(*m_frame, 39.91, 116.41, 52.0);
        std::vector<CString> models;
        int shown = -1;
        bool mapPick = true, libraryPick = false;
        CString shownConstants;
        platform::testing::ModalDriver driver;
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
        driver.When(CKorvelBaseKnownStepDlg::IDD, [&](CDialog &d) {
            mapPick = d.GetDlgItem(CCalibStepDlg::IDC_PICK_MAP) != nullptr;
            libraryPick = d.GetDlgItem(CCalibStepDlg::IDC_PICK_LIBRARY) != nullptr;
            auto *box = dynamic_cast<CComboBox *>(d.GetDlgItem(CKorvelBaseKnownStepDlg::IDC_RECEIVER_MODEL));
            ASSERT_NE(box, nullptr);
            shown = box->GetCurSel();
            for (int i = 0; i < box->GetCount(); ++i) {
                CString text;
                box->GetLBText(i, text);
                models.push_back(text);
            }
            platform::testing::ChooseItem(d, CKorvelBaseKnownStepDlg::IDC_RECEIVER_MODEL, c.model);
            d.GetDlgItemText(CKorvelBaseKnownStepDlg::IDC_MODEL_CONSTANTS, shownConstants);
            platform::testing::Click(d, c.antennaType);
            platform::testing::TypeText(d, CCalibStepDlg::IDC_X, L"4420000.125");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, L"466000.5");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, L"48.2");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, c.height);
            platform::testing::Click(d, CCalibStepDlg::IDC_KNOWN_1_CALIBRATE);
        });
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
        ASSERT_TRUE(Choose(ID_CALIBRATION_WIZARD));
        EXPECT_FALSE(mapPick);
        EXPECT_TRUE(libraryPick);
        EXPECT_EQ(models, (std::vector<CString>{L"R400", L"R500", L"R700", L"NR500"}));
        EXPECT_EQ(shown, 1) << "the identified R500-2";
        EXPECT_NEAR(m_frame->m_coordParam.szdKAnh0, c.vertical, 1e-9) << c.model;
        EXPECT_EQ(shownConstants, CString(c.constants)) << c.model;
    }
}

// An R500 identifies itself on the port (its constants: 0.063 above the rim, 0.129 above the pole top,
// radius 0.0975; hand values in AntennaModelCases.h). A known-base calibration with another model chosen
// for the base reduces the base's antenna height by the chosen model's constants, the rover's mark of the
// second step by the R500's, and afterwards 移动站天线高 still gives the R500's heights.
TEST_F(KorvelCalibration, TheBaseStepsReceiverTypeLeavesTheIdentifiedReceiversConstantsStanding) {
    const AntennaModelCase &r500 = kAntennaModelCases[2];
    ASSERT_STREQ(r500.model, "R500");
    ASSERT_TRUE(m_receiverPort.Send(AntennaModelIdentLine(r500)));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->GetReceiverState().strReceiverId[0] == CString(r500.typeCode); }, 3000));
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    // The models chosen, with their pole offsets: R700, R400, and the box's R500 row.
    const struct {
        int model;
        double basePole;
    } choices[] = {{2, 0.0786}, {0, 0.1051}, {1, 0.0791}};
    for (const auto &c : choices) {
        SCOPED_TRACE(c.model);
        StandAt(*m_frame, 39.91, 116.41, 52.0);
        platform::testing::ModalDriver driver;
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
        driver.When(CKorvelBaseKnownStepDlg::IDD, [&](CDialog &d) {
            platform::testing::ChooseItem(d, CKorvelBaseKnownStepDlg::IDC_RECEIVER_MODEL, c.model);
            platform::testing::Click(d, CCalibStepDlg::IDC_POLE);
            platform::testing::TypeText(d, CCalibStepDlg::IDC_X, L"4420000.125");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, L"466000.5");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, L"48.2");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, L"1.8");
            platform::testing::Click(d, CCalibStepDlg::IDC_KNOWN_1_NEXT);
        });
        driver.When(CBaseKnownStep2Dlg::IDD, [](CDialog &d) {
            platform::testing::Click(d, CCalibStepDlg::IDC_POLE);
            platform::testing::TypeText(d, CCalibStepDlg::IDC_X, L"4421110.0");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, L"466850.0");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, L"50.0");
            platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, L"2.000");
            platform::testing::Click(d, CCalibStepDlg::IDC_KNOWN_2_CALIBRATE);
        });
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
        ASSERT_TRUE(Choose(ID_CALIBRATION_WIZARD));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_NEAR(m_frame->m_coordParam.szdKAnh0, std::round((1.8 + c.basePole) * 1000) / 1000, 1e-9);
        EXPECT_NEAR(m_frame->m_coordParam.szdKAnh1, r500.pole, 1e-9);

        const struct {
            UINT kind;
            const wchar_t *height;
            double vertical;
        } entries[] = {{IDC_RA_SLANT, L"1.500", r500.slant}, {IDC_RA_POLE, L"2.000", r500.pole}};
        for (const auto &e : entries) {
            platform::testing::ModalDriver antenna;
            antenna.When(IDD_ROVER_ANTENNA, [&](CDialog &dlg) {
                platform::testing::Click(dlg, e.kind);
                platform::testing::TypeText(dlg, IDC_RA_HEIGHT, e.height);
                platform::testing::Click(dlg, IDOK);
            });
            ASSERT_TRUE(Choose(ID_ROVER_ANTENNA));
            EXPECT_NEAR(m_frame->m_systemParam.szdRoverAntH, e.vertical, 1e-9)
                << CString(e.height).GetString();
        }
    }
}

TEST_F(KorvelCalibration, WithTheBaseOnAnUnknownPointRoverPointsGiveShiftFourParametersAndTheBase) {
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    double baseNorth = 0, baseEast = 0, aNorth = 0, aEast = 0, bNorth = 0, bEast = 0;
    Gauss(39.9, 116.4, baseNorth, baseEast);
    Gauss(39.92, 116.43, aNorth, aEast);
    Gauss(39.95, 116.38, bNorth, bEast);
    // Known marks: the measured grid turned by 20" about the base, scaled by 12 ppm and moved, by hand.
    const double turn = 20.0 / 206264.8062471, k = 1.000012, tx = 123.4, ty = -56.7;
    auto known = [&](double n, double e, double &kn, double &ke) {
        const double dn = n - baseNorth, de = e - baseEast;
        kn = baseNorth + k * (dn * std::cos(turn) - de * std::sin(turn)) + tx;
        ke = baseEast + k * (de * std::cos(turn) + dn * std::sin(turn)) + ty;
    };
    double aKn = 0, aKe = 0, bKn = 0, bKe = 0;
    known(aNorth, aEast, aKn, aKe);
    known(bNorth, bEast, bKn, bKe);
    auto text = [](double v) { return CString(std::to_wstring(v).c_str()); };

    // Without a rover point the unknown-base calibration refuses.
    m_boxes->Answer(IDOK);
    m_frame->CalibrateUnknownBase();
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"请确定已知点坐标的正确输入"));

    // One point: the shift alone, the base derived into row 0 of the known-point file.
    StandAt(*m_frame, 39.92, 116.43, 61.0);
    const CString aX = text(aKn), aY = text(aKe), bX = text(bKn), bY = text(bKe);
    RunWizard(1, {{CBaseUnknownStep1Dlg::IDD, CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE, aX, aY, L"59.0", L"2"}},
              *m_frame);
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    EXPECT_EQ(p.nDifang, 0);
    EXPECT_NEAR(p.szdAdjustX, aKn - aNorth, 0.002);
    EXPECT_NEAR(p.szdAdjustH, 2.0 + 59.0 - 61.0, 0.002);
    EXPECT_EQ(p.szdKAnh0, 1.2);
    const std::vector<std::string> rows = Lines(m_root.ReadFile("SystemCF/Jobs/vemla/knowdata.xyh"));
    ASSERT_EQ(rows.size(), 2u);
    double x = 0, y = 0, h = 0;
    ThreeAfterName(rows[0], x, y, h);
    EXPECT_NEAR(x, baseNorth + p.szdAdjustX, 0.002);
    // The base's antenna at 50 m measured, the mark 1.2 m below it with the antenna height the row keeps.
    EXPECT_NEAR(h, 50.0 + p.szdAdjustH - 1.2, 0.002);
    EXPECT_NE(rows[0].find(",1.200,"), std::string::npos) << rows[0];

    // Two points: point 1 again with 下一步, point 2 measured; four parameters from the two.
    StandAt(*m_frame, 39.95, 116.38, 70.0);
    RunWizard(1,
              {{CBaseUnknownStep1Dlg::IDD, CCalibStepDlg::IDC_UNKNOWN_1_NEXT, aX, aY, L"59.0", L"2"},
               {CBaseUnknownStep2Dlg::IDD, CCalibStepDlg::IDC_UNKNOWN_2_CALIBRATE, bX, bY, L"68.5", L"2"}},
              *m_frame);
    EXPECT_EQ(m_frame->GetCalibPointCount(), 3);
    EXPECT_EQ(p.nDifang, 1);
    EXPECT_NEAR(p.szdCk1, k, 1e-7);
    EXPECT_NEAR(p.szdCa1, turn, 1e-8);
    EXPECT_NEAR(p.szdAdjustH, ((2.0 + 59.0 - 61.0) + (2.0 + 68.5 - 70.0)) / 2, 0.002);
    // Each rover mark shows its known coordinates.
    StandAt(*m_frame, 39.92, 116.43, 61.0);
    EXPECT_NEAR(m_frame->GetReceiverState().dX, aKn, 0.002);
    EXPECT_NEAR(m_frame->GetReceiverState().dY, aKe, 0.002);
    StandAt(*m_frame, 39.95, 116.38, 70.0);
    EXPECT_NEAR(m_frame->GetReceiverState().dX, bKn, 0.002);
    EXPECT_NEAR(m_frame->GetReceiverState().dY, bKe, 0.002);
    // So does the base's derived mark.
    EXPECT_NEAR(p.szdKx0, baseNorth + tx, 0.002);
    EXPECT_NEAR(p.szdKy0, baseEast + ty, 0.002);
}

// A calibration with the base on an unknown point, then one with the base on a known point on the base row
// the first offered (step 1 taken as shown, 校正): the second gives the first's shift again, whatever kind
// of antenna height the rover's mark had. The rover at 39.92° N 116.43° E, 61.0 m measured, on a mark 5 m
// north and 3 m west of where PROJ puts it, 59.0 m high, under a 1.8 m antenna: the height shift is 59.0 +
// the vertical height - 61.0, with the vertical height by hand from the receiver's constants (slant: the
// slant over the radius plus the slant offset, pole: plus the pole offset, each to the millimetre).
TEST_F(KorvelCalibration, AKnownBaseCalibrationOnTheDerivedBaseRowGivesTheSameShift) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    double north = 0, east = 0;
    Gauss(39.92, 116.43, north, east);
    const ReceiverModelFigures &figures = m_frame->GetModelFigures();
    const double slant =
        std::round((std::sqrt(1.8 * 1.8 - figures.dRadius * figures.dRadius) + figures.dAntenna1) * 1000) /
        1000;
    const double pole = std::round((1.8 + figures.dAntenna2) * 1000) / 1000;
    const struct {
        const char *kind;
        int button;
        double vertical;
    } cases[] = {{"直高", CCalibStepDlg::IDC_VERTICAL_UNKNOWN_1, 1.8},
                 {"斜高", CCalibStepDlg::IDC_SLANT, slant},
                 {"杆高", CCalibStepDlg::IDC_POLE, pole}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        std::filesystem::remove(m_root.HostPath("SystemCF/Jobs/vemla/knowdata.xyh"));
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.szdAdjustX = p.szdAdjustY = p.szdAdjustH = 0.0;
        m_frame->ApplyCoordSysParams();
        StandAt(*m_frame, 39.92, 116.43, 61.0);
        ASSERT_NO_FATAL_FAILURE(UnknownBaseWizard(
            [&](CDialog &d) {
                EXPECT_TRUE(KeyIn(d, CCalibStepDlg::IDC_X, FormatString(L"%.4f", north + 5.0)));
                EXPECT_TRUE(KeyIn(d, CCalibStepDlg::IDC_Y, FormatString(L"%.4f", east - 3.0)));
                EXPECT_TRUE(KeyIn(d, CCalibStepDlg::IDC_HEIGHT, L"59.0"));
                TapControl(d, c.button);
                EXPECT_TRUE(KeyIn(d, CCalibStepDlg::IDC_ANTENNA, L"1.8"));
                TapControl(d, CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE);
            },
            nullptr));
        const double unknown[3] = {p.szdAdjustX, p.szdAdjustY, p.szdAdjustH};
        EXPECT_NEAR(unknown[0], 5.0, 1e-4);
        EXPECT_NEAR(unknown[1], -3.0, 1e-4);
        EXPECT_NEAR(unknown[2], 59.0 + c.vertical - 61.0, 1e-9);

        platform::testing::ModalDriver driver;
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
            TapControl(d, CCalibModeDlg::IDC_KNOWN);
            TapControl(d, IDOK);
        });
        driver.When(CKorvelBaseKnownStepDlg::IDD,
                    [](CDialog &d) { TapControl(d, CCalibStepDlg::IDC_KNOWN_1_CALIBRATE); });
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { TapControl(d, IDOK); });
        ASSERT_TRUE(Choose(ID_CALIBRATION_WIZARD));
        EXPECT_EQ(driver.Opened(), (std::vector<UINT>{CCalibModeDlg::IDD, CKorvelBaseKnownStepDlg::IDD,
                                                      CCalibPromptDlg::IDD}));
        EXPECT_NEAR(p.szdAdjustX, unknown[0], 1e-4);
        EXPECT_NEAR(p.szdAdjustY, unknown[1], 1e-4);
        EXPECT_NEAR(p.szdAdjustH, unknown[2], 1e-4);
        // The rover on its mark still shows the mark's known position, its antenna above it.
        StandAt(*m_frame, 39.92, 116.43, 61.0);
        EXPECT_NEAR(m_frame->GetReceiverState().dX, north + 5.0, 2e-4);
        EXPECT_NEAR(m_frame->GetReceiverState().dY, east - 3.0, 2e-4);
        EXPECT_NEAR(m_frame->GetReceiverState().dH, 59.0 + c.vertical, 2e-4);
    }
}

// A job whose receiver reported no base (none at all, or only the new job's fixed station): the base's
// measured slot holds no position, so the one-point calibration with the base on an unknown point gives
// the rover's shift and derives no known point for the base from (0, 0, 0), neither in the job's record nor
// in the known-point file's base row.
TEST_F(KorvelCalibration, WithoutABaseFromTheReceiverTheUnknownBaseCalibrationDerivesNoBasePoint) {
    const struct {
        const char *what;
        double lat, lon;
    } cases[] = {{"no base", 0.0, 0.0}, {"the new job's station", kNewJobBaseLat, kNewJobBaseLon}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(m_root.HostPath("SystemCF/Jobs/vemla/knowdata.xyh"));
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.szdBaseLat = c.lat;
        p.szdBaseLon = c.lon;
        p.szdBaseX = p.szdBaseY = p.szdBaseH = 0.0;
        p.szdSx0 = p.szdSy0 = p.szdSh0 = 0.0;
        p.szdKx0 = p.szdKy0 = p.szdKh0 = p.szdKAnh0 = 0.0;
        p.szdAdjustX = p.szdAdjustY = p.szdAdjustH = 0.0;
        m_frame->ApplyCoordSysParams();
        double north = 0, east = 0;
        Gauss(39.92, 116.43, north, east);
        StandAt(*m_frame, 39.92, 116.43, 61.0);
        RunWizard(1,
                  {{CBaseUnknownStep1Dlg::IDD, CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE, L"4421234.5",
                    L"502345.25", L"59.0", L"2"}},
                  *m_frame);
        // The rover's mark shows its known coordinates.
        EXPECT_NEAR(p.szdAdjustX, 4421234.5 - north, 0.002);
        EXPECT_NEAR(p.szdAdjustY, 502345.25 - east, 0.002);
        StandAt(*m_frame, 39.92, 116.43, 61.0);
        EXPECT_NEAR(m_frame->GetReceiverState().dX, 4421234.5, 0.002);
        EXPECT_NEAR(m_frame->GetReceiverState().dY, 502345.25, 0.002);
        // No base point made of the shift alone.
        EXPECT_EQ(p.szdKx0, 0.0);
        EXPECT_EQ(p.szdKy0, 0.0);
        EXPECT_EQ(p.szdKh0, 0.0);
        const std::vector<std::string> rows = Lines(m_root.ReadFile("SystemCF/Jobs/vemla/knowdata.xyh"));
        for (const std::string &row : rows) {
            double x = 0, y = 0, h = 0;
            ThreeAfterName(row, x, y, h);
            EXPECT_GT(std::fabs(x - p.szdAdjustX), 1.0) << row;
            EXPECT_GT(std::fabs(y - p.szdAdjustY), 1.0) << row;
        }
        const std::string kva = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
        EXPECT_NE(kva.find("szdKx0=0.0000000000"), std::string::npos);
    }
}

// A two-point calibration with the base on an unknown point, done as the surveyor does it: a one-point
// calibration at point 1 with its antenna height, then at point 2 the wizard again, point 1 taken over with
// 下一步 as the step shows it. The step shows point 1's antenna height and kind as they were stored, so
// point 1 keeps its antenna height and the height shift is the mean of the two marks' (known + antenna -
// measured), for a vertical height and for a pole height (the pole offset above the pole's top).
TEST_F(KorvelCalibration, ASecondRunShowsPointOnesAntennaHeightAsItWasStored) {
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    double aNorth = 0, aEast = 0, bNorth = 0, bEast = 0;
    Gauss(39.92, 116.43, aNorth, aEast);
    Gauss(39.95, 116.38, bNorth, bEast);
    auto text = [](double v) { return CString(std::to_wstring(v).c_str()); };
    const double poleOffset = m_frame->GetModelFigures().dAntenna2;
    const struct {
        const char *what;
        int kind; // the radio clicked, 0: none (the vertical height the wizard starts with)
        double vertical;
    } cases[] = {
        {"直高", 0, 1.8},
        {"杆高", CCalibStepDlg::IDC_POLE, 1.8 + poleOffset},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_frame->m_systemParam.nAntHgtType = 0;
        m_frame->m_systemParam.szdSourceAntHgt = 0.0;
        std::filesystem::remove(m_root.HostPath("SystemCF/Jobs/vemla/knowdata.xyh"));
        m_frame->m_coordParam.nDifang = 0;
        m_frame->ApplyCoordSysParams();

        auto wizard = [&](std::function<void(CDialog &)> first, std::function<void(CDialog &)> second) {
            UnknownBaseWizard(std::move(first), std::move(second));
        };
        // A mark typed with the pole of the case, then the button.
        auto mark = [&](CDialog &d, double north, double east, const wchar_t *height, int button) {
            platform::testing::TypeText(d, CCalibStepDlg::IDC_X, text(north));
            platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, text(east));
            platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, height);
            if (c.kind)
                platform::testing::Click(d, c.kind);
            platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, L"1.8");
            platform::testing::Click(d, button);
        };

        // Point 1, the mark 59.0 m high: a one-point calibration.
        StandAt(*m_frame, 39.92, 116.43, 61.0);
        ASSERT_NO_FATAL_FAILURE(wizard(
            [&](CDialog &d) { mark(d, aNorth, aEast, L"59.0", CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE); },
            nullptr));
        EXPECT_NEAR(m_frame->m_coordParam.szdKAnh1, c.vertical, 0.0005); // kept to the millimetre
        EXPECT_NEAR(m_frame->m_coordParam.szdAdjustH, c.vertical + 59.0 - 61.0, 0.002);

        // Point 2, the mark 68.5 m high: the wizard again, point 1 as shown, point 2 with the same pole.
        StandAt(*m_frame, 39.95, 116.38, 70.0);
        CString shownX, shownAntenna;
        bool poleShown = true;
        ASSERT_NO_FATAL_FAILURE(wizard(
            [&](CDialog &d) {
                d.GetDlgItemText(CCalibStepDlg::IDC_X, shownX);
                d.GetDlgItemText(CCalibStepDlg::IDC_ANTENNA, shownAntenna);
                poleShown = d.IsDlgButtonChecked(CCalibStepDlg::IDC_POLE) == BST_CHECKED;
                platform::testing::Click(d, CCalibStepDlg::IDC_UNKNOWN_1_NEXT);
            },
            [&](CDialog &d) { mark(d, bNorth, bEast, L"68.5", CCalibStepDlg::IDC_UNKNOWN_2_CALIBRATE); }));
        EXPECT_EQ(shownX, text(aNorth));
        EXPECT_NEAR(std::wcstod(shownAntenna.GetString(), nullptr), 1.8, 1e-9) << shownAntenna.GetString();
        EXPECT_EQ(poleShown, c.kind == CCalibStepDlg::IDC_POLE);
        const korvel::CCoordSysParam &p = m_frame->m_coordParam;
        EXPECT_EQ(m_frame->GetCalibPointCount(), 3);
        EXPECT_NEAR(p.szdKAnh1, c.vertical, 0.0005); // kept to the millimetre
        EXPECT_NEAR(p.szdKAnh2, c.vertical, 0.0005); // kept to the millimetre
        EXPECT_NEAR(p.szdAdjustH, ((c.vertical + 59.0 - 61.0) + (c.vertical + 68.5 - 70.0)) / 2, 0.002);
    }
}

// Each calibration point keeps its own antenna height kind: point 1 stored with a vertical 1.500, point 2
// with a slant 1.600 (the constants before any identification: radius 0, 0.014 above the rim, so the slant's
// vertical is 1.614 by hand). After a restart on the same device root the wizard's next run shows each row
// with its kind and height, and 下一步 and 校正 keep both vertical heights.
TEST_F(KorvelCalibration, EachRowOfTheWizardShowsAndKeepsItsOwnAntennaHeightKind) {
    ASSERT_EQ(m_frame->GetModelFigures().dRadius, 0.0);
    ASSERT_EQ(m_frame->GetModelFigures().dAntenna1, 0.014);
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    struct Row {
        const wchar_t *x, *y, *h, *antenna;
        int kindButton;
        double vertical;
    };
    const Row rows[] = {
        {L"4421110.0", L"466850.0", L"59.0", L"1.500", CCalibStepDlg::IDC_VERTICAL_UNKNOWN_1, 1.5},
        {L"4424440.0", L"465140.0", L"68.5", L"1.600", CCalibStepDlg::IDC_SLANT, 1.614}};
    const int kindsOfStep[] = {CCalibStepDlg::IDC_VERTICAL_UNKNOWN_1, CCalibStepDlg::IDC_VERTICAL};
    // Step i typed with row i's mark, kind and height.
    auto type = [&](CDialog &d, const Row &r) {
        platform::testing::TypeText(d, CCalibStepDlg::IDC_X, r.x);
        platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, r.y);
        platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, r.h);
        platform::testing::Click(d, r.kindButton);
        platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, r.antenna);
    };
    auto wizard = [&](std::function<void(CDialog &)> first, std::function<void(CDialog &)> second) {
        UnknownBaseWizard(std::move(first), std::move(second));
    };
    StandAt(*m_frame, 39.92, 116.43, 61.0);
    ASSERT_NO_FATAL_FAILURE(wizard(
        [&](CDialog &d) {
            type(d, rows[0]);
            platform::testing::Click(d, CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE);
        },
        nullptr));
    StandAt(*m_frame, 39.95, 116.38, 70.0);
    ASSERT_NO_FATAL_FAILURE(
        wizard([&](CDialog &d) { platform::testing::Click(d, CCalibStepDlg::IDC_UNKNOWN_1_NEXT); },
               [&](CDialog &d) {
                   type(d, rows[1]);
                   platform::testing::Click(d, CCalibStepDlg::IDC_UNKNOWN_2_CALIBRATE);
               }));
    EXPECT_NEAR(m_frame->m_coordParam.szdKAnh1, rows[0].vertical, 1e-9);
    EXPECT_NEAR(m_frame->m_coordParam.szdKAnh2, rows[1].vertical, 1e-9);

    Close();
    Start();
    StandAt(*m_frame, 39.95, 116.38, 70.0);
    CString shown[2];
    int checked[2] = {-1, -1};
    auto look = [&](CDialog &d, int i) {
        d.GetDlgItemText(CCalibStepDlg::IDC_ANTENNA, shown[i]);
        const int kinds[] = {kindsOfStep[i], CCalibStepDlg::IDC_SLANT, CCalibStepDlg::IDC_POLE};
        for (int k = 0; k < 3; ++k)
            if (d.IsDlgButtonChecked(kinds[k]) == BST_CHECKED)
                checked[i] = k;
    };
    ASSERT_NO_FATAL_FAILURE(wizard(
        [&](CDialog &d) {
            look(d, 0);
            platform::testing::Click(d, CCalibStepDlg::IDC_UNKNOWN_1_NEXT);
        },
        [&](CDialog &d) {
            look(d, 1);
            platform::testing::Click(d, CCalibStepDlg::IDC_UNKNOWN_2_CALIBRATE);
        }));
    EXPECT_EQ(shown[0], CString(L"1.500"));
    EXPECT_EQ(checked[0], 0) << "直高";
    EXPECT_EQ(shown[1], CString(L"1.600"));
    EXPECT_EQ(checked[1], 1) << "斜高";
    EXPECT_NEAR(m_frame->m_coordParam.szdKAnh1, rows[0].vertical, 1e-9);
    EXPECT_NEAR(m_frame->m_coordParam.szdKAnh2, rows[1].vertical, 1e-9);
}

// A sloped height surface (origin at the base's mark): with two calibration points in either mode a rover
// on each mark shows the mark's known height, and the base derived on an unknown point shows its derived
// mark plus the antenna height of its row there. The receiver's heights are made for a height shift of 0.3 m
// and the surface by hand.
TEST_F(KorvelCalibration, WithASlopedHeightSurfaceEveryCalibrationMarkShowsItsKnownHeight) {
    korvel_test::ScopedFakeDevice device;
    struct Mark {
        double lat, lon, known, antenna, north = 0, east = 0, height = 0;
        CString x = {}, y = {}, h = {}, a = {};
    };
    Mark marks[] = {{39.9, 116.4, 48.2, 1.5}, {39.92, 116.43, 59.0, 2.0}, {39.95, 116.38, 68.5, 2.0}};
    const double tx = 123.4, ty = -56.7, a0 = 0.2, ax = 2e-4, ay = -1e-4;
    auto text = [](double v) { return CString(std::to_wstring(v).c_str()); };
    for (Mark &m : marks) {
        Gauss(m.lat, m.lon, m.north, m.east);
        m.north += tx;
        m.east += ty;
        m.x = text(m.north);
        m.y = text(m.east);
        m.h = text(m.known);
        m.a = text(m.antenna);
    }
    for (Mark &m : marks)
        m.height =
            m.known + m.antenna + a0 + ax * (m.north - marks[0].north) + ay * (m.east - marks[0].east) + 0.3;
    auto step = [](UINT dialog, UINT button, const Mark &m) {
        return StepInput{dialog, button, m.x.GetString(), m.y.GetString(), m.h.GetString(), m.a.GetString()};
    };
    struct Run {
        int mode, standAt;
        std::vector<StepInput> steps;
    };
    const struct {
        const char *name;
        std::vector<Run> runs;
        std::vector<int> checked;
    } cases[] = {
        {"known base",
         {{0,
           1,
           {step(CKorvelBaseKnownStepDlg::IDD, CCalibStepDlg::IDC_KNOWN_1_NEXT, marks[0]),
            step(CBaseKnownStep2Dlg::IDD, CCalibStepDlg::IDC_KNOWN_2_CALIBRATE, marks[1])}}},
         {0, 1}},
        {"unknown base",
         {{1, 1, {step(CBaseUnknownStep1Dlg::IDD, CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE, marks[1])}},
          {1,
           2,
           {step(CBaseUnknownStep1Dlg::IDD, CCalibStepDlg::IDC_UNKNOWN_1_NEXT, marks[1]),
            step(CBaseUnknownStep2Dlg::IDD, CCalibStepDlg::IDC_UNKNOWN_2_CALIBRATE, marks[2])}}},
         {1, 2}},
    };
    for (const auto &c : cases) {
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.nDifang = 0;
        p.szdAdjustX = p.szdAdjustY = p.szdAdjustH = 0.0;
        p.nNiheMode = 1;
        p.szdNiheA0 = a0;
        p.szdNiheA1 = ax;
        p.szdNiheA2 = ay;
        p.szdNiheX0 = marks[0].north;
        p.szdNiheY0 = marks[0].east;
        m_frame->ApplyCoordSysParams();
        CReceiverState base = BaseRecord(marks[0].lat, marks[0].lon, marks[0].height, L"0042");
        m_frame->OnBaseStationRecord(&base);
        for (const Run &run : c.runs) {
            const Mark &m = marks[run.standAt];
            StandAt(*m_frame, m.lat, m.lon, m.height);
            RunWizard(run.mode, run.steps, *m_frame);
        }
        for (int i : c.checked) {
            const Mark &m = marks[i];
            StandAt(*m_frame, m.lat, m.lon, m.height);
            const CReceiverState &s = m_frame->GetReceiverState();
            EXPECT_NEAR(s.dX, m.north, 0.002) << c.name << " mark " << i;
            EXPECT_NEAR(s.dY, m.east, 0.002) << c.name << " mark " << i;
            EXPECT_NEAR(s.dH, m.known + m.antenna, 0.002) << c.name << " mark " << i;
        }
        EXPECT_NEAR(p.szdAdjustH, -0.3, 0.002) << c.name;
        if (c.runs.front().mode == 1) {
            StandAt(*m_frame, marks[0].lat, marks[0].lon, marks[0].height);
            EXPECT_NEAR(p.szdKx0, marks[0].north, 0.002);
            // The derived mark with the antenna height its row keeps is the base's antenna.
            EXPECT_NEAR(m_frame->GetReceiverState().dH, p.szdKh0 + p.szdKAnh0, 0.002);
            EXPECT_NEAR(p.szdKh0 + p.szdKAnh0, marks[0].known + marks[0].antenna, 0.002);
        }
    }
}

// An R500 has identified itself (radius 0.0975 m from the antenna's axis to its rim). A slant height of
// 0.05 m reaches no further than the rim and has no vertical height (√(0.05² − 0.0975²) is no number): every
// place a slant height is typed refuses it where it is typed, with the range beyond the rim, and keeps the
// field as typed; the job's parameter and project files on disk keep no antenna height made of it.
TEST_F(KorvelCalibration, ASlantHeightNotReachingTheAntennasRimIsRefusedWhereverItIsTyped) {
    const AntennaModelCase &r500 = kAntennaModelCases[2];
    ASSERT_TRUE(m_receiverPort.Send(AntennaModelIdentLine(r500)));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->GetReceiverState().strReceiverId[0] == CString(r500.typeCode); }, 3000));
    ASSERT_EQ(m_frame->GetModelFigures().dRadius, 0.0975);
    CReceiverState base = BaseRecord(39.9, 116.4, 50.0, L"0042");
    m_frame->OnBaseStationRecord(&base);
    StandAt(*m_frame, 39.91, 116.41, 52.0);

    // The places a slant height is typed: the calibration wizard's first step with the base on a known and
    // on an unknown point (the later steps are the same dialog class), and 移动站天线高. The stores' slant
    // heights are refused by the same check (StorageDialogs).
    const struct Place {
        const char *name;
        UINT command;
        int mode; // the calibration mode's radio, 0 for no mode dialog
        UINT dialog;
        int slant, antenna, confirm;
        bool mark; // the step's mark typed first
        // The range named: the slant heights beyond the rim up to the longest the place keeps (移动站天线高
        // keeps the vertical height in the project file, read back within 100 m: AntennaKinds).
        const wchar_t *refusal;
    } places[] = {
        {"校正向导, 基准站在已知点", ID_CALIBRATION_WIZARD, CCalibModeDlg::IDC_KNOWN,
         CKorvelBaseKnownStepDlg::IDD, CCalibStepDlg::IDC_SLANT, CCalibStepDlg::IDC_ANTENNA,
         CCalibStepDlg::IDC_KNOWN_1_NEXT, true, L"请输入一个介于 0.0975 和 100 之间的数。"},
        {"校正向导, 基准站在未知点", ID_CALIBRATION_WIZARD, CCalibModeDlg::IDC_UNKNOWN,
         CBaseUnknownStep1Dlg::IDD, CCalibStepDlg::IDC_SLANT, CCalibStepDlg::IDC_ANTENNA,
         CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE, true, L"请输入一个介于 0.0975 和 100 之间的数。"},
        {"移动站天线高", ID_ROVER_ANTENNA, 0, IDD_ROVER_ANTENNA, IDC_RA_SLANT, IDC_RA_HEIGHT, IDOK, false,
         L"请输入一个介于 0.0975 和 99.937 之间的数。"},
    };
    const std::string kva = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    const std::string kvs = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs");
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        field_walk::YesToEveryQuestion boxes;
        bool open = false;
        CString kept;
        platform::testing::ModalDriver driver;
        if (p.mode)
            driver.When(CCalibModeDlg::IDD, [&](CDialog &d) {
                dialog_input::TapControl(d, p.mode);
                dialog_input::TapControl(d, IDOK);
            });
        driver.When(p.dialog, [&](CDialog &d) {
            if (p.mark) {
                EXPECT_TRUE(dialog_input::KeyIn(d, CCalibStepDlg::IDC_X, L"4421110.0"));
                EXPECT_TRUE(dialog_input::KeyIn(d, CCalibStepDlg::IDC_Y, L"466850.0"));
                EXPECT_TRUE(dialog_input::KeyIn(d, CCalibStepDlg::IDC_HEIGHT, L"50.0"));
            }
            dialog_input::TapControl(d, p.slant);
            EXPECT_TRUE(dialog_input::KeyIn(d, p.antenna, L"0.05"));
            dialog_input::TapControl(d, p.confirm);
            open = ::IsWindow(d.GetSafeHwnd()) && d.IsWindowVisible();
            if (open) {
                d.GetDlgItemText(p.antenna, kept);
                platform::testing::PressHostKey(d, Qt::Key_Escape);
            }
        });
        ASSERT_TRUE(Choose(p.command));
        EXPECT_EQ(boxes.m_messages, std::vector<CString>{CString(p.refusal)});
        EXPECT_TRUE(open);
        EXPECT_EQ(kept, CString(L"0.05"));
        const std::string kvaNow = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
        EXPECT_EQ(kvaNow.find("nan"), std::string::npos) << kvaNow;
        EXPECT_EQ(kvaNow, kva);
        EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs"), kvs);
    }
}

} // namespace korvel_calibration_test
} // namespace
