/*
 * Creates and owns the program's single document and its frame, and runs every new or open request
 * on them. OpenDocumentFile builds the pair on first use and otherwise asks the document whether
 * its changes may go. It then lets the document fill itself, gives it a path or title and
 * refreshes the views. The document reports title changes back here, and they are passed to the
 * frame.
 */
#include "platform/ui/CDocTemplate.h"

#include "platform/StringTable.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CRuntimeClass.h"
#include "platform/ui/CWinApp.h"

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass *docClass, const CRuntimeClass *frameClass,
                           const CRuntimeClass *viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() {
    // The frame goes first: its view still points at the document.
    m_frame.reset();
    m_document.reset();
}

// Skips one newline per index, then cuts at the next: for "Survey\nJob\nNew" and docName (1), rest
// becomes "Job\nNew" and text "Job". Too few parts, or an empty part, gives FALSE with text empty.
BOOL CDocTemplate::GetDocString(CString &text, DocStringIndex index) const {
    text.Empty();
    CString rest =
        platform::StringTable::Find(m_nIDResource) ? platform::StringTable::Find(m_nIDResource) : L"";
    for (int i = 0; i < int(index); ++i) {
        const int nl = rest.Find(L'\n');
        if (nl < 0)
            return FALSE;
        rest = rest.Mid(nl + 1);
    }
    const int nl = rest.Find(L'\n');
    text = nl < 0 ? rest : rest.Left(nl);
    return text.IsEmpty() ? FALSE : TRUE;
}

BOOL CDocTemplate::CreateDocumentAndFrame(BOOL makeVisible) {
    CCmdTarget *docObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto *doc = dynamic_cast<CDocument *>(docObject);
    // The cast also fails for an object of another class, which nothing owns yet, so it is deleted
    // here.
    if (!doc) {
        delete docObject;
        return FALSE;
    }
    m_document.reset(doc);
    // Set before the frame loads, so that title changes made from now on reach this template.
    doc->m_pDocTemplate = this;
    CCmdTarget *frameObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto *frame = dynamic_cast<CFrameWnd *>(frameObject);
    if (!frame) {
        delete frameObject;
        m_document.reset();
        return FALSE;
    }
    m_frame.reset(frame);
    // Carries the view class and the document to LoadFrame.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // Same order as in the destructor: a view the frame may already hold must not outlive the
        // document it points at.
        m_frame.reset();
        m_document.reset();
        return FALSE;
    }
    CWinApp *app = AfxGetApp();
    // A main window the program has already chosen is kept.
    if (app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    (void)makeVisible;
    return TRUE;
}

CDocument *CDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    const bool opening = path && *path;
    bool created = false;
    if (!m_document) {
        if (!CreateDocumentAndFrame(makeVisible))
            return nullptr;
        created = true;
    } else if (!m_document->SaveModified()) {
        // The user kept the current changes, so document and title stay untouched.
        return nullptr;
    }
    CDocument *doc = m_document.get();
    if (opening) {
        if (!doc->OnOpenDocument(path)) {
            if (created) {
                // The first document must exist for the program to run: fall back to an empty one.
                doc->OnNewDocument();
                doc->SetTitle(L"");
            } else {
                return nullptr;
            }
        } else {
            // Only after a successful load, so a file that fails to open gets neither into the
            // title nor into the recent files.
            doc->SetPathName(path);
        }
    } else {
        CString name;
        GetDocString(name, docName);
        if (!doc->OnNewDocument())
            return nullptr;
        doc->SetTitle(name.IsEmpty() ? CString(L"无标题") : name);
    }
    if (created)
        m_frame->InitialUpdateFrame(doc, makeVisible);
    else
        doc->UpdateAllViews(nullptr);
    // The path is still empty when the first open fell back to an empty document: the caller gets
    // nullptr, although document and frame exist and are set up.
    if (opening && created && doc->GetPathName().IsEmpty())
        return nullptr;
    return doc;
}

void CDocTemplate::OnDocumentTitleChanged(CDocument *) {
    // A title can be set before the frame or its window exists.
    if (m_frame && m_frame->GetSafeHwnd())
        m_frame->OnUpdateFrameTitle(TRUE);
}

void CDocTemplate::CloseAllDocuments() {
    // Document and frame objects themselves live on until the destructor.
    if (m_document)
        m_document->OnCloseDocument();
}
