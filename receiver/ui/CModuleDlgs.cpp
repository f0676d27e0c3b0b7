/*
 * Works a receiver's communication modules through dialogs for opening and closing a network
 * connection, editing network settings, using a GSM modem and choosing a radio channel. A request
 * fills flags on the shared receiver link, sets m_bModuleMode and disables the buttons. A timer
 * then waits for that mode to drop, or for a radio operation to be reported, and turns the result
 * flags into a status text. A wait that lasts too long is withdrawn and shown as a time-out.
 * Closing withdraws unserved requests, sends the C0 switch-port frame and stops the timer.
 */
#include "receiver/ui/CModuleDlgs.h"

#include "common/ReceiverKinds.h"
#include "common/SettingsRanges.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "receiver/CModuleCommand.h"
#include "receiver/CReceiverLink.h"
#include "receiver/ui/ReceiverSetupTexts.h"

#include <cwchar>
#include <vector>

namespace {

// One tick a second, so the limits compared with m_nTicks in the OnTimer methods are roughly
// seconds.
constexpr UINT kTimerPeriodMs = 1000;
constexpr DWORD kSwitchBackPauseMs = 100;
constexpr int kKindGsm = 0;
// The GSM dialog's time interval: 0 to 1000 s, within what the job's file takes back.
constexpr ValueRange kGsmSecondsRange{0.0, 1000.0};
// Channels are numbered 1 to 8 on the link and on screen, while the combo box index runs from 0 to
// 7: channel 8 is index 7.
constexpr int kMinChannel = 1;
constexpr int kMaxChannel = 8;
// Compared with the link's m_nLastRadioOp to tell which radio operation has been reported. The
// dialogs put -1 there before a request and after handling a report, so an old report is not taken
// for a new one.
constexpr int kRadioOpRead = 1;
constexpr int kRadioOpSet = 2;
const wchar_t kStationWord[] = L"T4800";

// The position in this list is what nLinkMode stores, so reordering it changes the meaning of
// saved settings. kKindGsm must stay the index of the GSM entry.
const wchar_t *const kKindNames[] = {L"GSM", L"GPRS", L"CDMA"};
// The choices of the settings dialog; kServerTexts holds what the connection dialog shows for the
// same nWorkMode. The two lists must keep the same order, though their first entries differ.
const wchar_t *const kServerNames[] = {L"Osprel", L"VRS", L"VRS-NTRIP"};
const wchar_t *const kServerTexts[] = {L"TALMO", L"VRS", L"VRS-NTRIP"};

// The fields of the network settings dialog enabled by connection kind and server mode.
const UINT kNetFields[] = {IDC_NET_BASE_ID, IDC_NET_ADDRESS,       IDC_NET_DOMAIN,
                           IDC_NET_PORT,    IDC_NET_USER,          IDC_NET_PASSWORD,
                           IDC_NET_NUMBER,  IDC_NET_TIME_INTERVAL, IDC_NET_DISTANCE_INTERVAL};

// The pause falls between frames, not before the first or after the last: two sends cost one pause
// of 100 ms, during which the calling thread is blocked.
void SendSwitchBack(receiver::CReceiverLink &link, int times) {
    for (int k = 0; k < times; ++k) {
        if (k > 0)
            Sleep(kSwitchBackPauseMs);
        link.SendFrameText(receiver::kFrameSwitchPort, L"C0");
    }
}

// Without a callback nothing is saved and no message appears. A failed save is reported but does
// not stop the caller, so the dialog still closes and the new values stay in systemParam.
void SaveIni(const ModuleDlgContext &context) {
    if (context.saveSystemParam && !context.saveSystemParam())
        AfxMessageBox(setuptext::kIniWriteFailed, MB_OK | MB_ICONINFORMATION);
}

// Needs exactly three items, which the array reference enforces at compile time. The list is
// cleared first so that a second call does not double the entries; a control that is absent or not
// a combo box is skipped.
void Fill(CDialog &dlg, int id, const wchar_t *const (&items)[3]) {
    if (auto *combo = dynamic_cast<CComboBox *>(dlg.GetDlgItem(id))) {
        combo->ResetContent();
        for (const wchar_t *item : items)
            combo->AddString(item);
    }
}

// The station text: the receiver type code, or what follows its first "T4800".
CString StationText(const CString &code) {
    // For "XT480012" the word is found at 1 and is 5 long, so the text from position 6, "12", is
    // returned. A code that ends with the word gives an empty text.
    const int at = code.Find(kStationWord);
    return at < 0 ? code : code.Mid(at + int(std::wcslen(kStationWord)));
}

// The position's sending intervals (GSMSendTimeInterval, GSMSendDisInterval), refused beyond what the job's
// file takes back at the next start (the time also beyond the dialog's own range). Both are taken together
// once both pass: a refused value never reaches what the dialog keeps when it is left another way.
void ExchangeSendIntervals(CDataExchange *dx, int timeId, int &seconds, const ValueRange &secondsRange,
                           int distanceId, double &metres) {
    // The locals start from the current values because the same calls also fill the controls when
    // the exchange runs towards the screen.
    int typedSeconds = seconds;
    double typedMetres = metres;
    DDX_Text(dx, timeId, typedSeconds);
    DDV_MinMaxInt(dx, typedSeconds, int(secondsRange.low), int(secondsRange.high));
    DDX_Text(dx, distanceId, typedMetres);
    DDV_MinMaxDouble(dx, typedMetres, kSpacingRange.low, kSpacingRange.high);
    // As in MFC, a failed range check leaves the exchange by an exception, so these lines are
    // reached only when both values passed. If 1200 is typed as the GSM dialog's time, the limit
    // of 1000 refuses it and both seconds and metres keep their earlier values.
    seconds = typedSeconds;
    metres = typedMetres;
}

} // namespace

// Checks one field before it is stored for sending. On the first character that cannot be carried
// it names that character, moves the focus to the field and returns false; the caller must then
// stop without storing or raising anything. alsoForbidden adds characters refused for this field
// alone.
bool CarriedAsTyped(CDialog &dlg, int id, const CString &text, const wchar_t *alsoForbidden) {
    const wchar_t uncarried = receiver::CModuleCommand::FirstUncarried(text, alsoForbidden);
    if (uncarried == 0)
        return true;
    AfxMessageBox(FormatString(setuptext::kUncarriedCharacter, uncarried), MB_OK | MB_ICONINFORMATION);
    if (CWnd *field = dlg.GetDlgItem(id))
        dlg.GotoDlgCtrl(field);
    return false;
}

// Looks up the built-in text by a linear search and hands it to the string table together with the
// id. An id that is not listed goes there with an empty text, so a new message needs an entry here
// as well.
CString SetupString(unsigned id) {
    struct Entry {
        unsigned id;
        const wchar_t *text;
    };
    static const Entry kTexts[] = {
        {IDS_NET_CONNECT_OK, L"连接成功!"},
        {IDS_NET_CONNECT_TIMEOUT, L"连接超时!"},
        {IDS_NET_DISCONNECT_OK, L"断开成功!"},
        {IDS_NET_DISCONNECT_TIMEOUT, L"断开超时！"},
        {IDS_NET_CONNECTING, L"开始连接"},
        {IDS_NET_DISCONNECTING, L"断开连接"},
        {IDS_GSM_READ_OK, L"GSM读取成功!"},
        {IDS_GSM_READ_TIMEOUT, L"GSM读取超时!"},
        {IDS_GSM_SET_OK, L"GSM设置成功!"},
        {IDS_GSM_SET_TIMEOUT, L"GSM设置超时!"},
        {IDS_GPRS_READ_OK, L"GPRS读取成功!"},
        {IDS_GPRS_READ_TIMEOUT, L"GPRS读取超时!"},
        {IDS_GPRS_SET_OK, L"GPRS模式设置成功!"},
        {IDS_GPRS_SET_TIMEOUT, L"GPSR模式设置超时!"},
        {IDS_READ_GSM_STATE, L"读取GSM状态"},
        {IDS_READ_GPRS_STATE, L"读取GPRS状态"},
        {IDS_SET_GSM_WAIT, L"读取GSM，请等待"},
        {IDS_GSM_READ, L"读取GSM"},
        {IDS_GSM_SET, L"设置GSM"},
        {IDS_IP_EMPTY, L"IP为空，请重新输入!"},
        {IDS_SET_GPRS_WAIT, L"读取GPRS，请等待"},
        {IDS_GSM_CONNECT, L"GSM连接"},
        {IDS_GSM_READ_DONE, L"读取GSM成功!"},
        {IDS_GSM_CONNECTED, L"GSM连接成功!"},
        {IDS_GSM_LINK_TIMEOUT, L"连接超时"},
        {IDS_GSM_READY, L"准备连接GSM"},
        {IDS_GSM_DIALING, L"GSM正在拨号"},
        {IDS_GSM_STORE_OK, L"设置成功"},
        {IDS_GSM_STORE_TIMEOUT, L"设置超时"},
        {IDS_GSM_DIAL_OK, L"拨号成功"},
        {IDS_GSM_DIAL_TIMEOUT, L"拨号超时"},
        {IDS_GSM_HANG_UP_OK, L"断开成功"},
        {IDS_GSM_HANG_UP_TIMEOUT, L"断开超时"},
        {IDS_GSM_HANG_UP, L"GSM断开"},
        {IDS_RADIO_READ_OK, L"读取电台成功!"},
        {IDS_RADIO_READ_TIMEOUT, L"读取电台超时!"},
        {IDS_RADIO_UNKNOWN, L"通道未知"},
        {IDS_RADIO_SWITCH_OK, L"切换通道成功!"},
        {IDS_RADIO_SWITCH_TIMEOUT, L"切换通道超时!"},
        {IDS_RADIO_READING, L"读取电台通道..."},
        {IDS_RADIO_SWITCHING, L"切换电台通道..."},
        {IDS_RADIO_STOP_SEARCH, L"停止自动搜索电台!"},
    };
    for (const Entry &e : kTexts)
        if (e.id == id)
            return platform::StringTable::Find(e.id, e.text);
    return platform::StringTable::Find(id, L"");
}

// ---- network connection ----

BEGIN_MESSAGE_MAP(CNetConnectDlg, CDialog)
ON_BN_CLICKED(IDC_NET_CONNECT, OnConnect)
ON_BN_CLICKED(IDC_NET_DISCONNECT, OnDisconnect)
ON_BN_CLICKED(IDC_NET_SETTINGS, OnSettings)
ON_WM_TIMER()
END_MESSAGE_MAP()

CNetConnectDlg::CNetConnectDlg(const ModuleDlgContext &context, CWnd *parent)
    : CDialog(IDD_NET_CONNECT, parent), m_context(context) {}

// The timer runs from here until OnCancel, whether or not a request is pending; OnTimer ignores
// the ticks while m_bWaiting is 0.
BOOL CNetConnectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    ShowTexts();
    m_bWaiting = 0;
    SetDlgItemText(IDC_NET_STATUS, L"");
    SetTimer(kTimerId, kTimerPeriodMs);
    return TRUE;
}

void CNetConnectDlg::ShowTexts() {
    const int kind = m_context.systemParam.nLinkMode;
    const int mode = m_context.systemParam.nWorkMode;
    SetDlgItemText(IDC_NET_CONNECTION, LinkModeName(kind));
    // The range is tested before indexing because nWorkMode may hold no valid choice, for instance
    // -1; the text is then left blank.
    SetDlgItemText(IDC_NET_SERVER_MODE_TEXT, mode >= 0 && mode <= 2 ? kServerTexts[mode] : L"");
}

// The settings button is included so that the settings dialog cannot be opened, and overwrite the
// shared request, while this dialog waits for its own.
void CNetConnectDlg::EnableButtons(BOOL enable) {
    for (UINT id : {IDC_NET_CONNECT, IDC_NET_DISCONNECT, IDC_NET_SETTINGS})
        if (CWnd *button = GetDlgItem(int(id)))
            button->EnableWindow(enable);
}

// Raises either an open (1) or a close (0) request; nClose is the opposite of nOpen, so exactly
// one is set. Both results are cleared first, which is what makes an unanswered request read as a
// time-out in OnTimer. Read and set flags are cleared so that no settings request travels along.
void CNetConnectDlg::Request(int open) {
    receiver::ModuleRequest &r = m_context.link.m_request;
    r.nModuleCommand = 1;
    r.nReadAll = 0;
    r.nSet = 0;
    r.nOpen = open;
    r.nOpenResult = 0;
    r.nClose = open ? 0 : 1;
    r.nCloseResult = 0;
    // Set after the request fields, so that the mode is not switched on while they are only half
    // filled.
    m_context.link.m_bModuleMode = 1;
    m_bWaiting = 1;
    m_nTicks = 0;
    EnableButtons(FALSE);
    SetDlgItemText(IDC_NET_STATUS, SetupString(open ? IDS_NET_CONNECTING : IDS_NET_DISCONNECTING));
}

void CNetConnectDlg::OnConnect() {
    Request(1);
}

void CNetConnectDlg::OnDisconnect() {
    UpdateData(TRUE);
    Request(0);
}

void CNetConnectDlg::OnTimer(UINT_PTR id) {
    if (id != kTimerId || !m_bWaiting)
        return;
    receiver::CReceiverLink &link = m_context.link;
    // The wait ends when the mode has dropped to 0 or when the tick limit is reached. Ticks are
    // counted only while the mode is still set: with a limit of 3, the third tick would end the
    // wait.
    if (link.m_bModuleMode && ++m_nTicks < kModuleWaitTicks)
        return;
    // Withdrawn when it took too long: the results stay 0 and the time-out text follows.
    link.m_bModuleMode = 0;
    m_bWaiting = 0;
    receiver::ModuleRequest &r = link.m_request;
    // The request flag still set tells which button started the wait. Flag and result are both
    // cleared after use, so the next request starts clean.
    if (r.nOpen) {
        SetDlgItemText(IDC_NET_STATUS,
                       SetupString(r.nOpenResult == 1 ? IDS_NET_CONNECT_OK : IDS_NET_CONNECT_TIMEOUT));
        r.nOpen = 0;
        r.nOpenResult = 0;
    } else if (r.nClose) {
        SetDlgItemText(IDC_NET_STATUS,
                       SetupString(r.nCloseResult == 1 ? IDS_NET_DISCONNECT_OK : IDS_NET_DISCONNECT_TIMEOUT));
        r.nClose = 0;
        r.nCloseResult = 0;
    }
    EnableButtons(TRUE);
}

void CNetConnectDlg::OnSettings() {
    CNetSettingsDlg settings(m_context, this);
    settings.DoModal();
    // The settings dialog writes the link kind and server mode to systemParam even when it is
    // cancelled, so the texts are refreshed whatever DoModal returned.
    ShowTexts();
    if (m_context.systemParam.nLinkMode == kLinkGsm)
        for (UINT id : {IDC_NET_CONNECT, IDC_NET_DISCONNECT})
            if (CWnd *button = GetDlgItem(int(id)))
                button->EnableWindow(TRUE);
}

// Clears the waiting state and withdraws the request before the C0 frame goes out, so a connection
// attempt still pending is given up when the dialog closes.
void CNetConnectDlg::OnCancel() {
    m_bWaiting = 0;
    m_context.link.m_bModuleMode = 0;
    m_context.link.m_request.WithdrawUnserved();
    m_context.link.SendFrameText(receiver::kFrameSwitchPort, L"C0");
    KillTimer(kTimerId);
    EndDialog(IDCANCEL);
}

// ---- network settings ----

BEGIN_MESSAGE_MAP(CNetSettingsDlg, CDialog)
ON_CBN_SELCHANGE(IDC_NET_KIND, OnSelectionChanged)
ON_CBN_SELCHANGE(IDC_NET_SERVER_MODE, OnSelectionChanged)
ON_BN_CLICKED(IDC_NET_READ, OnRead)
ON_BN_CLICKED(IDC_NET_SETTINGS, OnSet)
ON_WM_TIMER()
END_MESSAGE_MAP()

CNetSettingsDlg::CNetSettingsDlg(const ModuleDlgContext &context, CWnd *parent)
    : CDialog(IDD_NET_SETTINGS, parent), m_context(context) {}

BOOL CNetSettingsDlg::OnInitDialog() {
    // The combo boxes must be filled before the base class call below, whose data exchange selects
    // entries by index; with empty lists there would be nothing to select.
    Fill(*this, IDC_NET_KIND, kKindNames);
    Fill(*this, IDC_NET_SERVER_MODE, kServerNames);
    const CSystemParam &p = m_context.systemParam;
    m_nTimeInterval = p.GSMSendTimeInterval;
    m_dDistanceInterval = p.GSMSendDisInterval;
    m_bWaiting = 0;
    m_strStatus.Empty();
    m_nKind = p.nLinkMode;
    m_nServerMode = p.nWorkMode;
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    // Needs m_nKind and m_nServerMode, which were loaded above, and the controls to exist already.
    EnableFields();
    SetTimer(kTimerId, kTimerPeriodMs);
    return TRUE;
}

void CNetSettingsDlg::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_NET_KIND, m_nKind);
    DDX_CBIndex(dx, IDC_NET_SERVER_MODE, m_nServerMode);
    DDX_Text(dx, IDC_NET_STATUS, m_strStatus);
    DDX_Text(dx, IDC_NET_BASE_ID, m_strBaseId);
    DDX_Text(dx, IDC_NET_ADDRESS, m_strAddress);
    DDX_Text(dx, IDC_NET_DOMAIN, m_strDomain);
    DDX_Text(dx, IDC_NET_PORT, m_strPort);
    DDX_Text(dx, IDC_NET_USER, m_strUser);
    DDX_Text(dx, IDC_NET_PASSWORD, m_strPassword);
    DDX_Text(dx, IDC_NET_NUMBER, m_strNumber);
    // The range checks can end the exchange here. By then the choices and text fields above have
    // been taken over, while the intervals keep their old values and the serial number and version
    // below are not read.
    ExchangeSendIntervals(dx, IDC_NET_TIME_INTERVAL, m_nTimeInterval, kSecondsRange,
                          IDC_NET_DISTANCE_INTERVAL, m_dDistanceInterval);
    DDX_Text(dx, IDC_NET_SERIAL, m_strSerial);
    DDX_Text(dx, IDC_NET_VERSION, m_strVersion);
}

// Disables the whole set first and then enables what the current kind and server mode use, so
// nothing stays enabled from an earlier choice. Kind GSM with server mode 0 leaves just the
// number; kind 1 with server mode 1 gives address, port, domain and the two intervals. A kind
// outside 0 to 2 leaves all of them disabled.
void CNetSettingsDlg::EnableFields() {
    for (UINT id : kNetFields)
        if (CWnd *field = GetDlgItem(int(id)))
            field->EnableWindow(FALSE);
    std::vector<UINT> enabled;
    if (m_nKind == kKindGsm) {
        enabled = {IDC_NET_NUMBER};
        if (m_nServerMode == 1 || m_nServerMode == 2)
            enabled.insert(enabled.end(), {IDC_NET_TIME_INTERVAL, IDC_NET_DISTANCE_INTERVAL});
    } else if (m_nKind == 1 || m_nKind == 2) {
        if (m_nServerMode == 0)
            enabled = {IDC_NET_BASE_ID, IDC_NET_ADDRESS, IDC_NET_PORT, IDC_NET_USER, IDC_NET_PASSWORD};
        else if (m_nServerMode == 1)
            enabled = {IDC_NET_ADDRESS, IDC_NET_PORT, IDC_NET_DOMAIN, IDC_NET_TIME_INTERVAL,
                       IDC_NET_DISTANCE_INTERVAL};
        else if (m_nServerMode == 2)
            enabled = {IDC_NET_ADDRESS,  IDC_NET_PORT,          IDC_NET_DOMAIN,           IDC_NET_USER,
                       IDC_NET_PASSWORD, IDC_NET_TIME_INTERVAL, IDC_NET_DISTANCE_INTERVAL};
    }
    for (UINT id : enabled)
        if (CWnd *field = GetDlgItem(int(id)))
            field->EnableWindow(TRUE);
}

void CNetSettingsDlg::OnSelectionChanged() {
    // A refused interval leaves the fields enabled as they were until the next successful change.
    if (!UpdateData(TRUE))
        return;
    EnableFields();
}

// Common start of a read (1, 0) or a set (0, 1). Results are cleared so that silence counts as a
// time-out, and open and close are cleared because the connection dialog shares the same request.
// m_bModuleMode comes after the request fields are complete.
void CNetSettingsDlg::Raise(int readAll, int set) {
    receiver::ModuleRequest &r = m_context.link.m_request;
    r.nModuleCommand = 1;
    r.nReadAll = readAll;
    r.nReadAllResult = 0;
    r.nSet = set;
    r.nSetResult = 0;
    r.nOpen = 0;
    r.nClose = 0;
    m_context.link.m_bModuleMode = 1;
    m_bWaiting = 1;
    m_nTicks = 0;
    // IDC_NET_SETTINGS is the set button in this dialog; the connection dialog uses the same id
    // for the button that opens this one.
    for (UINT id : {IDC_NET_READ, IDC_NET_SETTINGS})
        if (CWnd *button = GetDlgItem(int(id)))
            button->EnableWindow(FALSE);
}

// Uses the kind from the last data exchange, which OnSelectionChanged keeps up to date. The fields
// about to be read are emptied, so a time-out leaves them blank instead of showing older values as
// if they had just been read. With no valid kind nothing is requested.
void CNetSettingsDlg::OnRead() {
    if (m_nKind == kKindGsm) {
        m_strNumber.Empty();
        m_strStatus = SetupString(IDS_READ_GSM_STATE);
    } else if (m_nKind == 1 || m_nKind == 2) {
        for (CString *field :
             {&m_strBaseId, &m_strAddress, &m_strPort, &m_strUser, &m_strPassword, &m_strDomain})
            field->Empty();
        m_strStatus = SetupString(IDS_READ_GPRS_STATE);
    } else {
        return;
    }
    m_strSerial.Empty();
    m_strVersion.Empty();
    Raise(1, 0);
    UpdateData(FALSE);
}

// Takes the typed values, checks them, stores them in the link's module settings and only then
// raises the request. An early return before the storing leaves those settings, the system
// parameters and the request untouched.
void CNetSettingsDlg::OnSet() {
    if (!UpdateData(TRUE))
        return;
    receiver::ModuleSettings &s = m_context.link.m_moduleSettings;
    if (m_nKind == kKindGsm) {
        m_strNumber.TrimLeft();
        if (m_strNumber.IsEmpty()) {
            AfxMessageBox(setuptext::kNoConnectionNumber, MB_OK);
            return;
        }
        if (!CarriedAsTyped(*this, IDC_NET_NUMBER, m_strNumber))
            return;
        s[receiver::kSettingConnectionNumber] = m_strNumber;
    } else if (m_nKind == 1 || m_nKind == 2) {
        m_strAddress.TrimLeft();
        if (m_strAddress.IsEmpty()) {
            AfxMessageBox(SetupString(IDS_IP_EMPTY), MB_OK);
            return;
        }
        // All six texts are checked before the first one is stored, so a refusal cannot leave a
        // mixture of new and old settings. The check covers fields disabled for the server mode
        // too, because all six are stored below. The order of the list decides which field is
        // reported first.
        const struct {
            int id;
            const CString &text;
            const wchar_t *alsoForbidden;
        } sent[] = {{IDC_NET_ADDRESS, m_strAddress, L""},
                    {IDC_NET_PORT, m_strPort, L""},
                    {IDC_NET_DOMAIN, m_strDomain, L""},
                    {IDC_NET_BASE_ID, m_strBaseId, L""},
                    {IDC_NET_USER, m_strUser, receiver::kAccountForbidden},
                    {IDC_NET_PASSWORD, m_strPassword, L""}};
        for (const auto &field : sent)
            if (!CarriedAsTyped(*this, field.id, field.text, field.alsoForbidden))
                return;
        s[receiver::kSettingServerAddress] = m_strAddress;
        s[receiver::kSettingServerPort] = m_strPort;
        s[receiver::kSettingDomain] = m_strDomain;
        s[receiver::kSettingBaseStationId] = m_strBaseId;
        s[receiver::kSettingUserAccount] = m_strUser;
        s[receiver::kSettingPassword] = m_strPassword;
    } else {
        return;
    }
    const CString station = StationText(m_context.receiverCode);
    // A rover receiver gets its station id from the receiver code; work modes other than rover and
    // base leave the stored station id alone.
    if (m_context.receiverWorkMode == kWorkRover) {
        s[receiver::kSettingStationId] = station;
    } else if (m_context.receiverWorkMode == kWorkBase) {
        s[receiver::kSettingStationId] = station;
        // For a base receiver the base station id is the station id itself. This must come after
        // the typed fields are stored, since it replaces the base id the user entered.
        s[receiver::kSettingBaseStationId] = s[receiver::kSettingStationId];
        s[receiver::kSettingGsmNumberA] = s[receiver::kSettingConnectionNumber];
    }
    // Stored already when the set is raised, not after it succeeds: a time-out does not bring the
    // former kind and server mode back.
    m_context.systemParam.nLinkMode = m_nKind;
    m_context.systemParam.nWorkMode = m_nServerMode;
    Raise(0, 1);
    // The status is a member of the data exchange, so it is assigned after UpdateData(TRUE), which
    // would otherwise overwrite it with the text on screen.
    m_strStatus = SetupString(m_nKind == kKindGsm ? IDS_SET_GSM_WAIT : IDS_SET_GPRS_WAIT);
    UpdateData(FALSE);
}

void CNetSettingsDlg::OnTimer(UINT_PTR id) {
    if (id != kTimerId || !m_bWaiting)
        return;
    receiver::CReceiverLink &link = m_context.link;
    // Same rule as in the connection dialog: a dropped mode ends the wait at once, otherwise the
    // tick limit does. Clearing the mode below withdraws a request that got no answer.
    if (link.m_bModuleMode && ++m_nTicks < kModuleWaitTicks)
        return;
    link.m_bModuleMode = 0;
    m_bWaiting = 0;
    Finish(1);
}

// Turns the outcome of the pending read or set into status text and fields. It relies on Raise
// having cleared the results: anything but 1, including no answer at all, is shown as a time-out.
void CNetSettingsDlg::Finish(int) {
    receiver::CReceiverLink &link = m_context.link;
    receiver::ModuleRequest &r = link.m_request;
    const receiver::ModuleSettings &s = link.m_moduleSettings;
    const bool gsm = m_nKind == kKindGsm;
    if (r.nReadAll) {
        if (r.nReadAllResult == 1) {
            if (gsm) {
                m_strNumber = s[receiver::kSettingConnectionNumber];
            } else {
                m_strAddress = s[receiver::kSettingServerAddress];
                m_strPort = s[receiver::kSettingServerPort];
                m_strBaseId = s[receiver::kSettingBaseStationId];
                m_strUser = s[receiver::kSettingUserAccount];
                m_strPassword = s[receiver::kSettingPassword];
                m_strDomain = s[receiver::kSettingDomain];
                // Called only after a successful read of a kind other than GSM; the callback is
                // optional.
                if (m_context.setNetModuleFlag)
                    m_context.setNetModuleFlag(1);
            }
            m_strSerial = s[receiver::kSettingSerialNumber];
            m_strVersion = s[receiver::kSettingVersion];
            m_strStatus = SetupString(gsm ? IDS_GSM_READ_OK : IDS_GPRS_READ_OK);
        } else {
            m_strStatus = SetupString(gsm ? IDS_GSM_READ_TIMEOUT : IDS_GPRS_READ_TIMEOUT);
        }
        r.nReadAll = 0;
        r.nReadAllResult = 0;
    } else if (r.nSet) {
        if (r.nSetResult == 1)
            m_strStatus = SetupString(gsm ? IDS_GSM_SET_OK : IDS_GPRS_SET_OK);
        else
            m_strStatus = SetupString(gsm ? IDS_GSM_SET_TIMEOUT : IDS_GPRS_SET_TIMEOUT);
        r.nSet = 0;
        r.nSetResult = 0;
    }
    // Shows the status and the values just read in one exchange, before the buttons are given
    // back.
    UpdateData(FALSE);
    for (UINT id : {IDC_NET_READ, IDC_NET_SETTINGS})
        if (CWnd *button = GetDlgItem(int(id)))
            button->EnableWindow(TRUE);
}

// Shared by OK and Cancel, so both store kind, server mode and intervals, save the system
// parameters and send the C0 frame twice. The caller ends the dialog afterwards. A pending wait is
// dropped first, so that no request outlives the dialog.
void CNetSettingsDlg::Leave() {
    KillTimer(kTimerId);
    if (m_bWaiting) {
        m_context.link.m_bModuleMode = 0;
        m_bWaiting = 0;
    }
    m_context.link.m_request.WithdrawUnserved();
    CSystemParam &p = m_context.systemParam;
    p.nLinkMode = m_nKind;
    p.nWorkMode = m_nServerMode;
    p.GSMSendDisInterval = m_dDistanceInterval;
    p.GSMSendTimeInterval = m_nTimeInterval;
    SaveIni(m_context);
    SendSwitchBack(m_context.link, 2);
}

void CNetSettingsDlg::OnOK() {
    // A refused interval keeps the dialog open with nothing stored.
    if (!UpdateData(TRUE))
        return;
    Leave();
    EndDialog(IDOK);
}

// Does not read the controls: what gets stored are the members as the last exchange left them, so
// an interval typed since then is lost, and an out-of-range one cannot block leaving.
void CNetSettingsDlg::OnCancel() {
    Leave();
    EndDialog(IDCANCEL);
}

// ---- GSM modem ----

BEGIN_MESSAGE_MAP(CGsmSetupDlg, CDialog)
ON_BN_CLICKED(IDC_MODULE_READ, OnRead)
ON_BN_CLICKED(IDC_MODULE_SET, OnSet)
ON_BN_CLICKED(IDC_GSM_DIAL, OnDial)
ON_BN_CLICKED(IDC_GSM_HANG_UP, OnHangUp)
ON_WM_TIMER()
END_MESSAGE_MAP()

CGsmSetupDlg::CGsmSetupDlg(const ModuleDlgContext &context, CWnd *parent)
    : CDialog(IDD_GSM_SETUP, parent), m_context(context) {}

BOOL CGsmSetupDlg::OnInitDialog() {
    // OpNone marks the dialog as idle; OnTimer does nothing until Start sets another operation.
    m_op = OpNone;
    m_nTimeInterval = m_context.systemParam.GSMSendTimeInterval;
    m_dDistanceInterval = m_context.systemParam.GSMSendDisInterval;
    m_strGga = m_context.lastGga;
    // The number field starts with the last module reply held by the link, before any read is made
    // here.
    m_strNumber = m_context.link.m_strModuleReply;
    m_strState.Empty();
    CDialog::OnInitDialog();
    CenterWindow();
    SetTimer(kTimerId, kTimerPeriodMs);
    return TRUE;
}

void CGsmSetupDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_GSM_NUMBER, m_strNumber);
    DDX_Text(dx, IDC_MODULE_STATUS, m_strStatus);
    DDX_Text(dx, IDC_GSM_STATE, m_strState);
    ExchangeSendIntervals(dx, IDC_GSM_TIME_INTERVAL, m_nTimeInterval, kGsmSecondsRange,
                          IDC_GSM_DISTANCE_INTERVAL, m_dDistanceInterval);
    DDX_Text(dx, IDC_GSM_GGA, m_strGga);
}

void CGsmSetupDlg::EnableButtons(BOOL enable) {
    for (UINT id : {IDC_MODULE_READ, IDC_MODULE_SET, IDC_GSM_DIAL, IDC_GSM_HANG_UP})
        if (CWnd *button = GetDlgItem(int(id)))
            button->EnableWindow(enable);
}

// Raises one of the four modem operations. Each flag is derived from op, so exactly one is 1 and
// the flags of an earlier operation are cleared along the way. The pending radio read and its
// result are reset too, because the radio dialog shares the same link.
void CGsmSetupDlg::Start(Operation op, UINT statusId) {
    receiver::CReceiverLink &link = m_context.link;
    receiver::ModuleRequest &r = link.m_request;
    EnableButtons(FALSE);
    m_op = op;
    m_nTicks = 0;
    link.m_nRadioResult = 0;
    r.nRadioRead = 0;
    r.nGsmQuery = op == OpRead ? 1 : 0;
    r.nPhoneBookWrite = op == OpSet ? 1 : 0;
    r.nDial = op == OpDial ? 1 : 0;
    r.nHangUp = op == OpHangUp ? 1 : 0;
    // The old reply is dropped so that the text found after a successful read belongs to this
    // read.
    if (op == OpRead)
        link.m_strModuleReply.Empty();
    if (op == OpSet)
        link.m_strGsmNumber = m_strNumber;
    link.m_nLastRadioOp = -1;
    // Follows the flags and the number, so that the mode is not on before the request is complete.
    link.m_bModuleMode = 1;
    m_strStatus = SetupString(statusId);
    // Writes just the status control; a full exchange would also replace whatever the user has
    // typed in the other fields.
    SetDlgItemText(IDC_MODULE_STATUS, m_strStatus);
}

void CGsmSetupDlg::OnRead() {
    Start(OpRead, IDS_GSM_READ);
}

void CGsmSetupDlg::OnSet() {
    // The number is taken from the screen and checked before Start copies it to the link; a
    // refused interval or character means that no request is raised.
    if (!UpdateData(TRUE) ||
        !CarriedAsTyped(*this, IDC_GSM_NUMBER, m_strNumber, receiver::kPhoneNumberForbidden))
        return;
    Start(OpSet, IDS_GSM_SET);
}

void CGsmSetupDlg::OnDial() {
    Start(OpDial, IDS_GSM_CONNECT);
}

void CGsmSetupDlg::OnHangUp() {
    Start(OpHangUp, IDS_GSM_HANG_UP);
}

void CGsmSetupDlg::OnTimer(UINT_PTR id) {
    // m_op plays the part that m_bWaiting has in the network dialogs.
    if (id != kTimerId || m_op == OpNone)
        return;
    receiver::CReceiverLink &link = m_context.link;
    if (link.m_bModuleMode && ++m_nTicks < kModuleWaitTicks)
        return;
    link.m_bModuleMode = 0;
    Finish(1);
}

// Reads the result that belongs to m_op, clears that operation's flag and returns the dialog to
// idle. A result other than 1 is shown as a time-out.
void CGsmSetupDlg::Finish(int) {
    receiver::CReceiverLink &link = m_context.link;
    receiver::ModuleRequest &r = link.m_request;
    switch (m_op) {
    case OpRead: {
        const bool read = r.nPhoneBookReadResult == 1;
        m_strStatus = SetupString(read ? IDS_GSM_READ_DONE : IDS_GSM_LINK_TIMEOUT);
        const CString state = link.m_strGsmState;
        // Any other state text leaves the state shown before in place.
        if (state == L"CONNECTED")
            m_strState = SetupString(IDS_GSM_CONNECTED);
        else if (state == L"READY")
            m_strState = SetupString(IDS_GSM_READY);
        else if (state == L"DIALING")
            m_strState = SetupString(IDS_GSM_DIALING);
        // A read that failed leaves the reply text of an earlier exchange: the number is kept.
        if (read)
            m_strNumber = link.m_strModuleReply;
        r.nGsmQuery = 0;
        break;
    }
    case OpSet:
        m_strStatus = SetupString(r.nPhoneBookWriteResult == 1 ? IDS_GSM_STORE_OK : IDS_GSM_STORE_TIMEOUT);
        r.nPhoneBookWrite = 0;
        break;
    case OpDial:
        m_strStatus = SetupString(r.nDialResult == 1 ? IDS_GSM_DIAL_OK : IDS_GSM_DIAL_TIMEOUT);
        r.nDial = 0;
        break;
    case OpHangUp:
        m_strStatus = SetupString(r.nHangUpResult == 1 ? IDS_GSM_HANG_UP_OK : IDS_GSM_HANG_UP_TIMEOUT);
        r.nHangUp = 0;
        break;
    default:
        break;
    }
    // Set back before the buttons are enabled, so that later ticks are ignored until the next
    // Start.
    m_op = OpNone;
    EnableButtons(TRUE);
    UpdateData(FALSE);
}

// Leaving stores the intervals, so they are read and checked first: one out of range keeps the
// dialog open. This differs from cancelling the network settings, which stores the last accepted
// values instead.
void CGsmSetupDlg::OnCancel() {
    if (!UpdateData(TRUE))
        return;
    m_context.systemParam.GSMSendTimeInterval = m_nTimeInterval;
    m_context.systemParam.GSMSendDisInterval = m_dDistanceInterval;
    SaveIni(m_context);
    SendSwitchBack(m_context.link, 2);
    m_context.link.m_bModuleMode = 0;
    m_context.link.m_request.WithdrawUnserved();
    KillTimer(kTimerId);
    EndDialog(IDCANCEL);
}

// ---- radio channel ----

BEGIN_MESSAGE_MAP(CRadioChannelDlg, CDialog)
ON_BN_CLICKED(IDC_MODULE_READ, OnRead)
ON_BN_CLICKED(IDC_MODULE_SET, OnSwitch)
ON_BN_CLICKED(IDC_RADIO_SEARCH, OnAutoSearch)
ON_BN_CLICKED(IDC_RADIO_STOP_SEARCH, OnStopSearch)
ON_WM_TIMER()
END_MESSAGE_MAP()

CRadioChannelDlg::CRadioChannelDlg(receiver::CReceiverLink &link, CWnd *parent)
    : CDialog(IDD_RADIO_CHANNEL, parent), m_link(link) {}

// A channel outside 1 to 8, such as 0 or 9, is shown as unknown instead of as a number.
CString CRadioChannelDlg::ChannelText() const {
    const int channel = m_link.m_nCurChannel;
    return channel >= kMinChannel && channel <= kMaxChannel ? FormatString(L"%d", channel)
                                                            : SetupString(IDS_RADIO_UNKNOWN);
}

// Converts the channel to a combo box index: channel 3 becomes 2. A channel out of range selects
// index 0, which is channel 1, so the selection alone does not prove that the channel is known;
// ChannelText tells the two cases apart.
void CRadioChannelDlg::SelectCurrent() {
    const int channel = m_link.m_nCurChannel;
    m_nChannel = channel >= kMinChannel && channel <= kMaxChannel ? channel - 1 : 0;
}

BOOL CRadioChannelDlg::OnInitDialog() {
    // Filled before the base class call, which selects the entry for m_nChannel. The entries must
    // run upwards from 1, because OnSwitch computes the channel from the index.
    if (auto *combo = dynamic_cast<CComboBox *>(GetDlgItem(IDC_RADIO_CHANNEL))) {
        combo->ResetContent();
        for (int k = kMinChannel; k <= kMaxChannel; ++k)
            combo->AddString(FormatString(L"%d", k));
    }
    m_bRead = m_bSwitch = m_bBusy = m_nTicks = 0;
    // Discards a report left on the link by an earlier dialog, which the first tick would
    // otherwise handle.
    m_link.m_nLastRadioOp = -1;
    m_strCurrent = ChannelText();
    SelectCurrent();
    CDialog::OnInitDialog();
    CenterWindow();
    SetTimer(kTimerId, kTimerPeriodMs);
    return TRUE;
}

void CRadioChannelDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_MODULE_STATUS, m_strStatus);
    DDX_Text(dx, IDC_RADIO_CURRENT, m_strCurrent);
    DDX_CBIndex(dx, IDC_RADIO_CHANNEL, m_nChannel);
}

void CRadioChannelDlg::EnableButtons(BOOL enable) {
    for (UINT id : {IDC_MODULE_READ, IDC_RADIO_SEARCH, IDC_MODULE_SET, IDC_RADIO_STOP_SEARCH})
        if (CWnd *button = GetDlgItem(int(id)))
            button->EnableWindow(enable);
}

void CRadioChannelDlg::OnRead() {
    // m_bBusy starts the tick count, while m_bRead and m_bSwitch remember which time-out text to
    // show. They are kept exclusive here and in OnSwitch.
    m_bBusy = m_bRead = 1;
    m_bSwitch = m_nTicks = 0;
    m_link.m_request.nRadioRead = 1;
    m_link.m_nRadioResult = 0;
    m_link.m_nLastRadioOp = -1;
    m_link.m_bModuleMode = 1;
    EnableButtons(FALSE);
    m_strStatus = SetupString(IDS_RADIO_READING);
    SetDlgItemText(IDC_MODULE_STATUS, m_strStatus);
}

void CRadioChannelDlg::OnSwitch() {
    // Brings the chosen index into m_nChannel; without it the request below would use the earlier
    // selection.
    if (!UpdateData(TRUE))
        return;
    m_bBusy = m_bSwitch = 1;
    m_bRead = m_nTicks = 0;
    m_link.m_request.nRadioSet = 1;
    m_link.m_nRadioResult = 0;
    m_link.m_nLastRadioOp = -1;
    // Index back to channel number: the third entry has index 2 and requests channel 3.
    m_link.m_nReqChannel = m_nChannel + 1;
    m_link.m_bModuleMode = 1;
    EnableButtons(FALSE);
    m_strStatus = SetupString(IDS_RADIO_SWITCHING);
    SetDlgItemText(IDC_MODULE_STATUS, m_strStatus);
}

// The search is started by a frame sent directly, without a request, a wait or disabled buttons,
// so the status tells what was sent and not what the receiver answered.
void CRadioChannelDlg::OnAutoSearch() {
    m_link.SendFrameText(receiver::kFrameRadioSearch, L"C1");
    m_strStatus = setuptext::kAutoSearch;
    SetDlgItemText(IDC_MODULE_STATUS, m_strStatus);
}

void CRadioChannelDlg::OnStopSearch() {
    // The stop frame goes out twice in a row, without the pause SendSwitchBack makes.
    m_link.SendFrameText(receiver::kFrameRadioSearch, L"C0");
    m_link.SendFrameText(receiver::kFrameRadioSearch, L"C0");
    m_strStatus = SetupString(IDS_RADIO_STOP_SEARCH);
    SetDlgItemText(IDC_MODULE_STATUS, m_strStatus);
}

void CRadioChannelDlg::SwitchBack() {
    SendSwitchBack(m_link, 2);
}

// Handles the time-out first and a reported operation after it, within the same tick. Unlike the
// other dialogs it does not watch m_bModuleMode: an operation is finished when m_nLastRadioOp
// names it and its request flag is back to 0.
void CRadioChannelDlg::OnTimer(UINT_PTR id) {
    if (id != kTimerId)
        return;
    if (m_bBusy) {
        // The limit is tested before counting, so the time-out comes one tick after it is reached:
        // with a limit of 3, three ticks count up and the fourth withdraws the request.
        if (m_nTicks < kTickLimit) {
            ++m_nTicks;
        } else {
            m_link.m_bModuleMode = 0;
            m_link.m_request.nRadioRead = 0;
            m_link.m_request.nRadioSet = 0;
            // Chosen before m_bRead is cleared below.
            m_strStatus = m_bRead ? setuptext::kReadTimeoutTip : setuptext::kSwitchTimeoutTip;
            SetDlgItemText(IDC_MODULE_STATUS, m_strStatus);
            SwitchBack();
            for (UINT button : {IDC_MODULE_READ, IDC_RADIO_SEARCH, IDC_MODULE_SET})
                if (CWnd *w = GetDlgItem(int(button)))
                    w->EnableWindow(TRUE);
            m_bRead = m_bSwitch = m_bBusy = m_nTicks = 0;
        }
    }
    // Needs m_bBusy as well, so the report of a read that has just been given up above, or
    // earlier, does not replace the time-out text.
    if (m_link.m_nLastRadioOp == kRadioOpRead && m_link.m_request.nRadioRead == 0 && m_bBusy) {
        m_bBusy = m_nTicks = 0;
        m_strStatus = SetupString(m_link.m_nRadioResult == 1 ? IDS_RADIO_READ_OK : IDS_RADIO_READ_TIMEOUT);
        m_strCurrent = ChannelText();
        // Marks the report as handled; otherwise it would still be there for the next request to
        // find.
        m_link.m_nLastRadioOp = -1;
        EnableButtons(TRUE);
        m_bRead = m_bSwitch = 0;
        UpdateData(FALSE);
    }
    // Both conditions count: the operation must be reported as a switch and its request flag must
    // have been taken back.
    if (m_link.m_nLastRadioOp == kRadioOpSet && m_link.m_request.nRadioSet == 0) {
        m_bBusy = m_nTicks = 0;
        if (m_link.m_nRadioResult == 1) {
            m_strStatus = SetupString(IDS_RADIO_SWITCH_OK);
            m_strCurrent = FormatString(L"%d", int(m_link.m_nCurChannel));
        } else {
            m_strStatus = SetupString(IDS_RADIO_SWITCH_TIMEOUT);
        }
        // Puts the selection on the link's current channel, so after a failed switch the box shows
        // that channel again and not the one asked for.
        SelectCurrent();
        m_link.m_nLastRadioOp = -1;
        EnableButtons(TRUE);
        m_bRead = m_bSwitch = 0;
        UpdateData(FALSE);
    }
}

// Reads nothing from the controls, since the dialog stores no settings. The mode and any unserved
// request are cleared so that neither stays on the link after the window is gone.
void CRadioChannelDlg::OnCancel() {
    SwitchBack();
    m_link.m_bModuleMode = 0;
    m_link.m_request.WithdrawUnserved();
    KillTimer(kTimerId);
    EndDialog(IDCANCEL);
}
