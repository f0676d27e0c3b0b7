// The installer's push button: owner-drawn with a rounded black border, a face shaded from white at the
// top to a light grey-blue at the bottom, an orange frame while the mouse rests on it, and its caption
// centred (moved by a pixel while pressed, embossed when disabled).
#pragma once

#include "platform/ui/CBrush.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CPen.h"

class CXPButton : public CButton {
public:
    CXPButton();

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void PreSubclassWindow() override;

    // The face colour of brush i (0 at the top row ... 63 at the bottom row).
    static COLORREF FaceColour(int i, bool hover, bool focus);
    static constexpr int kFaceColours = 64;

    BOOL IsHovering() const { return m_bHover; }

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseHover(UINT flags, CPoint point);
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    void DrawHoverFrame(CDC *dc, const CRect &inner);

    CPen m_BoundryPen;
    CPen m_InsideBoundryPenLeft;
    CPen m_InsideBoundryPenTop;
    CPen m_InsideBoundryPenRight;
    CPen m_InsideBoundryPenBottom;
    CPen *m_pOldPen = nullptr;
    CBrush m_FillActive;
    CBrush m_FillInactive;
    CBrush *m_pOldBrush = nullptr;
    BOOL m_bHover = FALSE;
    BOOL m_bTracking = FALSE;
    CString m_strCaption;
    BOOL m_bFocus = FALSE;
};
