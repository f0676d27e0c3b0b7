// CSerialPort: a small serial port with a read thread that hands every chunk of received bytes to an
// owner window as WM_SERIAL_DATA (ISerialOwner.h). The connection settings use it to talk to the
// handheld's Bluetooth module; it is separate from the receiver link.
//
// One port at a time is open through this class: the open port and the owner that the read thread
// sends to are process-wide, shared by every instance, and kept behind one lock. Any instance's Close
// closes that port.
//
// Threads: Open, Close, Write and the line functions run on the user-interface thread. The read thread
// waits for received bytes, reads what is queued and sends it to the owner through the platform's
// blocking cross-thread send, waiting until the owner has handled it. Close stops the read thread
// cooperatively: the port leaves the shared state, its blocked wait is cancelled, and a delivery that
// waits for a busy user-interface thread is withdrawn; the thread is then joined for a bounded time.
#pragma once

#include "platform/CString.h"
#include "platform/CThread.h"
#include "platform/Types.h"
#include "receiver/ISerialOwner.h"

#include <atomic>
#include <memory>

namespace platform {
class ComPort;
}

namespace receiver {

class CSerialPort {
public:
    CSerialPort();
    // Closes the port when one is open.
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort &) = delete;
    CSerialPort &operator=(const CSerialPort &) = delete;

    // The window that receives the data (not owned); set before Open.
    void SetOwner(ISerialOwner *owner) { m_pOwner = owner; }
    ISerialOwner *GetOwner() const { return m_pOwner; }

    // Opens the device ("COM7:") at the rate in bits per second, 8N1, and starts the read thread.
    // 1 on success; 0 after a message box (caption "Error") on failure, with nothing left open.
    int Open(const CString &name, int baudRate);
    // Closes the shared port when one is open and stops its read thread; always 1.
    int Close();
    // Writes count bytes to the shared port: the number written, 0 on failure.
    int Write(const BYTE *bytes, int count);
    // 1 after a successful Open of this instance, 0 after Close.
    int IsOpen() const { return m_bOpen.load(); }
    // SETDTR, CLRDTR, SETRTS or CLRRTS on the port while this instance has it open: the platform's
    // result, 0 when not open.
    int EscapeFunction(DWORD code);

    // The rate the open port runs at (0 when none is open); for checks.
    static DWORD SharedBaudRate();

protected:
    // Line settings: the rate, 8 data bits, no parity, one stop bit; 0 after its message on failure.
    virtual int Configure(int baudRate);
    // Reads return at once with what is queued; a write may take 10 ms a byte plus 1 s.
    virtual int SetTimeouts();

private:
    struct ReadSession;
    static void ReadThread(const std::shared_ptr<ReadSession> &session);
    bool StartReadThread();

    std::atomic<int> m_bOpen{0};
    CThread m_readThread;
    std::shared_ptr<ReadSession> m_session;
    ISerialOwner *m_pOwner = nullptr;
};

} // namespace receiver
