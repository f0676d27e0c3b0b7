// CMemFile: a CFile over a growing block of memory, for archives built in memory and for tests.
// CMemFileView: a read-only CFile over bytes it does not own, for reading records and files already in
// memory through an archive without copying them.
#pragma once

#include "platform/CFile.h"

#include <string>
#include <string_view>

class CMemFile : public CFile {
public:
    CMemFile() = default;
    // Starts with a copy of bytes, positioned at the start.
    explicit CMemFile(std::string_view bytes) : m_data(bytes) {}

    UINT Read(void *buffer, UINT count) override;
    void Write(const void *buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_pos; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    // The whole content.
    const std::string &Data() const { return m_data; }

private:
    std::string m_data;
    std::size_t m_pos = 0;
};

class CMemFileView : public CFile {
public:
    // The bytes must outlive the file; reading starts at their first byte.
    explicit CMemFileView(std::string_view bytes) : m_data(bytes) {}

    UINT Read(void *buffer, UINT count) override;
    // The view cannot be written: both throw CFileException(accessDenied).
    void Write(const void *buffer, UINT count) override;
    void SetLength(ULONGLONG newLength) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_pos; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

private:
    std::string_view m_data;
    std::size_t m_pos = 0;
};
