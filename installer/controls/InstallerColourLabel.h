// The installer's build of the colour label: a static text in its own text colour on its own background,
// in the desktop's interface font (the dialog's). The installer depends on the platform alone, so it
// carries this small build of its own rather than the handheld programs' shared one.
#pragma once

#include "platform/ui/CBrush.h"
#include "platform/ui/CStatic.h"

class CColourLabel : public CStatic {
public:
    CColourLabel();
    void SetTextColour(COLORREF colour);
    void SetBkColour(COLORREF colour);

protected:
    HBRUSH CtlColor(CDC *dc, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crText;
    CBrush m_brBkgnd;
};
