// Reading and rewriting the survey data file's lines for the survey point library. The lines are written
// by hand in the survey data file's layout: name, x, y, h, code, state, HRMS, VRMS, satellites, PDOP,
// time, two reserved values, antenna height, averaged epoch count, baseline.
#include "points/SurveyPointFile.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

const std::string kStoredLine =
    "P1,2600157.611,423391.430,20.000,TREE,10,0.012,0.020,12,0.90,02:15:05.25,0.0000,0.0000,1.800,0,124.567";

} // namespace

TEST(SurveyPointFile, ALineOfTheWriterComesBackByteForByte) {
    const std::string bytes = kStoredLine + "\r\n";
    const std::vector<SurveyPointRow> rows = ParseSurveyPointRows(bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields[kSurveyName], CString(L"P1"));
    EXPECT_EQ(rows[0].fields[kSurveyH], CString(L"20.000"));
    EXPECT_EQ(rows[0].fields[kSurveyCode], CString(L"TREE"));
    EXPECT_EQ(rows[0].fields[kSurveyState], CString(L"10"));
    EXPECT_EQ(rows[0].fields[kSurveyAntennaHeight], CString(L"1.800"));
    EXPECT_EQ(rows[0].rest, CString(L"0,124.567"));
    EXPECT_EQ(FormatSurveyPointRows(rows), bytes);
}

TEST(SurveyPointFile, ShortAndBlankPaddedLinesGiveTrimmedFieldsAndFourteenOnRewrite) {
    // Either CR or LF ends a line, and empty lines give no row. In P2 the eight commas after 9,
    // the sixth field, put 2.000 into the fourteenth.
    const std::vector<SurveyPointRow> rows =
        ParseSurveyPointRows("\r\n Q7 , 1.5 ,2\n\n\rP2,1,2,3,c,9,,,,,,,, 2.000 ,\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields[kSurveyName], CString(L"Q7"));
    EXPECT_EQ(rows[0].fields[kSurveyX], CString(L"1.5"));
    EXPECT_EQ(rows[0].fields[kSurveyY], CString(L"2"));
    for (int field = kSurveyH; field < kSurveyFieldCount; ++field)
        EXPECT_TRUE(rows[0].fields[field].IsEmpty()) << field;
    EXPECT_EQ(rows[1].fields[kSurveyAntennaHeight], CString(L"2.000"));
    EXPECT_TRUE(rows[1].rest.IsEmpty());
    // Each of the fourteen fields is written with a comma behind it, so a row with an empty rest
    // still ends in a comma.
    EXPECT_EQ(FormatSurveyPointRows(rows), "Q7,1.5,2,,,,,,,,,,,,\r\nP2,1,2,3,c,9,,,,,,,,2.000,\r\n");
}

TEST(SurveyPointFile, ChineseNamesAreReadFromCodePage936AndBrokenBytesBecomeQuestionMarks) {
    const std::string name = platform::ToGbk(L"测点一");
    // The lone lead byte \xB2 sits right before the line end: it has to become one question mark
    // while the line still ends there, or the second row would be lost.
    const std::vector<SurveyPointRow> rows = ParseSurveyPointRows(name + ",1,2,3,\xB2\r\n\xFF\xFE,5\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields[kSurveyName], CString(L"测点一"));
    EXPECT_EQ(rows[0].fields[kSurveyCode], CString(L"?"));
    EXPECT_FALSE(rows[1].fields[kSurveyName].IsEmpty());
    EXPECT_EQ(rows[1].fields[kSurveyX], CString(L"5"));
}

TEST(SurveyPointFile, ASeparatorTypedIntoANameCannotShiftTheFields) {
    std::vector<SurveyPointRow> rows = ParseSurveyPointRows(kStoredLine);
    rows[0].fields[kSurveyName] = L"A,B\r\nC";
    const std::vector<SurveyPointRow> again = ParseSurveyPointRows(FormatSurveyPointRows(rows));
    ASSERT_EQ(again.size(), 1u);
    // The comma turns into the full-width U+FF0C, and CR and LF into one blank each, hence two
    // blanks before C. Written as typed, they would add a field and a second line.
    EXPECT_EQ(again[0].fields[kSurveyName], CString(L"A\uFF0CB  C"));
    EXPECT_EQ(again[0].fields[kSurveyX], CString(L"2600157.611"));
    EXPECT_EQ(again[0].rest, CString(L"0,124.567"));
}

TEST(SurveyPointFile, LongLinesAreCutBetweenCharactersAtTheLineLimit) {
    SurveyPointRow row;
    // 300 characters of two bytes make 600 bytes. The cut at 500 leaves 250 whole characters and
    // drops the separators behind the name; CR LF comes on top of the limit.
    row.fields[kSurveyName] = CString(std::wstring(300, L'测').c_str());
    const std::string bytes = FormatSurveyPointRows({row});
    // size() is unsigned, so a shorter result would wrap in size() - 2 and make substr throw.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.size() - 2, 500u);
    EXPECT_EQ(platform::FromGbk(bytes.substr(0, bytes.size() - 2)),
              CString(std::wstring(250, L'测').c_str()));
}
