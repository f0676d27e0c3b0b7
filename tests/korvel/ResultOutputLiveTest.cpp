// End to end: Korvel stores points against the simulated receiver (real BESTPOSA logs recorded near
// Calgary) with the store key, then writes them through 文件输出 in every format; the DXF and the KML open
// in GDAL and xmllint with the stored positions, the text formats carry the stored rows, and the formats
// of design-package points say there are none.
#include "KorvelSimTest.h"
#include "ResultFixtures.h"
#include "korvel/shell/CPlainPointStoreDlg.h"
#include "korvel/shell/PointFile.h"
#include "korvel/shell/PostProcess.h"
#include "korvel/shell/ResultOutput.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using korvel_test::Have;
using korvel_test::RunCommand;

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
};

TEST_F(KorvelResultsLive, StoredPointsLeaveInEveryFormatAndOpenInTheirReaders) {
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    // The capture's single solutions are over the job's precision limits; these points are wanted anyway.
    m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;
    platform::testing::ModalDriver driver;
    const char *names[] = {"T1", "T2", "T3"};
    for (const char *name : names) {
        driver.When(IDD_PLAIN_POINT_STORE, [&, name](CDialog &dlg) {
            TypeText(dlg, IDC_STORE_NAME, platform::FromGbk(name));
            TypeText(dlg, IDC_STORE_CODE, L"电杆");
            Click(dlg, IDOK);
        });
        // The capture holds epochs without a position: each point is stored at one that has one.
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
        m_view->SetFocus();
        platform::testing::PressHostKey(*m_view, Qt::Key_A);
    }
    const std::vector<CString> pointLines = korvel::RecordFileLines(platform::FromGbk(Data("vemla.xyh")));
    ASSERT_EQ(pointLines.size(), 3u);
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
    ASSERT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_RESULT_OUTPUT));
    const auto shown = m_boxes->Shown();
    ASSERT_EQ(shown.size(), targets.size());
    // Plain points are terrain points (class 3): the design-package formats have none of them.
    for (int format : {0, 1, 2, 3, 5, 6, 10, 13, 14}) {
        EXPECT_EQ(shown[std::size_t(format)].text, CString(L"源文件中无对应类型数据!")) << format;
        EXPECT_FALSE(std::filesystem::exists(
            m_root.HostPath("SystemCF/Jobs/vemla/data/" + targets[std::size_t(format)])));
    }
    for (int format : {4, 7, 8, 9, 11, 12})
        EXPECT_EQ(shown[std::size_t(format)].text,
                  L"转换成功!\n\n成果文件名为:\n" + Path(targets[std::size_t(format)]))
            << format;

    // The text formats: one row per stored point, east before north.
    std::string dat, numbered;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        char row[200];
        std::snprintf(row, sizeof row, "%s,,%.3f,%.3f,%.3f\r\n", names[i], stored[i].dY, stored[i].dX,
                      stored[i].dH);
        dat += row;
        numbered += std::to_string(i) + "," + row;
    }
    EXPECT_EQ(Data("r4.dat"), dat);
    EXPECT_EQ(Data("r9.dat"), dat);
    EXPECT_EQ(Data("r12.txt"), numbered);
    EXPECT_EQ(Data("r8.txt"), ""); // no 国科 point: the empty file the format allows

    if (!Have("ogrinfo --version") || !Have("xmllint --version"))
        GTEST_SKIP()
            << "GDAL's ogrinfo or xmllint is missing (gdal-bin, libxml2-utils; scripts/deps installs them)";
    // The DXF: each point at its stored east, north and height, its name 2.5 m east.
    const auto dxf = OgrPoints(RunCommand(
        "ogrinfo -ro -al -q '" + m_root.HostPath("SystemCF/Jobs/vemla/data/r11.dxf").string() + "'"));
    ASSERT_EQ(dxf.size(), 6u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_NEAR(dxf[2 * i][0], stored[i].dY, 1e-4);
        EXPECT_NEAR(dxf[2 * i][1], stored[i].dX, 1e-4);
        EXPECT_NEAR(dxf[2 * i][2], stored[i].dH, 1e-4);
        EXPECT_NEAR(dxf[2 * i + 1][0], stored[i].dY + 2.5, 1e-4);
    }
    // The KML: well-formed, each placemark at the record file's latitude and longitude (west negative).
    const std::string kml = m_root.HostPath("SystemCF/Jobs/vemla/data/r7.kml").string();
    EXPECT_TRUE(Have("xmllint --noout '" + kml + "'"));
    const auto placemarks = OgrPoints(RunCommand("ogrinfo -ro -al -q '" + kml + "'"));
    const std::vector<CString> records =
        korvel::RecordDataLines(korvel::RecordFileLines(platform::FromGbk(Data("vemla.blh"))));
    ASSERT_EQ(records.size(), 3u);
    ASSERT_EQ(placemarks.size(), 3u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<CString> f = korvel::SplitFields(records[i], 4);
        auto degrees = [](const CString &packed) {
            const double v = std::fabs(std::wcstod(packed.GetString(), nullptr));
            const double d = std::floor(v), m = std::floor((v - d) * 100 + 1e-9);
            const double s = ((v - d) * 100 - m) * 100;
            return (d + m / 60 + s / 3600) * (packed[0] == L'-' ? -1 : 1);
        };
        EXPECT_NEAR(placemarks[i][0], degrees(f[2]), 1e-8);
        EXPECT_NEAR(placemarks[i][1], degrees(f[1]), 1e-8);
        EXPECT_NEAR(placemarks[i][2], std::wcstod(f[3].GetString(), nullptr), 1e-9);
        EXPECT_LT(placemarks[i][0], -113.0); // Calgary lies west of Greenwich
        EXPECT_NEAR(placemarks[i][1], 51.13, 0.03);
    }
}

} // namespace
