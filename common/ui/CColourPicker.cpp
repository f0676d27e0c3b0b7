/*
 * An owner-drawn button that shows a colour and opens a popup to choose another. A click creates
 * the popup, which reports back through the CPN_ messages, and TakeColour stores the reported
 * colour as text or background according to m_nSelectionMode. m_bActive spans the time from the
 * click to the closing message and keeps the arrow drawn pressed.
 */
#include "common/ui/CColourPicker.h"

#include "common/ui/CColourPickerPopup.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

BEGIN_MESSAGE_MAP(CColourPicker, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_MESSAGE(CPN_SELCHANGE, OnSelChange)
ON_MESSAGE(CPN_SELENDOK, OnSelEndOK)
ON_MESSAGE(CPN_SELENDCANCEL, OnSelEndCancel)
END_MESSAGE_MAP()

CColourPicker::CColourPicker()
    : m_crColourBk(GetSysColor(COLOR_3DFACE)), m_crColourText(GetSysColor(COLOR_BTNTEXT)) {}

CColourPicker::~CColourPicker() = default;

void CColourPicker::SetBkColour(COLORREF colour) {
    m_crColourBk = colour;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CColourPicker::SetTextColour(COLORREF colour) {
    m_crColourText = colour;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CColourPicker::PreSubclassWindow() {
    // The button types are values within one mask, not separate flags, so the old type is cleared
    // before the new one is set.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    SetWindowSize();
}

void CColourPicker::SetWindowSize() {
    const int arrow = std::max(20, 5 * EdgeWidth);
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd *parent = GetParent())
        parent->ScreenToClient(&rect);
    const int width = std::max(int(rect.Width()), 2 * (arrow + EdgeWidth));
    // The height follows from the arrow alone, whatever the window had; the width is only raised
    // to a minimum. With an EdgeWidth of 2, a button 100 wide becomes 24 high and its arrow covers
    // 78 to 98 across and 2 to 22 down.
    const int height = arrow + 2 * EdgeWidth;
    MoveWindow(rect.left, rect.top, width, height);
    m_ArrowRect = CRect(width - arrow - EdgeWidth, EdgeWidth, width - EdgeWidth, height - EdgeWidth);
}

void CColourPicker::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC *dc = item->hDC;
    CRect rect(item->rcItem);
    const bool selected = m_bActive || (item->itemState & ODS_SELECTED);
    const bool disabled = item->itemState & ODS_DISABLED;
    CRect arrow = m_ArrowRect;
    dc->DrawEdge(&arrow, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    CPen arrowPen(PS_SOLID, 1, GetSysColor(disabled ? COLOR_3DSHADOW : COLOR_BTNTEXT));
    CPen *oldPen = dc->SelectObject(&arrowPen);
    const CPoint mid = arrow.CenterPoint();
    // LineTo leaves out its end point, so the four rows are 7, 5, 3 and 1 pixels wide and form a
    // triangle pointing down.
    for (int i = 0; i < 4; ++i) {
        dc->MoveTo(mid.x - 3 + i, mid.y - 1 + i);
        dc->LineTo(mid.x + 4 - i, mid.y - 1 + i);
    }
    dc->SelectObject(oldPen);
    dc->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
    rect.DeflateRect(EdgeWidth, EdgeWidth);
    // After the deflation the right edge coincides with the arrow's, so taking off the arrow's
    // width ends the colour field where the arrow begins.
    rect.right -= m_ArrowRect.Width();
    dc->FillSolidRect(&rect, disabled ? GetSysColor(COLOR_3DFACE) : m_crColourBk);
    CString caption;
    GetWindowText(caption);
    if (!caption.IsEmpty()) {
        dc->SetBkMode(TRANSPARENT);
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (disabled) {
            // A disabled caption is drawn twice, a highlight one pixel down and right and then the
            // shadow colour over it, which makes it look engraved.
            CRect shifted = rect;
            shifted.OffsetRect(1, 1);
            dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
            dc->DrawText(caption, &shifted, format);
            dc->SetTextColor(GetSysColor(COLOR_3DSHADOW));
        } else {
            dc->SetTextColor(m_crColourText);
        }
        dc->DrawText(caption, &rect, format);
    }
    if (item->itemState & ODS_FOCUS) {
        CRect focus = rect;
        focus.DeflateRect(1, 1);
        dc->DrawFocusRect(&focus);
    }
}

void CColourPicker::OnClicked() {
    m_bActive = TRUE;
    CRect rect;
    GetWindowRect(&rect);
    // The assignment destroys the popup object left from an earlier click; the closing messages do
    // not release it.
    m_popup = std::make_unique<CColourPickerPopup>();
    const COLORREF colour = m_nSelectionMode == SelectText ? m_crColourText : m_crColourBk;
    // Without a popup no closing message would come, so the pressed state is undone here.
    if (!m_popup->Create(CPoint(rect.left, rect.bottom), colour, this, L"其它颜色…")) {
        m_popup.reset();
        m_bActive = FALSE;
    }
}

void CColourPicker::TakeColour(COLORREF colour) {
    if (m_nSelectionMode == SelectText)
        m_crColourText = colour;
    else
        m_crColourBk = colour;
    Invalidate(FALSE);
}

LRESULT CColourPicker::OnSelChange(WPARAM colour, LPARAM) {
    // Without tracking, the colour stays as it was until the choice is confirmed.
    if (m_bTrackSelection)
        TakeColour(COLORREF(colour));
    return 0;
}

LRESULT CColourPicker::OnSelEndOK(WPARAM colour, LPARAM) {
    // Invalidate only marks the button for painting, so the later paint already finds m_bActive
    // cleared.
    TakeColour(COLORREF(colour));
    m_bActive = FALSE;
    return 0;
}

LRESULT CColourPicker::OnSelEndCancel(WPARAM colour, LPARAM) {
    // Tracking may have overwritten the stored colour already, so a cancel also takes the colour
    // its message carries.
    TakeColour(COLORREF(colour));
    m_bActive = FALSE;
    return 0;
}
