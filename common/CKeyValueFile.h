// CKeyValueFile: the one-level settings file: each line is a key in square brackets followed directly by
// its value, "[key]value" CR LF, code page 936 on disk, no sections. Keys are compared exactly.
//
// Writing: Open with create-and-write, one WriteEntry per key, Close. The entries collect in a temporary
// file beside the target that Close renames over it, so a failed write leaves the old file whole.
// Reading: Load, then GetString per key, keeping the caller's default where it returns 0.
#pragma once

#include "platform/AtomicFileWriter.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CKeyValueFile {
public:
    CKeyValueFile() = default;
    virtual ~CKeyValueFile() = default;
    CKeyValueFile(const CKeyValueFile &) = delete;
    CKeyValueFile &operator=(const CKeyValueFile &) = delete;

    // Starts writing the file at path; openMode is the file class's mode (the writer passes
    // CFile::modeCreate | CFile::modeWrite). FALSE when the file cannot be created.
    BOOL Open(LPCTSTR path, UINT openMode);
    // Finishes the file begun by Open: TRUE when it replaced the old file, FALSE when nothing was written.
    BOOL Close();
    // Writes "[key]value\r\n"; the line is written whole, however long it is.
    void WriteEntry(const CString &key, const CString &value);

    // Reads the whole file and keeps its text. FALSE, with the previous text kept, when the path names
    // nothing or the file cannot be read.
    BOOL Load(LPCTSTR path);
    // The text after "[key]" up to the next CR, at the first place "[key]" occurs anywhere in the loaded
    // text; empty when it does not occur or no CR follows.
    CString Lookup(const CString &key) const;
    // The looked-up value: a non-empty one is stored in value and gives 1; otherwise 0, value unchanged.
    BOOL GetString(const CString &key, CString &value) const;

private:
    platform::AtomicFileWriter m_file;
    bool m_bWriting = false;
    bool m_bWriteFailed = false;
    CString m_strText;
};
