#include "platform/CMemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

UINT CMemFile::Read(void *buffer, UINT count) {
    const std::size_t n = m_pos >= m_data.size() ? 0 : std::min<std::size_t>(count, m_data.size() - m_pos);
    if (n)
        std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    return UINT(n);
}

void CMemFile::Write(const void *buffer, UINT count) {
    if (m_pos + count > m_data.size())
        m_data.resize(m_pos + count);
    if (count)
        std::memcpy(m_data.data() + m_pos, buffer, count);
    m_pos += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    const LONGLONG base = from == current ? LONGLONG(m_pos) : from == end ? LONGLONG(m_data.size()) : 0;
    if (base + offset < 0)
        throw CFileException(CFileException::badSeek, EINVAL);
    m_pos = std::size_t(base + offset);
    return m_pos;
}

void CMemFile::SetLength(ULONGLONG newLength) {
    m_data.resize(std::size_t(newLength));
}
