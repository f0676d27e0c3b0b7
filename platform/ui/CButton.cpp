/*
 * Presents a Qt button as a window driven by messages. State is read straight from the widget,
 * while checks, style changes and clicks are sent as messages, so DefWindowProc can treat the
 * special cases and pass the rest to CWnd. Owner drawing comes in as WM_DRAWITEM through
 * OnChildNotify, which hands it to the virtual DrawItem.
 */
#include "platform/ui/CButton.h"

#include "platform/ui/QtWindow.h"

#include <QAbstractButton>
#include <QCheckBox>

using namespace platform::detail;

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}

int CButton::GetCheck() const {
    auto *b = WidgetAs<QAbstractButton>(this);
    // The middle state is tested first because Qt also reports a partially checked box as checked.
    if (auto *c = qobject_cast<QCheckBox *>(b); c && c->checkState() == Qt::PartiallyChecked)
        return BST_INDETERMINATE;
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, WPARAM(check), 0);
}

UINT CButton::GetState() const {
    auto *b = WidgetAs<QAbstractButton>(this);
    UINT state = UINT(GetCheck());
    // The pressed bit is added to the check value: a checked button held down gives 1 | 4 = 5.
    if (b && b->isDown())
        state |= 0x0004;
    return state;
}

void CButton::SetState(BOOL pressed) {
    if (auto *b = WidgetAs<QAbstractButton>(this)) {
        b->setDown(pressed != 0);
        b->update();
    }
}

UINT CButton::GetButtonStyle() const {
    return UINT(GetStyle() & 0xFFFF);
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}

void CButton::Click() {
    SendMessage(BM_CLICK, 0, 0);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == BM_SETSTYLE && Impl()) {
        // Only the low 16 bits, the button's own style, are replaced; window bits such as
        // WS_VISIBLE stay. ownerDraw is set again here so that it agrees with the new type.
        Impl()->style = (Impl()->style & ~DWORD(0xFFFF)) | DWORD(wParam & 0xFFFF);
        Impl()->ownerDraw = (wParam & BS_TYPEMASK) == BS_OWNERDRAW;
        if (lParam)
            Invalidate();
        return 0;
    }
    if (message == BM_SETCHECK && Impl())
        if (auto *c = qobject_cast<QCheckBox *>(Impl()->widget.data()); c && wParam == BST_INDETERMINATE) {
            Quietly(this, [&] { c->setCheckState(Qt::PartiallyChecked); });
            return 0;
        }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
