/*
 * Colours a static control by answering its reflected colour request: CtlColor sets the text
 * colour and hands back the label's brush, and the setters change these and repaint.
 */
#include "installer/controls/InstallerColourLabel.h"

#include "platform/ui/CDC.h"

BEGIN_MESSAGE_MAP(CColourLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CColourLabel::CColourLabel()
    : m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_brBkgnd(GetSysColor(COLOR_BTNFACE)) {}

void CColourLabel::SetTextColour(COLORREF colour) {
    m_crText = colour;
    Invalidate();
}

void CColourLabel::SetBkColour(COLORREF colour) {
    // The brush object holds one handle, so the old one goes before a new one is made.
    m_brBkgnd.DeleteObject();
    m_brBkgnd.CreateSolidBrush(colour);
    Invalidate();
}

HBRUSH CColourLabel::CtlColor(CDC *dc, UINT kind) {
    if (kind != CTLCOLOR_STATIC)
        return nullptr;
    dc->SetTextColor(m_crText);
    dc->SetBkMode(TRANSPARENT);
    return m_brBkgnd;
}
