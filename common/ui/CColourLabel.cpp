#include "common/ui/CColourLabel.h"

#include "platform/ui/CDC.h"

BEGIN_MESSAGE_MAP(CColourLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
END_MESSAGE_MAP()

CColourLabel::CColourLabel() : m_crText(GetSysColor(COLOR_WINDOWTEXT)) {
    m_brBkgnd.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    CFont system;
    system.CreateStockObject(SYSTEM_FONT);
    system.GetLogFont(&m_lf);
    m_font.CreateFontIndirect(&m_lf);
}

void CColourLabel::SetTextColour(COLORREF colour) {
    m_crText = colour;
}

void CColourLabel::SetBkColour(COLORREF colour) {
    m_brBkgnd.DeleteObject();
    m_brBkgnd.CreateSolidBrush(colour);
    Invalidate();
}

void CColourLabel::SetBold(BOOL bold) {
    m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    ReconstructFont();
}

void CColourLabel::SetFontHeight(int height) {
    m_lf.lfHeight = -height;
    ReconstructFont();
}

void CColourLabel::SetPaintNotify(CWnd *wnd, BOOL notify) {
    m_notify = wnd ? wnd->m_hWnd : nullptr;
    m_bNotify = notify;
}

void CColourLabel::ReconstructFont() {
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lf);
    Invalidate();
}

HBRUSH CColourLabel::CtlColor(CDC *dc, UINT kind) {
    if (kind != CTLCOLOR_STATIC)
        return nullptr;
    GetWindowText(m_strText);
    dc->SelectObject(&m_font);
    dc->SetTextColor(m_crText);
    dc->SetBkMode(TRANSPARENT);
    return m_brBkgnd;
}

void CColourLabel::OnLButtonDown(UINT flags, CPoint point) {
    CStatic::OnLButtonDown(flags, point);
}

void CColourLabel::OnPaint() {
    CStatic::OnPaint();
    if (m_bNotify && m_notify)
        ::SendMessage(m_notify, WM_LABEL_PAINTED, 0, 0);
}
