/*
 * Runs ComPort against a pseudo-terminal, so no serial hardware is needed: the port opens one end
 * and PtyPair plays the device at the other. A test reaches the port either by a COM name, which
 * MapAs ties to the terminal, or directly by device path. The tests cover name mapping, paced
 * transfer, the time-out rules of COMMTIMEOUTS, release of blocked readers, whole writes from
 * several threads, and loss of the device. Many of them measure elapsed time, with upper bounds
 * loose enough for a busy machine.
 */
#include "platform/ComPort.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace std::chrono_literals;
using platform::ComPort;
using platform::testing::PtyPair;
using Clock = std::chrono::steady_clock;

namespace {

// The reader thread's time-outs on the handheld: 10 ms between bytes, 300 ms per byte asked for.
constexpr COMMTIMEOUTS kHandheldTimeouts{10, 300, 0, 0, 100};

// The steady clock is not moved when the system time is set, so the measured spans stay true.
// Fractions of a millisecond are cut off.
long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

// Covers three stages: the number in a port name, the host device found for it, and the error when
// there is none.
TEST(ComPort, PortNamesAndTheirMappingFromEnvironmentAndFile) {
    struct NameCase {
        const wchar_t *name;
        int number;
    } names[] = {{L"COM5:", 5},  {L"com7", 7},   {L"COM12:", 12}, {L"COM:", -1},
                 {L"LPT1:", -1}, {L"COM5x", -1}, {L"", -1}};
    // The colon is optional and case does not matter, but a missing number, another prefix or
    // trailing characters give -1.
    for (const NameCase &c : names)
        EXPECT_EQ(platform::ComPortNumber(c.name), c.number) << c.name;

    platform::testing::TempDeviceRoot root;
    root.WriteFile("comports.txt", "# handheld port = host device\r\n"
                                   "COM5=/dev/ttyUSB0\r\n"
                                   "  com7: = /dev/rfcomm0   # bluetooth\n"
                                   "COM8=\n"
                                   "garbage line\n");
    ::unsetenv("HANDHELD_COM5");
    ::unsetenv("HANDHELD_COM7");
    // The "?" stands in for a missing mapping, so the comparison fails with a readable message
    // instead of throwing.
    EXPECT_EQ(platform::MapComPort(L"COM5:").value_or("?"), "/dev/ttyUSB0");
    EXPECT_EQ(platform::MapComPort(L"COM7:").value_or("?"), "/dev/rfcomm0");
    // An entry with nothing after the equals sign counts as no mapping, the same as a port that
    // the file does not list.
    EXPECT_FALSE(platform::MapComPort(L"COM8:").has_value());
    EXPECT_FALSE(platform::MapComPort(L"COM1:").has_value());
    ::setenv("HANDHELD_COM5", "/dev/pts/9", 1);
    // The environment wins over the file, and the change is seen at the next lookup.
    EXPECT_EQ(platform::MapComPort(L"COM5:").value_or("?"), "/dev/pts/9");
    ::unsetenv("HANDHELD_COM5");

    ComPort port;
    EXPECT_FALSE(port.Open(L"COM1:", 9600));
    EXPECT_EQ(port.LastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(ComPort, APseudoTerminalCarriesLinesAtTheSetRate) {
    PtyPair pty;
    pty.MapAs(5);
    ComPort port;
    ASSERT_TRUE(port.Open(L"COM5:", 57600)) << port.LastError();
    EXPECT_EQ(port.GetBaudRate(), 57600u);
    ASSERT_TRUE(port.SetBaudRate(250000)); // not in the standard table
    EXPECT_EQ(port.GetBaudRate(), 250000u);
    ASSERT_TRUE(port.SetBaudRate(9600));
    EXPECT_EQ(port.GetBaudRate(), 9600u);
    ASSERT_TRUE(port.SetTimeouts(kHandheldTimeouts));

    // 24 lines of 42 bytes, CR LF ended: 1008 bytes of 10 bits take 1.05 s at 9600 baud.
    std::string sent;
    // The two digits after the star are just the line's index, there to make the lines differ;
    // they are no checksum.
    for (int i = 0; i < 24; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "$GPGGA,0%05d.00,3000.0,N,12000.0,E,4*%02X\r\n", i, i);
        sent += line;
    }
    // Guards the arithmetic above: if the format changes, the time bounds below no longer fit.
    ASSERT_EQ(sent.size(), 1008u);
    const auto start = Clock::now();
    // Sending runs in its own thread so that the bytes arrive while the port is being read, as on
    // a live line.
    std::thread receiver([&] { pty.SendAtRate(sent, 9600); });

    // Read one byte at a time as the receiver link does, cutting lines after each CR.
    std::string got;
    // The 5 s limit ends the loop if bytes are lost, and the comparison below then reports what is
    // missing.
    while (got.size() < sent.size() && MillisecondsSince(start) < 5000) {
        char c;
        DWORD n = 0;
        // A read that times out still succeeds, with n at 0, so success alone does not mean that a
        // byte came.
        ASSERT_TRUE(port.Read(&c, 1, &n));
        if (n == 1)
            got += c;
    }
    receiver.join();
    const long long elapsed = MillisecondsSince(start);
    EXPECT_EQ(got, sent); // CR stays CR, nothing added or lost
    // Just under the 1.05 s that the data takes at this rate; a shorter time would mean that the
    // pacing did not work.
    EXPECT_GE(elapsed, 1000);
    EXPECT_LT(elapsed, 3000);

    // The other way: the program's command arrives byte for byte, CR LF unchanged.
    const std::string command = "log,gpgga,ontime,3\r\n\r\n";
    DWORD written = 0;
    ASSERT_TRUE(port.Write(command.data(), DWORD(command.size()), &written));
    EXPECT_EQ(written, command.size());
    EXPECT_EQ(pty.Receive(command.size(), 1000), command);
}

TEST(ComPort, ReadsReturnWithinTheirTimeOuts) {
    PtyPair pty;
    ComPort port;
    ASSERT_TRUE(port.OpenDevice(pty.DevicePath(), 57600));

    // The first three time-outs govern reads: the longest gap between bytes, a multiplier per byte
    // asked for, and a constant. The total is multiplier * bytes + constant, so one byte on the
    // handheld waits 300 * 1 + 0 = 300 ms, checked as 280 to 900. Zero switches a limit off, and
    // MAXDWORD as the interval selects the special modes of the last four cases.
    struct Case {
        const char *what;
        COMMTIMEOUTS timeouts;
        const char *input; // sent before the read
        DWORD ask;
        DWORD expectBytes;
        long long minMs, maxMs; // the upper bounds leave room for a loaded machine
    } cases[] = {
        {"one byte, nothing comes: the per-byte total", kHandheldTimeouts, "", 1, 0, 280, 900},
        {"bytes then a gap: the interval ends the read", {10, 0, 0, 0, 0}, "abc", 100, 3, 0, 500},
        {"total bound with more asked than comes", {0, 0, 200, 0, 0}, "ab", 10, 2, 180, 800},
        {"interval MAXDWORD: at once with what is queued", {MAXDWORD, 0, 0, 0, 0}, "xyz", 10, 3, 0, 250},
        {"interval MAXDWORD, nothing queued: at once", {MAXDWORD, 0, 0, 0, 0}, "", 10, 0, 0, 250},
        {"first byte returns the read", {MAXDWORD, MAXDWORD, 1000, 0, 0}, "q", 10, 1, 0, 500},
        {"first byte awaited up to the constant", {MAXDWORD, MAXDWORD, 200, 0, 0}, "", 10, 0, 180, 800},
    };
    for (const Case &c : cases) {
        // Drops anything still queued from the case before, which would otherwise count towards
        // this one.
        ASSERT_TRUE(port.Purge(PURGE_RXCLEAR));
        port.SetTimeouts(c.timeouts);
        if (*c.input) {
            pty.Send(c.input);
            const auto queuedBy = Clock::now() + 1s;
            // Waits until the input has crossed the pseudo-terminal, so that the measured time is
            // the read's own and not the delivery's.
            while (port.BytesQueued() < std::strlen(c.input) && Clock::now() < queuedBy)
                std::this_thread::sleep_for(1ms);
        }
        char buffer[128];
        // Several cases expect 0 bytes, so a start value of 99 shows that the read really set the
        // count.
        DWORD n = 99;
        const auto start = Clock::now();
        EXPECT_TRUE(port.Read(buffer, c.ask, &n)) << c.what;
        const long long elapsed = MillisecondsSince(start);
        EXPECT_EQ(n, c.expectBytes) << c.what;
        EXPECT_GE(elapsed, c.minMs) << c.what;
        EXPECT_LT(elapsed, c.maxMs) << c.what;
    }
}

TEST(ComPort, CancelAndCloseReleaseABlockedReaderAtOnce) {
    PtyPair pty;
    // Each round has a new port: the first cancels the wait and keeps the port open, the second
    // closes it under the reader.
    for (bool close : {false, true}) {
        ComPort port;
        ASSERT_TRUE(port.OpenDevice(pty.DevicePath(), 9600));
        port.SetTimeouts({}); // no time-out: the read waits for all it asked
        DWORD n = 99;
        BOOL ok = FALSE;
        std::thread reader([&] {
            char buffer[16];
            ok = port.Read(buffer, sizeof buffer, &n);
        });
        // Gives the reader time to be inside Read, so that the call below interrupts a wait
        // already under way.
        std::this_thread::sleep_for(150ms);
        const auto start = Clock::now();
        if (close)
            port.Close();
        else
            port.CancelWaits();
        // ok and n are written by the reader thread, so they may be looked at only after the join.
        reader.join();
        EXPECT_LT(MillisecondsSince(start), 250) << "close " << close;
        // An interrupted read counts as a success with no bytes, unlike one on a vanished device,
        // which fails.
        EXPECT_TRUE(ok);
        EXPECT_EQ(n, 0u);
        EXPECT_EQ(port.IsOpen(), !close);
        // Cancelling ends the wait in progress but does not stick: the next read waits out its 100
        // ms again, checked with a little slack as 90.
        if (!close) {
            // Later reads wait again.
            port.SetTimeouts({0, 0, 100, 0, 0});
            char c;
            const auto again = Clock::now();
            EXPECT_TRUE(port.Read(&c, 1, &n));
            EXPECT_GE(MillisecondsSince(again), 90);
        }
    }
}

// Two threads share one port without a lock of their own, so keeping each message whole is up to
// Write.
TEST(ComPort, WritersNeverInterleaveWithinOneWrite) {
    PtyPair pty;
    ComPort port;
    ASSERT_TRUE(port.OpenDevice(pty.DevicePath(), 115200));
    constexpr int kMessages = 200;
    constexpr std::size_t kLength = 50;
    auto writer = [&](char letter) {
        // 49 equal letters and a line feed, so a single foreign letter inside a message is
        // visible.
        const std::string message = std::string(kLength - 1, letter) + "\n";
        for (int i = 0; i < kMessages; ++i)
            port.Write(message.data(), DWORD(message.size()), nullptr);
    };
    std::thread a(writer, 'A'), b(writer, 'B');
    // Receives while the writers are still running, since a pseudo-terminal holds only a limited
    // amount and would block them if nobody read. The total is 2 * 200 * 50 = 20 000 bytes.
    const std::string got = pty.Receive(2 * kMessages * kLength, 10000);
    a.join();
    b.join();
    ASSERT_EQ(got.size(), 2 * kMessages * kLength);
    for (std::size_t i = 0; i < got.size(); i += kLength) {
        // The order of the messages is free; only the inside of each 50-byte piece is fixed, by
        // its own first letter.
        const std::string message = got.substr(i, kLength);
        ASSERT_EQ(message, std::string(kLength - 1, message[0]) + "\n") << "at byte " << i;
    }
}

TEST(ComPort, PurgeLineSignalsWaitAndExclusiveOpen) {
    PtyPair pty;
    pty.MapAs(7);
    ComPort port;
    ASSERT_TRUE(port.Open(L"COM7:", 9600));
    // Opening raises both line signals, so a device that waits for them can start without a
    // further call.
    EXPECT_TRUE(port.GetDtr());
    EXPECT_TRUE(port.GetRts());
    EXPECT_TRUE(port.EscapeCommFunction(CLRRTS));
    EXPECT_TRUE(port.EscapeCommFunction(CLRDTR));
    EXPECT_FALSE(port.GetDtr());
    EXPECT_FALSE(port.GetRts());

    EXPECT_FALSE(port.WaitForData(100));
    pty.Send("junk");
    EXPECT_TRUE(port.WaitForData(1000));
    // WaitForData may return at the first byte, so the count is polled until all 4 are there or a
    // second has passed.
    const auto by = Clock::now() + 1s;
    while (port.BytesQueued() < 4 && Clock::now() < by)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(port.BytesQueued(), 4u);
    EXPECT_TRUE(port.Purge(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR));
    EXPECT_EQ(port.BytesQueued(), 0u);

    const std::string command = "TALMO,SAVECONFIG,\r\n";
    ASSERT_TRUE(port.Write(command.data(), DWORD(command.size()), nullptr));
    // Drain waits for the output to leave the port. Without it, the purge on the next line could
    // discard part of the command.
    EXPECT_TRUE(port.Drain(1000));
    EXPECT_TRUE(port.Purge(PURGE_TXCLEAR | PURGE_RXCLEAR)); // a purge cannot take back what the far end holds
    EXPECT_EQ(pty.Receive(command.size(), 1000), command);

    ComPort second;
    // The port is held exclusively, as on the handheld: a second open fails while the first lasts,
    // and Close gives it free.
    EXPECT_FALSE(second.Open(L"COM7:", 9600));
    EXPECT_EQ(second.LastError(), DWORD(ERROR_SHARING_VIOLATION));
    port.Close();
    EXPECT_TRUE(second.Open(L"COM7:", 9600)); // free again once closed
    DWORD n = 0;
    char c;
    // After Close, reading and draining fail at once instead of reporting an empty success.
    EXPECT_FALSE(port.Read(&c, 1, &n)); // the closed port
    EXPECT_FALSE(port.Drain(10));
}

TEST(ComPort, AVanishedDeviceFailsTheReadInsteadOfWaiting) {
    ComPort port;
    {
        PtyPair pty;
        ASSERT_TRUE(port.OpenDevice(pty.DevicePath(), 9600));
    }                     // the far end goes away: a pulled cable or a closed simulator
    port.SetTimeouts({}); // a read without time-out would wait for ever on a live line
    char buffer[8];
    DWORD n = 99;
    const auto start = Clock::now();
    // With no time-out set, only noticing the hang-up can end this read. It must return FALSE and
    // leave an error code, so that the caller can tell a lost device from a quiet line.
    EXPECT_FALSE(port.Read(buffer, sizeof buffer, &n));
    EXPECT_EQ(n, 0u);
    EXPECT_LT(MillisecondsSince(start), 500);
    EXPECT_NE(port.LastError(), 0u);
}
