// The owner-drawn push button of the handheld dialogs: flat until the stylus is over it (optional),
// up to three icons beside or above its caption, face and caption colours from a table of seven, and an
// optional check-box behaviour. Dialogs subclass an ordinary button with it (SubclassDlgItem or
// DDX_Control) and style it in OnInitDialog.
//
// Colour table entries: 0 face while hovering or pressed, 1 caption while hovering or pressed, 2 face,
// 3 caption, 4 face while focused, 5 caption while focused (stored only), 6 spare (stored only).
#pragma once

#include "platform/ui/CButton.h"

class CFlatButton : public CButton {
public:
    // Alignment of the icon against the caption.
    enum Align : BYTE { AlignLeft = 0, AlignTop = 1, AlignRight = 2 };
    enum Colour {
        ColourBkIn = 0,
        ColourFgIn,
        ColourBkOut,
        ColourFgOut,
        ColourBkFocus,
        ColourFgFocus,
        ColourSpare,
        ColourCount
    };
    // Results of the setters.
    static constexpr DWORD Ok = 0;
    static constexpr DWORD InvalidIndex = 3;
    static constexpr DWORD InvalidAlign = 4;
    // The hover timer's id and period (ms).
    static constexpr UINT_PTR HoverTimer = 1;
    static constexpr UINT HoverPeriod = 50;

    CFlatButton();
    ~CFlatButton() override;

    // Each returns Ok unless said; a non-zero repaint redraws the button.
    DWORD SetFlat(BOOL flat, BOOL repaint = TRUE);
    DWORD SetAlign(BYTE align, BOOL repaint = TRUE);
    DWORD SetCheck(int checked, BOOL repaint = TRUE);
    int GetCheck() const { return m_nCheck; }
    DWORD SetDefaultColors(BOOL repaint = TRUE);
    DWORD SetColor(BYTE index, COLORREF colour, BOOL repaint = TRUE);
    COLORREF GetColor(BYTE index) const { return index < ColourCount ? m_crColors[index] : 0; }
    DWORD SetDrawBorder(BOOL draw, BOOL repaint = TRUE);
    DWORD SetDrawFlatFocus(BOOL draw, BOOL repaint = TRUE);
    DWORD SetAlwaysTrack(BOOL always);
    // Icons by resource id at the given sizes; 0 for icons 2 and 3 means none.
    DWORD SetIcon(UINT id1, int cx1, int cy1, UINT id2 = 0, int cx2 = 0, int cy2 = 0, UINT id3 = 0,
                  int cx3 = 0, int cy3 = 0);
    // Takes the icons over (destroying those held before); nothing is stored without icon 1.
    DWORD SetIconHandles(HICON icon1, int cx1, int cy1, HICON icon2 = nullptr, int cx2 = 0, int cy2 = 0,
                         HICON icon3 = nullptr, int cx3 = 0, int cy3 = 0);

    BOOL IsFlat() const { return m_bIsFlat; }
    BOOL IsHovering() const { return m_bMouseOnButton; }
    BOOL IsCheckBox() const { return m_bIsCheckBox; }
    BOOL IsDefault() const { return m_bIsDefault; }
    BYTE GetAlign() const { return m_byAlign; }

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    virtual DWORD OnDrawBorder(CDC *dc, CRect *rect);
    virtual DWORD OnDrawBackground(CDC *dc, CRect *rect);

protected:
    void CancelHover();
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnMouseLeave();
    void OnKillFocus(CWnd *next);
    void OnCancelMode();
    void OnEnable(BOOL enable);
    BOOL OnClicked();
    HBRUSH CtlColor(CDC *dc, UINT kind);
    UINT OnGetDlgCode();
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct IconSlot {
        HICON icon = nullptr;
        int cx = 0;
        int cy = 0;
    };
    void FreeIcons();
    const IconSlot *ChooseIcon() const;
    // The icon's place in the item rectangle; moves the caption rectangle out of its way.
    CRect PrepareImageRect(bool hasTitle, const CRect &item, CRect &caption, const IconSlot &icon) const;
    void Repaint(BOOL repaint);

    BOOL m_bIsFlat = TRUE;
    BOOL m_bDrawBorder = TRUE;
    BOOL m_bDrawFlatFocus = FALSE;
    BYTE m_byAlign = AlignLeft;
    BOOL m_bIsCheckBox = FALSE;
    int m_nCheck = 0;
    BOOL m_bIsDefault = FALSE;
    BOOL m_bAlwaysTrack = TRUE;
    UINT m_nTypeStyle = 31;
    BOOL m_bMouseOnButton = FALSE;
    BOOL m_bIsPressed = FALSE;
    BOOL m_bIsFocused = FALSE;
    BOOL m_bIsDisabled = FALSE;
    UINT_PTR m_nTimerId = 0;
    COLORREF m_crColors[ColourCount]{};
    IconSlot m_icons[3];
};
