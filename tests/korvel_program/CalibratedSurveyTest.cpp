// Survey points with a calibration in force, against the simulated receiver walking north near Calgary:
// the job's grid is PROJ's double stereographic plus a calibration shift of 5.988 m, 29.060 m and 0.5 m.
// Through 电力线勘测 the surveyor stores the antenna's position ('A') and a point 20 m ahead along the
// current line (向), waiting on the antenna walking on while that dialog is open. Every stored point's
// latitude and longitude go to PROJ's grid and, with the shift, to the point file's x and y; the offset
// point keeps the time of the epoch it was computed from and its own mileage and offset on the line; the
// 海智 rows of 文件输出 give each point's own latitude and longitude back. 数据后处理 gives a smoothed point
// where the point file has it, with seven and four parameters and height fitting in force as well. The zu
// dialog reduces a slant antenna height by the model's slant constant, as the other dialogs do.
#include "KorvelSimTest.h"
#include "ProjReference.h"
#include "ResultFixtures.h"
#include "SurveyScreenStore.h"
#include "WalkCapture.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/job/PointFile.h"
#include "korvel/job/ResultOutput.h"
#include "korvel/record/CKorvelOffsetStoreDlg.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/stakeout/CPointStakeoutDlg.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/ui/CListCtrl.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::WaitUntil;

constexpr double ShiftX = 5.988, ShiftY = 29.060, ShiftH = 0.5;
constexpr const char *CalgaryGrid =
    "+proj=sterea +lat_0=51 +lon_0=-114 +k=0.9999 +x_0=500000 +y_0=1000000 +ellps=WGS84";

// PROJ's easting and northing of a position; the job's x is the northing (with the shift's x), y the easting.
bool ProjGrid(double latDeg, double lonDeg, double *east, double *north) {
    char command[512];
    std::snprintf(command, sizeof command,
                  "echo '%.11f %.11f' | cs2cs -f %%.5f +proj=longlat +ellps=WGS84 +to %s", lonDeg, latDeg,
                  CalgaryGrid);
    return korvel_test::RunProj(command, east, north);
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

// An antenna height typed into a storage dialog: its kind's radio, the text and the vertical height it
// should give.
struct AntennaStore {
    UINT kind;
    const wchar_t *entered;
    double vertical;
};

constexpr double ArcSecond = 4.84813681109536e-06;

// The seven and four parameters and the calibration shift of the tests' jobs with every transform (each
// of the first two in force where its switch says).
void SetTheTestParameters(korvel::CCoordSysParam &c) {
    c.szddx = 12.0, c.szddy = -7.5, c.szddz = 4.25;
    c.szdWx = 0.4 * ArcSecond, c.szdWy = -0.3 * ArcSecond, c.szdWz = 0.6 * ArcSecond;
    c.szddK = 4e-6;
    c.szdCx1 = 35.5, c.szdCy1 = -18.25, c.szdCa1 = 0.0004, c.szdCk1 = 1.00003;
    c.szdAdjustX = ShiftX, c.szdAdjustY = ShiftY, c.szdAdjustH = ShiftH;
}

// A job's grid of a WGS84 position: PROJ's cct for the seven parameters and the projection of the
// job's kind (its constants on the axes the kind keeps them on), then the four parameters, the shift and
// the height surface worked here.
bool GridByProj(const korvel::CCoordSysParam &c, double latDeg, double lonDeg, double height, double *x,
                double *y, double *h) {
    char datum[512] = "", projection[512];
    if (c.nSevenPar)
        std::snprintf(datum, sizeof datum,
                      "+step +proj=cart +ellps=WGS84 +step +proj=helmert +x=%.4f +y=%.4f +z=%.4f +rx=%.6f "
                      "+ry=%.6f +rz=%.6f +s=%.4f +convention=coordinate_frame +step +inv +proj=cart "
                      "+a=%.3f +rf=%.9f ",
                      c.szddx, c.szddy, c.szddz, c.szdWx / ArcSecond, c.szdWy / ArcSecond,
                      c.szdWz / ArcSecond, c.szddK * 1e6, c.szdDa, c.szdDf);
    if (c.nTouYin <= 2)
        std::snprintf(projection, sizeof projection,
                      "+proj=tmerc +lat_0=%.9f +lon_0=%.9f +k=%.6f +x_0=%d +y_0=%d", c.szdProjectLat,
                      c.szdCenter, c.szdTk, c.szlTy, c.szlTx);
    else
        std::snprintf(
            projection, sizeof projection, "+proj=%s +lat_0=%.9f +lon_0=%.9f +k_0=%.6f +x_0=%d +y_0=%d",
            c.nTouYin == 3 ? "stere" : "sterea", c.szdProjectLat, c.szdCenter, c.szdTk, c.szlTx, c.szlTy);
    char command[2048];
    std::snprintf(command, sizeof command,
                  "echo '%.11f %.11f %.4f' | cct -d 6 +proj=pipeline +step +proj=unitconvert +xy_in=deg "
                  "+xy_out=rad %s+step %s +a=%.3f +rf=%.9f",
                  lonDeg, latDeg, height, datum, projection, c.szdDa, c.szdDf);
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return false;
    double east = 0, north = 0, up = 0;
    const bool read = std::fscanf(pipe, "%lf %lf %lf", &east, &north, &up) == 3;
    pclose(pipe);
    if (!read)
        return false;
    *x = north, *y = east;
    if (c.nDifang) {
        const double cosA = std::cos(c.szdCa1), sinA = std::sin(c.szdCa1);
        *x = c.szdCk1 * (north * cosA - east * sinA) + c.szdCx1;
        *y = c.szdCk1 * (east * cosA + north * sinA) + c.szdCy1;
    }
    *x += c.szdAdjustX;
    *y += c.szdAdjustY;
    *h = up + c.szdAdjustH;
    const double dx = *x - c.szdNiheX0, dy = *y - c.szdNiheY0;
    if (c.nNiheMode == 1)
        *h -= c.szdNiheA0 + c.szdNiheA1 * dx + c.szdNiheA2 * dy + c.szdNiheA3 * dx * dx +
              c.szdNiheA4 * dy * dy + c.szdNiheA5 * dx * dy;
    return true;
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
    // The line a metre west of the walk, and the settings of the stores: the design format, no precision
    // limit.
    korvel_test::LineBesideWalk LayLine(const char *designFormat) {
        CReceiverState first, second;
        EXPECT_TRUE(korvel_test::WalkPositions(*m_view, &first, &second));
        const korvel_test::LineBesideWalk line(first, second);
        m_root.WriteFile("SystemCF/Jobs/vemla/vemla.rnb", line.FileText());
        m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto",
                         std::string("[KVRecSaveFormat]") + designFormat + "\r\n");
        m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;
        return line;
    }
    // 数据后处理 of the job's record file with the job's parameters into "again.xyh".
    void PostProcessWithTheJobsParameters(ModalDriver &driver) {
        driver.When(IDD_PARAM_SOURCE, [](CDialog &d) {
            Click(d, IDC_PARAM_SOURCE_PROJECT);
            Click(d, IDOK);
        });
        driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
            platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit,
                                        L"\\SystemCF\\Jobs\\vemla\\data\\vemla.blh");
            Click(open, IDOK);
        });
        driver.When(common::IDD_FILE_SAVE, [](CDialog &save) {
            platform::testing::TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"again.xyh");
            Click(save, IDOK);
        });
        ASSERT_TRUE(Choose(ID_POST_PROCESS));
    }
    // BLH输出 of the job's record file through its file dialogs into "office.dbf", read back by the
    // level-7 reader: each record's text and its fields.
    void BlhOutputRecords(ModalDriver &driver,
                          std::vector<std::pair<std::string, std::vector<CString>>> *records) {
        driver.When(IDD_BLH_OUTPUT, [&](CDialog &dlg) {
            Click(dlg, IDC_BLH_SOURCE);
            Click(dlg, IDC_BLH_TARGET);
            Click(dlg, IDC_BLH_CONVERT);
            Click(dlg, IDCANCEL);
        });
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &open) {
            platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit,
                                        L"\\SystemCF\\Jobs\\vemla\\data\\vemla.blh");
            Click(open, IDOK);
        });
        driver.When(common::IDD_FILE_SAVE, [&](CDialog &save) {
            platform::testing::TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"office");
            Click(save, IDOK);
        });
        ASSERT_TRUE(Choose(ID_BLH_OUTPUT));
        if (!korvel_test::HaveCommand("/usr/bin/python3 --version"))
            SUITE_REFERENCE_MISSING("python3 is missing");
        std::istringstream table(korvel_test::RunCommand(
            "/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/korvel_program/dbf_level7.py' '" +
            m_root.HostPath("SystemCF/Jobs/vemla/data/office.dbf").string() + "'"));
        for (std::string text; std::getline(table, text);) {
            if (text.rfind("RECORD ", 0) != 0)
                continue;
            CString record = platform::FromGbk(text);
            record.Replace(L'|', L',');
            records->emplace_back(text, korvel::SplitFields(record, 4));
        }
    }
    // 测量 > 电力线勘测 with the first survey line chosen as the current line; store stores two points
    // (m_surveyPoints) on the open screen, which is closed after it.
    std::size_t m_surveyPoints = 2;
    void OnSurveyScreen(ModalDriver &driver, const std::function<void(CDialog &, CLineSurveyDlg &)> &store) {
        driver.When(LineSurveyDlgIds::IDD, [&](CDialog &dlg) {
            auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
            korvel_test::ChooseFirstSurveyLine(driver, dlg);
            ASSERT_TRUE(screen.HasLine());
            store(dlg, screen);
            EXPECT_EQ(screen.StoredPoints().size(), m_surveyPoints);
            Click(dlg, LineSurveyDlgIds::IDC_CLOSE);
        });
        ASSERT_TRUE(Choose(ID_LINE_SURVEY));
        EXPECT_TRUE(driver.Unexpected().empty());
    }
    // With a receiver model's antenna (radius 0.12 m, slant constant 0.063 m, pole constant 0.088 m) and
    // the line laid, two points stored on the survey screen through the design format's dialog: one with
    // a slant height of 1.65 m, one with a pole of 2 m (and first one with a vertical height of 1.8 m when
    // asked). What each should give as the vertical height.
    std::vector<AntennaStore> StoreWithModelAntenna(ModalDriver &driver, const char *designFormat,
                                                    UINT dialog, bool vertical = false) {
        constexpr double Radius = 0.12, SlantConstant = 0.063, PoleConstant = 0.088;
        m_frame->GetJobStore().SetAntennaFigures(Radius, SlantConstant, PoleConstant);
        LayLine(designFormat);
        std::vector<AntennaStore> stores{
            {IDC_STORE_ANT_SLANT, L"1.650", std::sqrt(1.65 * 1.65 - Radius * Radius) + SlantConstant},
            {IDC_STORE_ANT_POLE, L"2.000", 2.0 + PoleConstant}};
        if (vertical)
            stores.insert(stores.begin(), {IDC_STORE_ANT_VERTICAL, L"1.800", 1.8});
        m_surveyPoints = stores.size();
        OnSurveyScreen(driver, [&](CDialog &dlg, CLineSurveyDlg &screen) {
            for (const AntennaStore &store : stores) {
                driver.When(dialog, [&](CDialog &storage) {
                    Click(storage, store.kind);
                    platform::testing::TypeText(storage, IDC_STORE_ANT_HEIGHT, store.entered);
                    Click(storage, IDOK);
                });
                const int shown = screen.EpochsShown();
                ASSERT_TRUE(WaitUntil(
                    [&] { return screen.EpochsShown() > shown && screen.GetState().nValid; }, 20000));
                ASSERT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
            }
        });
        return stores;
    }
    // A stored point as the record file has it (latitude, longitude, ellipsoidal height, vertical antenna
    // height) and as the point file has it.
    struct Recorded {
        double lat, lon, height, vertical;
        CSurveyRecord point;
        CString latText, lonText; // packed d.mmss as the record file has them
    };
    // The points the stores made, one each: the record file keeps the antenna's position and vertical
    // height, the point file has the point where PROJ puts that position on the job's grid (GridByProj),
    // under the antenna; the
    // 海智 rows, the KML placemarks and the BLH输出 table give each its latitude and longitude back, and
    // 数据后处理 with the job's parameters gives the point file's points.
    void ExpectTheStoresInTheFilesAndBack(ModalDriver &driver, const std::vector<AntennaStore> &stores,
                                          const korvel::CCoordSysParam &job,
                                          std::vector<Recorded> *recorded) {
        const std::size_t n = stores.size();
        const std::vector<CString> records = Lines("vemla.blh"), points = Lines("vemla.xyh");
        ASSERT_EQ(records.size(), n);
        ASSERT_EQ(points.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::vector<CString> r = korvel::SplitFields(records[i], 6);
            recorded->push_back({FromPacked(r[1]), FromPacked(r[2]), Number(r[3]), Number(r[5]),
                                 korvel::ParsePointFileLine(points[i]), r[1], r[2]});
            const Recorded &k = recorded->back();
            EXPECT_NEAR(k.vertical, stores[i].vertical, 0.0006) << i;
            double x = 0, y = 0, h = 0;
            ASSERT_TRUE(GridByProj(job, k.lat, k.lon, k.height, &x, &y, &h));
            EXPECT_NEAR(k.point.dX, x, 0.002) << i;
            EXPECT_NEAR(k.point.dY, y, 0.002) << i;
            EXPECT_NEAR(k.point.dH, h - stores[i].vertical, 0.002) << i;
            EXPECT_NEAR(k.point.dAntennaHeight, stores[i].vertical, 0.0006) << i;
        }

        // 海智: the ground point's latitude, longitude and ellipsoidal height.
        const std::vector<CString> rows = Output(driver, korvel::HaizhiSurvey, L"hz.csv");
        ASSERT_EQ(rows.size(), n + 1);
        for (std::size_t i = 0; i < n; ++i) {
            const std::vector<CString> f = korvel::SplitFields(rows[i + 1], 4);
            EXPECT_NEAR(Number(f[1]), (*recorded)[i].lat, 3e-8) << i;
            EXPECT_NEAR(Number(f[2]), (*recorded)[i].lon, 3e-8) << i;
            EXPECT_NEAR(Number(f[3]), (*recorded)[i].height - (*recorded)[i].vertical, 0.003) << i;
        }
        // KML: longitude, latitude.
        Output(driver, korvel::GoogleEarthKml, L"p.kml");
        const std::string kml = m_root.ReadFile("SystemCF/Jobs/vemla/data/p.kml");
        std::size_t placemarks = 0;
        for (std::size_t at = kml.find("<coordinates>"); at != std::string::npos;
             at = kml.find("<coordinates>", at + 1), ++placemarks) {
            double lon = 0, lat = 0;
            ASSERT_EQ(std::sscanf(kml.c_str() + at, "<coordinates>%lf,%lf", &lon, &lat), 2);
            ASSERT_LT(placemarks, n);
            EXPECT_NEAR(lon, (*recorded)[placemarks].lon, 1e-9);
            EXPECT_NEAR(lat, (*recorded)[placemarks].lat, 1e-9);
        }
        EXPECT_EQ(placemarks, n);

        // BLH输出, read by the level-7 reader.
        std::vector<std::pair<std::string, std::vector<CString>>> office;
        BlhOutputRecords(driver, &office);
        if (HasFatalFailure() || IsSkipped())
            return;
        std::size_t row = 0;
        for (const auto &[text, f] : office) {
            ASSERT_LT(row, n) << text;
            EXPECT_NEAR(Number(f[2]), (*recorded)[row].lat, 1e-6) << text;
            EXPECT_NEAR(Number(f[3]), (*recorded)[row].lon, 1e-6) << text;
            ++row;
        }
        EXPECT_EQ(row, n);

        // 数据后处理 with the job's parameters.
        ASSERT_NO_FATAL_FAILURE(PostProcessWithTheJobsParameters(driver));
        EXPECT_TRUE(driver.Unexpected().empty());
        const std::vector<CString> again = Lines("again.xyh");
        ASSERT_EQ(again.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const CSurveyRecord a = korvel::ParsePointFileLine(again[i]);
            EXPECT_NEAR(a.dX, (*recorded)[i].point.dX, 0.0015) << i;
            EXPECT_NEAR(a.dY, (*recorded)[i].point.dY, 0.0015) << i;
            EXPECT_NEAR(a.dH, (*recorded)[i].point.dH, 0.0015) << i;
        }
    }
    // 文件输出 of the job's point file in the format, into the data folder; the result's lines.
    std::vector<CString> Output(ModalDriver &driver, int format, const wchar_t *name) {
        driver.When(IDD_RESULT_OUTPUT, [&](CDialog &dlg) {
            platform::testing::TypeText(dlg, IDC_RESULT_SOURCE_PATH,
                                        L"\\SystemCF\\Jobs\\vemla\\data\\vemla.xyh");
            platform::testing::ChooseItem(dlg, IDC_RESULT_FORMAT, format);
            platform::testing::TypeText(dlg, IDC_RESULT_TARGET_PATH,
                                        CString(L"\\SystemCF\\Jobs\\vemla\\data\\") + name);
            Click(dlg, IDC_RESULT_CONVERT);
            Click(dlg, IDCANCEL);
        });
        EXPECT_TRUE(Choose(ID_RESULT_OUTPUT));
        return korvel::RecordFileLines(
            platform::FromGbk(m_root.ReadFile("SystemCF/Jobs/vemla/data/" + platform::ToGbk(name))));
    }
};

TEST_F(CalibratedSurvey, StoredAndOutputPointsKeepTheCalibrationBothWays) {
    const korvel_test::LineBesideWalk line = LayLine("2"); // 海智
    ModalDriver driver;
    CReceiverState opened, closed;
    OnSurveyScreen(driver, [&](CDialog &dlg, CLineSurveyDlg &screen) {
        driver.When(IDD_HAIZHI_STORE, [](CDialog &store) { Click(store, IDOK); });
        ASSERT_TRUE(WaitUntil([&] { return screen.GetState().nValid != 0; }, 20000));
        ASSERT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
        // 向: 20 m ahead of where the surveyor stood when the dialog opened; the antenna walks on meanwhile.
        driver.When(DirOffsetDlgIds::IDD, [&](CDialog &offset) {
            platform::testing::TypeText(offset, DirOffsetDlgIds::IDC_DISTANCE, L"20");
            const int shown = screen.EpochsShown();
            ASSERT_TRUE(WaitUntil([&] { return screen.EpochsShown() >= shown + 3; }, 20000));
            closed = screen.GetState();
            Click(offset, IDOK);
        });
        driver.When(IDD_HAIZHI_STORE, [](CDialog &store) { Click(store, IDOK); });
        // The epoch on the screen when the button is pressed (the dialog's own event loop may take in the
        // next before it shows).
        opened = screen.GetState();
        Click(dlg, LineSurveyDlgIds::IDC_OFFSET_DIRECTION);
    });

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
        EXPECT_NEAR(p.dX, north + ShiftX, 0.002) << i;
        EXPECT_NEAR(p.dY, east + ShiftY, 0.002) << i;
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
    const std::vector<CString> rows = Output(driver, korvel::HaizhiSurvey, L"hz.csv");
    ASSERT_EQ(rows.size(), 3u); // the header and the two points
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<CString> h = korvel::SplitFields(rows[i + 1], 4);
        EXPECT_NEAR(Number(h[1]), lat[i], 2e-8) << i; // 2 mm
        EXPECT_NEAR(Number(h[2]), lon[i], 3e-8) << i;
    }
}

// 偏移存储 (storage mode 1) on the survey screen, by the store key 'A' and by key 221, each point 20 m or
// 15 m from the antenna and half a metre below it while the antenna walks on. The record file keeps the
// antenna's position with the offset beside it; every other figure of the point is the point's own: its
// grid, its mileage and offset on the line (in the zu dialog, the point file, the ".dhd" and the
// mileage text rows), and its latitude and longitude in the KML file and the BLH输出 table, which PROJ
// and the calibration shift take back to the point file's grid.
TEST_F(CalibratedSurvey, AnOffsetStoreRecordsItsPointsOwnPlaceOnTheLineAndOnTheEarth) {
    const korvel_test::LineBesideWalk line = LayLine("0"); // zu
    m_frame->m_systemParam.nSaveType = 1;

    struct Store {
        int key;
        const wchar_t *distance, *angle; // metres; packed d.mmss from grid north
        double degrees;
        double x = 0, y = 0;   // the antenna's grid as the offset dialog shows it
        CReceiverState closed; // the epoch when OK was pressed
        CString mileageShown;  // the zu dialog's 里程
    };
    Store stores[] = {{Qt::Key_A, L"20", L"30", 30.0, 0, 0, {}, {}},
                      {Qt::Key_BracketRight, L"15", L"300.3", 300.5, 0, 0, {}, {}}};
    ModalDriver driver;
    OnSurveyScreen(driver, [&](CDialog &dlg, CLineSurveyDlg &screen) {
        for (Store &store : stores) {
            driver.When(CKorvelOffsetStoreDlg::IDD, [&](CDialog &offset) {
                CString x, y;
                offset.GetDlgItemText(CKorvelOffsetStoreDlg::IDC_X, x);
                offset.GetDlgItemText(CKorvelOffsetStoreDlg::IDC_Y, y);
                store.x = Number(x);
                store.y = Number(y);
                platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_DISTANCE, store.distance);
                platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_ANGLE, store.angle);
                platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_HEIGHT_DIFF, L"-0.5");
                const int shown = screen.EpochsShown();
                ASSERT_TRUE(WaitUntil([&] { return screen.EpochsShown() >= shown + 2; }, 20000));
                store.closed = screen.GetState();
                Click(offset, IDOK);
            });
            driver.When(IDD_DAOHENG_STORE, [&](CDialog &zu) {
                zu.GetDlgItemText(IDC_STORE_MILEAGE, store.mileageShown);
                Click(zu, IDOK);
            });
            ASSERT_TRUE(WaitUntil([&] { return screen.GetState().nValid != 0; }, 20000));
            ASSERT_TRUE(platform::testing::PressHostKey(dlg, store.key));
        }
    });

    const std::vector<CString> records = Lines("vemla.blh"), points = Lines("vemla.xyh");
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(points.size(), 2u);
    std::vector<CSurveyRecord> stored;
    for (std::size_t i = 0; i < 2; ++i) {
        const Store &store = stores[i];
        const double rad = store.degrees * std::acos(-1.0) / 180;
        const double distance = Number(store.distance);
        const CSurveyRecord p = korvel::ParsePointFileLine(points[i]);
        stored.push_back(p);
        EXPECT_NEAR(p.dX, store.x + distance * std::cos(rad), 0.002) << i;
        EXPECT_NEAR(p.dY, store.y + distance * std::sin(rad), 0.002) << i;
        EXPECT_NEAR(p.dMileage, 100 + line.Along(p.dX, p.dY), 0.006) << i;
        EXPECT_NEAR(p.dOffsetDistance, line.Left(p.dX, p.dY), 0.002) << i;
        EXPECT_NEAR(Number(store.mileageShown), 100 + line.Along(p.dX, p.dY), 0.002) << i;
        // The time of the epoch the point was computed from, before the antenna walked on.
        EXPECT_LT(p.szReadBack[5], FormatString(L"%02d:%02d:%02d", store.closed.nHour, store.closed.nMinute,
                                                store.closed.nSecond))
            << i;
        // The record file: the antenna where the dialog opened, and the offset beside it.
        const std::vector<CString> r = korvel::SplitFields(records[i], 36);
        EXPECT_EQ(r[32] + L"," + r[33] + L"," + r[34], FormatString(L"1,%.3f,-0.500", distance)) << i;
        double east = 0, north = 0;
        ASSERT_TRUE(ProjGrid(FromPacked(r[1]), FromPacked(r[2]), &east, &north));
        EXPECT_NEAR(north + ShiftX, store.x, 0.002) << i;
        EXPECT_NEAR(east + ShiftY, store.y, 0.002) << i;
    }

    // 文件输出: the zu rows and the mileage text rows carry each point's mileage and offset; the KML
    // placemarks lie on the points.
    struct Rows {
        int format;
        const wchar_t *file;
        std::size_t header, mileage, offset; // header lines; the columns
    };
    for (const Rows &c :
         {Rows{korvel::ZuSurvey, L"zu.dhd", 1, 6, 14}, Rows{korvel::NameXyMileage, L"m.txt", 0, 3, 4}}) {
        const std::vector<CString> rows = Output(driver, c.format, c.file);
        ASSERT_EQ(rows.size(), c.header + 2) << c.format;
        for (std::size_t i = 0; i < 2; ++i) {
            const std::vector<CString> f = korvel::SplitFields(rows[c.header + i], 16);
            EXPECT_NEAR(Number(f[c.mileage]), 100 + line.Along(stored[i].dX, stored[i].dY), 0.006)
                << c.format;
            EXPECT_NEAR(Number(f[c.offset]), line.Left(stored[i].dX, stored[i].dY), 0.002) << c.format;
        }
    }
    std::vector<std::pair<double, double>> placemarks; // longitude, latitude
    {
        Output(driver, korvel::GoogleEarthKml, L"p.kml");
        const std::string text = m_root.ReadFile("SystemCF/Jobs/vemla/data/p.kml");
        for (std::size_t at = text.find("<coordinates>"); at != std::string::npos;
             at = text.find("<coordinates>", at + 1)) {
            double lon = 0, lat = 0;
            ASSERT_EQ(std::sscanf(text.c_str() + at, "<coordinates>%lf,%lf", &lon, &lat), 2);
            placemarks.emplace_back(lon, lat);
        }
    }
    ASSERT_EQ(placemarks.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        double east = 0, north = 0;
        ASSERT_TRUE(ProjGrid(placemarks[i].second, placemarks[i].first, &east, &north));
        EXPECT_NEAR(north + ShiftX, stored[i].dX, 0.002) << i;
        EXPECT_NEAR(east + ShiftY, stored[i].dY, 0.002) << i;
    }

    // BLH输出 through its file dialogs: the table's latitude and longitude (six decimals, under a decimetre)
    // as the level-7 reader sees them lie on the points too.
    std::vector<std::pair<std::string, std::vector<CString>>> office;
    BlhOutputRecords(driver, &office);
    if (HasFatalFailure() || IsSkipped())
        return;
    std::size_t row = 0;
    for (const auto &[text, f] : office) {
        ASSERT_LT(row, 2u) << text;
        double east = 0, north = 0;
        ASSERT_TRUE(ProjGrid(Number(f[2]), Number(f[3]), &east, &north));
        EXPECT_NEAR(north + ShiftX, stored[row].dX, 0.08) << text;
        EXPECT_NEAR(east + ShiftY, stored[row].dY, 0.08) << text;
        ++row;
    }
    EXPECT_EQ(row, 2u);
}

// Offset points stored, and then the job's parameters changed (four parameters with a rotation of 1°
// entered through 参数查看, the calibration dropped with the grid it was made on): the KML placemarks and
// the BLH输出 table still put each point where it was stored, which PROJ and the calibration shift of the
// store take to the point file's grid, and 数据后处理 with the job's parameters gives each point at that
// same place in the grid of now (PROJ's cct with the four parameters by hand). Taking the offset through the
// changed grid would turn each 20 m offset by the 1° and move its point 35 cm.
TEST_F(CalibratedSurvey, OffsetPointsStayWhereTheyWereStoredWhenTheParametersChangeLater) {
    LayLine("0"); // zu
    m_frame->m_systemParam.nSaveType = 1;
    ModalDriver driver;
    OnSurveyScreen(driver, [&](CDialog &dlg, CLineSurveyDlg &screen) {
        for (const wchar_t *angle : {L"0", L"90"}) {
            driver.When(CKorvelOffsetStoreDlg::IDD, [&](CDialog &offset) {
                platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_DISTANCE, L"20");
                platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_ANGLE, angle);
                Click(offset, IDOK);
            });
            driver.When(IDD_DAOHENG_STORE, [](CDialog &zu) { Click(zu, IDOK); });
            ASSERT_TRUE(WaitUntil([&] { return screen.GetState().nValid != 0; }, 20000));
            ASSERT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
        }
    });
    const std::vector<CString> points = Lines("vemla.xyh");
    ASSERT_EQ(points.size(), 2u);

    driver.When(IDD_KORVEL_PARAM_VIEW, [](CDialog &d) {
        auto &view = dynamic_cast<CKorvelParamViewDlg &>(d);
        EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, 1)); // 转换
        EXPECT_TRUE(Click(view.m_fourParamPage, IDC_KPV_SET));
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        platform::testing::ProcessEvents();
    });
    driver.When(IDD_SET_FOUR_PARAM, [](CDialog &d) {
        Click(d, IDC_SF_ENABLE);
        platform::testing::TypeText(d, IDC_SF_ROTATION, L"1");
        platform::testing::TypeText(d, IDC_SF_SCALE, L"1");
        Click(d, IDOK);
    });
    m_boxes->Answer(IDYES); // the calibration goes with the grid it was made on
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    ASSERT_EQ(m_frame->m_coordParam.nDifang, 1);

    Output(driver, korvel::GoogleEarthKml, L"later.kml");
    const std::string kml = m_root.ReadFile("SystemCF/Jobs/vemla/data/later.kml");
    std::vector<std::pair<double, double>> placed; // latitude, longitude
    for (std::size_t at = kml.find("<coordinates>"); at != std::string::npos;
         at = kml.find("<coordinates>", at + 1)) {
        double lon = 0, lat = 0;
        ASSERT_EQ(std::sscanf(kml.c_str() + at, "<coordinates>%lf,%lf", &lon, &lat), 2);
        placed.emplace_back(lat, lon);
    }
    std::vector<std::pair<std::string, std::vector<CString>>> office;
    BlhOutputRecords(driver, &office);
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_EQ(placed.size(), 2u);
    ASSERT_EQ(office.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const CSurveyRecord p = korvel::ParsePointFileLine(points[i]);
        const struct {
            const char *output;
            double lat, lon, tolerance; // the table keeps six decimals: under a decimetre
        } outputs[] = {{"KML", placed[i].first, placed[i].second, 0.002},
                       {"BLH", Number(office[i].second[2]), Number(office[i].second[3]), 0.08}};
        for (const auto &o : outputs) {
            double east = 0, north = 0;
            ASSERT_TRUE(ProjGrid(o.lat, o.lon, &east, &north));
            EXPECT_NEAR(north + ShiftX, p.dX, o.tolerance) << o.output << " " << i;
            EXPECT_NEAR(east + ShiftY, p.dY, o.tolerance) << o.output << " " << i;
        }
    }

    if (!korvel_test::HaveCommand("cct --version"))
        SUITE_REFERENCE_MISSING("PROJ's cct is missing");
    ASSERT_NO_FATAL_FAILURE(PostProcessWithTheJobsParameters(driver));
    const std::vector<CString> again = Lines("again.xyh");
    ASSERT_EQ(again.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<CString> f = korvel::SplitFields(again[i], 4);
        double x = 0, y = 0, h = 0;
        ASSERT_TRUE(GridByProj(m_frame->m_coordParam, placed[i].first, placed[i].second, 0.0, &x, &y, &h));
        EXPECT_NEAR(Number(f[1]), x, 0.002) << i;
        EXPECT_NEAR(Number(f[2]), y, 0.002) << i;
    }
}

// 偏移存储 on the double stereographic job: 10 m at 0° (north) and at 45°30′ from the antenna, each point
// where it was asked on the earth: PROJ's geod from the record file's antenna to the point's KML placemark
// (read by GDAL's ogrinfo) gives the asked direction, within 0.05° (the grid's convergence here is 0.024°),
// and 10 m over the grid's scale (0.9999 to 2e-6 here). In the DXF drawing (read by ezdxf) each point lies at
// PROJ's easting and northing of its placemark, with the calibration shift, so that one point south of
// another is drawn south of it: the drawing's direction between the points is the earth's.
TEST_F(CalibratedSurvey, OffsetPointsLandInTheAskedDirectionOnTheEarthAndInTheDrawing) {
    if (!korvel_test::HaveCommand("ogrinfo --version") ||
        !korvel_test::HaveCommand("/usr/bin/python3 -c 'import ezdxf'"))
        SUITE_REFERENCE_MISSING("GDAL's ogrinfo or Python's ezdxf is missing (scripts/deps installs them)");
    LayLine("0"); // zu
    m_frame->m_systemParam.nSaveType = 1;
    const struct {
        const wchar_t *angle; // packed d.mmss from grid north, as typed
        double degrees;
    } stores[] = {{L"0", 0.0}, {L"45.3", 45.5}};
    ModalDriver driver;
    OnSurveyScreen(driver, [&](CDialog &dlg, CLineSurveyDlg &screen) {
        for (const auto &store : stores) {
            driver.When(CKorvelOffsetStoreDlg::IDD, [&](CDialog &offset) {
                platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_DISTANCE, L"10");
                platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_ANGLE, store.angle);
                Click(offset, IDOK);
            });
            driver.When(IDD_DAOHENG_STORE, [](CDialog &zu) { Click(zu, IDOK); });
            ASSERT_TRUE(WaitUntil([&] { return screen.GetState().nValid != 0; }, 20000));
            ASSERT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
        }
    });
    const std::vector<CString> records = Lines("vemla.blh");
    ASSERT_EQ(records.size(), 2u);

    // Longitude, latitude of the placemarks as GDAL reads them.
    Output(driver, korvel::GoogleEarthKml, L"p.kml");
    std::vector<std::pair<double, double>> placemarks;
    {
        std::istringstream ogr(korvel_test::RunCommand(
            "ogrinfo -ro -al -q '" + m_root.HostPath("SystemCF/Jobs/vemla/data/p.kml").string() + "'"));
        double lon = 0, lat = 0, h = 0;
        for (std::string line; std::getline(ogr, line);)
            if (std::sscanf(line.c_str(), "  POINT Z (%lf %lf %lf)", &lon, &lat, &h) == 3)
                placemarks.emplace_back(lon, lat);
    }
    ASSERT_EQ(placemarks.size(), 2u);
    // PROJ's forward azimuth (degrees) and distance (metres) on WGS84 from the first position to the second.
    auto geodesic = [](double lat1, double lon1, double lat2, double lon2, double *azimuth,
                       double *distance) {
        char command[256];
        std::snprintf(command, sizeof command,
                      "echo '%.11f %.11f %.11f %.11f' | geod -I +ellps=WGS84 -f %%.6f -F %%.4f", lat1, lon1,
                      lat2, lon2);
        double back = 0;
        return std::sscanf(korvel_test::RunCommand(command).c_str(), "%lf %lf %lf", azimuth, &back,
                           distance) == 3;
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<CString> r = korvel::SplitFields(records[i], 4);
        double azimuth = 0, distance = 0;
        ASSERT_TRUE(geodesic(FromPacked(r[1]), FromPacked(r[2]), placemarks[i].second, placemarks[i].first,
                             &azimuth, &distance));
        EXPECT_NEAR(std::remainder(azimuth - stores[i].degrees, 360.0), 0.0, 0.05) << i;
        EXPECT_NEAR(distance, 10.0 / 0.9999, 0.003) << i;
    }

    // The drawing: each point at PROJ's grid of its placemark, and the direction between them the earth's.
    Output(driver, korvel::AutoCadDxf, L"p.dxf");
    std::vector<std::pair<double, double>> drawn; // the drawing's X, Y
    {
        std::istringstream ez(korvel_test::RunCommand(
            "/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/quarno_exchange/dxf_entities.py' '" +
            m_root.HostPath("SystemCF/Jobs/vemla/data/p.dxf").string() + "'"));
        double x = 0, y = 0, z = 0;
        for (std::string line; std::getline(ez, line);)
            if (std::sscanf(line.c_str(), "POINT %lf %lf %lf", &x, &y, &z) == 3)
                drawn.emplace_back(x, y);
    }
    ASSERT_EQ(drawn.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        double east = 0, north = 0;
        ASSERT_TRUE(ProjGrid(placemarks[i].second, placemarks[i].first, &east, &north));
        EXPECT_NEAR(drawn[i].first, east + ShiftY, 0.003) << i;
        EXPECT_NEAR(drawn[i].second, north + ShiftX, 0.003) << i;
    }
    double azimuth = 0, distance = 0;
    ASSERT_TRUE(geodesic(placemarks[0].second, placemarks[0].first, placemarks[1].second, placemarks[1].first,
                         &azimuth, &distance));
    ASSERT_GT(distance, 5.0);
    const double drawnAzimuth =
        std::atan2(drawn[1].first - drawn[0].first, drawn[1].second - drawn[0].second) * 180 /
        std::acos(-1.0);
    EXPECT_NEAR(std::remainder(drawnAzimuth - azimuth, 360.0), 0.0, 0.1);
}

// 点放样 on the double stereographic job toward points given on the earth: the library holds PROJ's grid of
// a place north-east of the walk and of one south-west of it (with the calibration shift), and the screen
// sends the surveyor 北 and 东 to the first, 南 and 西 to the second.
TEST_F(CalibratedSurvey, PointStakeoutSendsTheSurveyorTheWayTheTargetLiesOnTheEarth) {
    const struct {
        double lat, lon; // the walk runs from 51.15° to 51.156° N at 114.0307° W
        const wchar_t *northSouth, *westEast;
    } targets[] = {{51.17, -114.02, L"北", L"东"}, {51.13, -114.04, L"南", L"西"}};
    std::string library;
    for (const auto &t : targets) {
        double east = 0, north = 0;
        ASSERT_TRUE(ProjGrid(t.lat, t.lon, &east, &north));
        char row[160];
        std::snprintf(row, sizeof row, "0,T%d,%.4f,%.4f,1000.000,earth,\r\n", int(&t - targets) + 1,
                      north + ShiftX, east + ShiftY);
        library += row;
    }
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.ptb", library);
    ModalDriver driver;
    for (int i = 0; i < 2; ++i) {
        CString northSouth, westEast;
        driver.When(PointStakeoutDlgIds::IDD, [&](CDialog &dlg) {
            auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
            driver.When(StakePointLibDlgIds::IDD, [i](CDialog &lib) {
                ASSERT_TRUE(platform::testing::ChooseItem(lib, StakePointLibDlgIds::IDC_LIST, i));
                Click(lib, IDOK);
            });
            Click(dlg, PointStakeoutDlgIds::IDC_LIBRARY);
            ASSERT_TRUE(screen.HasTarget());
            const int shown = screen.EpochsShown();
            ASSERT_TRUE(WaitUntil([&] { return screen.EpochsShown() >= shown + 2; }, 20000));
            northSouth = screen.ValueText(CPointStakeoutDlg::kDx);
            westEast = screen.ValueText(CPointStakeoutDlg::kDy);
            Click(dlg, PointStakeoutDlgIds::IDC_CLOSE);
        });
        ASSERT_TRUE(Choose(ID_POINT_STAKEOUT));
        EXPECT_EQ(northSouth.Left(1), CString(targets[i].northSouth)) << i << " " << northSouth.GetString();
        EXPECT_EQ(westEast.Left(1), CString(targets[i].westEast)) << i << " " << westEast.GetString();
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

// A smoothed point stored from the main form with every transform of the job in force (seven and four
// parameters, height fitting and the calibration shift), then 数据后处理 of the job's record file with the
// job's own parameters: the result gives the point where the point file has it, averaged over the same
// epochs. The recorder numbers the epochs 1 to n, and the n-th line closes the group.
TEST_F(CalibratedSurvey, PostProcessingASmoothedPointGivesThePointFilesPoint) {
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
    p.nSevenPar = 1;
    p.szddx = 12.0, p.szddy = -7.5, p.szddz = 4.25;
    p.szdWx = 2e-6, p.szdWy = -1.5e-6, p.szdWz = 3e-6;
    p.szddK = 4e-6;
    p.nDifang = 1;
    p.szdCx1 = 35.5, p.szdCy1 = -18.25, p.szdCa1 = 0.0004, p.szdCk1 = 1.00003;
    p.nNiheMode = 1;
    p.szdNiheA0 = 1.25, p.szdNiheA1 = 2e-5, p.szdNiheA2 = -3e-5;
    p.szdNiheX0 = 500000, p.szdNiheY0 = 1000000;
    m_frame->ApplyCoordSysParams();
    korvel::CSystemParam &settings = m_frame->m_systemParam;
    settings.nSaveType = 2; // smoothing
    settings.nSmoothSecond = 3;
    settings.dRmshLimit = settings.dRmsvLimit = 100.0;

    ModalDriver driver;
    CString caption;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
        WaitUntil(
            [&] {
                dlg.GetWindowText(caption);
                return caption == L"平滑处理完成";
            },
            30000);
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(WaitUntil([&] { return m_view->GetState().nValid != 0; }, 20000));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    ASSERT_EQ(caption, CString(L"平滑处理完成"));
    ASSERT_EQ(Lines("vemla.blh").size(), 3u);
    const std::vector<CString> points = Lines("vemla.xyh");
    ASSERT_EQ(points.size(), 1u);

    ASSERT_NO_FATAL_FAILURE(PostProcessWithTheJobsParameters(driver));
    const std::vector<CString> again = Lines("again.xyh");
    ASSERT_EQ(again.size(), 1u);
    const std::vector<CString> stored = korvel::SplitFields(points[0], 14),
                               computed = korvel::SplitFields(again[0], 14);
    for (int field : {1, 2, 3})
        EXPECT_NEAR(Number(computed[field]), Number(stored[field]), 0.0015) << field;
    EXPECT_EQ(computed[13], L"3"); // epochs averaged
    EXPECT_EQ(stored[13], L"3");
}

// A job south and west of the equator on another ellipsoid (Krassowsky, Gauss-Krueger about 57° W) with
// every transform in force: seven parameters from WGS84, four parameters, height fitting and the
// calibration shift. The receiver walks near Buenos Aires. Two points stored from the survey screen in the
// 海智 format with a slant and a pole antenna height (the receiver model's radius and constants) land where
// PROJ's cct (WGS84 -> Helmert -> Gauss-Krueger) and the four parameters, shift and surface applied here by
// hand put them, under the antenna; the 海智 rows, the KML placemarks and the BLH输出 table give the records'
// latitude and longitude back with their signs, and 数据后处理 gives the point file's points.
class SouthWestJob : public CalibratedSurvey {
protected:
    static constexpr double Latitude = -34.6, Longitude = -58.383333333333;
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteVemlaJob(m_root, [&](korvel::CCoordSysParam &c) {
            c.szDatum = L"Krassowsky";
            c.szdDa = 6378245.0, c.szdDf = 298.3;
            c.nTouYin = 0, c.szdCenter = -57.0, c.szdTk = 1.0, c.szlTx = 0, c.szlTy = 500000;
            SetTheTestParameters(c);
            c.nSevenPar = 1;
            c.nDifang = 1;
            c.nNiheMode = 1;
            c.szdNiheA0 = 1.25, c.szdNiheA1 = 2e-5, c.szdNiheA2 = -3e-5, c.szdNiheA3 = 1e-9;
            c.szdNiheX0 = -3831000, c.szdNiheY0 = 373000;
            m_job = c;
        }));
        korvel_test::KorvelWithSim::SetUp();
    }
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = CalibratedSurvey::Options();
        options.captureLines.clear();
        for (int step = 0; step < 300; ++step) {
            char body[400];
            std::snprintf(body, sizeof body,
                          "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,"
                          "SINGLE,%.11f,%.11f,21.1200,14.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,"
                          "18,18,18,0,00,02,11,01",
                          329760.0 + step, Latitude + 0.00002 * step, Longitude);
            const std::string text(body);
            char tail[16];
            std::snprintf(tail, sizeof tail, "*%08x",
                          unsigned(CReceiverParser::Crc32(
                              text.size(), reinterpret_cast<const unsigned char *>(text.data()))));
            options.captureLines.push_back("#" + text + tail);
        }
        return options;
    }
    korvel::CCoordSysParam m_job;
};

TEST_F(SouthWestJob, EveryTransformAndBothAntennaKindsReachTheFilesAndComeBack) {
    if (!korvel_test::HaveCommand("cct --version"))
        SUITE_REFERENCE_MISSING("PROJ's cct is missing");
    ModalDriver driver;
    const std::vector<AntennaStore> stores = StoreWithModelAntenna(driver, "2", IDD_HAIZHI_STORE); // 海智
    std::vector<Recorded> recorded;
    ExpectTheStoresInTheFilesAndBack(driver, stores, m_job, &recorded);
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_LT(recorded[i].lat, -34.5) << i;
        EXPECT_LT(recorded[i].lon, -58.3) << i;
    }
}

// The zu dialog on the survey screen with a slant and a pole antenna height: the slant height over the
// receiver model's antenna radius gets the model's slant constant (the rubber ring to the phase centre),
// as in the other storage dialogs and the antenna height settings, the pole height its pole constant;
// the point lies that far under the recorded antenna.
TEST_F(CalibratedSurvey, TheZuDialogTakesTheModelsSlantAndPoleConstants) {
    ModalDriver driver;
    const std::vector<AntennaStore> stores = StoreWithModelAntenna(driver, "0", IDD_DAOHENG_STORE); // zu
    const std::vector<CString> records = Lines("vemla.blh"), points = Lines("vemla.xyh");
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(points.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<CString> r = korvel::SplitFields(records[i], 6);
        const CSurveyRecord p = korvel::ParsePointFileLine(points[i]);
        EXPECT_NEAR(Number(r[5]), stores[i].vertical, 0.0006) << i;
        EXPECT_NEAR(p.dAntennaHeight, stores[i].vertical, 0.0006) << i;
        EXPECT_NEAR(p.dH, Number(r[3]) + ShiftH - stores[i].vertical, 0.002) << i;
    }
}

// One job of the table below: its projection kind and figures, the transforms in force, and where the
// receiver walks (northwards from there along the meridian).
struct GridCase {
    const char *name;
    int kind;
    double a, rf;
    double meridian, originLatitude, scale;
    int tx, ty; // the X and Y constants
    bool seven, four, fit;
    double latitude, longitude;
};

void PrintTo(const GridCase &g, std::ostream *os) {
    *os << g.name;
}

// Every projection kind of the coordinate-system page, in each quadrant of the earth, beside the equator and
// Greenwich and across 180°, with the transforms a job may have in force (the calibration shift always).
const GridCase kGridCases[] = {
    {"UtmNorthEast", 1, 6378137.0, 298.257223563, 117, 0, 0.9996, 0, 500000, false, true, false, 39.9, 116.4},
    {"TransverseMercatorSouthEast", 2, 6378245.0, 298.3, 151, -34, 1.0, 100, 200000, true, false, true,
     -33.85, 151.2},
    {"StereographicSouthWest", 3, 6378137.0, 298.257223563, -58.5, -34.5, 0.99975, 600000, 200000, false,
     true, true, -34.6, -58.383333333333},
    {"PolarStereographicSouthEast", 3, 6378137.0, 298.257223563, 140, -90, 0.994, 2000000, 2000000, false,
     false, false, -66.66, 140.01},
    {"DoubleStereographicSouthEast", 4, 6378137.0, 298.257223563, 151, -34, 0.9999, 500000, 1000000, true,
     true, true, -33.85, 151.2},
    {"GaussKruegerBesideTheEquatorAndGreenwich", 0, 6378137.0, 298.257223563, 0, 0, 1.0, 0, 500000, false,
     true, true, -0.4, -0.3},
    {"GaussKruegerNorthWestOfGreenwich", 0, 6378137.0, 298.257223563, 0, 0, 1.0, 0, 500000, false, false,
     false, 51.5, -0.12},
    {"GaussKruegerAcross180", 0, 6378137.0, 298.257223563, 178.75, 0, 0.99985, 2000000, 4000000, false, true,
     true, -17.0, -179.5},
    {"DoubleStereographicAcross180", 4, 6378137.0, 298.257223563, 179.5, -17, 1.0, 500000, 1000000, true,
     false, false, -16.5, -179.8},
};

class EveryGrid : public CalibratedSurvey, public ::testing::WithParamInterface<GridCase> {
protected:
    void SetUp() override {
        const GridCase &g = GetParam();
        bool surface = true;
        ASSERT_TRUE(korvel_test::WriteVemlaJob(m_root, [&](korvel::CCoordSysParam &c) {
            c.szDatum = L"用户自定义";
            c.szdDa = g.a, c.szdDf = g.rf;
            c.nTouYin = g.kind, c.szdCenter = g.meridian, c.szdProjectLat = g.originLatitude;
            c.szdTk = g.scale, c.szlTx = g.tx, c.szlTy = g.ty;
            SetTheTestParameters(c);
            c.nSevenPar = g.seven ? 1 : 0;
            c.nDifang = g.four ? 1 : 0;
            if (g.fit) {
                // The surface about a point a little off the walk's start.
                double x = 0, y = 0, h = 0;
                surface = GridByProj(c, g.latitude, g.longitude, 0.0, &x, &y, &h);
                c.nNiheMode = 1;
                c.szdNiheA0 = 1.25, c.szdNiheA1 = 2e-4, c.szdNiheA2 = -3e-4;
                c.szdNiheX0 = std::round(x) - 700, c.szdNiheY0 = std::round(y) + 400;
            }
            m_job = c;
        }));
        ASSERT_TRUE(surface);
        korvel_test::KorvelWithSim::SetUp();
    }
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = CalibratedSurvey::Options();
        options.captureLines.clear();
        for (int step = 0; step < 300; ++step)
            options.captureLines.push_back(
                korvel_test::WalkLineAt(step, GetParam().latitude + 0.00002 * step, GetParam().longitude));
        return options;
    }
    korvel::CCoordSysParam m_job;
};

// A vertical, a slant and a pole antenna height stored from the survey screen: the main screen's x and y,
// the point file and the record file, 文件输出's 海智 rows and KML placemarks, the BLH输出 table, 数据后处理,
// the coordinate conversion tool both ways and the point stake-out screen all agree with PROJ and with the
// latitude and longitude the receiver reported, signs and all.
TEST_P(EveryGrid, StoredPointsLandWhereProjPutsThemAndComeBackToTheirLatitudeAndLongitude) {
    if (!korvel_test::HaveCommand("cct --version"))
        SUITE_REFERENCE_MISSING("PROJ's cct is missing");
    const GridCase &g = GetParam();

    // The main screen's figures.
    ASSERT_TRUE(WaitUntil([&] { return m_view->EpochsShown() >= 2 && m_view->GetState().nValid; }, 30000));
    const CReceiverState shown = m_view->GetState();
    double x = 0, y = 0, h = 0;
    ASSERT_TRUE(GridByProj(m_job, shown.dLat, shown.dLon, shown.dHgt, &x, &y, &h));
    EXPECT_NEAR(std::wcstod(m_view->PanelText(CFrmGraphView::kX).GetString(), nullptr), x, 0.0015);
    EXPECT_NEAR(std::wcstod(m_view->PanelText(CFrmGraphView::kY).GetString(), nullptr), y, 0.0015);

    ModalDriver driver;
    const std::vector<AntennaStore> stores = StoreWithModelAntenna(driver, "2", IDD_HAIZHI_STORE, true);
    std::vector<Recorded> recorded;
    ExpectTheStoresInTheFilesAndBack(driver, stores, m_job, &recorded);
    if (HasFatalFailure() || IsSkipped())
        return;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_NEAR(recorded[i].lat, g.latitude + 0.003, 0.003) << i;
        EXPECT_NEAR(recorded[i].lon, g.longitude, 1e-8) << i;
    }

    // 坐标转换 from the point file's grid (the antenna's height back on) to latitude and longitude: the
    // receiver's position, packed d.mmss with its sign; and from the record file's latitude and longitude as
    // typed (packed, signed) to the point file's grid.
    driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
        const UINT inputs[3] = {IDC_CONV_IN_1, IDC_CONV_IN_2, IDC_CONV_IN_3};
        const UINT outputs[3] = {IDC_CONV_OUT_1, IDC_CONV_OUT_2, IDC_CONV_OUT_3};
        auto convert = [&](UINT from, UINT to, const CString(&typed)[3], CString(&shown)[3]) {
            Click(dlg, from);
            Click(dlg, to);
            for (int v = 0; v < 3; ++v)
                platform::testing::TypeText(dlg, inputs[v], typed[v]);
            Click(dlg, IDC_CONV_CONVERT);
            for (int v = 0; v < 3; ++v)
                dlg.GetDlgItemText(outputs[v], shown[v]);
        };
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            const Recorded &k = recorded[i];
            const CSurveyRecord &p = k.point;
            CString grid[3], shown[3];
            grid[0].Format(L"%.4f", p.dX);
            grid[1].Format(L"%.4f", p.dY);
            grid[2].Format(L"%.4f", p.dH + p.dAntennaHeight);
            convert(IDC_CONV_IN_PLANE, IDC_CONV_OUT_GEODETIC, grid, shown);
            EXPECT_NEAR(FromPacked(shown[0]), k.lat, 5e-8) << i << " " << shown[0].GetString();
            EXPECT_NEAR(FromPacked(shown[1]), k.lon, 5e-8) << i << " " << shown[1].GetString();
            EXPECT_NEAR(Number(shown[2]), k.height, 0.003) << i;
            CString height;
            height.Format(L"%.4f", k.height);
            convert(IDC_CONV_IN_GEODETIC, IDC_CONV_OUT_PLANE, {k.latText, k.lonText, height}, shown);
            EXPECT_NEAR(Number(shown[0]), p.dX, 0.004) << i << " " << k.latText.GetString();
            EXPECT_NEAR(Number(shown[1]), p.dY, 0.004) << i << " " << k.lonText.GetString();
            EXPECT_NEAR(Number(shown[2]), p.dH + p.dAntennaHeight, 0.003) << i;
        }
        dlg.EndDialog(IDOK);
    });
    EXPECT_TRUE(Choose(ID_COORD_CONVERT));

    // 点放样 toward a place 0.01° north and east of the walk's start (a kilometre or so, beyond where the
    // walk has gone by then however slowly the test runs), given in the library at PROJ's grid: the screen
    // sends the surveyor 北 and 东, the distance PROJ's between that grid and the live position's.
    double tx = 0, ty = 0, th = 0;
    ASSERT_TRUE(GridByProj(m_job, g.latitude + 0.01, g.longitude + 0.01, 0.0, &tx, &ty, &th));
    char row[160];
    std::snprintf(row, sizeof row, "0,T1,%.4f,%.4f,1000.000,earth,\r\n", tx, ty);
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.ptb", row);
    CString northSouth, westEast, distance;
    double expected = 0;
    driver.When(PointStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        driver.When(StakePointLibDlgIds::IDD, [](CDialog &lib) {
            ASSERT_TRUE(platform::testing::ChooseItem(lib, StakePointLibDlgIds::IDC_LIST, 0));
            Click(lib, IDOK);
        });
        Click(dlg, PointStakeoutDlgIds::IDC_LIBRARY);
        ASSERT_TRUE(screen.HasTarget());
        const int shown = screen.EpochsShown();
        ASSERT_TRUE(
            WaitUntil([&] { return screen.EpochsShown() >= shown + 2 && screen.GetState().nValid; }, 20000));
        const CReceiverState &live = screen.GetState();
        northSouth = screen.ValueText(CPointStakeoutDlg::kDx);
        westEast = screen.ValueText(CPointStakeoutDlg::kDy);
        distance = screen.ValueText(CPointStakeoutDlg::kDistance);
        double lx = 0, ly = 0, lh = 0;
        ASSERT_TRUE(GridByProj(m_job, live.dLat, live.dLon, live.dHgt, &lx, &ly, &lh));
        expected = std::hypot(tx - lx, ty - ly);
        Click(dlg, PointStakeoutDlgIds::IDC_CLOSE);
    });
    ASSERT_TRUE(Choose(ID_POINT_STAKEOUT));
    EXPECT_EQ(northSouth.Left(1), CString(L"北")) << northSouth.GetString();
    EXPECT_EQ(westEast.Left(1), CString(L"东")) << westEast.GetString();
    EXPECT_NEAR(Number(distance), expected, 0.0015) << distance.GetString();
    EXPECT_GT(expected, 50.0);
    EXPECT_TRUE(driver.Unexpected().empty());
}

INSTANTIATE_TEST_SUITE_P(KindsAndQuadrants, EveryGrid, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase> &info) { return info.param.name; });

} // namespace

// The settings a calibration is made on, each changed through 设置 → 坐标系统 → 设置 on the calibrated job
// (shift 5.988, 29.060, 0.5 m): the surveyor is asked, naming the setting, whether the calibration goes;
// kept (否), the job stays as it was, shift and setting; dropped (是), the setting changes and the shift
// goes. The next point stored with 'A' lies where PROJ's cct puts the record file's position on the grid
// of the job as it then stands: the calibrated grid, or the plain grid of the new setting, never the new
// grid with the old shift.
TEST_F(CalibratedSurvey, AChangeUnderTheCalibrationKeepsItWholeOrDropsIt) {
    if (!korvel_test::HaveCommand("cct --version"))
        SUITE_REFERENCE_MISSING("PROJ's cct is missing");
    const struct {
        const char *name; // as the question names it
        int tab;          // of 坐标系统: 投影, 转换, 拟合, 七参数
        UINT dialog;
        std::function<void(CDialog &)> change;
    } settings[] = {
        {"中央子午线", 0, IDD_PROJECTION_SETUP,
         [](CDialog &d) { platform::testing::TypeText(d, IDC_PS_MERIDIAN, L"-113.3"); }},
        {"东向加常数", 0, IDD_PROJECTION_SETUP,
         [](CDialog &d) { platform::testing::TypeText(d, IDC_PS_TY, L"1000250"); }},
        {"椭球", 0, IDD_PROJECTION_SETUP,
         [](CDialog &d) { platform::testing::ChooseItem(d, IDC_PS_ELLIPSOID, 1); }}, // 国家-80
        {"投影方式", 0, IDD_PROJECTION_SETUP,
         [](CDialog &d) { platform::testing::ChooseItem(d, IDC_PS_KIND, 3); }}, // stereographic
        {"四参数", 1, IDD_SET_FOUR_PARAM,
         [](CDialog &d) {
             Click(d, IDC_SF_ENABLE);
             platform::testing::TypeText(d, IDC_SF_DX, L"12.5");
             platform::testing::TypeText(d, IDC_SF_SCALE, L"1");
         }},
        {"高程拟合参数", 2, IDD_KORVEL_HEIGHT_FIT,
         [](CDialog &d) {
             Click(d, IDC_KHF_ENABLE);
             platform::testing::TypeText(d, IDC_KHF_A0, L"1.75");
         }},
        {"七参数", 3, IDD_SEVEN_PARAM,
         [](CDialog &d) {
             Click(d, IDC_SP_ENABLE);
             platform::testing::TypeText(d, IDC_SP_DX, L"40");
             platform::testing::TypeText(d, IDC_SP_DZ, L"-25");
         }},
    };
    m_frame->m_systemParam.nSaveType = 0;
    m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;
    const korvel::CCoordSysParam calibrated = m_frame->m_coordParam;
    ModalDriver driver;
    std::size_t stored = 0;
    for (const auto &setting : settings) {
        for (const bool drop : {false, true}) {
            SCOPED_TRACE(std::string(setting.name) + (drop ? ", dropped" : ", kept"));
            m_frame->m_coordParam = calibrated;
            m_frame->ApplyCoordSysParams();
            m_boxes->Clear();
            m_boxes->Answer(drop ? IDYES : IDNO);
            driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &d) {
                auto &view = dynamic_cast<CKorvelParamViewDlg &>(d);
                CWnd *pages[] = {&view.m_projectionPage, &view.m_fourParamPage, &view.m_heightFitPage,
                                 &view.m_sevenParamPage};
                EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, setting.tab));
                EXPECT_TRUE(Click(*pages[setting.tab], IDC_KPV_SET));
                EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
                platform::testing::ProcessEvents();
            });
            driver.When(setting.dialog, [&](CDialog &d) {
                setting.change(d);
                Click(d, IDOK);
            });
            ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
            const auto boxes = m_boxes->Shown();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.Find(L"点校正参数属于原投影"), -1)
                << platform::ToUtf8(boxes[0].text.GetString());
            EXPECT_NE(boxes[0].text.Find(platform::FromUtf8(setting.name)), -1);
            const korvel::CCoordSysParam &now = m_frame->m_coordParam;
            EXPECT_EQ(now.szdAdjustX, drop ? 0.0 : ShiftX);
            EXPECT_EQ(now.szdAdjustY, drop ? 0.0 : ShiftY);
            EXPECT_EQ(now.szdAdjustH, drop ? 0.0 : ShiftH);

            // A point stored from an epoch decoded after the change.
            for (int epochs = 0; epochs < 2; ++epochs) {
                const int second = m_view->GetState().nSecond;
                ASSERT_TRUE(WaitUntil(
                    [&] { return m_view->GetState().nSecond != second && m_view->GetState().nValid; },
                    20000));
            }
            driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &dlg) { Click(dlg, IDOK); });
            ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
            const std::vector<CString> records = Lines("vemla.blh"), points = Lines("vemla.xyh");
            ASSERT_EQ(points.size(), ++stored);
            ASSERT_EQ(records.size(), stored);
            const std::vector<CString> r = korvel::SplitFields(records.back(), 6);
            const CSurveyRecord point = korvel::ParsePointFileLine(points.back());
            const double lat = FromPacked(r[1]), lon = FromPacked(r[2]), height = Number(r[3]);
            double x = 0, y = 0, h = 0;
            ASSERT_TRUE(GridByProj(drop ? now : calibrated, lat, lon, height, &x, &y, &h));
            EXPECT_NEAR(point.dX, x, 0.002);
            EXPECT_NEAR(point.dY, y, 0.002);
            EXPECT_NEAR(point.dH, h - Number(r[5]), 0.002);
            // Dropped, the grid is the new one: away from the calibrated grid by more than the shift alone.
            double cx = 0, cy = 0, ch = 0;
            ASSERT_TRUE(GridByProj(calibrated, lat, lon, height, &cx, &cy, &ch));
            if (drop)
                EXPECT_GT(std::fabs(point.dX - cx) + std::fabs(point.dY - cy) +
                              std::fabs(point.dH - ch + Number(r[5])),
                          0.01);
            EXPECT_TRUE(driver.Unexpected().empty());
        }
    }
}

namespace {

// The Calgary job without a calibration.
class PlainCalgaryJob : public CalibratedSurvey {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        KorvelWithSim::SetUp();
    }
};

} // namespace

// A height surface typed through 设置 → 坐标系统 → 拟合 → 设置, centred 7 km south and 6 km east of the
// walk, with the small quadratic terms a fit over such distances solves (3.456e-9, 1.2e-11, 2.345e-9):
// after the program is started again from the job's parameter file, the point stored with 'A' has the
// height the typed surface gives (PROJ's cct for the grid, the surface by hand), not the one of terms cut
// to ten decimals, 3.6 mm away.
TEST_F(PlainCalgaryJob, TheHeightSurfaceReadBackGivesTheHeightItWasTypedFor) {
    if (!korvel_test::HaveCommand("cct --version"))
        SUITE_REFERENCE_MISSING("PROJ's cct is missing");
    ASSERT_TRUE(WaitUntil([&] { return m_view->GetState().nValid != 0; }, 20000));
    const double x0 = std::round(m_view->GetState().dX) - 7000.0;
    const double y0 = std::round(m_view->GetState().dY) + 6000.0;
    const double a[6] = {1.25, 2e-5, -3e-5, 3.456e-9, 1.2e-11, 2.345e-9};
    ModalDriver driver;
    driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &d) {
        auto &view = dynamic_cast<CKorvelParamViewDlg &>(d);
        EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, 2));
        EXPECT_TRUE(Click(view.m_heightFitPage, IDC_KPV_SET));
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        platform::testing::ProcessEvents();
    });
    driver.When(IDD_KORVEL_HEIGHT_FIT, [&](CDialog &d) {
        Click(d, IDC_KHF_ENABLE);
        const UINT edits[6] = {IDC_KHF_A0, IDC_KHF_A1, IDC_KHF_A2, IDC_KHF_A3, IDC_KHF_A4, IDC_KHF_A5};
        for (int k = 0; k < 6; ++k)
            platform::testing::TypeText(d, edits[k], FormatString(L"%.15f", a[k]));
        platform::testing::TypeText(d, IDC_KHF_X0, FormatString(L"%.0f", x0));
        platform::testing::TypeText(d, IDC_KHF_Y0, FormatString(L"%.0f", y0));
        Click(d, IDOK);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    ASSERT_EQ(m_frame->m_coordParam.nNiheMode, 1);
    EXPECT_TRUE(driver.Unexpected().empty());

    Close();
    Start();
    m_frame->m_systemParam.nSaveType = 0;
    m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;
    for (int epochs = 0; epochs < 2; ++epochs) {
        const int second = m_view->GetState().nSecond;
        ASSERT_TRUE(WaitUntil(
            [&] { return m_view->GetState().nSecond != second && m_view->GetState().nValid; }, 20000));
    }
    driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &dlg) { Click(dlg, IDOK); });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    const std::vector<CString> records = Lines("vemla.blh"), points = Lines("vemla.xyh");
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(records.size(), 1u);
    const std::vector<CString> r = korvel::SplitFields(records[0], 6);
    const CSurveyRecord point = korvel::ParsePointFileLine(points[0]);
    korvel::CCoordSysParam typed = m_frame->m_coordParam;
    typed.szdNiheA0 = a[0], typed.szdNiheA1 = a[1], typed.szdNiheA2 = a[2];
    typed.szdNiheA3 = a[3], typed.szdNiheA4 = a[4], typed.szdNiheA5 = a[5];
    typed.szdNiheX0 = x0, typed.szdNiheY0 = y0;
    double x = 0, y = 0, h = 0;
    ASSERT_TRUE(GridByProj(typed, FromPacked(r[1]), FromPacked(r[2]), Number(r[3]), &x, &y, &h));
    EXPECT_NEAR(point.dX, x, 0.002);
    EXPECT_NEAR(point.dY, y, 0.002);
    // The point file and the record file keep millimetres: 0.5 mm each, and 0.1 mm of the surface.
    EXPECT_NEAR(point.dH, h - Number(r[5]), 0.0011);
    EXPECT_TRUE(driver.Unexpected().empty());
}
