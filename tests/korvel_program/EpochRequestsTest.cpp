// What Korvel asks of the receiver as position epochs come through its port: on every 31st epoch the
// reference-station log while none has come, and, on a rover whose epochs carry no corrections, the
// differential input mode of the job; a base is never asked for the input mode. The epochs and the
// identification go in at the far end of the cable, the requests are read there.
#include "KorvelSimTest.h"
#include "tests/ReceiverLineFramings.h"

#include "tests/BaseStandingCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvel_test::Bytes;
using korvel_test::Count;

const std::string BaseLogRequest = "log,refstationa,ontime,10\r\n";
const std::string InputModeRequest = "interfacemode,com2,rtca,novatel\r\n";

// A single solution without corrections (differential age 0) at Calgary, the time going on with the epoch.
std::string EpochLog(int epoch) {
    char body[400];
    std::snprintf(body, sizeof body,
                  "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
                  "51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,"
                  "0.000,18,18,18,0,00,02,11,01",
                  329760.0 + epoch);
    return receiver_framings::Log(body) + "\r\n";
}

class KorvelEpochRequests : public korvel_test::KorvelTicked {
protected:
    // The epochs first .. last (from 1) one by one, each taken by the main screen before the next; the
    // numbers of the epochs after which the program asked for the base log and for the input mode.
    void Feed(int first, int last, std::vector<int> &baseLog, std::vector<int> &inputMode) {
        for (int epoch = first; epoch <= last; ++epoch) {
            const int shown = m_view->EpochsShown();
            ASSERT_TRUE(m_receiverPort.Send(EpochLog(epoch)));
            ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 5000));
            const std::string written = Written(20);
            for (std::size_t n = Count(written, BaseLogRequest); n > 0; --n)
                baseLog.push_back(epoch);
            for (std::size_t n = Count(written, InputModeRequest); n > 0; --n)
                inputMode.push_back(epoch);
        }
    }
};

TEST_F(KorvelEpochRequests, ARoverIsAskedEvery31EpochsForTheBaseLogUntilOneComesAndForTheInputMode) {
    std::vector<int> baseLog, inputMode;
    ASSERT_NO_FATAL_FAILURE(Feed(1, 93, baseLog, inputMode));
    EXPECT_EQ(baseLog, (std::vector<int>{31, 62, 93}));
    EXPECT_EQ(inputMode, (std::vector<int>{31, 62, 93}));

    // The base's log comes: the program asks for it no more; the input mode still every 31st epoch.
    ASSERT_TRUE(m_receiverPort.Send(
        receiver_framings::Log("REFSTATIONA,COM1,0,83.5,FINESTEERING,2163,329900.000,02400000,b1f6,65535;0,"
                               "-1634531.5683,-3664618.0326,4942496.3270,0,RTCA,\"AAAA\"") +
        "\r\n"));
    platform::testing::WaitUntil([] { return false; }, 100);
    baseLog.clear();
    inputMode.clear();
    ASSERT_NO_FATAL_FAILURE(Feed(94, 124, baseLog, inputMode));
    EXPECT_EQ(baseLog, std::vector<int>{});
    EXPECT_EQ(inputMode, (std::vector<int>{124}));
}

TEST_F(KorvelEpochRequests, ABaseIsNeverAskedForTheInputMode) {
    // The receiver says it is a base with a radio; the program reads the radio's channel through the module
    // and closes it again, as with any receiver with a module.
    const std::string openRadio = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x01, 0xDB});
    const std::string readRadio = Bytes({0x55, 0xAA, 0x03, 0x24, 0x00, 0x00, 0x27});
    const std::string closeRadio = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA});
    ASSERT_TRUE(
        m_receiverPort.Send("$GPXXX,T4800H0820,1.0,2026,R500-2,OEM-V,1,1,1,BASE,RADIO,1,120,250,880*00\r\n"));
    ASSERT_EQ(Expect(openRadio), openRadio);
    ASSERT_TRUE(m_receiverPort.Send(Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x01, 0xDB}) + "\r\n"));
    ASSERT_EQ(Expect(readRadio), readRadio);
    ASSERT_TRUE(m_receiverPort.Send(Bytes({0x55, 0xAB, 0x03, 0x24, 0x05, 0x00, 0x2C})));
    ASSERT_EQ(Expect(closeRadio), closeRadio);
    ASSERT_TRUE(m_receiverPort.Send(Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x00, 0xDA}) + "\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_frame->GetModuleMode() == 0; }, 2000));

    std::vector<int> baseLog, inputMode;
    ASSERT_NO_FATAL_FAILURE(Feed(1, 93, baseLog, inputMode));
    EXPECT_EQ(baseLog, (std::vector<int>{31, 62, 93}));
    EXPECT_EQ(inputMode, std::vector<int>{});
}

} // namespace

namespace {

// The base station's position log at the earth-centred X, Y, Z (metres, as the receiver prints them).
std::string BaseLog(double x, double y, double z) {
    char body[300];
    std::snprintf(
        body, sizeof body,
        "REFSTATIONA,COM1,0,83.5,FINESTEERING,2163,329900.000,02400000,b1f6,65535;0,%.4f,%.4f,%.4f,0,"
        "RTCA,\"AAAA\"",
        x, y, z);
    return receiver_framings::Log(body) + "\r\n";
}

// A fixed solution at Calgary: a base's log is compared with the job's base only after one.
std::string FixedEpochLog(int epoch) {
    char body[400];
    std::snprintf(
        body, sizeof body,
        "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,NARROW_INT,"
        "51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,0.0136,0.0118,0.0311,\"AAAA\",1.000,"
        "0.000,18,18,18,18,00,02,11,01",
        329760.0 + epoch);
    return receiver_framings::Log(body) + "\r\n";
}

} // namespace

// A base whose log differs from the job's base by up to a centimetre on every axis, to the receiver's last
// printed digit, stands where it stood: a moved base is logged in the job's result folder, one that stands
// is not (its log already holds the line). Calgary's axes are millions of metres, where a centimetre
// between two printed figures is not always 0.01 as the two numbers are kept.
TEST_F(KorvelEpochRequests, ABaseLogWithinACentimetreOfTheJobsBaseOnEveryAxisLeavesTheBaseStanding) {
    const std::string log = "SystemCF/Jobs/vemla/result/basecoord.blh";
    int epoch = 0;
    // Each log goes in with an epoch after it: the epoch shown on the main screen says the log was read.
    auto send = [&](double x, double y, double z) {
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(BaseLog(x, y, z) + FixedEpochLog(++epoch)));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 5000));
    };
    auto lines = [&] { return Count(m_root.ReadFile(log), "NowBase,"); };
    using namespace base_standing;
    const double x = kX, y = kY, z = kZ;
    ASSERT_NO_FATAL_FAILURE(send(x, y, z)); // no fixed solution yet: nothing is compared
    ASSERT_NO_FATAL_FAILURE(send(x, y, z)); // the job takes the base and logs it
    ASSERT_EQ(lines(), 1u);
    std::size_t expected = 1;
    for (const Case &c : kCases) {
        ASSERT_NO_FATAL_FAILURE(send(x + c.dx, y + c.dy, z + c.dz));
        expected += c.moved ? 1 : 0;
        EXPECT_EQ(lines(), expected) << c.dx << ' ' << c.dy << ' ' << c.dz;
    }
}
