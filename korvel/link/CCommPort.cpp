#include "korvel/link/CCommPort.h"

#include "platform/CEvent.h"
#include "platform/MessageBox.h"
#include "platform/UiCallQueue.h"
#include "platform/ui/CWnd.h"
#include "receiver/ISerialOwner.h"
#include "receiver/PortFailure.h"

#include <mutex>
#include <vector>

namespace {

// Read interval 100 ms, 1 ms a byte plus 100 ms for the whole read. A write is given 3 ms a byte (a byte
// takes about 2.1 ms at 4800 baud, the slowest rate offered) plus 200 ms: a line that does not drain (the
// receiver out of reach, its flow control held) fails the write instead of holding the program.
constexpr COMMTIMEOUTS PortTimeouts = {100, 1, 100, 3, 200};
constexpr const wchar_t *OpenFailed = L"无法打开端口！请检查是否已被占用。";
// A handheld port that names no host device: no receiver is configured (README, "The device root and
// serial ports").
constexpr const wchar_t *NoReceiverConfigured = L"没有配置接收机：%s 未对应任何设备。\n请在设备根目录的 "
                                                L"comports.txt 中写一行 %s=设备（如 /dev/ttyUSB0），"
                                                L"或设置环境变量 HANDHELD_%s。";
constexpr const wchar_t *ConfigureFailed = L"无法按当前参数配置端口，请检查参数！";
constexpr const wchar_t *TimeoutsFailed = L"无法设置超时参数！";
constexpr BYTE FrameStart = '$';
constexpr std::size_t MaxPayload = 0xFFFF;

} // namespace

// The open port and the windows its reader delivers to; shared with the reader thread, so a reader
// that outlives its stop wait never touches a freed object.
struct CCommPort::Session {
    platform::ComPort port;
    std::wstring name; // what Open was given, for opening again after a hang-up
    DWORD baud = 0;
    CEvent stop{FALSE, TRUE}; // set when the reader is told to stop, ends a wait between reopens
    std::function<void()> reopened;
    std::function<void()> hungUp;
    std::atomic<bool> run{true};
    std::atomic<bool> lost{false}; // hung up and not yet opened again
    std::mutex windows;
    HWND owner = nullptr;
    HWND monitor = nullptr;
    bool monitorSet = false;
};

CCommPort::CCommPort() : m_session(std::make_shared<Session>()) {}

CCommPort::~CCommPort() {
    Close();
}

BOOL CCommPort::OpenComPort(int port, DWORD baud) {
    CString name;
    name.Format(L"COM%d:", port);
    if (!Open(name, baud, 8, 0, 0))
        return FALSE;
    m_nPort = port;
    return TRUE;
}

BOOL CCommPort::Open(const CString &name, DWORD baud, BYTE byteSize, BYTE parity, BYTE stopBits) {
    // The platform's port always runs 8 data bits, no parity, one stop bit: other settings are refused
    // as the device refuses settings it cannot apply.
    platform::ComPort &port = m_session->port;
    if (port.IsOpen())
        Close();
    if (!port.Open(name.GetString(), baud)) {
        if (platform::ComPortNumber(name.GetString()) >= 0 && !platform::MapComPort(name.GetString())) {
            CString port = name;
            port.TrimRight(L':');
            AfxMessageBox(
                FormatString(NoReceiverConfigured, port.GetString(), port.GetString(), port.GetString()),
                MB_OK);
        } else {
            AfxMessageBox(PortOpenFailedText(port.LastError(), OpenFailed), MB_OK);
        }
        return FALSE;
    }
    if (byteSize != 8 || parity != 0 || stopBits != 0 || !port.SetBaudRate(baud)) {
        AfxMessageBox(ConfigureFailed, MB_OK);
        port.Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
        port.Close();
        return FALSE;
    }
    if (!port.SetTimeouts(PortTimeouts)) {
        AfxMessageBox(TimeoutsFailed, MB_OK);
        port.Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
        port.Close();
        return FALSE;
    }
    port.Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
    port.EscapeCommFunction(SETDTR);
    port.EscapeCommFunction(SETRTS);
    m_session->lost = false;
    m_session->name = name.GetString();
    m_session->baud = baud;
    return StartReader();
}

BOOL CCommPort::StartReader() {
    platform::ComPort &port = m_session->port;
    if (!port.IsOpen())
        return FALSE;
    if (!m_bRun.load()) {
        port.Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
        // A reader of an earlier open has been told to stop; it must be gone first.
        if (m_reader.Join(StopWaitMs) != WAIT_OBJECT_0)
            m_reader.Detach();
        m_session->run = true;
        m_session->stop.ResetEvent();
        m_bRun = true;
        std::shared_ptr<Session> session = m_session;
        if (!m_reader.Start([session] {
                ReadLoop(session);
                return DWORD(0);
            })) {
            m_bRun = false;
            return FALSE;
        }
    }
    return TRUE;
}

void CCommPort::ReadLoop(const std::shared_ptr<Session> &session) {
    std::vector<BYTE> buffer(ReadSize);
    platform::ComPort &port = session->port;
    auto stopped = [&session] { return !session->run.load(); };
    while (session->run.load() && port.IsOpen()) {
        DWORD read = 0;
        if (!port.Read(buffer.data(), ReadSize, &read)) {
            // Stopped, or the device hung up: a dead device is never read in a loop.
            if (!session->run.load() || !Reconnect(session))
                break;
            continue;
        }
        if (read == 0)
            continue;
        auto deliver = [&session, &buffer, read] {
            HWND owner = nullptr, monitor = nullptr;
            {
                std::lock_guard lock(session->windows);
                owner = session->owner;
                monitor = session->monitorSet ? session->monitor : nullptr;
            }
            for (HWND window : {owner, monitor})
                if (CWnd *target = CWnd::FromHandle(window))
                    target->SendMessage(receiver::WM_SERIAL_DATA, reinterpret_cast<WPARAM>(buffer.data()),
                                        LPARAM(read));
        };
        if (platform::UiCallQueue *queue = platform::GetUiCallQueue())
            queue->SendUnlessStopped(deliver, stopped);
        else
            deliver();
    }
}

bool CCommPort::Reconnect(const std::shared_ptr<Session> &session) {
    platform::ComPort &port = session->port;
    session->lost = true;
    port.Close();
    std::function<void()> hungUp;
    {
        std::lock_guard lock(session->windows);
        hungUp = session->hungUp;
    }
    // The surveyor is told without the reader waiting for the box: the device may come back meanwhile. The
    // owner hears of the loss first, so that nothing shows the receiver's last position behind the box.
    const auto tell = [] { AfxMessageBox(porttext::kReceiverLost, MB_OK); };
    if (platform::UiCallQueue *queue = platform::GetUiCallQueue()) {
        if (hungUp)
            queue->Post(hungUp);
        queue->Post(tell);
    } else {
        if (hungUp)
            hungUp();
        tell();
    }
    while (session->stop.Wait(ReopenIntervalMs) == WAIT_TIMEOUT && session->run.load()) {
        if (!port.Open(session->name, session->baud))
            continue;
        if (!port.SetTimeouts(PortTimeouts)) {
            port.Close();
            continue;
        }
        port.Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
        port.EscapeCommFunction(SETDTR);
        port.EscapeCommFunction(SETRTS);
        session->lost = false;
        std::function<void()> reopened;
        {
            std::lock_guard lock(session->windows);
            reopened = session->reopened;
        }
        if (reopened) {
            if (platform::UiCallQueue *queue = platform::GetUiCallQueue())
                queue->Post(reopened);
            else
                reopened();
        }
        return true;
    }
    return false;
}

BOOL CCommPort::IsLost() const {
    return m_session->lost.load() ? TRUE : FALSE;
}

BOOL CCommPort::StopReader() {
    if (!m_bRun.load())
        return FALSE;
    m_bRun = false;
    m_session->run = false;
    m_session->stop.SetEvent();
    m_session->port.CancelWaits();
    if (m_reader.Join(StopWaitMs) != WAIT_OBJECT_0)
        m_reader.Detach(); // it ends by itself at its next look at the run flag
    return TRUE;
}

BOOL CCommPort::Close() {
    StopReader();
    platform::ComPort &port = m_session->port;
    if (port.IsOpen()) {
        port.Purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
        port.Close();
    }
    // A reader that did not end in time keeps its own session; the next open gets a fresh one.
    if (m_reader.IsRunning() || m_session.use_count() > 1) {
        auto fresh = std::make_shared<Session>();
        std::lock_guard lock(m_session->windows);
        fresh->owner = m_session->owner;
        fresh->monitor = m_session->monitor;
        fresh->monitorSet = m_session->monitorSet;
        fresh->reopened = m_session->reopened;
        fresh->hungUp = m_session->hungUp;
        m_session = fresh;
    }
    return TRUE;
}

void CCommPort::SetReopenHandler(std::function<void()> handler) {
    std::lock_guard lock(m_session->windows);
    m_session->reopened = std::move(handler);
}

void CCommPort::SetLostHandler(std::function<void()> handler) {
    std::lock_guard lock(m_session->windows);
    m_session->hungUp = std::move(handler);
}

void CCommPort::SetOwnerWindow(HWND window) {
    std::lock_guard lock(m_session->windows);
    m_session->owner = window;
}

void CCommPort::SetMonitorWindow(HWND window) {
    std::lock_guard lock(m_session->windows);
    m_session->monitor = window;
    m_session->monitorSet = true;
}

void CCommPort::ClearMonitorWindow() {
    std::lock_guard lock(m_session->windows);
    m_session->monitor = nullptr;
    m_session->monitorSet = false;
}

int CCommPort::Write(const BYTE *data, int n) {
    if (!m_session->port.IsOpen() || n <= 0)
        return 0;
    // A write that timed out or failed is a failed send, whatever part of it went out.
    DWORD written = 0;
    return m_session->port.Write(data, DWORD(n), &written) ? int(written) : 0;
}

BOOL CCommPort::SendCommand(CString text) {
    text += L"\r\n";
    std::string bytes;
    bytes.reserve(std::size_t(text.GetLength()));
    for (int i = 0; i < text.GetLength(); ++i)
        bytes.push_back(char(BYTE(text[i])));
    return Write(reinterpret_cast<const BYTE *>(bytes.data()), int(bytes.size())) > 0;
}

namespace {

// The leading decimal number of a token's text after its letter (0 when there is none).
long long TokenNumber(const std::string &token) {
    std::size_t i = 1;
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+'))
        negative = token[i++] == '-';
    long long value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        value = value * 10 + (token[i] - '0');
    return negative ? -value : value;
}

} // namespace

std::string CCommPort::BuildBinaryFrame(BYTE command, const CString &args) {
    std::string text;
    for (int i = 0; i < args.GetLength(); ++i)
        text.push_back(char(BYTE(args[i])));
    std::string payload;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string token = text.substr(start, end - start);
        pos = end;
        const auto value = static_cast<unsigned long long>(TokenNumber(token));
        switch (token[0]) {
        case 'c':
        case 'C':
            payload.push_back(char(value & 0xFF));
            break;
        case 'i':
        case 'I':
            payload.push_back(char(value & 0xFF));
            payload.push_back(char((value >> 8) & 0xFF));
            break;
        case 'l':
        case 'L':
            payload.push_back(char((value >> 8) & 0xFF));
            payload.push_back(char(value & 0xFF));
            payload.push_back(char((value >> 24) & 0xFF));
            payload.push_back(char((value >> 16) & 0xFF));
            break;
        case 'a':
        case 'A':
            if (token.size() > 1)
                payload.push_back(token[1]);
            break;
        default:
            break;
        }
    }
    return FrameOf(command, payload);
}

int CCommPort::SendBinaryPayload(BYTE command, const std::string &payload) {
    const std::string frame = FrameOf(command, payload);
    return Write(reinterpret_cast<const BYTE *>(frame.data()), int(frame.size()));
}

std::string CCommPort::FrameOf(BYTE command, std::string payload) {
    if (payload.size() > MaxPayload)
        payload.resize(MaxPayload);
    std::string frame;
    frame.push_back(char(FrameStart));
    frame.push_back(char(command));
    frame.push_back(char(BYTE(~command)));
    frame.push_back(char(payload.size() & 0xFF));
    frame.push_back(char((payload.size() >> 8) & 0xFF));
    frame += payload;
    BYTE check = 0;
    for (char c : frame)
        check ^= BYTE(c);
    frame.push_back(char(check));
    return frame;
}

int CCommPort::SendBinaryCommand(BYTE command, CString args) {
    const std::string frame = BuildBinaryFrame(command, args);
    return Write(reinterpret_cast<const BYTE *>(frame.data()), int(frame.size()));
}

BOOL CCommPort::EscapeDtr(DWORD code) {
    return m_session->port.IsOpen() ? m_session->port.EscapeCommFunction(code) : FALSE;
}

BOOL CCommPort::EscapeRts(DWORD code) {
    return m_session->port.IsOpen() ? m_session->port.EscapeCommFunction(code) : FALSE;
}
