#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "platform/Utf8.h"
#include "points/SolutionState.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// PROJ (cs2cs +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +ellps=WGS84) of 30.5 N, 114.25 E.
constexpr double kGridX = 3375568.3074;
constexpr double kGridY = 523999.7690;

// WGS84 earth-centred coordinates by the closed formula, as a reference independent of the geodesy code.
void Ecef(double latDeg, double lonDeg, double h, double &X, double &Y, double &Z) {
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    double B = latDeg * M_PI / 180, L = lonDeg * M_PI / 180;
    double N = a / std::sqrt(1 - e2 * std::sin(B) * std::sin(B));
    X = (N + h) * std::cos(B) * std::cos(L);
    Y = (N + h) * std::cos(B) * std::sin(L);
    Z = (N * (1 - e2) + h) * std::sin(B);
}

CString RefStation(double X, double Y, double Z, const std::wstring &id) {
    return LogLine(L"REFSTATIONA,COM1,0,43.5,FINESTEERING,1364,490401.124,80000000,4e46,2859;00000000," +
                   std::wstring(FormatString(L"%.4f,%.4f,%.4f", X, Y, Z)) + L",0,RTCA,\"" + id + L"\"");
}

// A base at 30.5 N, 114.25 E (packed 30.3 and 114.15), 35.12 m, stored in a project on WGS84 with central
// meridian 114 and identifier 1234.
struct BaseFixture : testing::Test {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;
    double X = 0, Y = 0, Z = 0;

    void SetUp() override {
        CCoordSysParam &r = context.record;
        r.szdDa = 6378137.0;
        r.szdDf = 298.257223563;
        r.szdCenter = 114;
        Ecef(30.5, 114.25, 35.12, X, Y, Z);
        r.szdBasePX = X;
        r.szdBasePY = Y;
        r.szdBasePH = Z;
        r.szdBaseLat = 30.3;
        r.szdBaseLon = 114.15;
        r.szdBaseHgt = 35.12;
        r.szBaseStationID = L"1234";
        solution.nState = kStateFixed;
        solution.nHour = 9;
        solution.nMinute = 5;
        solution.dSecond = 7.25;
        solution.nYear = 2026;
        solution.nMonth = 3;
        solution.nDay = 4;
    }
    const std::string &File(const wchar_t *name) { return context.files[name]; }
};

TEST_F(BaseFixture, ReferenceStationGivesTheBaseInThreeForms) {
    solution.nState = kStateSingle;
    parser.ParseREFSTATIONA(RefStation(X, Y, Z, L"1234"), solution);
    EXPECT_NEAR(solution.dBaseEcefX, X, 1e-4);
    EXPECT_NEAR(solution.dBaseLat, 30.5, 1e-9);
    EXPECT_NEAR(solution.dBaseLon, 114.25, 1e-9);
    EXPECT_NEAR(solution.dBaseHgt, 35.12, 1e-4);
    EXPECT_EQ(solution.strBaseType, CString(L"RTCA"));
    EXPECT_EQ(solution.strBaseId, CString(L"1234"));
    EXPECT_EQ(context.nBaseValidCount, 1);
    EXPECT_TRUE(context.files.empty()); // not fixed: no file
}

TEST_F(BaseFixture, FixedEpochWithTheSameBaseOnlyRewritesBaseKnown) {
    parser.ParseREFSTATIONA(RefStation(X + 0.005, Y, Z, L"1234"), solution);
    ASSERT_EQ(context.files.size(), 1u);
    // PROJ (cs2cs +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +ellps=WGS84): x 3375568.3074, y 523999.7690 for
    // the stored base; this one lies 5 mm away.
    const std::string &known = File(L"BaseKnown.dat");
    EXPECT_EQ(known.substr(0, 10), "BaseKnown,");
    double x = 0, y = 0, h = 0;
    ASSERT_EQ(std::sscanf(known.c_str(), "BaseKnown,%lf,%lf,%lf,00000000\r\n", &x, &y, &h), 3);
    EXPECT_NEAR(x, kGridX, 6e-3);
    EXPECT_NEAR(y, kGridY, 6e-3);
    EXPECT_NEAR(h, 35.120, 6e-3);
    EXPECT_EQ(known.substr(known.size() - 11), ",00000000\r\n");
    EXPECT_EQ(context.nParSaveCount, 0);
}

// The job's calibration was made on the base of before: a base set up elsewhere is a changed base whatever
// identifier it reports; with the stored identifier the surveyor is told its coordinates changed.
TEST_F(BaseFixture, MovedBaseWithTheStoredIdentifierIsTakenOverWithTheWarning) {
    double newX = 0, newY = 0, newZ = 0;
    Ecef(30.5, 114.25, 35.14, newX, newY, newZ); // 2 cm straight up
    parser.ParseREFSTATIONA(RefStation(newX, newY, newZ, L"1234"), solution);
    EXPECT_EQ(File(L"basecoord.RTK"),
              Narrow(FormatString(L"NowBase,30.30000000,114.15000000,35.140,00000000,0,"
                                  L"%.3f,%.3f,%.3f,1234,09:05:07.25,2026-03-04\r\n",
                                  newX, newY, newZ)
                         .str()));
    EXPECT_EQ(File(L"OldForAutoAdjust.dat").substr(0, 8), "OldBase,");
    EXPECT_EQ(File(L"BaseKnown.dat").substr(0, 10), "BaseKnown,");
    EXPECT_EQ(context.nBaseChangedCount, 1);
    EXPECT_EQ(context.lastBaseChange, BaseChange::Moved);
    EXPECT_EQ(context.strBaseChangeText, CString(L"新旧基站距离:0.020"));
    EXPECT_EQ(context.nParSaveCount, 1);
    EXPECT_EQ(context.nRawRemarkCount, 1);
    EXPECT_NEAR(context.record.szdBasePX, newX, 1e-4);
    EXPECT_NEAR(context.record.szdBaseLat, 30.3, 1e-9);
    EXPECT_NEAR(context.record.szdBaseLon, 114.15, 1e-9);
    EXPECT_NEAR(context.record.szdBaseX, kGridX, 1e-3);
    EXPECT_NEAR(context.record.szdBaseY, kGridY, 1e-3);
    EXPECT_EQ(context.record.szdSx0, context.record.szdBaseX);
    EXPECT_EQ(context.calibMeasured[0], context.record.szdBaseX);
}

TEST_F(BaseFixture, NewIdentifierRaisesTheWarningWithBothIdentifiersAndTheDistance) {
    parser.ParseREFSTATIONA(RefStation(X + 0.03, Y, Z + 0.04, L"5678"), solution);
    EXPECT_EQ(context.nBaseChangedCount, 1);
    EXPECT_EQ(context.lastBaseChange, BaseChange::Replaced);
    EXPECT_EQ(context.strBaseChangeText, CString(L"当前基站号:5678  上次基站号:1234\r\n新旧基站距离:0.050"));
    EXPECT_EQ(context.record.szBaseStationID, CString(L"5678"));
}

// A new job's record: the identifier "0000" and the new job's fixed station, which no receiver reported.
TEST_F(BaseFixture, ANewJobsFirstBaseRaisesNoWarning) {
    context.record = CCoordSysParam();
    context.record.szdDa = 6378137.0;
    context.record.szdDf = 298.257223563;
    context.record.szdCenter = 114;
    ASSERT_EQ(context.record.szBaseStationID, CString(L"0000"));
    parser.ParseREFSTATIONA(RefStation(X + 1, Y, Z, L"5678"), solution);
    EXPECT_EQ(context.nBaseChangedCount, 0);
    EXPECT_EQ(context.record.szBaseStationID, CString(L"5678"));
}

TEST_F(BaseFixture, FailedParWriteIsReportedAndTheRecordKeepsTheNewBase) {
    context.bParSaveSucceeds = false;
    parser.ParseREFSTATIONA(RefStation(X + 1, Y, Z, L"1234"), solution);
    ASSERT_EQ(context.messages.size(), 1u);
    EXPECT_EQ(context.messages[0], CString(L"写入par文件错误,请检查错误!"));
    EXPECT_NEAR(context.record.szdBasePX, X + 1, 1e-4);
}

TEST_F(BaseFixture, BadCrcOrABaseAtZeroChangesLittle) {
    CString line = RefStation(X + 1, Y, Z, L"1234");
    line.SetAt(5, L'X');
    parser.ParseREFSTATIONA(line, solution);
    EXPECT_EQ(solution.dBaseEcefX, 0.0);
    parser.ParseREFSTATIONA(RefStation(0, 0, 0, L"1234"), solution);
    EXPECT_EQ(context.nBaseValidCount, 0);
    EXPECT_TRUE(context.files.empty());
}

TEST_F(BaseFixture, PtnlReadsDegreeMinutesAndTheHeightAfterT) {
    solution.nState = kStateSingle;
    parser.ParsePTNL(L"$PTNL,GGK,1,2,3030.000000,N,11415.000000,E,EHT35.120,M*00", solution);
    EXPECT_DOUBLE_EQ(solution.dBaseLat, 30.5);
    EXPECT_DOUBLE_EQ(solution.dBaseLon, 114.25);
    EXPECT_DOUBLE_EQ(solution.dBaseHgt, 35.12);
    EXPECT_NEAR(solution.dBaseEcefX, X, 1e-4);
    EXPECT_NEAR(solution.dBaseEcefZ, Z, 1e-4);
    EXPECT_NEAR(solution.dGaussX, kGridX, 1e-3);
    EXPECT_NEAR(solution.dGaussY, kGridY, 1e-3);
    EXPECT_EQ(context.nBaseValidCount, 1);
    parser.ParsePTNL(L"$PTNL,GGK,1,2,3030.000000,N,11415.000000,E,35.120,M*00", solution);
    EXPECT_EQ(solution.dBaseHgt, 0.0);
}

TEST_F(BaseFixture, MovedBaseIsTakenOverFromDifferentialToFixedStatesOnly) {
    const struct {
        int state;
        bool takesOver;
    } cases[] = {{kStateSingle, false},
                 {kStateDgps, true},
                 {kStateFloat, true},
                 {kStateFixed, true},
                 {kStateL1Float, false}};
    for (const auto &c : cases) {
        context.files.clear();
        context.record.szdBasePX = X + 0.02;
        solution.nState = c.state;
        solution.strBaseId = L"1234";
        parser.ParseJRTK(L"$JRTK,17,30.5,114.25,35.12", solution);
        EXPECT_EQ(context.files.count(L"BaseKnown.dat"), c.takesOver ? 1u : 0u) << c.state;
        EXPECT_EQ(context.files.count(L"OldForAutoAdjust.dat"), c.takesOver ? 1u : 0u) << c.state;
        EXPECT_NEAR(context.record.szdBasePX, c.takesOver ? X : X + 0.02, 1e-4) << c.state;
    }
    // Each base taken over is kept in the job's ".par" and is a changed base for the job.
    EXPECT_EQ(context.nParSaveCount, 3);
    EXPECT_EQ(context.nBaseChangedCount, 3);
}

// The JRTK reply names no identifier: a job whose base came by it keeps an empty one, and the base found
// elsewhere at the next start, its identifier as empty, is a moved base: its coordinates changed, and no
// identifier is shown that nobody reported.
TEST_F(BaseFixture, AJrtkBaseMovedWithoutAnIdentifierWarns) {
    context.record.szBaseStationID = L"";
    solution.nState = kStateFixed;
    parser.ParseJRTK(L"$JRTK,17,30.6,114.25,35.12", solution);
    EXPECT_EQ(context.nBaseChangedCount, 1);
    EXPECT_EQ(context.lastBaseChange, BaseChange::Moved);
    const CString label(L"新旧基站距离:");
    EXPECT_EQ(context.strBaseChangeText.Left(label.GetLength()), label);
    EXPECT_EQ(context.strBaseChangeText.Right(2), CString(L" m"));
    EXPECT_EQ(context.nParSaveCount, 1);
}

TEST_F(BaseFixture, PtnlBaseWithAnEmptyIdentifierAgainstAStoredOneWarnsOfTheMove) {
    solution.nState = kStateFloat;
    parser.ParseJRTK(L"$JRTK,1,30.6,114.25,35.12", solution);
    EXPECT_EQ(context.nBaseChangedCount, 1);
    EXPECT_EQ(context.lastBaseChange, BaseChange::Moved);
    EXPECT_EQ(context.strBaseChangeText.Left(7), CString(L"新旧基站距离:"));
    EXPECT_EQ(context.strBaseChangeText.Right(2), CString(L" m"));
    EXPECT_TRUE(context.record.szBaseStationID.IsEmpty());
}

} // namespace

namespace {

// Every base record kind, one decision: the distance from the job's base says whether it changed, the
// identifiers what the surveyor is told. The base is moved straight up, so the distance is the height's
// change; the PTNL and JRTK lines name no station, and the solution keeps what the last log left.
TEST_F(BaseFixture, EveryBaseRecordKindTellsAChangeFromTheDistanceAndTheIdentifiersTogether) {
    enum Kind { Log, Ptnl, Jrtk };
    const struct {
        const wchar_t *storedId, *reportedId;
        double up;       // metres
        bool newJob;     // the record of a new job: "0000" and the new job's station
        BaseChange told; // Same: nothing told
        bool takenOver;
    } cases[] = {
        {L"1234", L"1234", 0.005, false, BaseChange::Same, false},
        {L"1234", L"5678", 0.005, false, BaseChange::Same, false},
        {L"1234", L"1234", 0.02, false, BaseChange::Moved, true},
        {L"1234", L"5678", 0.02, false, BaseChange::Replaced, true},
        {L"1234", L"", 0.02, false, BaseChange::Moved, true},
        {L"", L"", 0.02, false, BaseChange::Moved, true},
        {L"", L"5678", 1.0, false, BaseChange::Moved, true},
        {L"0000", L"5678", 1.0, false, BaseChange::Same, true},
        {L"0000", L"5678", 1.0, true, BaseChange::Same, true},
    };
    const CCoordSysParam job = context.record;
    for (Kind kind : {Log, Ptnl, Jrtk})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " stored '" << platform::ToUtf8(c.storedId)
                                            << "' reported '" << platform::ToUtf8(c.reportedId) << "' up "
                                            << c.up << (c.newJob ? " new job" : ""));
            FakeDecodeContext fresh;
            fresh.record = job;
            context = fresh;
            if (c.newJob) {
                context.record = CCoordSysParam();
                context.record.szdDa = 6378137.0;
                context.record.szdDf = 298.257223563;
                context.record.szdCenter = 114;
            }
            context.record.szBaseStationID = c.storedId;
            solution.strBaseId = c.reportedId;
            const double h = 35.12 + c.up;
            double bx = 0, by = 0, bz = 0;
            Ecef(30.5, 114.25, h, bx, by, bz);
            if (kind == Log)
                parser.ParseREFSTATIONA(RefStation(bx, by, bz, c.reportedId), solution);
            else if (kind == Ptnl)
                parser.ParsePTNL(FormatString(L"$PTNL,GGK,1,2,3030.000000,N,11415.000000,E,EHT%.3f,M*00", h),
                                 solution);
            else
                parser.ParseJRTK(FormatString(L"$JRTK,17,30.5,114.25,%.3f", h), solution);
            EXPECT_EQ(context.nBaseChangedCount, c.told == BaseChange::Same ? 0 : 1);
            if (c.told != BaseChange::Same)
                EXPECT_EQ(context.lastBaseChange, c.told);
            const CString unit = kind == Log ? L"" : L" m";
            const CString distance = FormatString(L"新旧基站距离:%.3f", c.up) + unit;
            if (c.told == BaseChange::Moved)
                EXPECT_EQ(context.strBaseChangeText, distance);
            if (c.told == BaseChange::Replaced)
                EXPECT_EQ(context.strBaseChangeText,
                          (kind == Log ? CString(L"当前基站号:5678  上次基站号:1234\r\n")
                                       : CString(L"当前基站号:5678\r\n上次基站号:1234\r\n\r\n")) +
                              distance);
            EXPECT_NEAR(context.record.szdBaseHgt, c.takenOver ? h : 35.12, 1e-4);
            EXPECT_EQ(context.record.szBaseStationID, CString(c.takenOver ? c.reportedId : c.storedId));
        }
}

} // namespace
