/*
 * Checks what the program sends or sets when the surveyor switches the SBAS corrections or
 * connects a receiver. The switching functions get a sender that records each command with its
 * tick and the number of boxes shown so far, so text, pacing and order against the message box can
 * be checked afterwards. The connection test fills a system record and reads the port and baud
 * rate back from the link.
 */
#include "quarno/shell/ReceiverCommands.h"

#include "common/CSystemRecord.h"
#include "platform/Clock.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "receiver/CReceiverLink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One command as the receiver would get it: its text, the tick it went at and how many boxes had been
// shown by then.
struct SentCommand {
    CString text;
    DWORD tick;
    std::size_t boxesShown;
};

class SbasCommands : public ::testing::Test {
protected:
    // The sender captures the fixture and writes to its members, so it must not be used after the
    // test ends.
    ReceiverLineSender Recorder() {
        return [this](const CString &text) { sent.push_back({text, GetTickCount(), boxes.Shown().size()}); };
    }

    platform::testing::FakeClock clock;
    platform::testing::ScriptedMessageBox boxes;
    std::vector<SentCommand> sent;
};

void ExpectPacedCommands(const std::vector<SentCommand> &sent, const std::vector<CString> &texts) {
    // The sizes must match before the loop, which indexes both lists with one counter.
    ASSERT_EQ(sent.size(), texts.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].text, texts[i]) << i;
        EXPECT_EQ(sent[i].boxesShown, 1u) << "the box is closed before anything is sent";
        if (i > 0) {
            EXPECT_EQ(sent[i].tick - sent[i - 1].tick, SbasCommandPauseMs) << i;
        }
    }
}

} // namespace

TEST_F(SbasCommands, OnAsksThenSelectsTheCorrectionsAndSaves) {
    // The whole sequence is recorded by the time the call returns, so the checks need no waiting.
    SwitchSbasOn(Recorder());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"启动差分"));
    EXPECT_EQ(boxes.Shown()[0].Buttons(), static_cast<UINT>(MB_OK));
    ExpectPacedCommands(sent, {L"$JDIFF,NONE\r\n", L"$JDIFF,NONE\r\n", L"$JDIFF,WAAS\r\n",
                               L"$JWAASPRN,129,137\r\n", L"$JSAVE\r\n"});
}

TEST_F(SbasCommands, OffAsksThenSwitchesTheCorrectionsOffAndSaves) {
    SwitchSbasOff(Recorder());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"关闭差分"));
    ExpectPacedCommands(sent, {L"$JDIFF,NONE\r\n", L"$JSAVE\r\n"});
}

TEST(ConnectReceiver, ConfiguresThePortOfTheConnectionSettingsWithTheirBaudRate) {
    struct Case {
        int nComMode;
        int nInputCom;
        int port;
        const wchar_t *baud;
        int expectedPort;
        int expectedBaud;
    };
    // With nComMode 0 the Port value decides: 0 gives port 5, while 1 and 2 both give port 1. With
    // nComMode 1 the port is nInputCom, here 3, and the baud rate still comes from BaudNum.
    const Case cases[] = {
        {0, 0, 0, L"115200", 5, 115200}, // kind 0: the handheld's own receiver port
        {0, 0, 1, L"38400", 1, 38400},
        {0, 0, 2, L"115200", 1, 9600}, // kind 2 always at 9600
        {1, 3, 0, L"19200", 3, 19200}, // a port given by number
    };
    for (const Case &c : cases) {
        CSystemRecord record;
        record.nComMode = c.nComMode;
        record.nInputCom = c.nInputCom;
        record.Port = c.port;
        record.BaudNum = c.baud;
        receiver::CReceiverLink link;
        ConfigureLinkForConnect(link, record);
        EXPECT_EQ(link.PortNumber(), c.expectedPort) << c.port << " " << c.nComMode;
        EXPECT_EQ(link.BaudRate(), c.expectedBaud) << c.port << " " << c.nComMode;
        // Configuring only sets the port and rate; the link stays closed.
        EXPECT_FALSE(link.IsOpen());
        EXPECT_TRUE(link.GetIdentText().IsEmpty());
    }
}
