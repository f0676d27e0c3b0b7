/*
 * Shows a folder tree that reads the disk one level at a time: a listed folder starts with one
 * empty child, and expanding it makes OnItemExpanded drop the children and list the folder again
 * through FillFolder. Items store no path; GetItemPath rebuilds it from the item texts.
 * DisplayTree has to run first, as it sets the icons, the file switch and the root item.
 * SelectPath then walks down a path by expanding one component after another.
 */
#include "common/ui/CFileTreeCtrl.h"

#include "common/StringSort.h"
#include "platform/FileSystem.h"

namespace {

constexpr const wchar_t *AllFiles = L"*.*";
constexpr const wchar_t *NoImageList = L"Cannot retrieve the Handle of SystemImageList!";
constexpr const wchar_t *NoAttach = L"Cannot Attach SystemImageList-Handle";
constexpr int FileImage = 0;
constexpr int FolderImage = 1;
// Files match a filter by the last characters of the name.
constexpr int ExtensionChars = 3;

CString WithBackslash(CString path) {
    if (path.IsEmpty() || path[path.GetLength() - 1] != L'\\')
        path += L'\\';
    return path;
}

// Turns the device root "\" into an empty string, which is why its item has an empty text.
CString WithoutBackslash(CString path) {
    if (!path.IsEmpty() && path[path.GetLength() - 1] == L'\\')
        path = path.Left(path.GetLength() - 1);
    return path;
}

} // namespace

BEGIN_MESSAGE_MAP(CFileTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, OnItemExpanded)
END_MESSAGE_MAP()

CFileTreeCtrl::CFileTreeCtrl() = default;
CFileTreeCtrl::~CFileTreeCtrl() {
    // The image list belongs to the system, so it is let go here and not destroyed along with
    // m_imgList.
    m_imgList.Detach();
}

void CFileTreeCtrl::AddFilter(const CString &pattern) {
    // FillFolder takes "*.*" as all files only at the front of the list, so it must go before
    // another pattern can narrow the listing.
    if (!m_filters.empty() && m_filters.front() == AllFiles)
        m_filters.clear();
    m_filters.push_back(pattern);
}

BOOL CFileTreeCtrl::AttachSystemImageList() {
    if (GetImageList(TVSIL_NORMAL))
        m_imgList.Detach();
    HIMAGELIST system = platform::SystemSmallImageList();
    if (!system) {
        m_strError = NoImageList;
        return FALSE;
    }
    if (!m_imgList.Attach(system)) {
        m_strError = NoAttach;
        return FALSE;
    }
    SetImageList(&m_imgList, TVSIL_NORMAL);
    return TRUE;
}

BOOL CFileTreeCtrl::DisplayTree(const CString &rootFolder, BOOL showFiles) {
    // Paths are rebuilt from the item texts, so an edited label would lead to a different path.
    if (GetStyle() & TVS_EDITLABELS)
        ModifyStyle(TVS_EDITLABELS, 0);
    DeleteAllItems();
    if (!AttachSystemImageList())
        return FALSE;
    m_bFiles = showFiles;
    m_strRoot = WithBackslash(rootFolder);
    HTREEITEM root = InsertPathItem(TVI_ROOT, m_strRoot);
    FillFolder(root, m_strRoot);
    return TRUE;
}

CString CFileTreeCtrl::GetNameFromPath(const CString &path) {
    const CString trimmed = WithoutBackslash(path);
    const int slash = trimmed.ReverseFind(L'\\');
    return slash < 0 ? trimmed : trimmed.Mid(slash + 1);
}

// An unreadable path is no folder (its attributes are the invalid value, whose bits are all set).
BOOL CFileTreeCtrl::IsFolder(const CString &path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HTREEITEM CFileTreeCtrl::InsertPathItem(HTREEITEM parent, const CString &path) {
    const CString p = WithoutBackslash(path);
    // The root item carries its whole path, such as "\My Docs", the others just their last name;
    // SelectPath tells the cases apart by the backslash.
    if (parent == TVI_ROOT)
        return InsertItem(p, FolderImage, FolderImage, TVI_ROOT, TVI_LAST);
    const int image = IsFolder(p) ? FolderImage : FileImage;
    return InsertItem(GetNameFromPath(p), image, image, parent, TVI_LAST);
}

void CFileTreeCtrl::SortStrings(std::vector<CString> &strings) {
    SortStringArrayNoCase(strings);
}

void CFileTreeCtrl::FillFolder(HTREEITEM item, const CString &folder) {
    const CString base = WithBackslash(folder);
    std::vector<CString> folders, files;
    for (const platform::FolderEntry &entry : platform::ListFolder(base)) {
        const CString full = base + entry.name;
        if (GetFileAttributes(full) == INVALID_FILE_ATTRIBUTES)
            continue;
        if (entry.isFolder) {
            folders.push_back(full);
            continue;
        }
        bool take = m_filters.empty() || m_filters.front() == AllFiles;
        // Only the last three characters count: "*.map" gives "map", which matches the tail of
        // "Town.MAP".
        const CString tail = entry.name.Right(ExtensionChars);
        for (const CString &filter : m_filters)
            take = take || tail.CompareNoCase(filter.Right(ExtensionChars)) == 0;
        if (take)
            files.push_back(full);
    }
    SortStrings(folders);
    SetRedraw(FALSE);
    // The empty child gives the folder something to expand before its contents are read.
    for (const CString &f : folders)
        InsertItem(L"", InsertPathItem(item, f));
    if (m_bFiles) {
        SortStrings(files);
        for (const CString &f : files)
            InsertPathItem(item, f);
    }
    SetRedraw(TRUE);
}

// Climbs from the item to the root, putting each text in front: "a.map", "Maps\a.map", then
// "\Maps\a.map" with the empty root text. The device root itself comes out empty, which FillFolder
// turns back into "\".
CString CFileTreeCtrl::GetItemPath(HTREEITEM item) const {
    CString path;
    for (HTREEITEM h = item; h; h = GetParentItem(h))
        path = GetItemText(h) + L"\\" + path;
    return WithoutBackslash(path);
}

void CFileTreeCtrl::RefreshItem(HTREEITEM item) {
    while (HTREEITEM child = GetChildItem(item))
        DeleteItem(child);
    FillFolder(item, GetItemPath(item));
}

void CFileTreeCtrl::OnItemExpanded(NMHDR *hdr, LRESULT *result) {
    auto *tree = reinterpret_cast<NMTREEVIEW *>(hdr);
    HTREEITEM item = tree->itemNew.hItem;
    if (tree->itemNew.state & TVIS_EXPANDED) {
        RefreshItem(item);
    } else {
        while (HTREEITEM child = GetChildItem(item))
            DeleteItem(child);
        InsertItem(L"", item);
    }
    *result = 0;
}

// The name must come in upper case, as only the item text is converted here. An empty name or one
// with a backslash stands for a root text, so the root level is searched and parent is ignored.
HTREEITEM CFileTreeCtrl::FindChildItem(HTREEITEM parent, const CString &name) const {
    HTREEITEM h = (!name.IsEmpty() && name.Find(L'\\') < 0) ? GetChildItem(parent) : GetRootItem();
    for (; h; h = GetNextSiblingItem(h)) {
        CString text = GetItemText(h);
        if (text.MakeUpper() == name)
            return h;
    }
    return nullptr;
}

// Forces a new listing. Expanding an item that is already open lists nothing, so it is collapsed
// with its children removed, given a placeholder and opened again, which runs OnItemExpanded.
void CFileTreeCtrl::ExpandAfresh(HTREEITEM item) {
    if (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) {
        Expand(item, TVE_EXPAND);
        Expand(item, TVE_COLLAPSE | TVE_COLLAPSERESET);
        InsertItem(L"", item);
        Expand(item, TVE_EXPAND);
    } else {
        Expand(item, TVE_EXPAND);
    }
}

BOOL CFileTreeCtrl::SelectPath(const CString &path) {
    CString target = path;
    target.MakeUpper();
    target = WithBackslash(target);
    HTREEITEM current = GetRootItem();
    if (!current)
        return FALSE;
    CString rootText = GetItemText(current);
    rootText.MakeUpper();
    int start = 0;
    // With root "\My Docs" (8 characters) the walk starts at 9, behind the separator, and path is
    // taken to begin with the root text. With the device root it starts at 0, where the empty
    // component before the first backslash finds the root item.
    if (rootText.Find(L'\\') >= 0) {
        current = FindChildItem(TVI_ROOT, rootText);
        if (!current)
            return FALSE;
        ExpandAfresh(current);
        start = rootText.GetLength() + 1;
    }
    int componentStart = start;
    for (int i = start; i < target.GetLength(); ++i) {
        if (target[i] != L'\\')
            continue;
        const CString component = target.Mid(componentStart, i - componentStart);
        componentStart = i + 1;
        // Repeated for each component, since FillFolder switches redrawing on again when it ends.
        SetRedraw(FALSE);
        HTREEITEM found = FindChildItem(current, component);
        if (!found) {
            SetRedraw(TRUE);
            return FALSE;
        }
        ExpandAfresh(found);
        current = found;
    }
    SelectItem(current);
    SetRedraw(TRUE);
    return TRUE;
}
