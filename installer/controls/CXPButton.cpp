/*
 * Paints an owner-drawn button and follows the mouse to know when to highlight it. OnMouseMove
 * asks for hover and leave notices, their handlers switch m_bHover and invalidate, and the repaint
 * reaches DrawItem, which reads that flag for the face shade and the orange frame. DrawItem and
 * DrawHoverFrame share m_pOldPen, so the first puts its pen back before it calls the second.
 */
#include "installer/controls/CXPButton.h"

#include "platform/ui/CDC.h"

BEGIN_MESSAGE_MAP(CXPButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSEHOVER()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CXPButton::CXPButton()
    : m_BoundryPen(PS_INSIDEFRAME | PS_SOLID, 1, RGB(0, 0, 0)),
      m_InsideBoundryPenLeft(PS_INSIDEFRAME | PS_SOLID, 3, RGB(250, 196, 88)),
      m_InsideBoundryPenTop(PS_INSIDEFRAME | PS_SOLID, 2, RGB(252, 210, 121)),
      m_InsideBoundryPenRight(PS_INSIDEFRAME | PS_SOLID, 3, RGB(251, 202, 106)),
      m_InsideBoundryPenBottom(PS_INSIDEFRAME | PS_SOLID, 2, RGB(229, 151, 0)),
      m_FillActive(RGB(222, 223, 236)), m_FillInactive(RGB(222, 223, 236)) {}

void CXPButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

COLORREF CXPButton::FaceColour(int i, bool hover, bool focus) {
    // With i up to 63 no channel falls below 234, so the BYTE casts lose nothing. At i = 63 the
    // plain face is (234, 234, 243); hovering lifts grey to 240, and focus lowers blue to 240, or
    // to 234 when both hold.
    const int grey = hover ? 255 - i / 4 : 255 - i / 3;
    const int blue = focus ? (hover ? 255 - i / 3 : 255 - i / 4) : 255 - i / 5;
    return RGB(BYTE(grey), BYTE(grey), BYTE(blue));
}

void CXPButton::DrawHoverFrame(CDC *dc, const CRect &inner) {
    // Only this first SelectObject returns the DC's own pen; the later ones return the button's
    // pens, so their results are dropped.
    m_pOldPen = dc->SelectObject(&m_InsideBoundryPenLeft);
    dc->MoveTo(inner.left, inner.bottom - 3);
    dc->LineTo(inner.left, inner.top + 2);
    dc->SelectObject(&m_InsideBoundryPenRight);
    dc->MoveTo(inner.right - 1, inner.bottom - 3);
    dc->LineTo(inner.right - 1, inner.top + 2);
    dc->SelectObject(&m_InsideBoundryPenTop);
    dc->MoveTo(inner.left + 2, inner.top);
    dc->LineTo(inner.right - 2, inner.top);
    dc->SelectObject(&m_InsideBoundryPenBottom);
    dc->MoveTo(inner.left + 2, inner.bottom);
    dc->LineTo(inner.right - 2, inner.bottom);
    dc->SelectObject(m_pOldPen);
}

void CXPButton::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC *dc = item->hDC;
    const CRect whole(item->rcItem);
    GetWindowText(m_strCaption);

    m_pOldPen = dc->SelectObject(&m_BoundryPen);
    dc->RoundRect(whole, CPoint(10, 10));
    dc->SelectObject(m_pOldPen);

    m_bFocus = (item->itemState & ODS_FOCUS) ? TRUE : FALSE;
    CRect inner = whole;
    inner.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));

    // The face, row by row: the top row takes colour 0, the bottom row colour 63.
    const int rows = inner.Height();
    for (int y = 0; y < rows; ++y) {
        // Spreads the 64 shades over the rows: of 20 rows, row 10 takes 10 * 63 / 19 = 33. A
        // single row takes 0, which avoids a division by zero.
        const int i = rows > 1 ? y * (kFaceColours - 1) / (rows - 1) : 0;
        dc->FillSolidRect(inner.left, inner.top + y, inner.Width(), 1, FaceColour(i, m_bHover, m_bFocus));
    }
    if (m_bHover)
        DrawHoverFrame(dc, inner);

    if (m_strCaption.IsEmpty())
        return;
    if (CFont *font = GetFont())
        dc->SelectObject(font);
    const CSize extent = dc->GetTextExtent(m_strCaption);
    CPoint at(inner.left + (inner.Width() - extent.cx) / 2, inner.top + (inner.Height() - extent.cy) / 2);
    if (item->itemState & ODS_SELECTED)
        at.Offset(1, 1);
    dc->SetBkMode(TRANSPARENT);
    if (item->itemState & ODS_DISABLED) {
        // Embossed: a light copy one pixel down and right under the shadow-coloured text.
        dc->SetTextColor(GetSysColor(COLOR_3DHIGHLIGHT));
        dc->TextOut(at.x + 1, at.y + 1, m_strCaption);
        dc->SetTextColor(GetSysColor(COLOR_3DSHADOW));
    } else {
        dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    }
    dc->TextOut(at.x, at.y, m_strCaption);
}

void CXPButton::OnMouseMove(UINT flags, CPoint point) {
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        // One request lasts until the mouse leaves, so the flag stops further moves from repeating
        // it; a failed call leaves it FALSE and the next move tries again.
        m_bTracking = _TrackMouseEvent(&track);
    }
    CButton::OnMouseMove(flags, point);
}

void CXPButton::OnMouseHover(UINT, CPoint) {
    m_bHover = TRUE;
    Invalidate(TRUE);
}

void CXPButton::OnMouseLeave() {
    // Leaving ends the tracking request; were the flag kept, the next entry would not ask again
    // and the highlight would stay off.
    m_bTracking = FALSE;
    m_bHover = FALSE;
    Invalidate(FALSE);
}
