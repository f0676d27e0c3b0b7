/*
 * Derives the names of a map's companion files by swapping the extension; no file is touched.
 */
#include "quarno/shell/MapDocumentNames.h"

CString ReplaceExtension(const CString &path, const CString &from, const CString &to) {
    const int n = path.GetLength();
    const int m = from.GetLength();
    // "Survey.MAP" has 10 characters: the last 4 match ".map", and Left(6) plus ".mop" gives
    // "Survey.mop".
    if (n >= m && path.Right(m).CompareNoCase(from) == 0)
        return path.Left(n - m) + to;
    return path + to;
}

CString JournalOfMap(const CString &mapPath) {
    return ReplaceExtension(mapPath, L".map", L".mop");
}
CString BackupOfMap(const CString &mapPath) {
    return ReplaceExtension(mapPath, L".map", L".bak");
}
CString MapOfJournal(const CString &journalPath) {
    return ReplaceExtension(journalPath, L".mop", L".map");
}
