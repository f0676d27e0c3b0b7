// Korvel's document and its unused view: the document template needs both. The job's data and
// settings live in the main frame, not here.
#pragma once

#include "platform/ui/CDocument.h"
#include "platform/ui/CView.h"

class CKorvelDoc : public CDocument {
public:
    BOOL OnNewDocument() override { return CDocument::OnNewDocument(); }
};

class CKorvelView : public CView {
public:
    void OnDraw(CDC *) override {}
};
