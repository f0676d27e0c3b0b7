// The point library files against lines written by hand from their documented layout, and raw data
// imports against grid values from PROJ's cs2cs.
#include "points/PointLibraryFiles.h"
#include "platform/CodePage.h"
#include "platform/testing/TempDeviceRoot.h"
#include "points/PointFind.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace pointlib;

// Builds a point to store or to compare with as a whole. x is the northing and y the easting, as
// the projected references of the raw data test show.
CLibraryPoint Point(int kind, const wchar_t *name, double x, double y, double h, const wchar_t *code) {
    CLibraryPoint p;
    p.kind = kind;
    p.name = name;
    p.x = x;
    p.y = y;
    p.h = h;
    p.code = code;
    return p;
}

// The project of the raw data tests: Krassovsky ellipsoid, central meridian 114, false easting 500 km.
CCoordTransform ProjectTransform() {
    CCoordTransform t;
    // The cs2cs references in the raw data test were computed with these same figures, so a change
    // here makes them wrong.
    t.SetEllipsoid(6378245.0, 298.3);
    t.SetProjection(0.0, 500000.0, 114.0, 1.0, 0.0, 0.0);
    return t;
}

// Known and source points are added in turn, yet the one source point comes out first and the
// known points follow in the order they were added.
TEST(CoordLibraryFile, WritesEachPointAsTheDocumentedLineSourcePointsFirst) {
    CoordLibrary library;
    library.known.push_back(Point(0, L"PT", 10, 20, 0, L"00000000"));
    library.source.push_back(Point(1, L"控制点A", 2563123.4567, 438000.1, 35.25, L"界址"));
    // -1.0005 is written as -1.000 because the nearest double lies slightly closer to zero, and
    // 0.0004 rounds to 0.000. The empty code still leaves its comma, so the line keeps six fields.
    library.known.push_back(Point(5, L"K5", -1.0005, 0.0004, 12, L""));
    const std::string expected = platform::ToGbk(L"1,控制点A,2563123.457,438000.100,35.250,界址\r\n") +
                                 "0,PT,10.000,20.000,0.000,00000000\r\n"
                                 "5,K5,-1.000,0.000,12.000,\r\n";
    EXPECT_EQ(CoordLibraryBytes(library), expected);
}

// Kind 1 goes to the source points, while kinds 0, 2 and 5 go to the known points with their kind
// kept. The input mixes CR LF, bare LF and a last bare CR, and the seventh field of D is dropped.
TEST(CoordLibraryFile, ReadsKindsNamesAndAnyDecimalTextAcrossEmptyLines) {
    const std::string bytes =
        "1,A,1.5,2.5,3.5,C1\r\n\r\n\n0,B,4.0,5.0,6.0,\r\n2,C,0.0,7,8.25,X\n5,D,1,2,3,Y,extra\r";
    const CoordLibrary library = ReadCoordLibrary(bytes);
    ASSERT_EQ(library.source.size(), 1u);
    EXPECT_EQ(library.source[0], Point(1, L"A", 1.5, 2.5, 3.5, L"C1"));
    ASSERT_EQ(library.known.size(), 3u);
    EXPECT_EQ(library.known[0], Point(0, L"B", 4, 5, 6, L""));
    EXPECT_EQ(library.known[1], Point(2, L"C", 0, 7, 8.25, L"X"));
    EXPECT_EQ(library.known[2], Point(5, L"D", 1, 2, 3, L"Y"));
    EXPECT_TRUE(library.unread.empty());
    // Kind 2 and kind 5 are written back as read.
    EXPECT_EQ(CoordLibraryLine(library.known[1]), "2,C,0.000,7.000,8.250,X\r\n");
}

// Three ways to fail: a coordinate that is no number, a kind that is no number, and a line with
// too few fields. None of them stops the reading, as LAST after them is still read.
TEST(CoordLibraryFile, ALineThatDoesNotParseIsReportedKeptOutAndWrittenBackUnchanged) {
    const std::string bytes = "0,GOOD,1,2,3,C\r\n"
                              "0,NOX,abc,2,3,C\r\n"
                              "x,BADKIND,1,2,3,C\r\n"
                              "0,SHORT,1,2\r\n"
                              "0,LAST,4,5,6,C\r\n";
    CoordLibrary library = ReadCoordLibrary(bytes);
    ASSERT_EQ(library.known.size(), 2u);
    EXPECT_EQ(library.known[0].name, CString(L"GOOD"));
    EXPECT_EQ(library.known[1].name, CString(L"LAST"));
    // Line numbers count from 1 and include the lines that were read, so the user can find them in
    // the file.
    EXPECT_EQ(library.unread.numbers, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(UnreadLinesText(library.unread), CString(L"文件第2、3、4行格式错误,未读入!"));
    // Removing a point must not disturb the unread lines, which are written after the remaining
    // points. GOOD is formatted anew with three decimals, while the unread lines keep their bytes.
    library.known.pop_back();
    EXPECT_EQ(CoordLibraryBytes(library), "0,GOOD,1.000,2.000,3.000,C\r\n"
                                          "0,NOX,abc,2,3,C\r\n"
                                          "x,BADKIND,1,2,3,C\r\n"
                                          "0,SHORT,1,2\r\n");
}

// A double ends near 1.8e308. Taken in as infinity, such a number could not be written back in its
// own digits, so the line has to go the way of the unread ones.
TEST(CoordLibraryFile, ANumberBeyondTheDoubleRangeIsALineThatCannotBeReadAndIsWrittenBackAsItWas) {
    const std::string big = "1" + std::string(400, '0');
    // Two texts are too large by their exponent, one of them negative; the third is a 1 with 400
    // zeros, which overflows with no exponent to show it.
    for (const std::string &number : {std::string("1e999"), std::string("-1e999"), big}) {
        const std::string bad = "0,BIG,1," + number + ",3,C";
        CoordLibrary library = ReadCoordLibrary("0,GOOD,1,2,3,C\r\n" + bad + "\r\n");
        ASSERT_EQ(library.known.size(), 1u) << number;
        EXPECT_EQ(library.unread.numbers, std::vector<int>{2}) << number;
        EXPECT_EQ(CoordLibraryBytes(library), "0,GOOD,1.000,2.000,3.000,C\r\n" + bad + "\r\n");
    }
}

TEST(CoordLibraryFile, ACommaOrLineBreakInANameOrCodeCannotShiftTheFields) {
    CoordLibrary library;
    library.known.push_back(Point(0, L"A,B", 1, 2, 3, L"line\r\nbreak,x"));
    const std::string bytes = CoordLibraryBytes(library);
    // The comma becomes the full-width comma, and CR and LF become one blank each, hence the two
    // blanks. Left alone, the comma in the name would put B where x is read, and the line would
    // not parse.
    EXPECT_EQ(bytes, platform::ToGbk(L"0,A，B,1.000,2.000,3.000,line  break，x\r\n"));
    const CoordLibrary back = ReadCoordLibrary(bytes);
    ASSERT_EQ(back.known.size(), 1u);
    EXPECT_DOUBLE_EQ(back.known[0].h, 3.0);
    // The replacement is not undone on reading: the code comes back with the full-width comma and
    // the blanks.
    EXPECT_EQ(back.known[0].code, CString(L"line  break，x"));
}

// Name and code take 300 bytes each in GBK, two per character, so either alone exceeds the limit.
// The texts must give way, not the end of the line, because the coordinates stand after the name.
TEST(CoordLibraryFile, AVeryLongNameIsCutSoTheLineStaysWithinTwoHundredBytes) {
    CoordLibrary library;
    library.known.push_back(Point(0, CString(std::wstring(150, L'点').c_str()), 2563123.457, 438000.1, 35.25,
                                  CString(std::wstring(150, L'码').c_str())));
    const std::string line = CoordLibraryLine(library.known[0]);
    // The 200 bytes include the CR LF, which CoordLibraryLine returns as part of the line.
    EXPECT_LE(line.size(), 200u);
    const CoordLibrary back = ReadCoordLibrary(line);
    ASSERT_EQ(back.known.size(), 1u);
    // The coordinate comes back whole to its three decimals, which shows that the cut did not
    // reach the numbers.
    EXPECT_DOUBLE_EQ(back.known[0].x, 2563123.457);
}

TEST(CoordLibraryFile, SavesWholeThroughTheAtomicHelperAndAFailedSaveLeavesTheOldFile) {
    platform::testing::TempDeviceRoot root;
    root.WriteFile("job/job.lib", "0,OLD,1,2,3,C\r\n");
    CoordLibrary library;
    library.known.push_back(Point(0, L"NEW", 4, 5, 6, L"C"));
    ASSERT_TRUE(SaveCoordLibrary(L"\\job\\job.lib", library));
    EXPECT_EQ(root.ReadFile("job/job.lib"), "0,NEW,4.000,5.000,6.000,C\r\n");
    // A folder where the file should be: the save fails and reports it.
    root.MakeFolder("job/dir.lib");
    EXPECT_FALSE(SaveCoordLibrary(L"\\job\\dir.lib", library));
    CoordLibrary loaded;
    // A missing file is not an error: the load returns true and the library is empty.
    EXPECT_TRUE(LoadCoordLibrary(L"\\job\\missing.lib", loaded));
    EXPECT_TRUE(loaded.known.empty());
}

// Unlike the coordinate library, which formats its numbers anew, this one keeps the digits of the
// angles as read. CONV has no comma at its end and gains one on saving; BAD fails on its latitude
// and is written back last.
TEST(GeoLibraryFile, KeepsTheCellsAsTextAndWritesATrailingComma) {
    const std::string bytes = platform::ToGbk(L"基站,23.07591234,113.30000000,35.5,界桩,\r\n"
                                              L"CONV,22.3015500000,114.0102250000,0.0,X\r\n"
                                              L"BAD,north,114,1,X,\r\n");
    const GeoLibrary library = ReadGeoLibrary(bytes);
    ASSERT_EQ(library.rows.size(), 2u);
    EXPECT_EQ(library.rows[0][kGeoLatitude], CString(L"23.07591234"));
    EXPECT_EQ(library.rows[1][kGeoCode], CString(L"X"));
    EXPECT_EQ(library.unread.numbers, std::vector<int>{3});
    EXPECT_EQ(GeoLibraryBytes(library), platform::ToGbk(L"基站,23.07591234,113.30000000,35.5,界桩,\r\n"
                                                        L"CONV,22.3015500000,114.0102250000,0.0,X,\r\n"
                                                        L"BAD,north,114,1,X,\r\n"));
}

// How the geodetic library cuts its own file and the files it opens (a raw data or record file, another
// library) into rows: an empty line ends nothing, a last line without its line feed is read, so a save
// after reading keeps every row.
TEST(GeoLibraryFile, EveryLineIsReadWhateverTheEmptyLinesAndLineEndsAround) {
    struct Case {
        const char *what;
        bool raw; // read as a raw data file (opened), not as the library file
        // Where a NUL stands inside the bytes, the string is built with an explicit length of 16,
        // since a plain literal would end at the NUL.
        std::string bytes;
        std::vector<GeoRow> rows;
        // Numbers of the lines that could not be read, counted from 1.
        std::vector<int> unread;
        std::string written; // the library file saved after reading (library cases)
    };
    const Case cases[] = {
        {"an empty line inside, no last line feed",
         false,
         "A,51.1,-114.1,10,c,\r\n\r\nB,51.2,-114.2,20,d,\r\nC,51.3,-114.3,30,e",
         {{L"A", L"51.1", L"-114.1", L"10", L"c"},
          {L"B", L"51.2", L"-114.2", L"20", L"d"},
          {L"C", L"51.3", L"-114.3", L"30", L"e"}},
         {},
         "A,51.1,-114.1,10,c,\r\nB,51.2,-114.2,20,d,\r\nC,51.3,-114.3,30,e,\r\n"},
        {"line feeds alone, empty lines first and last",
         false,
         "\n\nA,1,2,3,\nB,4,5,6\n\n\n",
         {{L"A", L"1", L"2", L"3", L""}, {L"B", L"4", L"5", L"6", L""}},
         {},
         "A,1,2,3,,\r\nB,4,5,6,,\r\n"},
        {"a bad line kept and written back last",
         false,
         "A,1,2,3,\r\nX,north,2,3,\r\n\r\nB,4,5,6,\r\n",
         {{L"A", L"1", L"2", L"3", L""}, {L"B", L"4", L"5", L"6", L""}},
         {2},
         "A,1,2,3,,\r\nB,4,5,6,,\r\nX,north,2,3,\r\n"},
        {"a record file: remarks skipped, height less antenna height",
         true,
         "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\nRem BaseStation  51.0 -114.0 1000.000\r\n"
         "R1,51.0412345678,-114.0612345678,1080.500,stk,1.800,1,0,2,0.010,\r\n\r\n"
         "R2,51.05,-114.07,1000.000,,0.000,1,0,",
         {{L"R1", L"51.0412345678", L"-114.0612345678", L"1078.700", L"stk"},
          {L"R2", L"51.05", L"-114.07", L"1000.000", L""}},
         {},
         ""},
        {"a geodetic library and a conversion tool's line: no antenna height",
         true,
         "A,51.1,-114.1,10.5,c,\r\nK,51.2,-114.2,0.0,00000000\r\n",
         {{L"A", L"51.1", L"-114.1", L"10.500", L"c"}, {L"K", L"51.2", L"-114.2", L"0.000", L"00000000"}},
         {},
         ""},
        {"Chinese texts, blanks around the numbers, a NUL inside a name: each cell as it stood",
         false,
         platform::ToGbk(L"界桩一,23.5, 113.25 ,10,水准点,\r\n") +
             std::string("A\0B,1,2,3,c\xB5\xE3,\r\n", 16),
         {{L"界桩一", L"23.5", L" 113.25 ", L"10", L"水准点"},
          {CString(L"A\0B", 3), L"1", L"2", L"3", L"c点"}},
         {},
         platform::ToGbk(L"界桩一,23.5, 113.25 ,10,水准点,\r\n") +
             std::string("A\0B,1,2,3,c\xB5\xE3,\r\n", 16)},
        {"a line whose numbers are not numbers",
         true,
         "A,51.1,-114.1,10,c,1.5\r\nB,51.2,west,20,d,0\r\n",
         {{L"A", L"51.1", L"-114.1", L"8.500", L"c"}},
         {2},
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.raw) {
            UnreadLines unread;
            // Raw rows come with the antenna height taken off: 1080.500 less 1.800 gives 1078.700.
            // A line without that sixth field keeps its height but still gets three decimals, so
            // 10.5 becomes 10.500. The angles stay as text.
            EXPECT_EQ(ReadRawForGeoLibrary(c.bytes, unread), c.rows);
            EXPECT_EQ(unread.numbers, c.unread);
            continue;
        }
        const GeoLibrary library = ReadGeoLibrary(c.bytes);
        std::vector<GeoRow> rows;
        // The library holds its rows as RowTexts, so they are turned into GeoRow before they can
        // be compared with the expected cells.
        for (const RowTexts &row : library.rows)
            rows.push_back(row.As<GeoRow>());
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(library.unread.numbers, c.unread);
        EXPECT_EQ(GeoLibraryBytes(library), c.written);
    }
}

// Name and code would take 600 bytes each in GBK, so one of them alone is longer than the 512
// bytes a line may have.
TEST(GeoLibraryFile, ALongChineseNameIsCutAtACharacterSoTheLineStaysWithinFiveHundredTwelveBytes) {
    const GeoRow row{CString(std::wstring(300, L'点').c_str()), L"51.0412345678", L"-114.0612345678",
                     L"1078.700", CString(std::wstring(300, L'码').c_str())};
    const std::string line = GeoLibraryLine(row);
    EXPECT_LE(line.size(), 512u);
    const GeoLibrary back = ReadGeoLibrary(line);
    ASSERT_EQ(back.rows.size(), 1u);
    // The limit is in bytes and these characters take two each, so kTextFieldBytes / 2 characters
    // remain. The cut falls on each text by itself, and the latitude between them stays whole.
    EXPECT_EQ(back.rows[0][kGeoName], CString(std::wstring(kTextFieldBytes / 2, L'点').c_str()));
    EXPECT_EQ(back.rows[0][kGeoLatitude], CString(L"51.0412345678"));
    EXPECT_EQ(back.rows[0][kGeoCode], CString(std::wstring(kTextFieldBytes / 2, L'码').c_str()));
}

// Raw data lines: name, latitude, longitude (packed degrees), height, code, antenna height, ...
const char *const kRawFile = "Rem Quarno raw data 2026.01.01\r\n"
                             "Rem BaseStation 0000\r\n"
                             "A1,23.07591234,113.30000000,50.000,CODE,1.500,10,0.012\r\n"
                             "B2,22.30155000,114.01022500,12.250,,0.000,10,0.012\r\n"
                             "C3,22.30155000,114.01022500,12.250\r\n"
                             "D4,bad,114.0,1.0,X,0.0\r\n";

// The angles are packed: 23.07591234 is 23 degrees 07' 59.1234". A1 at 113 degrees 30' lies west
// of the central meridian 114, so its easting is below 500000; B2 lies just east of it and above.
TEST(LibraryImport, RawDataBecomesSourcePointsOnTheProjectGridLessTheAntennaHeight) {
    const ImportedPoints in = ReadImport(kRawFile, ImportKind::RawData, ProjectTransform());
    // ASSERT ends the test here if points are missing, before the loop indexes them.
    ASSERT_EQ(in.points.size(), 3u);
    // References: cs2cs +proj=tmerc +a=6378245 +rf=298.3 +lon_0=114 +k=1 +x_0=500000.
    struct Expected {
        const wchar_t *name;
        double north, east, h;
    } const expected[] = {{L"A1", 2559410.0058, 448787.8104, 48.5},
                          {L"B2", 2489688.5789, 501779.2226, 12.25},
                          {L"C3", 2489688.5789, 501779.2226, 12.25}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CLibraryPoint &p = in.points[i].point;
        EXPECT_EQ(p.kind, kSourcePoint) << i;
        EXPECT_EQ(p.name, CString(expected[i].name));
        EXPECT_NEAR(p.x, expected[i].north, 0.001) << i;
        EXPECT_NEAR(p.y, expected[i].east, 0.001) << i;
        // A1 loses its antenna height, 50.000 - 1.500 = 48.5. C3 ends after the height and is
        // still a point, with nothing taken off.
        EXPECT_DOUBLE_EQ(p.h, expected[i].h) << i;
    }
    EXPECT_EQ(in.points[0].point.code, CString(L"CODE"));
    // The list text carries the reduced height, so it agrees with the point's h and not with the
    // 50.000 in the file.
    EXPECT_EQ(in.points[0].cells[3], CString(L"48.500"));
    EXPECT_EQ(in.unread.numbers, std::vector<int>{6});
}

// Survey data lines start with the name and use the fifth field as the code; what follows is
// ignored.
TEST(LibraryImport, EachKindReadsItsFieldsAndKeepsTheTextsForTheList) {
    const CCoordTransform t = ProjectTransform();
    const ImportedPoints dat =
        ReadImport("P1,2600157.611,423391.430,20.5,TREE,10,0.01\r\n", ImportKind::SurveyData, t);
    ASSERT_EQ(dat.points.size(), 1u);
    EXPECT_EQ(dat.points[0].point, Point(0, L"P1", 2600157.611, 423391.430, 20.5, L"TREE"));
    EXPECT_EQ(dat.points[0].cells[1], CString(L"2600157.611"));

    const ImportedPoints cot = ReadImport("K1,100,200,3.5,Y,Y\r\n", ImportKind::ControlPoints, t);
    ASSERT_EQ(cot.points.size(), 1u);
    // The fifth field of a control point line is not a code, so the point gets 00000000 instead of
    // Y.
    EXPECT_EQ(cot.points[0].point, Point(0, L"K1", 100, 200, 3.5, L"00000000"));

    const ImportedPoints lib = ReadImport("0,KN,1,2,3,C\r\n7,SRC,4,5,6,D\r\n", ImportKind::Library, t);
    ASSERT_EQ(lib.points.size(), 2u);
    EXPECT_EQ(lib.points[0].point.kind, kKnownPoint);
    // An import does not keep the kind as read: 7 becomes a source point.
    EXPECT_EQ(lib.points[1].point.kind, kSourcePoint);
    // The cells leave out the leading kind, so x is at index 1 as for survey data, and it keeps
    // the file's text, 4 and not 4.000.
    EXPECT_EQ(lib.points[1].cells[1], CString(L"4"));
}

// The paths differ only in their extension, so nothing else can decide the kind.
TEST(LibraryImport, TheKindFollowsTheExtensionWhateverItsCase) {
    EXPECT_EQ(ImportKindOfPath(L"\\job\\data\\a.DAT"), ImportKind::SurveyData);
    EXPECT_EQ(ImportKindOfPath(L"\\job\\data\\a.rtk"), ImportKind::RawData);
    EXPECT_EQ(ImportKindOfPath(L"\\job\\data\\a.Cot"), ImportKind::ControlPoints);
    EXPECT_EQ(ImportKindOfPath(L"\\job\\data\\a.lib"), ImportKind::Library);
}

// The same file as in the projection test, but read without a transform: the angles keep all their
// digits, and only the height is worked on, 50.000 - 1.500 = 48.500.
TEST(LibraryImport, RawDataForTheGeodeticLibraryKeepsTheAnglesAsTheyStand) {
    UnreadLines unread;
    const std::vector<GeoRow> rows = ReadRawForGeoLibrary(kRawFile, unread);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (GeoRow{L"A1", L"23.07591234", L"113.30000000", L"48.500", L"CODE"}));
    EXPECT_EQ(rows[2][kGeoHeight], CString(L"12.250"));
    EXPECT_EQ(unread.numbers, std::vector<int>{6});
}

// The search text pt is in lower case and the names in upper case. PT2 starts with it and comes
// first; APT1 and XPT both have it at position 1.
TEST(PointFind, MatchesNamesInUpperCaseOrderedByWhereTheTextStarts) {
    std::vector<CFindRow> rows;
    for (const wchar_t *name : {L"APT1", L"PT2", L"XPT", L"B"}) {
        CFindRow r;
        r.point.name = name;
        // Taken before the row is added, so it equals the row's index in the list.
        r.row = int(rows.size());
        rows.push_back(r);
    }
    const PointFindIndex index(rows);
    std::vector<CString> names;
    for (const CFindRow &r : index.Match(L"pt"))
        names.push_back(r.point.name);
    EXPECT_EQ(names, (std::vector<CString>{L"PT2", L"APT1", L"XPT"}));
    // An empty search text matches all four rows; a text found nowhere matches none.
    EXPECT_EQ(index.Match(L"").size(), 4u);
    EXPECT_TRUE(index.Match(L"zz").empty());
    // Positions count from zero: in APT1 the text starts at 1.
    EXPECT_EQ(index.Match(L"pt")[1].position, 1);
}

} // namespace
