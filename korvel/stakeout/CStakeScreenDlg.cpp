/*
 * Gives the stake-out screens their common behaviour, leaving the storing of a point and the
 * change of target to StorePoint and StepTarget in the derived class. The store and point view
 * buttons end in the same calls as their keys. Stylus moves and the zoom in and out buttons go to
 * m_screen, and a repaint follows only when it returns true. Stored points gather in
 * m_storedPoints, while m_storedLabels holds those drawn when they were stored. SetUpScreen has to
 * come before the drawing calls, since it attaches m_screen to its control.
 */
#include "korvel/stakeout/CStakeScreenDlg.h"

#include "korvel/screen/CKorvelReceiverInfoDlg.h"
#include "korvel/screen/ScreenHost.h"
#include "platform/ui/CClientDC.h"
#include "receiver/ui/IReceiverInfoHost.h"

#include <algorithm>

namespace {

constexpr int StoreKey = 'A', PointViewKey = 'B', NextKey = '2', PreviousKey = '8', RepaintKey = '5';
constexpr int RestartTrackingKey = 132; // '[' on the keypad
constexpr int DataVerifyKey = 133;      // the down arrow

} // namespace

BEGIN_MESSAGE_MAP(CStakeScreenDlg, CDialog)
ON_MESSAGE(WM_LABEL_PAINTED, OnLabelPainted)
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_BN_CLICKED(IDC_ZOOM_IN, OnZoomIn)
ON_BN_CLICKED(IDC_ZOOM_OUT, OnZoomOut)
ON_BN_CLICKED(IDC_ZOOM_WINDOW, OnZoomWindow)
ON_BN_CLICKED(IDC_STORE, OnStore)
ON_BN_CLICKED(IDC_POINT_VIEW, OnPointView)
ON_BN_CLICKED(IDC_CLOSE, OnClose)
END_MESSAGE_MAP()

CStakeScreenDlg::CStakeScreenDlg(UINT templateId, CWnd *parent) : CDialog(templateId, parent) {}

void CStakeScreenDlg::SetUpScreen(std::span<const ScreenButton> buttons) {
    if (ScreenHost())
        ScreenHost()->SetPositionWindow(GetSafeHwnd());
    // The screen fills the program's screen (its template is a little wider than the 320 pixels).
    ShowWindow(SW_MAXIMIZE);
    m_screen.Attach(this, IDC_DRAWING);
    // Entries beyond kMaxButtons are left out without a message: a table of 17 would give 15
    // buttons.
    for (std::size_t i = 0; i < buttons.size() && i < kMaxButtons; ++i)
        SetUpScreenButton(m_buttons[i], buttons[i], this);
}

void CStakeScreenDlg::ShowReceiverInfo(const wchar_t *mode, const CString &dataFile, const wchar_t *keys) {
    if (!ScreenHost())
        return;
    // Remembered here and put back after DoModal, so that positions go to the same window as
    // before, whatever the dialog registers meanwhile.
    const HWND positionWindow = ScreenHost()->GetPositionWindow();
    const std::unique_ptr<IReceiverInfoHost> host = ScreenHost()->NewReceiverInfoHost();
    CKorvelReceiverInfoDlg dlg(*host, this);
    // The point file by its name alone, without its folder and extension, whether a path or a name is given.
    const CString name = dataFile.Mid(dataFile.ReverseFind(L'\\') + 1);
    // Takes four characters off the end, the dot and a three-letter extension: "road.ptb" gives
    // "road". For a shorter name std::max keeps the count from going negative.
    dlg.m_strText = CString(mode) + L"\n\n" + L"数据文件名:" + name.Left(std::max(0, name.GetLength() - 4)) +
                    L"\n" + keys;
    dlg.DoModal();
    ScreenHost()->SetPositionWindow(positionWindow);
}

void CStakeScreenDlg::StoreAndRecord(const CString &suggestedName, BOOL showStored,
                                     const CString &resultPath) {
    CStoredPoint stored;
    // A store that returns false adds no point to the screen.
    if (!StoreStakePoint(m_state, suggestedName, &stored))
        return;
    AddStoredPoint({stored.strName, stored.dX, stored.dY, stored.dH, stored.strCode}, showStored, resultPath);
}

void CStakeScreenDlg::AddStoredPoint(const CCoordPoint &point, BOOL showStored, const CString &resultPath) {
    m_storedPoints.push_back(point);
    // The canvas is prepared first, as WorldToScreen is asked for a place on it right after.
    m_screen.Prepare();
    const CGraphCanvas &canvas = m_screen.Canvas();
    POINT at{};
    canvas.WorldToScreen(point.x, point.y, point.h, &at);
    if (showStored && CRect(canvas.m_rcClient).PtInRect(at)) {
        // The last member is the point's index in m_storedPoints. Points that are hidden or off
        // the canvas get no label, so the two lists can differ in length: the third point may own
        // the first label, with index 2.
        const CPointLabel label{point.name, point.code, int(at.x), int(at.y), int(m_storedPoints.size()) - 1};
        m_storedLabels.push_back(label);
        CClientDC dc(&m_screen.Drawing());
        DrawStoredPointLabel(&dc, label);
    }
    if (!resultPath.IsEmpty())
        AppendStakeResult(resultPath, point);
}

void CStakeScreenDlg::OnLButtonUp(UINT, CPoint point) {
    if (m_screen.StylusUp(point))
        Invalidate(TRUE);
}

void CStakeScreenDlg::OnMouseMove(UINT, CPoint point) {
    if (m_screen.StylusMove(point))
        Invalidate(TRUE);
}

LRESULT CStakeScreenDlg::OnLabelPainted(WPARAM, LPARAM) {
    Invalidate(FALSE);
    return 0;
}

void CStakeScreenDlg::OnZoomIn() {
    if (m_screen.ZoomIn())
        Invalidate(TRUE);
}

void CStakeScreenDlg::OnZoomOut() {
    if (m_screen.ZoomOut())
        Invalidate(TRUE);
}

void CStakeScreenDlg::OnZoomWindow() {
    m_screen.Canvas().BeginZoomWindow();
}

void CStakeScreenDlg::OnStore() {
    StorePoint();
}

void CStakeScreenDlg::OnPointView() {
    ShowRecordedPointView();
}

void CStakeScreenDlg::OnClose() {
    EndDialog(IDOK);
}

BOOL CStakeScreenDlg::PreTranslateMessage(MSG *msg) {
    if (!ScreenHost() || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // The cases compare the host's translated codes, not the raw key codes. TRUE ends the message
    // here; FALSE lets it go on to the usual handling.
    switch (ScreenHost()->TranslateKey(msg->message, UINT(msg->wParam))) {
    case StoreKey:
        StorePoint();
        return TRUE;
    case PointViewKey:
        // The first press is used up as well, though it does not open the view yet.
        if (m_keyB.Press())
            ShowRecordedPointView();
        return TRUE;
    case NextKey:
        StepTarget(true);
        return TRUE;
    case PreviousKey:
        StepTarget(false);
        return TRUE;
    case RepaintKey:
        Invalidate(TRUE);
        return TRUE;
    case RestartTrackingKey:
        ScreenHost()->RestartSatelliteTracking();
        return FALSE;
    case DataVerifyKey:
        // 数据验证 over the screen, which keeps its epochs meanwhile; the key then goes on as usual.
        ScreenHost()->ShowDataVerification();
        return FALSE;
    default:
        return FALSE;
    }
}
