// The date and time Quarno stores with a point come from one clock, UTC, in the job's time zone: the
// averaged storage's header ("Rem DataTime") of a GGA receiver and of a BESTPOSA receiver, each sending a
// ZDA sentence every epoch as receivers do, at epochs either side of a UTC midnight, the zone set through
// the receiver menu's time zone dialog. References from Python's datetime with the leap-second table
// (tests/receiver/gnss_clock.py).
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CJobDlgs.h"
#include "receiver/CReceiverParser.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/quarno_program/FieldSurvey.h"
#include "tests/quarno_program/QuarnoProgramTest.h"
#include "tests/receiver/GnssClockReference.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace receiver_clock_program_test {

// An epoch of GPS week 2300 with its UTC, as the receiver's GGA and ZDA give it (GPS time 18 s ahead).
struct Epoch {
    int gpsSeconds;
    const char *utcDate; // yyyy-mm-dd
    const char *utcTime; // hhmmss
};
constexpr Epoch kEpochs[] = {
    {345608, "2024-02-07", "235950"}, // GPS already the 8th, UTC still the 7th
    {345621, "2024-02-08", "000003"}, // past the UTC midnight
};
constexpr int kZones[] = {8, -5, 13};

std::string WithChecksum(const std::string &body) {
    return quarno_test::Sentence(body);
}

std::string Zda(const Epoch &e) {
    const std::string d = e.utcDate;
    return WithChecksum("GPZDA," + std::string(e.utcTime) + ".00," + d.substr(8, 2) + "," + d.substr(5, 2) +
                        "," + d.substr(0, 4) + ",00,00");
}

std::string Gga(const Epoch &e) {
    return WithChecksum("GPGGA," + std::string(e.utcTime) +
                        ".00,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,1.0,0001");
}

std::string Bestposa(const Epoch &e) {
    const std::string body = "BESTPOSA,COM1,0,83.5,FINESTEERING,2300," + std::to_string(e.gpsSeconds) +
                             ".000,02400000,b1f6,65535;SOL_COMPUTED,NARROW_INT,23.50000000000,113."
                             "25000000000,25.0000,-5.0000,WGS84,"
                             "0.0100,0.0100,0.0200,\"\",1.000,0.000,18,18,18,0,00,02,11,01";
    const std::uint32_t crc =
        CReceiverParser::Crc32(body.size(), reinterpret_cast<const unsigned char *>(body.data()));
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x\r\n", unsigned(crc));
    return "#" + body + tail;
}

// "Rem DataTime" as the header writes it: the date, two blanks, hh:mm: and the seconds with two decimals.
std::string HeaderTime(const std::string &stamp) {
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f", std::stod(stamp.substr(17, 2)));
    return "Rem DataTime     " + stamp.substr(0, 10) + "  " + stamp.substr(11, 6) + seconds;
}

class ReceiverClockProgram : public quarno_test::QuarnoProgram {
protected:
    std::string m_rawFile = "Program Files/Quarno/Project/ngraph/data/ngraph.RTK";

    // Stores an averaged point of two epochs while the receiver sends the epoch's lines (ZDA first, as
    // the epoch before left it); the raw file's header line with the date and time.
    std::string StoreAveraged(const std::string &lines, const CString &name, const std::string &expected) {
        std::filesystem::remove(m_root.HostPath(m_rawFile)); // a header for this point
        m_doc->m_coordParam.szdCenter = 114.0;               // the epochs' zone
        // The job's limits, which its settings file holds and no dialog sets.
        m_doc->m_systemParam.dRmshLimit = m_doc->m_systemParam.dRmsvLimit = 10.0;
        StoreAveragedOverTwoEpochs();
        // The epoch shown before the store key, the lines of the epoch before all read.
        EXPECT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(lines);
                platform::testing::ProcessEvents();
                const CGnssSolution &s = m_doc->m_solution;
                char clock[16];
                std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", s.nHour, s.nMinute, int(s.dSecond));
                return s.nState == 10 && m_doc->m_nPositionAge == 0 && expected.substr(11) == clock;
            },
            20000));
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        platform::testing::ModalDriver driver;
        bool collected = false;
        driver.When(IDD_POINT_STORE, [&](CDialog &d) {
            collected = platform::testing::WaitUntil(
                [&] {
                    m_receiverPort.Send(lines);
                    platform::testing::ProcessEvents();
                    platform::testing::FireTimer(d, IDT_POINT_STORE);
                    CString title;
                    d.GetWindowText(title);
                    return title == L"数据采集";
                },
                20000);
            platform::testing::TypeText(d, CPointStoreDlg::IDC_STORE_NAME, name);
            platform::testing::Click(d, IDOK);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
        platform::testing::ProcessEvents();
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
        EXPECT_TRUE(collected);
        const std::string raw = m_root.ReadFile(m_rawFile);
        const std::size_t at = raw.find("Rem DataTime");
        return at == std::string::npos ? std::string() : raw.substr(at, raw.find('\r', at) - at);
    }

    // 存储设置: averaged points over two epochs.
    void StoreAveragedOverTwoEpochs() {
        platform::testing::ModalDriver driver;
        driver.When(IDD_STORE_TYPE, [](CDialog &d) {
            EXPECT_TRUE(platform::testing::Click(d, IDC_TYPE_AVERAGED));
            EXPECT_TRUE(platform::testing::TypeText(d, IDC_TYPE_SMOOTH_COUNT, L"2"));
            EXPECT_TRUE(platform::testing::Click(d, IDOK));
        });
        EXPECT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
        EXPECT_TRUE(driver.LeftOpen().empty());
    }

    void SetZone(int zone) {
        platform::testing::ModalDriver driver;
        driver.When(IDD_TIME_ZONE, [&](CDialog &d) {
            platform::testing::TypeText(d, IDC_TIME_ZONE, CString(std::to_string(zone).c_str()));
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_TIME_ZONE));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_TIME_ZONE});
        ASSERT_EQ(m_doc->m_systemParam.dTimeZone, double(zone));
    }

    // 新建工程 by the wizard: the job name typed, the wizard's pages as they stand but the central
    // meridian, 114° E; the raw file of the new job is the one looked at from then on.
    void NewJob(const wchar_t *name) {
        platform::testing::ModalDriver driver;
        driver.When(IDD_NEW_JOB, [=](CDialog &d) {
            platform::testing::TypeText(d, IDC_NEW_JOB_NAME, name);
            platform::testing::Click(d, IDC_NEW_JOB_WIZARD);
            platform::testing::Click(d, IDOK);
        });
        driver.When(CParamWizardDlg::IDD, [](CDialog &d) {
            auto &w = dynamic_cast<CParamWizardDlg &>(d);
            platform::testing::Click(d, CParamWizardDlg::IDC_NEXT);
            platform::testing::TypeText(w.m_projectionPage, CProjectionParamDlg::IDC_MERIDIAN, L"114");
            platform::testing::Click(d, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_NEW_PROJECT));
        EXPECT_TRUE(driver.Unexpected().empty());
        const std::string job = platform::ToUtf8(name);
        m_rawFile = "Program Files/Quarno/Project/" + job + "/data/" + job + ".RTK";
    }

    // Every epoch in every zone, stored with the receiver's lines that linesOf gives.
    template <typename Lines> void CheckEveryZoneAndEpoch(Lines linesOf) {
        if (!gnss_clock::Available())
            SUITE_REFERENCE_MISSING("python3 is missing");
        std::vector<std::string> questions;
        for (int zone : kZones)
            for (const Epoch &e : kEpochs)
                questions.push_back("gps 2300 " + std::to_string(e.gpsSeconds) + " " + std::to_string(zone));
        const std::vector<std::string> expected = gnss_clock::LocalTimes(questions);
        ASSERT_EQ(expected.size(), questions.size());
        std::size_t i = 0;
        for (int zone : kZones) {
            SetZone(zone);
            for (const Epoch &e : kEpochs) {
                SCOPED_TRACE(questions[i]);
                EXPECT_EQ(StoreAveraged(linesOf(e), CString(("T" + std::to_string(i)).c_str()), expected[i]),
                          HeaderTime(expected[i]));
                ++i;
            }
        }
    }
};

TEST_F(ReceiverClockProgram, AGgaReceiversAveragedPointIsDatedByItsLocalTime) {
    // The receiver identifies itself with the Hemisphere board: positions by GGA.
    ASSERT_TRUE(m_receiverPort.Send(
        "$GPXXX,R500H0820T4800,1.0,2026,R500-2,ECLIPSE,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_doc->m_systemRecord.nGPSOEMType == 2; }, 5000));
    CheckEveryZoneAndEpoch([](const Epoch &e) { return Zda(e) + Gga(e); });
}

TEST_F(ReceiverClockProgram, ABestposaReceiversAveragedPointIsDatedByTheLogsUtcInstant) {
    m_doc->m_systemRecord.nGPSOEMType = 1; // as the identification of a receiver of NovAtel logs sets it
    CheckEveryZoneAndEpoch([](const Epoch &e) { return Zda(e) + Bestposa(e); });
}

// Set to UTC-7 where the surveyor works, the zone goes on in a job made there by the wizard: the new job's
// settings keep -7, and its first averaged point is dated in it, as Python's datetime has the epoch there.
TEST_F(ReceiverClockProgram, ANewJobGoesOnInTheZoneOfTheJobOpenWhenItWasMade) {
    if (!gnss_clock::Available())
        SUITE_REFERENCE_MISSING("python3 is missing");
    const Epoch &e = kEpochs[0];
    const std::vector<std::string> expected =
        gnss_clock::LocalTimes({"gps 2300 " + std::to_string(e.gpsSeconds) + " -7"});
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_TRUE(m_receiverPort.Send(
        "$GPXXX,R500H0820T4800,1.0,2026,R500-2,ECLIPSE,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_doc->m_systemRecord.nGPSOEMType == 2; }, 5000));
    ASSERT_NO_FATAL_FAILURE(SetZone(-7));
    ASSERT_NO_FATAL_FAILURE(NewJob(L"west"));
    EXPECT_EQ(m_doc->m_systemParam.dTimeZone, -7.0);
    EXPECT_NE(m_root.ReadFile("Program Files/Quarno/Project/west/west.ini").find("dTimeZone=-7.0"),
              std::string::npos);
    EXPECT_EQ(StoreAveraged(Zda(e) + Gga(e), L"W1", expected[0]), HeaderTime(expected[0]));
}

// A GGA receiver whose ZDA sentences stopped (another receiver of the family on the port, or one told to
// send GGA alone): the last ZDA date dates its epochs only while it is recent. Fourteen hours on, past a
// UTC midnight, an averaged point has no date, as before the first ZDA, instead of the ZDA's day; its time
// is still the receiver's. A ZDA again dates the points again. References from Python's datetime.
TEST_F(ReceiverClockProgram, AGgaPointLongAfterTheLastZdaHasNoDateRatherThanADayOff) {
    if (!gnss_clock::Available())
        SUITE_REFERENCE_MISSING("python3 is missing");
    platform::testing::FakeClock clock;
    ASSERT_TRUE(m_receiverPort.Send(
        "$GPXXX,R500H0820T4800,1.0,2026,R500-2,ECLIPSE,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_doc->m_systemRecord.nGPSOEMType == 2; }, 5000));
    SetZone(8);
    const Epoch evening{0, "2026-03-15", "205953"}; // the last ZDA's epoch
    const Epoch morning{0, "2026-03-16", "105953"}; // fourteen hours on, GGA alone
    const std::vector<std::string> expected =
        gnss_clock::LocalTimes({"utc 2026-03-15 20:59:53 8", "utc 2026-03-16 10:59:53 8"});
    ASSERT_EQ(expected.size(), 2u);

    EXPECT_EQ(StoreAveraged(Zda(evening) + Gga(evening), L"E1", expected[0]), HeaderTime(expected[0]));
    platform::testing::WaitUntil([] { return false; }, 500); // the evening's lines still on their way
    clock.Advance(14LL * 3600 * 1000);
    EXPECT_EQ(StoreAveraged(Gga(morning), L"M1", expected[1]),
              "Rem DataTime     0-00-00  " + expected[1].substr(11, 6) + expected[1].substr(17) + ".00");
    EXPECT_EQ(StoreAveraged(Zda(morning) + Gga(morning), L"M2", expected[1]), HeaderTime(expected[1]));
}

} // namespace receiver_clock_program_test
} // namespace
