// The survey data file writers against lines written by hand from the file layouts. Geodetic values of the
// local-datum file come from PROJ:
//   echo "423456.789 2601234.567" | invproj -f '%.12f' +proj=tmerc +lat_0=0 +lon_0=114 +k=1 +x_0=500000
//        +y_0=0 +a=6378245 +rf=298.3
//   -> 113.250584824691 23.509726182038, packed 113.1502105369 and 23.3035014255.
#include "points/CRawDataFile.h"
#include "tests/HemisphereQuadrants.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::TempDeviceRoot;

// Splits at CR LF only, so a bare CR or LF stays inside its line and shows up in a comparison.
// Empty bytes give no lines at all; a caller that takes back() needs a file with at least one
// line.
std::vector<std::string> SplitLines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // The marker makes an unfinished last line differ from its expected text instead of
            // passing as a complete one.
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Empty fields between commas are kept, but getline yields nothing after a comma at the very end,
// so a trailing empty field is not counted.
std::vector<std::string> SplitFields(const std::string &line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

// One point with its job settings, with figures chosen so that the expected lines can be worked
// out by hand. dX and dY are the grid position of the invproj command above, so the local-datum
// angles have an outside reference.
RawDataInputs MakeInputs() {
    RawDataInputs in;
    CGnssSolution &s = in.storeSolution;
    s.dX = 2601234.567;
    s.dY = 423456.789;
    s.dH = 35.021;
    s.nState = 10;
    s.dHrms = 0.012;
    s.dVrms = 0.02;
    s.nSatUsed = 12;
    s.dPdop = 1.5;
    s.nHour = 10;
    s.nMinute = 15;
    s.dSecond = 5.25;
    s.nYear = 2026;
    s.nMonth = 12;
    s.nDay = 14;
    s.dLat = 23.5;
    s.dLon = 113.25;
    s.dHgt = 30.5;
    // 3 m and 4 m from the base 2558000, 435000 of kBaseRemark, which gives the distance 5.000 at
    // the end of the plane line.
    s.dGaussX = 2558003.0;
    s.dGaussY = 435004.0;
    in.pointName = L"P1";
    in.pointCode = L"TREE";
    in.antennaHeight = 1.8;
    in.coordParam.szdCenter = 114.0;
    // A base the job's receiver reported, 5 m from the point (the new job's fixed station is none).
    in.coordParam.szdBaseLat = 23.0712;
    in.coordParam.szdBaseLon = 113.2155;
    in.storeKind.kind = kStoreNormal;
    in.dataFilePath = L"\\Project\\J1\\data\\J1.dat";
    in.resultFolder = L"\\Project\\J1\\result\\";
    in.buildDate = L"2011.04.08";
    return in;
}

// The same remark is the second header line of a new raw data file and the line added when the
// base changes. The averaged writer's header has it without the 0000 at the end.
constexpr const char *kBaseRemark =
    "Rem BaseStation  2558000.000  435000.000  35.000  23.07120000  113.21550000  "
    "35.000  0000";

// GoogleTest builds a new fixture for each test, so the folder tree, the writer with its epochs
// and the inputs never carry over from one test to the next.
class RawDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.MakeFolder("Project/J1/data");
        root.MakeFolder("Project/J1/result");
    }
    std::string Read(const char *relative) const { return root.ReadFile(relative); }

    // While this object lives, device paths such as \Project\J1 lead into its folder, and Read
    // takes the same path relative to it.
    TempDeviceRoot root;
    CRawDataFile writer;
    RawDataInputs in = MakeInputs();
};

TEST_F(RawDataFileTest, FirstPointOfANewJobWritesTheThreeFilesByteForByte) {
    ASSERT_TRUE(writer.AppendPlanePoint(in));
    ASSERT_TRUE(writer.AppendRawPoint(in, 0));

    // The plane line holds the height less the antenna, 35.021 - 1.800 = 33.221. The raw line and
    // the local-datum line keep their heights unreduced and give the 1.800 as a field of its own.
    EXPECT_EQ(Read("Project/J1/data/J1.dat"), "P1,2601234.567,423456.789,33.221,TREE,10,0.012,0.020,12,1.50,"
                                              "10:15:05.25,0.0000,0.0000,1.800,0,5.000\r\n");
    EXPECT_EQ(Read("Project/J1/data/J1.RTK"),
              std::string("Rem Version      Lumvex2.0 Ver: 2011.04.08\r\n") + kBaseRemark + "\r\n" +
                  "P1,23.3000000000,113.1500000000,30.500,TREE,1.800,10,0.012,"
                  "0.020,12,1.500,10:15:05.25,1\r\n");

    const std::vector<std::string> blh = SplitLines(Read("Project/J1/data/J1.BLH"));
    ASSERT_EQ(blh.size(), 1u);
    const std::vector<std::string> f = SplitFields(blh[0]);
    ASSERT_EQ(f.size(), 13u) << blh[0];
    EXPECT_EQ(f[0], "P1");
    // In packed degrees a second is 0.0001, so 2e-9 is 0.00002", less than a millimetre on the
    // ground.
    EXPECT_NEAR(std::atof(f[1].c_str()), 23.3035014255, 2e-9);
    EXPECT_NEAR(std::atof(f[2].c_str()), 113.1502105369, 2e-9);
    EXPECT_EQ(f[3], "35.021");
    // The angles are compared with a tolerance, so the rest of the line, from the code on, is
    // compared byte for byte here.
    EXPECT_EQ(blh[0].substr(blh[0].find(",TREE")), ",TREE,1.800,10,0.012,0.020,12,1.50,10:15:05.25,1");
}

TEST_F(RawDataFileTest, SuffixCarriesTheStoreKindAndItsValues) {
    struct Case {
        StoreKindRecord kind;
        const char *suffix;
    };
    // Only the members that belong to the kind are set, since the suffix of a kind carries its own
    // values alone.
    StoreKindRecord offset;
    offset.kind = kStoreOffset;
    offset.offsetDistance = 10.0;
    offset.offsetAngle = 90.0;
    offset.offsetVertical = -1.5;
    offset.offsetRefX = 100.0;
    offset.offsetRefY = 200.0;
    StoreKindRecord averaged;
    averaged.kind = kStoreAveraged;
    averaged.smoothCount = 5;
    averaged.smoothRemaining = 1;
    StoreKindRecord automatic;
    automatic.kind = kStoreAutomatic;
    automatic.autoBy = 2;
    automatic.autoInterval = 12;
    const Case cases[] = {
        {offset, ",10:15:05.25,2,0,10.0000,90.0000,-1.5000,100.0000,200.0000"},
        {averaged, ",10:15:05.25,3,5,1"},
        {automatic, ",10:15:05.25,4,2,12"},
        {StoreKindRecord{}, ",10:15:05.25"},
    };
    for (const Case &c : cases) {
        // A second root beside the fixture's: device paths now lead into this one, so each case
        // starts without files and the last line is its own.
        TempDeviceRoot fresh;
        fresh.MakeFolder("Project/J1/data");
        in.storeKind = c.kind;
        ASSERT_TRUE(writer.AppendRawPoint(in, 0));
        for (const char *file : {"Project/J1/data/J1.RTK", "Project/J1/data/J1.BLH"}) {
            const std::string last = SplitLines(fresh.ReadFile(file)).back();
            const std::string suffix = c.suffix;
            // The sizes are unsigned, so with a line shorter than the suffix the subtraction below
            // would wrap around.
            ASSERT_GE(last.size(), suffix.size());
            // The suffix starts at the time, so the default record proves that nothing follows the
            // time when no kind is set.
            EXPECT_EQ(last.substr(last.size() - suffix.size()), suffix) << file;
        }
    }
}

// With 1 as second argument the call writes a base remark and no point. On a new file that makes
// three lines, the two header lines and the remark; the point and the second change then bring it
// to five. The local-datum file gets a line from the point alone.
TEST_F(RawDataFileTest, BaseStationChangeAddsOneRemarkAndCreatesAnEmptyLocalDatumFile) {
    ASSERT_TRUE(writer.AppendRawPoint(in, 1));
    EXPECT_EQ(SplitLines(Read("Project/J1/data/J1.RTK")).size(), 3u);
    EXPECT_EQ(Read("Project/J1/data/J1.BLH"), "");
    ASSERT_TRUE(writer.AppendRawPoint(in, 0));
    ASSERT_TRUE(writer.AppendRawPoint(in, 1));
    const std::vector<std::string> lines = SplitLines(Read("Project/J1/data/J1.RTK"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], kBaseRemark);
    EXPECT_EQ(SplitLines(Read("Project/J1/data/J1.BLH")).size(), 1u);
}

TEST_F(RawDataFileTest, AveragedPointWritesHeaderEpochLinesAndTheMeanLine) {
    // Turns the height surface on. Apart from the constant 0.25 its coefficients are zero, as the
    // header line shows, so the surface gives 0.25 wherever the point lies.
    in.coordParam.nNiheMode = 1;
    in.coordParam.szdNiheA0 = 0.25;
    in.coordParam.szdNiheX0 = 1.5;
    // Angles unlike the job's base, so a header that took them from this solution would not match.
    in.lastSolution.dBaseLat = 23.5;
    in.lastSolution.dBaseLon = 113.25;
    in.lastSolution.dBaseHgt = 12.0;
    // Latitude, height and seconds change with k, so a line shows which epoch it came from. The
    // grid position stays the same, which is why one reference value serves for the local-datum
    // file.
    for (int k = 1; k <= 5; ++k) {
        CGnssSolution e = in.storeSolution;
        e.nStoreKind = 3;
        e.nSmoothCount = 5;
        e.nSmoothIndex = k;
        e.dLat = 23.5 + 0.0001 * k; // mean 23.5003
        e.dHgt = 30.0 + k;          // mean 33.000
        e.dSecond = 1.0 + k;
        writer.m_epochs.push_back(e);
    }
    ASSERT_TRUE(writer.AppendRawPointV1(in));

    const std::vector<std::string> raw = SplitLines(Read("Project/J1/data/J1.RTK"));
    // Eight header lines, five epochs and the mean.
    ASSERT_EQ(raw.size(), 8u + 5u + 1u);
    const char *const header[] = {
        "Rem Version      Ver1.00.050106",
        "Rem DataTime     2026-12-14  10:15:5.25",
        "Rem Datums       0  6378245.0  298.300000000",
        "Rem Projection   114.0000  0  500000  1.0000  0.0000",
        "Rem Seven        0  0.00000000  0.00000000  0.00000000  0.00000000  0.00000000  0.00000000  "
        "0.00000000",
        "Rem Difang       0  0.0000  0.0000  0.00000000  1.00000000",
        "Rem Nihe         1  0.25000000  0.00000000  0.00000000  0.00000000  0.00000000  0.00000000  "
        "1.50000000"
        "   0.00000000",
        // The job's base, grid and angles alike, not the job's grid beside another solution's angles.
        "Rem BaseStation  2558000.000  435000.000  35.000  23.07120000  113.21550000  35.000",
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(raw[i], header[i]);
    // The first epoch is at 23.5001 degrees, and 0.0001 degrees are 0.36", hence 23.3000360000.
    // This writer does not pad the seconds: 2.00, where the plain writer has 05.25.
    EXPECT_EQ(raw[8],
              "P1,23.3000360000,113.1500000000,31.000,TREE,1.800,10,0.012,0.020,12,1.50,10:15:2.00,3,5,1");
    for (int k = 1; k <= 5; ++k) {
        const std::string ending = ",3,5," + std::to_string(k);
        // The header takes indexes 0 to 7, so epoch k stands at 7 + k.
        EXPECT_EQ(raw[7 + k].substr(raw[7 + k].size() - ending.size()), ending);
    }
    // Mean latitude 23.5003 degrees = 23 deg 30' 01.08".
    EXPECT_EQ(raw[13],
              "P1,23.3001080000,113.1500000000,33.000,TREE,1.800,10,0.012,0.020,12,1.50,10:15:6.00,1");

    // The local-datum file gets the five epochs but no line for the mean.
    const std::vector<std::string> blh = SplitLines(Read("Project/J1/data/J1.BLH"));
    ASSERT_EQ(blh.size(), 5u);
    // The epoch's grid position in the job's datum: its latitude, and its height with the height surface
    // there added back (35.021 + 0.25), as a point's own line has it.
    const std::vector<std::string> f = SplitFields(blh[0]);
    EXPECT_NEAR(std::atof(f[1].c_str()), 23.3035014255, 2e-9);
    EXPECT_EQ(f[3], "35.271");
    EXPECT_EQ(blh[0].substr(blh[0].size() - 6), ",3,5,1");
}

// The raw data file signs the receiver's unsigned angles by their hemisphere letters, in the plain line and
// in every epoch and the mean of an averaged point; a log that signs its angles itself (no letters) is
// written as it is. Packed values written by hand from each quadrant's position.
TEST_F(RawDataFileTest, WestAndSouthPositionsAreWrittenWithTheirSigns) {
    // Takes the last line of the file, because the quadrants append to the same files; for an
    // averaged point that line is the mean.
    auto latLon = [this](const char *file) {
        const std::vector<std::string> f = SplitFields(SplitLines(Read(file)).back());
        return std::pair(std::atof(f.at(1).c_str()), std::atof(f.at(2).c_str()));
    };
    for (const Quadrant &q : kQuadrants) {
        for (bool lettered : {true, false}) {
            CGnssSolution &s = in.storeSolution;
            // With letters the angles lose their sign and the letters carry it; without letters
            // the sign stays on the angle. Both forms must give the same packed values.
            s.dLat = lettered ? std::fabs(q.B) : q.B;
            s.dLon = lettered ? std::fabs(q.L) : q.L;
            s.strNS = lettered ? q.ns : L"";
            s.strEW = lettered ? q.ew : L"";
            const std::string what = QuadrantName(q) + (lettered ? " with letters" : " signed");
            ASSERT_TRUE(writer.AppendRawPoint(in, 0));
            EXPECT_NEAR(latLon("Project/J1/data/J1.RTK").first, q.packedB, 1e-9) << what;
            EXPECT_NEAR(latLon("Project/J1/data/J1.RTK").second, q.packedL, 1e-9) << what;

            writer.m_epochs = {s, s};
            // The two shifts cancel in the mean, so it falls back on the quadrant's own latitude
            // and the same packed value can be expected.
            writer.m_epochs[0].dLat += 0.0001;
            writer.m_epochs[1].dLat -= 0.0001;
            // The averaged writer gets a file of its own, so its lines do not mix with those of
            // the plain writer; the path is set back before the next round.
            in.dataFilePath = L"\\Project\\J1\\data\\AVG.dat";
            ASSERT_TRUE(writer.AppendRawPointV1(in));
            EXPECT_NEAR(latLon("Project/J1/data/AVG.RTK").first, q.packedB, 1e-9) << what << ", mean";
            EXPECT_NEAR(latLon("Project/J1/data/AVG.RTK").second, q.packedL, 1e-9) << what << ", mean";
            in.dataFilePath = MakeInputs().dataFilePath;
        }
    }
}

// No epochs is not a failure: the call returns true, and there is neither an epoch line nor a mean
// line.
TEST_F(RawDataFileTest, AveragedWriterWithoutEpochsWritesOnlyTheHeader) {
    ASSERT_TRUE(writer.AppendRawPointV1(in));
    EXPECT_EQ(SplitLines(Read("Project/J1/data/J1.RTK")).size(), 8u);
    EXPECT_EQ(Read("Project/J1/data/J1.BLH"), "");
}

TEST_F(RawDataFileTest, SeparatorInNameOrCodeCannotShiftTheFields) {
    in.pointName = L"测点,1";
    in.pointCode = L"电\r\n杆";
    ASSERT_TRUE(writer.AppendPlanePoint(in));
    ASSERT_TRUE(writer.AppendRawPoint(in, 0));
    // 测点，1 and 电  杆 in code page 936: the comma becomes the full-width comma, the breaks blanks.
    const std::string name = "\xB2\xE2\xB5\xE3\xA3\xAC"
                             "1";
    const std::string code = "\xB5\xE7  \xB8\xCB";
    const std::vector<std::string> dat = SplitLines(Read("Project/J1/data/J1.dat"));
    ASSERT_EQ(dat.size(), 1u);
    // As many fields as the line of a plain name has; an ordinary comma left in the name would
    // make it 17.
    EXPECT_EQ(SplitFields(dat[0]).size(), 16u);
    EXPECT_EQ(SplitFields(dat[0])[0], name);
    EXPECT_EQ(SplitFields(dat[0])[4], code);
    for (const char *file : {"Project/J1/data/J1.RTK", "Project/J1/data/J1.BLH"}) {
        const std::string last = SplitLines(Read(file)).back();
        EXPECT_EQ(SplitFields(last).size(), 13u) << file;
        EXPECT_EQ(SplitFields(last)[4], code) << file;
    }
}

// The code alone takes 600 bytes in GBK, more than either limit, so both files have to cut.
TEST_F(RawDataFileTest, LongLinesAreCutAtTheLimitBetweenCharacters) {
    CString longCode;
    for (int i = 0; i < 300; ++i)
        longCode += L'码';
    in.pointCode = longCode;
    in.pointName = L"P";
    ASSERT_TRUE(writer.AppendPlanePoint(in));
    ASSERT_TRUE(writer.AppendRawPoint(in, 0));
    struct Limit {
        const char *file;
        std::size_t bytes;
    };
    for (const Limit &l : {Limit{"Project/J1/data/J1.dat", 500}, Limit{"Project/J1/data/J1.RTK", 200}}) {
        const std::string line = SplitLines(Read(l.file)).back();
        EXPECT_LE(line.size(), l.bytes) << l.file;
        // A two-byte character that would cross the limit is left out whole, so a line may end one
        // byte short of it but no more.
        EXPECT_GE(line.size(), l.bytes - 1) << l.file;
        EXPECT_EQ(platform::ToGbk(platform::FromGbk(line)), line) << l.file; // no half character
        EXPECT_EQ(platform::FromGbk(line).Find(L'?'), -1) << l.file;
    }
}

// A file stands where the folder should be, so nothing below that path can be opened. Data path
// and result folder both lead there, so the four writers all have to report failure.
TEST_F(RawDataFileTest, WriteThatCannotReachItsFileIsReported) {
    root.WriteFile("Project/J2/data", "a file where the data folder should be");
    in.dataFilePath = L"\\Project\\J2\\data\\J2.dat";
    in.resultFolder = L"\\Project\\J2\\data\\";
    EXPECT_FALSE(writer.AppendPlanePoint(in));
    EXPECT_FALSE(writer.AppendRawPoint(in, 0));
    EXPECT_FALSE(writer.AppendRawPointV1(in));
    EXPECT_FALSE(writer.SaveRightBase(in));
}

// The known base triple is a plain projection: neither the height surface nor the four parameters were
// applied to it, so both files give the same point whether they are on or not.
TEST_F(RawDataFileTest, RightBaseFilesHoldTheKnownBaseWhateverSurfaceOrFourParametersSay) {
    struct Case {
        int heightFit, fourParams;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Case &c : cases) {
        // A copy for each case, so settings do not pile up from one round to the next.
        RawDataInputs caseIn = in;
        // The same grid position as in MakeInputs, so the angles from invproj serve as reference
        // here too.
        caseIn.knownBase[0] = 2601234.567;
        caseIn.knownBase[1] = 423456.789;
        // Must come out as given in both files; with the surface's 0.25 added back, as in the
        // averaged point's local-datum line, it would read 35.021.
        caseIn.knownBase[2] = 34.771;
        caseIn.coordParam.nNiheMode = c.heightFit;
        caseIn.coordParam.szdNiheA0 = 0.25;
        caseIn.coordParam.nDifang = c.fourParams;
        caseIn.coordParam.szdCx1 = 12.5;
        caseIn.coordParam.szdCy1 = -8.25;
        caseIn.coordParam.szdCk1 = 1.000003;
        ASSERT_TRUE(writer.SaveRightBase(caseIn));
        const std::string rtkText = Read("Project/J1/result/RightBase.RTK");
        EXPECT_EQ(Read("Project/J1/result/RightBase.dat"),
                  "RightBase,2601234.567,423456.789,34.771,00000000\r\n");
        const std::vector<std::string> rtk = SplitLines(rtkText);
        // One line in every round, as the files are deleted at the end of the round before.
        ASSERT_EQ(rtk.size(), 1u);
        const std::vector<std::string> f = SplitFields(rtk[0]);
        ASSERT_EQ(f.size(), 5u);
        EXPECT_EQ(f[0], "RightBase");
        EXPECT_NEAR(std::atof(f[1].c_str()), 23.3035014255, 2e-9) << c.heightFit << c.fourParams;
        EXPECT_NEAR(std::atof(f[2].c_str()), 113.1502105369, 2e-9) << c.heightFit << c.fourParams;
        EXPECT_EQ(f[3], "34.771");
        EXPECT_EQ(f[4], "00000000");
        ::DeleteFile(L"\\Project\\J1\\result\\RightBase.dat");
        ::DeleteFile(L"\\Project\\J1\\result\\RightBase.RTK");
    }
}

// The compiler's date pads a day below 10 with a blank, hence the two blanks before the 8, which
// becomes 08. An unknown month name gives 01.
TEST(BuildDate, TurnsTheCompilerDateIntoYearMonthDay) {
    EXPECT_EQ(FormatBuildDate("Apr  8 2011"), CString(L"2011.04.08"));
    EXPECT_EQ(FormatBuildDate("Dec 14 2026"), CString(L"2026.12.14"));
    EXPECT_EQ(FormatBuildDate("Xyz 14 2026"), CString(L"2026.01.14"));
}

} // namespace
