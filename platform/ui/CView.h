// A view: the child window of the frame that shows its document. Commands reach the active view
// first, then its document. OnDraw paints on the view's retained surface; OnInitialUpdate runs once
// the document is ready, OnUpdate when the document changes.
#pragma once

#include "platform/ui/CWnd.h"

class CDC;
class CDocument;

class CView : public CWnd {
public:
    CView() = default;
    ~CView() override;

    // A view takes the keyboard focus (plain windows do not).
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT &rect, CWnd *parent, UINT id,
                void *context = nullptr) override;

    CDocument *GetDocument() const { return m_pDocument; }
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView *sender, LPARAM hint, CCmdTarget *hintObject);
    virtual void OnDraw(CDC *dc) {}
    // Called by the frame when this view becomes (or stops being) the active one.
    virtual void OnActivateView(BOOL activate, CView *activeView, CView *deactiveView) {}

    BOOL OnCmdMsg(UINT id, int code, LPARAM lParam = 0, LRESULT *result = nullptr) override;

    CDocument *m_pDocument = nullptr;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
