/*
 * Implements two in-memory files that share one set of position rules. Reads and seeks of both go
 * through ReadAt and SeekTarget, which work on a byte range and a position, so the owning file and
 * the view behave alike there. They differ in changes: CMemFile grows its string, while the view
 * throws.
 */
#include "platform/CMemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Reads from bytes at pos, as far as they go; advances pos.
UINT ReadAt(std::string_view bytes, std::size_t &pos, void *buffer, UINT count) {
    // Testing pos first matters: a seek may leave it past the end, where the subtraction would
    // wrap around. Such a read returns 0.
    const std::size_t n = pos >= bytes.size() ? 0 : std::min<std::size_t>(count, bytes.size() - pos);
    if (n)
        std::memcpy(buffer, bytes.data() + pos, n);
    pos += n;
    return UINT(n);
}

// The new position of a seek, never before the start.
std::size_t SeekTarget(std::size_t pos, std::size_t length, LONGLONG offset, UINT from) {
    const LONGLONG base = from == CFile::current ? LONGLONG(pos) : from == CFile::end ? LONGLONG(length) : 0;
    if (base + offset < 0)
        throw CFileException(CFileException::badSeek, EINVAL);
    return std::size_t(base + offset);
}

} // namespace

UINT CMemFile::Read(void *buffer, UINT count) {
    return ReadAt(m_data, m_pos, buffer, count);
}

void CMemFile::Write(const void *buffer, UINT count) {
    // Growing fills any gap with zeros: length 4, position 6, count 2 gives length 8 with bytes 4
    // and 5 zero.
    if (m_pos + count > m_data.size())
        m_data.resize(m_pos + count);
    if (count)
        std::memcpy(m_data.data() + m_pos, buffer, count);
    m_pos += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    m_pos = SeekTarget(m_pos, m_data.size(), offset, from);
    return m_pos;
}

void CMemFile::SetLength(ULONGLONG newLength) {
    // The position stays put, even beyond a shortened end.
    m_data.resize(std::size_t(newLength));
}

UINT CMemFileView::Read(void *buffer, UINT count) {
    return ReadAt(m_data, m_pos, buffer, count);
}

void CMemFileView::Write(const void *, UINT) {
    throw CFileException(CFileException::accessDenied, EACCES);
}

void CMemFileView::SetLength(ULONGLONG) {
    throw CFileException(CFileException::accessDenied, EACCES);
}

ULONGLONG CMemFileView::Seek(LONGLONG offset, UINT from) {
    m_pos = SeekTarget(m_pos, m_data.size(), offset, from);
    return m_pos;
}
