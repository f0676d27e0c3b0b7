// West and south positions in the receiver's own lines: a position line (POS) and NAVPOS keep their angles
// unsigned beside their hemisphere letters, the base-position lines (PTNL, CPD, JRTK) keep the base signed
// as the reference-station log does. Every quadrant must land where PROJ puts it.
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "points/SolutionState.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// One position per quadrant, on WGS84 with a 35.12 m ellipsoidal height. References from PROJ:
//   cs2cs +proj=longlat +datum=WGS84 +to +proj=tmerc +lon_0=CM +k=1 +x_0=500000 +ellps=WGS84
//   cs2cs +proj=longlat +datum=WGS84 +to +proj=geocent +datum=WGS84
struct Quadrant {
    const wchar_t *lat, *ns, *lon, *ew; // ddmm.mmmm / dddmm.mmmm and the letters, as the receiver writes them
    const wchar_t *dmsLat, *dmsLon;     // the same in NAVPOS's form
    double B, L;                        // signed decimal degrees
    double packedB, packedL;            // signed d.mmss
    double cm;                          // the job's central meridian
    double x, y;                        // grid north, east
    double X, Y, Z;                     // earth-centred
};

const Quadrant kQuadrants[] = {
    {L"3906.0000", L"N", L"11712.0000", L"E", L"N39o06'00.00\"", L"E117o12'00.00\"", 39.1, 117.2, 39.06,
     117.12, 117, 4329624.6721, 517300.8743, -2265542.1456, 4408268.2493, 4000960.6683},
    {L"4221.5000", L"N", L"07103.0000", L"W", L"N42o21'30.00\"", L"W71o03'00.00\"", 42.358333333333333,
     -71.05, 42.213, -71.03, -71, 4691440.5978, 495880.7842, 1532883.8028, -4464470.2739, 4275123.0497},
    {L"3351.0000", L"S", L"15112.0000", L"E", L"S33o51'00.00\"", L"E151o12'00.00\"", -33.85, 151.2, -33.51,
     151.12, 150, -3747671.1651, 611059.3328, -4646680.4690, 2554534.2051, -3532660.3078},
    {L"3436.0000", L"S", L"05823.0000", L"W", L"S34o36'00.00\"", L"W58o23'00.00\"", -34.6, -58.383333333333333,
     -34.36, -58.23, -57, -3831088.1105, 373102.1713, 2755257.2004, -4475688.9387, -3601448.6218},
};

std::string Name(const Quadrant &q) {
    return Narrow(q.ns) + Narrow(q.ew);
}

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
        EXPECT_EQ(solution.strNS, CString(q.ns)) << Name(q);
        EXPECT_EQ(solution.strEW, CString(q.ew)) << Name(q);
        EXPECT_NEAR(SignedLatitude(solution), q.B, 1e-9) << Name(q);
        EXPECT_NEAR(SignedLongitude(solution), q.L, 1e-9) << Name(q);
        EXPECT_NEAR(solution.dGaussX, q.x, 1e-3) << Name(q);
        EXPECT_NEAR(solution.dGaussY, q.y, 1e-3) << Name(q);
        EXPECT_NEAR(solution.dX, q.x, 1e-3) << Name(q);
        EXPECT_NEAR(solution.dY, q.y, 1e-3) << Name(q);
    }
}

TEST_F(HemisphereFixture, NavposLettersSignItsAngles) {
    for (const Quadrant &q : kQuadrants) {
        parser.ParseNAVPOS(CString(L"#NAVPOS,1,102030.50,x,R,SV07,6,7,") + q.dmsLat + L"," + q.dmsLon +
                               L",35.12,0",
                           solution);
        EXPECT_NEAR(SignedLatitude(solution), q.B, 1e-8) << Name(q);
        EXPECT_NEAR(SignedLongitude(solution), q.L, 1e-8) << Name(q);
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
        const CString cpd = CString(L"$PCPD,0,POS,") + q.lat + L"," + q.ns + L"," + q.lon + L"," + q.ew +
                            L",+35.1200*00";
        for (const CString &line : {ptnl, jrtk}) {
            const std::string what = Name(q) + " " + Narrow(line.str().substr(0, 6));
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
        EXPECT_NEAR(solution.dBaseLat, q.B, 1e-9) << Name(q) << " CPD";
        EXPECT_NEAR(solution.dBaseLon, q.L, 1e-9) << Name(q) << " CPD";
        EXPECT_NEAR(context.record.szdBaseX, q.x, 1e-3) << Name(q) << " CPD";
        EXPECT_NEAR(context.record.szdBaseY, q.y, 1e-3) << Name(q) << " CPD";
        EXPECT_NEAR(context.baseGrid[1], q.y, 1e-3) << Name(q) << " CPD";
    }
}

} // namespace
