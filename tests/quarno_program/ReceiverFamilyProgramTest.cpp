// A receiver of another family on the handheld after a restart: the program starts the link with the
// output set-up of the receiver it knew last (kept in esystem.sys), learns the new one from its
// identification line, and must then tell the new receiver what to output, in its own commands; a receiver
// told in another family's commands outputs nothing the program reads.
#include "quarno/shell/CQuarnoDoc.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace quarno_test;

namespace {

std::string Ident(const char *board) {
    // A rover with an external data link, so that no radio search takes the port over.
    return std::string("$GPXXX,R500H0820T4800,1.0,2026,R500-2,") + board +
           ",1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n";
}

// What each family is told first when the link starts (the command that sets its position output).
struct Family {
    const char *board;
    int type;
    std::string firstCommand;
};

const Family kOemV{"OEM-V", 1, "log,bestposa,ontime,1\r\n"};
const Family kEclipse{"ECLIPSE", 2, "$jasc,gpgsa,1\r\n"};
// The OEM-T board's fixed output packet.
const Family kOemT{"OEM-T", 5,
                   std::string("\x02\x00\x64\x11\x00\x00\x00\x03\x00\x01\x00\x07\x08\x29\x00\x06\x00\x00\x00"
                               "\x00\x00\xB7\x03",
                               23)};

class ReceiverFamily : public QuarnoProgram {
protected:
    // The receiver identifies itself until the program has taken its family; returns what the program
    // sent meanwhile.
    std::string Identify(const Family &family) {
        std::string sent;
        const bool taken = platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(Ident(family.board));
                platform::testing::ProcessEvents();
                sent += m_receiverPort.Receive(1 << 16, 50);
                return m_doc->m_systemRecord.nGPSOEMType == family.type;
            },
            20000);
        EXPECT_TRUE(taken) << family.board;
        return sent;
    }

    // Everything the program sends within `ms` milliseconds, the events handled meanwhile.
    std::string SentWithin(int ms) {
        std::string sent;
        platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                sent += m_receiverPort.Receive(1 << 16, 50);
                return false;
            },
            ms);
        return sent;
    }
};

TEST_F(ReceiverFamily, AReceiverOfAnotherFamilyAfterARestartIsToldWhatToOutputInItsOwnCommands) {
    const struct {
        Family before, after;
    } cases[] = {{kEclipse, kOemV}, {kOemV, kEclipse}, {kEclipse, kOemT}, {kOemT, kOemV}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.before.board) + " then " + c.after.board);
        Identify(c.before);
        Quit();
        m_receiverPort.Receive(1 << 16, 200); // what the last run said

        Start();
        ASSERT_EQ(m_doc->m_systemRecord.nGPSOEMType, c.before.type);
        std::string sent = Identify(c.after);
        sent += SentWithin(1500);
        const std::size_t told = sent.rfind(c.after.firstCommand);
        EXPECT_NE(told, std::string::npos) << "the new receiver was never told to output its position";
        // And the old family's set-up is not sent to it again afterwards.
        if (told != std::string::npos) {
            EXPECT_EQ(sent.find(c.before.firstCommand, told), std::string::npos);
        }
    }
}

// The same receiver again: its own set-up once, at the start, as before.
TEST_F(ReceiverFamily, TheSameReceiverAfterARestartIsToldOnce) {
    Identify(kOemV);
    Quit();
    m_receiverPort.Receive(1 << 16, 200);
    Start();
    std::string sent = SentWithin(500);
    sent += Identify(kOemV);
    sent += SentWithin(1500);
    const std::size_t first = sent.find(kOemV.firstCommand);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(sent.find(kOemV.firstCommand, first + 1), std::string::npos);
}

} // namespace
