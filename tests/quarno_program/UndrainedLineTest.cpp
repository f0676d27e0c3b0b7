// Quarno on a receiver line that does not drain: the far end of the pseudo-terminal never reads and the
// program's side is kept full, so every write waits out its time. The start-up commands the reader thread
// sends give up in time, a position the receiver then reports is decoded and shown, and the frame closes.
#include "QuarnoProgramTest.h"
#include "common/ReceiverKinds.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/CReceiverParser.h"
#include "receiver/ui/CReceiverSetup.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/DialogInput.h"
#include "tests/StuckLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

class QuarnoStuckLine : public quarno_test::QuarnoProgram {
protected:
    void TearDown() override {
        Quit();
        m_line.reset();
    }

    // A receiver of the board's family identifies itself (by default one of ASCII logs, so that the next
    // start sets it up with its own eleven commands); that start is made on a line that no longer drains.
    // False when the start held.
    bool StartOnTheStuckLine(const char *board = "OEM-V", int type = kTypeAsciiLogs) {
        const bool identified = platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(std::string("$GPXXX,R500H0820T4800,1.0,2026,R500-2,") + board +
                                    ",1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n");
                platform::testing::ProcessEvents();
                m_receiverPort.Receive(1 << 16, 50);
                return m_doc->m_systemRecord.nGPSOEMType == type;
            },
            20000);
        EXPECT_TRUE(identified);
        Quit();
        m_receiverPort.Receive(1 << 16, 200);

        m_line = std::make_unique<stuck_line::StuckLine>(m_receiverPort);
        EXPECT_TRUE(m_line->Open());
        const bool inTime = m_line->Within(5000, [&] { Start(); });
        EXPECT_NE(m_frame, nullptr);
        EXPECT_EQ(m_doc ? m_doc->m_systemRecord.nGPSOEMType : -1, type);
        return inTime;
    }

    // Closing the frame stops the reader and closes the port; false when it did not end within limitMs.
    bool CloseWithin(int limitMs) {
        const bool inTime = m_line->Within(limitMs, [&] { Quit(); });
        EXPECT_EQ(m_app, nullptr);
        return inTime;
    }

    std::unique_ptr<stuck_line::StuckLine> m_line;
};

TEST_F(QuarnoStuckLine, TheStartUpCommandsGiveUpInTimeAndThePositionIsShown) {
    EXPECT_TRUE(StartOnTheStuckLine()) << "the start held";
    ASSERT_NE(m_frame, nullptr);
    // The receiver reports a fixed RTK position once; the reader takes it as soon as the start-up commands
    // have given up, each at its first byte that could not be written.
    m_doc->m_coordParam.szdCenter = 114.0;
    const std::string body =
        "BESTPOSA,COM1,0,83.5,FINESTEERING,2300,329760.000,02400000,b1f6,65535;SOL_COMPUTED,"
        "NARROW_INT,23.50000000000,113.25000000000,25.0000,-5.0000,WGS84,0.0100,0.0100,"
        "0.0200,\"\",1.000,0.000,18,18,18,0,00,02,11,01";
    char crc[16];
    std::snprintf(
        crc, sizeof crc, "*%08x\r\n",
        unsigned(CReceiverParser::Crc32(body.size(), reinterpret_cast<const unsigned char *>(body.data()))));
    bool shown = false;
    EXPECT_TRUE(m_line->Within(5000, [&] {
        ASSERT_TRUE(m_receiverPort.Send("#" + body + crc));
        shown = platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return m_view->HasValidFix();
            },
            20000);
    })) << "the start-up commands held the reader";
    ASSERT_TRUE(shown);
    // 23°30' N, 113°15' E on Krassovsky, 3-degree zone 114° E. PROJ: echo "113.25 23.5" | cs2cs
    // +proj=longlat +a=6378245 +rf=298.3 +to +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3
    // gives 423391.4299 2600157.6108.
    EXPECT_NEAR(m_doc->m_solution.dX, 2600157.6108, 0.001);
    EXPECT_NEAR(m_doc->m_solution.dY, 423391.4299, 0.001);
    EXPECT_TRUE(CloseWithin(5000)) << "the close held";
}

// The commands the surveyor sends to the receiver from the menus, each written on the user-interface
// thread: every line gives up at its first byte that cannot go out, so the program answers again in time.
TEST_F(QuarnoStuckLine, TheMenusCommandsToTheReceiverGiveUpInTime) {
    EXPECT_TRUE(StartOnTheStuckLine()) << "the start held";
    ASSERT_NE(m_frame, nullptr);
    const struct {
        const char *what;
        UINT command;
    } roads[] = {{"SBAS on (five lines)", ID_SBAS_ON}, {"SBAS off (two lines)", ID_SBAS_OFF}};
    for (const auto &road : roads) {
        SCOPED_TRACE(road.what);
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDOK);
        bool taken = false;
        EXPECT_TRUE(m_line->Within(1500, [&] { taken = ChooseCommand(road.command); }));
        EXPECT_TRUE(taken);
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_TRUE(CloseWithin(5000)) << "the close held";
}

// A base on typed coordinates for a receiver of binary packets: its base packet goes out a byte at a time,
// paced. The first byte that cannot be written ends the sending, and the surveyor is told it failed, in
// about a second rather than after every byte of the packet has waited out its own time.
TEST_F(QuarnoStuckLine, TheBasePacketStopsAtItsFirstByteThatCannotBeWritten) {
    EXPECT_TRUE(StartOnTheStuckLine("OEM-T", kTypeBinaryPackets)) << "the start held";
    ASSERT_NE(m_frame, nullptr);
    // This run's receiver identifies itself too (its model is not kept across starts).
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send("$GPXXX,R500H0820T4800,1.0,2026,R500-2,OEM-T,1,1,1,EXT_ROVER,RADIO,3,120,250,"
                                "880*00\r\n");
            platform::testing::ProcessEvents();
            return m_doc->m_strReceiverType.Find(L"T4800") >= 0;
        },
        20000));
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDOK);
    driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    driver.When(IDD_WORK_MODE, [](CDialog &d) {
        platform::testing::Click(d, IDC_MODE_BASE);
        platform::testing::Click(d, IDOK);
    });
    driver.When(IDD_BASE_START_CHOICE, [](CDialog &d) { platform::testing::Click(d, IDC_BASE_TYPED); });
    driver.When(IDD_BASE_SETUP, [](CDialog &d) {
        platform::testing::TypeText(d, IDC_BASE_ENTERED_ANTENNA, L"0");
        platform::testing::Click(d, IDC_BASE_VERTICAL);
        platform::testing::Click(d, IDC_BASE_GRID);
        platform::testing::TypeText(d, IDC_BASE_X, L"3380000.000");
        platform::testing::TypeText(d, IDC_BASE_Y, L"500000.000");
        platform::testing::TypeText(d, IDC_BASE_H, L"25.000");
        platform::testing::Click(d, IDOK);
    });
    // The wait shown while the packet goes out closes itself when the sending has ended.
    driver.When(IDD_BASE_SENDING, [](CDialog &d) {
        auto &sending = dynamic_cast<CBaseSendingDlg &>(d);
        platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return sending.Finished();
            },
            30000);
        platform::testing::WaitUntil(
            [] {
                platform::testing::ProcessEvents();
                return false;
            },
            400);
    });
    // The work-mode pause (1 s), the few commands around the packet (one write time each) and the
    // packet's lead: about 2.5 s. Every byte of a 64-byte packet waiting out its time would take 13 s more.
    bool taken = false;
    EXPECT_TRUE(m_line->Within(6000, [&] { taken = ChooseFromMenu(ID_RECEIVER_SETTINGS); }))
        << "the base packet held the program";
    EXPECT_TRUE(taken);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(std::wstring(boxes.Shown().back().text.GetString()), L"发送到接收机失败,请检查连接!");
    EXPECT_TRUE(CloseWithin(5000)) << "the close held";
}

} // namespace
