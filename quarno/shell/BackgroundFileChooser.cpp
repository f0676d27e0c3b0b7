/*
 * Connects the map model's background chooser to the shell's open-file dialog: the installed
 * callback turns the filter text into dialog patterns, runs the dialog and reports a path only
 * when that file exists.
 */
#include "quarno/shell/BackgroundFileChooser.h"

#include "common/ui/CFileOpenDlg.h"
#include "mapmodel/ui/CBackgroundDlg.h"
#include "platform/FileSystem.h"

std::vector<CString> FilterPatterns(const CString &filter) {
    std::vector<CString> patterns;
    const int start = filter.Find(L'|');
    if (start < 0)
        return patterns;
    int end = filter.Find(L'|', start + 1);
    if (end < 0)
        end = filter.GetLength();
    const CString list = filter.Mid(start + 1, end - start - 1);
    int from = 0;
    // For "*.bmp;*.dib" (length 11) from goes 0, 6, 12: when no ';' is left, next becomes 11, so
    // from passes the length and the loop ends.
    while (from <= list.GetLength()) {
        int next = list.Find(L';', from);
        if (next < 0)
            next = list.GetLength();
        CString pattern = list.Mid(from, next - from);
        pattern.Trim();
        if (!pattern.IsEmpty())
            patterns.push_back(pattern);
        from = next + 1;
    }
    return patterns;
}

void InstallBackgroundFileChooser() {
    SetBackgroundFileChooser([](const CString &filter, const CString &initialName, CString &chosen) {
        CFileOpenDlg dlg;
        for (const CString &pattern : FilterPatterns(filter))
            dlg.AddFilter(pattern);
        dlg.SetInitialPath(initialName);
        if (dlg.DoModal() != IDOK)
            return false;
        const CString path = dlg.GetPathName();
        if (path.IsEmpty() || !platform::FileExists(path))
            return false;
        // chosen is written only on success, so a cancelled dialog leaves it as it was.
        chosen = path;
        return true;
    });
}
