#include "receiver/CSerialPort.h"

#include "platform/CEvent.h"
#include "platform/ComPort.h"
#include "platform/MessageBox.h"
#include "platform/UiCallQueue.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace receiver {

namespace {

// The driver's read time-outs: return at once with what is queued.
constexpr COMMTIMEOUTS kTimeouts = {MAXDWORD, 0, 0, 10, 1000};
// The read thread waits for bytes in slices of this length, so that a stop is seen.
constexpr DWORD kWaitSliceMs = 100;
// How long Close waits for the read thread to end.
constexpr DWORD kReadThreadJoinLimitMs = 2000;

constexpr const wchar_t *kErrorCaption = L"Error";
constexpr const wchar_t *kOpenFailed = L"Unable to open %s, Error No.=%d";
constexpr const wchar_t *kConfigureFailed = L"Unable to configure the serial port";
constexpr const wchar_t *kTimeoutsFailed = L"Unable to set the time-out parameters";
constexpr const wchar_t *kThreadFailed = L"Unable to create the read thread";
constexpr const wchar_t *kReadFailed = L"Error in read from serial port";
constexpr const wchar_t *kReadErrorCaption = L"Read Error";

// The process-wide open port and the owner its read thread sends to.
struct SharedPort {
    std::mutex lock;
    std::shared_ptr<platform::ComPort> port;
    ISerialOwner *owner = nullptr;
};

SharedPort &Shared() {
    static SharedPort shared;
    return shared;
}

std::shared_ptr<platform::ComPort> SharedComPort() {
    std::lock_guard lock(Shared().lock);
    return Shared().port;
}

// Drops the line signals, discards what is queued and closes the device.
void ShutPort(platform::ComPort &port) {
    port.EscapeCommFunction(CLRDTR);
    port.EscapeCommFunction(CLRRTS);
    port.Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
    port.Close();
}

} // namespace

// What one read thread works on: its port, and the stop that Close raises.
struct CSerialPort::ReadSession {
    explicit ReadSession(std::shared_ptr<platform::ComPort> p) : port(std::move(p)) {}
    std::shared_ptr<platform::ComPort> port;
    std::atomic<bool> stop{false};
    CEvent stopped{FALSE, TRUE};
    // Set while the owner handles a chunk (user-interface thread).
    std::atomic<bool> delivering{false};

    // True once this session's port is no longer the shared one or Close asked the thread to end.
    bool Ended() const { return stop.load() || SharedComPort() != port; }
};

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() {
    if (SharedComPort())
        Close();
    // A thread whose port another instance closed ends within one wait slice.
    m_readThread.Join(kReadThreadJoinLimitMs);
    m_readThread.Detach();
}

int CSerialPort::Open(const CString &name, int baudRate) {
    // One port at a time: a port still open through this class is closed first.
    if (SharedComPort())
        Close();
    {
        std::lock_guard lock(Shared().lock);
        Shared().owner = m_pOwner;
    }

    auto port = std::make_shared<platform::ComPort>();
    if (!port->Open(name.GetString(), DWORD(baudRate))) {
        platform::ShowMessageBox(FormatString(kOpenFailed, name, int(port->LastError())), kErrorCaption,
                                 MB_OK);
        return 0;
    }
    m_session = std::make_shared<ReadSession>(port);
    port->Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
    if (!Configure(baudRate) || !SetTimeouts()) {
        ShutPort(*port);
        m_session.reset();
        return 0;
    }
    port->EscapeCommFunction(SETDTR);
    port->EscapeCommFunction(SETRTS);
    port->EscapeCommFunction(CLRDTR);

    {
        std::lock_guard lock(Shared().lock);
        Shared().port = port;
    }
    if (!StartReadThread()) {
        {
            std::lock_guard lock(Shared().lock);
            Shared().port.reset();
        }
        ShutPort(*port);
        m_session.reset();
        platform::ShowMessageBox(kThreadFailed, kErrorCaption, MB_OK);
        return 0;
    }
    m_bOpen = 1;
    return 1;
}

int CSerialPort::Configure(int baudRate) {
    if (baudRate <= 0 || !m_session->port->SetBaudRate(DWORD(baudRate))) {
        platform::ShowMessageBox(kConfigureFailed, kErrorCaption, MB_OK);
        return 0;
    }
    return 1;
}

int CSerialPort::SetTimeouts() {
    if (!m_session->port->SetTimeouts(kTimeouts)) {
        platform::ShowMessageBox(kTimeoutsFailed, kErrorCaption, MB_OK);
        return 0;
    }
    return 1;
}

bool CSerialPort::StartReadThread() {
    // A thread of an earlier port has been told to end; it must be gone before a new one starts.
    m_readThread.Join(kReadThreadJoinLimitMs);
    m_readThread.Detach();
    std::shared_ptr<ReadSession> session = m_session;
    return m_readThread.Start([session] {
        ReadThread(session);
        return DWORD(0);
    });
}

void CSerialPort::ReadThread(const std::shared_ptr<ReadSession> &session) {
    platform::ComPort &port = *session->port;
    std::vector<BYTE> buffer;
    while (!session->Ended()) {
        const auto started = std::chrono::steady_clock::now();
        if (!port.WaitForData(kWaitSliceMs)) {
            // A wait that ends early without data (a cancel, a device that went away) must not turn into
            // a busy loop: the rest of the slice is spent waiting for the stop.
            const auto waited = std::chrono::steady_clock::now() - started;
            if (waited < std::chrono::milliseconds(kWaitSliceMs))
                session->stopped.Wait(kWaitSliceMs);
            continue;
        }
        const DWORD queued = port.BytesQueued();
        if (queued == 0)
            continue;
        buffer.assign(queued, 0);
        DWORD read = 0;
        if (!port.Read(buffer.data(), queued, &read)) {
            if (!session->Ended())
                platform::ShowMessageBox(kReadFailed, kReadErrorCaption, MB_OK);
            continue;
        }
        if (read == 0)
            continue;

        auto deliver = [&session, &buffer, read] {
            ISerialOwner *owner = nullptr;
            {
                std::lock_guard lock(Shared().lock);
                if (Shared().port == session->port)
                    owner = Shared().owner;
            }
            if (!owner)
                return;
            session->delivering = true;
            owner->OnSerialMessage(WM_SERIAL_DATA, reinterpret_cast<WPARAM>(buffer.data()), LPARAM(read));
            session->delivering = false;
        };
        if (platform::UiCallQueue *queue = platform::GetUiCallQueue())
            queue->SendUnlessStopped(deliver, [&session] { return session->Ended(); });
        else
            deliver();
    }
}

int CSerialPort::Close() {
    std::shared_ptr<platform::ComPort> port;
    {
        std::lock_guard lock(Shared().lock);
        port = std::move(Shared().port);
        Shared().port.reset();
    }
    if (!port)
        return 1;
    m_bOpen = 0;
    port->CancelWaits();

    if (m_session) {
        m_session->stop = true;
        m_session->stopped.SetEvent();
        // Closed from the owner's own handler of a chunk, the thread waits for that handler to return:
        // it ends by itself right after, so it is not waited for here.
        if (m_session->delivering || m_readThread.Join(kReadThreadJoinLimitMs) != WAIT_OBJECT_0)
            m_readThread.Detach();
        m_session.reset();
    }
    ShutPort(*port);
    return 1;
}

int CSerialPort::Write(const BYTE *bytes, int count) {
    const std::shared_ptr<platform::ComPort> port = SharedComPort();
    if (!port || count <= 0)
        return 0;
    DWORD written = 0;
    if (!port->Write(bytes, DWORD(count), &written))
        return 0;
    return int(written);
}

int CSerialPort::EscapeFunction(DWORD code) {
    if (!m_bOpen)
        return 0;
    const std::shared_ptr<platform::ComPort> port = SharedComPort();
    return port && port->EscapeCommFunction(code) ? 1 : 0;
}

DWORD CSerialPort::SharedBaudRate() {
    const std::shared_ptr<platform::ComPort> port = SharedComPort();
    return port ? port->GetBaudRate() : 0;
}

} // namespace receiver
