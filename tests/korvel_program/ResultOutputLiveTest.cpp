// End to end: Korvel stores points against the simulated receiver (real BESTPOSA logs recorded near
// Calgary), terrain points with the store key and zu, 思维 and 海智 points through 电力线勘测, then writes
// them through 文件输出 in every format; the DXF and the KML open in GDAL and xmllint with the stored
// positions, the text formats carry the stored rows, the 海智 row's latitude and longitude are the
// receiver's own, and the formats of the packages not stored say there are none.
#include "KorvelSimTest.h"
#include "PrecisionLimits.h"
#include "ResultFixtures.h"
#include "SurveyScreenStore.h"
#include "common/ui/CommonResource.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/job/PointFile.h"
#include "korvel/job/ResultOutput.h"
#include "korvel/record/CPlainPointStoreDlg.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <Qt>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <sstream>

namespace {

using korvel_test::HaveCommand;
using korvel_test::RunCommand;

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::TypeText;

// The "POINT Z (x y z)" lines of ogrinfo's output, in order.
std::vector<std::array<double, 3>> OgrPoints(const std::string &ogr) {
    std::vector<std::array<double, 3>> points;
    std::istringstream lines(ogr);
    std::string line;
    for (double x = 0, y = 0, z = 0; std::getline(lines, line);)
        if (std::sscanf(line.c_str(), "  POINT Z (%lf %lf %lf)", &x, &y, &z) == 3)
            points.push_back({x, y, z});
    return points;
}

class KorvelResultsLive : public korvel_test::KorvelWithSim {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        KorvelWithSim::SetUp();
    }
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options;
        EXPECT_TRUE(
            receiversim::LoadCapture(SUITE_TEST_DATA "/korvel_e2e/bestpos.log", options.captureLines));
        options.identLine.clear();
        options.module = receiversim::ModuleKind::None;
        options.loop = true;
        options.baud = 115200;
        return options;
    }
    std::string Data(const std::string &name) const {
        return m_root.ReadFile("SystemCF/Jobs/vemla/data/" + name);
    }
    static CString Path(const std::string &name) {
        return L"\\SystemCF\\Jobs\\vemla\\data\\" + platform::FromGbk(name);
    }
    // The command chosen from the command bar's menus with the stylus and the menu keys.
    bool Choose(UINT id) {
        return menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, id);
    }
};

TEST_F(KorvelResultsLive, StoredPointsLeaveInEveryFormatAndOpenInTheirReaders) {
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    // The capture's single solutions are over the job's precision limits; these points are wanted anyway.
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
    platform::testing::ModalDriver driver;
    // Names typed with the characters that break comma-separated rows (a leading '"', a ',') are refused
    // where they are typed; the surveyor types them again without.
    const struct {
        const wchar_t *first, *then;
    } names[] = {{L"T1", nullptr}, {L"\"T2", L"T2"}, {L"T3,a", L"T3a"}};
    for (const auto &name : names) {
        driver.When(IDD_PLAIN_POINT_STORE, [&, name](CDialog &dlg) {
            TypeText(dlg, IDC_STORE_NAME, name.first);
            TypeText(dlg, IDC_STORE_CODE, L"电杆");
            Click(dlg, IDOK);
            if (name.then) {
                TypeText(dlg, IDC_STORE_NAME, name.then);
                Click(dlg, IDOK);
            }
        });
        // The capture holds epochs without a position: each point is stored at one that has one.
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    }
    // Valid points of three design packages, each in the package the survey screen's settings name.
    const struct {
        int package;
        UINT dialog;
        std::function<void(CDialog &)> fill;
    } designs[] = {
        {0, IDD_DAOHENG_STORE,
         [](CDialog &d) {
             ChooseItem(d, IDC_STORE_LIST_A, 4); // 1点测路河塘房等
             ChooseItem(d, IDC_STORE_ROAD, 1);   // 铁路(408)
             TypeText(d, IDC_STORE_ANGLE, L"75");
             TypeText(d, IDC_STORE_WIDTH, L"12.5");
         }},
        {1, IDD_SIWEI_STORE,
         [](CDialog &d) {
             ChooseItem(d, IDC_STORE_LIST_A, 7); // 10KV
             TypeText(d, IDC_STORE_HEIGHT, L"12.5");
         }},
        {2, IDD_HAIZHI_STORE, [](CDialog &d) { ChooseItem(d, IDC_STORE_POLE_TYPE, 1); }},
    };
    for (const auto &design : designs) {
        m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto",
                         "[KVRecSaveFormat]" + std::to_string(design.package) + "\r\n");
        driver.When(design.dialog, [&design](CDialog &dlg) {
            design.fill(dlg);
            Click(dlg, IDOK);
        });
        korvel_test::StoreThroughSurveyScreen(driver, *m_frame);
    }
    const std::vector<CString> pointLines = korvel::RecordFileLines(platform::FromGbk(Data("vemla.xyh")));
    ASSERT_EQ(pointLines.size(), 6u);
    std::vector<CSurveyRecord> stored;
    for (const CString &line : pointLines)
        stored.push_back(korvel::ParsePointFileLine(line));

    // Every format through the dialog.
    const std::vector<std::string> targets = {"r0.dhd",  "r1.tow",  "r2.swd",  "r3.csv",  "r4.dat",
                                              "r5.csv",  "r6.txt",  "r7.kml",  "r8.txt",  "r9.dat",
                                              "r10.txt", "r11.dxf", "r12.txt", "r13.txt", "r14.txt"};
    driver.When(IDD_RESULT_OUTPUT, [&](CDialog &dlg) {
        for (int format = 0; format < int(targets.size()); ++format) {
            TypeText(dlg, IDC_RESULT_SOURCE_PATH, Path("vemla.xyh"));
            platform::testing::ChooseItem(dlg, IDC_RESULT_FORMAT, format);
            TypeText(dlg, IDC_RESULT_TARGET_PATH, Path(targets[std::size_t(format)]));
            Click(dlg, IDC_RESULT_CONVERT);
        }
        Click(dlg, IDCANCEL);
    });
    m_boxes->Clear();
    ASSERT_TRUE(Choose(ID_RESULT_OUTPUT));
    const auto shown = m_boxes->Shown();
    ASSERT_EQ(shown.size(), targets.size());
    // No tower stake, 国科, XLCAD, 斯贝达 or 百荷 point was stored.
    for (int format : {1, 5, 8, 10, 14}) {
        EXPECT_EQ(shown[std::size_t(format)].text, CString(L"源文件中无对应类型数据!")) << format;
        EXPECT_FALSE(std::filesystem::exists(
            m_root.HostPath("SystemCF/Jobs/vemla/data/" + targets[std::size_t(format)])));
    }
    for (int format : {0, 2, 3, 4, 6, 7, 9, 11, 12, 13})
        EXPECT_EQ(shown[std::size_t(format)].text,
                  L"转换成功!\n\n成果文件名为:\n" + Path(targets[std::size_t(format)]))
            << format;

    // The text formats: a row per point of the format's kind, east before north in the TalmoVelm rows.
    auto rowOf = [&](std::size_t i, const char *layout, const CString &text, double first, double second) {
        char row[300];
        std::snprintf(row, sizeof row, layout, platform::ToGbk(stored[i].szPointName).c_str(),
                      platform::ToGbk(text).c_str(), first, second, stored[i].dH);
        return std::string(row);
    };
    std::string terrain, all, numbered;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const std::string row =
            rowOf(i, "%s,%s,%.3f,%.3f,%.3f\r\n", stored[i].szText1, stored[i].dY, stored[i].dX);
        (i < 3 ? terrain : all) += row;
        numbered += std::to_string(i) + "," + row;
    }
    EXPECT_EQ(Data("r4.dat"), terrain);
    EXPECT_EQ(Data("r9.dat"), terrain + all);
    // Python's csv module finds five fields in every row, the names as stored (a typed '"' and ',' turned
    // into their full-width forms where they were typed).
    EXPECT_EQ(stored[1].szPointName, CString(L"T2"));
    EXPECT_EQ(stored[2].szPointName, CString(L"T3a"));
    if (!HaveCommand("/usr/bin/python3 --version"))
        SUITE_REFERENCE_MISSING("python3 is missing");
    const std::string csvRows =
        RunCommand("/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/korvel_program/csv_rows.py' '" +
                   m_root.HostPath("SystemCF/Jobs/vemla/data/r9.dat").string() + "'");
    std::istringstream csvLines(csvRows);
    std::size_t row = 0;
    for (std::string line; std::getline(csvLines, line); ++row) {
        ASSERT_LT(row, stored.size()) << csvRows;
        EXPECT_EQ(line.substr(0, line.find('|')),
                  "5 " + platform::ToUtf8(stored[row].szPointName.GetString()))
            << line;
    }
    EXPECT_EQ(row, stored.size()) << csvRows;
    EXPECT_EQ(Data("r12.txt"), numbered);
    // The zu row: its point's values and the checksum of its text.
    const std::string zu = Data("r0.dhd");
    ASSERT_EQ(zu.rfind("Rem Version 2.0.20060323\r\n", 0), 0u) << zu;
    const CString zuRow = platform::FromGbk(zu.substr(26, zu.size() - 28));
    EXPECT_EQ(zuRow.Left(zuRow.Find(L',', zuRow.Find(L',', zuRow.Find(L',') + 1) + 1)),
              FormatString(L"%s,%.3f,%.3f", stored[3].szPointName.GetString(), stored[3].dX, stored[3].dY));
    EXPECT_EQ(zuRow.Right(9), korvel::RowChecksum(zuRow.Left(zuRow.GetLength() - 9)));
    // The 思维 rows and the valid points' mileage rows.
    const CSurveyRecord &siwei = stored[4];
    EXPECT_EQ(Data("r6.txt"),
              platform::ToGbk(FormatString(L"%s,%.3f,%.3f,%.3f,%s\r\n", siwei.szPointName.GetString(),
                                           siwei.dX, siwei.dY, siwei.dH, siwei.szCode.GetString())));
    EXPECT_EQ(Data("r2.swd").rfind(
                  platform::ToGbk(FormatString(L"%s,%.3f,%.3f,%.3f,", siwei.szPointName.GetString(), siwei.dX,
                                               siwei.dY, siwei.dH)),
                  0),
              0u);
    EXPECT_EQ(korvel_test::Count(Data("r13.txt"), "\r\n"), 3u);
    // The 海智 row: the job's grid position taken back to latitude and longitude gives the receiver's own.
    const std::vector<CString> records =
        korvel::RecordDataLines(korvel::RecordFileLines(platform::FromGbk(Data("vemla.blh"))));
    ASSERT_EQ(records.size(), 6u);
    auto degrees = [](const CString &packed) {
        const double v = std::fabs(std::wcstod(packed.GetString(), nullptr));
        const double d = std::floor(v), m = std::floor((v - d) * 100 + 1e-9);
        const double s = ((v - d) * 100 - m) * 100;
        return (d + m / 60 + s / 3600) * (packed[0] == L'-' ? -1 : 1);
    };
    const std::string haizhi = Data("r3.csv");
    const std::size_t header = haizhi.find("\r\n");
    ASSERT_NE(header, std::string::npos);
    const std::vector<CString> h = korvel::SplitFields(platform::FromGbk(haizhi.substr(header + 2)), 4);
    const std::vector<CString> pole = korvel::SplitFields(records[5], 4);
    EXPECT_EQ(h[0], stored[5].szPointName);
    EXPECT_NEAR(std::wcstod(h[1].GetString(), nullptr), degrees(pole[1]), 2e-7);
    EXPECT_NEAR(std::wcstod(h[2].GetString(), nullptr), degrees(pole[2]), 2e-7);

    if (!HaveCommand("ogrinfo --version") || !HaveCommand("xmllint --version"))
        SUITE_REFERENCE_MISSING(
            "GDAL's ogrinfo or xmllint is missing (gdal-bin, libxml2-utils; scripts/deps installs them)");
    // The DXF: each point at its stored east, north and height, its name 2.5 m east.
    const auto dxf = OgrPoints(RunCommand(
        "ogrinfo -ro -al -q '" + m_root.HostPath("SystemCF/Jobs/vemla/data/r11.dxf").string() + "'"));
    ASSERT_EQ(dxf.size(), 2 * stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_NEAR(dxf[2 * i][0], stored[i].dY, 1e-4);
        EXPECT_NEAR(dxf[2 * i][1], stored[i].dX, 1e-4);
        EXPECT_NEAR(dxf[2 * i][2], stored[i].dH, 1e-4);
        EXPECT_NEAR(dxf[2 * i + 1][0], stored[i].dY + 2.5, 1e-4);
    }
    // The KML: well-formed, each placemark at the record file's latitude and longitude (west negative).
    const std::string kml = m_root.HostPath("SystemCF/Jobs/vemla/data/r7.kml").string();
    EXPECT_TRUE(HaveCommand("xmllint --noout '" + kml + "'"));
    const auto placemarks = OgrPoints(RunCommand("ogrinfo -ro -al -q '" + kml + "'"));
    ASSERT_EQ(placemarks.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<CString> f = korvel::SplitFields(records[i], 4);
        EXPECT_NEAR(placemarks[i][0], degrees(f[2]), 1e-8);
        EXPECT_NEAR(placemarks[i][1], degrees(f[1]), 1e-8);
        EXPECT_NEAR(placemarks[i][2], std::wcstod(f[3].GetString(), nullptr), 1e-9);
        EXPECT_LT(placemarks[i][0], -113.0); // Calgary lies west of Greenwich
        EXPECT_NEAR(placemarks[i][1], 51.13, 0.03);
    }
    // ezdxf's recover module keys entities by handle: it keeps every point and every label.
    if (!HaveCommand("/usr/bin/python3 -c 'import ezdxf'"))
        SUITE_REFERENCE_MISSING("Python's ezdxf is missing (python3-ezdxf; scripts/deps installs it)");
    const std::string ez =
        RunCommand("/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/quarno_exchange/dxf_entities.py' '" +
                   m_root.HostPath("SystemCF/Jobs/vemla/data/r11.dxf").string() + "' recover");
    std::vector<std::array<double, 3>> points;
    std::size_t labels = 0;
    std::istringstream lines(ez);
    for (std::string line; std::getline(lines, line);) {
        double x = 0, y = 0, z = 0;
        if (std::sscanf(line.c_str(), "POINT %lf %lf %lf", &x, &y, &z) == 3)
            points.push_back({x, y, z});
        labels += line.rfind("TEXT ", 0) == 0;
    }
    ASSERT_EQ(points.size(), stored.size()) << ez;
    EXPECT_EQ(labels, stored.size()) << ez;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_NEAR(points[i][0], stored[i].dY, 1e-4);
        EXPECT_NEAR(points[i][1], stored[i].dX, 1e-4);
        EXPECT_NEAR(points[i][2], stored[i].dH, 1e-4);
    }
    EXPECT_NE(ez.find("AUDIT 0\nFIXES 0\n"), std::string::npos) << ez;
}

} // namespace

// A 国科 point stored on the survey screen near Calgary (114° W) leaves 文件输出's waypoint text with its
// hemisphere letters: "N51 …" and "W114 …", the degrees of the receiver's own position.
TEST_F(KorvelResultsLive, AGenericPointWestOfGreenwichLeavesTheWaypointTextWithAWest) {
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
    platform::testing::ModalDriver driver;
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]4\r\n");
    driver.When(IDD_GENERIC_STORE, [](CDialog &dlg) { Click(dlg, IDOK); });
    korvel_test::StoreThroughSurveyScreen(driver, *m_frame);
    driver.When(IDD_RESULT_OUTPUT, [&](CDialog &dlg) {
        TypeText(dlg, IDC_RESULT_SOURCE_PATH, Path("vemla.xyh"));
        platform::testing::ChooseItem(dlg, IDC_RESULT_FORMAT, korvel::GuokeWaypoints);
        TypeText(dlg, IDC_RESULT_TARGET_PATH, Path("waypoints.txt"));
        Click(dlg, IDC_RESULT_CONVERT);
        Click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(Choose(ID_RESULT_OUTPUT));
    const std::string text = Data("waypoints.txt");
    EXPECT_TRUE(std::regex_search(text, std::regex("N51 [0-9]+\\.[0-9]{3} W114 [0-9]+\\.[0-9]{3} "))) << text;
    EXPECT_EQ(text.find("E-"), std::string::npos) << text;
}

// Points whose name or code holds "Rem " (the store dialogs take such texts) are points like any other: each
// leaves in the KML, the waypoint text and 数据后处理. A record-file line with no latitude and longitude is
// left out, and the message of each output counts it.
TEST_F(KorvelResultsLive, PointsWhoseTextsSayRemLeaveInEveryRecordFileOutput) {
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]4\r\n"); // 国科
    // A name with a blank is refused where it is typed; such names come from files written elsewhere, and
    // the program keeps them as read: the points are stored under other names, which the record file then
    // has changed.
    const struct {
        const wchar_t *typed, *name, *code;
    } points[] = {{L"N1", L"Rem 1", L"DG"},
                  {L"P2", L"P2", L"Rem A"},
                  {L"N3", L"P3 Rem x", L"DG"},
                  {L"P4", L"P4", L"DG"}};
    platform::testing::ModalDriver driver;
    for (const auto &p : points) {
        driver.When(IDD_GENERIC_STORE, [&p](CDialog &dlg) {
            TypeText(dlg, IDC_STORE_NAME, p.typed);
            TypeText(dlg, IDC_STORE_CODE, p.code);
            Click(dlg, IDOK);
        });
        korvel_test::StoreThroughSurveyScreen(driver, *m_frame);
    }
    std::string records = Data("vemla.blh");
    for (const auto &p : points) {
        const std::string typed = "\r\n" + platform::ToUtf8(p.typed) + ",";
        const std::size_t at = records.find(typed);
        ASSERT_NE(at, std::string::npos) << typed;
        records.replace(at, typed.size(), "\r\n" + platform::ToUtf8(p.name) + ",");
    }
    // A line that lost its figures, after the stored ones.
    m_root.WriteFile("SystemCF/Jobs/vemla/data/vemla.blh",
                     records +
                         "X9,,,1100.000,DG,1.800,10,0.010,0.020,12,1.50,10:00:00,2026-12-15,3,4,0,0.00,0,0,"
                         "0.000,0,0.000,,,0.000,,,0.000,0.000,,,,0,\r\n");
    const struct {
        int format;
        const char *file;
        const char *before, *after; // what the name stands between
    } outputs[] = {{korvel::GoogleEarthKml, "rem.kml", "<name>", "</name>\r\n        <LookAt>"},
                   {korvel::GuokeWaypoints, "rem.txt", "Waypoint\t", "     User Waypoint"}};
    for (const auto &o : outputs) {
        driver.When(IDD_RESULT_OUTPUT, [&](CDialog &dlg) {
            TypeText(dlg, IDC_RESULT_SOURCE_PATH, Path("vemla.xyh"));
            ChooseItem(dlg, IDC_RESULT_FORMAT, o.format);
            TypeText(dlg, IDC_RESULT_TARGET_PATH, Path(o.file));
            Click(dlg, IDC_RESULT_CONVERT);
            Click(dlg, IDCANCEL);
        });
        m_boxes->Clear();
        ASSERT_TRUE(Choose(ID_RESULT_OUTPUT));
        const std::string text = Data(o.file);
        std::size_t at = 0;
        for (const auto &p : points) {
            const std::string named = o.before + platform::ToUtf8(p.name) + o.after;
            at = text.find(named, at);
            EXPECT_NE(at, std::string::npos) << o.file << ": " << named;
        }
        const auto shown = m_boxes->Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  L"转换成功!\n\n成果文件名为:\n" + Path(o.file) + L"\n\n源文件中有1行无经纬度,未输出!");
    }
    // 数据后处理 with the job's parameters: every point, and the line it cannot read named.
    driver.When(IDD_PARAM_SOURCE, [](CDialog &d) {
        Click(d, IDC_PARAM_SOURCE_PROJECT);
        Click(d, IDOK);
    });
    driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
        TypeText(open, common::KorvelFileDialogs().openPathEdit, L"\\SystemCF\\Jobs\\vemla\\data\\vemla.blh");
        Click(open, IDOK);
    });
    driver.When(common::IDD_FILE_SAVE, [](CDialog &save) {
        TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"again.xyh");
        Click(save, IDOK);
    });
    m_boxes->Clear();
    ASSERT_TRUE(Choose(ID_POST_PROCESS));
    const std::vector<CString> again = korvel::RecordFileLines(platform::FromGbk(Data("again.xyh")));
    ASSERT_EQ(again.size(), std::size(points));
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(korvel::SplitFields(again[i], 1)[0], CString(points[i].name)) << i;
    const auto shown = m_boxes->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.Find(L"无法转换的行: 7"), -1) << shown[0].text.GetString();
}
