/*
 * Runs the connection settings dialog and, for the built-in Bluetooth module, an exchange of AT
 * commands over a serial port. Scan, stop and connect queue commands; StartNextCommand makes one
 * current, OnTimer rewrites it, and a matching line in OnReplyLine or an exhausted counter ends
 * it. Received bytes come in through OnSerialMessage and are cut into lines by OnSerialData. Two
 * flags steer both timer and reply handling: m_bInquiry while hosts are being reported, and
 * m_bAddressPending while a bind awaits its answer, which takes precedence. The list box and
 * m_hosts must stay in the same order, since the chosen row picks the address to bind.
 */
#include "receiver/ui/CConnectSetupDlg.h"
#include "common/SettingsLayouts.h"

#include "platform/Clock.h"
#include "platform/ComPort.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "platform/ui/CComboBox.h"
#include "receiver/CReceiverLink.h"

#include <cwchar>
#include <iterator>
#include <string>

using receiver::CAtCommand;

namespace {

// The order must match enum Kind: the row index in this list is what DDX_CBIndex stores in
// m_nPort.
constexpr const wchar_t *kKinds[] = {L"电缆", L"CF蓝牙", L"内置蓝牙"};
constexpr const wchar_t *kBaudRates[] = {L"110",   L"300",   L"600",    L"1200",   L"2400",
                                         L"4800",  L"9600",  L"14400",  L"19200",  L"38400",
                                         L"56000", L"57600", L"115200", L"128000", L"256000"};

constexpr const wchar_t *kModulePort = L"COM7:";
// The module's settle time after its port is closed.
constexpr DWORD kReleasePauseMs = 100;

// Progress: a scan runs over 0..80 (each command written moves it by 2), a bind over 0..10.
constexpr int kScanRange = 80;
// Added for each command written, rewrites included, so the bar also moves while the module stays
// silent.
constexpr int kSendStep = 2;
constexpr int kInquiryStep = 2;
// The bar jumps to these marks when a step is answered, and the next write adds its own step:
// after the check is answered it goes to 10, then to 12 as the role command is written.
constexpr int kCheckedPos = 10;
constexpr int kRolePos = 20;
// Received text that never ends a line is dropped once it is longer than this.
constexpr int kReceivedLimit = 300;

constexpr const wchar_t *kOk = L"OK";
constexpr const wchar_t *kAt = L"AT";
constexpr const wchar_t *kRoleCommand = L"AT+ROLE=1";
constexpr const wchar_t *kInquiryCommand = L"AT+INQ";
constexpr const wchar_t *kCancelCommand = L"AT+CANCEL";
constexpr const wchar_t *kBindCommand = L"AT+RADDR=";
constexpr const wchar_t *kHostTag = L"+INQRESU:";
constexpr const wchar_t *kInquiryDone = L"+INQCOMP";
constexpr const wchar_t *kLineEnd = L"\r\n";
// Repeats are counted in timer ticks of 2 s, so these numbers set how long a silent module is
// waited for.
constexpr int kCheckRepeats = 10;
constexpr int kRoleRepeats = 5;
constexpr int kInquiryRepeats = 30;
constexpr int kCancelRepeats = 10;

constexpr const wchar_t *kSearchTimeout = L"搜索蓝牙超时!";
constexpr const wchar_t *kSearchStopped = L"停止搜索!";
constexpr const wchar_t *kNoHost = L"没有搜索到主机，请选择其他方式进行连接！";
constexpr const wchar_t *kChooseHost = L"请选择需要连接的主机！";
constexpr const wchar_t *kModulePortClosed = L"关闭蓝牙端口!";
constexpr UINT kIdsInquiryDone = 50200;
constexpr const wchar_t *kInquiryDoneText = L"设置连接蓝牙地址成功";

// Ends the text with CR LF and expects "OK" in the reply. Texts left out stay empty, and
// ShowStatus ignores empty texts, so such a command leaves the status line alone.
CAtCommand Command(const wchar_t *text, int repeats, const wchar_t *start = L"", const wchar_t *success = L"",
                   const wchar_t *timeout = L"") {
    return CAtCommand(CString(text) + kLineEnd, kOk, repeats, start, success, timeout);
}

// The scan: check the module, make it the master, start the inquiry.
CAtCommand ScanCommand(int step) {
    switch (step) {
    case 0:
        return Command(kAt, kCheckRepeats, L"检查内置蓝牙...", L"存在内置蓝牙!", L"没有检测到内置蓝牙!");
    case 1:
        return Command(kRoleCommand, kRoleRepeats, L"设为主蓝牙模式...", L"设为主蓝牙模式成功!",
                       L"设为主蓝牙模式超时!");
    default:
        return Command(kInquiryCommand, kInquiryRepeats, L"搜索附近蓝牙...", L"开始搜索蓝牙...",
                       kSearchTimeout);
    }
}
// Must equal the number of steps in ScanCommand: its default branch is the inquiry, so a larger
// count would queue the inquiry twice.
constexpr int kScanSteps = 3;

// A control that the dialog template does not have is skipped, so a program's own template may
// leave some out.
void EnableItem(CWnd &dialog, int id, bool enable) {
    if (CWnd *item = dialog.GetDlgItem(id))
        item->EnableWindow(enable ? TRUE : FALSE);
}

} // namespace

BEGIN_MESSAGE_MAP(CConnectSetupDlg, CDialog)
ON_CBN_SELCHANGE(IDC_CONNECT_KIND, OnKindChanged)
ON_BN_CLICKED(IDC_CONNECT_BY_KIND, OnSelectByKind)
ON_BN_CLICKED(IDC_CONNECT_TYPED_PORT, OnSelectTypedPort)
ON_BN_CLICKED(IDC_CONNECT_SCAN, OnScan)
ON_BN_CLICKED(IDC_CONNECT_STOP, OnStop)
ON_WM_TIMER()
ON_MESSAGE(receiver::WM_SERIAL_DATA, OnSerialData)
END_MESSAGE_MAP()

CConnectSetupDlg::CConnectSetupDlg(CWnd *parent, receiver::CReceiverLink *link, ConnectSetupForm form)
    : CDialog(form.dialog, parent), m_pLink(link), m_form(std::move(form)) {
    // An empty list means the default rates; filling it here lets OnInitDialog use m_form.rates
    // without telling the two cases apart.
    if (m_form.rates.empty())
        m_form.rates.assign(std::begin(kBaudRates), std::end(kBaudRates));
}

CConnectSetupDlg::~CConnectSetupDlg() {
    // The port is closed before the dialog part of the object goes, so no data reaches it half destroyed.
    m_modulePort.Close();
}

void CConnectSetupDlg::OnSerialMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing is sent while there is no window. SendMessage returns only after OnSerialData has
    // copied the bytes, so the buffer behind wParam has to last no longer than this call.
    if (GetSafeHwnd())
        SendMessage(message, wParam, lParam);
}

BOOL CConnectSetupDlg::OnInitDialog() {
    // A kind outside the list (a new system record has 7) opens COM1 at the chosen rate, as "CF蓝牙"
    // does: the list shows that entry rather than nothing.
    if (m_nPort < KindCable || m_nPort > KindBuiltInBluetooth)
        m_nPort = KindCfBluetooth;
    // Both lists are filled before CDialog::OnInitDialog, because the data exchange it runs
    // selects entries in them.
    if (auto *kinds = dynamic_cast<CComboBox *>(GetDlgItem(IDC_CONNECT_KIND)))
        for (const wchar_t *kind : kKinds)
            kinds->AddString(kind);
    if (auto *rates = dynamic_cast<CComboBox *>(GetDlgItem(IDC_CONNECT_BAUD)))
        for (const wchar_t *rate : m_form.rates)
            rates->AddString(rate);
    CDialog::OnInitDialog();
    ShowWindow(SW_SHOWMAXIMIZED);
    CenterWindow();

    m_bAddressPending = 0;
    EnableItem(*this, IDC_CONNECT_SCAN, m_nPort == KindBuiltInBluetooth);
    EnableItem(*this, IDC_CONNECT_STOP, false);
    // Only one of the two inputs is open at a time; a mode other than 1, including the initial -1,
    // counts as port by kind.
    if (m_nComMode == 1)
        EnableItem(*this, IDC_CONNECT_KIND, false);
    else
        EnableItem(*this, IDC_CONNECT_PORT, false);
    EnableBaudRate();
    SetTimer(kTimerId, kTimerPeriodMs);
    return TRUE;
}

void CConnectSetupDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_CONNECT_PROGRESS, m_progress);
    DDX_Control(dx, IDC_CONNECT_HOSTS, m_hostList);
    DDX_CBIndex(dx, IDC_CONNECT_KIND, m_nPort);
    DDX_Text(dx, IDC_CONNECT_STATUS, m_strStatus);
    // The radio group starts at this button, so m_nComMode is 0 for port by kind and 1 for the
    // typed port.
    DDX_Radio(dx, IDC_CONNECT_BY_KIND, m_nComMode);
    DDX_Text(dx, IDC_CONNECT_PORT, m_nInputCom);
    const ValueRange ports = RangeOf(SystemFileLayout(), &CSystemRecord::nInputCom);
    DDV_MinMaxInt(dx, m_nInputCom, int(ports.low), int(ports.high));
    // A rate typed into the box is a whole number of bits a second, or the port would be opened at another
    // rate (its text read as a number) than the one kept.
    const auto *rates = dynamic_cast<const CComboBox *>(GetDlgItem(IDC_CONNECT_BAUD));
    // The low two style bits give the combo box type; the check is made only for the type with an
    // edit field and a drop-down list. The number read here is just for validation, and the text
    // itself is stored by DDX_CBString below.
    if (dx->m_bSaveAndValidate && rates && (rates->GetStyle() & 0x3) == CBS_DROPDOWN) {
        int rate = 0;
        DDX_Text(dx, IDC_CONNECT_BAUD, rate);
        DDV_MinMaxInt(dx, rate, int(kBaudRange.low), int(kBaudRange.high));
    }
    DDX_CBString(dx, IDC_CONNECT_BAUD, m_strBaud);
}

// --- kind and mode ---

void CConnectSetupDlg::OnKindChanged() {
    // The result is not needed: DoDataExchange reads the kind before the port number and the rate,
    // so m_nPort is already the new kind even if one of those is refused.
    UpdateData(TRUE);
    if (m_nPort == KindBuiltInBluetooth) {
        EnableItem(*this, IDC_CONNECT_SCAN, true);
        EnableItem(*this, IDC_CONNECT_STOP, false);
    } else {
        EnableItem(*this, IDC_CONNECT_SCAN, false);
    }
    EnableBaudRate();
}

// The fields are not read back here, so an EnableBaudRate override called from this handler or
// from OnSelectTypedPort finds m_nComMode as it was at the last data exchange.
void CConnectSetupDlg::OnSelectByKind() {
    EnableItem(*this, IDC_CONNECT_KIND, true);
    EnableItem(*this, IDC_CONNECT_PORT, false);
    EnableBaudRate();
}

void CConnectSetupDlg::OnSelectTypedPort() {
    EnableItem(*this, IDC_CONNECT_KIND, false);
    EnableItem(*this, IDC_CONNECT_PORT, true);
    EnableBaudRate();
}

void CConnectSetupDlg::ShowSearching(bool searching) {
    EnableItem(*this, IDC_CONNECT_SCAN, !searching);
    EnableItem(*this, IDC_CONNECT_KIND, !searching);
    EnableItem(*this, IDC_CONNECT_STOP, searching);
}

// --- the command queue ---

void CConnectSetupDlg::ShowStatus(const CString &text) {
    // An empty text keeps the previous message: the cancel command has no texts, so the message
    // OnStop shows stays visible while that command runs.
    if (text.IsEmpty())
        return;
    // The member is kept equal to the control, or a later data exchange towards the dialog would
    // bring back an older message.
    m_strStatus = text;
    SetDlgItemText(IDC_CONNECT_STATUS, text);
}

void CConnectSetupDlg::ClearCommands() {
    // The current command goes together with the queue; if it stayed, the timer would go on
    // writing it.
    m_current.Clear();
    m_commands.clear();
}

void CConnectSetupDlg::StartNextCommand() {
    // Cleared first, so that with an empty queue no command is held and the timer has nothing to
    // rewrite.
    m_current.Clear();
    if (m_commands.empty())
        return;
    m_current = m_commands.front();
    m_commands.pop_front();
    ShowStatus(m_current.m_strStart);
    SendCommand(m_current.m_strCommand);
}

void CConnectSetupDlg::SendCommand(const CString &text) {
    if (text.IsEmpty())
        return;
    m_progress.SetPos(m_progress.GetPos() + kSendStep);
    // A failed write is not reported: the command times out through its repeats.
    WriteToModule(text);
}

void CConnectSetupDlg::CommandTimedOut() {
    ShowStatus(m_current.m_strTimeout);
    // A command that times out does not stop the ones behind it: a scan whose check got no answer
    // still tries the role and the inquiry. The queue is tested before the next command is taken
    // from it, so the buttons return to idle only after the last one has failed.
    if (m_commands.empty() && m_nPort == KindBuiltInBluetooth)
        ShowSearching(false);
    StartNextCommand();
}

void CConnectSetupDlg::OnTimer(UINT_PTR id) {
    if (id != kTimerId)
        return;
    // A bind is handled before the inquiry, so the inquiry's progress and timeout stand still
    // while one is pending.
    if (m_bAddressPending) {
        if (!m_current.IsHeld())
            return;
        // The counter is tested before it is lowered, so 0 still writes once more: a counter of 10
        // gives eleven rewrites, and the twelfth tick takes the timeout path.
        if (m_current.m_nRepeat >= 0) {
            --m_current.m_nRepeat;
            SendCommand(m_current.m_strCommand);
            return;
        }
        // A bind without an answer also ends the dialog with IDOK, so the result alone does not
        // tell the caller that the module replied.
        ShowStatus(m_current.m_strTimeout);
        StartNextCommand();
        CloseModulePort();
        EndWithValues();
        return;
    }
    // While hosts are reported the bar serves as the clock. If each scan command was written once,
    // the inquiry leaves it at 22; 29 ticks bring it to 80 and the thirtieth would make 82, which
    // ends the search after about a minute. The port is closed here, whereas EndInquiry leaves it
    // open for the bind.
    if (m_bInquiry) {
        const int next = m_progress.GetPos() + kInquiryStep;
        if (next > kScanRange) {
            m_progress.SetPos(kScanRange);
            ShowStatus(kSearchTimeout);
            m_bInquiry = 0;
            ShowSearching(false);
            CloseModulePort();
        } else {
            m_progress.SetPos(next);
        }
    }
    if (!m_current.IsHeld())
        return;
    if (m_current.m_nRepeat >= 0) {
        --m_current.m_nRepeat;
        SendCommand(m_current.m_strCommand);
    } else {
        CommandTimedOut();
    }
}

// --- scan, stop, connect ---

int CConnectSetupDlg::ScanBaudRate() const {
    const auto *rates = dynamic_cast<const CComboBox *>(GetDlgItem(IDC_CONNECT_BAUD));
    if (!rates)
        return 0;
    CString text;
    // A row chosen in the list goes before m_strBaud, which OnScan has just refreshed through
    // UpdateData. Text that does not start with a number gives 0, which OnScan treats as a failure
    // to open the port.
    const int chosen = rates->GetCurSel();
    if (chosen >= 0)
        rates->GetLBText(chosen, text);
    else
        text = m_strBaud; // nothing chosen: the rate typed into the box
    return _wtoi(text);
}

void CConnectSetupDlg::OnScan() {
    if (!UpdateData(TRUE))
        return;
    // The receiver link is closed before the module's port is opened.
    if (m_pLink && m_pLink->IsOpen())
        m_pLink->Close();
    // The owner is set before the port is opened, so that replies reach this dialog from the first
    // byte.
    m_modulePort.SetOwner(this);
    m_progress.SetRange32(0, kScanRange);
    m_progress.SetPos(0);
    m_hostList.ResetContent();

    // A port still open from an earlier scan is used as it is, so the rate in the box matters only
    // when the port has to be opened.
    if (!IsModulePortOpen()) {
        const int rate = ScanBaudRate();
        if (rate <= 0 || !OpenModulePort(rate)) {
            AfxMessageBox(m_form.scanPortFailed);
            return;
        }
    }
    SetModuleLine(false);
    m_bInquiry = 0;
    m_bAddressPending = 0;
    // What is left of an earlier scan or cancel is dropped first, otherwise its replies would be
    // matched ahead of the new check command.
    ClearCommands();
    for (int step = 0; step < kScanSteps; ++step)
        m_commands.push_back(ScanCommand(step));
    StartNextCommand();
    ShowSearching(true);
}

void CConnectSetupDlg::OnStop() {
    // The queue is emptied before the cancel command is added, so the remaining scan steps are not
    // sent after it. With m_bInquiry at 0, host reports that still arrive are ignored.
    ClearCommands();
    m_bInquiry = 0;
    ShowStatus(kSearchStopped);
    SetModuleLine(false);
    m_commands.push_back(Command(kCancelCommand, kCancelRepeats));
    StartNextCommand();
    ShowSearching(false);
}

void CConnectSetupDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // The other kinds do not need the module, so a port left open by a scan is given back before
    // the dialog ends.
    if (m_nPort != KindBuiltInBluetooth) {
        ReleaseModulePort();
        EndWithValues();
        return;
    }
    if (m_hosts.empty()) {
        AfxMessageBox(kNoHost);
        return;
    }
    const int chosen = m_hostList.GetCurSel();
    // m_hosts is emptied only when an inquiry is accepted, while OnScan empties the list box at
    // once. In between there can be hosts without a row, and the missing selection is caught here.
    if (chosen < 0 || chosen >= int(m_hosts.size())) {
        AfxMessageBox(kChooseHost);
        return;
    }
    const CString bind = kBindCommand + m_hosts[std::size_t(chosen)].first + kLineEnd;
    if (!PrepareBindPort())
        return;
    // Set only after PrepareBindPort has agreed, and before the command is written, so that the
    // next "OK" is taken as the answer to the bind.
    m_bAddressPending = 1;
    SetModuleLine(false);
    ClearCommands();
    m_commands.push_back(CAtCommand(bind, kOk, m_form.bindRepeats, L"设置连接蓝牙地址",
                                    L"设置连接蓝牙地址成功!", L"设置连接蓝牙地址超时!"));
    StartNextCommand();
    // The range and position are set after the first write, which has already moved the bar by a
    // step; the bind therefore starts at 0 and only its rewrites move it.
    m_progress.SetRange32(0, m_form.bindRange);
    m_progress.SetPos(0);
    if (m_form.bindEndsAtOnce)
        EndWithValues();
}

bool CConnectSetupDlg::PrepareBindPort() {
    if (!IsModulePortOpen())
        AfxMessageBox(kModulePortClosed); // and the bind goes on: its writes fail and it times out
    return true;
}

void CConnectSetupDlg::OnHostFound(const CStringPair &, bool) {}

void CConnectSetupDlg::AddHost(const CString &address, const CString &shown) {
    // Row and entry are added together at the end. OnOK uses the row number as index into m_hosts,
    // so the list box must not sort its rows.
    m_hostList.AddString(shown);
    m_hosts.emplace_back(address, shown);
}

void CConnectSetupDlg::OnCancel() {
    ReleaseModulePort();
    CDialog::OnCancel();
}

void CConnectSetupDlg::ReleaseModulePort() {
    if (!IsModulePortOpen())
        return;
    // The line is raised while the port is still open, since it can no longer be set after the
    // close. The pause holds up the dialog's thread for its whole length.
    SetModuleLine(true);
    CloseModulePort();
    Sleep(kReleasePauseMs);
}

void CConnectSetupDlg::EndWithValues() {
    // The fields are read again, as they may have changed since the command was started; if one is
    // refused, the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

// --- replies ---

LRESULT CConnectSetupDlg::OnSerialData(WPARAM wParam, LPARAM lParam) {
    const auto *bytes = reinterpret_cast<const BYTE *>(wParam);
    for (LPARAM i = 0; bytes && i < lParam; ++i)
        m_strReceived += wchar_t(bytes[i]);

    // Every piece up to an LF that holds a CR is a line (its text before the CR); the piece after the
    // last LF stays for the next chunk unless it already holds its CR.
    CString tail;
    int start = 0;
    // For example, "OK\r\n+INQ" gives the line "OK" and keeps "+INQ"; when "COMP\r\n" follows, the
    // line "+INQCOMP" comes out. If a chunk ends right after the CR, the line is delivered at
    // once, and the LF that comes later forms an empty piece without a CR, which is dropped.
    while (start <= m_strReceived.GetLength()) {
        int end = m_strReceived.Find(L'\n', start);
        const bool last = end < 0;
        if (last)
            end = m_strReceived.GetLength();
        const CString piece = m_strReceived.Mid(start, end - start);
        const int cr = piece.Find(L'\r');
        if (cr >= 0) {
            if (cr > 0)
                OnReplyLine(piece.Left(cr));
        } else if (last) {
            tail = piece;
        }
        start = end + 1;
    }
    m_strReceived = tail.GetLength() > kReceivedLimit ? CString() : tail;
    return 0;
}

void CConnectSetupDlg::OnReplyLine(const CString &line) {
    // The expected text may stand anywhere in the line. After a match outside a bind the code runs
    // on to the inquiry part below, so the same line is also looked at there.
    if (m_current.IsHeld() && line.Find(m_current.m_strReply) >= 0) {
        // This refers into m_current, so it must not be used after StartNextCommand, which
        // replaces the current command.
        const CString &command = m_current.m_strCommand;
        if (m_bAddressPending) {
            m_progress.SetPos(m_form.bindRange);
            ShowStatus(m_current.m_strSuccess);
            StartNextCommand();
            m_bAddressPending = 0;
            EndWithValues();
            return;
        }
        if (command.Find(kRoleCommand) >= 0) {
            m_progress.SetPos(kRolePos);
        } else if (command.Find(kInquiryCommand) >= 0) {
            // Hosts of the previous scan are dropped only now that the module has accepted the new
            // inquiry; from here on report lines are read.
            m_bInquiry = 1;
            m_hosts.clear();
            // "AT" is contained in the other commands too, so the plain check is recognised last,
            // with the cancel command excluded by name.
            m_hostList.ResetContent();
        } else if (command.Find(kAt) >= 0 && command.Find(kCancelCommand) < 0) {
            m_progress.SetPos(kCheckedPos);
        }
        ShowStatus(m_current.m_strSuccess);
        StartNextCommand();
    }

    if (!m_bInquiry)
        return;
    const int tag = line.Find(kHostTag);
    if (tag >= 0) {
        // With "+INQRESU:A1,Rover,5" the report is "A1,Rover,5": the address is "A1", and the
        // shown text is cut at the next comma to "Rover".
        const CString report = line.Mid(tag + int(std::wcslen(kHostTag)));
        const int comma = report.Find(L',');
        if (comma < 0)
            return; // a report without the shown text is garbled
        CString shown = report.Mid(comma + 1);
        const int shownEnd = shown.FindOneOf(L"\r\n");
        if (shownEnd >= 0)
            shown = shown.Left(shownEnd);
        const int nextField = shown.Find(L',');
        if (nextField >= 0)
            shown = shown.Left(nextField);
        AddHost(report.Left(comma), shown);
        // The host is already stored, so a size of 1 marks the first of this scan. The reference
        // points into m_hosts, and an override that adds hosts itself may not use it afterwards.
        OnHostFound(m_hosts.back(), m_hosts.size() == 1);
    } else if (line.Find(kInquiryDone) >= 0) {
        EndInquiry();
    }
}

void CConnectSetupDlg::EndInquiry() {
    // The port stays open, because the bind command is written to it next.
    m_bInquiry = 0;
    ShowSearching(false);
    m_progress.SetPos(kScanRange);
    ShowStatus(m_form.inquiryDone ? m_form.inquiryDone
                                  : platform::StringTable::Find(kIdsInquiryDone, kInquiryDoneText));
}

// --- the module port ---

bool CConnectSetupDlg::IsModulePortOpen() const {
    return m_modulePort.IsOpen() != 0;
}

bool CConnectSetupDlg::OpenModulePort(int baudRate) {
    return m_modulePort.Open(kModulePort, baudRate) != 0;
}

void CConnectSetupDlg::CloseModulePort() {
    m_modulePort.Close();
}

void CConnectSetupDlg::SetModuleLine(bool raised) {
    // The modem line is DTR.
    m_modulePort.EscapeFunction(raised ? SETDTR : CLRDTR);
}

bool CConnectSetupDlg::WriteToModule(const CString &text) {
    // The commands are plain ASCII: one byte a character.
    std::string bytes;
    for (int i = 0; i < text.GetLength(); ++i)
        bytes += char(BYTE(text[i]));
    // A partial write counts as a failure: true means that all bytes were taken.
    return m_modulePort.Write(reinterpret_cast<const BYTE *>(bytes.data()), int(bytes.size())) ==
           int(bytes.size());
}
