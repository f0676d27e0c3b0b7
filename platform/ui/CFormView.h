// CFormView: a view whose child controls come from a dialog template (its form): they are made when the
// view's window is, in the template's font, on the button-face colour of dialogs. Their notifications
// reach the view's message map (ON_BN_CLICKED and the like); GetDlgItem and SubclassDlgItem find them.
#pragma once

#include "platform/ui/CView.h"

class CFormView : public CView {
public:
    explicit CFormView(UINT templateId) : m_nIDTemplate(templateId) {}

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT &rect, CWnd *parent, UINT id,
                void *context = nullptr) override;
    UINT GetTemplateId() const { return m_nIDTemplate; }

private:
    UINT m_nIDTemplate;
};
