/*
 * Sets up and controls the receiver's GSM/GPRS/CDMA module with text commands sent through the
 * receiver port. A button handler calls BeginAction, queues its steps in m_steps and calls
 * StartNextStep, which sends one command and waits. OnSerialData cuts the incoming bytes into
 * lines for HandleReply, which completes the current step, while OnTimer repeats an unanswered
 * command and finally moves on. Values being set wait in m_pendingBlock and are copied to
 * m_settings as the module acknowledges them. BeginAction has to come before any QueueStep,
 * because it empties the queue.
 */
#include "korvel/link/CGprsModuleDlg.h"

#include "common/ReceiverKinds.h"
#include "korvel/link/CCommPort.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "points/CReceiverState.h"
#include "receiver/CModuleCommand.h"
#include "receiver/CReceiverParserFront.h"
#include "receiver/ISerialOwner.h"
#include "receiver/ui/CModuleDlgs.h"

BEGIN_MESSAGE_MAP(CGprsModuleDlg, CDialog)
ON_BN_CLICKED(IDC_GPRS_READ, OnRead)
ON_BN_CLICKED(IDC_GPRS_SET, OnSet)
ON_BN_CLICKED(IDC_GPRS_LIST, OnList)
ON_BN_CLICKED(IDC_GPRS_CONNECT, OnConnect)
ON_BN_CLICKED(IDC_GPRS_DISCONNECT, OnDisconnect)
ON_CBN_SELCHANGE(IDC_GPRS_LINK, OnSelectionChanged)
ON_CBN_SELCHANGE(IDC_GPRS_MODE, OnSelectionChanged)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(receiver::WM_SERIAL_DATA, OnSerialData)
END_MESSAGE_MAP()

namespace {

// The values of both enumerations are combo box indexes exchanged by DDX_CBIndex, so their order
// must match the lists filled in OnInitDialog.
enum LinkKind { Gsm = 0, Gprs = 1, Cdma = 2 };
enum WorkMode { Talmo = 0, Vrs = 1, Ntrip = 2 };
constexpr BYTE SwitchPortCommand = 53;
// Pause at the end of each SwitchToModule call, before anything else is written to the port.
constexpr DWORD SwitchPauseMs = 100;
// Budgets counted in timer ticks, see OnTimer: 60 allows 30 repeats of the command before the
// time-out, 20 allows 10.
constexpr int GsmOpenRetries = 60;
constexpr int NetOpenRetries = 20;
constexpr int SerialPrefixChars = 4; // the identification text's serial number follows its first four
constexpr const wchar_t *DefaultCaster = L"0.0.0.0";
constexpr const wchar_t *DefaultPort = L"6060";

// All inputs that depend on link and mode. EnableFields disables this whole set before enabling
// the ones in use, so a field missing here would stay enabled after a change of mode.
constexpr UINT FieldIds[] = {IDC_GPRS_IP,         IDC_GPRS_PORT,       IDC_GPRS_DOMAIN,
                             IDC_GPRS_USER,       IDC_GPRS_PASSWORD,   IDC_GPRS_BASE_NUMBER,
                             IDC_GPRS_BASE_PHONE, IDC_GPRS_SET_AS_BASE};
// The buttons that are off while a sequence runs. The exit button is not among them, so the dialog
// can be left at any moment.
constexpr UINT ButtonIds[] = {IDC_GPRS_READ, IDC_GPRS_SET, IDC_GPRS_LIST, IDC_GPRS_CONNECT,
                              IDC_GPRS_DISCONNECT};

CString Clean(const CString &text, const wchar_t *alsoForbidden = L"") {
    return receiver::CModuleCommand::CleanField(text, alsoForbidden);
}

// Fills up to three %s places. A format with fewer places ignores the remaining arguments, which
// default to empty texts.
CString Formatted(const wchar_t *format, const CString &a, const CString &b = CString(),
                  const CString &c = CString()) {
    CString text;
    text.Format(format, a, b, c);
    return text;
}

} // namespace

// The frame is kept by reference and must outlive the dialog. The default server and port are what
// the fields show until an action replaces m_settings.
CGprsModuleDlg::CGprsModuleDlg(IModuleHost &frame, CWnd *parent)
    : CDialog(IDD_GPRS_MODULE, parent), m_frame(frame) {
    m_settings.strIp = DefaultCaster;
    m_settings.strPort = DefaultPort;
}

// The status text is part of the exchange, so m_strStatus must be kept equal to the control;
// ShowStatus sets both.
void CGprsModuleDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_GPRS_STATUS, m_strStatus);
    DDX_CBIndex(dx, IDC_GPRS_LINK, m_nLinkKind);
    DDX_CBIndex(dx, IDC_GPRS_MODE, m_nWorkMode);
    DDX_Text(dx, IDC_GPRS_IP, m_strIp);
    DDX_Text(dx, IDC_GPRS_PORT, m_strPort);
    DDX_CBString(dx, IDC_GPRS_DOMAIN, m_strDomain);
    DDX_Text(dx, IDC_GPRS_USER, m_strUser);
    DDX_Text(dx, IDC_GPRS_PASSWORD, m_strPassword);
    DDX_Text(dx, IDC_GPRS_BASE_NUMBER, m_strBaseNumber);
    DDX_Text(dx, IDC_GPRS_BASE_PHONE, m_strBasePhone);
    DDX_Check(dx, IDC_GPRS_SET_AS_BASE, m_bSetAsBase);
}

BOOL CGprsModuleDlg::OnInitDialog() {
    // Fills a combo box, or does nothing when the control is missing or of another class. The
    // lists are filled before the base call because its data exchange selects by index, and an
    // index needs its entry to be present.
    auto fill = [&](UINT id, std::initializer_list<const wchar_t *> items) {
        if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(int(id)))) {
            list->ResetContent();
            for (const wchar_t *item : items)
                list->AddString(item);
        }
    };
    fill(IDC_GPRS_LINK, {L"GSM", L"GPRS", L"CDMA"});
    fill(IDC_GPRS_MODE, {L"TALMO", L"VRS", L"VRS_NTRIP"});
    CDialog::OnInitDialog();
    // From here on the port passes received bytes to this window too, and they arrive in
    // OnSerialData.
    m_frame.GetCommPort().SetMonitorWindow(GetSafeHwnd());
    // Comes before ShowSettings, since EnableFields there reads m_bButtonsOn to decide about the
    // list button.
    EnableButtons(TRUE);
    ShowSettings();
    m_bListing = m_bTable = false;
    m_current = korvel::CModuleCommand();
    SetTimer(TimerId, TimerMs);
    CenterWindow();
    return TRUE;
}

// Copies m_settings over the displayed members, so typed text that was not yet set is lost. The
// base station check box is not part of the settings and keeps its member's value. EnableFields
// follows because link and mode may have changed.
void CGprsModuleDlg::ShowSettings() {
    const korvel::CModuleSettings &s = m_settings;
    m_nLinkKind = s.nLinkKind;
    m_nWorkMode = s.nWorkMode;
    m_strIp = s.strIp;
    m_strPort = s.strPort;
    m_strDomain = s.strDomain;
    m_strUser = s.strUser;
    m_strPassword = s.strPassword;
    m_strBaseNumber = s.strBaseNumber;
    m_strBasePhone = s.strBasePhone;
    UpdateData(FALSE);
    EnableFields();
}

// Writes the one control directly. UpdateData(FALSE) would rewrite every field from its member and
// wipe out what the user is typing while a sequence runs.
void CGprsModuleDlg::ShowStatus(const CString &text) {
    m_strStatus = text;
    SetDlgItemText(IDC_GPRS_STATUS, text);
}

// Works from m_nLinkKind and m_nWorkMode, not from the combo boxes, so those members must be
// current. Everything is disabled first, then the fields for the combination are enabled; CDMA is
// treated like GPRS.
void CGprsModuleDlg::EnableFields() {
    for (UINT id : FieldIds)
        if (CWnd *w = GetDlgItem(int(id)))
            w->EnableWindow(FALSE);
    auto enable = [&](std::initializer_list<UINT> ids) {
        for (UINT id : ids)
            if (CWnd *w = GetDlgItem(int(id)))
                w->EnableWindow(TRUE);
    };
    // A GSM link is set up with a phone number, so no server field is offered, whatever the mode.
    if (m_nLinkKind == Gsm) {
        enable({IDC_GPRS_BASE_PHONE});
        if (m_nWorkMode == Talmo)
            enable({IDC_GPRS_SET_AS_BASE});
    } else if (m_nWorkMode == Talmo) {
        enable({IDC_GPRS_IP, IDC_GPRS_PORT, IDC_GPRS_BASE_NUMBER, IDC_GPRS_SET_AS_BASE});
    } else if (m_nWorkMode == Vrs) {
        enable({IDC_GPRS_IP, IDC_GPRS_PORT, IDC_GPRS_DOMAIN});
    } else {
        enable({IDC_GPRS_IP, IDC_GPRS_PORT, IDC_GPRS_DOMAIN, IDC_GPRS_USER, IDC_GPRS_PASSWORD});
    }
    // The list button needs both conditions: no sequence running and a mode that uses a source
    // table entry.
    if (CWnd *list = GetDlgItem(IDC_GPRS_LIST))
        list->EnableWindow(m_bButtonsOn && ListAllowed());
}

// TALMO mode addresses a base by its number and has no domain to choose, so a list is of no use
// there. The link kind plays no part.
bool CGprsModuleDlg::ListAllowed() const {
    return m_nWorkMode != Talmo;
}

// The state is remembered so that a change of mode during a sequence, which runs EnableFields,
// does not turn the list button on early.
void CGprsModuleDlg::EnableButtons(BOOL enable) {
    m_bButtonsOn = enable != FALSE;
    for (UINT id : ButtonIds)
        if (CWnd *w = GetDlgItem(int(id)))
            w->EnableWindow(enable && (id != IDC_GPRS_LIST || ListAllowed()));
}

// Fetches the new indexes into the members first, because EnableFields decides by them.
void CGprsModuleDlg::OnSelectionChanged() {
    UpdateData(TRUE);
    EnableFields();
}

// Sends the switch command with a payload chosen by receiver class. Three classes follow the
// configured module type, radio "C1" or network "C2"; kClassR700 gets "C1" regardless. For any
// other class or type the payload stays null, nothing is sent and just the pause remains. When no
// byte could be written the user is told, but the action goes on.
void CGprsModuleDlg::SwitchToModule() {
    const ReceiverModelClass model = m_frame.GetModelFigures().nModelCode;
    const int kind = m_frame.SystemParam().nModuleType;
    const wchar_t *payload = nullptr;
    if (model == kClassR700N || model == kClassVrsRover || model == kClassR500N)
        payload = kind == kDataLinkRadio ? L"C1" : kind == kDataLinkNetwork ? L"C2" : nullptr;
    else if (model == kClassR700)
        payload = L"C1";
    if (payload && m_frame.GetCommPort().SendBinaryCommand(SwitchPortCommand, payload) == 0)
        AfxMessageBox(L"发送打开电台命令失败！", MB_OK);
    ::Sleep(SwitchPauseMs);
}

// Appends a step without sending it. The reply is later searched for anywhere in a received line.
// The texts are shown at the start, on success and on time-out respectively, and retries becomes
// the tick budget used by OnTimer.
void CGprsModuleDlg::QueueStep(const wchar_t *command, const wchar_t *reply, const wchar_t *progress,
                               const wchar_t *success, const wchar_t *timeout, int retries) {
    korvel::CModuleCommand step;
    step.strCommand = command;
    step.strReply = reply;
    step.nBudget = retries;
    step.strWord = progress;
    step.strSuccess = success;
    step.strTimeout = timeout;
    m_steps.push_back(step);
}

// Common start of all five actions. False means that nothing may be queued: either the fields
// could not be read or the port did not open. On true the buttons are off, and the caller must
// queue its steps and call StartNextStep, which turns them on again when the queue is empty.
bool CGprsModuleDlg::BeginAction(Action action) {
    if ((action == Action::Set || action == Action::List) && !UpdateData(TRUE))
        return false;
    CCommPort &port = m_frame.GetCommPort();
    port.SetMonitorWindow(GetSafeHwnd());
    if (!port.IsOpen()) {
        const korvel::CSystemParam &p = m_frame.SystemParam();
        if (!m_frame.StartReceiver(p.nPort, p.nComMode, p.nInputCom, p.nComBaud)) {
            AfxMessageBox(L"打开串口失败，不能读取配置!", MB_OK);
            return false;
        }
        // CCommPort keeps its windows with the session of the open port, so the monitor window is
        // set again once StartReceiver has opened one.
        port.SetMonitorWindow(GetSafeHwnd());
    }
    EnableButtons(FALSE);
    if (action == Action::Read || action == Action::Connect || action == Action::Disconnect) {
        // These actions do not take the typed fields. All settings but link and mode are emptied,
        // so after a read the fields show what the module reported and nothing older. ShowSettings
        // also sets the link and mode members back to those in m_settings.
        korvel::CModuleSettings emptied;
        emptied.nLinkKind = m_settings.nLinkKind;
        emptied.nWorkMode = m_settings.nWorkMode;
        m_settings = emptied;
        m_strStatus.Empty();
        ShowSettings();
    }
    SwitchToModule();
    SwitchToModule();
    // Starts from an empty queue and an empty current command, so that no step or reply of an
    // earlier action is mixed into this one.
    m_steps.clear();
    m_current = korvel::CModuleCommand();
    return true;
}

void CGprsModuleDlg::OnRead() {
    if (!BeginAction(Action::Read))
        return;
    // A single step is enough, as the module reports its whole configuration in one line, which
    // HandleReply gives to ParseReadAll.
    QueueStep(L"TALMO,READALL\r\n", L"TALMO,ALL", L"读取所有参数...", L"读取所有参数成功!",
              L"读取所有参数超时!");
    m_strFinal = L"读取所有参数完毕!";
    StartNextStep();
}

// Whether every text the set-up sends for the chosen link and mode reaches the module as typed; else the
// first field that cannot be carried is named and nothing is sent.
bool CGprsModuleDlg::TextsCarried() {
    // The conditions in the table must follow the commands OnSet builds. A field that is not sent
    // for the chosen combination is not checked, so leftover text in a disabled field does not
    // stop the set-up. For the domain just the part before the first slash counts: "MP1/City/RTCM"
    // is checked as "MP1".
    const bool talmo = m_nWorkMode == Talmo;
    const int slash = m_strDomain.Find(L'/'); // a source table entry sends its mount point
    const CString domain = slash < 0 ? m_strDomain : m_strDomain.Left(slash);
    const struct {
        bool sent;
        UINT id;
        const CString &text;
        const wchar_t *alsoForbidden;
    } fields[] = {
        {m_nLinkKind == Gsm, IDC_GPRS_BASE_PHONE, m_strBasePhone, receiver::kPhoneNumberForbidden},
        {m_nLinkKind != Gsm, IDC_GPRS_IP, m_strIp, L""},
        {m_nLinkKind != Gsm, IDC_GPRS_PORT, m_strPort, L""},
        {m_nLinkKind != Gsm && !talmo, IDC_GPRS_DOMAIN, domain, L""},
        {m_nLinkKind != Gsm && talmo, IDC_GPRS_BASE_NUMBER, m_strBaseNumber, L""},
        {m_nLinkKind != Gsm && m_nWorkMode == Ntrip, IDC_GPRS_USER, m_strUser, receiver::kAccountForbidden},
        {m_nLinkKind != Gsm && m_nWorkMode == Ntrip, IDC_GPRS_PASSWORD, m_strPassword, L""},
    };
    for (const auto &field : fields)
        if (field.sent && !CarriedAsTyped(*this, int(field.id), field.text, field.alsoForbidden))
            return false;
    return true;
}

// UpdateData comes first because TextsCarried checks the members. The check stands before
// BeginAction so that a refused text leaves the port, the buttons and the queue untouched.
void CGprsModuleDlg::OnSet() {
    if (!UpdateData(TRUE) || !TextsCarried() || !BeginAction(Action::Set))
        return;
    // The new values wait here; ApplyReply moves them to m_settings group by group, so a group
    // without an acknowledgement keeps its former values there.
    korvel::CModuleSettings &p = m_pendingBlock;
    p.nLinkKind = m_nLinkKind;
    p.nWorkMode = m_nWorkMode;
    p.strIp = Clean(m_strIp);
    p.strPort = Clean(m_strPort);
    // A colon separates user and password in the TALMO,USER command, so the user name must not
    // contain one. The password comes last and may.
    p.strUser = Clean(m_strUser, L":");
    p.strPassword = Clean(m_strPassword);
    p.strBaseNumber = Clean(m_strBaseNumber);
    p.strBasePhone = Clean(m_strBasePhone, L";\"");
    if (m_nWorkMode == Talmo) {
        // The domain field is disabled in this mode, yet TALMO,IPSET carries a domain in every
        // mode, so the stored one is sent again.
        p.strDomain = Clean(m_settings.strDomain);
    } else {
        // An entry picked from the source table (mount point/identifier/format) sends its mount point.
        const int slash = m_strDomain.Find(L'/');
        p.strDomain = Clean(slash < 0 ? m_strDomain : m_strDomain.Left(slash));
    }
    QueueStep(L"TALMO,CLOSE\r\n", L"TALMO,CLOSE", L"断开连接...", L"断开连接成功!", L"断开连接超时!");
    // Queues the step for the work mode. It is a lambda because the step has a different place in
    // each branch: after the phone number for GSM, after the server for the others.
    auto modeStep = [&] {
        if (p.nWorkMode == Talmo)
            QueueStep(L"TALMO,MODETALMO\r\n", L"TALMO,MODETALMO,OK", L"设置TALMO工作方式...",
                      L"设置TALMO工作方式成功!", L"设置TALMO工作方式超时!");
        else if (p.nWorkMode == Vrs)
            QueueStep(L"TALMO,MODEVRS\r\n", L"TALMO,MODEVRS,OK", L"设置VRS工作方式...",
                      L"设置VRS工作方式成功!", L"设置VRS工作方式超时!");
        else
            QueueStep(L"TALMO,MODENTRIP\r\n", L"TALMO,MODENTRIP,OK", L"设置VRSNTRIP工作方式...",
                      L"设置VRSNTRIP工作方式成功!", L"设置VRSNTRIP工作方式超时!");
    };
    if (p.nLinkKind == Gsm) {
        QueueStep(L"TALMO,MODEGSM\r\n", L"TALMO,MODEGSM,OK", L"设置GSM连接方式...", L"设置GSM连接方式成功!",
                  L"设置GSM连接方式超时!");
        // With the number 12345 a rover in a VRS mode sends "TALMO,SETGSM,12345,12345"; with the
        // base box ticked, or in TALMO mode, the first place stays empty: "TALMO,SETGSM,,12345".
        const CString numbers = !m_bSetAsBase && p.nWorkMode != Talmo
                                    ? Formatted(L"TALMO,SETGSM,%s,%s\r\n", p.strBasePhone, p.strBasePhone)
                                    : Formatted(L"TALMO,SETGSM,,%s\r\n", p.strBasePhone);
        QueueStep(numbers, L"TALMO,SETGSM,OK", L"设置连接电话号码...", L"设置连接电话号码成功!",
                  L"设置连接电话号码超时!");
        modeStep();
    } else {
        QueueStep(L"TALMO,MODEGPRS\r\n", L"TALMO,MODEGPRS,OK", L"设置GPRS连接方式...",
                  L"设置GPRS连接方式成功!", L"设置GPRS连接方式超时!");
        QueueStep(Formatted(L"TALMO,IPSET,%s,%s,%s\r\n", p.strIp, p.strPort, p.strDomain), L"TALMO,IPSET,OK",
                  L"设置IP,端口和域...", L"设置IP,端口和域成功!", L"设置IP,端口和域超时!");
        modeStep();
        if (p.nWorkMode == Talmo) {
            // The first number is the receiver's own serial, the second the base's. With own
            // 700123 and a typed base number 700456 a rover sends "700123,700456"; with the base
            // box ticked the typed number fills both places, "700456,700456".
            const CString own = Clean(m_frame.GetReceiverState().strReceiverId[0].Mid(SerialPrefixChars));
            const CString serials =
                !m_bSetAsBase ? Formatted(L"TALMO,SETGPRS,%s,%s\r\n", own, p.strBaseNumber)
                              : Formatted(L"TALMO,SETGPRS,%s,%s\r\n", p.strBaseNumber, p.strBaseNumber);
            // The command and the reply are the same for both links; just the status texts differ.
            if (p.nLinkKind == Cdma)
                QueueStep(serials, L"TALMO,SETGPRS,OK", L"设置CDMA连接串号...", L"设置CDMA连接串号成功!",
                          L"设置CDMA连接串号超时!");
            else
                QueueStep(serials, L"TALMO,SETGPRS,OK", L"设置GPRS连接串号...", L"设置GPRS连接串号成功!",
                          L"设置GPRS连接串号超时!");
        } else if (p.nWorkMode == Ntrip) {
            QueueStep(Formatted(L"TALMO,USER,%s:%s\r\n", p.strUser, p.strPassword), L"TALMO,USER,OK",
                      L"设置用户和密码...", L"设置用户和密码成功!", L"设置用户和密码超时!");
        }
    }
    // Queued last, after all the settings it is meant to save.
    QueueStep(L"TALMO,SAVECONFIG,\r\n", L"TALMO,SAVECONFIG,OK", L"保存设置...", L"保存设置成功!",
              L"保存设置超时!");
    m_strFinal = L"设置所有参数完毕!";
    StartNextStep();
}

void CGprsModuleDlg::OnList() {
    if (platform::ShowMessageBox(L"确定执行\"列表\"操作吗?", L"提示", MB_YESNO) != IDYES)
        return;
    if (!BeginAction(Action::List))
        return;
    // Set before the first command goes out. The flag outlives the queue: after the last step the
    // buttons come back, while the table lines may still be arriving, and HandleSourceTable clears
    // it at the end of the table.
    m_bListing = true;
    m_bTable = false;
    m_nTableEntries = 0;
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_GPRS_DOMAIN)))
        list->ResetContent();
    QueueStep(L"TALMO,IPSET,,,\r\n", L"TALMO,IPSET,OK", L"设置IP,端口和域...", L"设置IP,端口和域成功!",
              L"设置IP,端口和域超时!");
    QueueStep(L"TALMO,CLOSE\r\n", L"TALMO,CLOSE", L"关闭连接...", L"关闭连接成功!", L"关闭连接超时!");
    // The restart is the last command; no further one asks for the table, whose lines are picked
    // up as they come in.
    QueueStep(L"TALMO,RESET,ON\r\n", L"TALMO,RESET,OK", L"模块重启...", L"模块重启成功!", L"模块重启超时!");
    m_strFinal = L"接收列表数据...";
    // The empty server is what the list step sends; the settings block keeps its own.
    m_pendingBlock = m_settings;
    m_pendingBlock.strIp.Empty();
    m_pendingBlock.strPort.Empty();
    m_pendingBlock.strDomain.Empty();
    StartNextStep();
}

void CGprsModuleDlg::OnConnect() {
    if (!BeginAction(Action::Connect))
        return;
    QueueStep(L"TALMO,CLOSE\r\n", L"TALMO,CLOSE", L"断开连接...", L"断开连接成功!", L"断开连接超时!");
    // BeginAction has just reset m_nLinkKind to the value in m_settings, so the link last read or
    // acknowledged decides here, not a new choice in the combo box that was not set yet.
    if (m_nLinkKind == Gsm)
        QueueStep(L"TALMO,OPEN\r\n", L"CONNECT", L"进行连接...", L"连接成功!", L"连接超时!", GsmOpenRetries);
    else
        QueueStep(L"TALMO,OPEN\r\n", L"TALMO,OPEN", L"进行连接...", L"连接成功!", L"连接超时!",
                  NetOpenRetries);
    // With no final text the status line keeps the last step's own success or time-out message.
    m_strFinal.Empty();
    StartNextStep();
}

void CGprsModuleDlg::OnDisconnect() {
    if (!BeginAction(Action::Disconnect))
        return;
    QueueStep(L"TALMO,CLOSE\r\n", L"TALMO,CLOSE", L"断开连接...", L"断开连接成功!", L"断开连接超时!");
    m_strFinal.Empty();
    StartNextStep();
}

// Called to begin a sequence and again after each success or time-out. The current command is
// emptied first, so a late reply to the finished step matches nothing. An empty queue ends the
// sequence: the final text is shown if there is one, and the buttons come back.
void CGprsModuleDlg::StartNextStep() {
    m_current = korvel::CModuleCommand();
    if (m_steps.empty()) {
        if (!m_strFinal.IsEmpty())
            ShowStatus(m_strFinal);
        EnableButtons(TRUE);
        return;
    }
    m_current = m_steps.front();
    m_steps.pop_front();
    // The result of the write is not looked at; as long as no reply comes, OnTimer sends the
    // command again.
    m_frame.GetCommPort().SendCommand(m_current.strCommand);
    ShowStatus(m_current.strWord);
}

// Drives repeats and time-outs. A budget of 3 goes 2 (sent), 1, 0 (sent), -1 on four ticks, and
// the fifth reports the time-out. In general a budget of n ends at tick n + 2. When no command is
// pending and the queue is empty, the tick does nothing.
void CGprsModuleDlg::OnTimer(UINT_PTR id) {
    if (id != TimerId)
        return;
    if (!m_current.IsPending() && m_steps.empty())
        return;
    if (m_current.nBudget < 0) {
        // A time-out does not end the sequence.
        ShowStatus(m_current.strTimeout);
        StartNextStep();
        return;
    }
    --m_current.nBudget;
    // Every second tick repeats the command. On the tick that reaches -1 nothing is sent, because
    // -1 % 2 is -1 in C++.
    if (m_current.nBudget % 2 == 0)
        m_frame.GetCommPort().SendCommand(m_current.strCommand);
}

// Chunks end anywhere, so the bytes are collected and just complete lines are handled. From
// "AB\r\nCD" the line "AB" is passed on and "CD" waits for the next chunk. Copying is required, as
// the buffer is valid only during the message.
LRESULT CGprsModuleDlg::OnSerialData(WPARAM bytes, LPARAM count) {
    if (!bytes || count <= 0)
        return 0;
    m_received.append(reinterpret_cast<const char *>(bytes), std::size_t(count));
    std::size_t consumed = 0;
    for (;;) {
        const std::size_t lf = m_received.find('\n', consumed);
        if (lf == std::string::npos)
            break;
        // A line counts when it has at least one character before a CR that precedes its LF; empty
        // lines and lines ended by LF alone are skipped.
        const std::size_t cr = m_received.find('\r', consumed);
        if (cr != std::string::npos && cr < lf && cr > consumed)
            HandleReply(platform::FromGbk(std::string_view(m_received).substr(consumed, cr - consumed)));
        consumed = lf + 1;
    }
    // The handled lines are removed once, after the loop, because consumed indexes into the
    // unchanged text. What remains has no LF; if it grows past the limit it is dropped, so a
    // stream without line ends cannot fill the memory.
    m_received.erase(0, consumed);
    if (m_received.size() > std::size_t(MaxPendingChars))
        m_received.clear();
    return 0;
}

// The module refuses a command with "TALMO,<word>,ERROR"; for some steps ("TALMO,CLOSE", "TALMO,OPEN") that
// line holds the expected reply too.
bool CGprsModuleDlg::IsRefusal(const CString &line) const {
    // Cuts the command after its second word, at the second comma or else at the CR: both
    // "TALMO,IPSET,a,b,c\r\n" and "TALMO,CLOSE\r\n" are cut at index 11, giving
    // "TALMO,IPSET,ERROR" and "TALMO,CLOSE,ERROR" to look for.
    const CString &command = m_current.strCommand;
    int end = command.Find(L',');
    if (end >= 0)
        end = command.Find(L',', end + 1);
    const int cr = command.Find(L'\r');
    if (end < 0 || (cr >= 0 && cr < end))
        end = cr < 0 ? command.GetLength() : cr;
    return line.Find(command.Left(end) + L",ERROR") >= 0;
}

// A matching line completes the current step and starts the next. A refusal does not end the step;
// it stays pending, is repeated by OnTimer and finally times out.
void CGprsModuleDlg::HandleReply(const CString &line) {
    if (m_current.IsPending() && line.Find(m_current.strReply) >= 0 && !IsRefusal(line)) {
        bool complete = true;
        if (m_current.strReply == L"TALMO,ALL") {
            // A line that ParseReadAll rejects leaves the step pending, so OnTimer asks for the
            // settings again.
            complete = m_settings.ParseReadAll(line) >= 0;
            if (complete) {
                ShowSettings();
                EnableButtons(TRUE);
            }
        } else {
            ApplyReply(line);
        }
        if (complete) {
            ShowStatus(m_current.strSuccess);
            StartNextStep();
        }
    }
    // Table lines are not replies to a step, so every line is offered here as well.
    HandleSourceTable(line);
}

// Takes over from the pending block just the group that this reply acknowledges. CDMA is also set
// up with TALMO,MODEGPRS, so the link kind has to come from the block; the reply cannot tell the
// two apart.
void CGprsModuleDlg::ApplyReply(const CString &line) {
    korvel::CModuleSettings &s = m_settings;
    const korvel::CModuleSettings &p = m_pendingBlock;
    if (line.Find(L"TALMO,MODEGSM,OK") >= 0 || line.Find(L"TALMO,MODEGPRS,OK") >= 0) {
        s.nLinkKind = p.nLinkKind;
    } else if (line.Find(L"TALMO,MODETALMO,OK") >= 0 || line.Find(L"TALMO,MODEVRS,OK") >= 0 ||
               line.Find(L"TALMO,MODENTRIP,OK") >= 0) {
        s.nWorkMode = p.nWorkMode;
    } else if (line.Find(L"TALMO,SETGSM,OK") >= 0) {
        s.strBasePhone = p.strBasePhone;
    } else if (line.Find(L"TALMO,IPSET,OK") >= 0) {
        s.strIp = p.strIp;
        s.strPort = p.strPort;
        s.strDomain = p.strDomain;
    } else if (line.Find(L"TALMO,SETGPRS,OK") >= 0) {
        s.strBaseNumber = p.strBaseNumber;
    } else if (line.Find(L"TALMO,USER,OK") >= 0) {
        s.strUser = p.strUser;
        s.strPassword = p.strPassword;
    }
}

// Collects the caster's source table into the domain list. The STR records count only between the
// header line and ENDSOURCETABLE, and up to MaxTableEntries of them.
void CGprsModuleDlg::HandleSourceTable(const CString &line) {
    if (!m_bListing)
        return;
    auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_GPRS_DOMAIN));
    if (line.Find(L"SOURCETABLE 200 OK") >= 0) {
        m_bTable = true;
        ShowStatus(L"开始读取域名列表...");
    } else if (line.Find(L"ENDSOURCETABLE") >= 0) {
        m_bListing = m_bTable = false;
        ShowStatus(L"读取域名列表完毕!");
        // Preselects the first entry. The combo box sorts, so this is the first in sort order, not
        // the first received.
        if (list && list->GetCount() > 0) {
            list->GetLBText(0, m_strDomain);
            list->SetWindowText(m_strDomain);
        }
        EnableButtons(TRUE);
    } else if (m_bTable && line.Find(L"STR;") >= 0 && m_nTableEntries < MaxTableEntries) {
        const CString rest = line.Mid(line.Find(L"STR;") + 4);
        CString fields[3];
        int field = 0, start = 0;
        // Takes the first three fields after "STR;". The index runs one past the last character,
        // so a final field without a semicolon is taken too; the length test comes first and keeps
        // rest[i] within the text.
        for (int i = 0; i <= rest.GetLength() && field < 3; ++i) {
            if (i == rest.GetLength() || rest[i] == L';') {
                fields[field++] = rest.Mid(start, i - start).Left(MaxEntryChars);
                start = i + 1;
            }
        }
        // "MP1;City;RTCM 3;..." becomes "MP1/City/RTCM 3", and an empty field is left out together
        // with its slash. OnSet relies on this form when it cuts at the first slash.
        CString entry = fields[0];
        for (int k = 1; k < 3; ++k)
            if (!fields[k].IsEmpty())
                entry += L"/" + fields[k];
        if (list && !entry.IsEmpty()) {
            list->AddString(entry);
            ++m_nTableEntries;
        }
    }
}

// Common exit. The timer stops first so that no pending command is repeated, and the port stops
// sending bytes here. If the port is open, the receiver gets the switch command once more, with
// "C0". EndDialog comes last.
void CGprsModuleDlg::Leave(int result) {
    KillTimer(TimerId);
    CCommPort &port = m_frame.GetCommPort();
    port.ClearMonitorWindow();
    if (port.IsOpen())
        port.SendBinaryCommand(SwitchPortCommand, L"C0");
    EndDialog(result);
}

// Does not call the base version, so the fields are neither read nor checked; values that were
// typed but not set are dropped.
void CGprsModuleDlg::OnOK() {
    Leave(IDOK);
}

void CGprsModuleDlg::OnCancel() {
    Leave(IDCANCEL);
}

// Covers a window that is destroyed without passing through Leave: the port must not keep the
// handle of a window that is gone.
void CGprsModuleDlg::OnDestroy() {
    m_frame.GetCommPort().ClearMonitorWindow();
    CDialog::OnDestroy();
}

void RegisterGprsModuleDialog() {
    using platform::kEditStyle;
    // Link and mode can just be picked, so their index belongs to a filled list. The domain box is
    // CBS_DROPDOWN instead, so a mount point can also be typed without fetching a list.
    constexpr DWORD DropList = CBS_DROPDOWNLIST | WS_VSCROLL;
    const platform::DialogTemplate dialogs[] = {
        {IDD_GPRS_MODULE,
         L"TalmoGPRS模块设置",
         0,
         0,
         180,
         126,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_STATIC, L"连接方式:", IDC_LABEL, 4, 4, 34, 9, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_GPRS_LINK, 40, 2, 50, 60, DropList},
             {WC_STATIC, L"工作模式:", IDC_LABEL, 94, 4, 30, 9, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_GPRS_MODE, 126, 2, 52, 60, DropList},
             {WC_STATIC, L"IP:", IDC_LABEL, 4, 18, 34, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_GPRS_IP, 40, 16, 50, 12, kEditStyle},
             {WC_STATIC, L"端口:", IDC_LABEL, 94, 18, 30, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_GPRS_PORT, 126, 16, 52, 12, kEditStyle},
             {WC_STATIC, L"域名:", IDC_LABEL, 4, 32, 34, 9, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_GPRS_DOMAIN, 40, 30, 138, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL},
             {WC_STATIC, L"用户:", IDC_LABEL, 4, 46, 34, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_GPRS_USER, 40, 44, 50, 12, kEditStyle},
             {WC_STATIC, L"密码:", IDC_LABEL, 94, 46, 30, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_GPRS_PASSWORD, 126, 44, 52, 12, kEditStyle | ES_PASSWORD},
             {WC_STATIC, L"基站机号:", IDC_LABEL, 4, 60, 34, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_GPRS_BASE_NUMBER, 40, 58, 50, 12, kEditStyle},
             {WC_STATIC, L"基站电话:", IDC_LABEL, 94, 60, 30, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_GPRS_BASE_PHONE, 126, 58, 52, 12, kEditStyle},
             {WC_BUTTON, L"设为基站", IDC_GPRS_SET_AS_BASE, 4, 73, 60, 10, BS_AUTOCHECKBOX},
             {WC_STATIC, L"状态:", IDC_LABEL, 4, 85, 20, 9, SS_LEFT},
             {WC_STATIC, L"", IDC_GPRS_STATUS, 26, 85, 152, 9, SS_LEFT},
             {WC_BUTTON, L"读取", IDC_GPRS_READ, 4, 96, 32, 12, BS_PUSHBUTTON},
             {WC_BUTTON, L"设置", IDC_GPRS_SET, 39, 96, 32, 12, BS_PUSHBUTTON},
             {WC_BUTTON, L"列表", IDC_GPRS_LIST, 74, 96, 32, 12, BS_PUSHBUTTON},
             {WC_BUTTON, L"连接", IDC_GPRS_CONNECT, 109, 96, 32, 12, BS_PUSHBUTTON},
             {WC_BUTTON, L"断开", IDC_GPRS_DISCONNECT, 144, 96, 32, 12, BS_PUSHBUTTON},
             {WC_BUTTON, L"退出", IDOK, 70, 110, 40, 13, BS_DEFPUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
