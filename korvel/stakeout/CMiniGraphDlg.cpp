/*
 * Runs a small map screen that shows the current position and lets the user pan and zoom by stylus
 * and buttons. Position messages and stylus events go to the shared screen canvas m_screen, whose
 * return value says whether the still picture must be drawn again. The position marker is drawn
 * after that picture, since a redraw would cover it. The canvas must be attached in OnInitDialog
 * before anything is drawn.
 */
#include "korvel/stakeout/CMiniGraphDlg.h"

#include "korvel/res/KorvelResource.h"
#include "korvel/screen/ScreenButtons.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/StakeScreen.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/DialogTemplate.h"

#include <iterator>

namespace {

namespace mini_graph_dlg {

// Left column: zoom in, zoom out, zoom window, fit, and a button without a task; right column: four
// buttons without a task and close. The ones without a task carry no caption.
constexpr ScreenButton Buttons[] = {
    {IDC_MINI_ZOOM_IN, L"放"}, {IDC_MINI_ZOOM_OUT, L"缩"}, {IDC_MINI_ZOOM_WINDOW, L"窗"},
    {IDC_MINI_FIT, L"全"},     {IDC_MINI_STORE, L""},      {IDC_MINI_RIGHT_1, L""},
    {IDC_MINI_RIGHT_2, L""},   {IDC_MINI_RIGHT_3, L""},    {IDC_MINI_RIGHT_4, L""},
    {IDC_MINI_CLOSE, L"退"},
};

} // namespace mini_graph_dlg

} // namespace

// The class derives straight from CDialog, so the zoom, close and stylus entries have to be listed
// here. The buttons without a task share one empty handler.
BEGIN_MESSAGE_MAP(CMiniGraphDlg, CDialog)
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
ON_MESSAGE(WM_LABEL_PAINTED, OnLabelPainted)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_BN_CLICKED(IDC_MINI_ZOOM_IN, OnZoomIn)
ON_BN_CLICKED(IDC_MINI_ZOOM_OUT, OnZoomOut)
ON_BN_CLICKED(IDC_MINI_ZOOM_WINDOW, OnZoomWindow)
ON_BN_CLICKED(IDC_MINI_FIT, OnFit)
ON_BN_CLICKED(IDC_MINI_STORE, OnNothing)
ON_BN_CLICKED(IDC_MINI_RIGHT_1, OnNothing)
ON_BN_CLICKED(IDC_MINI_RIGHT_2, OnNothing)
ON_BN_CLICKED(IDC_MINI_RIGHT_3, OnNothing)
ON_BN_CLICKED(IDC_MINI_RIGHT_4, OnNothing)
ON_BN_CLICKED(IDC_MINI_CLOSE, OnClose)
END_MESSAGE_MAP()

CMiniGraphDlg::CMiniGraphDlg(CWnd *parent) : CDialog(IDD_MINI_GRAPH, parent) {}

BOOL CMiniGraphDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Directs the position messages to this window; without a host the map still opens, but this
    // call is skipped.
    if (ScreenHost())
        ScreenHost()->SetPositionWindow(GetSafeHwnd());
    m_screen.Attach(this, IDC_MINI_DRAWING);
    // The table index is also the index into m_buttons, which has ten places for the ten rows; a
    // row added to the table needs a larger array.
    for (std::size_t i = 0; i < std::size(mini_graph_dlg::Buttons); ++i)
        SetUpScreenButton(m_buttons[i], mini_graph_dlg::Buttons[i], this);
    return TRUE;
}

void CMiniGraphDlg::OnPaint() {
    CPaintDC dc(this);
    m_screen.DrawStill();
}

LRESULT CMiniGraphDlg::OnLabelPainted(WPARAM, LPARAM) {
    // FALSE skips erasing the background; the paint that follows goes through OnPaint and draws
    // the still picture again.
    Invalidate(FALSE);
    return 0;
}

LRESULT CMiniGraphDlg::OnPositionUpdate(WPARAM state, LPARAM) {
    const auto *live = reinterpret_cast<const CReceiverState *>(state);
    if (!live)
        return 0;
    m_state = *live;
    if (!m_state.nValid)
        return 0;
    // Counted before the test for a position, so valid epochs without one are included in
    // EpochsShown.
    ++m_nEpochs;
    if (!EpochHasPosition(m_state)) {
        // An epoch without a solution (latitude and longitude 0) moves neither the view nor the marker.
        m_screen.DrawEpochWithoutPosition(m_state);
        return 0;
    }
    // The still picture is redrawn when the view had to move, and before the marker, which would
    // otherwise be covered.
    if (m_screen.KeepInView(m_state))
        m_screen.DrawStill();
    m_screen.DrawEpoch(m_state);
    return 0;
}

void CMiniGraphDlg::OnLButtonDown(UINT, CPoint point) {
    CHitPoint hit; // a point found has no further effect here
    if (m_screen.StylusDown(point, &hit))
        m_screen.DrawStill();
}

void CMiniGraphDlg::OnLButtonUp(UINT, CPoint point) {
    // As with the other stylus and zoom handlers, the picture is redrawn when the canvas reports a
    // change, not at each event.
    if (m_screen.StylusUp(point))
        m_screen.DrawStill();
}

void CMiniGraphDlg::OnMouseMove(UINT, CPoint point) {
    if (m_screen.StylusMove(point))
        m_screen.DrawStill();
}

void CMiniGraphDlg::OnZoomIn() {
    if (m_screen.ZoomIn())
        m_screen.DrawStill();
}

void CMiniGraphDlg::OnZoomOut() {
    if (m_screen.ZoomOut())
        m_screen.DrawStill();
}

void CMiniGraphDlg::OnZoomWindow() {
    // Nothing is redrawn yet: this prepares the canvas, and the stylus handlers carry the window
    // out.
    m_screen.Canvas().BeginZoomWindow();
}

void CMiniGraphDlg::OnFit() {
    m_screen.Prepare();
    // Stays 0 unless the canvas reports success, in which case the picture is redrawn; otherwise
    // the old view remains.
    int ok = 0;
    m_screen.Canvas().ZoomToExtent(&ok);
    if (ok)
        m_screen.DrawStill();
}

void CMiniGraphDlg::OnClose() {
    // Closing has nothing to confirm or save, so it ends the dialog as a cancel does.
    OnCancel();
}

void RegisterMiniGraphDialog() {
    platform::DialogTemplate dialog{IDD_MINI_GRAPH,        L"小图",   0, 0, 184, 137,
                                    WS_POPUP | WS_CAPTION, L"System", 8, {}};
    dialog.controls.push_back({WC_STATIC, L"", IDC_MINI_DRAWING, 16, 0, 150, 100, SS_LEFT});
    const UINT left[] = {IDC_MINI_ZOOM_IN, IDC_MINI_ZOOM_OUT, IDC_MINI_ZOOM_WINDOW, IDC_MINI_FIT,
                         IDC_MINI_STORE};
    const UINT right[] = {IDC_MINI_RIGHT_1, IDC_MINI_RIGHT_2, IDC_MINI_RIGHT_3, IDC_MINI_RIGHT_4,
                          IDC_MINI_CLOSE};
    // The last pair starts at 1 + 21 * 4 = 85 and ends at 100, level with the lower edge of the
    // drawing.
    for (int i = 0; i < 5; ++i) {
        dialog.controls.push_back(
            {WC_BUTTON, L"", left[i], 1, 1 + 21 * i, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
        dialog.controls.push_back(
            {WC_BUTTON, L"", right[i], 167, 1 + 21 * i, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
    }
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&dialog, 1));
}
