/*
 * Shows the live position and lets the user take it twice, before and after an RTK reset, so that
 * the two can be compared. WM_VERIFY_POSITION brings a receiver state that is copied into m_state;
 * the buttons work from that last copy and do not ask the receiver for a position. The intended
 * order is OnGetBefore, OnVerify, OnGetAfter, and each of them goes through Fixed first. The
 * CString members hold what is displayed, and UpdateData(FALSE) writes them all to the controls.
 */
#include "korvel/link/CDataVerifyDlg.h"

#include "korvel/link/CCommPort.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/ScreenHost.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "points/SolutionState.h"

#include <cwchar>

namespace {

// Wait after each reset command. OnVerify sends two, so it holds the user-interface thread for
// about one second.
constexpr DWORD ResetPauseMs = 500;

// Reads a displayed text back as a number. wcstod gives 0 for an empty text and stops at the first
// character that does not belong to the number.
double Number(const CString &text) {
    return std::wcstod(text.GetString(), nullptr);
}

// Rounds to three decimals: 12.34567 becomes "12.346". PDOP, which is not a length, goes through
// it too.
CString Millimetres(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDataVerifyDlg, CDialog)
ON_MESSAGE(WM_VERIFY_POSITION, OnVerifyPosition)
ON_BN_CLICKED(IDC_VERIFY_BEFORE, OnGetBefore)
ON_BN_CLICKED(IDC_VERIFY_AFTER, OnGetAfter)
ON_BN_CLICKED(IDC_VERIFY_RESET, OnVerify)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDataVerifyDlg::CDataVerifyDlg(CCommPort *port, CWnd *parent)
    : CDialog(IDD_DATA_VERIFY, parent), m_pPort(port) {}

// Ties each control to its member in both directions. The table holds pointers to the members, so
// a new field needs a row here and a control in the template below.
void CDataVerifyDlg::DoDataExchange(CDataExchange *dx) {
    const struct {
        UINT id;
        CString *text;
    } texts[] = {
        {IDC_VERIFY_LIVE_X, &m_strLiveX},
        {IDC_VERIFY_LIVE_Y, &m_strLiveY},
        {IDC_VERIFY_LIVE_H, &m_strLiveH},
        {IDC_VERIFY_TIME, &m_strTime},
        {IDC_VERIFY_STATUS, &m_strStatus},
        {IDC_VERIFY_PDOP, &m_strPdop},
        {IDC_VERIFY_RMSH, &m_strRmsh},
        {IDC_VERIFY_RMSV, &m_strRmsv},
        {IDC_VERIFY_BEFORE_X, &m_strBeforeX},
        {IDC_VERIFY_BEFORE_Y, &m_strBeforeY},
        {IDC_VERIFY_BEFORE_H, &m_strBeforeH},
        {IDC_VERIFY_AFTER_X, &m_strAfterX},
        {IDC_VERIFY_AFTER_Y, &m_strAfterY},
        {IDC_VERIFY_AFTER_H, &m_strAfterH},
        {IDC_VERIFY_DX, &m_strDx},
        {IDC_VERIFY_DY, &m_strDy},
        {IDC_VERIFY_DH, &m_strDh},
    };
    for (const auto &t : texts)
        DDX_Text(dx, int(t.id), *t.text);
}

BOOL CDataVerifyDlg::OnInitDialog() {
    // The base call comes first; the window is announced to the screen host only afterwards, when
    // the controls that ShowLiveValues fills are there.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    if (ScreenHost())
        ScreenHost()->SetVerifyWindow(GetSafeHwnd());
    return TRUE;
}

// Takes the handle back while the window still exists, so that the host does not go on sending
// positions to a destroyed window.
void CDataVerifyDlg::OnDestroy() {
    if (ScreenHost())
        ScreenHost()->SetVerifyWindow(nullptr);
    CDialog::OnDestroy();
}

// The message carries a pointer to the state. It is copied whole, so nothing here depends on the
// sender's object after the return. A null pointer leaves the last state in place and just shows
// it again.
LRESULT CDataVerifyDlg::OnVerifyPosition(WPARAM state, LPARAM) {
    if (state)
        m_state = *reinterpret_cast<const CReceiverState *>(state);
    ShowLiveValues();
    return 0;
}

// Rebuilds the live texts from m_state. The final UpdateData(FALSE) also rewrites the taken
// positions and the differences from their members, which is how a change made there without its
// own update reaches the screen.
void CDataVerifyDlg::ShowLiveValues() {
    m_strLiveX = Millimetres(m_state.dX);
    m_strLiveY = Millimetres(m_state.dY);
    m_strLiveH = Millimetres(m_state.dH);
    m_strTime.Format(L"%02d:%02d:%02d", m_state.nHour, m_state.nMinute, m_state.nSecond);
    // The count is padded to two digits in front of the solution text: nSatUsed 9 gives "(09)" and
    // then strSolution.
    m_strStatus.Format(L"(%02d)%s", m_state.nSatUsed, m_state.strSolution.GetString());
    m_strPdop = Millimetres(m_state.dPdop);
    m_strRmsh = Millimetres(m_state.dLatSigma);
    m_strRmsv = Millimetres(m_state.dHgtSigma);
    UpdateData(FALSE);
}

// Common gate of the three buttons. It judges the state of the last WM_VERIFY_POSITION; if that
// was not fixed, it shows the caller's text and returns false, and the caller leaves its fields as
// they were.
bool CDataVerifyDlg::Fixed(const wchar_t *refusal) const {
    if (m_state.nSolution == kStateFixed)
        return true;
    platform::ShowMessageBox(refusal, L"提示", MB_OK);
    return false;
}

// Takes the last received position as the reference. The "后" texts stay as they are; just the
// differences are emptied.
void CDataVerifyDlg::OnGetBefore() {
    if (!Fixed(L"请在状态为固定解后再获取!"))
        return;
    m_strBeforeX = Millimetres(m_state.dX);
    m_strBeforeY = Millimetres(m_state.dY);
    m_strBeforeH = Millimetres(m_state.dH);
    // The differences were those of the position taken before this one: they go until 后 is taken again.
    m_strDx.Empty();
    m_strDy.Empty();
    m_strDh.Empty();
    UpdateData(FALSE);
}

// The differences are computed from the rounded texts, so they agree with the numbers on the
// screen: 100.1234 and 100.1267 show as 100.123 and 100.127 and give 0.004, where the unrounded
// values would give 0.003.
void CDataVerifyDlg::OnGetAfter() {
    if (!Fixed(L"请在状态为固定解后再获取!"))
        return;
    m_strAfterX = Millimetres(m_state.dX);
    m_strAfterY = Millimetres(m_state.dY);
    m_strAfterH = Millimetres(m_state.dH);
    // Without a "前" position its empty texts read 0: the differences are then the after coordinates.
    m_strDx = Millimetres(Number(m_strAfterX) - Number(m_strBeforeX));
    m_strDy = Millimetres(Number(m_strAfterY) - Number(m_strBeforeY));
    m_strDh = Millimetres(Number(m_strAfterH) - Number(m_strBeforeH));
    UpdateData(FALSE);
}

void CDataVerifyDlg::OnVerify() {
    if (!Fixed(L"请在状态为固定解后再验证!"))
        return;
    // Drops the second position, since it belongs to an earlier solution. The emptied texts appear
    // with the next UpdateData(FALSE), normally at the next live position.
    m_strAfterX.Empty();
    m_strAfterY.Empty();
    m_strAfterH.Empty();
    // Twice, half a second apart: the receiver drops its RTK solution and fixes again.
    for (int i = 0; i < 2; ++i) {
        if (m_pPort)
            m_pPort->SendCommand(L"rtkcommand reset\r\n");
        ::Sleep(ResetPauseMs);
    }
}

void RegisterDataVerifyDialog() {
    // Every result field is read-only, so UpdateData(FALSE) at each epoch cannot overwrite
    // anything typed. The captions and group boxes share IDC_LABEL because no code addresses them
    // individually.
    constexpr DWORD ReadOnly = platform::kReadOnlyEditStyle;
    const platform::DialogTemplate dialogs[] = {
        {IDD_DATA_VERIFY,
         L"数据验证",
         0,
         0,
         181,
         118,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_BUTTON, L"实时数据", IDC_LABEL, 2, 0, 177, 42, BS_GROUPBOX},
             {WC_STATIC, L"x:", IDC_LABEL, 6, 9, 10, 9, 0},
             {WC_STATIC, L"", IDC_VERIFY_LIVE_X, 16, 9, 56, 9, 0},
             {WC_STATIC, L"y:", IDC_LABEL, 6, 19, 10, 9, 0},
             {WC_STATIC, L"", IDC_VERIFY_LIVE_Y, 16, 19, 56, 9, 0},
             {WC_STATIC, L"h:", IDC_LABEL, 6, 29, 10, 9, 0},
             {WC_STATIC, L"", IDC_VERIFY_LIVE_H, 16, 29, 56, 9, 0},
             {WC_STATIC, L"Time:", IDC_LABEL, 74, 9, 20, 9, 0},
             {WC_STATIC, L"", IDC_VERIFY_TIME, 94, 9, 34, 9, 0},
             {WC_STATIC, L"状态:", IDC_LABEL, 74, 19, 20, 9, 0},
             {WC_STATIC, L"", IDC_VERIFY_STATUS, 94, 19, 40, 9, 0},
             {WC_STATIC, L"PDOP:", IDC_LABEL, 74, 29, 20, 9, 0},
             {WC_STATIC, L"", IDC_VERIFY_PDOP, 94, 29, 34, 9, 0},
             {WC_STATIC, L"Rmsh:", IDC_LABEL, 134, 9, 20, 9, 0},
             {WC_STATIC, L"", IDC_VERIFY_RMSH, 154, 9, 24, 9, 0},
             {WC_STATIC, L"Rmsv:", IDC_LABEL, 134, 19, 20, 9, 0},
             {WC_STATIC, L"", IDC_VERIFY_RMSV, 154, 19, 24, 9, 0},
             {WC_BUTTON, L"前", IDC_LABEL, 2, 43, 86, 58, BS_GROUPBOX},
             {WC_STATIC, L"x:", IDC_LABEL, 6, 53, 8, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_BEFORE_X, 15, 52, 70, 11, ReadOnly},
             {WC_STATIC, L"y:", IDC_LABEL, 6, 65, 8, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_BEFORE_Y, 15, 64, 70, 11, ReadOnly},
             {WC_STATIC, L"h:", IDC_LABEL, 6, 77, 8, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_BEFORE_H, 15, 76, 70, 11, ReadOnly},
             {WC_BUTTON, L"获取", IDC_VERIFY_BEFORE, 24, 88, 40, 12, BS_PUSHBUTTON},
             {WC_BUTTON, L"后", IDC_LABEL, 91, 43, 88, 58, BS_GROUPBOX},
             {WC_STATIC, L"x:", IDC_LABEL, 95, 53, 8, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_AFTER_X, 104, 52, 72, 11, ReadOnly},
             {WC_STATIC, L"y:", IDC_LABEL, 95, 65, 8, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_AFTER_Y, 104, 64, 72, 11, ReadOnly},
             {WC_STATIC, L"h:", IDC_LABEL, 95, 77, 8, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_AFTER_H, 104, 76, 72, 11, ReadOnly},
             {WC_BUTTON, L"获取", IDC_VERIFY_AFTER, 114, 88, 40, 12, BS_PUSHBUTTON},
             {WC_STATIC, L"Dx:", IDC_LABEL, 2, 105, 12, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_DX, 14, 104, 36, 11, ReadOnly},
             {WC_STATIC, L"Dy:", IDC_LABEL, 52, 105, 12, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_DY, 64, 104, 36, 11, ReadOnly},
             {WC_STATIC, L"Dh:", IDC_LABEL, 102, 105, 12, 9, 0},
             {WC_EDIT, L"", IDC_VERIFY_DH, 114, 104, 30, 11, ReadOnly},
             {WC_BUTTON, L"验证", IDC_VERIFY_RESET, 147, 103, 32, 13, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
