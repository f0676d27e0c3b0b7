// CCommPort: Korvel's receiver port. It opens a COM port of the handheld with fixed line settings, runs
// one reader thread that hands every chunk of received bytes (at most 256) to the owner window as
// WM_SERIAL_DATA (and to the monitor window when one is set), and writes text commands and binary
// command frames to the receiver.
//
// A device that goes away while it is read (a hang-up: the cable pulled, a Bluetooth link lost) is reported
// once with the port's message, closed, and opened again every 2 s by the reader; when it is back the
// reopen handler runs on the user-interface thread (the frame sends the receiver's start-up commands).
//
// Threads: everything but the reader runs on the user-interface thread. The reader reads with the port's
// time-outs (about 356 ms at most per read) and delivers through the platform's blocking cross-thread
// send, withdrawing a delivery that waits for a busy user-interface thread when it is told to stop; so
// StopReader sees it end within 500 ms and no thread is ever killed. The bytes handed over are valid
// only while the message is handled.
#pragma once

#include "platform/CString.h"
#include "platform/CThread.h"
#include "platform/ComPort.h"
#include "platform/Types.h"
#include "platform/ui/WinMessages.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class CCommPort {
public:
    static constexpr DWORD ReadSize = 256;
    static constexpr DWORD StopWaitMs = 500;
    static constexpr DWORD ReopenIntervalMs = 2000;

    CCommPort();
    // Closes the port.
    virtual ~CCommPort();
    CCommPort(const CCommPort &) = delete;
    CCommPort &operator=(const CCommPort &) = delete;

    // Opens "COM<port>:" at baud, 8 data bits, no parity, one stop bit; on success keeps the number.
    BOOL OpenComPort(int port, DWORD baud);
    // Opens the device: the line settings, queues, time-outs, DTR and RTS raised, the reader started.
    // FALSE after the message of the step that failed, with the port closed.
    BOOL Open(const CString &name, DWORD baud, BYTE byteSize, BYTE parity, BYTE stopBits);
    // Stops the reader, purges and closes; TRUE.
    BOOL Close();
    BOOL ClosePort() { return Close(); }
    BOOL StartReader();
    BOOL StopReader();
    // TRUE while the port is open and read.
    BOOL IsOpen() const { return m_bRun.load() ? TRUE : FALSE; }
    // TRUE from a hang-up until the reader has the device open again: nothing can come from the receiver.
    BOOL IsLost() const;
    int GetPortNumber() const { return m_nPort; }

    // Called on the user-interface thread each time the reader has opened a lost device again.
    void SetReopenHandler(std::function<void()> handler);
    // Called on the user-interface thread each time the device hangs up, before the surveyor is told.
    void SetLostHandler(std::function<void()> handler);

    void SetOwnerWindow(HWND window);
    void SetMonitorWindow(HWND window);
    void ClearMonitorWindow();

    // Writes n bytes: the count written, 0 when the port is closed.
    int Write(const BYTE *data, int n);
    // The text with CR LF appended, one byte per character; TRUE when at least one byte went out.
    BOOL SendCommand(CString text);
    // The frame '$', command, its complement, the payload length (low byte first), the payload and the
    // XOR of all bytes before it. The payload is built from blank-separated tokens of args: "c<n>" one
    // byte, "i<n>" two bytes low first, "l<n>" four bytes (the low 16-bit word first, each word high
    // byte first), "a<ch>" the character; other tokens add nothing. Returns the count written.
    int SendBinaryCommand(BYTE command, CString args);
    // The same frame around payload bytes given as they are; the count written.
    int SendBinaryPayload(BYTE command, const std::string &payload);
    // The frame SendBinaryCommand writes.
    static std::string BuildBinaryFrame(BYTE command, const CString &args);
    // SETDTR / CLRDTR and SETRTS / CLRRTS while the port is open; 0 when closed.
    BOOL EscapeDtr(DWORD code);
    BOOL EscapeRts(DWORD code);

private:
    static std::string FrameOf(BYTE command, std::string payload);
    struct Session;
    static void ReadLoop(const std::shared_ptr<Session> &session);
    // After a hang-up: reports it once, closes the device and opens it again every ReopenIntervalMs
    // until it is back (true) or the reader is stopped (false).
    static bool Reconnect(const std::shared_ptr<Session> &session);

    int m_nPort = 1;
    std::shared_ptr<Session> m_session; // the open port and the windows its reader sends to
    CThread m_reader;
    std::atomic<bool> m_bRun{false};
};
