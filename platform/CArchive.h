// CArchive: the little-endian binary stream of the programs' data files, over a CFile.
//
//   BYTE 1 byte; WORD, SHORT 2 bytes; DWORD, int (= LONG) 4 bytes; float IEEE 754 single, 4 bytes;
//   double IEEE 754 double, 8 bytes; all little-endian.
//   CString: a WORD count n of UTF-16 code units, then the n units, no terminator. Characters above
//   U+FFFF take two units (a surrogate pair); texts longer than 65535 units are cut at a whole character.
//
// No class names, schema numbers or object tags are written. Reading past the end of the data throws
// CArchiveException with cause endOfFile; a failed file read or write throws CFileException. Writes are
// buffered: Flush or Close sends them to the file (the destructor flushes too, ignoring errors).
//
//   CFile file(L"\\Graph\\a.map", CFile::modeCreate | CFile::modeWrite);
//   CArchive ar(&file, CArchive::store, 4096);
//   ar << WORD(3) << 2.5 << CString(L"名称");
//   ar.Close();
#pragma once

#include "platform/CException.h"
#include "platform/CFile.h"
#include "platform/CString.h"
#include "platform/Types.h"

#include <string>

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // The file must outlive the archive. bufferSize is the write buffer (at least 16 bytes).
    CArchive(CFile *file, UINT mode, int bufferSize = 4096);
    ~CArchive();
    CArchive(const CArchive &) = delete;
    CArchive &operator=(const CArchive &) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile *GetFile() const { return m_file; }

    // Raw bytes. Read returns the number read (less than count only at the end of the data).
    UINT Read(void *buffer, UINT count);
    void Write(const void *buffer, UINT count);
    // Reads exactly count bytes or throws CArchiveException(endOfFile).
    void ReadExact(void *buffer, UINT count);

    void Flush();
    // Flushes and detaches from the file (the file stays open).
    void Close();
    void Abort();

    CArchive &operator<<(BYTE v);
    CArchive &operator<<(WORD v);
    CArchive &operator<<(SHORT v);
    CArchive &operator<<(DWORD v);
    CArchive &operator<<(int v);
    CArchive &operator<<(float v);
    CArchive &operator<<(double v);
    CArchive &operator<<(const CString &v);
    CArchive &operator<<(const wchar_t *v);

    CArchive &operator>>(BYTE &v);
    CArchive &operator>>(WORD &v);
    CArchive &operator>>(SHORT &v);
    CArchive &operator>>(DWORD &v);
    CArchive &operator>>(int &v);
    CArchive &operator>>(float &v);
    CArchive &operator>>(double &v);
    CArchive &operator>>(CString &v);

private:
    CFile *m_file;
    UINT m_mode;
    std::string m_buffer;      // storing: bytes not yet written; loading: bytes read ahead
    std::size_t m_readPos = 0; // loading: next byte of m_buffer
    std::size_t m_capacity;

    void RequireStoring() const;
    void RequireLoading() const;
};
