// The arithmetic of the measuring tools against values worked out by hand: azimuths in packed d.mmss
// (never 60 seconds or 60 minutes), distances, the trapezoid area of the area list, the numbers of a batch
// text, and the HTML report's bytes against a file written by hand from its documented layout.
#include "quarno/view/MeasureMath.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ExternalTools.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "quarno/view/CAreaReportWriter.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTextDocument>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct AzimuthCase {
    const char *what;
    double degrees; // direction clockwise from north
    const wchar_t *d, *m, *s;
};

TEST(Azimuth, PackedTextsSplitIntoDegreesMinutesAndSeconds) {
    const AzimuthCase cases[] = {
        {"due east", 90.0, L"90", L"00", L"00"},
        {"due north reads 360", 0.0, L"360", L"00", L"00"},
        {"due west", 270.0, L"270", L"00", L"00"},
        {"due south", 180.0, L"180", L"00", L"00"},
        // atan2(30, 40) = 36.869897646 degrees = 36°52'11.63".
        {"3-4-5 triangle", std::atan2(30.0, 40.0) * 180 / std::numbers::pi, L"36", L"52", L"12"},
        // 10°59'59.7" rounds up to the next whole minute and degree, never to 59'60".
        {"seconds carry", 10 + 59 / 60.0 + 59.7 / 3600, L"11", L"00", L"00"},
        {"minutes carry", 44 + 59 / 60.0 + 59.9 / 3600, L"45", L"00", L"00"},
        {"just below a minute", 12 + 30 / 60.0 + 59.4 / 3600, L"12", L"30", L"59"},
    };
    for (const AzimuthCase &c : cases) {
        SCOPED_TRACE(c.what);
        const double a = c.degrees * std::numbers::pi / 180;
        const double n1 = 2563000.0, e1 = 438000.0;
        const AzimuthTexts t = FormatAzimuth(n1, e1, n1 + 100 * std::cos(a), e1 + 100 * std::sin(a));
        EXPECT_EQ(t.degrees.str(), c.d);
        EXPECT_EQ(t.minutes.str(), c.m);
        EXPECT_EQ(t.seconds.str(), c.s);
    }
}

TEST(Distance, HorizontalAndSlopeFromTheCoordinateDifferences) {
    EXPECT_DOUBLE_EQ(HorizontalDistance(10.0, 20.0, 14.0, 23.0), 5.0);
    // 5 m across and 12 m up: 13 m along the slope.
    EXPECT_DOUBLE_EQ(SlopeDistance(10.0, 20.0, 100.0, 14.0, 23.0, 112.0), 13.0);
}

TEST(AreaList, RowsReadBackToTheirThreeDecimalValues) {
    const CString row = AreaRowText(12, 2563100.25, 438200.125, 41.3);
    EXPECT_EQ(row.str(), L"12: 2563100.250 438200.125  41.300   ");
    double x = 0, y = 0;
    ASSERT_TRUE(ReadAreaRowXY(row, x, y));
    EXPECT_DOUBLE_EQ(x, 2563100.25);
    EXPECT_DOUBLE_EQ(y, 438200.125);
    // Values beyond three decimals are cut when read back, as the list shows them.
    ASSERT_TRUE(ReadAreaRowXY(AreaRowText(0, 1.23456, -7.5, 0), x, y));
    EXPECT_DOUBLE_EQ(x, 1.235);
    EXPECT_DOUBLE_EQ(y, -7.5);
    EXPECT_FALSE(ReadAreaRowXY(L"no colon", x, y));
    const AreaReportRow r = ReadAreaReportRow(L"7: 2563060.250 438240.125  -2.500   ");
    EXPECT_EQ(r.name.str(), L"7");
    EXPECT_DOUBLE_EQ(r.x, 2563060.25);
    EXPECT_DOUBLE_EQ(r.y, 438240.125);
    EXPECT_DOUBLE_EQ(r.h, -2.5);
}

TEST(AreaList, TrapezoidAreaOfTheClosedRing) {
    struct Case {
        const char *what;
        std::vector<AreaVertex> ring;
        double area;
    };
    const Case cases[] = {
        {"unit square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0},
        {"the same square the other way round", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1.0},
        {"one row", {{5, 5}}, 0.0},
        {"two rows", {{0, 0}, {3, 4}}, 0.0},
        {"right triangle 4 by 3", {{0, 0}, {4, 0}, {0, 3}}, 6.0},
        // Half-plane shoelace by hand: an L of three unit squares.
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0},
        // A crossed bow tie: the two triangles cancel.
        {"self-crossing ring gives the net area", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0.0},
        {"a parcel at grid size",
         {{2563100.25, 438200.125}, {2563100.25, 438240.125}, {2563060.25, 438240.125}},
         800.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(RingArea(c.ring), c.area, 1e-6);
    }
    // 666.667 m² is one mu for "计算", 666.67 m² for a picked closed line.
    EXPECT_NEAR(1.0 / kMuPerSquareMetre, 666.667, 1e-9);
    EXPECT_NEAR(1.0 / kMuPerSquareMetrePick, 666.67, 1e-9);
}

TEST(AreaList, BatchTextGivesPointPositionsUntilOneIsOutsideTheList) {
    struct Case {
        const wchar_t *text;
        int count;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {L"1,3,5-7", 10, {1, 3, 5, 6, 7}},
        {L"2-1", 10, {}},
        {L"1,,3", 10, {1}},
        {L"1,2,3,4,5,6", 10, {1, 2, 3, 4, 5}},
        {L"4,9,2", 8, {4}},
        {L"0,1", 8, {}},
        {L"-3", 8, {}},
        {L"3-2000000000", 5, {3, 4, 5}},
        {L"", 5, {}},
        {L" 2 , 4- 5", 8, {2, 4, 5}},
    };
    for (const Case &c : cases) {
        std::vector<int> numbers = {99};
        EXPECT_TRUE(ExpandPointBatch(c.text, c.count, numbers)) << CString(c.text).GetString();
        EXPECT_EQ(numbers, c.numbers) << CString(c.text).GetString();
    }
}

// A field that is neither a whole number nor a range of two names no points: the text is refused whole,
// also where its other fields name points, instead of being read as far as it is a number ("1e3" as 1).
TEST(AreaList, BatchTextWithAFieldThatIsNoWholeNumberNamesNoPoints) {
    for (const wchar_t *text :
         {L"1e3", L"1.5", L"abc", L"1,2,x", L"2-", L"-", L"1-2-3", L"0x3", L"1,1e3-4"}) {
        std::vector<int> numbers = {99};
        EXPECT_FALSE(ExpandPointBatch(text, 2000, numbers)) << CString(text).GetString();
        EXPECT_TRUE(numbers.empty()) << CString(text).GetString();
    }
}

TEST(AreaReport, BytesMatchTheHandWrittenReportAndReadAsHtml) {
    CAreaReportWriter writer;
    const CString rows[] = {AreaRowText(12, 2563100.25, 438200.125, 41.3),
                            AreaRowText(0, 2563100.25, 438240.125, 0),
                            AreaRowText(7, 2563060.25, 438240.125, -2.5)};
    std::vector<AreaVertex> ring;
    for (const CString &row : rows) {
        writer.m_points.push_back(ReadAreaReportRow(row));
        AreaVertex v;
        ASSERT_TRUE(ReadAreaRowXY(row, v.x, v.y));
        ring.push_back(v);
    }
    const double area = RingArea(ring);
    CString item;
    item.Format(L"面积(平方米),%.4f", area);
    writer.m_items.push_back(item);
    item.Format(L"面积(亩),%.4f", area * kMuPerSquareMetre);
    writer.m_items.push_back(item);

    std::ifstream in(std::string(SUITE_TEST_DATA) + "/quarno/area-report.htm", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string html = writer.Html();
    EXPECT_EQ(html, expected);

    platform::testing::EnsureOffscreenApp();
    QTextDocument doc;
    doc.setHtml(QString::fromStdWString(platform::FromGbk(html).str()));
    const QString text = doc.toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Quarno面积计算成果")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("北坐标")));
    EXPECT_TRUE(text.contains("438240.125"));
    EXPECT_TRUE(text.contains("1.2000"));
}

// Names and texts that hold the characters of markup read back as they were, Chinese included: xmllint's
// HTML reader takes the code page from the page's own declaration.
TEST(AreaReport, AnHtmlReaderGetsBackEveryTextAndItsChinese) {
    if (!platform::testing::HaveCommand("xmllint --version"))
        SUITE_REFERENCE_MISSING("xmllint is missing (libxml2-utils; scripts/deps installs it)");
    CAreaReportWriter writer;
    writer.m_strCaption = L"<b>地块\"1\"</b>";
    const wchar_t *const names[] = {L"A&B", L"<c>", L"\"d\"", L"点</td>&amp;"};
    for (const wchar_t *name : names)
        writer.m_points.push_back(AreaReportRow{name, 1.5, 2.5, 3.5});
    writer.m_items.push_back(L"面积<平方米>,1&2");
    platform::testing::TempDeviceRoot root;
    writer.SetFileName(L"\\report.htm");
    ASSERT_TRUE(writer.Write());
    const std::filesystem::path path = root.HostPath("report.htm");
    const auto read = [&](const std::string &xpath) {
        return platform::testing::RunCommandLine("xmllint --html --xpath " +
                                                 platform::testing::ShellWord(xpath) + " " +
                                                 platform::testing::ShellWord(path.string()));
    };
    EXPECT_EQ(read("string(//table[1]/caption)"), "<b>地块\"1\"</b>");
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(read("normalize-space(//table[1]/tr[" + std::to_string(i + 2) + "]/td[1])"),
                  platform::ToUtf8(names[i]))
            << i;
    EXPECT_EQ(read("normalize-space(//table[1]/tr[2]/td[4])"), "3.500");
    EXPECT_EQ(read("normalize-space(//table[2]/tr[1]/th)"), "面积<平方米>");
    EXPECT_EQ(read("normalize-space(//table[2]/tr[1]/td)"), "1&2");
}

} // namespace
