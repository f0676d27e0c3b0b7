// The area tool: perimeter and area against the shoelace formula written here in its cross-product form,
// the view's fit, zoom and pan by hand-computed values, the point file's reading rules, and the tool
// driven from Korvel's menu: a polygon tapped point by point, its result line and the report appended
// beside the point file.
#include "KorvelProgramTest.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/job/AreaComputation.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/stakeout/CAreaCalcDlg.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DeviceScreen.h"
#include "tests/HandInput.h"
#include "tests/PointLinesWithoutAPlace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using korvel::AreaPoint;
using korvel::AreaView;

double CrossProductArea(const std::vector<double> &x, const std::vector<double> &y) {
    // Taken about the first vertex, so that large grid values do not cancel.
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t j = (i + 1) % x.size();
        sum += (x[i] - x[0]) * (y[j] - y[0]) - (x[j] - x[0]) * (y[i] - y[0]);
    }
    return std::fabs(sum) / 2;
}

TEST(AreaComputation, PerimeterAndAreaOfClosedRings) {
    const struct {
        const char *what;
        std::vector<double> x, y;
        double perimeter;
    } cases[] = {
        {"3-4-5 triangle", {0, 3, 0}, {0, 0, 4}, 12.0},
        {"square, clockwise", {0, 0, 100, 100}, {0, 100, 100, 0}, 400.0},
        {"square, counter-clockwise", {0, 100, 100, 0}, {0, 0, 100, 100}, 400.0},
        {"concave L", {0, 0, 20, 20, 10, 10}, {0, 30, 30, 10, 10, 0}, 100.0},
        {"far from the origin",
         {3501234.567, 3501290.112, 3501310.004, 3501250.25},
         {512345.678, 512330.001, 512400.5, 512420.75},
         -1},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(korvel::PolygonArea(c.x, c.y), CrossProductArea(c.x, c.y), 1e-6) << c.what;
        if (c.perimeter >= 0) {
            EXPECT_NEAR(korvel::PolygonPerimeter(c.x, c.y), c.perimeter, 1e-9) << c.what;
        }
    }
    EXPECT_DOUBLE_EQ(korvel::PolygonArea({0, 1}, {0, 1}), 0.0);
    // 10 000 m² is one hectare and 15 亩.
    EXPECT_EQ(korvel::AreaResultText(400, 10000),
              CString(L"周长:400.0000米,面积:10000.0000平方米,1.0000公顷,15.0000亩"));
}

TEST(AreaComputation, ReportBlockAndItsFile) {
    EXPECT_EQ(korvel::AreaReportBlock({L"P1", L"P2", L"P3"}, {0, 3, 0}, {0, 0, 4}, 12, 6),
              CString(L"AREA COMPUTE:\r\n"
                      L"      P1,       0.0000,       0.0000\r\n"
                      L"      P2,       3.0000,       0.0000\r\n"
                      L"      P3,       0.0000,       4.0000\r\n"
                      L"PERIMETER: 12.0000meter\r\n"
                      L"AREA: 0.0006 hektare,0.0090 M,6.0000 square meter\r\n\r\n"));
    EXPECT_EQ(korvel::AreaReportPath(L"\\SystemCF\\Jobs\\a\\data\\a.xyh"),
              CString(L"\\SystemCF\\Jobs\\a\\data\\a.txt"));
}

TEST(AreaComputation, PointFileReading) {
    const korvel::AreaPointFile file =
        korvel::ParseAreaPointFile(L"  A, 10.5, 20.25, 3, 电杆 ,x\r\nB,abc,2\r\nD,4,5,6\r\n\r\nC,1,1,1,\r\n");
    const std::vector<AreaPoint> &points = file.points;
    ASSERT_EQ(points.size(), 3u); // the empty line is named, the points after it are read
    EXPECT_EQ(points[0].name, CString(L"A"));
    EXPECT_DOUBLE_EQ(points[0].x, 10.5);
    EXPECT_DOUBLE_EQ(points[0].y, 20.25);
    EXPECT_DOUBLE_EQ(points[0].h, 3.0);
    EXPECT_EQ(points[1].name, CString(L"D"));
    EXPECT_EQ(points[2].name, CString(L"C"));
    EXPECT_EQ(file.unread.numbers, (std::vector<int>{2, 4})); // B: no number for x, no height; line 4 empty
    EXPECT_EQ(korvel::ParseAreaPointFile(L"A,1,2,3\r\nB,4,5,6").points.size(), 2u); // no line feed after B
}

TEST(AreaComputation, ViewFitZoomAndPan) {
    AreaView view;
    view.rect = RECT{6, 6, 206, 106}; // 200 × 100 pixels
    view.Fit({{L"a", 1000, 2000, 0, {}}, {L"b", 1050, 2400, 0, {}}});
    EXPECT_DOUBLE_EQ(view.scale, 2.0); // max(50/100, 400/200)
    EXPECT_DOUBLE_EQ(view.originX, 1000);
    EXPECT_DOUBLE_EQ(view.originY, 2000);
    EXPECT_EQ(view.ToScreen(1000, 2000).x, 6); // lower-left corner
    EXPECT_EQ(view.ToScreen(1000, 2000).y, 106);
    EXPECT_EQ(view.ToScreen(1050, 2400).x, 206);
    EXPECT_EQ(view.ToScreen(1050, 2400).y, 81);
    view.ZoomIn(); // origin += (100·2·0.125, 200·2·0.125), scale 1.5
    EXPECT_DOUBLE_EQ(view.originX, 1025);
    EXPECT_DOUBLE_EQ(view.originY, 2050);
    EXPECT_DOUBLE_EQ(view.scale, 1.5);
    view.Pan(POINT{50, 50}, POINT{60, 40}); // the ground follows the stylus right and up
    EXPECT_DOUBLE_EQ(view.originX, 1025 - 10 * 1.5);
    EXPECT_DOUBLE_EQ(view.originY, 2050 - 10 * 1.5);
    view.CentreOn(0, 0);
    EXPECT_DOUBLE_EQ(view.originX, -50 * 1.5);
    EXPECT_DOUBLE_EQ(view.originY, -100 * 1.5);
    view.ZoomWindow(POINT{56, 86}, POINT{16, 56}); // 40 × 30 pixels, lower-left (16, 86)
    EXPECT_DOUBLE_EQ(view.originX, 20 * 1.5 - 75);
    EXPECT_DOUBLE_EQ(view.originY, 10 * 1.5 - 150);
    EXPECT_DOUBLE_EQ(view.scale, std::max(30 * 1.5 / 100, 40 * 1.5 / 200));
    AreaView tiny;
    tiny.rect = RECT{0, 0, 100, 100};
    tiny.Fit({{L"a", 5, 5, 0, {}}});
    EXPECT_DOUBLE_EQ(tiny.scale, 0.01);
}

using korvel_test::KorvelProgram;

// The 30 m × 40 m rectangle K1 K2 K3 K4 of the tests' point file: its result line and its report block.
constexpr const wchar_t *kRectangleResult = L"周长:140.0000米,面积:1200.0000平方米,0.1200公顷,1.8000亩";
const std::string kRectangleBlock = "AREA COMPUTE:\r\n"
                                    "      K1,    1000.0000,     500.0000\r\n"
                                    "      K2,    1030.0000,     500.0000\r\n"
                                    "      K3,    1030.0000,     540.0000\r\n"
                                    "      K4,    1000.0000,     540.0000\r\n"
                                    "PERIMETER: 140.0000meter\r\n"
                                    "AREA: 0.1200 hektare,1.8000 M,1200.0000 square meter\r\n\r\n";

// The file dialog of "开" chooses the job's data/field.xyh.
void OpenTheFieldFile(platform::testing::ModalDriver &driver) {
    driver.When(common::IDD_FILE_OPEN, [](CDialog &dlg) {
        platform::testing::TypeText(dlg, common::KorvelFileDialogs().openPathEdit,
                                    L"\\SystemCF\\Jobs\\vemla\\data\\field.xyh");
        platform::testing::Click(dlg, IDOK);
    });
}

// 面积计算 from its menu item covers the whole screen: nothing of the main screen shows beside or below it.
TEST_F(KorvelProgram, TheAreaToolFillsTheScreen) {
    platform::testing::ModalDriver driver;
    CRect shown;
    driver.When(IDD_AREA_CALC, [&](CDialog &d) {
        d.GetWindowRect(&shown);
        d.EndDialog(IDOK);
    });
    ASSERT_TRUE(Choose(ID_AREA_CALC));
    CRect frame;
    m_frame->GetWindowRect(&frame);
    EXPECT_LE(shown.left, frame.left);
    EXPECT_GE(shown.right, frame.right);
    EXPECT_GE(shown.bottom, frame.bottom);
    EXPECT_EQ(shown.Width(), platform::DeviceScreen::Size().cx);
}

TEST_F(KorvelProgram, TheAreaToolComputesATappedPolygonAndAppendsItsReport) {
    // A 30 m × 40 m rectangle and a point inside it.
    m_root.WriteFile("SystemCF/Jobs/vemla/data/field.xyh", "K1,1000.000,500.000,10.0,\r\n"
                                                           "K2,1030.000,500.000,10.0,\r\n"
                                                           "K3,1030.000,540.000,10.0,\r\n"
                                                           "K4,1000.000,540.000,10.0,\r\n"
                                                           "M,1015.000,520.000,10.0,\r\n");
    platform::testing::ModalDriver driver;
    std::vector<CString> results;
    std::vector<CString> vertices;
    auto tapPoint = [](CAreaCalcDlg &dlg, int index) {
        const AreaPoint &p = dlg.Points()[index];
        const POINT at = dlg.View().ToScreen(p.x, p.y);
        platform::testing::Tap(*dlg.GetDlgItem(IDC_AREA_DRAWING), CPoint(at.x + 1, at.y));
    };
    driver.When(IDD_AREA_CALC, [&](CDialog &d) {
        auto &dlg = dynamic_cast<CAreaCalcDlg &>(d);
        platform::testing::Click(dlg, IDC_AREA_COMPUTE); // nothing loaded
        results.push_back(dlg.ResultText());
        platform::testing::Click(dlg, IDC_AREA_OPEN);
        ASSERT_EQ(dlg.Points().size(), 5u);
        platform::testing::Click(dlg, IDC_AREA_APPEND);
        for (int i : {0, 1, 3}) // K1, K2, K4
            tapPoint(dlg, i);
        // Insert K3 before K4: pick the vertex, then the point.
        platform::testing::Click(dlg, IDC_AREA_INSERT);
        tapPoint(dlg, 3);
        tapPoint(dlg, 2);
        results.push_back(dlg.ResultText()); // the tapped point's coordinates
        vertices = dlg.VertexNames();
        platform::testing::Click(dlg, IDC_AREA_COMPUTE);
        results.push_back(dlg.ResultText());
        platform::testing::Click(dlg, IDC_AREA_COMPUTE); // a second block
        dlg.EndDialog(IDOK);
    });
    OpenTheFieldFile(driver);
    EXPECT_TRUE(Choose(ID_AREA_CALC));
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], CString(L"选择的点应该大于2个"));
    EXPECT_EQ(results[1], CString(L"   1030.0000,    540.0000"));
    EXPECT_EQ(vertices, (std::vector<CString>{L"K1", L"K2", L"K3", L"K4"}));
    EXPECT_EQ(results[2], CString(kRectangleResult));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/field.txt"), kRectangleBlock + kRectangleBlock);
}

// 面积计算 from the menu on the job's data/field.xyh, written with the bytes given: "开", "全点" and "算"
// tapped; the result line, and the messages shown meanwhile.
struct AllPointsSeen {
    CString result;
    std::vector<std::string> shown;
};
AllPointsSeen ComputeAllPoints(platform::testing::TempDeviceRoot &root, const std::string &file,
                               const std::function<bool(UINT)> &choose) {
    root.WriteFile("SystemCF/Jobs/vemla/data/field.xyh", file);
    root.WriteFile("SystemCF/Jobs/vemla/data/field.txt", "");
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    AllPointsSeen seen;
    driver.When(IDD_AREA_CALC, [&](CDialog &d) {
        EXPECT_TRUE(hand::TapControl(d, IDC_AREA_OPEN));
        EXPECT_TRUE(hand::TapControl(d, IDC_AREA_ALL_POINTS));
        EXPECT_TRUE(hand::TapControl(d, IDC_AREA_COMPUTE));
        d.GetDlgItemText(IDC_AREA_RESULT, seen.result);
        d.EndDialog(IDOK);
    });
    OpenTheFieldFile(driver);
    EXPECT_TRUE(choose(ID_AREA_CALC));
    EXPECT_TRUE(driver.Unexpected().empty());
    for (const auto &box : boxes.Shown())
        seen.shown.push_back(platform::ToUtf8(box.text.str()));
    return seen;
}

// A line of the point file that gives no point (a place that is not wholly a number, or a line cut before
// its height) is named when the file opens and takes no part in the polygon: "全点" then "算" give the
// rectangle of the four whole lines, on the screen and in the report, as without the line.
TEST_F(KorvelProgram, APointFileLineWithoutAPlaceIsNamedAndLeftOutOfThePolygon) {
    for (const char *bad : point_lines_without_a_place::kAfterTheName) {
        SCOPED_TRACE(bad);
        const std::string file = std::string("K1,1000.000,500.000,10.0,\r\n"
                                             "K2,1030.000,500.000,10.0,\r\nB,") +
                                 bad + "\r\nK3,1030.000,540.000,10.0,\r\nK4,1000.000,540.000,10.0,\r\n";
        const AllPointsSeen seen = ComputeAllPoints(m_root, file, [this](UINT id) { return Choose(id); });
        EXPECT_EQ(seen.shown, std::vector<std::string>{"文件第3行格式错误,未读入!"});
        EXPECT_EQ(seen.result, CString(kRectangleResult));
        EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/field.txt"), kRectangleBlock);
        EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/field.xyh"), file); // read, never written
    }
}

// The point file is read however its lines end: lines ended by LF alone, a last line without its line end
// (the rectangle's fourth corner), and an empty line among the points, which is named while the points
// after it are read. "全点" then "算" give the 30 m × 40 m rectangle on the screen and in the report.
TEST_F(KorvelProgram, ThePointFileIsReadWholeHoweverItsLinesEnd) {
    const std::string k1 = "K1,1000.000,500.000,10.0", k2 = "K2,1030.000,500.000,10.0",
                      k3 = "K3,1030.000,540.000,10.0", k4 = "K4,1000.000,540.000,10";
    const struct {
        const char *what;
        std::string file;
        std::vector<std::string> shown;
    } cases[] = {
        {"lines ended by LF alone", k1 + "\n" + k2 + "\n" + k3 + "\n" + k4 + "\n", {}},
        {"the last line without its end", k1 + "\r\n" + k2 + "\r\n" + k3 + "\r\n" + k4, {}},
        {"an empty line among the points",
         k1 + "\r\n" + k2 + "\r\n\r\n" + k3 + "\r\n" + k4 + "\r\n",
         {"文件第3行格式错误,未读入!"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const AllPointsSeen seen = ComputeAllPoints(m_root, c.file, [this](UINT id) { return Choose(id); });
        EXPECT_EQ(seen.shown, c.shown);
        EXPECT_EQ(seen.result, CString(kRectangleResult));
        EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/field.txt"), kRectangleBlock);
    }
}

} // namespace
