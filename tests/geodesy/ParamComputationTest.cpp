// The four- and seven-parameter computations from point-pair files: pairs made with PROJ from a known
// Helmert transformation (tests/data/geodesy/helmert-pairs.txt says how), with and without noise, and the
// ".fou" and ".sev" files as lines written by hand.
#include "ReferenceData.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/PairFiles.h"
#include "geodesy/ParamSolve.h"
#include "platform/Utf8.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace geodesy;

namespace {

// PROJ's transformation the pair files were made with.
constexpr double kTrueRotationArcSec = 83.456;
constexpr double kTrueScale = 1.0000123;

std::string Fixture(const char *name) {
    std::ifstream in(refdata::GeodesyDataDir() / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A point-pair file of the data folder read by the program's reader from a device root.
PairFileContent ReadFixture(const char *name, bool seven) {
    platform::testing::TempDeviceRoot root;
    root.WriteFile(name, Fixture(name));
    PairFileContent content;
    const CString path = CString(L"\\") + CString(name);
    EXPECT_TRUE(seven ? ReadSevenPairFile(path, content) : ReadFourPairFile(path, content));
    return content;
}

double Number(const CString &text) {
    double value = 0.0;
    EXPECT_TRUE(ReadPairNumber(text, value)) << platform::ToUtf8(std::wstring_view(text.GetString()));
    return value;
}

// Deterministic noise of up to amplitude metres, different for each call.
double Noise(unsigned &state, double amplitude) {
    state = state * 1103515245u + 12345u;
    return amplitude * (double((state >> 8) & 0xFFFF) / 32767.5 - 1.0);
}

std::vector<FourParamPair> FourPairs(const PairFileContent &content) {
    std::vector<FourParamPair> pairs;
    for (const PairRow &row : content.rows)
        pairs.push_back({Number(row[1]), Number(row[2]), Number(row[3]), Number(row[4]), 0, 0, 0, 0});
    return pairs;
}

// The record of the seven-parameter fixture's local grid: Krassovsky, central meridian 114.
CCoordSysParam SevenRecord() {
    CCoordSysParam record;
    record.szdDa = 6378245.0;
    record.szdDf = 298.3;
    record.szdCenter = 114.0;
    return record;
}

std::vector<SevenParamPoint> SevenPoints(const PairFileContent &content) {
    std::vector<SevenParamPoint> points;
    for (const PairRow &row : content.rows)
        points.push_back(
            {Number(row[1]), Number(row[2]), Number(row[3]), Number(row[4]), Number(row[5]), Number(row[6])});
    return points;
}

// The local grid of each fixture point computed with a solved set through the program's WGS84-to-grid
// conversion, compared with PROJ's.
void ExpectSevenPredictions(const SevenParamSet &set, const std::vector<SevenParamPoint> &truth,
                            double tolerance) {
    CCoordSysParam record = SevenRecord();
    TakeSevenParamSet(record, set);
    CCoordTransform transform;
    for (const SevenParamPoint &p : truth) {
        double x = 0, y = 0, h = 0;
        ASSERT_TRUE(transform.BlhToXyh(CCoordTransform::ConvertAngle(p.B, 1) * kRadToDeg,
                                       CCoordTransform::ConvertAngle(p.L, 1) * kRadToDeg, p.H, record, x, y,
                                       h));
        EXPECT_NEAR(x, p.x, tolerance);
        EXPECT_NEAR(y, p.y, tolerance);
        EXPECT_NEAR(h, p.h, tolerance);
    }
}

TEST(FourParamComputation, RecoversProjsHelmertFromItsPairs) {
    const std::vector<FourParamPair> pairs = FourPairs(ReadFixture("helmert4.fou", false));
    ASSERT_EQ(pairs.size(), 8u);
    FourParamSet set;
    ASSERT_EQ(SolveFourParamSet(pairs, set), SolveStatus::Solved);
    EXPECT_NEAR(set.rotation * kArcSecPerRad, kTrueRotationArcSec, 0.001);
    EXPECT_NEAR(set.scale, kTrueScale, 1e-8);
    CCoordTransform transform;
    transform.SetFourParams(set.dx, set.dy, set.rotation, set.scale);
    for (const FourParamPair &p : pairs) {
        double x = p.dSrcX, y = p.dSrcY;
        transform.ApplyFourParam(x, y);
        // PROJ's output is rounded to 0.1 mm.
        EXPECT_NEAR(x, p.dDstX, 0.0002);
        EXPECT_NEAR(y, p.dDstY, 0.0002);
    }
}

TEST(FourParamComputation, NoisyPairsStillPredictWithinTheNoise) {
    const std::vector<FourParamPair> exact = FourPairs(ReadFixture("helmert4.fou", false));
    std::vector<FourParamPair> noisy = exact;
    unsigned state = 7;
    for (FourParamPair &p : noisy) {
        p.dDstX += Noise(state, 0.01);
        p.dDstY += Noise(state, 0.01);
    }
    FourParamSet set;
    ASSERT_EQ(SolveFourParamSet(noisy, set), SolveStatus::Solved);
    EXPECT_NEAR(set.rotation * kArcSecPerRad, kTrueRotationArcSec, 0.5);
    EXPECT_NEAR(set.scale, kTrueScale, 2e-6);
    CCoordTransform transform;
    transform.SetFourParams(set.dx, set.dy, set.rotation, set.scale);
    for (const FourParamPair &p : exact) {
        double x = p.dSrcX, y = p.dSrcY;
        transform.ApplyFourParam(x, y);
        EXPECT_NEAR(x, p.dDstX, 0.01);
        EXPECT_NEAR(y, p.dDstY, 0.01);
    }
}

TEST(SevenParamComputation, RecoversProjsHelmertFromItsPairs) {
    const std::vector<SevenParamPoint> points = SevenPoints(ReadFixture("helmert7.sev", true));
    ASSERT_EQ(points.size(), 10u);
    SevenParamSet set;
    ASSERT_EQ(SolveSevenParamSet(SevenParamPairsOf(SevenRecord(), points), set), SolveStatus::Solved);
    // The linearised model of the handheld agrees with PROJ's to below a millimetre.
    ExpectSevenPredictions(set, points, 0.002);
}

TEST(SevenParamComputation, NoisyPairsStillPredictWithinTheNoise) {
    const std::vector<SevenParamPoint> exact = SevenPoints(ReadFixture("helmert7.sev", true));
    std::vector<SevenParamPoint> noisy = exact;
    unsigned state = 11;
    for (SevenParamPoint &p : noisy) {
        p.x += Noise(state, 0.02);
        p.y += Noise(state, 0.02);
        p.h += Noise(state, 0.02);
    }
    SevenParamSet set;
    ASSERT_EQ(SolveSevenParamSet(SevenParamPairsOf(SevenRecord(), noisy), set), SolveStatus::Solved);
    ExpectSevenPredictions(set, exact, 0.03);
}

TEST(ParamComputation, PairsThatFixNothingAreToldApart) {
    const FourParamPair a{3380000, 520000, 3380010, 520020, 0, 0, 0, 0};
    const FourParamPair b{3381000, 521000, 3381010, 521020, 0, 0, 0, 0};
    FourParamSet four;
    EXPECT_EQ(SolveFourParamSet({}, four), SolveStatus::TooFewPairs);
    EXPECT_EQ(SolveFourParamSet({a}, four), SolveStatus::TooFewPairs);
    EXPECT_EQ(SolveFourParamSet({a, a, a}, four), SolveStatus::Singular);
    ASSERT_EQ(SolveFourParamSet({a, b}, four), SolveStatus::Solved);
    EXPECT_NEAR(four.scale, 1.0, 1e-12);
    EXPECT_NEAR(four.rotation, 0.0, 1e-12);

    const std::vector<SevenParamPoint> points = SevenPoints(ReadFixture("helmert7.sev", true));
    SevenParamSet seven;
    EXPECT_EQ(SolveSevenParamSet({}, seven), SolveStatus::TooFewPairs);
    // Three or more copies of one point fix no rotation.
    const std::vector<SevenParamPoint> same(4, points[0]);
    EXPECT_EQ(SolveSevenParamSet(SevenParamPairsOf(SevenRecord(), same), seven), SolveStatus::Singular);
    // One point: its shift.
    ASSERT_EQ(SolveSevenParamSet(SevenParamPairsOf(SevenRecord(), {points[0]}), seven), SolveStatus::Solved);
    EXPECT_EQ(seven.ex, 0.0);
    ExpectSevenPredictions(seven, {points[0]}, 0.0001);
}

TEST(PairFiles, WrittenLinesAreTheHandheldsOwn) {
    platform::testing::TempDeviceRoot root;
    root.MakeFolder("job");
    ASSERT_TRUE(WritePairFile(L"\\job\\CalFour.fou", {{L"P1", L"100", L"200", L"110", L"210"},
                                                      {L"控制点", L"1.5", L"2", L"3", L"4"}}));
    // "控制点" in code page 936.
    EXPECT_EQ(root.ReadFile("job/CalFour.fou"),
              "1,P1,100,200,110,210,\r\n1,\xBF\xD8\xD6\xC6\xB5\xE3,1.5,2,3,4,\r\n");
    PairFileContent back;
    ASSERT_TRUE(ReadFourPairFile(L"\\job\\CalFour.fou", back));
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[1][0], L"控制点");
    ASSERT_TRUE(WritePairFile(L"\\job\\CalSeven.sev", {{L"A", L"30.3", L"114.1", L"5", L"1", L"2", L"3"}}));
    EXPECT_EQ(root.ReadFile("job/CalSeven.sev"), "1,A,30.3,114.1,5,1,2,3,\r\n");
    // A file that cannot be written is reported.
    root.MakeFolder("job/locked.fou");
    EXPECT_FALSE(WritePairFile(L"\\job\\locked.fou", {{L"P", L"1", L"2", L"3", L"4"}}));
}

// Pairs after a blank line and a last pair without its line end are pairs of the file; a line of another
// kind is left out by number.
TEST(PairFiles, FourPairReadingTakesEveryMarkedLineAndNamesOtherKinds) {
    platform::testing::TempDeviceRoot root;
    root.WriteFile("a.fou", "1,A,1,2,3,4,\r\n0,B,5,6,7,8,\r\n1,C,9\r\n\r\n1,D,1,1,1,1,\r\n1,E,2,2,2,2,");
    PairFileContent content;
    ASSERT_TRUE(ReadFourPairFile(L"\\a.fou", content));
    ASSERT_EQ(content.rows.size(), 4u);
    EXPECT_EQ(content.rows[0], (PairRow{L"A", L"1", L"2", L"3", L"4"}));
    EXPECT_EQ(content.rows[1], (PairRow{L"C", L"9", L"", L"", L""}));
    EXPECT_EQ(content.rows[2], (PairRow{L"D", L"1", L"1", L"1", L"1"}));
    EXPECT_EQ(content.rows[3], (PairRow{L"E", L"2", L"2", L"2", L"2"}));
    EXPECT_EQ(content.skippedLines, (std::vector<int>{2}));
    EXPECT_FALSE(ReadFourPairFile(L"\\missing.fou", content));
    EXPECT_EQ(content.rows.size(), 4u);
}

TEST(PairFiles, BlankOrMalformedSevenPairLinesAreLeftOutAndReported) {
    platform::testing::TempDeviceRoot root;
    root.WriteFile("a.sev", "1,A,30.1,114.2,5,1,2,3,\r\n\r\n1,B,30.1,x,5,1,2,3,\r\n1,C,30.1,114.2,5,1,2\r\n"
                            "7,D,30.2,114.3,6,4,5,6,\r\n");
    PairFileContent content;
    ASSERT_TRUE(ReadSevenPairFile(L"\\a.sev", content));
    ASSERT_EQ(content.rows.size(), 2u);
    EXPECT_EQ(content.rows[0][0], L"A");
    EXPECT_EQ(content.rows[1][0], L"D");
    EXPECT_EQ(content.skippedLines, (std::vector<int>{2, 3, 4}));
}

} // namespace
