// A static text with its own text colour, background brush and font (weight and height). It answers
// the static colour query itself (reflected from its parent). The handheld programs' labels start from the
// system font and take a tap as a plain static does; the desktop installer's (its flavour, chosen at
// start) start from the desktop's interface font and open their own text with the shell when pressed.
#pragma once

#include "platform/ui/CBrush.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CStatic.h"

// Sent to the notify window after each paint when that is switched on (Korvel's graph screens).
constexpr UINT WM_LABEL_PAINTED = 0x779;

enum class ColourLabelFlavour { Handheld, Desktop };

class CColourLabel : public CStatic {
public:
    // The program's flavour, for the labels made after the call (Handheld until set).
    static void SetProgramFlavour(ColourLabelFlavour flavour);

    CColourLabel();
    ~CColourLabel() override = default;

    // Takes effect at the next repaint.
    void SetTextColour(COLORREF colour);
    // Replaces the background brush (the old one is deleted).
    void SetBkColour(COLORREF colour);
    // Weight 700 when bold, else 400.
    void SetBold(BOOL bold);
    // A character height of height pixels.
    void SetFontHeight(int height);
    // After every paint, sends WM_LABEL_PAINTED to wnd while notify is set.
    void SetPaintNotify(CWnd *wnd, BOOL notify);

    COLORREF GetTextColour() const { return m_crText; }
    const LOGFONT &GetLogFont() const { return m_lf; }
    HBRUSH GetBkBrush() const { return m_brBkgnd; }

protected:
    HBRUSH CtlColor(CDC *dc, UINT kind);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ReconstructFont();

    COLORREF m_crText;
    CBrush m_brBkgnd;
    LOGFONT m_lf{};
    CFont m_font;
    CString m_strText;
    HWND m_notify = nullptr;
    BOOL m_bNotify = FALSE;
    ColourLabelFlavour m_flavour;
};
