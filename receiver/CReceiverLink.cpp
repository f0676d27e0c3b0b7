#include "receiver/CReceiverLink.h"

#include "common/CSystemRecord.h"
#include "common/ReceiverKinds.h"
#include "platform/Clock.h"
#include "platform/ComPort.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "platform/UiCallQueue.h"
#include "receiver/CLineFramer.h"
#include "receiver/CStartupCommandSet.h"
#include "receiver/PortFailure.h"

#include <algorithm>
#include <chrono>

namespace receiver {

namespace {

constexpr int kDefaultPort = 7;
constexpr int kDefaultBaud = 57600;
// COM5 is the handheld's built-in receiver port: it is opened at 57600 baud and the receiver is told to
// go down to 9600, at which the link then runs.
constexpr int kBuiltInPort = 5;
constexpr int kBuiltInFastBaud = 57600;
constexpr int kBuiltInBaud = 9600;
constexpr int kReadTimeoutMs = 300;
constexpr int kWriteTimeoutMs = 100;
// A purge first waits this long for written bytes to leave (a few lines at 9600 baud).
constexpr int kDrainLimitMs = 200;
// Close waits this long for the reader thread; it ends within one read time-out once asked to stop.
constexpr int kJoinLimitMs = 3000;
// After the device went away the port is tried again this often.
constexpr int kReopenIntervalMs = 2000;
// The most bytes one read takes from the port.
constexpr std::size_t kReadChunk = 512;
// Characters received without an identification line before the request is repeated.
constexpr int kNoIdentLimit = 500;
constexpr int kIdentFieldChannel = 11;

constexpr UINT kIdsPortOpenFailed = 50001;
constexpr UINT kIdsPrompt = 50112;
const wchar_t kPortOpenFailed[] = L"端口打开失败,请重新连接!";
const wchar_t kPrompt[] = L"提示";

// The data-link words of the identification line, tested in this order; the first found sets GSMMODE.
struct DataLinkWord {
    const wchar_t *word;
    int gsmMode;
};
const DataLinkWord kDataLinkWords[] = {
    {L"NET", 2}, {L"GPRS", 2}, {L"CDMA", 2}, {L"VRS", 2}, {L"RADIO", 0}, {L"GSM", 1}, {L"EXT", 3},
};

CString LoadText(UINT id, const wchar_t *fallback) {
    return platform::StringTable::Find(id, fallback);
}

// Comma-separated field k of a line (counted from 0), empty when the line has fewer.
CString Field(const CString &line, int k) {
    int start = 0;
    for (int i = 0; i < k; ++i) {
        start = line.Find(L',', start);
        if (start < 0)
            return CString();
        ++start;
    }
    const int end = line.Find(L',', start);
    return end < 0 ? line.Mid(start) : line.Mid(start, end - start);
}

// A port of the platform: "COMn:" mapped to a host serial device.
class ComReceiverPort final : public IReceiverPort {
public:
    DWORD Open(const CString &name) override {
        return m_port.Open(std::wstring_view(name, std::size_t(name.GetLength()))) ? 0 : m_port.LastError();
    }
    bool IsOpen() const override { return m_port.IsOpen(); }
    void Close() override { m_port.Close(); }
    DWORD Configure(int baud, int, char, int) override {
        // The port always runs 8N1; only the rate is set.
        return m_port.SetBaudRate(DWORD(baud)) ? 0 : m_port.LastError();
    }
    void SetTimeouts(int readMs, int writeMs) override {
        COMMTIMEOUTS t;
        t.ReadIntervalTimeout = kReadIntervalMs;
        t.ReadTotalTimeoutConstant = DWORD(readMs);
        t.WriteTotalTimeoutConstant = DWORD(writeMs);
        m_port.SetTimeouts(t);
    }
    void SetDtr(bool on) override { m_port.EscapeCommFunction(on ? SETDTR : CLRDTR); }
    void SetRts(bool on) override { m_port.EscapeCommFunction(on ? SETRTS : CLRRTS); }
    void Drain(int timeoutMs) override { m_port.Drain(DWORD(timeoutMs)); }
    void Purge() override { m_port.Purge(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR); }
    int Read(BYTE *buffer, int size) override {
        DWORD read = 0;
        return m_port.Read(buffer, DWORD(size), &read) ? int(read) : -1;
    }
    bool Write(const BYTE *data, int size) override {
        DWORD written = 0;
        return m_port.Write(data, DWORD(size), &written) && written == DWORD(size);
    }
    void CancelWaits() override { m_port.CancelWaits(); }

private:
    static constexpr DWORD kReadIntervalMs = 10;
    platform::ComPort m_port;
};

class ComReceiverPortFactory final : public IReceiverPortFactory {
public:
    std::unique_ptr<IReceiverPort> CreatePort() override { return std::make_unique<ComReceiverPort>(); }
};

// Pauses are cut into slices of this length, so that a stop is seen.
constexpr int kPauseSliceMs = 50;

} // namespace

CReceiverLink::CReceiverLink() {
    Reset();
}

CReceiverLink::~CReceiverLink() {
    Close();
    if (m_thread.joinable())
        m_thread.join();
}

void CReceiverLink::Reset() {
    if (ThreadRunning())
        return;
    m_nPort = kDefaultPort;
    m_nBaud = kDefaultBaud;
    m_cParity = 'N';
    m_nDataBits = 8;
    m_nStopBits = 1;
    m_bRun = 0;
    m_pShell = nullptr;
    {
        std::lock_guard lock(m_textLock);
        m_strIdent.Empty();
        m_strRefStation.Empty();
    }
    m_strModuleReply.Empty();
    m_bModuleMode = 0;
    m_bModuleAnswered = 0;
    m_bModuleEntered = 0;
    m_nCurChannel = -1;
    m_nReqChannel = 0;
    m_nRadioResult = 0;
    m_request.nModuleCommand = 0;
    m_request.nDial = 0;
    m_request.nHangUp = 0;
    m_request.nGsmQuery = 0;
    m_request.nRadioSet = 0;
    m_request.nPhoneBookWrite = 0;
    m_request.nRadioRead = 1;
}

void CReceiverLink::SetPortConfig(int useGiven, int port, int baud, char parity, int dataBits, int stopBits) {
    m_nPort = useGiven ? port : GetDefaultComPort(port);
    m_nBaud = baud;
    m_cParity = parity;
    m_nDataBits = dataBits;
    m_nStopBits = stopBits;
}

void CReceiverLink::SetNotifyWindow(IReceiverShell *shell) {
    m_pShell = shell;
}
void CReceiverLink::SetPortFactory(IReceiverPortFactory *factory) {
    m_pPortFactory = factory;
}

int CReceiverLink::IsOpen() const {
    return m_bPortOpen ? 1 : 0;
}

void CReceiverLink::StartThread() {
    std::this_thread::yield();
    // A thread still running (opening the port, or waiting for a lost device to come back) is stopped.
    if (m_thread.joinable())
        Close();
    {
        // A thread that Close left running ends within one port call; it must be gone before a new
        // one opens the port.
        std::unique_lock lock(m_stopMutex);
        m_stopSignal.wait(lock, [this] { return m_bThreadDone.load(); });
    }
    m_bStop = false;
    m_bThreadDone = false;
    m_thread = std::thread([this] { ThreadMain(); });
}

void CReceiverLink::ThreadMain() {
    ThreadProc(this);
    {
        std::lock_guard lock(m_stopMutex);
        m_bThreadDone = true;
    }
    m_stopSignal.notify_all();
}

void CReceiverLink::Close() {
    {
        std::lock_guard lock(m_stopMutex);
        m_bStop = true;
        m_bRun = 0;
    }
    m_stopSignal.notify_all();
    {
        std::lock_guard lock(m_writeLock);
        if (m_pPort)
            m_pPort->CancelWaits();
    }
    // Every wait of the reader thread ends within one read time-out once the stop flag is up.
    if (m_thread.joinable())
        m_thread.join();
    ClosePort();
}

void CReceiverLink::Pause(int ms) {
    while (ms > 0 && !Stopping()) {
        const int slice = std::min(ms, kPauseSliceMs);
        platform::GetClock().Sleep(DWORD(slice));
        ms -= slice;
    }
}

INT64 CReceiverLink::NowSeconds() {
    return platform::GetClock().UtcMilliseconds() / 1000;
}

// --- port ---

int CReceiverLink::OpenPort() {
    return OpenPortReporting(true);
}

int CReceiverLink::OpenPortReporting(bool report) {
    const CString name = FormatString(L"COM%d:", m_nPort);
    ClosePort();
    Pause(10);

    static ComReceiverPortFactory comPorts;
    std::unique_ptr<IReceiverPort> port = (m_pPortFactory ? m_pPortFactory : &comPorts)->CreatePort();
    const DWORD openError = port->Open(name);
    if (openError != 0) {
        if (report)
            Report(FormatString(L"无法打开串口,错误码%u", openError), L"Error", MB_OK);
        return 0;
    }
    {
        std::lock_guard lock(m_writeLock);
        m_pPort = std::move(port);
        m_bPortOpen = true;
        m_bPortLost = false;
        m_readBuffer.clear();
        m_readPos = 0;
    }

    if (m_nPort == kBuiltInPort) {
        m_pPort->Configure(kBuiltInFastBaud, 8, 'N', 1);
        SendFrame(kFrameIdentify, 0, CString());
        SendFrame(kFrameIdentify, 0, CString());
        Pause(1000);
        SendLine(L"com,9600\r\n");
        SendLine(L"com,9600\r\n");
        Pause(1000);
        m_pPort->Configure(kBuiltInBaud, 8, 'N', 1);
    } else {
        const DWORD configError = m_pPort->Configure(m_nBaud, 8, 'N', 1);
        if (configError != 0) {
            if (report)
                Report(FormatString(L"无法配置串口,错误码%u", configError), L"Error", MB_OK);
            return 0;
        }
        m_pPort->SetDtr(true);
        m_pPort->SetRts(true);
    }
    m_pPort->SetTimeouts(kReadTimeoutMs, kWriteTimeoutMs);
    SendFrameText(kFrameSwitchPort, L"C0");
    Pause(50);
    return 1;
}

void CReceiverLink::ClosePort() {
    std::lock_guard lock(m_writeLock);
    if (!m_pPort)
        return;
    if (m_pPort->IsOpen()) {
        m_pPort->SetRts(false);
        m_pPort->SetDtr(false);
        m_pPort->Purge();
        m_pPort->Close();
    }
    m_pPort.reset();
    m_bPortOpen = false;
}

bool CReceiverLink::FillReadBuffer() {
    if (!m_pPort || m_bPortLost)
        return false;
    m_readBuffer.resize(kReadChunk);
    m_readPos = 0;
    const int n = m_pPort->Read(m_readBuffer.data(), int(kReadChunk));
    if (n < 0)
        m_bPortLost = true;
    m_readBuffer.resize(std::size_t(std::max(n, 0)));
    return n > 0;
}

std::optional<BYTE> CReceiverLink::ReadOne() {
    if (m_readPos >= m_readBuffer.size() && !FillReadBuffer())
        return std::nullopt;
    return m_readBuffer[m_readPos++];
}

std::vector<BYTE> CReceiverLink::ReadSome(int size) {
    if (size <= 0 || (m_readPos >= m_readBuffer.size() && !FillReadBuffer()))
        return {};
    const std::size_t n = std::min(std::size_t(size), m_readBuffer.size() - m_readPos);
    std::vector<BYTE> bytes(m_readBuffer.begin() + std::ptrdiff_t(m_readPos),
                            m_readBuffer.begin() + std::ptrdiff_t(m_readPos + n));
    m_readPos += n;
    return bytes;
}

void CReceiverLink::Purge() {
    std::lock_guard lock(m_writeLock);
    m_readBuffer.clear();
    m_readPos = 0;
    if (!m_pPort)
        return;
    // Commands written just before (a start-up line, "TALMO,SAVECONFIG,") go out whole; only what they
    // leave behind in either direction is thrown away.
    m_pPort->Drain(kDrainLimitMs);
    m_pPort->Purge();
}

// Every command goes out through here, whole under the write lock. On a line that does not drain each byte
// waits out the write time-out; the first byte that fails ends the command, which has failed anyway, so
// that the lock is not held byte after byte and the receiver never gets the rest of it with a byte missing.
bool CReceiverLink::WriteBytes(const ByteString &bytes) {
    std::lock_guard lock(m_writeLock);
    for (BYTE b : bytes)
        if (!WriteByte(b))
            return false;
    return true;
}

int CReceiverLink::WriteByte(BYTE byte) {
    std::lock_guard lock(m_writeLock);
    return m_pPort && m_pPort->Write(&byte, 1) ? 1 : 0;
}

int CReceiverLink::SendLine(const CString &text) {
    const CString line = text + L"\r\n";
    ByteString bytes(std::size_t(line.GetLength()));
    for (int k = 0; k < line.GetLength(); ++k)
        bytes[std::size_t(k)] = BYTE(line[k] & 0xFF);
    return WriteBytes(bytes) ? 1 : 0;
}

int CReceiverLink::SendFrame(int commandId, int length, const CString &payload) {
    return WriteBytes(CSwitchFrame::Build(commandId, CSwitchFrame::PayloadFromText(payload, length))) ? 1 : 0;
}

int CReceiverLink::SendFrameText(int commandId, const CString &tokens) {
    std::lock_guard lock(m_writeLock);
    if (!IsOpen())
        return 0;
    return WriteBytes(CSwitchFrame::Build(commandId, CSwitchFrame::PayloadFromTokens(tokens))) ? 1 : 0;
}

int CReceiverLink::SendHexPacket(const CString &hexText) {
    return SendBytes(CStartupCommandSet::HexPacket(hexText));
}

int CReceiverLink::SendBytes(const ByteString &bytes) {
    return WriteBytes(bytes) ? 1 : 0;
}

CString CReceiverLink::HexChecksumText(const CString &hexText) {
    return CStartupCommandSet::HexChecksumText(hexText);
}

// --- texts ---

CString CReceiverLink::GetIdentText() const {
    std::lock_guard lock(m_textLock);
    return m_strIdent;
}

void CReceiverLink::ClearIdentText() {
    std::lock_guard lock(m_textLock);
    m_strIdent.Empty();
}

CString CReceiverLink::GetLastRefStationLine() const {
    std::lock_guard lock(m_textLock);
    return m_strRefStation;
}

// --- reader thread ---

int CReceiverLink::ThreadProc(CReceiverLink *link) {
    if (!link->OpenPort()) {
        link->ClosePort();
        link->Report(LoadText(kIdsPortOpenFailed, kPortOpenFailed), LoadText(kIdsPrompt, kPrompt),
                     MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    for (;;) {
        link->m_bModuleEntered = 0;
        link->SendStartupCommands();
        {
            std::lock_guard lock(link->m_stopMutex);
            if (!link->m_bStop)
                link->m_bRun = 1;
        }
        link->ReadLoop();
        if (!link->m_bPortLost || link->Stopping() || !link->Reconnect())
            return 1;
    }
}

bool CReceiverLink::Reconnect() {
    m_bRun = 0;
    ClosePort();
    // The user is told without the thread waiting for the box: the device may come back while it is up.
    platform::UiCallQueue *queue = platform::GetUiCallQueue();
    const CString text = porttext::kReceiverLost;
    const CString caption = LoadText(kIdsPrompt, kPrompt);
    const auto show = [text, caption] {
        platform::ShowMessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
    };
    if (queue)
        queue->Post(show);
    else
        show();
    while (!Stopping()) {
        Pause(kReopenIntervalMs);
        if (Stopping())
            break;
        if (OpenPortReporting(false))
            return true;
        ClosePort();
    }
    return false;
}

void CReceiverLink::Report(const CString &text, const CString &caption, UINT type) {
    platform::UiCallQueue *queue = platform::GetUiCallQueue();
    if (!queue || queue->IsUiThread()) {
        platform::ShowMessageBox(text, caption, type);
        return;
    }
    // The box waits for the user on the user-interface thread; a link being closed withdraws it.
    queue->SendUnlessStopped([&] { platform::ShowMessageBox(text, caption, type); },
                             [this] { return Stopping(); });
}

void CReceiverLink::SendStartupCommands() {
    if (!m_pShell)
        return;
    m_nStartupType = m_pShell.load()->ReceiverType();
    for (const StartupCommand &command :
         CStartupCommandSet::For(m_nStartupType, m_pShell.load()->ElevationMask())) {
        // Settings the shell could not answer because the link is stopping must not reach the receiver.
        if (Stopping())
            return;
        if (command.kind == StartupCommand::Line)
            SendLine(command.text);
        else
            WriteBytes(command.bytes);
    }
}

void CReceiverLink::Deliver(const CString &line) {
    DeliverBy([this, &line] { m_pShell.load()->OnReceiverLine(line); });
}

void CReceiverLink::Deliver(std::string_view line) {
    DeliverBy([this, line] { m_pShell.load()->OnReceiverBytes(line); });
}

template <typename Call> void CReceiverLink::DeliverBy(Call call) {
    if (!m_pShell)
        return;
    platform::UiCallQueue *queue = platform::GetUiCallQueue();
    if (!queue) {
        call();
        return;
    }
    // A line waiting for a busy user-interface thread is offered in short slices, so that a stop is seen.
    queue->SendUnlessStopped(call, [this] { return Stopping(); });
}

int CReceiverLink::ReadLoop() {
    SendFrame(kFrameIdentify, 0, CString());
    SendFrame(kFrameIdentify, 0, CString());
    {
        std::lock_guard lock(m_textLock);
        m_strIdent.Empty();
        m_strRefStation.Empty();
    }
    m_nNoIdentCount = 0;

    CLineFramer framer;
    while (m_bRun && !Stopping() && !m_bPortLost) {
        bool complete = framer.BeginLine(ReadOne());
        if (m_bModuleMode) {
            RunModulePass();
            continue;
        }
        const bool identEmpty = GetIdentText().IsEmpty();
        while (!complete && m_bRun && !Stopping() && !m_bPortLost) {
            // What the last read left is taken up to the line's end in one go.
            if (m_readPos >= m_readBuffer.size() && !FillReadBuffer()) {
                if (m_bModuleMode)
                    break;
                continue;
            }
            const std::size_t taken =
                framer.AppendSome(m_readBuffer.data() + m_readPos, m_readBuffer.size() - m_readPos, complete);
            m_readPos += taken;
            if (identEmpty)
                m_nNoIdentCount += int(taken);
        }
        if (!complete) {
            // The receiver went quiet in the middle of a line while a module request waits: the unfinished
            // line is dropped and the request served, as a quiet receiver would otherwise hold it forever.
            if (m_bModuleMode && m_bRun && !Stopping() && !m_bPortLost) {
                RunModulePass();
                continue;
            }
            break;
        }

        // The framer's line is handed on as its bytes; only an identification line, which its handler may
        // give a '$' in front of its tag, is handed on as its text (HandleIdentLine).
        const std::string_view bytes = framer.Bytes();
        const auto holds = [bytes](std::string_view word) {
            return bytes.find(word) != std::string_view::npos;
        };
        if (holds("OK") || holds("ERROR"))
            continue;
        const bool identification = holds("GPXXX");
        CString ident;
        if (identification) {
            ident = framer.Line();
            HandleIdentLine(ident);
        }
        if (m_nNoIdentCount > kNoIdentLimit) {
            if (GetIdentText().IsEmpty())
                SendFrame(kFrameIdentify, 0, CString());
            m_nNoIdentCount = 0;
        }
        if (identification ? ident.Find(L"REFSTATIONA") >= 0 : holds("REFSTATIONA")) {
            std::lock_guard lock(m_textLock);
            m_strRefStation = identification ? ident : framer.Line();
        }
        if (identification)
            Deliver(ident);
        else
            Deliver(bytes);
        // The link started with the set-up of the receiver the program knew last; another family (a
        // receiver changed while the program was closed, or on the same port) is told what to output in
        // its own commands as soon as its identification line has been taken.
        if (identification && m_pShell && m_pShell.load()->ReceiverType() != m_nStartupType)
            SendStartupCommands();
    }
    ClosePort();
    return 1;
}

void CReceiverLink::HandleIdentLine(CString &line) {
    {
        std::lock_guard lock(m_textLock);
        m_strIdent = line;
    }
    const int tag = line.Find(L"GPXXX");
    if (tag > 0) {
        line = L"$" + line.Mid(tag);
        Deliver(line);
        std::lock_guard lock(m_textLock);
        m_strIdent = line;
    }
    if (!m_pShell)
        return;
    const int workMode = m_pShell.load()->ReceiverWorkMode();
    const int modelClass = m_pShell.load()->ReceiverModelClass();
    const bool searchesRadio =
        (workMode == kWorkRover && modelClass != kClassFamily8) ||
        (workMode == kWorkBase && (modelClass == kClassR500N || modelClass == kClassR700N));
    if (!searchesRadio) {
        m_bModuleMode = 0;
        return;
    }
    if (!m_bModuleEntered) {
        SendLine(L"nmeatalker auto\r\n");
        SendLine(L"nmeatalker auto\r\n");
    }
    for (const DataLinkWord &w : kDataLinkWords) {
        if (line.Find(w.word) >= 0) {
            m_pShell.load()->SetGsmMode(w.gsmMode);
            break;
        }
    }
    if (m_bModuleEntered)
        m_nCurChannel = _wtoi(Field(line, kIdentFieldChannel));
    else if (line.Find(L"EXT_ROVER") < 0)
        m_bModuleMode = 1;
}

} // namespace receiver
