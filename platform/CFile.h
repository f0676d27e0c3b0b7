// CFile: a binary file on the handheld's file system (a handheld path under the device root), with the
// handheld's open modes:
//   read                  CFile::modeRead                                       file must exist
//   create or truncate    CFile::modeCreate | CFile::modeWrite (or modeReadWrite)
//   append                CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, then SeekToEnd()
//   read and write        CFile::modeReadWrite                                  file must exist
// The share flags are accepted and not enforced; typeBinary and typeText change nothing (all files are
// binary here). The constructor with a name and Read, Write, Seek and friends throw CFileException;
// Open reports failure by its result. Closing never throws from the destructor.
//
// A whole-file save should not truncate the target in place: use platform::SaveFileAtomically or
// platform::AtomicFileWriter (a CFile that becomes the target only when committed).
#pragma once

#include "platform/CException.h"
#include "platform/CString.h"
#include "platform/Types.h"

#include <cstdint>
#include <filesystem>

using ULONGLONG = std::uint64_t;
using LONGLONG = std::int64_t;

struct CFileStatus {
    LONGLONG m_size = 0;      // bytes
    DWORD m_attribute = 0;    // FILE_ATTRIBUTE_* (FileSystem.h)
    std::int64_t m_mtime = 0; // last write, seconds since 1970-01-01 UTC
    CString m_szFullName;     // the handheld path as given
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile();
    // Opens or throws CFileException.
    CFile(LPCTSTR fileName, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile &) = delete;
    CFile &operator=(const CFile &) = delete;

    // Opens a handheld path; on failure returns FALSE and fills error when given.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException *error = nullptr);
    // Opens a host path directly (desktop files, files outside the device). Same modes.
    BOOL OpenHost(const std::filesystem::path &hostPath, UINT openFlags, CFileException *error = nullptr);
    bool IsOpen() const { return m_fd >= 0; }
    // The open file's descriptor (-1 when closed), for the calls CFile does not wrap (fstat).
    int Descriptor() const { return m_fd; }

    // Reads up to count bytes; returns the number read (less only at the end of the file).
    virtual UINT Read(void *buffer, UINT count);
    // Reads up to count bytes from the given offset of the file on disk in one call, leaving the position
    // where it stood; returns the number read (less only at the end of the file).
    UINT ReadAtOffset(ULONGLONG offset, void *buffer, UINT count);
    // Writes all count bytes or throws.
    virtual void Write(const void *buffer, UINT count);
    // Writes all count bytes at the given offset in one call where it can, leaving the position where it
    // stood, or throws; what a failure left written past offset is the caller's to take back.
    void WriteAtOffset(ULONGLONG offset, const void *buffer, UINT count);
    // Returns the new position, bytes from the start.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual void Flush();
    // Closes; throws when the last data cannot be written.
    virtual void Close();
    // Closes and ignores every error.
    virtual void Abort();

    // The path as opened (handheld form), its last component, and the host path.
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    const std::filesystem::path &GetHostPath() const { return m_hostPath; }

    static BOOL GetStatus(LPCTSTR fileName, CFileStatus &status);
    // Both throw CFileException on failure.
    static void Rename(LPCTSTR oldName, LPCTSTR newName);
    static void Remove(LPCTSTR fileName);

protected:
    int m_fd = -1;
    CString m_strFileName;
    std::filesystem::path m_hostPath;

    BOOL OpenResolved(const std::filesystem::path &hostPath, UINT openFlags, CFileException *error);
    [[noreturn]] void ThrowOsError(int osError) const;
    template <typename ReadPiece> UINT ReadWhole(void *buffer, UINT count, ReadPiece readPiece) const;
};
