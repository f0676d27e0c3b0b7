// The serial port as the receiver link uses it: one open device, raw bytes, a read time-out, purge and
// the modem lines. The link opens it by the handheld's name "COMn:".
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <memory>

namespace receiver {

class IReceiverPort {
public:
    virtual ~IReceiverPort() = default;

    // Opens "COMn:" for reading and writing; 0 on success, else the system error code.
    virtual DWORD Open(const CString &name) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    // Line settings: bits per second, data bits, parity letter ('N' none), stop bits. No flow control,
    // no character replacement. 0 on success, else the system error code.
    virtual DWORD Configure(int baud, int dataBits, char parity, int stopBits) = 0;
    // Time-outs: a read waits at most readMs for its first byte and returns 10 ms after the bytes stop;
    // a write of any length gives up after writeMs.
    virtual void SetTimeouts(int readMs, int writeMs) = 0;
    virtual void SetDtr(bool on) = 0;
    virtual void SetRts(bool on) = 0;
    // Waits at most timeoutMs until every written byte has left.
    virtual void Drain(int timeoutMs) = 0;
    // Discards unread input and unsent output.
    virtual void Purge() = 0;

    // Reads up to `size` bytes under the read time-out; the count read, 0 on time-out, -1 when the device
    // failed (it went away).
    virtual int Read(BYTE *buffer, int size) = 0;
    // Writes the bytes; false when not all were written.
    virtual bool Write(const BYTE *data, int size) = 0;
    // Any thread: makes a blocked Read or Write return now.
    virtual void CancelWaits() = 0;
};

// Makes the port object the link opens; the shell and tests choose the device behind it.
class IReceiverPortFactory {
public:
    virtual ~IReceiverPortFactory() = default;
    virtual std::unique_ptr<IReceiverPort> CreatePort() = 0;
};

} // namespace receiver
