// The document of the single-document framework: the data a program edits, with its path, title,
// modified flag and views. New and open reuse the one document: DeleteContents empties it, then
// OnNewDocument or OnOpenDocument fills it again. Commands reach the document after its active view
// and before the frame.
#pragma once

#include "platform/CString.h"
#include "platform/ui/CCmdTarget.h"

#include <vector>

class CArchive;
class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    const CString &GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR title);
    const CString &GetPathName() const { return m_strPathName; }
    // Sets the path and a title of its file name; addToRecent puts it first in the recent-file list.
    virtual void SetPathName(LPCTSTR path, BOOL addToRecent = TRUE);
    virtual BOOL IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    CDocTemplate *GetDocTemplate() const { return m_pDocTemplate; }

    // Views.
    void AddView(CView *view);
    void RemoveView(CView *view);
    const std::vector<CView *> &GetViews() const { return m_views; }
    // OnUpdate of every view but sender; hint is passed on.
    void UpdateAllViews(CView *sender, LPARAM hint = 0, CCmdTarget *hintObject = nullptr);

    // The life of a document's contents.
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; a file that cannot be read shows the platform's message and
    // leaves the document empty.
    virtual BOOL OnOpenDocument(const CString &path);
    // Writes the file through Serialize, with the platform's atomic save.
    virtual BOOL OnSaveDocument(const CString &path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive &ar) {}
    // When modified, asks whether to save (Yes saves, No goes on, Cancel stops); TRUE to go on.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame() { return SaveModified(); }

    BOOL OnCmdMsg(UINT id, int code, LPARAM lParam = 0, LRESULT *result = nullptr) override;

protected:
    friend class CDocTemplate;
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CDocTemplate *m_pDocTemplate = nullptr;
    std::vector<CView *> m_views;
};
