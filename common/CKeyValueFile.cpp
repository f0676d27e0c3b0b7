/*
 * Writes settings line by line through a temporary file and reads them back by searching the whole
 * text held in memory. WriteEntry reports no error itself: a failure is remembered, later entries
 * are skipped, and Close returns FALSE. Writing does not touch the loaded text, so new entries
 * show up in lookups only after Load.
 */
#include "common/CKeyValueFile.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"

#include <string>

BOOL CKeyValueFile::Open(LPCTSTR path, UINT openMode) {
    // Opening again while a write is pending drops the entries collected so far.
    if (m_bWriting)
        m_file.Abort();
    m_bWriteFailed = false;
    m_bWriting = m_file.Open(path, openMode) != FALSE;
    return m_bWriting ? TRUE : FALSE;
}

BOOL CKeyValueFile::Close() {
    if (!m_bWriting)
        return FALSE;
    m_bWriting = false;
    if (m_bWriteFailed) {
        m_file.Abort();
        return FALSE;
    }
    return m_file.Commit() ? TRUE : FALSE;
}

void CKeyValueFile::WriteEntry(const CString &key, const CString &value) {
    if (!m_bWriting || m_bWriteFailed)
        return;
    const std::string line = platform::ToGbk(FormatString(L"[%s]%s\r\n", key, value));
    try {
        m_file.Write(line.data(), UINT(line.size()));
    } catch (const CFileException &) {
        m_bWriteFailed = true;
    }
}

BOOL CKeyValueFile::Load(LPCTSTR path) {
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    std::string bytes;
    // Read into a local string first, so a failure leaves m_strText as it was.
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    m_strText = platform::FromGbk(bytes);
    return TRUE;
}

CString CKeyValueFile::Lookup(const CString &key) const {
    if (m_strText.IsEmpty())
        return CString();
    const CString search = L"[" + key + L"]";
    const int at = m_strText.Find(search);
    if (at < 0)
        return CString();
    const int start = at + search.GetLength();
    const int end = m_strText.Find(L'\r', start);
    if (end < 0)
        return CString();
    return m_strText.Mid(start, end - start);
}

BOOL CKeyValueFile::GetString(const CString &key, CString &value) const {
    const CString found = Lookup(key);
    // A key present with nothing after it counts as missing too.
    if (found.IsEmpty())
        return FALSE;
    value = found;
    return TRUE;
}
