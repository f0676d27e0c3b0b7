/*
 * Keeps a document's path, title, modified flag and list of views, and moves its contents to and
 * from files. Loading and saving both go through the virtual Serialize, with errors caught here,
 * shown to the user and returned as FALSE. Views are linked in both directions but not owned, so
 * each side's pointer is cleared when the link ends. Title changes are reported to the template.
 */
#include "platform/ui/CDocument.h"

#include "platform/AtomicFileWriter.h"
#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/CFile.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CommandRoute.h"

#include <algorithm>

namespace {

// The file name of a handheld or host path: the text after the last separator.
CString FileNameOf(const CString &path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    // For "\Jobs\a.dat" slash is 5 and Mid(6) gives "a.dat"; without a separator both searches
    // give -1 and the whole text is returned.
    return path.Mid(slash + 1);
}

} // namespace

CDocument::~CDocument() {
    for (CView *view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCTSTR title) {
    m_strTitle = title ? title : L"";
    if (m_pDocTemplate)
        m_pDocTemplate->OnDocumentTitleChanged(this);
}

void CDocument::SetPathName(LPCTSTR path, BOOL addToRecent) {
    m_strPathName = path ? path : L"";
    // The path is stored first, so whatever reacts to the new title already sees the new path.
    SetTitle(FileNameOf(m_strPathName));
    if (addToRecent && !m_strPathName.IsEmpty())
        if (CWinApp *app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView *view) {
    // A view listed twice would get each update twice.
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView *view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // A view that meanwhile points at another document keeps that link.
    if (view && view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView *sender, LPARAM hint, CCmdTarget *hintObject) {
    // The loop walks m_views itself, so an OnUpdate must not add or remove views. A null sender
    // updates every view.
    for (CView *view : m_views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    // Cleared after DeleteContents, so a flag set while emptying does not survive. The title is
    // left for the caller to set.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const CString &path) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    try {
        CFile file(path, CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (const CException &) {
        // Drops whatever Serialize had read before the error.
        DeleteContents();
        AfxMessageBox(CString(L"无法打开文件 ") + path, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const CString &path) {
    try {
        platform::AtomicFileWriter file;
        if (!file.Open(path))
            throw CFileException(CFileException::accessDenied, 0, path);
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // Closing flushes the archive into the writer, so it must come before Commit. An exception
        // from Serialize or Close skips Commit.
        ar.Close();
        if (!file.Commit())
            throw CFileException(CFileException::diskFull, 0, path);
    } catch (const CException &) {
        AfxMessageBox(CString(L"无法保存文件 ") + path, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Reached only after a successful commit; a failed save leaves the document marked as
    // modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    DeleteContents();
    // With the flag cleared, a later SaveModified asks nothing.
    SetModifiedFlag(FALSE);
}

BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    const CString name = m_strTitle.IsEmpty() ? CString(L"无标题") : m_strTitle;
    switch (AfxMessageBox(L"保存对 " + name + L" 的修改?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // A failed save also returns FALSE, so the caller stops and the changes stay in memory.
        return m_strPathName.IsEmpty() ? FALSE : OnSaveDocument(m_strPathName);
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::OnCmdMsg(UINT id, int code, LPARAM lParam, LRESULT *result) {
    // Tries the document alone; passing an unhandled command further is left to the caller.
    return platform::OwnCmdMsg(this, id, code, lParam, result);
}
