// Quarno's map view: the document's map drawn in the frame's client area, and the windows the document
// asks for (IDocumentHost). Its tools, mapping and dialogs come with the view's own work; here it
// draws the document's map and grid on white and keeps the state the document hands it.
#pragma once

#include "platform/ui/CView.h"
#include "quarno/shell/IDocumentHost.h"

class CQuarnoDoc;

class CQuarnoView : public CView, public IDocumentHost {
public:
    CQuarnoView() = default;
    ~CQuarnoView() override;

    CQuarnoDoc *GetDocument() const;
    void OnInitialUpdate() override;
    void OnDraw(CDC *dc) override;

    // IDocumentHost.
    void SetAutoSaveTimer(UINT periodMs) override;
    void InvalidateView() override;
    void SetToolState(int state) { m_nToolState = state; }
    int GetPointSelectKind() override { return m_nPointSelectKind; }
    void SetPointSelectKind(int kind) override { m_nPointSelectKind = kind; }
    bool ChooseMapFileToSave(const CString &, CString &) override { return false; }
    bool ChooseMapFileToOpen(const CString &, CString &) override { return false; }
    bool ChooseProcessFile(CString &) override { return false; }
    bool ChoosePointName(int &, CString &) override { return false; }

    int GetToolState() const { return m_nToolState; }

protected:
    // Command 3 (key 'A'): the document stores the receiver's position as a survey point.
    void OnStoreTargetPoint();

    DECLARE_MESSAGE_MAP()

private:
    int m_nToolState = 0;
    int m_nPointSelectKind = 0;
};
