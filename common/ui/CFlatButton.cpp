/*
 * Turns an ordinary button into an owner-drawn one and paints it from a handful of state flags.
 * PreSubclassWindow notes what kind of button it was before the style is replaced; from then on
 * the message handlers change flags and invalidate, and DrawItem turns the flags into face,
 * border, icon and caption. Hovering begins in OnMouseMove, is watched by a timer and ends in
 * CancelHover, which the leave, focus, cancel, disable and click handlers share. Setters may be
 * called before the window exists.
 */
#include "common/ui/CFlatButton.h"

#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"

namespace {

// Gap between the icon, the caption and the button's edges, in pixels.
constexpr int IconGap = 3;
// Characters of the caption that are drawn.
constexpr int MaxCaption = 256;

} // namespace

BEGIN_MESSAGE_MAP(CFlatButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_MOUSELEAVE()
ON_WM_KILLFOCUS()
ON_WM_CANCELMODE()
ON_WM_ENABLE()
ON_WM_CTLCOLOR_REFLECT()
ON_WM_GETDLGCODE()
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
END_MESSAGE_MAP()

CFlatButton::CFlatButton() {
    // No repaint, as there is no window yet.
    SetDefaultColors(FALSE);
}

CFlatButton::~CFlatButton() {
    FreeIcons();
}

void CFlatButton::Repaint(BOOL repaint) {
    if (repaint && m_hWnd)
        Invalidate();
}

DWORD CFlatButton::SetFlat(BOOL flat, BOOL repaint) {
    m_bIsFlat = flat;
    Repaint(repaint);
    return Ok;
}

DWORD CFlatButton::SetAlign(BYTE align, BOOL repaint) {
    if (align > AlignRight)
        return InvalidAlign;
    m_byAlign = align;
    Repaint(repaint);
    return Ok;
}

// Without check-box behaviour the call changes nothing yet still returns Ok. The state is
// two-valued: 2 is stored as 1.
DWORD CFlatButton::SetCheck(int checked, BOOL repaint) {
    if (m_bIsCheckBox) {
        m_nCheck = checked ? 1 : 0;
        Repaint(repaint);
    }
    return Ok;
}

// Overwrites six of the seven entries (the spare one is left), so own colours have to be set after
// this call.
DWORD CFlatButton::SetDefaultColors(BOOL repaint) {
    m_crColors[ColourBkIn] = m_crColors[ColourBkOut] = m_crColors[ColourBkFocus] = GetSysColor(COLOR_BTNFACE);
    m_crColors[ColourFgIn] = m_crColors[ColourFgOut] = m_crColors[ColourFgFocus] = GetSysColor(COLOR_BTNTEXT);
    Repaint(repaint);
    return Ok;
}

DWORD CFlatButton::SetColor(BYTE index, COLORREF colour, BOOL repaint) {
    if (index >= ColourCount)
        return InvalidIndex;
    m_crColors[index] = colour;
    Repaint(repaint);
    return Ok;
}

DWORD CFlatButton::SetDrawBorder(BOOL draw, BOOL repaint) {
    m_bDrawBorder = draw;
    Repaint(repaint);
    return Ok;
}

DWORD CFlatButton::SetDrawFlatFocus(BOOL draw, BOOL repaint) {
    m_bDrawFlatFocus = draw;
    Repaint(repaint);
    return Ok;
}

DWORD CFlatButton::SetAlwaysTrack(BOOL always) {
    m_bAlwaysTrack = always;
    return Ok;
}

DWORD CFlatButton::SetIcon(UINT id1, int cx1, int cy1, UINT id2, int cx2, int cy2, UINT id3, int cx3,
                           int cy3) {
    HICON icon1 = id1 ? ::LoadIcon(id1, cx1, cy1) : nullptr;
    HICON icon2 = id2 ? ::LoadIcon(id2, cx2, cy2) : nullptr;
    HICON icon3 = id3 ? ::LoadIcon(id3, cx3, cy3) : nullptr;
    return SetIconHandles(icon1, cx1, cy1, icon2, cx2, cy2, icon3, cx3, cy3);
}

// The old icons are destroyed first, so a handle the button already holds must not be passed in
// again. Without icon 1 the button ends up with no icons, and icons 2 and 3 are destroyed because
// ownership has passed here all the same.
DWORD CFlatButton::SetIconHandles(HICON icon1, int cx1, int cy1, HICON icon2, int cx2, int cy2, HICON icon3,
                                  int cx3, int cy3) {
    FreeIcons();
    if (icon1) {
        m_icons[0] = IconSlot{icon1, cx1, cy1};
        m_icons[1] = IconSlot{icon2, cx2, cy2};
        m_icons[2] = IconSlot{icon3, cx3, cy3};
    } else {
        ::DestroyIcon(icon2);
        ::DestroyIcon(icon3);
    }
    Repaint(TRUE);
    return Ok;
}

void CFlatButton::FreeIcons() {
    for (IconSlot &slot : m_icons) {
        ::DestroyIcon(slot.icon);
        // Emptied so that a later call, or the destructor, does not destroy the same icon twice.
        slot = IconSlot{};
    }
}

void CFlatButton::PreSubclassWindow() {
    // Read before ModifyStyle below puts BS_OWNERDRAW into the same type bits; afterwards the
    // style no longer tells a check box or a default button.
    const DWORD style = GetStyle();
    m_nTypeStyle = style & BS_TYPEMASK;
    // A check box by its type: an owner-drawn push button (type 0xB) has the check box's bit in it and
    // would stay pressed after every other tap.
    if (m_nTypeStyle == BS_CHECKBOX || m_nTypeStyle == BS_AUTOCHECKBOX || m_nTypeStyle == BS_3STATE ||
        m_nTypeStyle == BS_AUTO3STATE)
        m_bIsCheckBox = TRUE;
    if (m_nTypeStyle == BS_DEFPUSHBUTTON) {
        m_bIsDefault = TRUE;
        m_nTypeStyle = BS_PUSHBUTTON;
    }
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

LRESULT CFlatButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A quick second tap is a second click, not a double click.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    // Provisional: the next DrawItem works the flag out again from the item state.
    if (message == WM_LBUTTONDOWN)
        m_bIsPressed = TRUE;
    return CButton::WindowProc(message, wParam, lParam);
}

// The dialog manager sends this message to move the default mark between buttons. Passing the type
// on would end owner drawing, so the mark goes into m_bIsDefault and the type is swapped:
// BS_DEFPUSHBUTTON (1) arrives, BS_OWNERDRAW (0xB) is passed on.
LRESULT CFlatButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    const UINT type = UINT(wParam) & BS_TYPEMASK;
    if (type == BS_DEFPUSHBUTTON)
        m_bIsDefault = TRUE;
    else if (type == BS_PUSHBUTTON)
        m_bIsDefault = FALSE;
    return DefWindowProc(BM_SETSTYLE, (wParam & ~WPARAM(BS_TYPEMASK)) | BS_OWNERDRAW, lParam);
}

UINT CFlatButton::OnGetDlgCode() {
    UINT code = CButton::OnGetDlgCode();
    // An owner-drawn style does not show whether the button is the default one, so the dialog
    // manager is told from the flag.
    code |= m_bIsDefault ? UINT(DLGC_DEFPUSHBUTTON) : UINT(DLGC_UNDEFPUSHBUTTON);
    return code;
}

// A null brush paints nothing, which leaves the background to DrawItem alone.
HBRUSH CFlatButton::CtlColor(CDC *, UINT) {
    return ::GetStockBrush(NULL_BRUSH);
}

void CFlatButton::OnMouseMove(UINT flags, CPoint point) {
    CButton::OnMouseMove(flags, point);
    // A press that began elsewhere and is dragged onto the button does not start a hover.
    if ((flags & MK_LBUTTON) && !m_bMouseOnButton)
        return;
    if (!m_bIsFlat)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect client;
    GetClientRect(client);
    CWnd *under = CWnd::WindowFromPoint(screen);
    const bool overThis = under ? under == this : client.PtInRect(point);
    // Without m_bAlwaysTrack, hovering needs one of the program's windows to have the focus.
    const bool active = m_bAlwaysTrack || GetFocus() != nullptr;
    // Only the change to hovering starts the timer, so further moves do not restart it.
    if (overThis && active && !m_bMouseOnButton) {
        m_bMouseOnButton = TRUE;
        Invalidate();
        m_nTimerId = SetTimer(HoverTimer, HoverPeriod);
    }
}

void CFlatButton::OnTimer(UINT_PTR id) {
    if (id != HoverTimer) {
        CButton::OnTimer(id);
        return;
    }
    // The pointer has left when it is outside the button or another window (a dialog the click opened)
    // lies over it there.
    POINT cursor;
    ::GetCursorPos(&cursor);
    // Must come before ScreenToClient, which overwrites cursor with client coordinates while
    // WindowFromPoint needs screen ones.
    const CWnd *under = CWnd::WindowFromPoint(cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(client);
    if (!client.PtInRect(cursor) || (under && under != this))
        PostMessage(WM_MOUSELEAVE, 0, 0);
}

void CFlatButton::CancelHover() {
    if (!m_bIsFlat)
        return;
    if (m_nTimerId) {
        KillTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    if (m_bMouseOnButton) {
        m_bMouseOnButton = FALSE;
        Invalidate();
    }
}

void CFlatButton::OnMouseLeave() {
    CancelHover();
}

void CFlatButton::OnKillFocus(CWnd *next) {
    CButton::OnKillFocus(next);
    CancelHover();
}

void CFlatButton::OnCancelMode() {
    CButton::OnCancelMode();
    CancelHover();
}

void CFlatButton::OnEnable(BOOL enable) {
    CButton::OnEnable(enable);
    if (!enable) {
        // The focus goes to the next tab stop, or to the parent if there is none, so that the
        // keyboard is not left on a disabled button.
        CWnd *parent = GetParent();
        if (parent) {
            CWnd *next = parent->GetNextDlgTabItem(this);
            (next ? next : parent)->SetFocus();
        }
        CancelHover();
    }
}

BOOL CFlatButton::OnClicked() {
    // A tap ends the hover: the stylus is lifted, and the command may open a dialog over the button.
    CancelHover();
    // An owner-drawn button keeps no check state of its own, so it is flipped here.
    if (m_bIsCheckBox) {
        m_nCheck = !m_nCheck;
        Invalidate();
    }
    // FALSE lets the parent receive the click too; GetCheck already gives the new state there.
    return FALSE;
}

// Hovering or pressed wins over focused, and focused over the plain face.
DWORD CFlatButton::OnDrawBackground(CDC *dc, CRect *rect) {
    const COLORREF face = (m_bMouseOnButton || m_bIsPressed) ? m_crColors[ColourBkIn]
                          : m_bIsFocused                     ? m_crColors[ColourBkFocus]
                                                             : m_crColors[ColourBkOut];
    dc->FillSolidRect(rect, face);
    return Ok;
}

DWORD CFlatButton::OnDrawBorder(CDC *dc, CRect *rect) {
    // Swapping shadow and highlight makes the button look sunken; a flat button at rest gets no
    // edge.
    if (m_bIsPressed)
        dc->Draw3dRect(rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (!m_bIsFlat || m_bMouseOnButton)
        dc->Draw3dRect(rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    return Ok;
}

// Icon 2 is the resting picture and icon 1 the hovering or pressed one. A check box ignores
// hovering, so there they mean unchecked and checked. A missing icon 2 or 3 falls back to icon 1.
const CFlatButton::IconSlot *CFlatButton::ChooseIcon() const {
    if (m_bIsDisabled)
        return m_icons[2].icon ? &m_icons[2] : &m_icons[0];
    if (m_icons[1].icon && !m_bIsPressed && (m_bIsCheckBox || !m_bMouseOnButton))
        return &m_icons[1];
    return &m_icons[0];
}

// For a 100 by 20 button with a caption and a 16 by 16 icon, AlignLeft puts the icon at x 3, y 2
// and starts the caption at 19; AlignRight gives the caption 3 to 81 and puts the icon at 81.
CRect CFlatButton::PrepareImageRect(bool hasTitle, const CRect &item, CRect &caption,
                                    const IconSlot &icon) const {
    CRect image = item;
    const int w = icon.cx, h = icon.cy;
    switch (m_byAlign) {
    case AlignLeft:
        if (hasTitle) {
            image.left += IconGap;
            caption.left += w + IconGap;
        } else {
            image.left += (image.Width() - w) / 2;
        }
        image.top += (image.Height() - h) / 2;
        break;
    case AlignTop:
        image.left += (image.Width() - w) / 2;
        if (hasTitle) {
            image.top = IconGap;
            caption.top += h;
        } else {
            image.top += (image.Height() - h) / 2;
        }
        break;
    default: {
        CRect client;
        GetClientRect(client);
        if (hasTitle) {
            // Taken before caption.left moves, which would change Width().
            const int width = caption.Width();
            caption.left = IconGap;
            caption.right = width - w - IconGap;
            image.left = client.Width() - w - IconGap;
            image.top += (image.Height() - h) / 2;
        } else {
            image.left += (image.Width() - w) / 2;
        }
        break;
    }
    }
    if (m_bIsPressed && !m_bIsCheckBox)
        image.OffsetRect(1, 1);
    // Set last, because the centring above needs the width and height of the whole item.
    image.right = image.left + w;
    image.bottom = image.top + h;
    return image;
}

void CFlatButton::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC *dc = item->hDC;
    // A checked box counts as pressed, so it stays sunken and keeps the pressed colours.
    m_bIsPressed = (item->itemState & ODS_SELECTED) || (m_bIsCheckBox && m_nCheck);
    m_bIsFocused = (item->itemState & ODS_FOCUS) ? TRUE : FALSE;
    m_bIsDisabled = (item->itemState & ODS_DISABLED) ? TRUE : FALSE;
    CRect r = item->rcItem;
    dc->SetBkMode(TRANSPARENT);
    if (!m_bIsFlat && (m_bIsFocused || m_bIsDefault)) {
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(r, &black);
        // Keeps the face, border and focus rectangle inside the black frame.
        r.DeflateRect(1, 1);
    }
    OnDrawBackground(dc, &r);
    if (!m_bIsFlat || m_bDrawBorder)
        OnDrawBorder(dc, &r);

    CString title;
    GetWindowText(title);
    title = title.Left(MaxCaption);
    // The full rectangle, not the shrunken r, so that icon and caption do not shift when the frame
    // appears.
    const CRect itemRect = item->rcItem;
    CRect caption = itemRect;
    if (m_icons[0].icon) {
        const IconSlot *icon = ChooseIcon();
        const CRect place = PrepareImageRect(!title.IsEmpty(), itemRect, caption, *icon);
        dc->DrawIcon(place.left, place.top, icon->icon);
    }
    if (!title.IsEmpty()) {
        if (m_bIsPressed && !m_bIsCheckBox)
            caption.OffsetRect(1, 1);
        const CRect centre = caption;
        // DT_CALCRECT draws nothing and only fits caption to the wrapped text, which is then
        // centred in the space left: 81 by 20 with text of 41 by 12 moves it by 20 and 4.
        dc->DrawText(title, caption, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        caption.OffsetRect((centre.Width() - caption.Width()) / 2, (centre.Height() - caption.Height()) / 2);
        if (m_bIsDisabled) {
            // A light copy one pixel down and right under the grey text gives the engraved look of
            // a disabled caption.
            caption.OffsetRect(1, 1);
            dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
            dc->DrawText(title, caption, DT_WORDBREAK | DT_CENTER);
            caption.OffsetRect(-1, -1);
            dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
            dc->DrawText(title, caption, DT_WORDBREAK | DT_CENTER);
        } else {
            const bool in = m_bMouseOnButton || m_bIsPressed;
            dc->SetTextColor(m_crColors[in ? ColourFgIn : ColourFgOut]);
            dc->SetBkColor(m_crColors[in ? ColourBkIn : ColourBkOut]);
            dc->DrawText(title, caption, DT_WORDBREAK | DT_CENTER);
        }
    }
    if (m_bIsFocused && (!m_bIsFlat || m_bDrawFlatFocus)) {
        CRect focus = r;
        focus.DeflateRect(1, 1);
        dc->DrawFocusRect(focus);
    }
}
