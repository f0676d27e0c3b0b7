// The result file output: every format of a small point file and record file against files typed from
// the layouts (code page 936, CR LF; the KML in UTF-8), the DXF and the KML read back by real readers
// (GDAL's ogrinfo, Python's ezdxf, xmllint), and the dialog driven through Korvel's menu and tool bar.
#include "korvel/job/ResultOutput.h"
#include "KorvelProgramTest.h"
#include "ResultFixtures.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/job/PointFile.h"
#include "korvel/output/CResultOutputDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using korvel_test::HaveCommand;
using korvel_test::RunCommand;

using korvel_test::ResultFixture;

std::vector<CString> FixtureLines(const char *name) {
    return korvel::RecordFileLines(platform::FromGbk(ResultFixture(name)));
}

// The 海智 rows' conversion, fixed: 30.5° N, 114.25° E, 12 m above the grid height.
bool FixedGeodetic(double, double, double h, double &B, double &L, double &H) {
    B = 30.5 / 57.29577951308402;
    L = 114.25 / 57.29577951308402;
    H = h + 12.0;
    return true;
}

TEST(ResultOutput, EveryPointFileFormatMatchesItsTypedFile) {
    const std::vector<CSurveyRecord> records = korvel::ReadPointRecords(FixtureLines("job.xyh"));
    ASSERT_EQ(records.size(), 10u);
    const struct {
        int format;
        const char *expected;
        int rows;
    } cases[] = {
        {korvel::ZuSurvey, "zu.dhd", 1},          {korvel::ZuTower, "tower.tow", 1},
        {korvel::SiweiSurvey, "siwei.swd", 1},    {korvel::HaizhiSurvey, "haizhi.csv", 1},
        {korvel::TerrainDat, "terrain.dat", 1},   {korvel::XlcadSurvey, "xlcad.csv", 1},
        {korvel::SiweiText, "siwei.txt", 1},      {korvel::AllPointsDat, "all.dat", 10},
        {korvel::SibeidaText, "sibeida.txt", 1},  {korvel::AutoCadDxf, "points.dxf", 10},
        {korvel::WeiyuanText, "weiyuan.txt", 10}, {korvel::NameXyMileage, "mileage.txt", 6},
        {korvel::BaiheText, "baihe.txt", 1},
    };
    for (const auto &c : cases) {
        const korvel::ResultFile out = korvel::WritePointResult(records, c.format, FixedGeodetic);
        EXPECT_TRUE(out.complete) << c.expected;
        EXPECT_EQ(out.rows, c.rows) << c.expected;
        EXPECT_EQ(out.bytes, ResultFixture(c.expected)) << c.expected;
        // The dialog's way: straight from the file's bytes, one line at a time.
        const korvel::ResultFile read =
            korvel::WritePointFileResult(ResultFixture("job.xyh"), c.format, FixedGeodetic);
        EXPECT_EQ(read.lines, 10) << c.expected;
        EXPECT_EQ(read.rows, c.rows) << c.expected;
        EXPECT_EQ(read.bytes, ResultFixture(c.expected)) << c.expected;
    }
}

// Numbers as the point file may hold them, printed as printf prints them ("%.3f": correctly rounded from
// the binary value), except that a negative value that rounds to zero is written without its sign; texts
// trimmed; a last line without its carriage return loses its last character, a Chinese one whole. Expected
// rows worked by hand from the stored binary values (2.0005 is 2.00050000000000016698, 1.0005
// is 1.00049999999999994493, 99999999.9995 is 99999999.99950000644).
TEST(ResultOutput, AwkwardFieldsPrintAsPrintfPrintsThem) {
    const auto line = [](const char *name, const char *x, const char *y, const char *h, const char *remark) {
        return std::string(name) + "," + x + "," + y + "," + h +
               ",c,0,10,,,,,,,1,0,0,0,0,1,30,0,184,0,,,0,,,0,0,,," + remark + ",";
    };
    const struct {
        std::string line; // without its line end
        const char *row;  // the TalmoVelm all-points row: name, remark, y, x, h
    } cases[] = {
        {line("N1", "-0.0004", "2.0005", "1e3", "r"), "N1,r,2.001,0.000,1000.000"},
        {line(" N2 ", " +7 ", "0x10", "123456789012.3456", " r r "), "N2,r r,16.000,7.000,123456789012.346"},
        {line("N3", "1.0005", "0.0015", "-2.5e-1", ""), "N3,,0.002,1.000,-0.250"},
        {line("N4", "12abc", "", "-", "x"), "N4,x,0.000,12.000,0.000"},
        {line("电杆", "99999999.9995", "-1.9995", "7", "备注"), "电杆,备注,-2.000,100000000.000,7.000"},
    };
    std::string file;
    std::string expected;
    for (const auto &c : cases) {
        file += platform::ToGbk(platform::FromUtf8(c.line)) + "\r\n";
        expected += platform::ToGbk(platform::FromUtf8(c.row)) + "\r\n";
    }
    // The last line ends in a line feed alone: its last character (丂, whose second byte is "@") goes.
    file += platform::ToGbk(platform::FromUtf8(line("N5", "1", "2", "3", "电丂") + ","));
    file += platform::ToGbk(platform::FromUtf8("丂")) + "\n";
    expected += platform::ToGbk(platform::FromUtf8("N5,电丂,2.000,1.000,3.000")) + "\r\n";
    const korvel::ResultFile out = korvel::WritePointFileResult(file, korvel::AllPointsDat, FixedGeodetic);
    EXPECT_EQ(out.rows, 6);
    EXPECT_EQ(out.bytes, expected);
    // The same rows through the records, and the zu rows' checksum over their characters.
    const std::vector<CSurveyRecord> records = korvel::ReadPointRecords(korvel::SplitJobFile(file).lines);
    EXPECT_EQ(korvel::WritePointResult(records, korvel::AllPointsDat, FixedGeodetic).bytes, expected);
    const std::string zu = korvel::WritePointResult(records, korvel::ZuSurvey, FixedGeodetic).bytes;
    std::istringstream rows(zu);
    std::string row;
    std::getline(rows, row); // the header
    int checked = 0;
    while (std::getline(rows, row)) {
        const CString text = platform::FromGbk(row.substr(0, row.size() - 1));
        ASSERT_GE(text.GetLength(), 9);
        EXPECT_EQ(text.Right(9), korvel::RowChecksum(text.Left(text.GetLength() - 9))) << row;
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

TEST(ResultOutput, TheRecordFileGivesTheKmlAndTheWaypointText) {
    const std::vector<CString> data = korvel::RecordDataLines(FixtureLines("job.blh"));
    ASSERT_EQ(data.size(), 2u); // the two "Rem " lines are skipped
    EXPECT_EQ(korvel::WriteKmlResult(data).bytes, ResultFixture("google.kml"));
    const korvel::ResultFile waypoints = korvel::WriteWaypointResult(data);
    EXPECT_EQ(waypoints.rows, 1); // only the 国科 valid point
    EXPECT_EQ(waypoints.bytes, ResultFixture("guoke.txt"));
    // The dialog's way: straight from the file's bytes.
    const korvel::ResultFile kml =
        korvel::WriteRecordFileResult(ResultFixture("job.blh"), korvel::GoogleEarthKml);
    EXPECT_EQ(kml.lines, 2);
    EXPECT_EQ(kml.bytes, ResultFixture("google.kml"));
    EXPECT_EQ(korvel::WriteRecordFileResult(ResultFixture("job.blh"), korvel::GuokeWaypoints).bytes,
              ResultFixture("guoke.txt"));
    // No 国科 valid point: an empty file, no header.
    EXPECT_EQ(korvel::WriteWaypointResult({data[1]}).bytes, "");
}

// Only the lines of an offset store (storage block "1,%.3f,%.3f,%.8f,", counted from the line's end) are
// moved to their point; a remark with commas does not hide the block, and other blocks whose texts look
// like one are left alone. The move here is a fixed one: 0.1° north and east, 2 m up.
TEST(ResultOutput, RecordLinesOfOffsetStoresAreTakenToTheirPoints) {
    const CString head = L"P1,30.1230500000,114.2015000000,35.125,GK,1.800,10,0.012,0.020,09,1.80,08:05:09,"
                         L"2009-01-06,0,4,0,0.00,1,30,0.000,184,0.000,,,0.000,,,0.000,0.000,";
    struct Case {
        const wchar_t *tail; // texts 2, 3 and 1, and the storage block
        bool moved;
        double distance, vertical, angle;
    };
    const Case cases[] = {
        {L",,,1,20.000,-0.500,30.00000000,", true, 20.0, -0.5, 30.0},
        {L"a,b,跨铁路,复线,1,15.250,0.000,300.30000000,", true, 15.25, 0.0, 300.3},
        {L",,,0,", false, 0, 0, 0},
        {L"1,20.000,-0.500,0,", false, 0, 0, 0},             // mode 0 behind texts that read like a block
        {L",,1,3,1,2.500,", false, 0, 0, 0},                 // mode 3
        {L",,,2,5,5,1,", false, 0, 0, 0},                    // mode 2
        {L",,,1,20.000,-0.500,30.00000000", false, 0, 0, 0}, // no final comma: not a whole line
    };
    for (const Case &c : cases) {
        double got[3] = {};
        int calls = 0;
        const korvel::AntennaToOffsetPoint move = [&](double &lat, double &lon, double &height, double d,
                                                      double v, double a) {
            ++calls;
            got[0] = d;
            got[1] = v;
            got[2] = a;
            EXPECT_NEAR(lat, 30 + 12 / 60.0 + 30.5 / 3600, 1e-9);
            EXPECT_NEAR(lon, 114 + 20 / 60.0 + 15 / 3600.0, 1e-9);
            EXPECT_DOUBLE_EQ(height, 35.125);
            lat += 0.1;
            lon += 0.1;
            height += 2;
            return true;
        };
        CString line = head + c.tail;
        EXPECT_TRUE(korvel::PlaceAtStoredPoint(line, move)) << c.tail;
        EXPECT_EQ(calls, c.moved ? 1 : 0) << c.tail;
        if (!c.moved) {
            EXPECT_EQ(line, head + c.tail);
            continue;
        }
        EXPECT_EQ(got[0], c.distance) << c.tail;
        EXPECT_EQ(got[1], c.vertical) << c.tail;
        EXPECT_EQ(got[2], c.angle) << c.tail;
        // 30°12'30.5" + 6' and 114°20'15" + 6', the height 2 m up; everything else as it was.
        EXPECT_EQ(line, L"P1,30.1830500000,114.2615000000,37.125" + head.Mid(head.Find(L",GK,")) + c.tail);
    }
    // A point the grid cannot take: the KML is not complete (the dialog writes no file).
    const std::vector<CString> data = {head + L",,,1,20.000,-0.500,30.00000000,"};
    const korvel::AntennaToOffsetPoint fails = [](double &, double &, double &, double, double, double) {
        return false;
    };
    EXPECT_FALSE(korvel::WriteKmlResult(data, fails).complete);
    EXPECT_FALSE(korvel::WriteWaypointResult(data, fails).complete);
}

TEST(ResultOutput, ChecksumsPositionsAndPatternsFollowTheirRules) {
    // The checksum: nine characters, blank-padded, upper case; the polynomial is not the common CRC-32's.
    EXPECT_EQ(korvel::RowChecksum(L""), CString(L"*       0"));
    for (const wchar_t *row : {L"a", L"J1,3378901.234,", L"电杆,"}) {
        const CString sum = korvel::RowChecksum(row);
        EXPECT_EQ(sum.GetLength(), 9) << sum.GetString();
        EXPECT_EQ(sum, CString(sum).MakeUpper());
    }
    // Only the low eight bits of each character count: 电 (U+7535) sums as '5'.
    EXPECT_EQ(korvel::RowChecksum(L"电"), korvel::RowChecksum(L"5"));
    EXPECT_EQ(korvel::FormatWaypointPosition(L"30.1230500000", L"114.2015000000", L"10.000"),
              CString(L"N30 12.508 E114 20.250 33     "));
    // West and south: the letter for the sign, the degrees without it (114°01'48.9" W, 33°51'00" S).
    EXPECT_EQ(korvel::FormatWaypointPosition(L"-33.5100000000", L"-114.0148900000", L"10.000"),
              CString(L"S33 51.000 W114 1.815 33     "));
    EXPECT_EQ(korvel::FormatWaypointPosition(L"51.0900000000", L"-0.3000000000", L"0"),
              CString(L"N51 9.000 W0 30.000 0     "));
    // A short packed text: the missing pieces count as 0.
    EXPECT_EQ(korvel::FormatWaypointPosition(L"30.12", L"114.2", L""),
              CString(L"N30 12.000 E114 2.000 0     "));
    const wchar_t *patterns[] = {L"*.dhd", L"*.tow", L"*.swd", L"*.csv", L"*.dat",
                                 L"*.csv", L"*.txt", L"*.kml", L"*.txt", L"*.dat",
                                 L"*.txt", L"*.dxf", L"*.txt", L"*.txt", L"*.txt"};
    for (int i = 0; i < korvel::ResultFormatCount; ++i)
        EXPECT_EQ(korvel::ResultFormatPattern(i), CString(patterns[i])) << i;
}

TEST(ResultOutput, ReadingStopsAtTheFirstEmptyLineAndNeedsTheLastLineFeed) {
    const std::string line =
        "P1,1.000,2.000,3.000,c,0.000,10,,,,,,,1,3,0,0,0.00,1,30,0.000,184,0.000,,,0.000,,,0."
        "000,0.000,,,,\r\n";
    // The point file's lines as the output takes them (ForEachJobFileLine).
    EXPECT_EQ(korvel::ReadPointRecords(korvel::SplitJobFile(line + "\r\n" + line).lines).size(), 1u);
    EXPECT_EQ(korvel::ReadPointRecords(korvel::SplitJobFile(line + line.substr(0, 40)).lines).size(), 1u);
}

// The result files written to a folder for the readers.
class ResultReaders : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() / ("korvel_results_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string Write(const char *name, const std::string &bytes) {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::filesystem::path m_folder;
};

TEST_F(ResultReaders, GdalAndEzdxfReadThePointsAndTheirLabels) {
    if (!HaveCommand("ogrinfo --version") || !HaveCommand("/usr/bin/python3 -c 'import ezdxf'"))
        SUITE_REFERENCE_MISSING(
            "GDAL's ogrinfo or Python's ezdxf is missing (gdal-bin, python3-ezdxf; scripts/deps "
            "installs them)");
    const std::string path = Write("points.dxf", ResultFixture("points.dxf"));
    const std::vector<CSurveyRecord> records = korvel::ReadPointRecords(FixtureLines("job.xyh"));
    const std::string ogr = RunCommand("ogrinfo -ro -al -q '" + path + "'");
    std::istringstream lines(ogr);
    std::string line, text;
    int points = 0, labels = 0;
    while (std::getline(lines, line)) {
        if (line.find("Text (String) = ") != std::string::npos)
            text = line.substr(line.find("= ") + 2);
        double x = 0, y = 0, z = 0;
        if (std::sscanf(line.c_str(), "  POINT Z (%lf %lf %lf)", &x, &y, &z) != 3)
            continue;
        if (text.empty()) {
            const CSurveyRecord &r = records[std::size_t(points++)];
            EXPECT_DOUBLE_EQ(x, r.dY); // east first
            EXPECT_DOUBLE_EQ(y, r.dX);
            EXPECT_DOUBLE_EQ(z, r.dH);
        } else {
            const CSurveyRecord &r = records[std::size_t(labels++)];
            EXPECT_EQ(text, std::string(platform::ToGbk(r.szPointName)));
            EXPECT_DOUBLE_EQ(x, r.dY + 2.5);
            EXPECT_DOUBLE_EQ(y, r.dX);
            text.clear();
        }
    }
    EXPECT_EQ(points, 10) << ogr;
    EXPECT_EQ(labels, 10) << ogr;

    // ezdxf's reader and its recover module (which keys entities by handle) keep all ten points.
    for (const char *mode : {"read", "recover"}) {
        const std::string ez =
            RunCommand("/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/quarno_exchange/dxf_entities.py' '" +
                       path + "' " + mode);
        std::istringstream ezLines(ez);
        int ezPoints = 0;
        for (std::string l; std::getline(ezLines, l);)
            ezPoints += l.rfind("POINT ", 0) == 0;
        EXPECT_EQ(ezPoints, 10) << mode << "\n" << ez;
        EXPECT_NE(ez.find("POINT 512345.6780 3378901.2340 45.3210\n"), std::string::npos) << ez;
        EXPECT_NE(ez.find("TEXT 512348.1780 3378901.2340 0.0000 2 J1\n"), std::string::npos) << ez;
        EXPECT_NE(ez.find("TEXT 512422.5000 3378980.0000 0.0000 2 R1\n"), std::string::npos) << ez;
        EXPECT_NE(ez.find("AUDIT 0\nFIXES 0\n"), std::string::npos) << ez;
    }
}

TEST_F(ResultReaders, XmllintAndGdalReadTheKmlPlacemarks) {
    if (!HaveCommand("xmllint --version") || !HaveCommand("ogrinfo --version"))
        SUITE_REFERENCE_MISSING(
            "xmllint or GDAL's ogrinfo is missing (libxml2-utils, gdal-bin; scripts/deps installs them)");
    const std::string path =
        Write("google.kml", korvel::WriteKmlResult(korvel::RecordDataLines(FixtureLines("job.blh"))).bytes);
    EXPECT_TRUE(HaveCommand("xmllint --noout '" + path + "'"))
        << RunCommand("xmllint --noout '" + path + "' 2>&1");
    const std::string ogr = RunCommand("ogrinfo -ro -al -q '" + path + "' 2>&1");
    // Longitude first, then latitude; the west longitude negative; names as stored.
    EXPECT_NE(ogr.find("Name (String) = G1"), std::string::npos) << ogr;
    EXPECT_NE(ogr.find("Name (String) = A&B"), std::string::npos) << ogr;
    std::istringstream lines(ogr);
    std::string line;
    std::vector<std::array<double, 3>> points;
    for (double x = 0, y = 0, z = 0; std::getline(lines, line);)
        if (std::sscanf(line.c_str(), "  POINT Z (%lf %lf %lf)", &x, &y, &z) == 3)
            points.push_back({x, y, z});
    ASSERT_EQ(points.size(), 2u) << ogr;
    // 114°20'15" E, 30°12'30.5" N; 114°20'15" W, 30°12'31" N.
    EXPECT_NEAR(points[0][0], 114.3375, 1e-9);
    EXPECT_NEAR(points[0][1], 30 + 12 / 60.0 + 30.5 / 3600, 1e-9);
    EXPECT_DOUBLE_EQ(points[0][2], 35.125);
    EXPECT_NEAR(points[1][0], -114.3375, 1e-9);
    EXPECT_NEAR(points[1][1], 30 + 12 / 60.0 + 31 / 3600.0, 1e-9);
    EXPECT_DOUBLE_EQ(points[1][2], -12.5);
}

} // namespace

// A 国科 point surveyed south and west of Greenwich, through the record file as the output dialog reads it:
// the waypoint gives S and W with the degrees, never a minus sign after E.
TEST(ResultOutput, AWaypointSouthAndWestCarriesItsHemisphereLetters) {
    std::string job = ResultFixture("job.blh");
    const std::string east = "G1,30.1230500000,114.2015000000,";
    const std::size_t at = job.find(east);
    ASSERT_NE(at, std::string::npos);
    job.replace(at, east.size(), "G1,-33.5100000000,-114.0148900000,");
    const korvel::ResultFile waypoints = korvel::WriteRecordFileResult(job, korvel::GuokeWaypoints);
    EXPECT_EQ(waypoints.rows, 1);
    EXPECT_NE(waypoints.bytes.find("S33 51.000 W114 1.815 115"), std::string::npos) << waypoints.bytes;
    EXPECT_EQ(waypoints.bytes.find("E-"), std::string::npos);
}
