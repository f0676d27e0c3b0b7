// The calculators' report texts and stored rows as the field manual gives them, and the rows on disk:
// code page 936, CR LF, library first.
#include "calc/CalcReports.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

const CalcFlavour &F = QuarnoCalcFlavour();

TEST(CalcReports, InverseInBothVariants) {
    InverseResult r;
    // This is 0.000036 seconds short of a full circle, so four decimals would round the seconds up
    // to 60.0000. The plain variant cuts the digits and stays at 59.9999; the packed one carries
    // through minutes and degrees and wraps 360 to 0.
    r.azimuth = 359.99999999;
    r.distance = 12.5;
    r.heightDiff = -0.25;
    EXPECT_EQ(
        InverseReport(F, r, false),
        CString(L"坐标反算——计算成功\r\n方  位:359°59' 59.9999\"\r\n 距  离:12.5000\r\n 高  差:-0.2500\r\n"));
    // The packed variant carries the seconds that would print as 60.
    EXPECT_EQ(InverseReport(F, r, true),
              CString(L"坐标反算——计算成功\r\n 方  位:0.00.0000\r\n 距  离:12.5000\r\n 高  差:-0.2500\r\n"));
    r.azimuth = 45 + 3 / 60.0 + 7.5 / 3600.0;
    // The sum comes out a hair below 7.5 seconds, so cutting gives 07.4999. The CR LF in the
    // pattern also pins that this label has no blank before it, unlike the packed one.
    EXPECT_NE(InverseReport(F, r, false).Find(L"\r\n方  位:045°03' 07.4999\"\r\n"), -1);
    // Packed minutes and seconds follow each other without separator or zero padding: 3 and 7.5000
    // give 37.5000, and 30 and 0.0000 give 300.0000.
    EXPECT_NE(InverseReport(F, r, true).Find(L" 方  位:45.37.5000\r\n"), -1);
    r.azimuth = 45.5;
    EXPECT_NE(InverseReport(F, r, true).Find(L":45.300.0000\r\n"), -1);
}

TEST(CalcReports, PointAndDeflectionReports) {
    EXPECT_EQ(
        PointReport(F.distIntersect, true, L"J1", 5, -5),
        CString(L"测边交会计算——计算成功\r\n交会点名 :J1\r\n交会坐标X:5.0000\r\n交会坐标Y:-5.0000\r\n"));
    EXPECT_EQ(IntersectReport(F, L"JD", 3, 5, 9),
              CString(L"交会计算——计算成功\r\n交点点名 :JD\r\n交点坐标X:3.0000\r\n交点坐标Y:5.0000\r\n"));
    // Coordinates are rounded, not cut like the plain azimuth's seconds: 1.23456 becomes 1.2346.
    EXPECT_EQ(PointReport(F.forward, false, L"F", 1.23456, 2),
              CString(L"坐标正算——计算成功\r\n点名:F\r\n坐标X:1.2346\r\n坐标Y:2.0000\r\n"));
    EXPECT_EQ(DeflectionReport(F, 15, 5, 5, L"右偏:45.000000度", L"右偏: 45度0分0.0000秒"),
              CString(L"偏距计算——计算成功\r\n起点距:15.0000\r\n终点距:5.0000\r\n偏移距:5.0000\r\n"
                      L"偏转角:右偏:45.000000度\r\n偏转角:右偏: 45度0分0.0000秒\r\n"));
}

TEST(CalcReports, RowsKeepTheirFields) {
    CCoordPoint p{L"P1", 12.5, 500, 10, L"00000000"};
    EXPECT_EQ(LibraryRow(p), CString(L"0,P1,12.5000,500.0000,10.0000,00000000\r\n"));
    EXPECT_EQ(ResultRow(p), CString(L"P1,12.5000,500.0000,10.0000,00000000\r\n"));
    // Midpoint rows carry three decimals and a fixed height of 0.0, where the rows above have four
    // decimals throughout.
    EXPECT_EQ(MidpointLibraryRow(L"M1", 100.001, 200), CString(L"0,M1,100.001,200.000,0.0,00000000\r\n"));
    EXPECT_EQ(MidpointResultRow(L"M1", 100.001, 200), CString(L"M1,100.001,200.000,0.0,00000000\r\n"));
    // A comma or line break inside a name would split the row, so each such character becomes one
    // blank: the comma gives one, CR LF gives two.
    p.name = L"A,B\r\nC";
    EXPECT_EQ(ResultRow(p), CString(L"A B  C,12.5000,500.0000,10.0000,00000000\r\n"));
    EXPECT_EQ(JobLibraryPath(L"\\Project\\job1\\", L"job1.ini"), CString(L"\\Project\\job1\\job1.lib"));
}

TEST(CalcReports, RowsAreAppendedInCodePage936LibraryFirst) {
    platform::testing::TempDeviceRoot root;
    root.MakeFolder("Project/job1/result");
    const CString lib = L"\\Project\\job1\\job1.lib", res = L"\\Project\\job1\\result\\calcoord.dat";
    const CCoordPoint p{L"交点", 1, 2, 3, L"00000000"};
    ASSERT_TRUE(AppendResultRows(lib, LibraryRow(p), res, ResultRow(p)));
    // Appending the same point again adds a second row; nothing is merged or replaced.
    ASSERT_TRUE(AppendResultRows(lib, LibraryRow(p), res, ResultRow(p)));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(res, bytes));
    const std::string row = "\xBD\xBB\xB5\xE3,1.0000,2.0000,3.0000,00000000\r\n";
    EXPECT_EQ(bytes, row + row);
    ASSERT_TRUE(platform::ReadWholeFile(lib, bytes));
    EXPECT_EQ(bytes, "0," + row + "0," + row);
    // A library that cannot be written: nothing goes to the result file either.
    EXPECT_FALSE(AppendResultRows(L"\\Project\\nojob\\x.lib", LibraryRow(p), res, ResultRow(p)));
    ASSERT_TRUE(platform::ReadWholeFile(res, bytes));
    EXPECT_EQ(bytes, row + row);
}

} // namespace
