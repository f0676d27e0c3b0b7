// The stake-out files byte for byte: the point library ".ptb" and its ".xyh" export, the line files and
// the screens' result files, against lines written out by hand from their formats; blank and malformed
// lines are skipped and reported, never read as zeros.
#include "korvel/shell/StakeFiles.h"
#include "platform/CodePage.h"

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
        {"0,A,1,,3,c,\r\n0,B,4,5\r\n", {}, {1, 2}},                  // empty and missing numbers
        {"0,A,1,2,3,c,\n0,B,4,5,6,c", {L"A", L"B"}, {}},             // LF only, no last line end
    };
    for (const auto &c : cases) {
        const StakePointRows read = ReadStakePointRows(c.bytes, PointFileFormat::Ptb);
        std::vector<CString> names;
        for (const StakePointRow &row : read.rows)
            names.push_back(row.name);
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
    ASSERT_EQ(back.lines.size(), 2u);
    EXPECT_EQ(back.lines[0].end.name, CString(L"J2"));
    EXPECT_NEAR(back.lines[0].end.x, 2500100.1235, 1e-9);
    EXPECT_EQ(back.lines[1].dStartMileage, 1000.0);
    EXPECT_EQ(back.unread.numbers, (std::vector<int>{2, 4, 5}));
}

TEST(StakeFiles, ResultLinesAndPaths) {
    const CCoordPoint p{L"T7", 2500000.12346, 500000.5, 12.0, L"桩"};
    EXPECT_EQ(ResultLine(p), "T7,2500000.1235,500000.5000,12.0000," + platform::ToGbk(L"桩") + "\r\n");
    const ResultPoints read = ReadResultPoints(ResultLine(p) + "  \r\nbad,line\r\n" + ResultLine(p));
    ASSERT_EQ(read.points.size(), 2u);
    EXPECT_EQ(read.points[1].code, CString(L"桩"));
    EXPECT_EQ(read.unread.numbers, (std::vector<int>{2, 3}));
    EXPECT_EQ(ResultPathOf(L"\\SystemCF\\Jobs\\a\\lib.ptb", L"ptr"),
              CString(L"\\SystemCF\\Jobs\\a\\lib.ptr"));
    EXPECT_EQ(ResultPathOf(L"\\x\\lines.lnb", L"lnr"), CString(L"\\x\\lines.lnr"));
}

} // namespace
