#include "platform/ui/CView.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CommandRoute.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView *, LPARAM, CCmdTarget *) { Invalidate(TRUE); }

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT id, int code, LPARAM lParam, LRESULT *result) {
    if (platform::OwnCmdMsg(this, id, code, lParam, result))
        return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(id, code, lParam, result) : FALSE;
}
