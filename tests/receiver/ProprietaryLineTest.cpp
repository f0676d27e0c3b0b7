/*
 * Hands literal proprietary sentences straight to the parser's methods and checks which solution
 * fields they change. Each test gets a new context, parser and solution; it sets up the context
 * first, makes the call, then reads the results from the solution and, where the parser writes
 * there, from the context. What must stay unchanged is tested as closely as what is set, so
 * several tests put a marker value in place beforehand.
 */
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "points/SolutionState.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

namespace {
namespace proprietary_line_test {

constexpr double kMinute = 1.0 / 60.0;

struct ProprietaryFixture : testing::Test {
    // Members are built in the order they are declared, so the context has to stay above the
    // parser that is constructed from it.
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;
};

TEST_F(ProprietaryFixture, CbnPrecisionIsTheHorizontalSumOfSquares) {
    // The values 0.012 and 0.016 give sqrt(0.000144 + 0.000256) = 0.02, while the 0.030 after them
    // goes to the vertical precision unchanged.
    parser.ParseCBN(L"$PCBN,1,2,3,4,5,6,7,8,9,10,0.012,0.016,0.030,14,15,16,17,18,19,20,21,22,23", solution);
    EXPECT_NEAR(solution.dHrms, 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(solution.dVrms, 0.030);
}

TEST_F(ProprietaryFixture, CpdPositionIsTheBaseAndItsGridGoesToTheDocument) {
    context.record.szdDa = 6378137.0;
    context.record.szdDf = 298.257223563;
    context.transform.SetProjection(0, 500000, 114, 1, 0, 0);
    parser.ParseCPD(L"$PCPD,0,POS,3035.5680,N,11418.3300,E,+40.0000*00", solution);
    // The field packs degrees and minutes: 3035.5680 is 30 degrees and 35.568 minutes, not 30.35
    // degrees.
    EXPECT_NEAR(solution.dBaseLat, 30 + 35.568 * kMinute, 1e-12);
    EXPECT_NEAR(solution.dBaseLon, 114 + 18.33 * kMinute, 1e-12);
    EXPECT_DOUBLE_EQ(solution.dBaseHgt, 40.0);
    // PROJ: cs2cs +proj=tmerc +lon_0=114 +k=1 +x_0=500000 on WGS84.
    EXPECT_NEAR(context.record.szdBaseX, 3385869.4535, 1e-3);
    EXPECT_NEAR(context.record.szdBaseY, 529299.8603, 1e-3);
    EXPECT_DOUBLE_EQ(context.record.szdBaseH, 40.0);
    EXPECT_EQ(context.record.szdSx0, context.record.szdBaseX);
    EXPECT_EQ(context.record.szdSy0, context.record.szdBaseY);
    EXPECT_EQ(context.baseGrid[0], context.record.szdBaseX);
    EXPECT_EQ(context.baseGrid[2], 40.0);
}

TEST_F(ProprietaryFixture, CpdDataLinkSignBeforeTheStarSetsTheAge) {
    // A '+' just before the star gives 1 and a '-' gives 0. Another character, a missing star or a
    // different subtype must leave the age alone.
    const struct {
        const wchar_t *line;
        int age;
    } cases[] = {{L"$PCPD,0,DLK,1,+*3A", 1},
                 {L"$PCPD,0,DLK,1,-*3A", 0},
                 {L"$PCPD,0,DLK,1,x*3A", 7},
                 {L"$PCPD,0,DLK,1,+", 7},
                 {L"$PCPD,0,DLX,1,-*3A", 7}};
    for (const auto &c : cases) {
        // Put back before each case, because 7 is neither of the values the parser sets and so
        // shows an untouched field.
        solution.nDiffAge = 7;
        parser.ParseCPD(c.line, solution);
        EXPECT_EQ(solution.nDiffAge, c.age) << Narrow(c.line);
    }
}

TEST_F(ProprietaryFixture, PbnSecondBlockBecomesThePositionOnlyWithoutAFix) {
    CString line = L"$PPBN,1,2,3,4,5,022 32.1234,113 56.5000,35.5,9,10,11,14,13,1.7,15,16,17";
    solution.strBaseId = L"1234";
    solution.strBaseType = L"RTCA";
    context.latest.nState = kStateFixed;
    parser.ParsePBN(line, solution);
    EXPECT_NEAR(solution.dAuxLat, 22 + 32.1234 * kMinute, 1e-12);
    EXPECT_NEAR(solution.dAuxLon, 113 + 56.5 * kMinute, 1e-12);
    EXPECT_DOUBLE_EQ(solution.dAuxHgt, 35.5);
    EXPECT_TRUE(solution.strBaseId.IsEmpty());
    EXPECT_TRUE(solution.strBaseType.IsEmpty());
    EXPECT_EQ(solution.dLat, 0.0);

    // The same line again, now with no fix in the latest state: the block that only filled the
    // auxiliary fields above is also copied to the main position.
    context.latest.nState = kStateNone;
    parser.ParsePBN(line, solution);
    EXPECT_EQ(solution.dLat, solution.dAuxLat);
    EXPECT_EQ(solution.dLon, solution.dAuxLon);
    EXPECT_EQ(solution.dHgt, 35.5);
    EXPECT_EQ(solution.nSatUsed, 14);
    EXPECT_DOUBLE_EQ(solution.dPdop, 1.7);
}

TEST_F(ProprietaryFixture, PosConvertsWithoutHeightFitAndKeepsTheState) {
    context.record.szdCenter = 114;
    // A height fit with a non-zero term is switched on, so a height of exactly 40.0 below shows
    // that it was not applied.
    context.record.nNiheMode = 1;
    context.record.szdNiheA0 = 2.0;
    solution.nState = kStateFixed;
    solution.strStatus = L"FIXED";
    parser.ParsePOS(L"$PPOS,1,2,9,101112.50,3035.5680,N,11418.3300,E,40.0,10,11,12,13,2.4,15,16,17,18",
                    solution);
    EXPECT_EQ(solution.nSatUsed, 9);
    EXPECT_DOUBLE_EQ(solution.dPdop, 2.4);
    EXPECT_EQ(solution.nHour, 10);
    EXPECT_DOUBLE_EQ(solution.dSecond, 12.5);
    EXPECT_NEAR(solution.dLat, 30 + 35.568 * kMinute, 1e-12);
    EXPECT_NEAR(solution.dX, 3385929.6150, 1e-3); // PROJ, Krassovsky ellipsoid of a new project
    EXPECT_DOUBLE_EQ(solution.dH, 40.0);          // no height surface for POS
    EXPECT_EQ(solution.nState, kStateFixed);
    EXPECT_EQ(solution.strStatus, CString(L"FIXED"));
    EXPECT_EQ(context.nLatestCount, 0);
}

TEST_F(ProprietaryFixture, JrtkSubTypesAreComparedExactly) {
    // 10 and 18 share their first digit with the accepted 1 and 17, so a comparison by prefix
    // would let them through.
    parser.ParseJRTK(L"$JRTK,10,30.5,114.25,35.0", solution);
    parser.ParseJRTK(L"$JRTK,18,30.5,114.25,35.0", solution);
    EXPECT_TRUE(solution == CGnssSolution());
    EXPECT_EQ(context.nLatestCount, 0);
    parser.ParseJRTK(L"$JRTK,17,30.5,114.25,35.0", solution);
    EXPECT_DOUBLE_EQ(solution.dBaseLat, 30.5);
    EXPECT_EQ(context.nLatestCount, 1);
    parser.ParseJRTK(L"$JRTK,1,FAILED,0,0", solution);
    EXPECT_DOUBLE_EQ(solution.dBaseLat, 30.5); // a failed reply is ignored
    // The count still rises for the failed reply, although the base position is kept.
    EXPECT_EQ(context.nLatestCount, 2);
}

} // namespace proprietary_line_test
} // namespace
