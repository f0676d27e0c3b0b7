// The exceptions of the file layer. They are thrown by value and caught by reference:
//   try { ar >> n; } catch (const CArchiveException &e) { if (e.m_cause == CArchiveException::endOfFile) ...
//   }
#pragma once

#include "platform/CString.h"

#include <exception>

class CException : public std::exception {
public:
    const char *what() const noexcept override { return "CException"; }
};

// A failed file operation. m_lOsError is the host's errno (0 when none).
class CFileException : public CException {
public:
    enum Cause {
        none = 0,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException(int cause = none, int osError = 0, const CString &fileName = CString())
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    const char *what() const noexcept override { return "CFileException"; }

    // The cause that an errno value stands for.
    static int OsErrorToCause(int osError);

    int m_cause;
    int m_lOsError;
    CString m_strFileName;
};

// A failed archive operation; reading past the end of the data gives endOfFile.
class CArchiveException : public CException {
public:
    enum Cause { none = 0, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, const CString &fileName = CString())
        : m_cause(cause), m_strFileName(fileName) {}
    const char *what() const noexcept override { return "CArchiveException"; }

    int m_cause;
    CString m_strFileName;
};
