// The coordinate file: its point lines with the attribute marks, and reading it back with the control
// points that a coded point name makes.
#include "quarno/exchange/CoordFile.h"
#include "ExchangeTestSupport.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

using exchange_test::FileText;

CSurveyPoint Survey(int number, const wchar_t *code, int attribute, double e, double n, double h) {
    CSurveyPoint p;
    p.number = number;
    p.name = L"not written";
    p.code = code;
    p.attribute = attribute;
    p.east = e;
    p.north = n;
    p.height = h;
    return p;
}

TEST(CoordFile, PointLinesCarryTheAttributeMarksBeforeTheCode) {
    const std::vector<CSurveyPoint> points = {Survey(1, L"房角", 1, 500000.1234, 2600000.0005, 10),
                                              Survey(2, L"K", 2, 1, 2, 3), Survey(3, L"K", 11, 1, 2, 3),
                                              Survey(4, L"K", 12, 1, 2, -0.5)};
    EXPECT_EQ(exchange::WriteCoordFile(points, false), FileText("1,房角,500000.123,2600000.001,10.000\n"
                                                                "2,&K,1.000,2.000,3.000\n"
                                                                "3,*K,1.000,2.000,3.000\n"
                                                                "4,&*K,1.000,2.000,-0.500\n"));
    EXPECT_EQ(exchange::WriteCoordFile({points[1]}, true), FileText("1\n2,&K,1.000,2.000,3.000\n"));
}

TEST(CoordFile, ReadingTurnsMarksIntoAttributesAndCodedNamesIntoControlPoints) {
    const exchange::CoordFileContent c = exchange::ReadCoordFile(FileText("5\n"
                                                                          "1,&*K,1.000,2.000,3.000\n"
                                                                          "2,C1-K7,500000,2600000,12.3\n"
                                                                          "3,c8GP,1,2,3\n"
                                                                          "4,C6-X,1,2,3\n"
                                                                          "5,too,many,fields,1,2\n"
                                                                          "6,*A,7,8,9"));
    ASSERT_EQ(c.lines.size(), 5u);
    EXPECT_EQ(c.lines[0].attribute, 12);
    EXPECT_EQ(c.lines[0].code, L"K"); // the marks are the attribute's, not the code's
    EXPECT_FALSE(c.lines[0].control);
    EXPECT_TRUE(c.lines[1].control);
    EXPECT_EQ(c.lines[1].controlCode, 131700.0);
    EXPECT_EQ(c.lines[1].controlName, L"K7");
    EXPECT_EQ(c.lines[1].attribute, 0);
    EXPECT_EQ(c.lines[1].height, double(12.3f)); // heights pass through single precision
    EXPECT_EQ(c.lines[2].controlCode, 132100.0);
    EXPECT_EQ(c.lines[2].controlName, L"GP");
    EXPECT_FALSE(c.lines[3].control); // there is no "C6"
    EXPECT_EQ(c.lines[3].attribute, 1);
    EXPECT_EQ(c.lines[4].attribute, 11); // a last line without its line feed is read
    EXPECT_EQ(c.lines[4].east, 7.0);
    EXPECT_EQ(c.unreadLines, std::vector<int>{6}); // six fields
}

// Export, import and export again give the same file, for codes that hold the marks' characters, Chinese,
// blanks, and the control-point prefixes: the marks are not doubled, a control-point line stays one.
TEST(CoordFile, ExportImportExportGivesTheSameFile) {
    const struct {
        const wchar_t *code;
        int attribute;
        const wchar_t *field; // field 1 as written
        bool control;
        int readAttribute; // the attribute the line gives back
    } cases[] = {
        {L"K", 1, L"K", false, 1},
        {L"c3控制", 2, L"&c3控制", false, 2},
        {L"房角", 12, L"&*房角", false, 12},
        {L"x*y", 11, L"*x*y", false, 11},
        {L"A&B", 1, L"A&B", false, 1},
        {L"a b", 1, L"a b", false, 1},
        {L"", 12, L"&*", false, 12},
        {L"C1-K7", 0, L"C1-K7", true, 0},
        {L"c8GP", 0, L"c8GP", true, 0},
        {L"C6-X", 0, L"&C6-X", false, 2}, // no "C6": an ordinary code, and attribute 0 is even
        {L"\"q\"", 2, L"&\"q\"", false, 2},
    };
    std::vector<CSurveyPoint> points;
    for (const auto &c : cases)
        points.push_back(Survey(int(points.size()) + 1, c.code, c.attribute,
                                500000.125 + double(points.size()), 2600000.5, 12.25));
    const std::string first = exchange::WriteCoordFile(points, true);
    const exchange::CoordFileContent read = exchange::ReadCoordFile(first);
    EXPECT_TRUE(read.unreadLines.empty());
    ASSERT_EQ(read.lines.size(), std::size(cases));
    std::vector<CSurveyPoint> back;
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        const exchange::CoordFileLine &l = read.lines[i];
        const CString field = platform::FromGbk(exchange::WriteCoordFile({points[i]}, false));
        EXPECT_EQ(field.Mid(field.Find(L',') + 1).SpanExcluding(L","), CString(cases[i].field)) << i;
        EXPECT_EQ(l.control, cases[i].control) << i;
        EXPECT_EQ(l.code, CString(cases[i].code)) << i;
        EXPECT_EQ(l.attribute, cases[i].readAttribute) << i;
        back.push_back(Survey(int(i) + 1, l.code.GetString(), l.attribute, l.east, l.north, l.height));
    }
    EXPECT_EQ(exchange::WriteCoordFile(back, true), first);
}

// Lines that are no point lines are named by their numbers; blank lines and the count line are not. A
// height beyond what the map keeps (a 4-byte float, up to about 3.4e38) is no height either, nor is one
// the map file would leave out (beyond a view, 1e9 m); a height is kept in single precision.
TEST(CoordFile, LinesThatCannotBeReadAreNumbered) {
    const exchange::CoordFileContent c = exchange::ReadCoordFile(FileText("3\n"
                                                                          "1,K,1,2,3\n"
                                                                          "\n"
                                                                          "2,a,b,1,2,3\n"
                                                                          "3,K,east,2,3\n"
                                                                          "4,K,1,2,3.5x\n"
                                                                          "just a remark\n"
                                                                          "5,K,1,2,nan\n"
                                                                          "6,K, 7 ,8,9\n"
                                                                          "7,K,1,2,1e308\n"
                                                                          "8,K,1,2,-4e38\n"
                                                                          "9,K,1,2,123456.7\n"
                                                                          "10,K,1,2,3e38"));
    ASSERT_EQ(c.lines.size(), 3u);
    EXPECT_EQ(c.lines[1].east, 7.0);
    EXPECT_EQ(c.lines[2].height, double(123456.7f));
    EXPECT_EQ(c.unreadLines, (std::vector<int>{4, 5, 6, 7, 8, 10, 11, 13}));
}

TEST(CoordFile, ControlPrefixesFollowTheirTable) {
    const std::pair<const wchar_t *, double> table[] = {
        {L"C0", 131800}, {L"C1", 131700}, {L"C2", 131500}, {L"C3", 131300}, {L"C4", 131100}, {L"C5", 133000},
        {L"C7", 134100}, {L"C8", 132100}, {L"C6", 0},      {L"C9", 0},      {L"D1", 0},      {L"C", 0}};
    for (const auto &[code, feature] : table)
        EXPECT_EQ(exchange::ControlPrefixCode(code), feature) << code;
}

TEST(CoordFile, ASurveyDataFileIsNumberedByItsLines) {
    const std::vector<CSurveyPoint> points =
        exchange::ReadSurveyDataPoints(
            FileText("P7,2600000.5,500000.25,12.5,房\r\n\r\nQ2,1,2\nX9,3,4,5,6,7\n"))
            .points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].number, 1);
    EXPECT_EQ(points[0].name, L"P7");
    EXPECT_EQ(points[0].north, 2600000.5);
    EXPECT_EQ(points[0].east, 500000.25);
    EXPECT_EQ(points[0].code, L"房");
    EXPECT_EQ(points[0].attribute, 1);
    EXPECT_EQ(points[1].number, 2);
    EXPECT_EQ(points[1].height, 0.0);
    EXPECT_EQ(points[2].number, 3);
    EXPECT_EQ(points[2].code, L"6");
}

} // namespace
