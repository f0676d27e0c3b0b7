// A tree of the handheld's file system: folders and files under a root folder, with the system's small
// icons (image 1 folder, image 0 file). A folder is listed only when expanded (until then it holds one
// empty placeholder child), files are filtered by extension, and the tree can open itself along a path.
// Paths are handheld paths with '\' separators; the device root "\" shows as a root item with an empty
// text.
#pragma once

#include "platform/ui/CImageList.h"
#include "platform/ui/CTreeCtrl.h"

#include <vector>

class CFileTreeCtrl : public CTreeCtrl {
public:
    CFileTreeCtrl();
    ~CFileTreeCtrl() override;

    // Appends a pattern such as "*.dat"; the first call replaces the initial "*.*".
    void AddFilter(const CString &pattern);
    // Lists the root folder (files too when showFiles); 0 when the system icons cannot be had.
    BOOL DisplayTree(const CString &rootFolder, BOOL showFiles);
    // Opens the tree along path and selects its end: 1 when the whole path was found, else 0 (the tree
    // stays open as far as it got). Letter case does not matter.
    BOOL SelectPath(const CString &path);
    CString GetItemPath(HTREEITEM item) const;
    BOOL AttachSystemImageList();
    const CString &GetErrorText() const { return m_strError; }
    const std::vector<CString> &GetFilters() const { return m_filters; }

    static CString GetNameFromPath(const CString &path);
    static BOOL IsFolder(const CString &path);

protected:
    void OnItemExpanded(NMHDR *hdr, LRESULT *result);
    HTREEITEM InsertPathItem(HTREEITEM parent, const CString &path);
    HTREEITEM FindChildItem(HTREEITEM parent, const CString &name) const;
    void FillFolder(HTREEITEM item, const CString &folder);
    void RefreshItem(HTREEITEM item);
    void ExpandAfresh(HTREEITEM item);
    // Full paths sorted without regard to case (SortStringArrayNoCase).
    static void SortStrings(std::vector<CString> &strings);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strError;
    CImageList m_imgList;
    BOOL m_bFiles = TRUE;
    CString m_strRoot;
    std::vector<CString> m_filters{L"*.*"};
};
