// The format conversion's ten layouts against lines written by hand, and its DXF drawing as two real DXF
// readers see it: GDAL's ogrinfo and Python's ezdxf.
#include "quarno/exchange/FormatConvert.h"
#include "ExchangeTestSupport.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ExternalTools.h"
#include "platform/testing/ReferenceTool.h"
#include "quarno/exchange/PostProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using exchange_test::FileText;

// Feeds short survey texts to ConvertPointText under layout codes 1 to 10 and compares the bytes,
// line count and count of changed texts it returns. A source line holds name, north, east, height
// and code, parted by commas, and may end with an empty code, as P2's does. Layout 9, the DXF
// drawing, is also written to a temporary file and read back through external programs, whose
// printed output is parsed line by line. The last test checks a UTF-8 source in ConvertPointText
// and in RawToPlane.
const std::string kSource = "P1,300,500,12,tree\nP2,310.5,520.25,13.5,\n";

// Numbers are copied as text, so 520.25 keeps its two decimals and 300 gains none. Codes 1 to 6
// come in twos, a comma layout and then the same order with blanks. P2's empty code keeps its
// place: two blanks in a row in layouts 2 and 4, a trailing blank in 6. Layout 7 leaves the code
// out and repeats the height four times.
TEST(FormatConvert, TheDelimitedLayoutsCopyTheFieldsInTheirOrder) {
    const std::pair<int, const char *> cases[] = {
        {1, "P1,tree,500,300,12\nP2,,520.25,310.5,13.5\n"},
        {2, "P1 tree 500 300 12\nP2  520.25 310.5 13.5\n"},
        {3, "P1,tree,300,500,12\nP2,,310.5,520.25,13.5\n"},
        {4, "P1 tree 300 500 12\nP2  310.5 520.25 13.5\n"},
        {5, "P1,300,500,12,tree\nP2,310.5,520.25,13.5,\n"},
        {6, "P1 300 500 12 tree\nP2 310.5 520.25 13.5 \n"},
        {7, "P1,500,300,12,12,12,12\nP2,520.25,310.5,13.5,13.5,13.5,13.5\n"},
    };
    for (const auto &[code, expected] : cases) {
        const exchange::ConvertOutput out = exchange::ConvertPointText(FileText(kSource), code);
        EXPECT_EQ(out.bytes, FileText(expected)) << code;
        EXPECT_EQ(out.lines, 2) << code;
    }
}

// A name or code with a blank, a '"' or a tab stays one field: no '"' in any layout that writes it, no blank
// or tab in the blank-separated ones. ZDM and DXF write no such field and change nothing.
TEST(FormatConvert, OddNamesAndCodesStayOneFieldInEveryLayout) {
    // The quote becomes a full-width one and, in the blank-separated layouts, a blank or tab
    // becomes an underscore. The count is of fields, not characters: the second code has both a
    // quote and a tab but adds one, so layout 2 gives 4 for two names and two codes. Layout 7
    // writes no codes and counts only the second name.
    const std::string source = "A 1,300,500,12,房 角\n\"T2,310,520,13,\"c\tx\n";
    const struct {
        int code;
        const char *expected;
        int changed;
    } cases[] = {
        {1, "A 1,房 角,500,300,12\n＂T2,＂c\tx,520,310,13\n", 2},
        {2, "A_1 房_角 500 300 12\n＂T2 ＂c_x 520 310 13\n", 4},
        {3, "A 1,房 角,300,500,12\n＂T2,＂c\tx,310,520,13\n", 2},
        {4, "A_1 房_角 300 500 12\n＂T2 ＂c_x 310 520 13\n", 4},
        {5, "A 1,300,500,12,房 角\n＂T2,310,520,13,＂c\tx\n", 2},
        {6, "A_1 300 500 12 房_角\n＂T2 310 520 13 ＂c_x\n", 4},
        {7, "A 1,500,300,12,12,12,12\n＂T2,520,310,13,13,13,13\n", 1},
        {8, "", 0}, // codes that are no chainage: no profile row
    };
    for (const auto &c : cases) {
        const exchange::ConvertOutput out = exchange::ConvertPointText(FileText(source), c.code);
        EXPECT_EQ(out.bytes, FileText(c.expected)) << c.code;
        EXPECT_EQ(out.changedTexts, c.changed) << c.code;
    }
    EXPECT_EQ(exchange::ConvertPointText(FileText(source), 9).changedTexts, 0);
}

// The blank line ends the reading, so B is not converted although it is well formed. In the bare
// line feed check the code is cd, because dropping one character too many at the line end, as if a
// carriage return stood there, would leave c.
TEST(FormatConvert, LinesEndAtTheFirstBlankLineAndTheLastLineNeedsNoLineFeed) {
    EXPECT_EQ(exchange::ConvertPointText(FileText("A,1,2,3,c\n\nB,4,5,6,d\n"), 5).lines, 1);
    EXPECT_EQ(exchange::ConvertPointText(FileText("A,1,2,3,c\nB,4,5,6,d"), 5).lines, 2);
    // A file with bare line feeds loses no character.
    EXPECT_EQ(exchange::ConvertPointText("A,1,2,3,cd\n", 5).bytes, "A,1,2,3,cd\r\n");
    EXPECT_EQ(exchange::ConvertPointText("", 5).lines, 0);
}

// DK2+150 is 2 * 1000 + 150 = 2150, so DK2+175.5 lies 25.5 further on and the plain number 2300
// lies 150 further. Heights are differences as well: 12.25 - 10 = 2.25 and 9 - 10 = -1. The first
// row is a bare 0 0, the others have four decimals.
TEST(FormatConvert, ZdmGivesChainageAndHeightDifferencesFromTheFirstPoint) {
    EXPECT_EQ(
        exchange::ConvertPointText(FileText("A,0,0,10,DK2+150\nB,0,0,12.25,DK2+175.5\nC,0,0,9,2300\n"), 8)
            .bytes,
        FileText("0 0\n25.5000   2.2500\n150.0000   -1.0000\n"));
    EXPECT_EQ(exchange::ZdmChainage(L"DK12+003.5"), 12003.5);
    EXPECT_EQ(exchange::ZdmChainage(L"875.25"), 875.25);
}

// The name picks the heading and, for pipes, the code picks the block: DN100 gets one &PIPE with
// the count 2 and DN50 another with 1. The other headings appear even when no point belongs to
// them, but an empty source gives no output at all. Points are written east first, with three
// decimals.
TEST(FormatConvert, ThePipelineLayoutGroupsPipesByCodeAndWritesEveryHeading) {
    const std::string source = "pipe,100,200,0,DN100\npipe,101,201,0,DN100\npipe,102,202,0,DN50\n"
                               "fire,103,203,0,\nuser,104.5,204.25,0,\n";
    EXPECT_EQ(exchange::ConvertPointText(FileText(source), 10).bytes,
              FileText("&PIPE\nDN100\n\n\n\n\n2\n200.000,100.000\n201.000,101.000\n\n"
                       "&PIPE\nDN50\n\n\n\n\n1\n202.000,102.000\n\n"
                       "&VALVE\n\n"
                       "&FIRE\n203.000,103.000\n\n"
                       "&NE\n\n&METER\n\n&GAS\n\n"
                       "&USER\n204.250,104.500\n\n"));
    EXPECT_EQ(exchange::ConvertPointText("", 10).bytes, "");
}

// The point takes handle 1 and its label handle 2, so $HANDSEED, the next free handle, must be 3.
// The label stands 2.5 east of the point, at 502.5, with height 2 and elevation 0.
TEST(FormatConvert, TheDxfDrawingHasAPointAndALabelPerSourceLine) {
    const std::string dxf = exchange::ConvertPointText(FileText("P1,300,500,12,tree\n"), 9).bytes;
    EXPECT_NE(
        dxf.find(FileText("  9\n$HANDSEED\n  5\n3\n  0\nENDSEC\n"
                          " 0\nSECTION\n 2\nENTITIES\n 0\nPOINT\n  5\n1\n  8\n0\n 62\n4\n 10\n500.0000\n"
                          " 20\n300.0000\n 30\n12.0000\n  0\nTEXT\n  5\n2\n  8\n0\n 10\n502.5000\n"
                          " 20\n300.0000\n 30\n0.0\n 40\n2\n1\nP1\n 0\nENDSEC\n 0\nEOF\n")),
        std::string::npos)
        << dxf;
}

// ---- Real readers ----

using platform::testing::HaveCommand;
using platform::testing::RunCommand;

// Drawings of 12 and 1 000 points, labels in Chinese and Latin letters.
class DxfReaders : public ::testing::TestWithParam<int> {
protected:
    // Point i lies at east 500000 + 2i + 0.5 and north 2600000 + i + 0.125, with height i % 50 +
    // 0.25; point 3 is at 500006.5, 2600003.125, 3.25. These fractions are exact in binary and fit
    // the four decimals of the drawing, so the readers' values can be compared without a tolerance
    // of their own.
    void SetUp() override {
        std::string source;
        for (int i = 0; i < Count(); ++i)
            source += "点" + std::to_string(i) + "," + std::to_string(2600000 + i) + ".125," +
                      std::to_string(500000 + 2 * i) + ".5," + std::to_string(i % 50) + ".25,code\n";
        const exchange::ConvertOutput out = exchange::ConvertPointText(FileText(source), 9);
        ASSERT_EQ(out.lines, Count());
        // The process id and the point count keep runs side by side from sharing a file.
        m_path = std::filesystem::temp_directory_path() /
                 ("quarno-convert-" + std::to_string(::getpid()) + "-" + std::to_string(Count()) + ".dxf");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a reader opens it.
        std::ofstream(m_path, std::ios::binary) << out.bytes;
    }
    void TearDown() override { std::filesystem::remove(m_path); }
    int Count() const { return GetParam(); }
    std::filesystem::path m_path;
};

TEST_P(DxfReaders, GdalSeesEveryPointAndLabelWhereItBelongs) {
    if (!HaveCommand("ogrinfo --version"))
        SUITE_REFERENCE_MISSING(
            "GDAL's ogrinfo is not installed (Debian package gdal-bin; scripts/deps installs it)");
    const std::string out = RunCommand("ogrinfo -ro -al -q '" + m_path.string() + "'");
    int points = 0, labels = 0;
    std::istringstream lines(out);
    std::string line, pendingText;
    // Points and labels both print a POINT Z geometry. A label prints its Text field before it, so
    // a remembered text marks the next geometry as a label; it must be cleared afterwards or the
    // following point would be taken for one. The counters double as indexes, which relies on the
    // entities coming in source order.
    while (std::getline(lines, line)) {
        if (line.find("Text (String) = ") != std::string::npos)
            pendingText = line.substr(line.find("= ") + 2);
        double x = 0, y = 0, z = 0;
        if (std::sscanf(line.c_str(), "  POINT Z (%lf %lf %lf)", &x, &y, &z) != 3)
            continue;
        if (pendingText.empty()) {
            const int i = points++;
            EXPECT_DOUBLE_EQ(x, 500000 + 2 * i + 0.5) << line;
            EXPECT_DOUBLE_EQ(y, 2600000 + i + 0.125) << line;
            EXPECT_DOUBLE_EQ(z, i % 50 + 0.25) << line;
        } else {
            const int i = labels++;
            EXPECT_EQ(pendingText, "点" + std::to_string(i));
            EXPECT_DOUBLE_EQ(x, 500000 + 2 * i + 0.5 + 2.5) << line;
            EXPECT_DOUBLE_EQ(y, 2600000 + i + 0.125) << line;
            pendingText.clear();
        }
    }
    EXPECT_EQ(points, Count()) << out.substr(0, 2000);
    EXPECT_EQ(labels, Count());
}

// ezdxf's plain reader with its audit, and its recover module (the reader for damaged drawings, which keys
// entities by their handles): both keep every point and every label, and find nothing to mend.
TEST_P(DxfReaders, EzdxfAndItsRecoverKeepEveryPointAndLabelAndFindNothingToMend) {
    if (!HaveCommand("/usr/bin/python3 -c 'import ezdxf'"))
        SUITE_REFERENCE_MISSING(
            "Python's ezdxf is not installed (Debian package python3-ezdxf; scripts/deps installs it)");
    // The script prints one POINT or TEXT line per entity, and AUDIT and FIXES lines with a count.
    for (const char *mode : {"read", "recover"}) {
        const std::string out =
            RunCommand("/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/quarno_exchange/dxf_entities.py' '" +
                       m_path.string() + "' " + mode);
        std::istringstream lines(out);
        std::string line;
        int points = 0, labels = 0;
        bool audited = false;
        while (std::getline(lines, line)) {
            double x = 0, y = 0, z = 0, height = 0;
            // The width 63 in the scan below leaves room for the closing zero.
            char text[64] = {};
            if (std::sscanf(line.c_str(), "POINT %lf %lf %lf", &x, &y, &z) == 3) {
                const int i = points++;
                EXPECT_DOUBLE_EQ(x, 500000 + 2 * i + 0.5) << mode;
                EXPECT_DOUBLE_EQ(y, 2600000 + i + 0.125) << mode;
                EXPECT_DOUBLE_EQ(z, i % 50 + 0.25) << mode;
            } else if (std::sscanf(line.c_str(), "TEXT %lf %lf %lf %lf %63s", &x, &y, &z, &height, text) ==
                       5) {
                const int i = labels++;
                EXPECT_EQ(std::string(text), "点" + std::to_string(i)) << mode;
                // 3.0 is the point's own 0.5 plus the label's offset of 2.5.
                EXPECT_DOUBLE_EQ(x, 500000 + 2 * i + 3.0) << mode;
                EXPECT_DOUBLE_EQ(y, 2600000 + i + 0.125) << mode;
                EXPECT_DOUBLE_EQ(height, 2.0) << mode;
            } else if (line.rfind("AUDIT ", 0) == 0) {
                audited = true;
                EXPECT_EQ(line, "AUDIT 0") << mode;
            } else if (line.rfind("FIXES ", 0) == 0) {
                EXPECT_EQ(line, "FIXES 0") << mode;
            }
        }
        // The checks in the loop run only for lines that were printed, so empty output would pass
        // them; the totals and the audited flag make it fail.
        EXPECT_EQ(points, Count()) << mode << "\n" << out.substr(0, 2000);
        EXPECT_EQ(labels, Count()) << mode;
        EXPECT_TRUE(audited) << mode << "\n" << out.substr(0, 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(PointCounts, DxfReaders, ::testing::Values(12, 1000));

} // namespace

// A source saved as UTF-8 with its byte order mark: the mark is no part of the first name, the Chinese
// names and codes stay as written, in the conversion and in the post-processing alike.
TEST(FormatConvert, ASourceSavedAsUtf8WithItsMarkKeepsItsNamesAndCodes) {
    const std::string mark = "\xEF\xBB\xBF";
    EXPECT_EQ(exchange::ConvertPointText(mark + platform::ToUtf8(L"桩1,300,500,12,房角\r\n"), 5).bytes,
              platform::ToGbk(L"桩1,300,500,12,房角\r\n"));
    // Only the name and code are compared below, not the coordinates computed with this setup.
    exchange::PostProcessSetup setup;
    setup.working.szdDa = 6378245.0;
    setup.working.szdDf = 298.3;
    setup.working.szdCenter = 114.0;
    setup.working.szlTy = 500000;
    const std::string raw = platform::ToUtf8(L"桩1,23.0600000000,113.1800000000,35.120,房角,1.500\r\n");
    const std::string out =
        exchange::RawToPlane(mark + raw, setup, exchange::PlaneLayout::ResultFile, false).bytes;
    // In code page 936 the Chinese character takes two bytes, so the name and its comma are four.
    // A mark left in front would shift them.
    EXPECT_EQ(out.substr(0, 4), platform::ToGbk(L"桩1,")) << out;
    EXPECT_NE(out.find(platform::ToGbk(L",房角,")), std::string::npos) << out;
}
