// The single-document template: one document, one frame, one view, made from their runtime classes the
// first time a document is needed. Later new and open calls reuse the same document: its changes are
// offered for saving (SaveModified), then it is emptied and filled again.
//
// The resource string of the template's id holds "\n"-separated parts: window title, document name,
// file new name, filter name, filter extension, file type id, file type name.
#pragma once

#include "platform/CString.h"
#include "platform/ui/CCmdTarget.h"

#include <memory>

class CDocument;
class CFrameWnd;
struct CRuntimeClass;

class CDocTemplate : public CCmdTarget {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CDocTemplate(UINT resourceId, const CRuntimeClass *docClass, const CRuntimeClass *frameClass,
                 const CRuntimeClass *viewClass);
    ~CDocTemplate() override;

    UINT GetResourceId() const { return m_nIDResource; }
    BOOL GetDocString(CString &text, DocStringIndex index) const;
    // The one document and its frame; nullptr before the first new or open.
    CDocument *GetDocument() const { return m_document.get(); }
    CFrameWnd *GetFrame() const { return m_frame.get(); }

    // path nullptr or empty: a new document. Creates document, frame and view the first time; returns
    // nullptr when they cannot be made, when the user keeps the current changes, or when the file
    // cannot be opened.
    virtual CDocument *OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE);
    // The frame title follows the document's.
    virtual void OnDocumentTitleChanged(CDocument *doc);
    // Closes the document (at program end).
    void CloseAllDocuments();

private:
    BOOL CreateDocumentAndFrame(BOOL makeVisible);

    UINT m_nIDResource;
    const CRuntimeClass *m_pDocClass;
    const CRuntimeClass *m_pFrameClass;
    const CRuntimeClass *m_pViewClass;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
    int m_untitledCount = 0;
};

// The name the single-document programs use.
using CSingleDocTemplate = CDocTemplate;
