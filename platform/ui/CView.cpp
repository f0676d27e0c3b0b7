/*
 * Ties a view to its document: commands the view leaves unhandled go on to the document, updates
 * repaint the whole window, and destruction takes the view off the document's list.
 */
#include "platform/ui/CView.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CommandRoute.h"
#include "platform/ui/QtWindow.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT &rect, CWnd *parent,
                   UINT id, void *context) {
    if (!CWnd::Create(className, windowName, style, rect, parent, id, context))
        return FALSE;
    if (QWidget *w = Impl() ? Impl()->widget.data() : nullptr)
        w->setFocusPolicy(Qt::StrongFocus);
    return TRUE;
}

void CView::OnInitialUpdate() {
    // Goes through the virtual OnUpdate, so a derived view's override also runs for the first
    // showing, with null sender and zero hint.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView *, LPARAM, CCmdTarget *) {
    Invalidate(TRUE);
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT id, int code, LPARAM lParam, LRESULT *result) {
    if (platform::OwnCmdMsg(this, id, code, lParam, result))
        return TRUE;
    // Without a document the command counts as unhandled.
    return m_pDocument ? m_pDocument->OnCmdMsg(id, code, lParam, result) : FALSE;
}
