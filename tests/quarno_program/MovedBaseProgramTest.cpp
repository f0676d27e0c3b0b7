// The same base set up elsewhere the next day, its identifier kept: the job's calibration was made on the
// base of before, so the surveyor is told as for a base of another identifier ("基准站坐标有改变！请检查是否
// 需要重新校正！" under the change text with both identifiers and the distance), whether the receiver reports
// its base by the reference-station log or by the JRTK reply, in a job opened at the start. The new base is
// taken over with its grid by PROJ's cs2cs; the distance is worked out by hand from the earth-centred
// positions (closed formula, FieldSurvey.h).
#include "common/ui/CDialogTipBaseID.h"
#include "platform/Utf8.h"
#include "tests/quarno_program/FieldSurvey.h"

#include "tests/BaseStandingCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace quarno_test;

namespace {
namespace moved_base_program_test {

// A base near Beijing and the spot it is set up on the next day, 1.4 km to the north-east; the rover beside.
constexpr Place kBase = {39.9, 116.9, 50.0};
constexpr Place kBaseNextDay = {39.909, 116.9115, 52.0};
constexpr Place kRover = {39.905, 116.91, 52.0};

// The earth-centred distance between two places, m.
double Distance(const Place &a, const Place &b) {
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    EarthCentred(a, ax, ay, az);
    EarthCentred(b, bx, by, bz);
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz));
}

class MovedBase : public FieldSurvey {
protected:
    // The job on the 3-degree zone of 117° E.
    void UseBeijingZone() {
        m_doc->m_coordParam.szdCenter = 117.0;
        ASSERT_TRUE(m_doc->SaveCoordPar());
    }

    // The receiver reports the rover and its base until the job holds the base at the place.
    void ReportBase(const std::string &lines, const Place &base) {
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(lines);
                platform::testing::ProcessEvents();
                return std::fabs(m_doc->m_solution.dBaseLat - base.lat) < 1e-7 &&
                       std::fabs(m_doc->m_coordParam.szdBaseHgt - base.height) < 1e-3;
            },
            20000))
            << "the base at " << base.lat << ", " << base.lon << " was not taken over";
        platform::testing::FireTimer(*m_frame, IDT_BASE_WARNING);
    }

    // The text of the base-change tip shown now; empty when none is shown.
    CString TipShown() {
        for (CDialogTipBaseID *tip : ShownWindowsOf<CDialogTipBaseID>()) {
            CString text;
            tip->GetDlgItemText(CDialogTipBaseID::IDC_TEXT, text);
            return text;
        }
        return CString();
    }

    // The notice of the tip shown now; empty when none is shown.
    CString NoticeShown() {
        for (CDialogTipBaseID *tip : ShownWindowsOf<CDialogTipBaseID>()) {
            CString text;
            tip->GetDlgItemText(IDC_LABEL, text);
            return text;
        }
        return CString();
    }

    // The tips on the screen closed with their 确定, as the surveyor does.
    void CloseTips() {
        for (CDialogTipBaseID *tip : ShownWindowsOf<CDialogTipBaseID>())
            EXPECT_TRUE(platform::testing::Click(*tip, IDOK));
        platform::testing::ProcessEvents();
    }

    // The tip shows the identifiers, then the distance to the millimetre and the unit after it.
    void ExpectTip(const CString &identifiers, const CString &unit, double distance) {
        const CString shown = TipShown();
        ASSERT_FALSE(shown.IsEmpty()) << "no tip";
        ASSERT_EQ(shown.Left(identifiers.GetLength()), identifiers);
        ASSERT_EQ(shown.Right(unit.GetLength()), unit);
        const CString figure = shown.Mid(identifiers.GetLength(),
                                         shown.GetLength() - identifiers.GetLength() - unit.GetLength());
        ASSERT_GT(distance, 1400.0);
        EXPECT_NEAR(std::stod(platform::ToUtf8(figure.str())), distance, 1.5e-3);
        EXPECT_EQ(figure.Find(L'.'), figure.GetLength() - 4) << "three decimals";
    }

    // The job's base grid is PROJ's grid of the place.
    void ExpectJobBaseAt(const Place &p) {
        double north = 0, east = 0;
        ASSERT_NO_FATAL_FAILURE(Grid(p, north, east));
        EXPECT_NEAR(m_doc->m_coordParam.szdBaseX, north, 1e-3);
        EXPECT_NEAR(m_doc->m_coordParam.szdBaseY, east, 1e-3);
    }
};

// The PTNL line of a base at the place, its height field as given ("EHT50.0000").
std::string PtnlAt(const Place &p, const std::string &heightField) {
    return "$PTNL,GGK,120000.00,121826," + DegreeMinutes(p.lat, 2, 'N', 'S') + "," +
           DegreeMinutes(p.lon, 3, 'E', 'W') + ",3,12,1.0," + heightField + ",M*00\r\n";
}

// The JRTK reply of a base at the place, its height field as given.
std::string JrtkWithHeight(const Place &p, const std::string &heightField) {
    char line[128];
    std::snprintf(line, sizeof line, "$JRTK,17,%.10f,%.10f,", p.lat, p.lon);
    return line + heightField + "\r\n";
}

TEST_F(MovedBase, TheSameIdentifierAtAnotherSpotTheNextDayIsAChangedBase) {
    ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    ASSERT_NO_FATAL_FAILURE(ReportBase(BestposAt(kRover) + RefStationAt(kBase, "0101"), kBase));
    EXPECT_TRUE(TipShown().IsEmpty()) << "the job's first base is no change";
    Quit();

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    ASSERT_NO_FATAL_FAILURE(ReportBase(BestposAt(kRover) + RefStationAt(kBaseNextDay, "0101"), kBaseNextDay));
    ExpectTip(L"新旧基站距离:", L"", Distance(kBase, kBaseNextDay));
    EXPECT_EQ(NoticeShown(), CString(CDialogTipBaseID::kMovedNotice))
        << "the same station: its coordinates changed";
    ExpectJobBaseAt(kBaseNextDay);
}

// A GGA receiver reports its base by the JRTK reply, which names no identifier: the base of the day before
// is the job's at the next start, and the base set up elsewhere is a changed one.
TEST_F(MovedBase, AJrtkBaseMovedBeforeTheNextStartIsAChangedBase) {
    ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));
    ASSERT_NO_FATAL_FAILURE(ReportBase(GgaAt(kRover) + JrtkAt(kBase), kBase));
    EXPECT_TRUE(TipShown().IsEmpty()) << "the job's first base is no change";
    Quit();

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));
    ASSERT_NO_FATAL_FAILURE(ReportBase(GgaAt(kRover) + JrtkAt(kBaseNextDay), kBaseNextDay));
    ExpectTip(L"新旧基站距离:", L" m", Distance(kBase, kBaseNextDay));
    EXPECT_EQ(NoticeShown(), CString(CDialogTipBaseID::kMovedNotice));
    ExpectJobBaseAt(kBaseNextDay);
}

// A base-position line whose height was damaged on the way (a byte changed, the digits lost, the line cut
// before it) names no base: the job's ".par" and "BaseKnown.dat" stay as they were. A whole line, its
// checksum right after the height, is taken, its base the grid PROJ gives.
TEST_F(MovedBase, ABasePositionWhoseHeightIsDamagedChangesNoFileOfTheJob) {
    ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));
    const std::string job = kJob;
    const std::string parBefore = m_root.ReadFile(job + "ngraph.par");
    ASSERT_FALSE(parBefore.empty());
    const std::string baseKnown = job + "result/BaseKnown.dat";
    ASSERT_TRUE(m_root.ReadFile(baseKnown).empty());
    const std::string damaged[] = {
        JrtkWithHeight(kBase, "5x.0000"),
        JrtkWithHeight(kBase, "50.0O00"),
        JrtkWithHeight(kBase, "-"),
        PtnlAt(kBase, "EHT5x.0000"),
        PtnlAt(kBase, "EHT50.0O00"),
        PtnlAt(kBase, "EHT-"),
        "$JRTK,17,39.9000000000,116.9000000000\r\n", // cut before its height
    };
    // Each line comes after a fix (a base is only taken on one) and before a fix of the rover at another
    // spot, which shows that the line was read.
    const Place spots[] = {kRover, {kRover.lat + 1e-5, kRover.lon, kRover.height}};
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(GgaAt(spots[1]), spots[1]));
    int row = 0;
    for (const std::string &line : damaged) {
        SCOPED_TRACE(line);
        const Place &spot = spots[row++ % 2];
        ASSERT_NO_FATAL_FAILURE(ReportUntilAt(line + GgaAt(spot), spot));
        EXPECT_EQ(m_root.ReadFile(job + "ngraph.par"), parBefore);
        EXPECT_EQ(m_root.ReadFile(baseKnown), "");
    }

    ASSERT_NO_FATAL_FAILURE(ReportBase(GgaAt(kRover) + JrtkWithHeight(kBase, "50.0000*3A"), kBase));
    EXPECT_NE(m_root.ReadFile(job + "ngraph.par"), parBefore);
    double north = 0, east = 0;
    ASSERT_NO_FATAL_FAILURE(Grid(kBase, north, east));
    double x = 0, y = 0, h = 0;
    ASSERT_EQ(std::sscanf(m_root.ReadFile(baseKnown).c_str(), "BaseKnown,%lf,%lf,%lf,00000000", &x, &y, &h),
              3);
    EXPECT_NEAR(x, north, 1e-3);
    EXPECT_NEAR(y, east, 1e-3);
    EXPECT_NEAR(h, kBase.height, 1e-3);
}

// A base log within a centimetre of the job's base on every axis, to the receiver's last printed digit, is
// the base standing where it stood: no line in the base log, no tip; a tenth of a millimetre more on one axis
// is a moved base. At Calgary the axes are millions of metres, where two printed figures a centimetre apart
// are not always kept 0.01 apart.
TEST_F(MovedBase, ABaseLogWithinACentimetreOnEveryAxisIsTheSameBase) {
    ASSERT_NO_FATAL_FAILURE(UseUtm(-117.0, false));
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    const std::string baseLog = std::string(kJob) + "result/basecoord.RTK";
    auto lines = [&] {
        const std::string text = m_root.ReadFile(baseLog);
        std::size_t n = 0;
        for (std::size_t at = text.find("NowBase,"); at != std::string::npos;
             at = text.find("NowBase,", at + 1))
            ++n;
        return n;
    };
    auto refStation = [](double x, double y, double z) {
        char body[320];
        std::snprintf(body, sizeof body,
                      "REFSTATIONA,COM1,0,43.5,FINESTEERING,1364,490401.124,80000000,4e46,2859;00000000,%.4f,"
                      "%.4f,%.4f,0,RTCA,\"0101\"",
                      x, y, z);
        return LogRecord(body);
    };
    // Each log comes after a fix and before a fix of the rover at another spot, which shows it was read.
    const Place spots[] = {{51.15043874397, -114.03066788586, 1097.0},
                           {51.15044874397, -114.03066788586, 1097.0}};
    int row = 0;
    auto report = [&](double x, double y, double z) {
        const Place &spot = spots[row++ % 2];
        ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(spots[row % 2]), spots[row % 2]));
        ASSERT_NO_FATAL_FAILURE(ReportUntilAt(refStation(x, y, z) + BestposAt(spot), spot));
    };
    using namespace base_standing;
    const double x = kX, y = kY, z = kZ;
    ASSERT_NO_FATAL_FAILURE(report(x, y, z));
    ASSERT_EQ(lines(), 1u);
    std::size_t expected = 1;
    for (const Case &c : kCases) {
        ASSERT_NO_FATAL_FAILURE(report(x + c.dx, y + c.dy, z + c.dz));
        platform::testing::FireTimer(*m_frame, IDT_BASE_WARNING);
        expected += c.moved ? 1 : 0;
        EXPECT_EQ(lines(), expected) << c.dx << ' ' << c.dy << ' ' << c.dz;
        EXPECT_EQ(TipShown().IsEmpty(), !c.moved) << c.dx << ' ' << c.dy << ' ' << c.dz;
    }
}

// A job whose base 1234 was stored the day before, and a receiver that names no station: its PTNL line
// reports a base 1.4 km away, then its JRTK reply the same base two centimetres higher. Both are moved
// bases: the tip says the coordinates changed and how far, and shows no identifier, which neither line
// reported ("基准站ID号有改变" stood there before with both identifiers empty).
TEST_F(MovedBase, APtnlBaseThenAJrtkReplyTwoCentimetresAwayTellOfTheMoveWithoutIdentifiers) {
    ASSERT_NO_FATAL_FAILURE(UseBeijingZone());
    CCoordSysParam &job = m_doc->m_coordParam;
    EarthCentred(kBase, job.szdBasePX, job.szdBasePY, job.szdBasePH);
    job.szdBaseLat = PackedDegrees(kBase.lat);
    job.szdBaseLon = PackedDegrees(kBase.lon);
    job.szdBaseHgt = kBase.height;
    job.szBaseStationID = L"1234";
    ASSERT_TRUE(m_doc->SaveCoordPar());
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));

    ASSERT_NO_FATAL_FAILURE(ReportBase(GgaAt(kRover) + PtnlAt(kBaseNextDay, "EHT52.0000"), kBaseNextDay));
    ExpectTip(L"新旧基站距离:", L" m", Distance(kBase, kBaseNextDay));
    EXPECT_EQ(NoticeShown(), CString(CDialogTipBaseID::kMovedNotice));
    CloseTips();

    const Place higher = {kBaseNextDay.lat, kBaseNextDay.lon, kBaseNextDay.height + 0.02};
    ASSERT_NO_FATAL_FAILURE(ReportBase(GgaAt(kRover) + JrtkAt(higher), higher));
    EXPECT_EQ(TipShown(), CString(L"新旧基站距离:0.020 m"));
    EXPECT_EQ(NoticeShown(), CString(CDialogTipBaseID::kMovedNotice));
    ExpectJobBaseAt(higher);
}

} // namespace moved_base_program_test
} // namespace
