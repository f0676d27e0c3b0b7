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

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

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
    // Where in the file the next value is read from or written to: the file's own position less what was
    // read ahead, or plus what waits in the write buffer.
    ULONGLONG GetPosition() const;

    // Raw bytes. Read returns the number read (less than count only at the end of the data).
    UINT Read(void *buffer, UINT count);
    void Write(const void *buffer, UINT count);
    // Reads exactly count bytes or throws CArchiveException(endOfFile). Inline while the bytes lie in the
    // read-ahead: a map's survey points read their texts this way, a million of them.
    void ReadExact(void *buffer, UINT count) {
        if (count != 0 && m_readPos <= m_buffer.size() && m_buffer.size() - m_readPos >= count) {
            std::memcpy(buffer, m_buffer.data() + m_readPos, count);
            m_readPos += count;
        } else {
            ReadExactFromFile(buffer, count);
        }
    }
    // The bytes already read ahead and not yet taken (empty when storing); valid until the next read.
    // A reader that finds a whole record there may parse it in place and then Skip it.
    std::string_view Ahead() const {
        return m_readPos < m_buffer.size() ? std::string_view(m_buffer).substr(m_readPos)
                                           : std::string_view();
    }
    // Takes count bytes of Ahead() as read; count must not exceed its size.
    void Skip(std::size_t count) { m_readPos += count; }
    // Writes the bytes that fill(char *out) puts at out and counts in its answer, at most `most` of them:
    // straight into the write buffer whenever they fit there, so that a record is assembled where it is
    // sent from. fill must not throw.
    template <typename Fill> void WriteFilled(std::size_t most, Fill fill) {
        if (!m_store || m_capacity - m_storeLen < most) {
            if (!m_store || !m_file || most > m_capacity) {
                std::string bytes(most, '\0');
                Write(bytes.data(), UINT(fill(bytes.data())));
                return;
            }
            Flush();
        }
        m_storeLen += fill(m_store.get() + m_storeLen);
    }

    void Flush();
    // Flushes and detaches from the file (the file stays open).
    void Close();
    void Abort();

    CArchive &operator<<(BYTE v) { return Put(v); }
    CArchive &operator<<(WORD v) { return Put(v); }
    CArchive &operator<<(SHORT v) { return Put(v); }
    CArchive &operator<<(DWORD v) { return Put(v); }
    CArchive &operator<<(int v) { return Put(v); }
    CArchive &operator<<(float v) { return Put(v); }
    CArchive &operator<<(double v) { return Put(v); }
    CArchive &operator<<(const CString &v);
    CArchive &operator<<(const wchar_t *v);

    CArchive &operator>>(BYTE &v) { return Get(v); }
    CArchive &operator>>(WORD &v) { return Get(v); }
    CArchive &operator>>(SHORT &v) { return Get(v); }
    CArchive &operator>>(DWORD &v) { return Get(v); }
    CArchive &operator>>(int &v) { return Get(v); }
    CArchive &operator>>(float &v) { return Get(v); }
    CArchive &operator>>(double &v) { return Get(v); }
    CArchive &operator>>(CString &v);

private:
    // The file's byte order is the host's (checked below), so a value is copied as it lies in memory;
    // the copy goes straight into the buffer whenever it fits.
    static_assert(std::endian::native == std::endian::little, "the files are little-endian");
    template <typename T> CArchive &Put(T v) {
        if (m_storeLen + sizeof(T) <= m_capacity && m_store) {
            std::memcpy(m_store.get() + m_storeLen, &v, sizeof(T));
            m_storeLen += sizeof(T);
        } else {
            Write(&v, sizeof(T));
        }
        return *this;
    }
    template <typename T> CArchive &Get(T &v) {
        if (m_readPos <= m_buffer.size() && m_buffer.size() - m_readPos >= sizeof(T)) {
            std::memcpy(&v, m_buffer.data() + m_readPos, sizeof(T));
            m_readPos += sizeof(T);
        } else {
            ReadExact(&v, sizeof(T));
        }
        return *this;
    }

    CFile *m_file;
    UINT m_mode;
    std::unique_ptr<char[]> m_store; // storing: bytes not yet written (m_storeLen of them)
    std::size_t m_storeLen = 0;
    std::string m_buffer;      // loading: bytes read ahead
    std::size_t m_readPos = 0; // loading: next byte of m_buffer
    std::size_t m_capacity;

    void ReadExactFromFile(void *buffer, UINT count);
    void RequireStoring() const;
    void RequireLoading() const;
};
