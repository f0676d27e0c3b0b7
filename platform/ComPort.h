// ComPort: the handheld's serial port "COMn:" on a host serial device.
//
// Mapping: HANDHELD_COMn in the environment names the host device for COMn ("HANDHELD_COM5=/dev/ttyUSB0");
// otherwise the file "comports.txt" in the device root's top folder does, one line per port:
//   # handheld port = host device
//   COM5=/dev/ttyUSB0
//   COM7=/dev/rfcomm0
// A port that is mapped nowhere does not open (ERROR_FILE_NOT_FOUND).
//
// The port runs raw 8N1: no echo, no line editing, no CR/LF translation (ICRNL, ONLCR off), no software
// or hardware flow control. Any rate the driver accepts is set, rates outside the standard table too
// (through the host's arbitrary-rate call) where the driver allows. The open port is exclusive.
//
// Time-outs follow the device's COMMTIMEOUTS (all in milliseconds):
//   read: ReadIntervalTimeout is the longest gap between two bytes once the first has come (0: unused);
//         ReadTotalTimeoutMultiplier * bytes requested + ReadTotalTimeoutConstant bounds the whole read
//         (both 0: no bound). ReadIntervalTimeout = MAXDWORD with both totals 0 returns at once with
//         what is queued; MAXDWORD, MAXDWORD and a constant returns as soon as one byte is there or after
//         the constant.
//   write: WriteTotalTimeoutMultiplier * bytes + WriteTotalTimeoutConstant bounds a write (both 0: none).
// A read that times out succeeds with fewer bytes (possibly none), as on the device.
//
// Threads: one reader and any number of writers may use a port at once. Writes are serialised by the
// port's write lock, so the bytes of one Write are never interleaved with another's. CancelWaits (any
// thread) makes a blocked Read, Write or WaitForData return at once, so a reader can be stopped without
// killing it; Close does the same and then closes.
#pragma once

#include "platform/CString.h"
#include "platform/ErrorCodes.h"
#include "platform/Types.h"
#include "platform/Wait.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

constexpr DWORD MAXDWORD = 0xFFFFFFFF;

struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout = 0;
    DWORD ReadTotalTimeoutMultiplier = 0;
    DWORD ReadTotalTimeoutConstant = 0;
    DWORD WriteTotalTimeoutMultiplier = 0;
    DWORD WriteTotalTimeoutConstant = 0;
};

// Purge flags
constexpr DWORD PURGE_TXABORT = 0x0001;
constexpr DWORD PURGE_RXABORT = 0x0002;
constexpr DWORD PURGE_TXCLEAR = 0x0004;
constexpr DWORD PURGE_RXCLEAR = 0x0008;

// Escape functions
constexpr DWORD SETXOFF = 1;
constexpr DWORD SETXON = 2;
constexpr DWORD SETRTS = 3;
constexpr DWORD CLRRTS = 4;
constexpr DWORD SETDTR = 5;
constexpr DWORD CLRDTR = 6;

namespace platform {

// The host device for "COMn:" ("COM5:", "COM5", any case), or nothing when it is mapped nowhere or the
// name is not a port name.
std::optional<std::filesystem::path> MapComPort(std::wstring_view portName);
// n of "COMn:", or -1.
int ComPortNumber(std::wstring_view portName);

class ComPort {
public:
    ComPort();
    ~ComPort();
    ComPort(const ComPort &) = delete;
    ComPort &operator=(const ComPort &) = delete;

    // Opens "COMn:" at baudRate, 8N1, DTR and RTS on, time-outs all 0 (reads wait for all bytes).
    // FALSE on failure; LastError() then holds the device error code.
    BOOL Open(std::wstring_view portName, DWORD baudRate = 9600);
    // Opens a host device path directly (same settings).
    BOOL OpenDevice(const std::filesystem::path &device, DWORD baudRate = 9600);
    // Cancels every wait, lets the operations in progress return, and closes. Line signals are left as
    // they are (the callers drop DTR and RTS first, as the handheld code does). Safe when not open.
    void Close();
    bool IsOpen() const { return m_fd.load() >= 0; }
    DWORD LastError() const { return m_lastError; }
    const std::filesystem::path &DevicePath() const { return m_device; }

    BOOL SetBaudRate(DWORD baudRate);
    // The rate the driver reports (0 when not open).
    DWORD GetBaudRate() const;
    BOOL SetTimeouts(const COMMTIMEOUTS &timeouts);
    COMMTIMEOUTS GetTimeouts() const;

    // Reads up to count bytes by the read time-outs; *read (may be null) receives the number read.
    // FALSE only on a device error, a device that went away (hung up) or a closed port; a time-out is
    // a success with fewer bytes.
    BOOL Read(void *buffer, DWORD count, DWORD *read);
    // Writes count bytes under the write lock, within the write time-out; *written receives the number
    // written. FALSE when not all were written.
    BOOL Write(const void *buffer, DWORD count, DWORD *written);

    // Waits up to timeoutMs (INFINITE for ever) until the driver has sent every written byte, so that a
    // purge after it loses nothing; FALSE on time-out, cancel or a closed port.
    BOOL Drain(DWORD timeoutMs);
    // PURGE_RXCLEAR drops unread input, PURGE_TXCLEAR unsent output; the ABORT flags cancel waits. A
    // pseudo-terminal delivers every written byte to its far end at once, so PURGE_TXCLEAR has nothing to
    // clear there (the host would otherwise take back bytes the far end already holds, which no line does).
    BOOL Purge(DWORD flags);
    // SETDTR, CLRDTR, SETRTS, CLRRTS (SETXON / SETXOFF are accepted and do nothing). On a device with no
    // modem lines (a pseudo-terminal) the state is kept and TRUE returned.
    BOOL EscapeCommFunction(DWORD function);
    bool GetDtr() const { return m_dtr; }
    bool GetRts() const { return m_rts; }
    // Bytes received and not yet read.
    DWORD BytesQueued() const;
    // Waits up to timeoutMs (INFINITE for ever) for received bytes: true when some are queued, false on
    // time-out, cancel, close or a device that went away (the device's wait for the character-received
    // event).
    bool WaitForData(DWORD timeoutMs);
    // Makes every blocked Read, Write and WaitForData return now; later calls wait again.
    void CancelWaits();

private:
    class Operation;

    std::atomic<int> m_fd{-1};
    int m_cancelFd = -1; // eventfd, readable after a CancelWaits until every waiter has seen it
    std::filesystem::path m_device;
    COMMTIMEOUTS m_timeouts{};
    DWORD m_lastError = 0;
    bool m_dtr = false;
    bool m_rts = false;
    bool m_pseudoTerminal = false;
    std::mutex m_writeLock;

    // Operations in progress and their cancel generations; Close waits until none is left.
    mutable std::mutex m_opMutex;
    std::condition_variable m_opDone;
    std::multiset<unsigned> m_opGenerations;
    unsigned m_generation = 0;
    bool m_closing = false;

    bool Configure(DWORD baudRate);
    bool SetModemLine(int line, bool on);
    // Waits until the port is ready for events or timeoutMs passes (-1: no limit):
    // 1 ready, 0 time-out, -1 cancelled, -2 the device hung up.
    int WaitReady(short events, int timeoutMs, unsigned generation);
    bool Fail(int osError);
};

} // namespace platform
