/*
 * Runs the main survey screen: it takes receiver epochs, shows them in a text panel and on the
 * drawing, and stores points by key, button or automatically. Each epoch arrives as a window
 * message, is copied to m_state, and passes through FillPanel, DrawPanel, the drawing and
 * AutoStore in that order. Manual storing uses the same copy, so it records the latest epoch
 * received. Stored points go to the main frame's list, and m_storedLabels keeps the ones in view
 * with their index in that list. The drawing is left alone until OnInitialUpdate has attached
 * m_screen, and g_pMainFrame is tested before use.
 */
#include "korvel/frame/CFrmGraphView.h"
#include "korvel/frame/FrameReceiverInfoHost.h"

#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelSystemParam.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CKorvelReceiverInfoDlg.h"
#include "korvel/screen/ScreenButtons.h"
#include "korvel/stakeout/StakeScreen.h"
#include "platform/MessageBox.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/DialogTemplate.h"
#include "points/SolutionState.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int StoreKey = 'A';
constexpr int PointViewKey = 'B';
constexpr int RepaintKey = '5';
constexpr int RestartTrackingKey = 132; // '[' on the keypad
constexpr int DataVerifyKey = 133;      // the down arrow
constexpr COLORREF AlarmColour = RGB(200, 0, 0);
constexpr int PanelTextHeight = 14;
constexpr int PanelWidth = 15;
constexpr int ByTime = 0, ByDistance = 1;
// The poorest solution code automatic storage takes, by condition: single, differential, float, fixed.
constexpr int LeastSolution[] = {kStateSingle, kStateDgps, kStateFloatLog, kStateFixed};

// The ten buttons in the order they are kept, with their captions (one character each: the handheld's
// icons are not part of the program).
constexpr ScreenButton Buttons[] = {
    {IDC_MAIN_CONNECT, L"连"},          {IDC_MAIN_PARAM_VIEW, L"参"},
    {IDC_MAIN_ZOOM_WINDOW, L"窗"},      {IDC_MAIN_ZOOM_IN, L"放"},
    {IDC_MAIN_ZOOM_OUT, L"缩"},         {IDC_MAIN_FIT, L"全"},
    {IDC_MAIN_STORAGE_SETTINGS, L"设"}, {IDC_MAIN_STORE, L"存"},
    {IDC_MAIN_RECEIVER_INFO, L"信"},    {IDC_MAIN_EXIT, L"退"},
};

double PlaneDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

} // namespace

// The position message arrives here because OnInitialUpdate gives this window's handle to the
// frame; the button numbers are those placed by RegisterMainFormTemplate.
BEGIN_MESSAGE_MAP(CFrmGraphView, CFormView)
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
ON_MESSAGE(WM_LABEL_PAINTED, OnLabelPainted)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_BN_CLICKED(IDC_MAIN_ZOOM_IN, OnZoomIn)
ON_BN_CLICKED(IDC_MAIN_ZOOM_OUT, OnZoomOut)
ON_BN_CLICKED(IDC_MAIN_ZOOM_WINDOW, OnZoomWindow)
ON_BN_CLICKED(IDC_MAIN_FIT, OnFitAll)
ON_BN_CLICKED(IDC_MAIN_STORE, OnStore)
ON_BN_CLICKED(IDC_MAIN_STORAGE_SETTINGS, OnStorageSettings)
ON_BN_CLICKED(IDC_MAIN_PARAM_VIEW, OnParamView)
ON_BN_CLICKED(IDC_MAIN_RECEIVER_INFO, OnReceiverInfo)
ON_BN_CLICKED(IDC_MAIN_CONNECT, OnConnect)
ON_BN_CLICKED(IDC_MAIN_EXIT, OnExit)
END_MESSAGE_MAP()

CFrmGraphView::CFrmGraphView() : CFormView(IDD_MAIN_FORM) {}

void CFrmGraphView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    // From here on epochs can reach this window. OnPositionUpdate ignores them until the drawing
    // is attached.
    if (g_pMainFrame)
        g_pMainFrame->SetPositionWindow(GetSafeHwnd());
    m_screen.Attach(this, IDC_MAIN_DRAWING);
    // m_buttons and Buttons share one index, so the member array needs at least as many entries as
    // the table.
    for (std::size_t i = 0; i < std::size(Buttons); ++i)
        SetUpScreenButton(m_buttons[i], Buttons[i], this);
}

// Leads to a repaint through OnDraw, which writes the status text again; FALSE leaves the
// background unerased.
LRESULT CFrmGraphView::OnLabelPainted(WPARAM, LPARAM) {
    Invalidate(FALSE);
    return 0;
}

// The message carries a pointer to the receiver state in its WPARAM. A null pointer, or an epoch
// that comes before the drawing is attached, is dropped without touching m_state.
LRESULT CFrmGraphView::OnPositionUpdate(WPARAM state, LPARAM) {
    const auto *live = reinterpret_cast<const CReceiverState *>(state);
    if (!live || !m_screen.IsAttached())
        return 0;
    // Kept as a copy because StorePoint and DrawPanel read it later, outside this message.
    m_state = *live;
    // An invalid epoch blanks the panel except for the solution text. It is not counted in
    // m_nEpochs, drawn or considered for storing.
    if (!m_state.nValid) {
        for (CString &text : m_panel)
            text.Empty();
        m_panel[kStatus] = m_state.strSolution;
        DrawPanel();
        return 0;
    }
    ++m_nEpochs;
    FillPanel();
    if (!EpochHasPosition(m_state)) {
        // A receiver without a solution still reports its epochs, with latitude and longitude 0: the
        // status, satellites and precision show, the place of none, and the view stays where it was.
        m_panel[kX].Empty();
        m_panel[kY].Empty();
        m_panel[kH].Empty();
        DrawPanel();
        m_screen.DrawEpochWithoutPosition(m_state);
        return 0;
    }
    DrawPanel();
    // The view may have to move to keep the position visible, and then the whole form is
    // repainted. The epoch is drawn either way.
    if (m_screen.KeepInView(m_state))
        Invalidate(TRUE);
    m_screen.DrawEpoch(m_state);
    // Comes last, and only for epochs with a position, so that a place of 0, 0 is never offered
    // for automatic storage.
    AutoStore();
    return 0;
}

void CFrmGraphView::FillPanel() {
    if (!g_pMainFrame)
        return;
    CJobStore &store = g_pMainFrame->GetJobStore();
    // A one-time request set on the frame: naming starts afresh and the flag is cleared. This has
    // to come before the next name is read below, or the panel would show the old one for an
    // epoch.
    if (g_pMainFrame->m_bResetPointNames) {
        store.ResetPointNaming();
        g_pMainFrame->m_bResetPointNames = FALSE;
    }
    const korvel::CSystemParam &param = g_pMainFrame->m_systemParam;
    m_panel[kName] = store.GetSurveyRecord().szNextName;
    m_panel[kSatellites].Format(L"%d", m_state.nSatUsed);
    m_panel[kStatus] = m_state.strSolution;
    m_panel[kX].Format(L"%.3f", m_state.dX);
    m_panel[kY].Format(L"%.3f", m_state.dY);
    // With the antenna option on, the rover's antenna height is taken off: a height of 52.000 with
    // an antenna of 2.000 shows as 50.000. Only the text changes; m_state keeps the received
    // height.
    m_panel[kH].Format(L"%.3f", param.nUseAntHgt ? m_state.dH - param.szdRoverAntH : m_state.dH);
    m_panel[kPdop].Format(L"%.3f", m_state.dPdop);
    m_panel[kHrms].Format(L"%.3f", m_state.dLatSigma);
    m_panel[kVrms].Format(L"%.3f", m_state.dHgtSigma);
}

void CFrmGraphView::DrawControlText(UINT id, const CString &text, int height, BOOL alarm, UINT align,
                                    int width) {
    DrawScreenText(GetDlgItem(id), text, height, alarm ? AlarmColour : kNormalTextColour, align, width);
}

void CFrmGraphView::DrawPanel() {
    m_bStatusAlarm = FALSE;
    if (g_pMainFrame) {
        const korvel::CSystemParam &p = g_pMainFrame->m_systemParam;
        // The status turns to the alarm colour only for a valid, fixed solution with the limits
        // switched on, and exceeding one limit is enough. With a PDOP limit of 3.0, a value of 3.2
        // raises it even if both sigmas are within theirs; a value equal to its limit does not.
        m_bStatusAlarm = m_state.nValid && p.nPDOPLimit != 0 && m_state.nSolution == kStateFixed &&
                         (m_state.dPdop > p.dPDOPLimit || m_state.dLatSigma > p.dRmshLimit ||
                          m_state.dHgtSigma > p.dRmsvLimit);
    }
    const struct {
        UINT id;
        PanelField field;
    } leftAligned[] = {{IDC_MAIN_NAME, kName},     {IDC_MAIN_SATELLITES, kSatellites},
                       {IDC_MAIN_STATUS, kStatus}, {IDC_MAIN_H, kH},
                       {IDC_MAIN_PDOP, kPdop},     {IDC_MAIN_HRMS, kHrms},
                       {IDC_MAIN_VRMS, kVrms}};
    for (const auto &row : leftAligned)
        DrawControlText(row.id, m_panel[row.field], PanelTextHeight, row.field == kStatus && m_bStatusAlarm,
                        DT_LEFT, PanelWidth);
    // x and y right-aligned in the same width, so that the two numbers line up.
    const int width = std::max(m_panel[kX].GetLength(), m_panel[kY].GetLength()) + 1;
    DrawControlText(IDC_MAIN_X, m_panel[kX], PanelTextHeight, FALSE, DT_RIGHT, width);
    DrawControlText(IDC_MAIN_Y, m_panel[kY], PanelTextHeight, FALSE, DT_RIGHT, width);
}

// Decides for the epoch in m_state whether a point is due, and stores it. It needs the automatic
// save type, the frame's m_nAutoStore switch and a good enough solution, then either the time or
// the distance rule.
void CFrmGraphView::AutoStore() {
    if (!g_pMainFrame)
        return;
    const korvel::CSystemParam &param = g_pMainFrame->m_systemParam;
    if (param.nSaveType != korvel::kSaveAutomatic || !g_pMainFrame->m_nAutoStore)
        return;
    // The range test has to come first, since the condition is used as an index into
    // LeastSolution. The solution codes are compared as numbers, so they have to rise with the
    // quality of the solution.
    if (param.nAsCondition < 0 || param.nAsCondition >= int(std::size(LeastSolution)) ||
        m_state.nSolution < LeastSolution[param.nAsCondition])
        return;
    bool due = false;
    double interval = 0.0;
    if (param.nAsMode == ByTime) {
        // An interval of 0 has no multiples: nothing is stored.
        if (param.nAutoSaveTime <= 0)
            return;
        // Seconds since the start of the day, so points fall on round clock times, not on times
        // counted from the start of storing. At 08:00:30 this is 28830, and with an interval of 15
        // the remainder is 0, so the point is due.
        const int second = (m_state.nHour * 60 + m_state.nMinute) * 60 + m_state.nSecond;
        due = second % param.nAutoSaveTime == 0;
        interval = param.nAutoSaveTime;
    } else if (param.nAsMode == ByDistance) {
        const double D = param.szdAutoSaveDis;
        // Both distances have to be taken before the remembered places are overwritten below. They
        // are plane distances; the height plays no part.
        const double fromEpoch = PlaneDistance(m_dLastEpochX, m_dLastEpochY, m_state.dX, m_state.dY);
        const double fromStored = PlaneDistance(m_dLastStoredX, m_dLastStoredY, m_state.dX, m_state.dY);
        // Stored once the interval is passed, or when the next epoch would overshoot it by more than this
        // one falls short.
        due = fromStored > D || D - fromStored < fromEpoch / 2;
        // Remembered for each epoch that gets this far, due or not. Epochs turned away above, such
        // as those with too poor a solution, leave the old place standing, so the next step is
        // measured from there.
        m_dLastEpochX = m_state.dX;
        m_dLastEpochY = m_state.dY;
        m_dLastEpochH = m_state.dH;
        if (due) {
            m_dLastStoredX = m_state.dX;
            m_dLastStoredY = m_state.dY;
            m_dLastStoredH = m_state.dH;
        }
        interval = D;
    } else {
        return;
    }
    if (!due)
        return;
    CJobStore &store = g_pMainFrame->GetJobStore();
    // The interval goes in with the mode, so what is passed is seconds for the time rule and a
    // distance for the distance rule.
    store.SetRecordOptions(param.nSaveType, 2, 0, CString(), param.nAsMode, interval, CString());
    g_pMainFrame->ListNextStore();
    CStoredPoint stored;
    store.StoreAutoPoint(m_state, &stored);
    // The store may decline the point; the count and the drawing follow only what it reports as
    // stored.
    if (stored.bStored) {
        ++g_pMainFrame->m_nAutoStoreCount;
        AddStoredPoint(stored);
    }
}

// Stores the current epoch on request from the key or the button. In automatic mode the same
// request only opens the way to configuring automatic storage and records nothing itself.
void CFrmGraphView::StorePoint() {
    if (!g_pMainFrame)
        return;
    // A fixed solution without a position is no point to store.
    if (m_state.strSolution.Find(L"FIXED") >= 0 && (m_state.dLat == 0.0 || m_state.dLon == 0.0))
        return;
    korvel::CSystemParam &param = g_pMainFrame->m_systemParam;
    CJobStore &store = g_pMainFrame->GetJobStore();
    // Passes the last code used, so that it can be offered for the next point.
    store.SetRecordOptions(param.nSaveType, 2, 0, CString(), 0, 0.0, param.szLastPtCode);
    if (param.nSaveType == korvel::kSaveAutomatic) {
        store.ConfigureAutoStore(m_state);
        return;
    }
    g_pMainFrame->ListNextStore();
    CStoredPoint stored;
    if (store.RecordPoint(m_state, &stored)) {
        // The code of the recorded point becomes the last one and is saved with the parameters. If
        // RecordPoint reports failure, the old code stays and nothing is drawn.
        param.szLastPtCode = stored.strCode;
        store.SaveSystemPar(param);
        AddStoredPoint(stored);
    }
}

void CFrmGraphView::DrawLabel(CDC *dc, const CPointLabel &label) {
    // A display type other than 0 labels points with the text member of the label, 0 with the
    // name.
    const BOOL code = g_pMainFrame && g_pMainFrame->m_systemParam.nDisplayType != 0;
    DrawStoredPointLabel(dc, label, code ? &label.text : &label.name);
}

// Adds the point to the frame's list first and then, if it falls in view, draws it straight onto
// the drawing without a full repaint. A point outside the view is still in the list.
void CFrmGraphView::AddStoredPoint(const CStoredPoint &point) {
    if (!g_pMainFrame)
        return;
    g_pMainFrame->AddRecordedPoint(point);
    if (!m_screen.IsAttached())
        return;
    m_screen.Prepare();
    const CGraphCanvas &canvas = m_screen.Canvas();
    POINT at{};
    canvas.WorldToScreen(point.dX, point.dY, point.dH, &at);
    if (!CRect(canvas.m_rcClient).PtInRect(at))
        return;
    // The index is that of the last entry, which relies on AddRecordedPoint having just appended
    // the point to the list.
    const CPointLabel label{point.strName, CString(), int(at.x), int(at.y),
                            int(g_pMainFrame->GetRecordedPoints().size()) - 1};
    m_storedLabels.push_back(label);
    CClientDC dc(&m_screen.Drawing());
    DrawLabel(&dc, label);
}

// Rebuilds m_storedLabels from the recorded points and draws them. The screen places depend on the
// current view, so the old labels cannot be kept from one full repaint to the next.
void CFrmGraphView::DrawStoredPoints(CDC *dc) {
    m_storedLabels.clear();
    if (!g_pMainFrame)
        return;
    const auto &points = g_pMainFrame->GetRecordedPoints();
    const int count = int(points.size());
    const int shown = g_pMainFrame->m_systemParam.nShowSurveyPoint;
    // A negative setting shows all points, otherwise only the newest ones: 250 points with a
    // setting of 100 start at index 150. A setting of 0 starts at the end and shows none, and one
    // larger than the list starts at 0.
    const int first = shown < 0 ? 0 : std::max(0, count - shown);
    const CGraphCanvas &canvas = m_screen.Canvas();
    const CRect area(canvas.m_rcClient);
    for (int i = first; i < count; ++i) {
        POINT at{};
        canvas.WorldToScreen(points[i].dX, points[i].dY, points[i].dH, &at);
        if (area.PtInRect(at))
            m_storedLabels.push_back({points[i].strName, points[i].strCode, int(at.x), int(at.y), i});
    }
    for (const CPointLabel &label : m_storedLabels)
        DrawLabel(dc, label);
}

void CFrmGraphView::OnDraw(CDC *) {
    if (!m_screen.IsAttached())
        return;
    // The stored points are drawn from within DrawStill, through the device context it passes, and
    // not through the one given to OnDraw.
    m_screen.DrawStill([this](CDC &dc) { DrawStoredPoints(&dc); });
    DrawControlText(IDC_MAIN_STATUS, m_panel[kStatus], PanelTextHeight, FALSE, DT_LEFT, PanelWidth);
}

void CFrmGraphView::OnLButtonDown(UINT, CPoint point) {
    CHitPoint hit;
    if (m_screen.StylusDown(point, &hit))
        Invalidate(TRUE);
    // A tap on a point shows that point's name and coordinates in place of the live values; the
    // next epoch writes over them.
    if (hit.found) {
        for (CString &text : m_panel)
            text.Empty();
        m_panel[kName] = hit.point.name;
        m_panel[kX].Format(L"%.3f", hit.point.x);
        m_panel[kY].Format(L"%.3f", hit.point.y);
        m_panel[kH].Format(L"%.3f", hit.point.h);
        DrawPanel();
    }
}

void CFrmGraphView::OnLButtonUp(UINT, CPoint point) {
    if (m_screen.StylusUp(point))
        Invalidate(TRUE);
}

void CFrmGraphView::OnMouseMove(UINT, CPoint point) {
    if (m_screen.StylusMove(point))
        Invalidate(TRUE);
}

void CFrmGraphView::OnZoomIn() {
    if (m_screen.ZoomIn())
        Invalidate(TRUE);
}

void CFrmGraphView::OnZoomOut() {
    if (m_screen.ZoomOut())
        Invalidate(TRUE);
}

void CFrmGraphView::OnZoomWindow() {
    m_screen.Canvas().BeginZoomWindow();
}

// Sets scale and origin so that the canvas extent and the labelled stored points fit the drawing.
// Nothing changes if there is neither, or if the drawing has no area.
void CFrmGraphView::OnFitAll() {
    m_screen.Prepare();
    CGraphCanvas &canvas = m_screen.Canvas();
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = canvas.GetExtent(&minX, &minY, &maxX, &maxY) != FALSE;
    if (g_pMainFrame) {
        const auto &points = g_pMainFrame->GetRecordedPoints();
        for (const CPointLabel &label : m_storedLabels) {
            // The index was noted when the label was made, so it is checked against the list as it
            // is now.
            if (label.index < 0 || label.index >= int(points.size()))
                continue;
            const auto &p = points[std::size_t(label.index)];
            // The first point found starts the range when the canvas has no extent; otherwise 0, 0
            // would be drawn into it.
            minX = any ? std::min(minX, p.dX) : p.dX;
            maxX = any ? std::max(maxX, p.dX) : p.dX;
            minY = any ? std::min(minY, p.dY) : p.dY;
            maxY = any ? std::max(maxY, p.dY) : p.dY;
            any = true;
        }
    }
    if (!any)
        return;
    const CRect area(canvas.m_rcClient);
    const double H = area.Height(), W = area.Width();
    if (H <= 0 || W <= 0)
        return;
    // World units per pixel, with x along the height and y along the width. Ranges of 300 and 100
    // on 150 by 200 pixels give 2 and 0.5, and the larger is taken so that both fit. The floor of
    // 0.01 covers a single point, whose range is 0.
    const double scale = std::max({(maxX - minX) / H, (maxY - minY) / W, 0.01});
    canvas.m_dScale = scale;
    // Half the visible span is taken off the centre. In the same case, with ranges starting at 0,
    // x starts at 150 - 150 = 0 and y at 50 - 200 = -150.
    canvas.m_dOriginX = (minX + maxX) / 2 - H * scale / 2;
    canvas.m_dOriginY = (minY + maxY) / 2 - W * scale / 2;
    Invalidate(TRUE);
}

void CFrmGraphView::OnStore() {
    StorePoint();
}

// The storage settings, the parameter view and the connection are the frame's commands of the same names.
void CFrmGraphView::OnStorageSettings() {
    // SendMessage returns only after the frame has handled the command, so a dialog opened by it
    // is finished by then.
    if (g_pMainFrame)
        g_pMainFrame->SendMessage(WM_COMMAND, ID_STORAGE_SETTINGS);
}

void CFrmGraphView::OnParamView() {
    if (g_pMainFrame)
        g_pMainFrame->SendMessage(WM_COMMAND, ID_COORD_SYSTEM);
}

void CFrmGraphView::OnReceiverInfo() {
    if (!g_pMainFrame)
        return;
    // The receiving window is noted before the dialog runs and put back afterwards, so that epochs
    // go on to where they went before.
    const HWND positionWindow = g_pMainFrame->GetPositionWindow();
    const CString &file = g_pMainFrame->GetPointFileName();
    FrameReceiverInfoHost host(*g_pMainFrame);
    CKorvelReceiverInfoDlg dlg(host);
    // Drops the last four characters, the length of an ending such as ".abc"; the max keeps the
    // count from going negative for shorter names.
    dlg.m_strText = CString(L"当前模式:存储地形点") + L"\n\n" + L"数据文件名:" +
                    file.Left(std::max(0, file.GetLength() - 4)) + L"\n" +
                    L"\n按'A'键存储点\n按'B'键两次查看存储的坐标";
    dlg.DoModal();
    g_pMainFrame->SetPositionWindow(positionWindow);
}

void CFrmGraphView::OnConnect() {
    if (g_pMainFrame)
        g_pMainFrame->SendMessage(WM_COMMAND, ID_CONNECT_RECEIVER);
}

void CFrmGraphView::OnExit() {
    if (platform::ShowMessageBox(L"确定要退出Korvel吗?", L"提示", MB_YESNO | MB_ICONQUESTION) == IDYES &&
        g_pMainFrame)
        g_pMainFrame->SendMessage(WM_COMMAND, ID_CLOSE_MAIN);
}

void CFrmGraphView::OnKeyB() {
    // Press decides whether this key press completes the request; the help text in OnReceiverInfo
    // asks for 'B' to be pressed twice. Otherwise nothing happens yet.
    if (!m_keyB.Press())
        return;
    ++m_nPointViewRequests;
    if (g_pMainFrame)
        g_pMainFrame->SendMessage(WM_COMMAND, ID_VIEW_POINTS);
}

// Returning TRUE uses up the message, while FALSE lets it go on to normal handling. The frame
// translates the key first, so the cases compare its codes and not the raw key.
BOOL CFrmGraphView::PreTranslateMessage(MSG *msg) {
    if (!g_pMainFrame)
        return FALSE;
    switch (g_pMainFrame->TranslateKey(msg->message, UINT(msg->wParam))) {
    case StoreKey:
        StorePoint();
        return TRUE;
    case PointViewKey:
        OnKeyB();
        return TRUE;
    case RepaintKey:
        Invalidate(TRUE);
        return TRUE;
    // This key and the next act on the frame but are still passed on afterwards.
    case RestartTrackingKey:
        g_pMainFrame->RestartSatelliteTracking();
        return FALSE;
    case DataVerifyKey:
        g_pMainFrame->ShowDataVerification();
        return FALSE;
    default:
        return FALSE;
    }
}

void RegisterMainFormTemplate() {
    // A child style without a caption, because the form view is placed inside the frame's window.
    platform::DialogTemplate form{IDD_MAIN_FORM, L"", 0, 0, 181, 120, WS_CHILD, L"System", 8, {}};
    form.controls.push_back({WC_STATIC, L"", IDC_MAIN_DRAWING, 15, 0, 150, 91, SS_LEFT});
    const UINT left[] = {IDC_MAIN_ZOOM_IN, IDC_MAIN_ZOOM_OUT, IDC_MAIN_ZOOM_WINDOW, IDC_MAIN_FIT,
                         IDC_MAIN_STORE};
    const UINT right[] = {IDC_MAIN_STORAGE_SETTINGS, IDC_MAIN_RECEIVER_INFO, IDC_MAIN_PARAM_VIEW,
                          IDC_MAIN_CONNECT, IDC_MAIN_EXIT};
    // Both arrays have to hold five entries. The last pair starts at 76 and ends at 91, level with
    // the bottom of the drawing; the columns lie on either side of it, at 0 and 166.
    for (int i = 0; i < 5; ++i) {
        form.controls.push_back({WC_BUTTON, L"", left[i], 0, 19 * i, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
        form.controls.push_back(
            {WC_BUTTON, L"", right[i], 166, 19 * i, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
    }
    // Each caption string holds three texts divided by null characters, in the same row order as
    // ids.
    const struct {
        const wchar_t *caption;
        int x, width;
        UINT ids[3];
        int valueX, valueWidth;
    } columns[] = {
        {L"点名:\0卫星:\0状态:", 0, 20, {IDC_MAIN_NAME, IDC_MAIN_SATELLITES, IDC_MAIN_STATUS}, 19, 42},
        {L"x:\0y:\0h:", 66, 10, {IDC_MAIN_X, IDC_MAIN_Y, IDC_MAIN_H}, 74, 53},
        {L"PDOP:\0HRMS:\0VRMS:", 131, 22, {IDC_MAIN_PDOP, IDC_MAIN_HRMS, IDC_MAIN_VRMS}, 153, 28}};
    for (const auto &c : columns) {
        const wchar_t *caption = c.caption;
        for (int row = 0; row < 3; ++row) {
            const int y = 92 + 9 * row;
            form.controls.push_back({WC_STATIC, caption, IDC_LABEL, c.x, y, c.width, 8, SS_LEFT});
            form.controls.push_back({WC_STATIC, L"", c.ids[row], c.valueX, y, c.valueWidth, 8, SS_LEFT});
            // Steps over the text and its null character to the next one. After the third row the
            // pointer stands past the end of the string and is not read again.
            caption += std::wcslen(caption) + 1;
        }
    }
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&form, 1));
}
