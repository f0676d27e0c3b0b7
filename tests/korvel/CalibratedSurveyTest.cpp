// Survey points with a calibration in force, against the simulated receiver walking north near Calgary:
// the job's grid is PROJ's double stereographic plus a calibration shift of 5.988 m, 29.060 m and 0.5 m.
// Through 电力线勘测 the surveyor stores the antenna's position ('A') and a point 20 m ahead along the
// current line (向), waiting on the antenna walking on while that dialog is open. Every stored point's
// latitude and longitude go to PROJ's grid and, with the shift, to the point file's x and y; the offset
// point keeps the time of the epoch it was computed from and its own mileage and offset on the line; the
// 海智 rows of 文件输出 give each point's own latitude and longitude back.
#include "KorvelSimTest.h"
#include "ProjReference.h"
#include "SurveyScreenStore.h"
#include "WalkCapture.h"
#include "korvel/job/PointFile.h"
#include "korvel/job/PostProcess.h"
#include "korvel/job/ResultOutput.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::WaitUntil;

constexpr double ShiftX = 5.988, ShiftY = 29.060, ShiftH = 0.5;
constexpr const char *CalgaryGrid =
    "+proj=sterea +lat_0=51 +lon_0=-114 +k=0.9999 +x_0=500000 +y_0=1000000 +ellps=WGS84";

// PROJ's grid of a position (kinds 3 and 4: the easting is the job's first grid value).
bool ProjGrid(double latDeg, double lonDeg, double *first, double *second) {
    char command[512];
    std::snprintf(command, sizeof command,
                  "echo '%.11f %.11f' | cs2cs -f %%.5f +proj=longlat +ellps=WGS84 +to %s", lonDeg, latDeg,
                  CalgaryGrid);
    return korvel_test::RunProj(command, first, second);
}

// Packed d.mmss text as decimal degrees (west negative).
double FromPacked(const CString &text) {
    const double packed = std::fabs(std::wcstod(text.GetString(), nullptr));
    const double degrees = std::floor(packed + 1e-12);
    const double minutes = std::floor((packed - degrees) * 100 + 1e-9);
    const double seconds = ((packed - degrees) * 100 - minutes) * 100;
    return (degrees + minutes / 60 + seconds / 3600) * (text[0] == L'-' ? -1 : 1);
}

double Number(const CString &text) {
    return std::wcstod(text.GetString(), nullptr);
}

class CalibratedSurvey : public korvel_test::KorvelWithSim {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root, ShiftX, ShiftY, ShiftH));
        KorvelWithSim::SetUp();
    }
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options;
        options.captureLines = korvel_test::NorthwardWalk();
        options.identLine.clear();
        options.module = receiversim::ModuleKind::None;
        options.loop = true;
        options.baud = 38400;
        return options;
    }
    std::vector<CString> Lines(const std::string &file) const {
        return korvel::RecordDataLines(
            korvel::RecordFileLines(platform::FromGbk(m_root.ReadFile("SystemCF/Jobs/vemla/data/" + file))));
    }
};

TEST_F(CalibratedSurvey, StoredAndOutputPointsKeepTheCalibrationBothWays) {
    // The current line lies a metre west of the walk.
    CReceiverState first, second;
    ASSERT_TRUE(korvel_test::WalkPositions(*m_view, &first, &second));
    const korvel_test::LineBesideWalk line(first, second);
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.rnb", line.FileText());
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]2\r\n"); // 海智
    m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;

    ModalDriver driver;
    CReceiverState opened, closed;
    driver.When(LineSurveyDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        korvel_test::ChooseFirstSurveyLine(driver, dlg);
        ASSERT_TRUE(screen.HasLine());
        driver.When(IDD_HAIZHI_STORE, [](CDialog &store) { Click(store, IDOK); });
        ASSERT_TRUE(WaitUntil([&] { return screen.GetState().nValid != 0; }, 20000));
        dlg.SetFocus();
        platform::testing::PressHostKey(dlg, Qt::Key_A);
        // 向: 20 m ahead of where the surveyor stood when the dialog opened; the antenna walks on meanwhile.
        driver.When(DirOffsetDlgIds::IDD, [&](CDialog &offset) {
            opened = screen.GetState();
            platform::testing::TypeText(offset, DirOffsetDlgIds::IDC_DISTANCE, L"20");
            const int shown = screen.EpochsShown();
            ASSERT_TRUE(WaitUntil([&] { return screen.EpochsShown() >= shown + 3; }, 20000));
            closed = screen.GetState();
            Click(offset, IDOK);
        });
        driver.When(IDD_HAIZHI_STORE, [](CDialog &store) { Click(store, IDOK); });
        Click(dlg, LineSurveyDlgIds::IDC_OFFSET_DIRECTION);
        EXPECT_EQ(screen.StoredPoints().size(), 2u);
        Click(dlg, LineSurveyDlgIds::IDC_CLOSE);
    });
    ASSERT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());

    const std::vector<CString> records = Lines("vemla.blh"), points = Lines("vemla.xyh");
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(points.size(), 2u);
    std::vector<double> lat, lon;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<CString> r = korvel::SplitFields(records[i], 4);
        const CSurveyRecord p = korvel::ParsePointFileLine(points[i]);
        lat.push_back(FromPacked(r[1]));
        lon.push_back(FromPacked(r[2]));
        // The record's latitude and longitude, projected by PROJ and shifted, are the point's grid.
        double east = 0, north = 0;
        ASSERT_TRUE(ProjGrid(lat.back(), lon.back(), &east, &north));
        EXPECT_NEAR(p.dX, east + ShiftX, 0.002) << i;
        EXPECT_NEAR(p.dY, north + ShiftY, 0.002) << i;
        EXPECT_NEAR(p.dH + p.dAntennaHeight, Number(r[3]) + ShiftH, 0.002) << i;
    }

    // The offset point: 20 m along the line from the epoch of the dialog's opening, with that epoch's
    // time, and its own mileage and offset on the line (not those of the antenna when OK was pressed).
    const CSurveyRecord offset = korvel::ParsePointFileLine(points[1]);
    EXPECT_NEAR(offset.dX, opened.dX + 20 * line.ux, 0.002);
    EXPECT_NEAR(offset.dY, opened.dY + 20 * line.uy, 0.002);
    EXPECT_NEAR(offset.dMileage, 100 + line.Along(offset.dX, offset.dY), 0.006);
    EXPECT_NEAR(offset.dOffsetDistance, line.Left(offset.dX, offset.dY), 0.002);
    const CString openedTime = FormatString(L"%02d:%02d:%02d", opened.nHour, opened.nMinute, opened.nSecond);
    EXPECT_EQ(offset.szReadBack[5], openedTime);
    EXPECT_NE(openedTime, FormatString(L"%02d:%02d:%02d", closed.nHour, closed.nMinute, closed.nSecond));

    // 文件输出, 海智 CSV: each row's latitude and longitude are its point's own.
    driver.When(IDD_RESULT_OUTPUT, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_RESULT_SOURCE_PATH, L"\\SystemCF\\Jobs\\vemla\\data\\vemla.xyh");
        platform::testing::ChooseItem(dlg, IDC_RESULT_FORMAT, 3);
        platform::testing::TypeText(dlg, IDC_RESULT_TARGET_PATH, L"\\SystemCF\\Jobs\\vemla\\data\\hz.csv");
        Click(dlg, IDC_RESULT_CONVERT);
        Click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_RESULT_OUTPUT));
    const std::vector<CString> rows =
        korvel::RecordFileLines(platform::FromGbk(m_root.ReadFile("SystemCF/Jobs/vemla/data/hz.csv")));
    ASSERT_EQ(rows.size(), 3u); // the header and the two points
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<CString> h = korvel::SplitFields(rows[i + 1], 4);
        EXPECT_NEAR(Number(h[1]), lat[i], 2e-8) << i; // 2 mm
        EXPECT_NEAR(Number(h[2]), lon[i], 3e-8) << i;
    }
}

} // namespace
