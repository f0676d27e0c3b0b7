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

namespace {

// The position records the decoders read, each built for a quadrant: GGA and POS give the hemisphere by
// letters beside unsigned angles, BESTPOSA signs its angles, NAVPOS puts the letter before each angle,
// and PBN (its block the main position while the receiver reports no fix) signs them too. A record that
// converts its position to the grid is checked against PROJ's grid; the others by their signed angles.
struct PositionRecord {
    const char *name;
    bool projected; // converted to the job's grid
    bool (*reads)(const Quadrant &);
    CString (*line)(const Quadrant &);
    void (CReceiverParser::*parse)(const CString &, CGnssSolution &);
};

bool AnyQuadrant(const Quadrant &) {
    return true;
}
// PBN's angles are whole degrees in three characters before the minutes: a north-east position alone
// reads back as written.
bool NorthEastOnly(const Quadrant &q) {
    return q.B > 0.0 && q.L > 0.0;
}

const PositionRecord kPositionRecords[] = {
    {"GGA", true, AnyQuadrant,
     [](const Quadrant &q) {
         return NmeaLine(std::wstring(L"GPGGA,101112.00,") + q.lat + L"," + q.ns + L"," + q.lon + L"," +
                         q.ew + L",4,12,0.9,35.12,M,0.0,M,1.0,0001");
     },
     &CReceiverParser::ParseGGA},
    {"BESTPOSA", true, AnyQuadrant,
     [](const Quadrant &q) {
         return LogLine(FormatString(L"BESTPOSA,COM1,0,83.5,FINESTEERING,2300,345608.000,02400000,b1f6,65535;"
                                     L"SOL_COMPUTED,NARROW_INT,%.12f,%.12f,35.1200,0.0000,WGS84,0.0100,"
                                     L"0.0100,0.0200,\"0001\",1.000,0.000,18,18,18,0,00,02,11,01",
                                     q.B, q.L)
                            .GetString());
     },
     &CReceiverParser::ParseBESTPOSA},
    {"POS", true, AnyQuadrant,
     [](const Quadrant &q) {
         return CString(L"$PASHR,POS,0,09,101112.50,") + q.lat + L"," + q.ns + L"," + q.lon + L"," + q.ew +
                L",35.12,10,11,12,13,2.4,15,16,17,18";
     },
     &CReceiverParser::ParsePOS},
    {"NAVPOS", false, AnyQuadrant,
     [](const Quadrant &q) {
         return CString(L"#NAVPOS,1,102030.50,x,R,SV07,6,7,") + q.dmsLat + L"," + q.dmsLon + L",35.12,0";
     },
     &CReceiverParser::ParseNAVPOS},
    {"PBN", false, NorthEastOnly,
     [](const Quadrant &q) {
         return CString(L"$PPBN,1,2,3,4,5,0") + CString(q.lat).Left(2) + L" " + CString(q.lat).Mid(2) + L"," +
                CString(q.lon).Left(3) + L" " + CString(q.lon).Mid(3) + L",35.12,9,10,11,14,13,1.7,15,16,17";
     },
     &CReceiverParser::ParsePBN},
};

// Every record kind after every other, each in another quadrant than the one before it (a receiver of
// another family replaced on the port, or the lines of the one before still waiting after a restart):
// the position is where the record that carried it puts it.
TEST_F(HemisphereFixture, APositionIsSignedByTheRecordThatCarriedItAfterEveryOtherKind) {
    // A GGA receiver's type: every record here is decoded. The latest solution has no fix before each
    // record, so that PBN's block stands in for it.
    context.nReceiverType = 2;
    for (const PositionRecord &before : kPositionRecords)
        for (const PositionRecord &after : kPositionRecords)
            for (const Quadrant &qa : kQuadrants)
                for (const Quadrant &qb : kQuadrants) {
                    if (&qa == &qb || !before.reads(qa) || !after.reads(qb))
                        continue;
                    const std::string what = std::string(before.name) + " " + QuadrantName(qa) + ", then " +
                                             after.name + " " + QuadrantName(qb);
                    CGnssSolution s;
                    UseJob(qa);
                    context.latest.nState = kStateNone;
                    (parser.*before.parse)(before.line(qa), s);
                    ASSERT_NEAR(SignedLatitude(s), qa.B, 1e-8) << what;
                    UseJob(qb);
                    context.latest.nState = kStateNone;
                    (parser.*after.parse)(after.line(qb), s);
                    EXPECT_NEAR(SignedLatitude(s), qb.B, 1e-8) << what;
                    EXPECT_NEAR(SignedLongitude(s), qb.L, 1e-8) << what;
                    if (after.projected) {
                        EXPECT_NEAR(s.dX, qb.x, 1e-3) << what;
                        EXPECT_NEAR(s.dY, qb.y, 1e-3) << what;
                    }
                }
}

// A GGA without a fix keeps the last position: it stays where that position's own record put it.
TEST_F(HemisphereFixture, AGgaWithoutAFixKeepsTheLastPositionInItsHemisphere) {
    context.nReceiverType = 2;
    for (const Quadrant &q : kQuadrants) {
        CGnssSolution s;
        UseJob(q);
        parser.ParseGGA(kPositionRecords[0].line(q), s);
        parser.ParseGGA(NmeaLine(L"GPGGA,101113.00,,,,,0,00,99.9,,M,,M,,"), s);
        EXPECT_NEAR(SignedLatitude(s), q.B, 1e-8) << QuadrantName(q);
        EXPECT_NEAR(SignedLongitude(s), q.L, 1e-8) << QuadrantName(q);
        EXPECT_NEAR(s.dX, q.x, 1e-3) << QuadrantName(q);
        EXPECT_NEAR(s.dY, q.y, 1e-3) << QuadrantName(q);
    }
}

} // namespace
