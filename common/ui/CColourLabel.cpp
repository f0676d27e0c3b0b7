/*
 * Draws a static text in its own colours and font by answering the reflected colour query. The
 * setters change the stored colour, brush or font description, and CtlColor hands these to the
 * device context when the control paints. The flavour is shared by the program, but each label
 * copies it when constructed, so a later change leaves existing labels alone.
 */
#include "common/ui/CColourLabel.h"

#include "platform/ui/CDC.h"
#include "platform/ui/ShellExecute.h"

BEGIN_MESSAGE_MAP(CColourLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
ColourLabelFlavour g_flavour = ColourLabelFlavour::Handheld;
}

void CColourLabel::SetProgramFlavour(ColourLabelFlavour flavour) {
    g_flavour = flavour;
}

CColourLabel::CColourLabel() : m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_flavour(g_flavour) {
    m_brBkgnd.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    // The stock font serves only to fill m_lf; the setters later change single fields of it and
    // rebuild the font from the rest.
    CFont start;
    start.CreateStockObject(m_flavour == ColourLabelFlavour::Desktop ? DEFAULT_GUI_FONT : SYSTEM_FONT);
    start.GetLogFont(&m_lf);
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
    // A negative lfHeight asks for the height of the characters, a positive one for that of the
    // whole cell: 16 is stored as -16.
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
    // The label keeps ownership of the brush; the caller must not delete it.
    return m_brBkgnd;
}

void CColourLabel::OnLButtonDown(UINT flags, CPoint point) {
    if (m_flavour == ColourLabelFlavour::Desktop) {
        GetWindowText(m_strText);
        ShellExecute(m_hWnd, L"open", m_strText, nullptr, nullptr, SW_SHOWNORMAL);
    }
    CStatic::OnLButtonDown(flags, point);
}

void CColourLabel::OnPaint() {
    // The label is painted first, so that whatever the notified window draws in answer comes on
    // top.
    CStatic::OnPaint();
    if (m_bNotify && m_notify)
        ::SendMessage(m_notify, WM_LABEL_PAINTED, 0, 0);
}
