// Post-processing of record files: the conversion of each record against PROJ (cs2cs, transverse Mercator
// on the job's ellipsoid) within 1 mm, with the job's parameters and with parameters from a control-point
// file; offset and smoothing records; the file's reading rules; and the command from Korvel's menu through
// its dialogs, writing the point file.
#include "korvel/job/KorvelPostProcess.h"
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "ProjReference.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/frame/CParamSourceDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DeviceScreen.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace korvel_post_process_test {

using korvel_test::KorvelProgram;

// A job on WGS84 with the central meridian 114° E and 500 km false easting.
korvel::CCoordSysParam Job() {
    korvel::CCoordSysParam p;
    p.szDatum = L"WGS-84";
    p.szdDa = 6378137.0;
    p.szdDf = 298.257223563;
    p.nTouYin = 0;
    p.szdCenter = 114.0;
    p.szlTy = 500000;
    p.szdTk = 1.0;
    p.szdCk1 = 1.0;
    return p;
}

// Northing and easting of a position (decimal degrees) by PROJ's transverse Mercator of the job.
bool ProjGrid(double latDeg, double lonDeg, double *north, double *east) {
    char command[400];
    std::snprintf(command, sizeof command,
                  "echo '%.12f %.12f' | cs2cs -f %%.5f +proj=longlat +ellps=WGS84 +no_defs +to +proj=tmerc "
                  "+lat_0=0 +lon_0=114 +k=1 +x_0=500000 +y_0=0 +ellps=WGS84 +units=m +no_defs",
                  lonDeg, latDeg);
    return korvel_test::RunProj(command, east, north);
}

// Packed degrees dd.mmssss of decimal degrees.
double Packed(double degrees) {
    const int d = int(degrees);
    const double minutes = (degrees - d) * 60;
    const int m = int(minutes);
    return d + m / 100.0 + (minutes - m) * 60 / 10000.0;
}

// A record line: name, latitude, longitude (packed), height, code, antenna height, fields 6..31, then the
// storage mode and its block.
CString Record(const char *name, double latDeg, double lonDeg, double h, double antenna,
               const char *mode = "0", const char *a = "0", const char *b = "0", const char *c = "0") {
    std::string line = std::string(name);
    char number[64];
    std::snprintf(number, sizeof number, ",%.10f,%.10f,%.4f,code,%.3f", Packed(latDeg), Packed(lonDeg), h,
                  antenna);
    line += number;
    for (int field = 6; field <= 31; ++field) {
        line += ',';
        line += std::to_string(field);
    }
    line += std::string(",") + mode + "," + a + "," + b + "," + c;
    return CString(platform::FromGbk(line));
}

struct OutLine {
    std::string name;
    double x, y, h;
    int epochs;
};

std::vector<OutLine> Parse(const std::string &bytes) {
    std::vector<OutLine> lines;
    std::stringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ','))
            f.push_back(field);
        if (f.size() >= 14)
            lines.push_back({f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stoi(f[13])});
    }
    return lines;
}

TEST(KorvelPostProcess, RecordsConvertAsPROJProjectsThem) {
    const double positions[][2] = {{22.51, 114.02}, {23.2, 113.1}, {21.9, 115.3}};
    std::vector<CString> lines{L"Rem Version      Lumvex2.0 Ver: 2009.01.06", L"Rem BaseStation  ..."};
    for (const auto &p : positions)
        lines.push_back(Record("P", p[0], p[1], 40.0, 1.5));
    const korvel::PostProcessOutput out = korvel::ConvertRecordLines(lines, Job(), 0, 0, 0);
    const auto rows = Parse(out.bytes);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(out.written, 3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double north = 0, east = 0;
        ASSERT_TRUE(ProjGrid(positions[i][0], positions[i][1], &north, &east));
        EXPECT_NEAR(rows[i].x, north, 0.001) << i;
        EXPECT_NEAR(rows[i].y, east, 0.001) << i;
        EXPECT_NEAR(rows[i].h, 38.5, 0.0005); // less the antenna height
        EXPECT_EQ(rows[i].epochs, 1);
    }
    // The line layout: name, x, y, h, fields 4 to 12, the epoch count, fields 13 to 31, each with a comma.
    const std::string first = out.bytes.substr(0, out.bytes.find("\r\n"));
    EXPECT_EQ(first.substr(first.find(",code,")),
              ",code,1.500,6,7,8,9,10,11,12,1,13,14,15,16,17,18,19,20,21,22,"
              "23,24,25,26,27,28,29,30,31,");
}

TEST(KorvelPostProcess, ControlPointsGiveTheShiftOrTheFourParameters) {
    double n1 = 0, e1 = 0, n2 = 0, e2 = 0;
    ASSERT_TRUE(ProjGrid(22.51, 114.02, &n1, &e1));
    ASSERT_TRUE(ProjGrid(22.53, 114.05, &n2, &e2));
    auto control = [](const char *name, double knownX, double knownY, double knownH, double lat, double lon,
                      double h, const char *plane, const char *height) {
        char line[256];
        std::snprintf(line, sizeof line, "%s,%.3f,%.3f,%.3f,%.10f,%.10f,%.3f,0,0,%s,%s", name, knownX, knownY,
                      knownH, Packed(lat), Packed(lon), h, plane, height);
        return CString(platform::FromGbk(line));
    };
    // One plane point (and a second that is not used: "y" is not "Y"): a shift; one height point.
    korvel::CCoordSysParam param = Job();
    korvel::DeriveControlParams({control("A", n1 + 12.0, e1 - 7.0, 45.0, 22.51, 114.02, 40.0, "Y", "Y"),
                                 control("B", n2, e2, 0.0, 22.53, 114.05, 0.0, "y", "N")},
                                Job(), 0, 0, param);
    EXPECT_NEAR(param.szdAdjustX, 12.0, 0.001);
    EXPECT_NEAR(param.szdAdjustY, -7.0, 0.001);
    EXPECT_NEAR(param.szdAdjustH, 5.0, 1e-9);
    EXPECT_EQ(param.nDifang, 0);
    auto rows =
        Parse(korvel::ConvertRecordLines({Record("A", 22.51, 114.02, 40.0, 0.0)}, param, 0, 0, 0).bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].x, n1 + 12.0, 0.001);
    EXPECT_NEAR(rows[0].y, e1 - 7.0, 0.001);
    EXPECT_NEAR(rows[0].h, 45.0, 0.0005);

    // Two plane points rotated and shifted: four parameters that put both records on their known points.
    const double a = 0.002, k = 1.00003;
    auto turn = [&](double x, double y, double &X, double &Y) {
        X = k * (x * std::cos(a) - y * std::sin(a)) + 30.0;
        Y = k * (y * std::cos(a) + x * std::sin(a)) - 40.0;
    };
    double X1, Y1, X2, Y2;
    turn(n1, e1, X1, Y1);
    turn(n2, e2, X2, Y2);
    param = Job();
    korvel::DeriveControlParams({control("A", X1, Y1, 0, 22.51, 114.02, 0, "Y", "N"),
                                 control("B", X2, Y2, 0, 22.53, 114.05, 0, "Y", "N")},
                                Job(), 0, 0, param);
    EXPECT_EQ(param.nDifang, 1);
    EXPECT_EQ(param.szdAdjustX, 0.0);
    rows = Parse(korvel::ConvertRecordLines(
                     {Record("A", 22.51, 114.02, 0, 0), Record("B", 22.53, 114.05, 0, 0)}, param, 0, 0, 0)
                     .bytes);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0].x, X1, 0.002);
    EXPECT_NEAR(rows[0].y, Y1, 0.002);
    EXPECT_NEAR(rows[1].x, X2, 0.002);
    EXPECT_NEAR(rows[1].y, Y2, 0.002);
}

TEST(KorvelPostProcess, OffsetRecordsAndSmoothingGroups) {
    double north = 0, east = 0;
    ASSERT_TRUE(ProjGrid(22.51, 114.02, &north, &east));
    std::vector<CString> lines{Record("O", 22.51, 114.02, 40.0, 0.0, "1", "10", "0.5", "90.0000")};
    // A smoothing group: five epochs 1 m apart in height, then the closing line.
    for (int i = 0; i < 5; ++i)
        lines.push_back(Record("S", 22.51, 114.02, 40.0 + i, 0.0, "2", "0", std::to_string(i).c_str(), "5"));
    lines.push_back(Record("S", 22.51, 114.02, 99.0, 0.0, "2", "0", "5", "5"));
    const auto rows = Parse(korvel::ConvertRecordLines(lines, Job(), 0, 0, 0).bytes);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0].x, north, 0.001);
    EXPECT_NEAR(rows[0].y, east + 10.0, 0.001);
    EXPECT_NEAR(rows[0].h, 40.5, 0.0005);
    EXPECT_NEAR(rows[1].h, 42.0, 0.0005); // the mean of 40 .. 44; the closing line does not count
    EXPECT_EQ(rows[1].epochs, 5);
}

// An offset record as stores write it now: the antenna's position, the offset (20 m at 90°, 0.5 m up) and
// after it the point's own position as the job placed it at the store. The point is converted where it was
// stored, PROJ's grid of that position, whatever the offset would give in today's grid; a record written
// before stores kept the point goes through the frame's placing as the other outputs do.
TEST(KorvelPostProcess, AnOffsetRecordIsConvertedAtItsStoredPoint) {
    const double pointLat = 22.5102, pointLon = 114.0204;
    char block[160];
    std::snprintf(block, sizeof block, "1,20.000,0.500,90.00000000,%.10f,%.10f,40.500,", Packed(pointLat),
                  Packed(pointLon));
    const std::string antenna = platform::ToGbk(Record("O", 22.51, 114.02, 40.0, 0.0).GetString());
    // The record's storage mode and block replace the "0,0,0,0" Record ends with.
    const CString line(platform::FromGbk(antenna.substr(0, antenna.size() - 7) + block));
    double north = 0, east = 0;
    ASSERT_TRUE(ProjGrid(pointLat, pointLon, &north, &east));
    auto rows = Parse(korvel::ConvertRecordLines({line}, Job(), 0, 0, 0).bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].x, north, 0.001);
    EXPECT_NEAR(rows[0].y, east, 0.001);
    EXPECT_NEAR(rows[0].h, 40.5, 0.0005);

    // Without the stored point: the position the frame's placing gives it.
    const CString older(
        platform::FromGbk(antenna.substr(0, antenna.size() - 7) + "1,20.000,0.500,90.00000000,"));
    int asked = 0;
    const korvel::AntennaToOffsetPoint toPoint = [&](double &lat, double &lon, double &height,
                                                     double distance, double vertical, double angle) {
        ++asked;
        EXPECT_EQ(distance, 20.0);
        EXPECT_EQ(vertical, 0.5);
        EXPECT_EQ(angle, 90.0);
        lat = pointLat, lon = pointLon, height = 40.5;
        return true;
    };
    rows = Parse(korvel::ConvertRecordLines({older}, Job(), 0, 0, 0, toPoint).bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(rows[0].x, north, 0.001);
    EXPECT_NEAR(rows[0].y, east, 0.001);
    EXPECT_NEAR(rows[0].h, 40.5, 0.0005);
}

TEST(KorvelPostProcess, EveryLineOfTheFilesIsReadAndUnreadablePositionsAreReported) {
    const struct {
        const wchar_t *text;
        std::vector<CString> lines;
    } files[] = {
        {L"a\r\nb\r\n\r\nc\r\nd", {L"a", L"b", L"", L"c", L"d"}},
        {L"a\r\nno line feed", {L"a", L"no line feed"}},
        {L"a,Y\nb,Y\n", {L"a,Y", L"b,Y"}},
        {L"a\r\n\r\n\n", {L"a"}},
        {L"", {}},
    };
    for (const auto &f : files)
        EXPECT_EQ(korvel::RecordFileLines(f.text), f.lines) << platform::ToGbk(f.text);
    const korvel::PostProcessOutput out = korvel::ConvertRecordLines(
        {Record("A", 22.51, 114.02, 40.0, 0.0), L"B,north,east,1,c,0", Record("C", 22.52, 114.02, 40.0, 0.0)},
        Job(), 0, 0, 0);
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.unreadLines, std::vector<int>{2});
    EXPECT_EQ(korvel::ConvertRecordLines({L"Rem Version"}, Job(), 0, 0, 0).written, 0);
}

// Whether the controls of a dialog lie wholly on the program's screen (Korvel's is 320 x 240).
void ExpectOnScreen(CDialog &d, std::initializer_list<int> ids) {
    const CSize screen = platform::DeviceScreen::Size();
    for (int id : ids) {
        CWnd *control = d.GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        CRect r;
        control->GetWindowRect(&r);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.cx && r.bottom <= screen.cy)
            << id << ": " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
}

TEST_F(KorvelProgram, PostProcessingFromTheMenuWritesThePointFile) {
    m_frame->m_coordParam = Job();
    m_frame->ApplyCoordSysParams();
    const std::string record = platform::ToGbk(Record("P1", 22.51, 114.02, 40.0, 1.0).GetString()) + "\r\n";
    m_root.WriteFile("SystemCF/Jobs/vemla/data/old.blh",
                     "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n" + record);
    platform::testing::ModalDriver driver;
    driver.When(IDD_PARAM_SOURCE, [](CDialog &d) {
        platform::testing::Click(d, IDC_PARAM_SOURCE_PROJECT);
        platform::testing::Click(d, IDOK);
    });
    driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
        ExpectOnScreen(open, {int(common::KorvelFileDialogs().openTree), IDOK, IDCANCEL});
        platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit,
                                    L"\\SystemCF\\Jobs\\vemla\\data\\old.blh");
        platform::testing::Click(open, IDOK);
    });
    driver.When(common::IDD_FILE_SAVE, [](CDialog &save) {
        ExpectOnScreen(save, {int(common::KorvelFileDialogs().saveTree),
                              int(common::KorvelFileDialogs().saveNameEdit), IDOK, IDCANCEL});
        platform::testing::TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"new.xyh");
        platform::testing::Click(save, IDOK);
    });
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_POST_PROCESS));
    const auto rows = Parse(m_root.ReadFile("SystemCF/Jobs/vemla/data/new.xyh"));
    ASSERT_EQ(rows.size(), 1u);
    double north = 0, east = 0;
    ASSERT_TRUE(ProjGrid(22.51, 114.02, &north, &east));
    EXPECT_NEAR(rows[0].x, north, 0.001);
    EXPECT_NEAR(rows[0].y, east, 0.001);
    EXPECT_NEAR(rows[0].h, 39.0, 0.0005);
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text,
              CString(L"处理完毕,成果文件为\\SystemCF\\Jobs\\vemla\\data\\new.xyh"));
}

// The record line with its field index replaced by text.
CString WithField(const CString &line, int index, const wchar_t *text) {
    std::vector<CString> f;
    int start = 0;
    for (int i = 0; i <= line.GetLength(); ++i)
        if (i == line.GetLength() || line[i] == L',') {
            f.push_back(line.Mid(start, i - start));
            start = i + 1;
        }
    f[std::size_t(index)] = text;
    CString joined = f[0];
    for (std::size_t i = 1; i < f.size(); ++i)
        joined += L"," + f[i];
    return joined;
}

// Korvel working on the job of Job().
void UseJob(CMainFrame &frame) {
    frame.m_coordParam = Job();
    frame.ApplyCoordSysParams();
}

// 数据后处理 from the menu with the stylus: the parameter source tapped, the files opened in turn by their
// paths, the point file saved as target (a name in the data folder).
void PostProcessFromTheMenu(CMainFrame &frame, int source, std::initializer_list<const wchar_t *> opened,
                            const CString &target) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_PARAM_SOURCE, [source](CDialog &d) {
        EXPECT_TRUE(hand::TapControl(d, source));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    for (const wchar_t *path : opened)
        driver.When(common::IDD_FILE_OPEN, [path](CDialog &open) {
            platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit, path);
            EXPECT_TRUE(hand::TapControl(open, IDOK));
        });
    driver.When(common::IDD_FILE_SAVE, [&](CDialog &save) {
        EXPECT_TRUE(hand::TypeIntoControl(save, common::KorvelFileDialogs().saveNameEdit, target));
        EXPECT_TRUE(hand::TapControl(save, IDOK));
    });
    EXPECT_TRUE(korvel_test::ChooseFromMenu(frame, ID_POST_PROCESS));
    EXPECT_TRUE(driver.Unexpected().empty());
}

// 数据后处理 from the menu over a record file whose middle line holds an antenna height or an offset
// figure that is no number the recorder writes ("0x10" would read as 16, "nan" and 1e39 as themselves):
// that line is named in the closing message and not converted; the lines around it are.
TEST_F(KorvelProgram, PostProcessingNamesARecordWhoseFiguresAreNoNumbers) {
    m_frame->m_coordParam = Job();
    m_frame->ApplyCoordSysParams();
    const CString plain = Record("P2", 22.515, 114.02, 40.0, 1.0);
    const CString offset = Record("P2", 22.515, 114.02, 40.0, 1.0, "1", "10", "0.5", "90.0000");
    const struct {
        CString line;
        int field;
        const wchar_t *text;
    } cases[] = {
        {plain, 5, L"0x10"},   {plain, 5, L"nan"},   {plain, 5, L"1e39"},   {plain, 5, L"1.5x"},
        {offset, 33, L"0x10"}, {offset, 34, L"inf"}, {offset, 35, L"1e39"}, {offset, 33, L""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(CString(c.text).GetString());
        SCOPED_TRACE(c.field);
        const auto gbk = [](const CString &line) { return platform::ToGbk(line.GetString()) + "\r\n"; };
        m_root.WriteFile(
            "SystemCF/Jobs/vemla/data/old.blh",
            "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n" + gbk(Record("P1", 22.51, 114.02, 40.0, 1.0)) +
                gbk(WithField(c.line, c.field, c.text)) + gbk(Record("P3", 22.52, 114.02, 40.0, 1.0)));
        // A target of its own for each case: the save dialog asks before it replaces a file.
        const CString target = FormatString(L"new%d.xyh", int(&c - cases));
        m_boxes->Clear();
        PostProcessFromTheMenu(*m_frame, IDC_PARAM_SOURCE_PROJECT,
                               {L"\\SystemCF\\Jobs\\vemla\\data\\old.blh"}, target);
        const auto rows = Parse(m_root.ReadFile("SystemCF/Jobs/vemla/data/" + platform::ToGbk(target)));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].name, "P1");
        EXPECT_EQ(rows[1].name, "P3");
        const auto shown = m_boxes->Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].text,
                  L"处理完毕,成果文件为\\SystemCF\\Jobs\\vemla\\data\\" + target + L"\r\n无法转换的行: 3");
    }
}

// 数据后处理 through a control-point file whose second line holds a known or measured figure that is no
// number it can mean (also a packed latitude of 75 seconds or a longitude of 75 minutes): the line is named
// ("文件第2行格式错误,未读入!") and takes no part, so the one sound control point gives the shift alone and
// its record lands on its known position and height (taken with the other line, the two points' heights, 5 m
// and 10 m above their measures, would give 7.5 m).
TEST_F(KorvelProgram, AControlPointLineWithAFigureThatIsNoNumberTakesNoPartAndIsNamed) {
    double north = 0, east = 0, north2 = 0, east2 = 0;
    ASSERT_TRUE(ProjGrid(22.51, 114.02, &north, &east));
    ASSERT_TRUE(ProjGrid(22.52, 114.03, &north2, &east2));
    UseJob(*m_frame);
    const double knownX = north + 12.0, knownY = east - 7.0, knownH = 45.0;
    char first[256], second[256];
    std::snprintf(first, sizeof first, "A,%.3f,%.3f,%.3f,%.10f,%.10f,40.000,0,0,Y,Y", knownX, knownY, knownH,
                  Packed(22.51), Packed(114.02));
    std::snprintf(second, sizeof second, "B,%.3f,%.3f,50.000,%.10f,%.10f,40.000,0,0,Y,Y", north2 + 30.0,
                  east2 + 4.0, Packed(22.52), Packed(114.03));
    const struct {
        int field;
        const wchar_t *text;
    } cases[] = {{1, L"0x10"}, {2, L"nan"}, {3, L"1e39"},    {4, L"inf"},     {5, L"114.03x"},
                 {6, L""},     {1, L"1,5"}, {4, L"22.3175"}, {5, L"114.0175"}};
    m_root.WriteFile("SystemCF/Jobs/vemla/data/old.blh",
                     "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n" +
                         platform::ToGbk(Record("A", 22.51, 114.02, 40.0, 0.0).GetString()) + "\r\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(CString(c.text).GetString());
        SCOPED_TRACE(c.field);
        m_root.WriteFile("SystemCF/Jobs/vemla/two.cot",
                         std::string(first) + "\r\n" +
                             platform::ToGbk(WithField(CString(second), c.field, c.text).GetString()) +
                             "\r\n");
        const CString target = FormatString(L"cot%d.xyh", int(&c - cases));
        m_boxes->Clear();
        PostProcessFromTheMenu(
            *m_frame, IDC_PARAM_SOURCE_COT,
            {L"\\SystemCF\\Jobs\\vemla\\two.cot", L"\\SystemCF\\Jobs\\vemla\\data\\old.blh"}, target);
        const auto shown = m_boxes->Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].text, CString(L"文件第2行格式错误,未读入!"));
        const auto rows = Parse(m_root.ReadFile("SystemCF/Jobs/vemla/data/" + platform::ToGbk(target)));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(rows[0].x, knownX, 0.002);
        EXPECT_NEAR(rows[0].y, knownY, 0.002);
        EXPECT_NEAR(rows[0].h, knownH, 0.002);
    }
}

// 数据后处理 reads every line of its files however they end: lines ended by LF alone keep their last field
// whole (a control point's height flag "Y"), a last line without its line end is read, and an empty line
// among the records is named while the records after it are converted. No record and no control point
// goes missing under "处理完毕". The one control point lies at P1's place, known 12 m north, 7 m west and
// 5 m above where the job puts it; PROJ gives the job's grid.
TEST_F(KorvelProgram, PostProcessingReadsEveryLineOfItsFilesHoweverTheyEnd) {
    double north = 0, east = 0, north3 = 0, east3 = 0;
    ASSERT_TRUE(ProjGrid(22.51, 114.02, &north, &east));
    ASSERT_TRUE(ProjGrid(22.52, 114.02, &north3, &east3));
    UseJob(*m_frame);
    const auto gbk = [](const CString &line) { return platform::ToGbk(line.GetString()); };
    const std::string header = "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n";
    const std::string p1 = gbk(Record("P1", 22.51, 114.02, 40.0, 1.0));
    const std::string p3 = gbk(Record("P3", 22.52, 114.02, 40.0, 1.0));
    // A record between them whose packed latitude has 75 seconds, or its longitude 65 minutes: the
    // conversion's carry would drop the excess and put the point seconds or minutes off.
    const auto garbled = [&](const std::string &from, const std::string &to) {
        std::string line = gbk(Record("P2", 22.51, 114.02, 40.0, 1.0));
        line.replace(line.find(from), from.size(), to);
        return line;
    };
    const std::string lat75 = garbled(",22.3036000000,", ",22.3075000000,");
    const std::string lon65 = garbled(",114.0112000000,", ",114.6512000000,");
    char control[256];
    std::snprintf(control, sizeof control, "A,%.3f,%.3f,45.000,%.10f,%.10f,40.000,0,0,Y,Y", north + 12.0,
                  east - 7.0, Packed(22.51), Packed(114.02));
    const struct Shift { double x, y, h; } none{0, 0, 0}, known{12.0, -7.0, 5.0};
    const struct {
        const char *what;
        std::string cot; // empty: the job's own parameters
        std::string blh;
        Shift shift;
        const wchar_t *unread; // the closing message's tail
    } cases[] = {
        {"records ended by LF alone", "", header + p1 + "\n" + p3 + "\n", none, L""},
        {"the last record without its line end", "", header + p1 + "\r\n" + p3, none, L""},
        {"an empty line between the records", "", header + p1 + "\r\n\r\n" + p3 + "\r\n", none,
         L"\r\n无法转换的行: 3"},
        {"a control point ended by LF alone", std::string(control) + "\n", header + p1 + "\r\n" + p3 + "\r\n",
         known, L""},
        {"a control point without its line end", control, header + p1 + "\r\n" + p3 + "\r\n", known, L""},
        {"a latitude of 75 seconds", "", header + p1 + "\r\n" + lat75 + "\r\n" + p3 + "\r\n", none,
         L"\r\n无法转换的行: 3"},
        {"a longitude of 65 minutes", "", header + p1 + "\r\n" + lon65 + "\r\n" + p3 + "\r\n", none,
         L"\r\n无法转换的行: 3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile("SystemCF/Jobs/vemla/data/old.blh", c.blh);
        m_root.WriteFile("SystemCF/Jobs/vemla/one.cot", c.cot);
        const CString target = FormatString(L"ends%d.xyh", int(&c - cases));
        m_boxes->Clear();
        if (c.cot.empty())
            PostProcessFromTheMenu(*m_frame, IDC_PARAM_SOURCE_PROJECT,
                                   {L"\\SystemCF\\Jobs\\vemla\\data\\old.blh"}, target);
        else
            PostProcessFromTheMenu(
                *m_frame, IDC_PARAM_SOURCE_COT,
                {L"\\SystemCF\\Jobs\\vemla\\one.cot", L"\\SystemCF\\Jobs\\vemla\\data\\old.blh"}, target);
        std::vector<CString> shown;
        for (const auto &box : m_boxes->Shown())
            shown.push_back(box.text);
        EXPECT_EQ(shown, std::vector<CString>{L"处理完毕,成果文件为\\SystemCF\\Jobs\\vemla\\data\\" + target +
                                              c.unread});
        const auto rows = Parse(m_root.ReadFile("SystemCF/Jobs/vemla/data/" + platform::ToGbk(target)));
        EXPECT_EQ(rows.size(), 2u);
        if (rows.size() != 2u)
            continue;
        const double expected[2][2] = {{north, east}, {north3, east3}};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(rows[std::size_t(i)].name, i == 0 ? "P1" : "P3");
            EXPECT_NEAR(rows[std::size_t(i)].x, expected[i][0] + c.shift.x, 0.002);
            EXPECT_NEAR(rows[std::size_t(i)].y, expected[i][1] + c.shift.y, 0.002);
            EXPECT_NEAR(rows[std::size_t(i)].h, 39.0 + c.shift.h, 0.002);
        }
    }
}

// 数据后处理 through a control-point file with one control point, on a job with four parameters and a
// height surface of its own: the one point's shift comes after the job's four parameters and surface,
// which stay in force, so the control point itself comes out on its known position and height.
TEST_F(KorvelProgram, OneControlPointPutsItsRecordOnItsKnownPointUnderTheJobsFourParametersAndSurface) {
    double north = 0, east = 0;
    ASSERT_TRUE(ProjGrid(22.51, 114.02, &north, &east));
    korvel::CCoordSysParam job = Job();
    job.nDifang = 1;
    job.szdCx1 = 150.0, job.szdCy1 = -80.0, job.szdCa1 = 0.0005, job.szdCk1 = 1.00002;
    job.nNiheMode = 1;
    job.szdNiheA0 = 0.3, job.szdNiheA1 = 1e-4, job.szdNiheA2 = -2e-4;
    job.szdNiheX0 = north - 500, job.szdNiheY0 = east + 300;
    m_frame->m_coordParam = job;
    m_frame->ApplyCoordSysParams();
    const double knownX = north + 12.0, knownY = east - 7.0, knownH = 45.0;
    char control[256];
    std::snprintf(control, sizeof control, "A,%.3f,%.3f,%.3f,%.10f,%.10f,40.000,0,0,Y,Y\r\n", knownX, knownY,
                  knownH, Packed(22.51), Packed(114.02));
    m_root.WriteFile("SystemCF/Jobs/vemla/one.cot", control);
    m_root.WriteFile("SystemCF/Jobs/vemla/data/old.blh",
                     "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n" +
                         platform::ToGbk(Record("A", 22.51, 114.02, 40.0, 0.0).GetString()) + "\r\n");
    platform::testing::ModalDriver driver;
    driver.When(IDD_PARAM_SOURCE, [](CDialog &d) {
        platform::testing::Click(d, IDC_PARAM_SOURCE_COT);
        platform::testing::Click(d, IDOK);
    });
    for (const wchar_t *path :
         {L"\\SystemCF\\Jobs\\vemla\\one.cot", L"\\SystemCF\\Jobs\\vemla\\data\\old.blh"})
        driver.When(common::IDD_FILE_OPEN, [path](CDialog &open) {
            platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit, path);
            platform::testing::Click(open, IDOK);
        });
    driver.When(common::IDD_FILE_SAVE, [](CDialog &save) {
        platform::testing::TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"new.xyh");
        platform::testing::Click(save, IDOK);
    });
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_POST_PROCESS));
    EXPECT_TRUE(driver.Unexpected().empty());
    const auto rows = Parse(m_root.ReadFile("SystemCF/Jobs/vemla/data/new.xyh"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].x, knownX, 0.002);
    EXPECT_NEAR(rows[0].y, knownY, 0.002);
    EXPECT_NEAR(rows[0].h, knownH, 0.002);
}

} // namespace korvel_post_process_test
} // namespace
