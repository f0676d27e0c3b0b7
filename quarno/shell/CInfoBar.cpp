/*
 * Paints the information bar's frame and lets the stylus drag its left edge to change the width.
 * OnPaint leaves the frame's rectangle in m_rcDrag, DragStrip derives the grab area from it, and
 * the button and move handlers run the drag from capture to release. The tracking line is drawn in
 * inverting ink, so m_bTrackLineShown and m_nTrackLineX must match what is on the screen, or the
 * next draw would not erase it.
 */
#include "quarno/shell/CInfoBar.h"

#include "platform/ui/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CPaintDC.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CInfoBar, CDialogBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CInfoBar::CInfoBar() = default;

// The minimum is applied last, so it wins over the half-frame limit. With the bar's right edge and
// the frame's width both 240, a release at 100 gives min(140, 120) = 120, and one at 235 gives 5,
// raised to 11.
int CInfoBar::DraggedWidth(int releaseLeft, int barRight, int frameClientWidth) {
    const int width = std::min(barRight - releaseLeft, frameClientWidth / 2);
    return std::max(width, MinimumWidth);
}

CRect CInfoBar::DragStrip() const {
    return CRect(m_rcDrag.left, m_rcDrag.top, m_rcDrag.left + DragStripWidth, m_rcDrag.bottom);
}

void CInfoBar::SetUpFont() {
    m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_STROKE_PRECIS,
                      CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, L"宋体");
    SetFont(&m_font, TRUE);
}

void CInfoBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The whole surface is painted, so a frame drawn at an earlier size does not stay behind.
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CRect frame = client;
    frame.DeflateRect(FrameInset, FrameInset);
    CBrush grey(GetSysColor(COLOR_GRAYTEXT));
    dc.FrameRect(&frame, &grey);
    m_rcDrag = frame;
    m_rcDrag.left += 1;
    m_rcDrag.top += 1;
    // A repaint in the middle of a drag keeps the tracking line that the next move erases.
    if (m_bTrackLineShown)
        InvertTrackLine(&dc, m_nTrackLineX);
}

void CInfoBar::OnLButtonDown(UINT flags, CPoint point) {
    if (!DragStrip().PtInRect(point)) {
        CDialogBar::OnLButtonDown(flags, point);
        return;
    }
    // Capture keeps the moves and the release coming to the bar when the stylus leaves it.
    SetCapture();
    m_bDragging = 1;
    m_nDragPos = point.x;
}

void CInfoBar::OnMouseMove(UINT flags, CPoint point) {
    if (!m_bDragging) {
        CDialogBar::OnMouseMove(flags, point);
        return;
    }
    CClientDC dc(this);
    EraseTrackLine(&dc);
    m_nDragPos = point.x;
    InvertTrackLine(&dc, point.x);
    m_nTrackLineX = point.x;
    m_bTrackLineShown = true;
}

void CInfoBar::OnLButtonUp(UINT flags, CPoint point) {
    if (GetCapture() == this)
        ReleaseCapture();
    {
        // The inner block gives the device context back before ApplyDragRelease hides and moves
        // the window.
        CClientDC dc(this);
        EraseTrackLine(&dc);
    }
    if (!m_bDragging) {
        CDialogBar::OnLButtonUp(flags, point);
        return;
    }
    m_bDragging = 0;
    m_nDragPos = point.x;
    ApplyDragRelease(point.x);
}

void CInfoBar::InvertTrackLine(CDC *dc, int x) const {
    CRect client;
    GetClientRect(&client);
    const CRect line(x, client.top, x + 1, client.bottom - TrackLineBottomGap);
    dc->DrawFocusRect(&line);
}

void CInfoBar::EraseTrackLine(CDC *dc) {
    if (!m_bTrackLineShown)
        return;
    InvertTrackLine(dc, m_nTrackLineX);
    m_bTrackLineShown = false;
}

void CInfoBar::ApplyDragRelease(int releaseX) {
    CWnd *parent = GetParent();
    if (!parent)
        return;
    CRect frameClient;
    parent->GetClientRect(&frameClient);
    CRect bar;
    GetWindowRect(&bar);
    parent->ScreenToClient(&bar);
    // releaseX counts from the bar's left edge, so bar.left turns it into the frame's coordinates.
    const int width = DraggedWidth(bar.left + releaseX, bar.right, frameClient.Width());
    SetBarWidth(width);
    ShowWindow(SW_HIDE);
    MoveWindow(bar.right - width, bar.top, width, bar.Height());
    ShowWindow(SW_SHOW);
    if (auto *frame = dynamic_cast<CFrameWnd *>(parent))
        frame->RecalcLayout();
}
