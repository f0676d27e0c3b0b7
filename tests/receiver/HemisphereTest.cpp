// West and south positions in the receiver's own lines: a position line (POS) and NAVPOS keep their angles
// unsigned beside their hemisphere letters, the base-position lines (PTNL, CPD, JRTK) keep the base signed
// as the reference-station log does. Every quadrant must land where PROJ puts it.
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "points/SolutionState.h"
#include "receiver/CReceiverParser.h"
#include "tests/HemisphereQuadrants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct HemisphereFixture : testing::Test {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;

    void UseJob(const Quadrant &q) {
        context.record.szdDa = 6378137.0;
        context.record.szdDf = 298.257223563;
        context.record.szdCenter = q.cm;
    }
};

// The rows run on one solution, so each POS follows a position of another quadrant: its own letters must
// sign it, not those the last position left.
TEST_F(HemisphereFixture, APositionLineIsProjectedWithItsOwnHemisphereLetters) {
    for (const Quadrant &q : kQuadrants) {
        UseJob(q);
        parser.ParsePOS(CString(L"$PASHR,POS,0,09,101112.50,") + q.lat + L"," + q.ns + L"," + q.lon + L"," +
                            q.ew + L",35.12,10,11,12,13,2.4,15,16,17,18",
                        solution);
        EXPECT_EQ(solution.strNS, CString(q.ns)) << QuadrantName(q);
        EXPECT_EQ(solution.strEW, CString(q.ew)) << QuadrantName(q);
        EXPECT_NEAR(SignedLatitude(solution), q.B, 1e-9) << QuadrantName(q);
        EXPECT_NEAR(SignedLongitude(solution), q.L, 1e-9) << QuadrantName(q);
        EXPECT_NEAR(solution.dGaussX, q.x, 1e-3) << QuadrantName(q);
        EXPECT_NEAR(solution.dGaussY, q.y, 1e-3) << QuadrantName(q);
        EXPECT_NEAR(solution.dX, q.x, 1e-3) << QuadrantName(q);
        EXPECT_NEAR(solution.dY, q.y, 1e-3) << QuadrantName(q);
    }
}

TEST_F(HemisphereFixture, NavposLettersSignItsAngles) {
    for (const Quadrant &q : kQuadrants) {
        parser.ParseNAVPOS(CString(L"#NAVPOS,1,102030.50,x,R,SV07,6,7,") + q.dmsLat + L"," + q.dmsLon +
                               L",35.12,0",
                           solution);
        EXPECT_NEAR(SignedLatitude(solution), q.B, 1e-8) << QuadrantName(q);
        EXPECT_NEAR(SignedLongitude(solution), q.L, 1e-8) << QuadrantName(q);
    }
}

// The three lines that report the base: its position in the solution, earth-centred and on the job's grid;
// a base that moved is taken into the project record with its signed packed angles and its grid goes to
// "BaseKnown.dat".
TEST_F(HemisphereFixture, EveryBaseLineGivesTheBaseInItsOwnQuadrant) {
    for (const Quadrant &q : kQuadrants) {
        const CString ptnl = CString(L"$PTNL,GGK,1,2,") + q.lat + L"," + q.ns + L"," + q.lon + L"," + q.ew +
                             L",EHT35.120,M*00";
        const CString jrtk = FormatString(L"$JRTK,17,%.12f,%.12f,35.12", q.B, q.L);
        const CString cpd =
            CString(L"$PCPD,0,POS,") + q.lat + L"," + q.ns + L"," + q.lon + L"," + q.ew + L",+35.1200*00";
        for (const CString &line : {ptnl, jrtk}) {
            const std::string what = QuadrantName(q) + " " + Narrow(line.str().substr(0, 6));
            UseJob(q);
            context.record.szdBasePX = context.record.szdBasePY = context.record.szdBasePH = 0.0;
            context.files.clear();
            solution.nState = kStateFixed;
            if (line.Find(L"PTNL") >= 0)
                parser.ParsePTNL(line, solution);
            else
                parser.ParseJRTK(line, solution);
            EXPECT_NEAR(solution.dBaseLat, q.B, 1e-9) << what;
            EXPECT_NEAR(solution.dBaseLon, q.L, 1e-9) << what;
            EXPECT_NEAR(solution.dBaseEcefX, q.X, 1e-3) << what;
            EXPECT_NEAR(solution.dBaseEcefY, q.Y, 1e-3) << what;
            EXPECT_NEAR(solution.dBaseEcefZ, q.Z, 1e-3) << what;
            EXPECT_NEAR(solution.dGaussX, q.x, 1e-3) << what;
            EXPECT_NEAR(solution.dGaussY, q.y, 1e-3) << what;
            EXPECT_NEAR(context.record.szdBaseLat, q.packedB, 1e-9) << what;
            EXPECT_NEAR(context.record.szdBaseLon, q.packedL, 1e-9) << what;
            EXPECT_NEAR(context.record.szdBaseX, q.x, 1e-3) << what;
            EXPECT_NEAR(context.record.szdBaseY, q.y, 1e-3) << what;
            const std::string known = context.files[L"BaseKnown.dat"];
            ASSERT_EQ(known.rfind("BaseKnown,", 0), 0u) << what;
            char *end = nullptr;
            const double knownX = std::strtod(known.c_str() + 10, &end);
            const double knownY = std::strtod(end + 1, nullptr);
            EXPECT_NEAR(knownX, q.x, 1e-3) << what;
            EXPECT_NEAR(knownY, q.y, 1e-3) << what;
        }

        UseJob(q);
        parser.ParseCPD(cpd, solution);
        EXPECT_NEAR(solution.dBaseLat, q.B, 1e-9) << QuadrantName(q) << " CPD";
        EXPECT_NEAR(solution.dBaseLon, q.L, 1e-9) << QuadrantName(q) << " CPD";
        EXPECT_NEAR(context.record.szdBaseX, q.x, 1e-3) << QuadrantName(q) << " CPD";
        EXPECT_NEAR(context.record.szdBaseY, q.y, 1e-3) << QuadrantName(q) << " CPD";
        EXPECT_NEAR(context.baseGrid[1], q.y, 1e-3) << QuadrantName(q) << " CPD";
    }
}

} // namespace
