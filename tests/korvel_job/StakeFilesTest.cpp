// The stake-out files byte for byte: the point library ".ptb" and its ".xyh" export, the line files and
// the screens' result files, against lines written out by hand from their formats; blank and malformed
// lines are skipped and reported, never read as zeros. The power line's stake file and tower file, and
// the stakes a line file gives with its joints counted once.
#include "korvel/job/StakeFiles.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/TempDeviceRoot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace stakefiles;

TEST(StakeFiles, PointLibraryLinesAndTheirExport) {
    const std::vector<StakePointRow> rows = {{L"A", L"2500100.5", L"500200.25", L"12", L"电杆"},
                                             {L"B", L"1", L"2", L"3.000", L"00000000"}};
    const std::string library = StakePointFileBytes(rows, PointFileFormat::Ptb);
    EXPECT_EQ(library,
              "0,A,2500100.5,500200.25,12," + platform::ToGbk(L"电杆") + ",\r\n0,B,1,2,3.000,00000000,\r\n");
    EXPECT_EQ(StakePointFileBytes(rows, PointFileFormat::Xyh),
              "A,2500100.5,500200.25,12," + platform::ToGbk(L"电杆") + ",\r\nB,1,2,3.000,00000000,\r\n");
    // Read back: the same rows, the texts as they were.
    const StakePointRows back = ReadStakePointRows(library, PointFileFormat::Ptb);
    EXPECT_EQ(back.rows, rows);
    EXPECT_TRUE(back.unread.empty());
    // A comma in a name cannot shift the fields.
    EXPECT_EQ(StakePointLine({L"P,1", L"1", L"2", L"3", L"x"}, PointFileFormat::Ptb),
              platform::ToGbk(L"0,P，1,1,2,3,x,\r\n"));
    // The job's own point files carry more fields, which the import ignores.
    const StakePointRows job = ReadStakePointRows(
        "J1,100.000,200.000,30.000,184,1.800,5,0,0\r\nJ2,101,201,31,184,1.8\r\n", PointFileFormat::Xyh);
    ASSERT_EQ(job.rows.size(), 2u);
    EXPECT_EQ(job.rows[1], (StakePointRow{L"J2", L"101", L"201", L"31", L"184"}));
}

TEST(StakeFiles, BlankAndMalformedLinesAreSkippedAndReported) {
    const struct {
        std::string bytes;
        std::vector<CString> names;
        std::vector<int> unread;
    } cases[] = {
        {"0,A,1,2,3,c,\r\n0,B,4,5,6,c,\r\n", {L"A", L"B"}, {}},
        {"0,A,1,2,3,c,\r\n\r\n0,B,4,5,6,c,\r\n", {L"A", L"B"}, {2}}, // a blank line in the middle
        {"0,A,1,2,3,c,\r\n\r\n\r\n", {L"A"}, {}},                    // blank lines at the end
        {"0,A,1,x,3,c,\r\n0,B,4,5,6,c,\r\n", {L"B"}, {1}},           // not a number: not read as 0
        {"0,A,1,,3,c,\r\n0,B,4,5\r\n", {L"A", L"B"}, {}},            // empty and missing numbers read 0
        {"0,A,,,,c,\r\ntext alone\r\n", {}, {1, 2}},                 // no number at all
        {"0,A,1,2,3,c,\n0,B,4,5,6,c", {L"A", L"B"}, {}},             // LF only, no last line end
        {"0,A,1,2,3,c,\r0,B,4,5,6,c,\r", {L"A", L"B"}, {}},          // CR only
        {"0,A,1,2,3,c,\r\r0,B,4,5,6,c,\r\n0,C,7,8,9,c,\n", {L"A", L"B", L"C"}, {2}}, // all three ends
        {"0,A,1,x,3,c,\r0,B,4,5,6,c,", {L"B"}, {1}}, // CR only, the first not read
    };
    for (const auto &c : cases) {
        const StakePointRows read = ReadStakePointRows(c.bytes, PointFileFormat::Ptb);
        std::vector<CString> names;
        for (const StakePointRow &row : read.rows)
            names.push_back(row.Text(StakePointRow::kName));
        EXPECT_EQ(names, c.names) << c.bytes;
        EXPECT_EQ(read.unread.numbers, c.unread) << c.bytes;
        if (!c.unread.empty()) {
            EXPECT_FALSE(pointlib::UnreadLinesText(read.unread).IsEmpty());
        }
    }
}

TEST(StakeFiles, LineFilesInTheirElevenFields) {
    CStakeLine line;
    line.start = {L"J1", 2500000.0, 500000.0, 12.5, L"00000000"};
    line.end = {L"J2", 2500100.12346, 500050.5, 13.25, L"电杆"};
    line.dStartMileage = 1000;
    const std::string expected =
        "J1,2500000.0000,500000.0000,12.5000,00000000,J2,2500100.1235,500050.5000,13.2500," +
        platform::ToGbk(L"电杆") + ",1000.0000\r\n";
    EXPECT_EQ(StakeLineLine(line), expected);
    const StakeLines back =
        ReadStakeLines(expected + "\r\n" + expected + "A,1,2,3,c,B,4,x,6,c,0\r\nA,1,2,3,c,B,4\r\n");
    ASSERT_EQ(back.lines.size(), 3u);
    EXPECT_EQ(back.lines[0].end.name, CString(L"J2"));
    EXPECT_NEAR(back.lines[0].end.x, 2500100.1235, 1e-9);
    EXPECT_EQ(back.lines[1].dStartMileage, 1000.0);
    // A record of seven fields: the end's y and h and the mileage it lacks read 0, its code is empty.
    const CStakeLine &shortRecord = back.lines[2];
    EXPECT_EQ(shortRecord.end.name, CString(L"B"));
    EXPECT_EQ(shortRecord.end.code, CString());
    EXPECT_EQ((std::vector<double>{shortRecord.end.x, shortRecord.end.y, shortRecord.end.h,
                                   shortRecord.dStartMileage}),
              (std::vector<double>{4.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(back.unread.numbers, (std::vector<int>{2, 4}));
}

// A line's texts are those of the whole line decoded from code page 936: blanks cut at both ends of the
// line and of a name or code, the ideographic blank kept, a byte that starts no character read as '?'
// without taking the comma after it, a character whose second byte is an ASCII letter or '@' kept whole.
TEST(StakeFiles, TextsReadAsTheWholeLineDecodes) {
    const std::string pole = platform::ToGbk(L"电杆"), code = platform::ToGbk(L"编码");
    const std::string wide = platform::ToGbk(L"\u3000"), kao = platform::ToGbk(L"丂"); // 0xA1A1, 0x81 0x40
    ASSERT_EQ(kao, "\x81\x40");
    const struct {
        std::string name, code; // the fields as they stand in the file
        CString readName, readCode;
    } cases[] = {
        {" \t" + pole + " ", " " + code + "\t", L"电杆", L"编码"},
        {"A\x81", "c\x81", L"A?", L"c?"},
        {"\xFF"
         "B",
         kao + "Z", L"?B", L"丂Z"},
        {wide + "A" + wide, "x" + kao, L"\u3000A\u3000", L"x丂"},
    };
    for (const auto &c : cases) {
        const std::string point = c.name + ",1,2,3," + c.code;
        const StakePointRows xyh = ReadStakePointRows(" " + point + " \r\n", PointFileFormat::Xyh);
        const StakePointRows ptb = ReadStakePointRows("0," + point + ",\r\n", PointFileFormat::Ptb);
        for (const StakePointRows *read : {&xyh, &ptb}) {
            ASSERT_EQ(read->rows.size(), 1u) << point;
            EXPECT_EQ(read->rows[0], (StakePointRow{c.readName, L"1", L"2", L"3", c.readCode})) << point;
        }
        const std::string line = c.name + ",1,2,3," + c.code + "," + c.code + ",4,5,6," + c.name + ",7";
        const StakeLines lines = ReadStakeLines(line + "\r\n" + line);
        const StakeLines bare = ReadStakeLinesWithoutTexts(line);
        ASSERT_EQ(lines.lines.size(), 2u) << line;
        ASSERT_EQ(bare.lines.size(), 1u) << line;
        for (const CStakeLine &l : {lines.lines[0], lines.lines[1], bare.lines[0]}) {
            EXPECT_EQ(l.start.name, c.readName) << line;
            EXPECT_EQ(l.start.code, c.readCode) << line;
            EXPECT_EQ(l.end.name, c.readCode) << line;
            EXPECT_EQ(l.end.code, c.readName) << line;
            EXPECT_EQ(l.dStartMileage, 7.0) << line;
        }
        // The texts as they stand in the file: the first and the last field lose the line's blanks only.
        const std::vector<CString> texts = lines.texts[0].Fields();
        ASSERT_EQ(texts.size(), 11u) << line;
        EXPECT_EQ(texts[4], platform::FromGbk(c.code)) << line;
        EXPECT_EQ(texts[9], platform::FromGbk(c.name)) << line;
    }
    // A number with a byte outside ASCII is no number: the line is not read.
    EXPECT_EQ(ReadStakePointRows("A,1\x81,2,3,c\r\n", PointFileFormat::Xyh).unread.numbers,
              (std::vector<int>{1}));
    EXPECT_EQ(ReadStakeLines("A,1,2,3,c,B,4,5" + pole + ",6,c,0\r\n").unread.numbers, (std::vector<int>{1}));
}

TEST(StakeFiles, ResultLinesAndPaths) {
    const CCoordPoint p{L"T7", 2500000.12346, 500000.5, 12.0, L"桩"};
    EXPECT_EQ(ResultLine(p), "T7,2500000.1235,500000.5000,12.0000," + platform::ToGbk(L"桩") + "\r\n");
    const ResultPoints read = ReadResultPoints(ResultLine(p) + "  \r\nbad,line\r\n" + ResultLine(p));
    ASSERT_EQ(read.points.size(), 2u);
    EXPECT_EQ(read.points[1].code, CString(L"桩"));
    EXPECT_EQ(read.unread.numbers, (std::vector<int>{3})) << "a blank line loses no point";
    EXPECT_EQ(ResultPathOf(L"\\SystemCF\\Jobs\\a\\lib.ptb", L"ptr"),
              CString(L"\\SystemCF\\Jobs\\a\\lib.ptr"));
    EXPECT_EQ(ResultPathOf(L"\\x\\lines.lnb", L"lnr"), CString(L"\\x\\lines.lnr"));
}

std::vector<CString> Names(const std::vector<StakeRow> &rows) {
    std::vector<CString> names;
    for (const StakeRow &row : rows)
        names.push_back(row.stake.point.name);
    return names;
}

TEST(StakeFiles, StakeFileLinesReadBackByteForByte) {
    // Written out by hand: name, x, y, h, code, mileage, four decimals, bare commas.
    const std::string file = "Z1,3512000.1235,498000.0000,55.5000," + platform::ToGbk(L"直线塔") +
                             ",0.0000\r\nZ2,3512300.0000,498080.2500,-1.0000,00000000,310.4411\r\n";
    const StakeRows read = ReadStakeRows(file);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_TRUE(read.unread.empty());
    const CStakePoint &z1 = read.rows[0].stake;
    EXPECT_EQ(z1.point, (CCoordPoint{L"Z1", 3512000.1235, 498000.0, 55.5, L"直线塔"}));
    EXPECT_EQ(read.rows[1].stake.dMileage, 310.4411);
    // The rows show the texts as they stand in the file.
    EXPECT_EQ(read.rows[1].texts.Fields(), (std::vector<CString>{L"Z2", L"3512300.0000", L"498080.2500",
                                                                 L"-1.0000", L"00000000", L"310.4411"}));
    EXPECT_EQ(StakeFileBytes(StakesOf(read.rows)), file);
    // Numbers are rounded to four decimals; a comma or a line break in a name or code cannot shift the
    // mileage into another field.
    const CStakePoint typed{{L"P,1\r\n2", 1.23456, 2.0, 3.0, L"a,b"}, 12.34567};
    const std::string line = StakeFileLine(typed);
    EXPECT_EQ(line, platform::ToGbk(L"P，1  2,1.2346,2.0000,3.0000,a，b,12.3457\r\n"));
    const StakeRows back = ReadStakeRows(line);
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].stake.dMileage, 12.3457);
    EXPECT_EQ(back.rows[0].stake.point.code, CString(L"a，b"));
}

TEST(StakeFiles, StakeFileBlankAndMalformedLines) {
    const struct {
        std::string bytes;
        std::vector<CString> names;
        std::vector<int> unread;
    } cases[] = {
        {"A,1,2,3,c,0\r\n\r\nB,4,5,6,c,7\r\n", {L"A", L"B"}, {2}}, // read on past a blank line, and say so
        {"A,1,2,3,c,0\r\nB,4,5,6,c\r\n", {L"A"}, {2}},             // no mileage
        {"A,1,2,3,c,zero\r\nB,4,5,6,c,7", {L"B"}, {1}},            // not a number; no last line end
        {"", {}, {}},
    };
    for (const auto &c : cases) {
        const StakeRows read = ReadStakeRows(c.bytes);
        EXPECT_EQ(Names(read.rows), c.names) << c.bytes;
        EXPECT_EQ(read.unread.numbers, c.unread) << c.bytes;
    }
}

TEST(StakeFiles, LineFileImportCountsEachJointOnce) {
    const auto line = [](const char *a, double ax, double ay, double ah, const char *b, double bx, double by,
                         double bh, double mileage) {
        char text[256];
        std::snprintf(text, sizeof text, "%s,%.7f,%.7f,%.7f,c,%s,%.7f,%.7f,%.7f,c,%.7f\r\n", a, ax, ay, ah, b,
                      bx, by, bh, mileage);
        return std::string(text);
    };
    const struct {
        const char *what;
        std::string bytes;
        std::vector<CString> names;
        std::vector<double> mileages;
    } cases[] = {
        {"a-b and b-c share b: three stakes, b at the first segment's end mileage",
         line("a", 0, 0, 1, "b", 30, 40, 2, 100) + line("b", 30, 40, 2, "c", 30, 100, 3, 150),
         {L"a", L"b", L"c"},
         {100, 150, 210}},
        {"the second segment starts elsewhere: four stakes",
         line("a", 0, 0, 1, "b", 30, 40, 2, 100) + line("d", 31, 40, 2, "c", 31, 100, 3, 150),
         {L"a", L"b", L"d", L"c"},
         {100, 150, 150, 210}},
        {"the same joint a micrometre off in height is a different stake",
         line("a", 0, 0, 1, "b", 0, 10, 2, 0) + line("b", 0, 10, 2.000002, "c", 0, 20, 3, 10),
         {L"a", L"b", L"b", L"c"},
         {0, 10, 10, 20}},
        {"a joint within a micrometre in x and y is the same",
         line("a", 0, 0, 1, "b", 0, 10, 2, 0) + line("b", 0.0000005, 10.0000005, 2, "c", 0, 20, 3, 10),
         {L"a", L"b", L"c"},
         {0, 10, 10 + std::hypot(0.0000005, 9.9999995)}},
        {"the end mileage is the segment's start mileage plus its horizontal length, not a running sum",
         line("a", 0, 0, 0, "b", 3, 4, 100, 0) + line("b", 3, 4, 100, "c", 3, 10, 0, 1000),
         {L"a", L"b", L"c"},
         {0, 5, 1006}},
    };
    for (const auto &c : cases) {
        const std::vector<StakeRow> rows = StakeRowsOfLines(ReadStakeLines(c.bytes));
        EXPECT_EQ(Names(rows), c.names) << c.what;
        std::vector<double> mileages;
        for (const StakeRow &row : rows)
            mileages.push_back(row.stake.dMileage);
        ASSERT_EQ(mileages.size(), c.mileages.size()) << c.what;
        for (std::size_t i = 0; i < mileages.size(); ++i)
            EXPECT_NEAR(mileages[i], c.mileages[i], 1e-9) << c.what << " stake " << i;
    }
    // A start's row shows the file's texts, an end's mileage "%.3f".
    const std::vector<StakeRow> rows =
        StakeRowsOfLines(ReadStakeLines("a,1.5,2,3,c1,b,4.25,6,7,c2,10.5\r\n"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].texts.Fields(), (std::vector<CString>{L"a", L"1.5", L"2", L"3", L"c1", L"10.5"}));
    EXPECT_EQ(rows[1].texts.Fields(), (std::vector<CString>{L"b", L"4.25", L"6", L"7", L"c2", L"15.354"}));
    EXPECT_EQ(rows[1].stake.point, (CCoordPoint{L"b", 4.25, 6.0, 7.0, L"c2"}));
}

TEST(TowerFiles, GoldenLinesReadBackWithAllEightPoints) {
    // Written out by hand: comma and blank between the fields, four decimals, length and direction eight.
    const std::string file = "Z12, 3512345.6789, 498765.4321, 55.5000, " + platform::ToGbk(L"塔") +
                             ", 1200.0000, 10.00000000, 3.92699082\r\n"
                             "J7, -1.0000, 0.0000, 0.0000, 00000000, 0.0000, 0.00000100, -0.50000000\r\n";
    const TowerFile read = ReadTowerFile(file);
    ASSERT_EQ(read.towers.size(), 2u);
    EXPECT_TRUE(read.unread.empty());
    const CTowerRecord &t = read.towers[0];
    EXPECT_EQ(t.centre.point,
              (CCoordPoint{L"Z12", 3512345.6789, 498765.4321, 55.5, L"塔"})); // no leading blank
    EXPECT_EQ(t.centre.dMileage, 1200.0);
    EXPECT_EQ(t.dLength, 10.0);
    EXPECT_EQ(t.dDirection, 3.92699082);
    // All eight points, computed again: 8 lies on the direction at the length.
    EXPECT_EQ(t.points[7].name, CString(L"8"));
    EXPECT_NEAR(t.points[7].x, 3512345.6789 + 10 * std::cos(3.92699082), 1e-9);
    EXPECT_NEAR(t.points[7].y, 498765.4321 + 10 * std::sin(3.92699082), 1e-9);
    EXPECT_EQ(t.points[0].code, CString(L"塔"));
    EXPECT_EQ(TowerFileBytes(read.towers), file);

    // A comma in the centre's name or code cannot shift the fields.
    CTowerRecord odd = t;
    odd.centre.point.name = L"Z,1\n";
    odd.centre.point.code = L"a, b";
    const TowerFile back = ReadTowerFile(TowerLine(odd));
    ASSERT_EQ(back.towers.size(), 1u);
    EXPECT_EQ(back.towers[0].centre.point.name, CString(L"Z，1"));
    EXPECT_EQ(back.towers[0].centre.point.code, CString(L"a， b"));
    EXPECT_EQ(back.towers[0].dDirection, 3.92699082);
}

// Towers of any length up to the longest the file keeps, any direction and any centre of a grid: read back
// from the line written, every foundation point lies within a unit of the file's last place decimal (0.1 mm)
// of where it was computed: half a unit from the centre's rounding, up to half from the direction's. Ten
// times longer, the direction's rounding alone moves the points of some tower by more.
TEST(TowerFiles, ATowerUpToTheLongestComesBackWhereItWasComputed) {
    const unsigned seed = unsigned(std::random_device{}());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double unitOfPlace = 1e-4; // "%.4f"
    const auto drift = [&](double length) {
        double most = 0.0;
        for (int i = 0; i < 2000; ++i) {
            CTowerRecord tower;
            tower.centre = {{L"Z", 1e7 * (unit(random) - 0.5), 1e6 * unit(random), 10.0, L"c"}, 0.0};
            tower.dLength = length * unit(random);
            tower.dDirection = 2 * 3.141592653589793 * unit(random);
            towergeo::ComputeFoundationPoints(tower, true);
            const TowerFile back = ReadTowerFile(TowerLine(tower));
            EXPECT_EQ(back.towers.size(), 1u);
            if (back.towers.size() != 1)
                return most;
            for (std::size_t p = 0; p < std::size_t(CTowerRecord::kPointCount); ++p)
                most = std::max({most, std::fabs(back.towers[0].points[p].x - tower.points[p].x),
                                 std::fabs(back.towers[0].points[p].y - tower.points[p].y)});
        }
        return most;
    };
    EXPECT_LE(drift(kLongestTowerLength), unitOfPlace);
    EXPECT_GT(drift(10 * kLongestTowerLength), unitOfPlace);
}

TEST(TowerFiles, BlankAndMalformedLinesAreSkippedAndReported) {
    const std::string good = "Z1, 1.0000, 2.0000, 3.0000, c, 0.0000, 5.00000000, 0.00000000\r\n";
    const struct {
        std::string bytes;
        std::size_t towers;
        std::vector<int> unread;
    } cases[] = {
        {good + good + "\r\n" + good, 3, {3}},                 // past a blank line, reported
        {good + "Z2, 1, 2, 3, c, 0, 5\r\n", 1, {2}},           // no direction
        {good + "Z2, 1, 2, x, c, 0, 5, 0\r\n" + good, 2, {2}}, // a height that is no number
        {good + good + "\r\n\r\n", 2, {}},                     // blank lines at the end
    };
    for (const auto &c : cases) {
        const TowerFile read = ReadTowerFile(c.bytes);
        EXPECT_EQ(read.towers.size(), c.towers) << c.bytes;
        EXPECT_EQ(read.unread.numbers, c.unread) << c.bytes;
    }
}

// A number beyond a double's range is a line that cannot be read in every stake-out file, never an
// infinity that the next save writes as "inf" (and the foundation points of a tower as inf or nan).
TEST(StakeFiles, NumbersBeyondTheDoubleRangeAreLinesThatCannotBeRead) {
    const std::string big = "1" + std::string(400, '0');
    for (const std::string &number : {std::string("1e999"), std::string("-1e999"), big}) {
        const StakePointRows points =
            ReadStakePointRows("0,A,1,2,3,c,\r\n0,B," + number + ",5,6,c,\r\n", PointFileFormat::Ptb);
        EXPECT_EQ(points.rows.size(), 1u) << number;
        EXPECT_EQ(points.unread.numbers, std::vector<int>{2}) << number;
        const StakeRows stakes = ReadStakeRows("S1,1,2,3,c,0\r\nS2,4,5,6,c," + number + "\r\n");
        EXPECT_EQ(stakes.rows.size(), 1u) << number;
        EXPECT_EQ(stakes.unread.numbers, std::vector<int>{2}) << number;
        const StakeLines lines =
            ReadStakeLines("A,1,2,3,c,B,4," + number + ",6,c,0\r\nA,1,2,3,c,B,4,5,6,c,0\r\n");
        EXPECT_EQ(lines.lines.size(), 1u) << number;
        EXPECT_EQ(lines.unread.numbers, std::vector<int>{1}) << number;
        const TowerFile towers = ReadTowerFile("Z1, 1, 2, 3, c, 0, " + number + ", 0\r\n");
        EXPECT_TRUE(towers.towers.empty()) << number;
        EXPECT_EQ(towers.unread.numbers, std::vector<int>{1}) << number;
        const ResultPoints results = ReadResultPoints("R1," + number + ",2,3,c\r\n");
        EXPECT_TRUE(results.points.empty()) << number;
    }
    // A number too small for a double reads as 0.
    const StakeRows tiny = ReadStakeRows("S1,1e-320,2,3,c,0\r\n");
    ASSERT_EQ(tiny.rows.size(), 1u);
    EXPECT_LT(std::fabs(tiny.rows[0].stake.point.x), 1e-300);
}

TEST(TowerFiles, PathBesideTheStakeFile) {
    const struct {
        const wchar_t *stakes, *towers;
    } cases[] = {
        {L"\\SystemCF\\Jobs\\j\\line1.cnb", L"\\SystemCF\\Jobs\\j\\line1.tgd"},
        {L"abcde", L"a.tgd"},
        {L"a.cnb", L"a.tgd"},
        {L"a.bc", L""}, // four characters or fewer: no tower file
        {L"", L""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TowerPathOf(c.stakes), CString(c.towers)) << CString(c.stakes).GetString();
}

TEST(TowerFiles, WrittenOnDiskByAppendAndRewrite) {
    platform::testing::TempDeviceRoot root;
    root.MakeFolder("Jobs/j");
    const CString stakes = L"\\Jobs\\j\\line1.cnb";
    CTowerRecord a;
    a.centre = {{L"Z1", 10.0, 20.0, 30.0, L"c"}, 100.0};
    a.dLength = 5.0;
    a.dDirection = 1.5;
    CTowerRecord b = a;
    b.centre.point.name = L"Z2";
    const std::string lineA = "Z1, 10.0000, 20.0000, 30.0000, c, 100.0000, 5.00000000, 1.50000000\r\n";
    const std::string lineB = "Z2, 10.0000, 20.0000, 30.0000, c, 100.0000, 5.00000000, 1.50000000\r\n";

    EXPECT_TRUE(AppendTowerToFile(stakes, a, false)); // missing: created
    EXPECT_TRUE(AppendTowerToFile(stakes, b, false));
    EXPECT_EQ(root.ReadFile("Jobs/j/line1.tgd"), lineA + lineB);
    EXPECT_TRUE(AppendTowerToFile(stakes, b, true)); // create: a new file
    EXPECT_EQ(root.ReadFile("Jobs/j/line1.tgd"), lineB);
    EXPECT_TRUE(SaveTowerFile(stakes, {a, b}));
    EXPECT_EQ(root.ReadFile("Jobs/j/line1.tgd"), lineA + lineB);
    EXPECT_EQ(LoadTowerFile(stakes).towers.size(), 2u);
    EXPECT_TRUE(SaveTowerFile(stakes, {}));
    EXPECT_EQ(root.ReadFile("Jobs/j/line1.tgd"), "");
    EXPECT_TRUE(LoadTowerFile(L"\\Jobs\\j\\other.cnb").towers.empty());

    // A stake file name without room for a tower file: nothing is written, and that is no failure.
    EXPECT_TRUE(AppendTowerToFile(L"a.b", a, true));
    EXPECT_TRUE(SaveTowerFile(L"a.b", {a}));
    // A folder that is not there: the write fails and says so.
    EXPECT_FALSE(AppendTowerToFile(L"\\Jobs\\none\\line1.cnb", a, false));
    EXPECT_FALSE(AppendTowerToFile(L"\\Jobs\\none\\line1.cnb", a, true));
    EXPECT_FALSE(SaveTowerFile(L"\\Jobs\\none\\line1.cnb", {a}));

    // The stake file through the same helpers.
    const std::vector<CStakePoint> line = {{{L"Z1", 1, 2, 3, L"c"}, 0.0}, {{L"Z2", 4, 6, 3, L"c"}, 5.0}};
    EXPECT_TRUE(SaveStakeFile(stakes, line));
    EXPECT_EQ(root.ReadFile("Jobs/j/line1.cnb"),
              "Z1,1.0000,2.0000,3.0000,c,0.0000\r\nZ2,4.0000,6.0000,3.0000,c,5.0000\r\n");
    EXPECT_EQ(StakesOf(LoadStakeFile(stakes).rows), line);
    EXPECT_FALSE(SaveStakeFile(L"\\Jobs\\none\\line1.cnb", line));
}

} // namespace

namespace {

// A point library whose lines end in CR alone, or in all three ways, keeps every row through a save over
// itself; the save writes CR LF.
TEST(StakeFiles, APointLibraryWithLinesEndingInCrAloneKeepsEveryRowThroughASave) {
    platform::testing::TempDeviceRoot root;
    root.MakeFolder("j");
    for (const std::string &bytes : {std::string("0,P1,1,2,3,c,\r0,P2,4,5,6,d,\r0,P3,7,8,9,e,"),
                                     std::string("0,P1,1,2,3,c,\r0,P2,4,5,6,d,\n0,P3,7,8,9,e,\r\n")}) {
        root.WriteFile("j/a.ptb", bytes);
        std::string read;
        ASSERT_TRUE(LoadFile(L"\\j\\a.ptb", read));
        ASSERT_TRUE(
            SaveStakePointLibrary(L"\\j\\a.ptb", ReadStakePointRows(read, PointFileFormat::Ptb).rows));
        EXPECT_EQ(root.ReadFile("j/a.ptb"), "0,P1,1,2,3,c,\r\n0,P2,4,5,6,d,\r\n0,P3,7,8,9,e,\r\n") << bytes;
    }
}

// Each library file saved over itself keeps the lines it could not read, as they stood, after the rows.
TEST(StakeFiles, ASaveOverTheFileKeepsItsUnreadLinesAsTheyStood) {
    platform::testing::TempDeviceRoot root;
    root.MakeFolder("j");
    const std::string bad = "Q,1e999,x,,c,\xB0";
    const struct {
        const char *file;
        std::string good;
        std::function<bool(const CString &)> save; // writes the one good row again
    } cases[] = {
        {"j/a.cnb", "S1,1.0000,2.0000,3.0000,c,4.0000\r\n",
         [](const CString &path) { return SaveStakeFile(path, StakesOf(LoadStakeFile(path).rows)); }},
        {"j/a.ptb", "0,P1,1,2,3,c,\r\n",
         [](const CString &path) {
             std::string bytes;
             LoadFile(path, bytes);
             return SaveStakePointLibrary(path, ReadStakePointRows(bytes, PointFileFormat::Ptb).rows);
         }},
        {"j/a.lnb", "A,1.0000,2.0000,3.0000,c,B,4.0000,5.0000,6.0000,c,7.0000\r\n",
         [](const CString &path) {
             std::string bytes;
             LoadFile(path, bytes);
             return SaveLineFile(path, ReadStakeLines(bytes).lines);
         }},
        {"j/b.tgd", "Z1, 1.0000, 2.0000, 3.0000, c, 0.0000, 5.00000000, 0.00000000\r\n",
         [](const CString &) { return SaveTowerFile(L"\\j\\b.cnb", LoadTowerFile(L"\\j\\b.cnb").towers); }},
    };
    for (const auto &c : cases) {
        root.WriteFile(c.file, c.good + bad + "\r\n" + c.good);
        const CString path = CString(L"\\") + platform::FromUtf8(c.file);
        ASSERT_TRUE(c.save(path)) << c.file;
        EXPECT_EQ(root.ReadFile(c.file), c.good + c.good + bad + "\r\n") << c.file;
        // Saved once more: the same bytes, the line not doubled.
        ASSERT_TRUE(c.save(path)) << c.file;
        EXPECT_EQ(root.ReadFile(c.file), c.good + c.good + bad + "\r\n") << c.file;
    }
}

} // namespace
