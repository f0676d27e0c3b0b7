// The link's port handling, reader loop and module operations against a scripted port and a fake clock.
#include "FakeReceiverPort.h"
#include "FakeReceiverShell.h"

#include "platform/testing/FakeClock.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "receiver/CLineFramer.h"
#include "receiver/CReceiverLink.h"

#include <gtest/gtest.h>

#include <cstring>

using receiver::CReceiverLink;

namespace {

// Builds the string byte by byte, because the frames contain zero bytes, at which a string made
// from a plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

// Widens character by character, which is right for ASCII only: where char is signed, a byte above
// 0x7F would become a different character.
CString Wide(const char *ascii) {
    return CString(std::wstring(ascii, ascii + std::strlen(ascii)));
}

// Moves on by one character after each hit, so overlapping occurrences count too.
int Count(const std::string &haystack, const std::string &needle) {
    int n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

// The last byte of this frame and the next two is the XOR of those before it, here 0x24 ^ 0x34 ^
// 0xCB = 0xDB.
const std::string kIdentFrame = Bytes({0x24, 0x34, 0xCB, 0x00, 0x00, 0xDB});
const std::string kBackFrame = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA});
const std::string kOverFrame = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x01, 0xDB});
// Differs from kLeftReply only in its last byte, and that byte alone decides whether the switch to
// the module counts as made.
const std::string kEnteredReply = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x01});
const std::string kLeftReply = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x00});
const std::string kReadChannelFrame = Bytes({0x55, 0xAA, 0x03, 0x24, 0x00, 0x00, 0x27});

// Runs the link on the test's own thread, without a reader thread. Time is the fake clock's: an
// empty read of the port moves it on by 300 ms, so waits of many seconds end at once. Tests script
// the port with queued input and answer rules, call the link, then look at the bytes written and
// the lines the shell recorded.
class ReceiverLinkTest : public ::testing::Test {
protected:
    // Leaves the port closed; tests that need it open call Open() or OpenPort() themselves.
    void SetUp() override {
        link.SetNotifyWindow(&shell);
        link.SetPortFactory(&factory);
        link.SetPortConfig(1, 3, 9600, 'N', 8, 1);
    }
    // Forgets what opening wrote, such as the switch-back frame, so that later checks of Written()
    // see only what the test itself caused.
    void Open() {
        ASSERT_EQ(link.OpenPort(), 1);
        port.ClearWritten();
    }
    // Runs the read loop on this thread over the queued input; it ends when the input is used up.
    void RunLoop() {
        // The first read that finds nothing clears the run flag. The loop closes the port as it
        // ends, so a test must call Open() again before a second run.
        port.onDrained = [this] { link.m_bRun = 0; };
        link.m_bRun = 1;
        link.ReadLoop();
    }
    // Switches over to the module with the receiver answering.
    void EnterModule() {
        // The rule fires once; a second switch-over in the same test needs an answer of its own.
        port.Answer(kOverFrame, kEnteredReply, 1);
        link.m_bModuleMode = 1;
        ASSERT_EQ(link.SearchRadio(0), 1);
        port.ClearWritten();
    }
    // Drops the module search's notices, which share the shell's list with the received lines.
    std::vector<CString> LinesOtherThan(const wchar_t *notice) {
        std::vector<CString> lines;
        for (const CString &line : shell.Lines())
            if (line != notice)
                lines.push_back(line);
        return lines;
    }

    // The order matters: the port holds a reference to the clock and the factory one to the port.
    // The link comes last, so it is destroyed while everything it was given still exists.
    platform::testing::FakeClock clock;
    FakeReceiverPort port{clock};
    FakePortFactory factory{port};
    FakeReceiverShell shell;
    CReceiverLink link;
};

TEST_F(ReceiverLinkTest, PortConfigMapsConnectionKinds) {
    struct Case {
        int useGiven, port, expected;
    };
    // With the first argument 0 the port argument is a connection kind: 0 means port 5, while 1
    // and 2 both mean port 1. With 1 it is the port number itself.
    for (const Case c : {Case{0, 0, 5}, Case{0, 2, 1}, Case{0, 1, 1}, Case{1, 3, 3}}) {
        link.SetPortConfig(c.useGiven, c.port, 9600, 'N', 8, 1);
        EXPECT_EQ(link.PortNumber(), c.expected) << c.useGiven << "," << c.port;
    }
}

TEST_F(ReceiverLinkTest, SendLineWritesLowBytesAndCrLf) {
    Open();
    link.SendLine(L"log,gpgga,ontime,3\r\n");
    // Only the low byte of each character is sent, so U+4E2D goes out as 0x2D. The CR LF is added
    // even when the text already ends in one, as the doubled line end above shows.
    link.SendLine(L"\x4E2D");
    EXPECT_EQ(port.Written(), "log,gpgga,ontime,3\r\n\r\n\x2D\r\n");
}

TEST_F(ReceiverLinkTest, OpeningTheBuiltInPortTurnsTheReceiverTo9600) {
    // The stored 57600 is not the rate the port ends up with: the receiver is told to use 9600 and
    // the port follows.
    link.SetPortConfig(0, 0, 57600, 'N', 8, 1);
    ASSERT_EQ(link.OpenPort(), 1);
    EXPECT_EQ(port.Written(), kIdentFrame + kIdentFrame + "com,9600\r\n\r\ncom,9600\r\n\r\n" + kBackFrame);
    EXPECT_EQ(port.baud, 9600);
}

TEST_F(ReceiverLinkTest, OpeningAnotherPortUsesTheStoredRate) {
    link.SetPortConfig(1, 2, 115200, 'E', 7, 2);
    ASSERT_EQ(link.OpenPort(), 1);
    EXPECT_EQ(port.Written(), kBackFrame);
    EXPECT_EQ(port.baud, 115200);
}

TEST_F(ReceiverLinkTest, CloseOnANeverOpenedLinkOnlyStops) {
    // No port has been created at this point, so Close() must cope without one.
    link.Close();
    EXPECT_EQ(link.IsOpen(), 0);
    EXPECT_EQ(link.m_bRun.load(), 0);
}

TEST_F(ReceiverLinkTest, LinesAreCutAtCrAfterTheLeadByte) {
    // The first byte of the stream follows no line and is kept (an LF there is passed over); after that
    // each line's lead byte, the LF of its CR LF, is not.
    for (const char *first : {"$", "\n$"}) {
        shell.Clear();
        Open();
        port.Queue(std::string(first) + "GPGGA,1\r\nline OK\r\nERROR here\r\n\xB0\xFF\r\r\r\nlast\r\n");
        RunLoop();
        // The lines holding "OK" and "ERROR" are not delivered. Delivered lines keep their CR, but
        // an empty line comes as an empty text without one. Bytes above 0x7F become the characters
        // of the same code.
        const std::vector<CString> expected = {L"$GPGGA,1\r", L"\x00B0\x00FF\r", L"", L"", L"last\r"};
        EXPECT_EQ(shell.Lines(), expected) << first;
    }
}

TEST_F(ReceiverLinkTest, LinesEndedByLfAloneAreCutThereAndOverlongLinesAreCapped) {
    Open();
    port.Queue("$A,1\n$B,2\n\n$C,3\n");
    RunLoop();
    // A line ended by LF is still delivered with a CR. The blank line between $B and $C yields
    // nothing, unlike a second CR in a row, which yields an empty line.
    const std::vector<CString> lfOnly = {L"$A,1\r", L"$B,2\r", L"$C,3\r"};
    EXPECT_EQ(shell.Lines(), lfOnly);

    // A line that never ends keeps only its first characters; the next line frames as before.
    shell.Clear();
    Open();
    port.Queue(std::string("\n").append(100000, 'A').append("\r\nnext\r\n"));
    RunLoop();
    ASSERT_EQ(shell.Lines().size(), 2u);
    // Of the 100000 characters 4096 are kept and the rest dropped; the CR comes on top of the
    // limit.
    EXPECT_EQ(shell.Lines()[0], CString(std::wstring(std::size_t(4096), L'A') + L"\r"));
    EXPECT_EQ(shell.Lines()[1], CString(L"next\r"));
}

// A receiver that ends its lines with CR alone: the byte after each CR is the first of the next line, so
// every line keeps its '$' or '#'.
TEST_F(ReceiverLinkTest, LinesEndedByCrAloneKeepTheirFirstByte) {
    Open();
    port.Queue("$A,1\r$B,2\r#C,3\r\r$D,4\r");
    RunLoop();
    const std::vector<CString> expected = {L"$A,1\r", L"$B,2\r", L"#C,3\r", L"", L"$D,4\r"};
    EXPECT_EQ(shell.Lines(), expected);
}

// The expected lines are bytes without their line end, unlike the texts the shell receives.
struct FramedStream {
    const char *what;
    std::string stream;
    std::vector<std::string> lines;
};

// Streams of every kind of line end and what comes between lines, with the lines a reader must cut.
std::vector<FramedStream> FramedStreams() {
    // A '#' inside noise starts no new line, so "Q#Z#B" stays whole. The endless line is longer
    // than the 4096 limit by 904 characters.
    return {
        {"CR LF", "$A\r\n#B\r\n", {"$A", "#B"}},
        {"LF alone", "$A\n#B\n", {"$A", "#B"}},
        {"CR alone", "$A\r#B\r", {"$A", "#B"}},
        {"a stray line ended by LF", "$A\r\nx\n#B\r\n", {"$A", "x", "#B"}},
        {"noise with a '#' before a log", "$A\r\nQ#Z#B\r\n", {"$A", "Q#Z#B"}},
        {"CR CR", "$A\r\r#B\r\n", {"$A", "", "#B"}},
        {"a line that never ends", std::string(5000, 'N') + "\n$A\r\n", {std::string(4096, 'N'), "$A"}},
    };
}

// The framer handed the stream a byte at a time (a reader that receives it in chunks) cuts the same lines
// as the reader's passes, for every kind of line end and what comes between lines.
TEST(LineFramer, BytesPushedOneByOneMakeTheLinesOfEveryLineEnd) {
    for (const auto &c : FramedStreams()) {
        SCOPED_TRACE(c.what);
        // Each stream gets a new framer, because how a line begins depends on the end of the one
        // before it.
        receiver::CLineFramer framer;
        std::vector<std::string> lines;
        // The line is fetched as soon as Push reports it complete, before the next byte goes in.
        for (const char byte : c.stream)
            if (framer.Push(BYTE(byte)))
                lines.push_back(framer.LineBytes());
        EXPECT_EQ(lines, c.lines);
    }
}

// The same streams handed over in chunks of every size, cut anywhere (inside a CR LF, at the line limit):
// the same lines, as bytes and as text, each byte the character of its code.
TEST(LineFramer, ChunksOfEverySizeMakeTheLinesOfEveryLineEnd) {
    std::vector<FramedStream> streams = FramedStreams();
    // The length 14 is given because the literal contains a NUL, at which it would otherwise be
    // cut. In LF CR the LF ends the line and the CR then ends an empty one; an LF right after a CR
    // is only passed over.
    streams.push_back({"LF CR, NUL bytes and bytes above 0x7F",
                       std::string("$A\n\r\0#\xB2\xE2\n\r\n\r$C", 14) + "\n\r",
                       {"$A", "", std::string("\0#\xB2\xE2", 4), "", "", "$C", ""}});
    for (const auto &c : streams) {
        // Tries every size up to 16, then steps of 97 (113, 210 and so on), which keeps the
        // 5000-character stream quick. The short streams are thus cut at each size up to their own
        // length.
        for (std::size_t size = 1; size <= c.stream.size(); size += size < 16 ? 1 : 97) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(size));
            receiver::CLineFramer framer;
            std::vector<std::string> lines;
            std::vector<CString> texts;
            // The last chunk may be shorter. Lines are collected in the callback because one chunk
            // can complete several of them.
            for (std::size_t at = 0; at < c.stream.size(); at += size)
                framer.Feed(reinterpret_cast<const BYTE *>(c.stream.data()) + at,
                            std::min(size, c.stream.size() - at), [&] {
                                lines.push_back(framer.LineBytes());
                                texts.push_back(framer.Line());
                            });
            EXPECT_EQ(lines, c.lines);
            // Stops here on a wrong count, since the loop below uses one index for both lists.
            ASSERT_EQ(texts.size(), c.lines.size());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                std::wstring expected;
                // Goes through unsigned char so that 0xB2 becomes U+00B2 even where char is
                // signed.
                for (const char byte : c.lines[i])
                    expected += wchar_t(static_cast<unsigned char>(byte));
                std::wstring text = texts[i].str();
                if (!text.empty() && text.back() == L'\r')
                    text.pop_back(); // the CR that ended the line
                EXPECT_TRUE(text == expected) << i;
            }
        }
    }
}

TEST_F(ReceiverLinkTest, ReceivedBytesAreTakenManyAtATime) {
    Open();
    std::string input;
    for (int i = 0; i < 20; ++i)
        input += "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
    port.Queue(input);
    // Reads made while opening are left out of the count.
    port.reads = 0;
    RunLoop();
    EXPECT_EQ(shell.Lines().size(), 20u);
    // The input is 20 * 67 = 1340 bytes and the final empty read counts too, so reading byte by
    // byte would be far over the limit.
    EXPECT_LE(port.reads, 5);
}

TEST_F(ReceiverLinkTest, AModuleRequestIsServedWhenTheReceiverFallsQuietInTheMiddleOfALine) {
    Open();
    port.Answer(kOverFrame, kEnteredReply, 1);
    // Without a line end the text stays an unfinished line, which must not hold up the request.
    port.Queue("$GPGGA,unfinished");
    // A dialog asks for the module while the receiver says nothing more; the loop ends some time later.
    int quietReads = 0;
    // The request appears at the first empty read and the loop is stopped at the 201st, about a
    // minute later on the fake clock.
    port.onDrained = [&] {
        if (++quietReads == 1)
            link.m_bModuleMode = 1;
        else if (quietReads > 200)
            link.m_bRun = 0;
    };
    link.m_bRun = 1;
    link.ReadLoop();
    EXPECT_NE(port.Written().find(kOverFrame), std::string::npos);
    // The unfinished text is never delivered as a line.
    EXPECT_EQ(LinesOtherThan(L"FINDRADIO"), std::vector<CString>{});
}

TEST_F(ReceiverLinkTest, IdentificationIsAskedAgainAfter500CharactersWithoutIt) {
    Open();
    port.Queue(std::string("x").append(499, 'A').append("\r")); // 500 characters: not yet
    RunLoop();
    // The loop sends the request twice as it starts, so 2 means that it was not repeated.
    EXPECT_EQ(Count(port.Written(), kIdentFrame), 2);
    Open();                                                          // the loop closes the port when it ends
    port.Queue(std::string("x").append(499, 'A').append("\r\nB\r")); // 502 characters
    RunLoop();
    // Open() forgot the first run's output: these are the two requests of this start and one
    // repeat.
    EXPECT_EQ(Count(port.Written(), kIdentFrame), 3);
}

// One identification line with the shell's state before it and what must follow. Where gsmBefore
// and gsmAfter are both 2, the mode must have been left alone; the other starting values differ
// from the mode a search would store.
struct IdentCase {
    const char *line;
    int workMode;
    int modelClass;
    int gsmBefore;
    const wchar_t *delivered; // every delivery of the identification line is this text
    int deliveries;
    bool talkerSent;
    int gsmAfter;
    int moduleMode;
};

TEST_F(ReceiverLinkTest, IdentificationLineDecidesOnTheRadioSearch) {
    const wchar_t *radio = L"$GPXXX,R500H0820,1.0,2026,R500-2,OEM-V,1,1,1,ROVER,RADIO,6,120,250,880*00\r";
    const IdentCase cases[] = {
        // Starts with "$": delivered twice unchanged; a rover of class 0 searches the radio.
        {"$GPXXX,R500H0820,1.0,2026,R500-2,OEM-V,1,1,1,ROVER,RADIO,6,120,250,880*00\r", 0, 0, 2, radio, 2,
         true, 0, 1},
        // Text before "$GPXXX" becomes "$".
        {"junk$GPXXX,R500H0820,1.0,2026,R500-2,OEM-V,1,1,1,ROVER,RADIO,6,120,250,880*00\r", 0, 0, 2, radio, 2,
         true, 0, 1},
        // Starting with the tag itself: delivered once.
        {"GPXXX,A,GPRS\r", 0, 4, 0, L"GPXXX,A,GPRS\r", 1, true, 2, 1},
        // An external rover: "EXT" sets 3 and no search starts.
        {"$GPXXX,A,EXT_ROVER\r", 0, 0, 0, L"$GPXXX,A,EXT_ROVER\r", 2, true, 3, 0},
        // A base station of class 0 neither searches nor touches GSMMODE.
        {"$GPXXX,A,BASE,GSM\r", 1, 0, 2, L"$GPXXX,A,BASE,GSM\r", 2, false, 2, 0},
        // A base station of class 4 searches.
        {"$GPXXX,A,BASE,GSM\r", 1, 4, 0, L"$GPXXX,A,BASE,GSM\r", 2, true, 1, 1},
        // Family '8' rovers do not.
        {"$GPXXX,A,ROVER,NET\r", 0, 5, 0, L"$GPXXX,A,ROVER,NET\r", 2, false, 0, 0},
    };
    // Every case gets its own link and shell, because a link remembers the identification text and
    // its mode flags. The port is shared, so its output is cleared and its callback pointed at the
    // new link.
    for (const IdentCase &c : cases) {
        CReceiverLink fresh;
        FakeReceiverShell s;
        s.workMode = c.workMode;
        s.modelClass = c.modelClass;
        s.gsmMode = c.gsmBefore;
        fresh.SetNotifyWindow(&s);
        fresh.SetPortFactory(&factory);
        fresh.SetPortConfig(1, 3, 9600, 'N', 8, 1);
        ASSERT_EQ(fresh.OpenPort(), 1);
        port.ClearWritten();
        // The leading LF is passed over, so the line begins with the case's own first character.
        port.Queue(std::string("\n").append(c.line));
        port.onDrained = [&] { fresh.m_bRun = 0; };
        fresh.m_bRun = 1;
        fresh.ReadLoop();

        int deliveries = 0;
        // Counts only lines with the tag, since notices of the module search may be in the list as
        // well.
        for (const CString &line : s.Lines())
            if (line.Find(L"GPXXX") >= 0) {
                EXPECT_EQ(line, CString(c.delivered)) << c.line;
                ++deliveries;
            }
        EXPECT_EQ(deliveries, c.deliveries) << c.line;
        // The talker command goes out twice or not at all.
        EXPECT_EQ(Count(port.Written(), "nmeatalker auto\r\n\r\n"), c.talkerSent ? 2 : 0) << c.line;
        EXPECT_EQ(s.gsmMode.load(), c.gsmAfter) << c.line;
        EXPECT_EQ(fresh.m_bModuleMode.load(), c.moduleMode) << c.line;
        EXPECT_EQ(fresh.GetIdentText(), CString(c.delivered)) << c.line;
    }
}

TEST_F(ReceiverLinkTest, IdentificationAfterModuleModeReadsTheChannelField) {
    Open();
    // With this flag set the line is taken as the receiver's return from its module: the 6 after
    // "RADIO" becomes the current channel. The talker command and a new search, which this rover
    // would otherwise get, do not follow.
    link.m_bModuleEntered = 1;
    port.Queue("\n$GPXXX,R500H0820,1.0,2026,R500-2,OEM-V,1,1,1,ROVER,RADIO,6,120,250,880*00\r");
    RunLoop();
    EXPECT_EQ(link.m_nCurChannel.load(), 6);
    EXPECT_EQ(link.m_bModuleMode.load(), 0);
    EXPECT_EQ(Count(port.Written(), "nmeatalker"), 0);
}

TEST_F(ReceiverLinkTest, HandshakeReplyMustEndIn01) {
    Open();
    // This reply is right up to its last byte, 00 instead of 01, and comes to every attempt.
    port.Answer(kOverFrame, kLeftReply);
    link.m_bModuleMode = 1;
    EXPECT_EQ(link.SearchRadio(0), 0);
    EXPECT_EQ(link.m_bModuleAnswered.load(), 0);
    // A failed switch also withdraws the pending radio read.
    EXPECT_EQ(link.m_request.nRadioRead.load(), 0);
    EXPECT_EQ(shell.CountLines(L"FINDRADIO"), 1);
}

TEST_F(ReceiverLinkTest, HandshakeTimeOutCountsWholeSecondsAcrossAMinute) {
    // 04:00:58 UTC; the wait starts after the three 100 ms pauses and fails at 04:01:01.
    const std::int64_t start = 1767268858000;
    clock.SetUtcMilliseconds(start);
    Open();
    const std::int64_t opened = clock.UtcMilliseconds();
    // Opening must use up less than a second, or the wait would not begin in second 58.
    ASSERT_LT(opened, start + 1000);
    link.m_bModuleMode = 1;
    EXPECT_EQ(link.SearchRadio(1), 0);
    const std::int64_t failedAt = clock.UtcMilliseconds();
    // From second 58 to second 1 is three whole seconds. Measured as 3000 ms from its own
    // beginning, the wait would end at start + 3300 or later and miss the upper bound.
    EXPECT_GE(failedAt, start + 3000);
    EXPECT_LT(failedAt, start + 3300);
}

TEST_F(ReceiverLinkTest, SilentRadioGetsTheReadFrameOncePerSecondFor15Seconds) {
    Open();
    EnterModule();
    EXPECT_EQ(link.ReadRadioChannel(), 0);
    // An empty read takes 300 ms, so 15 seconds hold about 50 reads; 15 frames show that sending
    // follows the clock and not the reads.
    EXPECT_EQ(Count(port.Written(), kReadChannelFrame), 15);
    EXPECT_EQ(link.m_nRadioResult.load(), 0);
    // Operation 1 is a read and 2 a set. It is recorded and the request cleared on failure too, so
    // whoever asked can tell that the attempt is over.
    EXPECT_EQ(link.m_nLastRadioOp.load(), 1);
    EXPECT_EQ(link.m_request.nRadioRead.load(), 0);
}

TEST_F(ReceiverLinkTest, RadioChannelSetAndRead) {
    Open();
    EnterModule();
    // The fifth byte is the channel, 3. The last is the sum of those after 0x55 0xAA: 0x06 + 0x07
    // + 0x03 = 0x10.
    port.Answer(Bytes({0x55, 0xAA, 0x06, 0x07, 0x03, 0x00, 0x00, 0x00, 0x00, 0x10}),
                Bytes({0x55, 0xAB, 0x02, 0x20, 0x00, 0x22}));
    link.m_nReqChannel = 3;
    link.m_request.nRadioSet = 1;
    EXPECT_EQ(link.SetRadioChannel(), 1);
    // Exactly one frame: once answered, it is not sent again.
    EXPECT_EQ(port.Written(), Bytes({0x55, 0xAA, 0x06, 0x07, 0x03, 0x00, 0x00, 0x00, 0x00, 0x10}));
    EXPECT_EQ(link.m_nCurChannel.load(), 3);
    EXPECT_EQ(link.m_nLastRadioOp.load(), 2);
    EXPECT_EQ(link.m_request.nRadioSet.load(), 0);

    // A stray 0x01 precedes the reply, so the link has to look for the reply's start instead of
    // counting from the first byte. The last byte, 7, is the channel.
    port.Answer(kReadChannelFrame, Bytes({0x01, 0x55, 0xAA, 0x03, 0x24, 0x07}));
    EXPECT_EQ(link.ReadRadioChannel(), 1);
    EXPECT_EQ(link.m_nCurChannel.load(), 7);
    EXPECT_EQ(shell.CountLines(L"FIND"), 1);
}

TEST_F(ReceiverLinkTest, ChannelOutsideOneToEightIsRefusedUnsent) {
    Open();
    EnterModule();
    for (int channel : {0, 9, -1}) {
        link.m_nReqChannel = channel;
        link.m_request.nRadioSet = 1;
        link.m_nRadioResult = 1;
        // A refused channel ends like a served request, with operation 2 recorded and the request
        // cleared, but nothing goes to the port.
        EXPECT_EQ(link.SetRadioChannel(), 0) << channel;
        EXPECT_EQ(link.m_nLastRadioOp.load(), 2);
        EXPECT_EQ(link.m_request.nRadioSet.load(), 0);
    }
    EXPECT_TRUE(port.Written().empty());
}

TEST_F(ReceiverLinkTest, GsmStateReplies) {
    struct Case {
        const char *reply;
        int result;
        const wchar_t *state;
    };
    // The shortest distinct beginning is enough for "$C", while a "$DIAL" cut off by a CR is given
    // up and the "$READY" after it counts. "$REA" stays incomplete, so the query fails and the
    // state stays empty.
    const Case cases[] = {
        {"$C", 1, L"CONNECTED"},
        {"$DIALING", 1, L"DIALING"},
        {"$DIAL\r$READY", 1, L"READY"},
        {"$X$REA", 0, L""},
    };
    Open();
    for (const Case &c : cases) {
        // Flag and state text are set anew so that no case can pass on what the one before it
        // left.
        link.m_bModuleMode = 1;
        link.m_strGsmState.Empty();
        port.Answer("$?\r\n\r\n", c.reply, 1);
        EXPECT_EQ(link.QueryGsmState(), c.result) << c.reply;
        EXPECT_EQ(link.m_strGsmState, CString(c.state)) << c.reply;
    }
}

TEST_F(ReceiverLinkTest, PhoneBookEntryWithout129KeepsWaiting) {
    Open();
    link.m_bModuleMode = 1;
    link.m_request.nGsmQuery = 1;
    // The entry is complete but has 145 where 129 is looked for, so it is not accepted and the
    // wait runs its full time.
    port.Answer("AT+CPBR=1,1\r\n\r\n", "+CPBR: 1,\"1380\",145\r\n", 1);
    const std::int64_t before = clock.UtcMilliseconds();
    EXPECT_EQ(link.ReadGsmPhoneBook(), 0);
    EXPECT_GE(clock.UtcMilliseconds() - before, 4000);
    // The request is cleared even though no number was found.
    EXPECT_EQ(link.m_request.nGsmQuery.load(), 0);

    // The first rule is used up, so the same command now gets this reply; the number is taken from
    // between the quotes.
    port.Answer("AT+CPBR=1,1\r\n\r\n", "+CPBR: 1,\"13812345678\",129,\"TALMO\"\r\n", 1);
    EXPECT_EQ(link.ReadGsmPhoneBook(), 1);
    EXPECT_EQ(link.m_strModuleReply, CString(L"13812345678"));
}

TEST_F(ReceiverLinkTest, ModuleVersionDecidesWhetherToAskForGprsgs) {
    struct Case {
        const char *version;
        const char *gprsgsReply; // nullptr: none
        int result;
        bool asked;
    };
    const Case cases[] = {
        {"V1.2", "GPRSGSM", 1, true},
        {"V1.2", "GPRSGSX", 0, true},
        {"V1.5", nullptr, 1, false},
        {"V1.2.3.4", nullptr, 1, false},
    };
    Open();
    for (const Case &c : cases) {
        // A new shell for each case starts with its network flag false, so a true one comes from
        // this case.
        FakeReceiverShell s;
        link.SetNotifyWindow(&s);
        link.m_bModuleMode = 1;
        port.ClearWritten();
        port.Answer(
            "TALMO,READALL,\r\n\r\n",
            std::string("TALMO,ALL,a,b,c,d,MODEGPRS,MODETALMO,h,p,d,u:p,s,").append(c.version).append("\r\n"),
            1);
        if (c.gprsgsReply)
            port.Answer("TALMO,READSET\r\n\r\n", c.gprsgsReply, 1);
        EXPECT_EQ(link.ReadModuleSet(), c.result) << c.version;
        EXPECT_EQ(s.netModule.load(), c.result == 1) << c.version;
        EXPECT_EQ(Count(port.Written(), "TALMO,READSET\r\n"), c.asked ? 1 : 0) << c.version;
        EXPECT_EQ(link.m_moduleSettings[receiver::kSettingVersion], Wide(c.version));
    }
    // The shells of the loop no longer exist, so the link is given the fixture's own again.
    link.SetNotifyWindow(&shell);
}

TEST_F(ReceiverLinkTest, TypedUserTextsCannotBreakTheUserCommand) {
    Open();
    link.m_bModuleMode = 1;
    link.m_moduleSettings[receiver::kSettingUserAccount] = L"ad,min\r\nTALMO,RESET";
    link.m_moduleSettings[receiver::kSettingPassword] = L"p:a,ss\r\n";
    // The trigger is just the end of the command, so the answer comes whatever the middle looks
    // like; the exact bytes are checked below.
    port.Answer(",\r\n\r\n", "USER,OK", 1);
    EXPECT_EQ(link.SendModuleUser(), 1);
    // Commas, CR and LF are removed from both texts, since they would end a field or the command.
    // The colon in the password stays: "p:a,ss" becomes "p:ass".
    EXPECT_EQ(port.Written(), "TALMO,USER,adminTALMORESET:p:ass,\r\n\r\n");
}

TEST_F(ReceiverLinkTest, ResetKeepsSettingsAndNetworkRequests) {
    link.m_moduleSettings[receiver::kSettingServerAddress] = L"10.0.0.1";
    link.m_request.nReadAll = 1;
    link.m_request.nModuleCommand = 1;
    link.m_request.nDial = 1;
    // Set to 0 beforehand because Reset() is expected to turn this request on, not off.
    link.m_request.nRadioRead = 0;
    link.m_nLastRadioOp = 2;
    link.m_nCurChannel = 4;
    link.Reset();
    EXPECT_EQ(link.m_moduleSettings[receiver::kSettingServerAddress], CString(L"10.0.0.1"));
    EXPECT_EQ(link.m_request.nReadAll.load(), 1);
    EXPECT_EQ(link.m_request.nModuleCommand.load(), 0);
    EXPECT_EQ(link.m_request.nDial.load(), 0);
    EXPECT_EQ(link.m_request.nRadioRead.load(), 1);
    EXPECT_EQ(link.m_nLastRadioOp.load(), 2);
    // The channel becomes unknown, -1, while the record of the last operation is kept.
    EXPECT_EQ(link.m_nCurChannel.load(), -1);
    // Port and rate return to 7 and 57600 in place of the 3 and 9600 from SetUp.
    EXPECT_EQ(link.PortNumber(), 7);
    EXPECT_EQ(link.BaudRate(), 57600);
}

TEST_F(ReceiverLinkTest, PortThatDoesNotOpenIsReportedAndEndsTheThread) {
    platform::testing::ScriptedMessageBox boxes;
    port.openError = 2;
    // Runs the thread function directly on this thread; it returns because the port cannot be
    // opened.
    EXPECT_EQ(CReceiverLink::ThreadProc(&link), 0);
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    // The first box comes with the code that Open returned, 2; the second tells the user to
    // connect again.
    EXPECT_EQ(shown[0].text, CString(L"无法打开串口,错误码2"));
    EXPECT_EQ(shown[0].caption, CString(L"Error"));
    EXPECT_EQ(shown[0].Buttons(), MB_OK);
    EXPECT_EQ(shown[1].text, CString(L"端口打开失败,请重新连接!"));
    EXPECT_EQ(shown[1].caption, CString(L"提示"));
    EXPECT_EQ(shown[1].Icon(), MB_ICONINFORMATION);
    EXPECT_EQ(link.IsOpen(), 0);
    EXPECT_TRUE(shell.Lines().empty());
}

TEST_F(ReceiverLinkTest, FailedIniSaveAfterDetectionShowsItsMessage) {
    platform::testing::ScriptedMessageBox boxes;
    Open();
    shell.gsmMode = 0;
    shell.saveSucceeds = false;
    link.m_bModuleMode = 1;
    port.Answer(kOverFrame, kEnteredReply, 1);
    // No radio answers; a GSM modem answers its escapes.
    port.Answer("$R\r\n\r\n", "$R,", 1);
    // Together with the "$R" reply this identifies a GSM modem once the radio has stayed silent.
    port.Answer("$S\r\n\r\n", "$S,", 1);
    // The trigger is two switch-back frames in a row, so the receiver confirms only after the
    // second.
    port.Answer(kBackFrame + kBackFrame, kLeftReply, 1);
    // The run flag falls at the first empty read, yet the detection is expected to go on to its
    // save and leave module mode.
    port.onDrained = [this] { link.m_bRun = 0; };
    link.m_bRun = 1;
    link.ReadLoop();
    // The detected mode stays in the shell although saving it failed; the failure only shows a
    // message, once.
    EXPECT_EQ(shell.gsmMode.load(), 1);
    EXPECT_TRUE(shell.gsmModule.load());
    EXPECT_EQ(shell.saves.load(), 1);
    EXPECT_EQ(link.m_bModuleMode.load(), 0);
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, CString(L"写入Ini文件错误,请检查错误!"));
    EXPECT_EQ(shown[0].Icon(), MB_ICONINFORMATION);
}

} // namespace
