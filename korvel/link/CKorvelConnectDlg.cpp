/*
 * Adapts the shared connection dialog to a module that borrows the main frame's receiver port. The
 * constructor hands the base class its texts, rates and bind limits in one form, and the overrides
 * give it the port, the RTS line and the writes. ReopenForModule is the one way to the module, for
 * a scan as for binding, and it makes this window the port's monitor. Hosts go to a file as they
 * are found and are read back by OnInitDialog, so both must keep the same line form and GBK
 * encoding.
 */
#include "korvel/link/CKorvelConnectDlg.h"

#include "korvel/link/CCommPort.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"

namespace {

const std::vector<const wchar_t *> kRates = {L"4800", L"9600", L"19200", L"38400", L"57600", L"115200"};
constexpr int kBindRepeats = 15;
constexpr int kBindRange = 15;

constexpr const wchar_t *kScanPortFailed = L"串口打开失败，请检查是否被占用!";
constexpr const wchar_t *kBindPortFailed = L"打开串口失败，请检查!";
constexpr const wchar_t *kWriteFailed = L"写入端口失败!";
constexpr const wchar_t *kInquiryDone = L"搜索蓝牙成功!";

ConnectSetupForm KorvelForm() {
    ConnectSetupForm form;
    form.dialog = IDD_KORVEL_CONNECT;
    form.rates = kRates;
    form.bindRepeats = kBindRepeats;
    form.bindRange = kBindRange;
    form.bindEndsAtOnce = true;
    form.scanPortFailed = kScanPortFailed;
    form.inquiryDone = kInquiryDone;
    return form;
}

} // namespace

BEGIN_MESSAGE_MAP(CKorvelConnectDlg, CConnectSetupDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvelConnectDlg::CKorvelConnectDlg(CCommPort &port, CWnd *parent)
    : CConnectSetupDlg(parent, nullptr, KorvelForm()), m_port(port) {}

CKorvelConnectDlg::~CKorvelConnectDlg() = default;

BOOL CKorvelConnectDlg::OnInitDialog() {
    CConnectSetupDlg::OnInitDialog();
    // The hosts of the last scan: "address,shown text" lines (a line cut at its CR).
    std::string bytes;
    if (platform::ReadWholeFile(kHostFile, bytes)) {
        const CString text = platform::FromGbk(bytes);
        int start = 0;
        while (start < text.GetLength()) {
            int end = text.Find(L'\n', start);
            if (end < 0)
                end = text.GetLength();
            CString line = text.Mid(start, end - start);
            const int cr = line.Find(L'\r');
            if (cr >= 0)
                line = line.Left(cr);
            const int comma = line.Find(L',');
            // Only the first comma divides: "A1,Rover,2" gives the address "A1" and the text
            // "Rover,2". A line without a comma (-1) or with nothing before it (0) is skipped.
            if (comma > 0)
                AddHost(line.Left(comma), line.Mid(comma + 1));
            start = end + 1;
        }
    }
    return TRUE;
}

// The port belongs to the frame and outlives this window, so it must let go of the handle before
// the window is gone.
void CKorvelConnectDlg::OnDestroy() {
    m_port.ClearMonitorWindow();
    CConnectSetupDlg::OnDestroy();
}

// Closes even a port that is already the module's, so the rate is certain to be kModuleBaud. On
// failure the former connection is already closed.
bool CKorvelConnectDlg::ReopenForModule() {
    if (m_port.IsOpen())
        m_port.ClosePort();
    if (!m_port.OpenComPort(kModulePort, kModuleBaud))
        return false;
    m_port.SetMonitorWindow(GetSafeHwnd());
    return true;
}

bool CKorvelConnectDlg::IsModulePortOpen() const {
    return m_port.IsOpen() && m_port.GetPortNumber() == kModulePort;
}

// A scan always takes the module's own port and rate, whatever the box shows.
bool CKorvelConnectDlg::OpenModulePort(int) {
    return ReopenForModule();
}

void CKorvelConnectDlg::CloseModulePort() {
    m_port.ClearMonitorWindow();
    m_port.ClosePort();
}

void CKorvelConnectDlg::SetModuleLine(bool raised) {
    m_port.EscapeRts(raised ? SETRTS : CLRRTS);
}

// The length is that of the converted bytes, since a Chinese character takes two in GBK. A write
// that takes fewer bytes counts as failed.
bool CKorvelConnectDlg::WriteToModule(const CString &text) {
    const std::string bytes = platform::ToGbk(text);
    if (m_port.Write(reinterpret_cast<const BYTE *>(bytes.data()), int(bytes.size())) == int(bytes.size()))
        return true;
    AfxMessageBox(kWriteFailed);
    return false;
}

// Unlike OpenModulePort, which only returns false, this shows its own message.
bool CKorvelConnectDlg::PrepareBindPort() {
    if (ReopenForModule())
        return true;
    AfxMessageBox(kBindPortFailed);
    return false;
}

void CKorvelConnectDlg::OnHostFound(const CStringPair &host, bool first) {
    const std::string line = platform::ToGbk(host.first + L"," + host.second + L"\r\n");
    // The first host of a scan starts the file anew.
    if (first)
        platform::SaveFileAtomically(kHostFile, line);
    else
        platform::AppendToFile(kHostFile, line);
}

// A missing kind list counts as no cable, which leaves the rates disabled.
void CKorvelConnectDlg::EnableBaudRate() {
    const auto *kinds = dynamic_cast<const CComboBox *>(GetDlgItem(IDC_CONNECT_KIND));
    const bool cable = kinds && kinds->GetCurSel() == KindCable;
    const bool byKind = IsDlgButtonChecked(IDC_CONNECT_BY_KIND) != 0;
    if (CWnd *rates = GetDlgItem(IDC_CONNECT_BAUD))
        rates->EnableWindow(cable && byKind ? TRUE : FALSE);
}
