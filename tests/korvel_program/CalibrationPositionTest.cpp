// The calibration wizard against the receiver as the surveyor meets it: BESTPOSA logs on the receiver port
// near Calgary (the job's grid PROJ's double stereographic), the wizard and the parameter solution run from
// their menu items. Both take the antenna's position only while it is current, as the stores do.
#include "KorvelProgramTest.h"
#include "ProjReference.h"
#include "WalkCapture.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace {
namespace calibration_position_test {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

constexpr double Latitude = 51.15, Longitude = -114.03066788586;
// The walk's logs: height above the geoid 1097.6822, undulation -17.
constexpr double EllipsoidalHeight = 1097.6822 - 17.0;

// PROJ's grid of the job written by WriteCalgaryJob: x the northing, y the easting.
bool CalgaryGrid(double latDeg, double lonDeg, double *x, double *y) {
    char command[512];
    std::snprintf(command, sizeof command,
                  "echo '%.11f %.11f' | cs2cs -f %%.5f +proj=longlat +ellps=WGS84 +to +proj=sterea +lat_0=51 "
                  "+lon_0=-114 +k=0.9999 +x_0=500000 +y_0=1000000 +ellps=WGS84",
                  lonDeg, latDeg);
    return korvel_test::RunProj(command, y, x);
}

class CalibrationPosition : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        KorvelProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_receiverPort.Receive(4096, 500); // the start-up set-up
    }

    // One epoch of the walk through the receiver port, shown on the main screen.
    void Epoch(int step) {
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(korvel_test::WalkLine(step, Latitude) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 5000));
    }

    // 校正向导 with the base on an unknown point: the rover's mark typed in step 1, then 校正 and the
    // prompt's 确定.
    void CalibrateOnMark(double x, double y, double h) {
        ModalDriver driver;
        driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
            Click(d, CCalibModeDlg::IDC_UNKNOWN);
            Click(d, IDOK);
        });
        driver.When(CBaseUnknownStep1Dlg::IDD, [&](CDialog &d) {
            TypeText(d, CCalibStepDlg::IDC_X, FormatString(L"%.4f", x));
            TypeText(d, CCalibStepDlg::IDC_Y, FormatString(L"%.4f", y));
            TypeText(d, CCalibStepDlg::IDC_HEIGHT, FormatString(L"%.4f", h));
            TypeText(d, CCalibStepDlg::IDC_ANTENNA, L"0");
            Click(d, CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE);
        });
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
        ASSERT_TRUE(Choose(ID_CALIBRATION_WIZARD));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }

    // The wizard refused with the one message given: no calibration shift, no record of it.
    void ExpectRefused(const wchar_t *message) {
        ASSERT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_EQ(m_boxes->Shown()[0].text, CString(message));
        const korvel::CCoordSysParam &p = m_frame->m_coordParam;
        EXPECT_EQ(p.szdAdjustX, 0.0);
        EXPECT_EQ(p.szdAdjustY, 0.0);
        EXPECT_EQ(p.szdAdjustH, 0.0);
        EXPECT_EQ(AdjustRecord(), "");
    }

    // The silences after which the antenna's position is no longer current: 5 s and more without a
    // position, and the watch-dog's 30 s.
    struct Silence {
        const char *what;
        std::function<void()> wait;
    };
    std::vector<Silence> Silences(platform::testing::FakeClock &clock) {
        return {
            {"5.1 s without a position", [&clock] { clock.Advance(5100); }},
            {"10 s without a position", [&clock] { clock.Advance(10000); }},
            {"the watch-dog's 30 s",
             [this] {
                 for (int tick = 0; tick < 15; ++tick)
                     platform::testing::FireTimer(*m_frame, TIMER_RECEIVER_WATCH);
             }},
        };
    }

    // 设置 → 求转换参数 → 增加: the known point typed, the source point by 读取当前点坐标 with the antenna
    // height 0, then the list left without saving; rows is the list after the pair was to be added.
    void AddPairByCurrentPoint(ModalDriver &driver, std::vector<geodesy::ControlRow> &rows) {
        driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
            driver.When(IDD_KCP_ADD_KNOWN, [](CDialog &known) {
                TypeText(known, IDC_KCP_NAME, L"K1");
                TypeText(known, IDC_KCP_KNOWN_X, L"5668000");
                TypeText(known, IDC_KCP_KNOWN_Y, L"498000");
                TypeText(known, IDC_KCP_KNOWN_H, L"1000");
                Click(known, IDOK);
            });
            driver.When(IDD_KCP_ADD_SOURCE, [](CDialog &source) { Click(source, IDC_KCP_CURRENT); });
            driver.When(IDD_KCP_SOURCE_COORD, [](CDialog &coords) {
                TypeText(coords, IDC_KCP_SC_ANTENNA, L"0");
                Click(coords, IDOK);
            });
            Click(d, IDC_KSP_ADD);
            rows = dynamic_cast<CSolveParamDlg &>(d).Rows();
            if (!rows.empty())
                m_boxes->Answer(IDNO); // the changed list is not saved
            Click(d, IDC_KSP_CANCEL);
        });
        ASSERT_TRUE(Choose(ID_SOLVE_PARAMS));
        EXPECT_TRUE(driver.Unexpected().empty());
    }

    std::string AdjustRecord() {
        const std::string path = "SystemCF/Jobs/vemla/result/adjustcoord.blh";
        return std::filesystem::exists(m_root.HostPath(path)) ? m_root.ReadFile(path) : std::string();
    }
};

// The mark is 10 m north and 20 m east of where the antenna stands, 3 m below it. With the epoch just in,
// the one-point shift is the mark less PROJ's grid of the antenna (a single solution: the surveyor says
// yes to the question); once the antenna's position is no longer current (5 s and more without a position,
// the watch-dog's 30 s) the wizard refuses with the stores' message, and nothing of the calibration or its
// record changes.
TEST_F(CalibrationPosition, TheWizardCalibratesOnlyOnAPositionThatIsStillCurrent) {
    double north = 0, east = 0;
    ASSERT_TRUE(CalgaryGrid(Latitude, Longitude, &north, &east));
    const double markX = north + 10.0, markY = east + 20.0, markH = EllipsoidalHeight - 3.0;
    platform::testing::FakeClock clock;
    int step = 0;
    for (const Silence &silence : Silences(clock)) {
        SCOPED_TRACE(silence.what);
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.szdAdjustX = p.szdAdjustY = p.szdAdjustH = 0.0;
        std::filesystem::remove(m_root.HostPath("SystemCF/Jobs/vemla/result/adjustcoord.blh"));
        ASSERT_NO_FATAL_FAILURE(Epoch(step++));
        silence.wait();
        m_boxes->Clear();
        m_boxes->Answer(IDYES); // were the surveyor asked whether to calibrate without a fixed solution
        ASSERT_NO_FATAL_FAILURE(CalibrateOnMark(markX, markY, markH));
        ExpectRefused(L"当前没有接收到数据,不能存储数据");
    }

    // Positions again: the calibration goes on, on the epoch just in.
    ASSERT_NO_FATAL_FAILURE(Epoch(step++));
    m_boxes->Clear();
    m_boxes->Answer(IDYES);
    ASSERT_NO_FATAL_FAILURE(CalibrateOnMark(markX, markY, markH));
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"非固定解状态,确定要校正吗?"));
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    EXPECT_NEAR(p.szdAdjustX, 10.0, 0.002);
    EXPECT_NEAR(p.szdAdjustY, 20.0, 0.002);
    EXPECT_NEAR(p.szdAdjustH, -3.0, 0.002);
    EXPECT_EQ(AdjustRecord().substr(0, 7), "adjust,");
}

// A message-box service that, while the question "非固定解状态,确定要校正吗?" is up, lets the receiver go
// on (meanwhile) as it does while the surveyor reads it, then answers 是.
class AnswerYesAfter : public platform::MessageBoxService {
public:
    explicit AnswerYesAfter(std::function<void()> meanwhile)
        : m_meanwhile(std::move(meanwhile)), m_previous(platform::SetMessageBoxService(this)) {}
    ~AnswerYesAfter() override { platform::SetMessageBoxService(m_previous); }
    int Show(const CString &text, const CString &, UINT) override {
        m_shown.push_back(text);
        if (m_meanwhile)
            m_meanwhile();
        return IDYES;
    }
    std::vector<CString> m_shown;

private:
    std::function<void()> m_meanwhile;
    platform::MessageBoxService *m_previous;
};

// The calibration's record ("adjustcoord.blh") names the epoch it calibrates on: the receiver walks on by
// 0.89 m (0.000008° north) while the surveyor reads the single-solution question, and the record still
// gives the position taken at the prompt. Its latitude and longitude go through PROJ to the measured grid
// position the shift was computed from.
TEST_F(CalibrationPosition, TheCalibrationRecordNamesTheEpochCalibratedOn) {
    ASSERT_NO_FATAL_FAILURE(Epoch(0));
    AnswerYesAfter answer([this] {
        const int shown = m_view->EpochsShown();
        m_receiverPort.Send(korvel_test::WalkLine(1, Latitude + 0.000008) + "\r\n");
        platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 5000);
    });
    ASSERT_NO_FATAL_FAILURE(CalibrateOnMark(5668000.0, 498000.0, 1000.0));
    ASSERT_EQ(answer.m_shown.size(), 1u);
    EXPECT_EQ(answer.m_shown[0], CString(L"非固定解状态,确定要校正吗?"));
    EXPECT_NEAR(m_frame->GetReceiverState().dLat, Latitude + 0.000008, 1e-9) << "the receiver walked on";

    const std::string record = AdjustRecord();
    double packedLat = 0, packedLon = 0, height = 0;
    ASSERT_EQ(std::sscanf(record.c_str(), "adjust,%lf,%lf,%lf,", &packedLat, &packedLon, &height), 3)
        << record;
    // Packed d.mmss by hand: degrees, minutes, seconds.
    const auto degrees = [](double packed) {
        const double a = std::fabs(packed), d = std::floor(a + 1e-12), m = std::floor((a - d) * 100 + 1e-9);
        const double value = d + m / 60 + ((a - d) * 100 - m) * 100 / 3600;
        return packed < 0 ? -value : value;
    };
    EXPECT_NEAR(degrees(packedLat), Latitude, 1e-9);
    double north = 0, east = 0;
    ASSERT_TRUE(CalgaryGrid(degrees(packedLat), degrees(packedLon), &north, &east));
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    EXPECT_NEAR(north, p.szdSx1, 0.001);
    EXPECT_NEAR(east, p.szdSy1, 0.001);
    EXPECT_NEAR(height, EllipsoidalHeight, 0.0005);
}

// A job whose central meridian was set 9 degrees wrong (-123 for a receiver at -114): the position's grid is
// hundreds of kilometres off, and a calibration on it would make that the job's shift. The wizard refuses it
// with the stores' message, and nothing of the calibration or its record changes.
TEST_F(CalibrationPosition, TheWizardRefusesAPositionBeyondTheCentralMeridiansZone) {
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
    p.szdCenter = -123.0;
    p.szdAdjustX = p.szdAdjustY = p.szdAdjustH = 0.0;
    m_frame->ApplyCoordSysParams();
    ASSERT_NO_FATAL_FAILURE(Epoch(0));
    m_boxes->Clear();
    m_boxes->Answer(IDYES); // were the surveyor asked whether to calibrate without a fixed solution
    ASSERT_NO_FATAL_FAILURE(CalibrateOnMark(5700000.0, 500000.0, 1000.0));
    ExpectRefused(L"中央子午线设置错误\r\n请重新设置!");
}

// 设置 → 求转换参数 → 增加, the known point typed, then 读取当前点坐标: with the epoch just in, the pair's
// source point is PROJ's grid of the antenna; once its position is no longer current the button says so with
// the stores' message and takes nothing: its dialog stays open for another way (left open here, which cancels
// it) and no pair joins the list, where a pair at 0, 0, 0 would throw the solution out.
TEST_F(CalibrationPosition, TheParameterSolutionReadsTheCurrentPointOnlyWhileItIsCurrent) {
    double north = 0, east = 0;
    ASSERT_TRUE(CalgaryGrid(Latitude, Longitude, &north, &east));
    platform::testing::FakeClock clock;
    std::vector<Silence> cases = {{"the epoch just in", [] {}}};
    for (const Silence &silence : Silences(clock))
        cases.push_back(silence);
    int step = 0;
    for (const Silence &c : cases) {
        SCOPED_TRACE(c.what);
        const bool current = step == 0;
        ASSERT_NO_FATAL_FAILURE(Epoch(step++));
        c.wait();
        m_boxes->Clear();
        ModalDriver driver;
        std::vector<geodesy::ControlRow> rows;
        ASSERT_NO_FATAL_FAILURE(AddPairByCurrentPoint(driver, rows));
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        const CString refusal = L"当前没有接收到数据,不能存储数据";
        if (current) {
            EXPECT_EQ(std::count(texts.begin(), texts.end(), refusal), 0);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_NEAR(_wtof(rows[0][4]), north, 0.001) << rows[0][4].GetString();
            EXPECT_NEAR(_wtof(rows[0][5]), east, 0.001) << rows[0][5].GetString();
            EXPECT_NEAR(_wtof(rows[0][6]), EllipsoidalHeight, 0.001) << rows[0][6].GetString();
            continue;
        }
        EXPECT_EQ(std::count(texts.begin(), texts.end(), refusal), 1);
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(std::count(driver.Opened().begin(), driver.Opened().end(), UINT(IDD_KCP_SOURCE_COORD)), 0);
        EXPECT_EQ(driver.LeftOpen(), std::vector<UINT>{IDD_KCP_ADD_SOURCE});
    }
}

// The same job with its central meridian set 9 degrees wrong: 读取当前点坐标 refuses the antenna's position
// with the stores' message, as the wizard does, and takes nothing: a source point hundreds of kilometres
// off would throw the parameter solution out. Its dialog stays open for another way, and no pair joins the
// list.
TEST_F(CalibrationPosition, TheParameterSolutionRefusesACurrentPointBeyondTheCentralMeridiansZone) {
    m_frame->m_coordParam.szdCenter = -123.0;
    m_frame->ApplyCoordSysParams();
    ASSERT_NO_FATAL_FAILURE(Epoch(0));
    m_boxes->Clear();
    ModalDriver driver;
    std::vector<geodesy::ControlRow> rows;
    ASSERT_NO_FATAL_FAILURE(AddPairByCurrentPoint(driver, rows));
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"中央子午线设置错误\r\n请重新设置!"));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(std::count(driver.Opened().begin(), driver.Opened().end(), UINT(IDD_KCP_SOURCE_COORD)), 0);
    EXPECT_EQ(driver.LeftOpen(), std::vector<UINT>{IDD_KCP_ADD_SOURCE});
}

} // namespace calibration_position_test
} // namespace
