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
    EXPECT_EQ(FormatSurveyPointRows(rows), "Q7,1.5,2,,,,,,,,,,,,\r\nP2,1,2,3,c,9,,,,,,,,2.000,\r\n");
}

TEST(SurveyPointFile, ChineseNamesAreReadFromCodePage936AndBrokenBytesBecomeQuestionMarks) {
    const std::string name = platform::ToGbk(L"测点一");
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
    EXPECT_EQ(again[0].fields[kSurveyName], CString(L"A\uFF0CB  C"));
    EXPECT_EQ(again[0].fields[kSurveyX], CString(L"2600157.611"));
    EXPECT_EQ(again[0].rest, CString(L"0,124.567"));
}

TEST(SurveyPointFile, LongLinesAreCutBetweenCharactersAtTheLineLimit) {
    SurveyPointRow row;
    row.fields[kSurveyName] = CString(std::wstring(300, L'测').c_str());
    const std::string bytes = FormatSurveyPointRows({row});
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.size() - 2, 500u);
    EXPECT_EQ(platform::FromGbk(bytes.substr(0, bytes.size() - 2)),
              CString(std::wstring(250, L'测').c_str()));
}

// A correction carried into the raw data file, written by hand in its layout: name, latitude, longitude,
// height, code, antenna height, state, HRMS, VRMS, satellites, PDOP, time, kind. Only the corrected
// point's lines change, in their name, code and antenna height; the header, another point of the same name
// at another time, and the line ends stay byte for byte.
TEST(SurveyPointFile, ACorrectionReachesOnlyThePointsRawLines) {
    const std::string header =
        "Rem Version      Lumvex2.0 Ver: 2026.12.14\r\n"
        "Rem BaseStation  0.000  0.000  0.000  0.00000000  0.00000000  0.000  0000\r\n";
    const std::string other = "P2,23.06,113.18,35.120,tree,1.500,10,0.012,0.020,12,1.500,10:20:00.00,1\r\n";
    const std::string sameNameEarlier =
        "P1,23.05,113.17,31.000,tree,1.500,10,0.012,0.020,12,1.500,09:00:00.00,1\r\n";
    const std::string point = "P1,23.06,113.18,35.120,tree,1.500,10,0.012,0.020,12,1.500,10:15:05.25,1\r\n";
    const std::string bytes = header + sameNameEarlier + point + other;
    SurveyPointRow before = ParseSurveyPointRows(
        "P1,2555839.4784,428279.7471,28.620,tree,10,0.012,0.020,12,1.500,10:15:05.25,0.0000,0.0000,1.500\r\n")
        [0];
    SurveyPointRow after = before;
    after.fields[kSurveyName] = L"Q1";
    after.fields[kSurveyCode] = L"电杆";
    after.fields[kSurveyAntennaHeight] = L"2.000";
    const std::string corrected = "Q1,23.06,113.18,35.120," + platform::ToGbk(L"电杆") +
                                  ",2.000,10,0.012,0.020,12,1.500,10:15:05.25,1\r\n";
    EXPECT_EQ(CorrectRawPointLines(bytes, before, after, false),
              header + sameNameEarlier + corrected + other);
    // An averaged point's epochs have times of their own: with no other point of the name, all its lines.
    const std::string epoch = "P1,23.06,113.18,35.130,tree,1.500,10,0.012,0.020,12,1.500,10:15:04.25,3\r\n";
    const std::string epochCorrected = "Q1,23.06,113.18,35.130," + platform::ToGbk(L"电杆") +
                                       ",2.000,10,0.012,0.020,12,1.500,10:15:04.25,3\r\n";
    EXPECT_EQ(CorrectRawPointLines(header + epoch + point + other, before, after, true),
              header + epochCorrected + corrected + other);
}
