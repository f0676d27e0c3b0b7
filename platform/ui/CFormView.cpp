#include "platform/ui/CFormView.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"

BOOL CFormView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT &rect, CWnd *parent,
                       UINT id, void *context) {
    const platform::DialogTemplate *t = platform::DialogResources::Find(m_nIDTemplate);
    if (!t)
        return FALSE;
    platform::FontWarmUp::AddTemplate(*t);
    if (!CView::Create(className, windowName, style, rect, parent, id, context))
        return FALSE;
    if (QWidget *w = Impl() ? Impl()->widget.data() : nullptr) {
        w->setAutoFillBackground(true);
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, platform::gdi::ToQColor(GetSysColor(COLOR_BTNFACE)));
        w->setPalette(palette);
        w->setFont(platform::gdi::ToQFont(platform::detail::TemplateLogFont(*t)));
    }
    platform::detail::CreateTemplateControls(this, *t);
    return TRUE;
}
