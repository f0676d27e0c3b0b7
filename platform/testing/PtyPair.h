// A pseudo-terminal pair standing in for a serial cable: the program opens the device end (a "COMn:"
// mapped to it), the test talks through the peer end. Both ends are raw: no echo, no line editing, and
// ICRNL off, so a CR arrives as CR and lines split as on a real port.
//
//   platform::testing::PtyPair pty;
//   pty.MapAs(5);                           // HANDHELD_COM5 = the device end, until the pair goes
//   platform::ComPort port; port.Open(L"COM5:", 57600);
//   pty.Send("$GPGGA,...\r\n");
//   std::string got = pty.Receive(6, 1000); // what the program wrote, up to 6 bytes within 1 s
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

class PtyPair {
public:
    // Throws std::runtime_error when the host has no pseudo-terminals.
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // The device end's path (/dev/pts/N).
    const std::filesystem::path &DevicePath() const { return m_devicePath; }
    // Sets HANDHELD_COMn to the device end; the variable is removed again when the pair goes.
    void MapAs(int comNumber);

    // Writes bytes as the far end of the cable; false when not all could be written.
    bool Send(std::string_view bytes);
    // Writes bytes as a serial line at bitsPerSecond would deliver them (10 bits a byte), so that the
    // whole takes its line time; false when not all could be written.
    bool SendAtRate(std::string_view bytes, unsigned bitsPerSecond);
    // Reads what the program wrote: returns when maxBytes have come or timeoutMs passed.
    std::string Receive(std::size_t maxBytes, int timeoutMs);
    // Reads until the text ends with terminator or timeoutMs passed.
    std::string ReceiveUntil(std::string_view terminator, int timeoutMs);
    // The peer end's file descriptor, for tests that need more.
    int PeerFd() const { return m_peer; }

private:
    int m_peer = -1;
    int m_deviceHold = -1; // keeps the device end alive between the program's opens
    std::filesystem::path m_devicePath;
    std::vector<int> m_mapped;
};

} // namespace platform::testing
