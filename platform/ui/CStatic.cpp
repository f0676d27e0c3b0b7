/*
 * Shows text, an icon or a bitmap in a QLabel; a null handle clears the picture, and the icon
 * handle is remembered even when there is no label.
 */
#include "platform/ui/CStatic.h"

#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"

#include <QLabel>
#include <QPixmap>

using namespace platform::detail;

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) {
    HICON old = m_icon;
    m_icon = icon;
    if (auto *l = WidgetAs<QLabel>(this))
        l->setPixmap(icon ? QPixmap::fromImage(icon->image) : QPixmap());
    return old;
}

HICON CStatic::GetIcon() const {
    return m_icon;
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    if (auto *l = WidgetAs<QLabel>(this))
        l->setPixmap(bitmap ? QPixmap::fromImage(*bitmap->image) : QPixmap());
    // Bitmap handles are not kept, so there is no previous one to return.
    return nullptr;
}
