// A file chosen in the program's file dialogs (打开, 保存) as the surveyor chooses it, with the stylus:
// each folder on the way that is not open yet opened with a double tap on its row, every row brought
// into view with the tree's scroll bar first, and the file (or the last folder, where a save goes) tapped,
// so that the dialog's path box shows it. A save's name is then typed into its name box as any field is.
#pragma once

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "common/ui/CFileTreeCtrl.h"
#include "platform/CString.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDialog.h"

#include <algorithm>
#include <vector>

namespace file_dialog_input {

// The folder tree of an open or a save dialog; null for another dialog.
inline CFileTreeCtrl *TreeOf(CDialog &dlg) {
    if (auto *open = dynamic_cast<CFileOpenDlg *>(&dlg))
        return &open->Tree();
    if (auto *save = dynamic_cast<CFileSaveDlg *>(&dlg))
        return &save->Tree();
    return nullptr;
}

// The child of the item shown with the name, letter case aside; null when the item shows none.
inline HTREEITEM ChildNamed(const CTreeCtrl &tree, HTREEITEM item, const CString &name) {
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        if (tree.GetItemText(child).CompareNoCase(name) == 0)
            return child;
    return nullptr;
}

// The names of a path below the tree's root folder, the first one first; false when the path does not
// lie under it. The root item shows its folder's path ("" for the device root "\").
inline bool NamesBelowRoot(const CTreeCtrl &tree, const CString &path, std::vector<CString> &names) {
    const CString under = tree.GetItemText(tree.GetRootItem()) + L"\\";
    CString rest = path + L"\\";
    if (rest.Left(under.GetLength()).CompareNoCase(under) != 0)
        return false;
    rest = rest.Mid(under.GetLength());
    for (int start = 0, end; (end = rest.Find(L'\\', start)) >= 0; start = end + 1)
        if (end > start)
            names.push_back(rest.Mid(start, end - start));
    return true;
}

// Where a person taps the item's row, in the dialog's client coordinates: on its icon and name, a little
// in from the row's start, once the tree's scroll bar has brought the row into view; false when the tree
// cannot show it or a tap there would not reach it (the tree disabled, or covered there).
inline bool RowPoint(CDialog &dlg, CTreeCtrl &tree, HTREEITEM item, CPoint &at) {
    CRect row;
    if (!platform::testing::ScrollTreeItemIntoView(tree, item) || !tree.GetItemRect(item, &row, TRUE))
        return false;
    at = CPoint(row.left + std::min(row.Width() / 2, 24), row.CenterPoint().y);
    if (!platform::testing::TapReaches(tree, at))
        return false;
    tree.ClientToScreen(&at);
    dlg.ScreenToClient(&at);
    return true;
}

inline bool IsOpen(const CTreeCtrl &tree, HTREEITEM item) {
    return (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// Taps the way to path (a file, or a folder) in the tree of the open or save dialog dlg as above; true
// when the tree then has it selected. False when a person could not reach it: no such file or folder in
// the tree, the tree hidden or disabled, a row that cannot be brought into view, a folder that a double
// tap does not open, or a tap that would not reach the row (covered by another control or window).
inline bool ChooseFileByTaps(CDialog &dlg, const CString &path) {
    CFileTreeCtrl *tree = TreeOf(dlg);
    if (!tree || !tree->IsWindowVisible() || !tree->IsWindowEnabled() || !tree->GetRootItem())
        return false;
    std::vector<CString> names;
    if (!NamesBelowRoot(*tree, path, names))
        return false;
    HTREEITEM item = tree->GetRootItem();
    CPoint at;
    for (const CString &name : names) {
        if (!IsOpen(*tree, item)) {
            if (!RowPoint(dlg, *tree, item, at))
                return false;
            platform::testing::DoubleTapAt(dlg, at);
            platform::testing::ProcessEvents();
            if (!IsOpen(*tree, item))
                return false;
        }
        item = ChildNamed(*tree, item, name);
        if (!item)
            return false;
    }
    if (!RowPoint(dlg, *tree, item, at))
        return false;
    platform::testing::TapAt(dlg, at);
    platform::testing::ProcessEvents();
    return tree->GetSelectedItem() == item;
}

} // namespace file_dialog_input
