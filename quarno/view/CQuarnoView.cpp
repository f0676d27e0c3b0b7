#include "quarno/view/CQuarnoView.h"

#include "platform/ui/CDC.h"
#include "mapmodel/CSurveyPoint.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CQuarnoDoc.h"

BEGIN_MESSAGE_MAP(CQuarnoView, CView)
ON_COMMAND(ID_STORE_TARGET_POINT, OnStoreTargetPoint)
END_MESSAGE_MAP()

CQuarnoView::~CQuarnoView() {
    if (CQuarnoDoc *doc = GetDocument())
        doc->SetHost(nullptr);
}

CQuarnoDoc *CQuarnoView::GetDocument() const { return dynamic_cast<CQuarnoDoc *>(CView::GetDocument()); }

void CQuarnoView::OnInitialUpdate() {
    if (CQuarnoDoc *doc = GetDocument())
        doc->SetHost(this);
    CView::OnInitialUpdate();
}

void CQuarnoView::OnDraw(CDC *dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    if (CQuarnoDoc *doc = GetDocument()) {
        doc->DrawGrid(dc);
        doc->DrawEntities(dc);
    }
}

void CQuarnoView::SetAutoSaveTimer(UINT periodMs) {
    KillTimer(IDT_AUTOSAVE);
    SetTimer(IDT_AUTOSAVE, periodMs);
}

void CQuarnoView::InvalidateView() { Invalidate(); }

void CQuarnoView::OnStoreTargetPoint() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    CSurveyPoint point;
    doc->StoreMeasuredPoint(point);
    Invalidate();
}
