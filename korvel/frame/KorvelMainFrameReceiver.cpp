// The main frame's receiver link: starting the receiver, the received lines into the live state, the
// position epochs out to the screens, and the watch-dog that restarts the logs when positions stop.
#include "common/ReceiverKinds.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelGeodesy.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "points/SolutionState.h"
#include "receiver/CBaseCommandSet.h"
#include "receiver/ISerialOwner.h"
#include "receiver/ReceiverRecordGrammar.h"

#include <cmath>
#include <string_view>

namespace {

// Port presets of the connect dialog: cable, CF Bluetooth, built-in Bluetooth.
struct PortPreset {
    int port;
    int baud;
};
constexpr PortPreset PortPresets[] = {{1, 9600}, {3, 57600}, {2, 9600}};
constexpr int TypedPortBaud = 57600;

constexpr BYTE IdentifyCommand = 0x34;
constexpr BYTE ModuleSwitchCommand = 0x35;
constexpr const wchar_t *ModuleOff = L"C0";
constexpr DWORD SetupPauseMs = 100;
constexpr DWORD PowerOffPauseMs = 1000;
constexpr DWORD RestartTrackingPauseMs = 2000;
constexpr DWORD WatchPauseMs = 500;

// The differential input mode for nRadioFormat 0 to 3.
constexpr const wchar_t *InputModes[] = {
    L"interfacemode,com2,rtca,novatel", L"interfacemode,com2,rtcm,novatel", L"interfacemode,com2,cmr,novatel",
    L"interfacemode,com2,rtcmv3,novatel"};
constexpr const wchar_t *StartLogs[] = {L"log,gpgga,ontime,3",        L"log,gpgsa,ontime,3",
                                        L"log,gpgsv,ontime,1",        L"log,gpzda,ontime,1",
                                        L"log,refstationa,onchanged", L"log,refstationa,ontime,10",
                                        L"log,bestposa,ontime,1"};
constexpr const wchar_t *WatchLogs[] = {L"log bestposa ontime 1", L"log gpgga ontime 3",
                                        L"log gpgsa ontime 3", L"log gpzda ontime 1"};

constexpr DWORD CurrentPositionMs = 5000; // an epoch older than this no longer stands for the antenna
constexpr const wchar_t *NoDataText = L"无数据";
constexpr int WatchLimitTicks = 15;   // 30 s without a position epoch
constexpr int WatchRepeatTicks = 6;   // then every 9 ticks (18 s)
constexpr int EpochRequestCount = 30; // the base-log and format requests go out on every 31st epoch
constexpr double PdopCap = 100.0;
constexpr double PdopShown = 99.9;
constexpr double ZeroPosition = 1e-6;
constexpr int MinUsableAge = 1, MaxUsableAge = 8;

} // namespace

CString CMainFrame::InputModeCommand(int format) {
    return format >= 0 && format < int(std::size(InputModes)) ? CString(InputModes[format]) : CString();
}

BOOL GetPortPreset(int preset, int *port, int *baud) {
    const bool known = preset >= 0 && preset < int(std::size(PortPresets));
    const PortPreset &p = PortPresets[known ? preset : 0];
    *port = p.port;
    *baud = p.baud;
    return known ? TRUE : FALSE;
}

BOOL CMainFrame::StartReceiver(int nPort, int nComMode, int nInputCom, int nComBaud) {
    m_device.LedsOff();
    int port = 1, baud = 9600;
    if (nComMode == 0) {
        GetPortPreset(nPort, &port, &baud);
        if (nPort == 0)
            baud = nComBaud;
    } else {
        port = nInputCom;
        baud = TypedPortBaud;
    }
    if (m_commPort.IsOpen()) {
        m_commPort.ClosePort();
        ::Sleep(SetupPauseMs);
    }
    m_commPort.SetOwnerWindow(GetSafeHwnd());
    m_bModuleInfo = FALSE;
    m_upload = GgaUploadRecord();
    // A receiver that comes back after its line hung up gets the start-up commands again.
    // The handler may run after the frame is gone (posted just before the close): it finds the frame by
    // its window.
    m_commPort.SetReopenHandler([window = GetSafeHwnd()] {
        if (auto *frame = dynamic_cast<CMainFrame *>(CWnd::FromHandle(window)))
            frame->SendStartupCommands();
    });
    // A receiver whose line hung up has no position: the screens stop showing its last one at once.
    m_commPort.SetLostHandler([window = GetSafeHwnd()] {
        if (auto *frame = dynamic_cast<CMainFrame *>(CWnd::FromHandle(window)))
            frame->CheckPositionCurrent();
    });
    if (!m_commPort.OpenComPort(port, DWORD(baud)))
        return FALSE;
    SendStartupCommands();
    return TRUE;
}

void CMainFrame::SendStartupCommands() {
    for (CString &text : m_state.strReceiverId)
        text.Empty();

    for (int i = 0; i < 2; ++i)
        m_commPort.SendBinaryCommand(IdentifyCommand, CString());
    for (int i = 0; i < 2; ++i)
        m_commPort.SendBinaryCommand(ModuleSwitchCommand, ModuleOff);
    ::Sleep(SetupPauseMs);

    // Every text already ends in CR LF; SendCommand adds one more.
    const CString crlf = L"\r\n";
    for (const wchar_t *text : {L"dgpstimeout,60", L"DGPSTIMEOUT,60", L"nmeatalker auto", L"NMEATALKER AUTO"})
        m_commPort.SendCommand(CString(text) + crlf);
    SendJobReceiverSettings();
    for (const wchar_t *text : StartLogs)
        m_commPort.SendCommand(CString(text) + crlf);
    ::Sleep(SetupPauseMs);
}

void CMainFrame::SendJobReceiverSettings() {
    // Every text already ends in CR LF; SendCommand adds one more.
    CString cutoff;
    cutoff.Format(L"ecutoff,%d\r\n", m_systemParam.nGAngle);
    m_commPort.SendCommand(cutoff);
    m_commPort.SendCommand(InputModeCommand(m_systemParam.nRadioFormat) + L"\r\n");
}

LRESULT CMainFrame::OnSerialData(WPARAM bytes, LPARAM count) {
    if (!bytes || count <= 0)
        return 0;
    if (m_bModuleModeFlag) {
        ModuleBytesReceived(reinterpret_cast<const BYTE *>(bytes), int(count));
        return 0;
    }
    // The bytes come in chunks cut anywhere; the framer makes lines of them as the receiver link's reader
    // does: ended by CR LF, by a CR or an LF alone, noise between them a line of its own, a line that never
    // ends kept to its first characters with the lines after it coming through.
    m_lineFramer.Feed(reinterpret_cast<const BYTE *>(bytes), std::size_t(count),
                      [this] { HandleLine(m_lineFramer.LineView()); });
    return 0;
}

void CMainFrame::HandleLine(std::string_view line) {
    // Each record of the line in turn (ReceiverRecordGrammar.h): a receiver's records glued together
    // without their line ends are each taken, noise and records cut short around them are not.
    for (const std::string_view piece : ReceiverLinePieces(line))
        HandleRecord(piece);
}

void CMainFrame::HandleRecord(std::string_view bytes) {
    // The record is code page 936 text. A record of ASCII bytes is its own text and is read from its
    // bytes; one carrying other bytes is decoded first.
    if (bytes.empty())
        return;
    const bool ascii = CReceiverParserFront::IsAsciiLine(bytes);
    if (ascii ? bytes.find("GPXXX") != std::string_view::npos
              : platform::FromGbk(bytes).Find(L"GPXXX") >= 0) {
        HandleIdentification(platform::FromGbk(bytes));
        return;
    }
    int code = 0;
    if (!m_parser.DispatchLine(bytes, &m_state, &code))
        return;
    switch (code) {
    case CReceiverParserFront::BestPos: {
        m_state.nValid = 1;
        m_bEpochSeen = true;
        m_bPositionWithdrawn = false;
        m_dwLastEpochTick = ::GetTickCount();
        SetTimer(TIMER_POSITION_CURRENT, CurrentPositionMs);
        if (m_state.dPdop > PdopCap)
            m_state.dPdop = PdopShown;
        ComputeGridPosition(m_state);
        m_state.strSolution = m_parser.GetStatusText(m_state.strSolution);
        if (!m_bTalkerSent) {
            m_commPort.SendCommand(L"nmeatalker auto\r\n");
            m_commPort.SendCommand(L"nmeatalker auto\r\n");
            m_bTalkerSent = TRUE;
        }
        if (m_state.strReceiverId[0].IsEmpty())
            m_commPort.SendBinaryCommand(IdentifyCommand, CString());
        if (!m_bBaseRecordSeen) {
            if (m_nBaseLogCounter == EpochRequestCount) {
                m_commPort.SendCommand(L"log,refstationa,ontime,10\r\n");
                m_nBaseLogCounter = 0;
            } else {
                ++m_nBaseLogCounter;
            }
        }
        if (m_state.nDiffAge < MinUsableAge || m_state.nDiffAge > MaxUsableAge) {
            if (m_nFormatCounter == EpochRequestCount) {
                if (m_figures.nWorkMode == kWorkRover) {
                    m_commPort.SendCommand(InputModeCommand(m_systemParam.nRadioFormat) + L"\r\n");
                    m_nFormatCounter = 0;
                }
            } else {
                ++m_nFormatCounter;
            }
        }
        m_device.ShowLedState(m_state.nDiffAge);
        // The epoch goes out to the screens.
        if (CWnd *window = CWnd::FromHandle(m_hPositionWindow))
            window->SendMessage(WM_POSITION_UPDATE, reinterpret_cast<WPARAM>(&m_state), 4);
        if (m_bStoreFlag)
            if (CWnd *window = CWnd::FromHandle(m_hStoreWindow))
                window->SendMessage(WM_STORE_POSITION, reinterpret_cast<WPARAM>(&m_state), 0);
        if (m_bVerifyFlag)
            if (CWnd *window = CWnd::FromHandle(m_hVerifyWindow))
                window->SendMessage(WM_VERIFY_POSITION, reinterpret_cast<WPARAM>(&m_state), 0);
        UploadNetworkGga(m_state);
        m_state.nValid = 0;
        m_nWatchTicks = 0;
        break;
    }
    case CReceiverParserFront::RefStation:
        m_bBaseRecordSeen = TRUE;
        OnBaseStationRecord(&m_state);
        break;
    case CReceiverParserFront::Gga:
        m_lastGga = m_parser.CheckedGga();
        m_upload.receiverLine = m_lastGga;
        break;
    default:
        break;
    }
}

void CMainFrame::HandleIdentification(const CString &line) {
    if (m_state.strReceiverId[0].IsEmpty()) {
        ShowStatusText(L"读取串号...");
        if (!m_parser.ParseReceiverInfo(line, &m_state))
            return;
        m_parser.GetModelFigures(&m_figures);
        m_jobStore.SetAntennaFigures(m_figures.dRadius, m_figures.dAntenna1, m_figures.dAntenna2);
        if (m_figures.nModelCode < kClassR500 || m_figures.nModelCode > kClassR500N)
            return;
        if (line.Find(L"RADIO") >= 0)
            m_systemParam.nModuleType = kDataLinkRadio;
        else if (line.Find(L"NET") >= 0 || line.Find(L"GPRS") >= 0 || line.Find(L"CDMA") >= 0 ||
                 line.Find(L"VRS") >= 0 || line.Find(L"GSM") >= 0)
            m_systemParam.nModuleType = kDataLinkNetwork;
        // The module's channel or settings are read through to the end before lines come again.
        SetModuleMode(1);
        QueueOpenModule(TRUE, m_systemParam.nModuleType);
        return;
    }
    if (line.Find(L"RADIO") >= 0)
        m_systemParam.nModuleType = kDataLinkRadio;
    else if (line.Find(L"NET") >= 0 || line.Find(L"GPRS") >= 0 || line.Find(L"CDMA") >= 0 ||
             line.Find(L"VRS") >= 0 || line.Find(L"GSM") >= 0)
        m_systemParam.nModuleType = kDataLinkNetwork;
    else if (line.Find(L"EXT") >= 0)
        m_systemParam.nModuleType = kDataLinkExternal;
    // Field 11 of the twelve is the radio channel.
    int field = 0, start = 0;
    m_systemParam.nRadioChannel = 0;
    for (int i = 0; i <= line.GetLength(); ++i) {
        if (i == line.GetLength() || line[i] == L',') {
            if (field == 11)
                m_systemParam.nRadioChannel =
                    std::wcstol(line.Mid(start, i - start).GetString(), nullptr, 10);
            ++field;
            start = i + 1;
        }
    }
}

void CMainFrame::WatchReceiver() {
    // The tick that completes 15 without a position epoch (30 s) restarts the logs.
    if (++m_nWatchTicks != WatchLimitTicks)
        return;
    ShowStatusText(NoDataText);
    m_device.LedsOff();
    if (m_commPort.IsOpen()) {
        m_bModuleModeFlag = FALSE; // the receiver's lines are read again
        m_commPort.SendBinaryCommand(ModuleSwitchCommand, ModuleOff);
        ::Sleep(WatchPauseMs);
        for (const wchar_t *text : WatchLogs)
            m_commPort.SendCommand(CString(text) + L"\r\n");
    }
    m_nWatchTicks = WatchRepeatTicks;
}

bool CMainFrame::PositionCurrent() const {
    if (m_commPort.IsLost())
        return false;
    return !m_bEpochSeen || ::GetTickCount() - m_dwLastEpochTick < CurrentPositionMs;
}

void CMainFrame::CheckPositionCurrent() {
    KillTimer(TIMER_POSITION_CURRENT);
    if (!m_bEpochSeen || m_bPositionWithdrawn)
        return;
    if (PositionCurrent()) {
        // Woken a little early: look again when the epoch is as old as a store allows.
        SetTimer(TIMER_POSITION_CURRENT, CurrentPositionMs - (::GetTickCount() - m_dwLastEpochTick));
        return;
    }
    // The screens and the LEDs say what the stores say: no current position, no corrections to show.
    m_bPositionWithdrawn = true;
    ShowStatusText(NoDataText);
    m_device.LedsOff();
}

bool CMainFrame::HasCurrentFix() const {
    return HasPositionFix(m_state.nSolution, m_state.dLat, m_state.dLon) && PositionCurrent();
}

void CMainFrame::ComputeGridPosition(CReceiverState &state) {
    if (std::fabs(state.dLat) < ZeroPosition && std::fabs(state.dLon) < ZeroPosition) {
        state.dX = state.dY = state.dH = 0.0;
        return;
    }
    const korvel::CCoordSysParam &p = m_coordParam;
    CCoordTransform &t = m_epochTransform;
    double H = state.dHgt, x = 0, y = 0;
    korvel::ProjectedFromWgs84(t, p, state.dLat, state.dLon, H, x, y);
    state.dProjX = x;
    state.dProjY = y;
    state.dProjH = H;
    if (p.nDifang != 0 && p.szdCk1 != 0.0)
        t.ApplyFourParam(x, y);
    state.dX = x + p.szdAdjustX;
    state.dY = y + p.szdAdjustY;
    state.dH = H + p.szdAdjustH;
    // The height surface at the final position.
    if (p.nNiheMode == 1)
        state.dH -= t.EvalHeightFit(state.dX, state.dY);
}

void CMainFrame::RestartSatelliteTracking() {
    m_commPort.SendCommand(L"ecutoff,89"); // the port adds CR LF
    ::Sleep(RestartTrackingPauseMs);
    m_commPort.SendCommand(L"ecutoff,0");
}

// 关闭GPS主机: after the surveyor's yes, the power-off frame with the guard word the receiver requires,
// twice, and after a second twice again.
void CMainFrame::OnReceiverPowerOff() {
    if (platform::ShowMessageBox(L"确实要关闭GPS主机吗?", L"信息提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CString guard = receiver::CBaseCommandSet::PowerOffTokens();
    for (int round = 0; round < 2; ++round) {
        if (round > 0)
            ::Sleep(PowerOffPauseMs);
        for (int i = 0; i < 2; ++i)
            m_commPort.SendBinaryCommand(BYTE(receiver::kFramePowerOff), guard);
    }
}
