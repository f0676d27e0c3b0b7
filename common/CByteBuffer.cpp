/*
 * Keeps received bytes in one contiguous block, the length being derived from the end pointer
 * instead of stored. Append, Reserve and Clear get new storage through Replace, which copies the
 * content over before the old block goes. An address from GetPtr therefore holds only until the
 * next call that may replace the block.
 */
#include "common/CByteBuffer.h"

#include <cstring>
#include <new>

namespace {
constexpr int kBlockSize = 1024;

int RoundUpToBlock(int n) {
    // Integer division rounds up: 1 gives 1024, 1024 stays 1024, 1025 gives 2048.
    return (n + kBlockSize - 1) / kBlockSize * kBlockSize;
}
} // namespace

int CByteBuffer::Append(const void *bytes, int n) {
    if (n <= 0)
        return 0;
    const int length = GetLength();
    if (!Grow(length + n))
        return 0;
    std::memcpy(m_pEnd, bytes, std::size_t(n));
    m_pEnd += n;
    return n;
}

void CByteBuffer::Clear() {
    m_pEnd = m_pStart.get();
    Reserve(kBlockSize);
}

int CByteBuffer::RemoveHead(int n) {
    const int length = GetLength();
    if (n <= 0 || length == 0)
        return 0;
    if (n > length)
        n = length;
    // The two ranges overlap when less than half the content is dropped, which memcpy does not
    // allow.
    std::memmove(m_pStart.get(), m_pStart.get() + n, std::size_t(length - n));
    m_pEnd -= n;
    return n;
}

BYTE CByteBuffer::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? m_pStart[std::size_t(index)] : BYTE(0);
}

int CByteBuffer::Find(const BYTE *pattern, int n) const {
    const int length = GetLength();
    if (n < 1 || !pattern)
        return -1;
    // The match must leave at least one byte behind it.
    for (int i = 0; i + n < length; ++i)
        if (std::memcmp(m_pStart.get() + i, pattern, std::size_t(n)) == 0)
            return i;
    return -1;
}

bool CByteBuffer::Grow(int n) {
    if (n < m_nCapacity)
        return true;
    return Replace(RoundUpToBlock(n));
}

bool CByteBuffer::Reserve(int n) {
    if (n < GetLength() || RoundUpToBlock(n) < m_nCapacity)
        return true;
    return Replace(RoundUpToBlock(n));
}

bool CByteBuffer::Replace(int capacity) {
    if (capacity <= 0)
        return true;
    // Fresh storage is zero-filled, as committed pages are.
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[std::size_t(capacity)]());
    if (!block)
        return false;
    // Taken before m_pStart changes, because m_pEnd still points into the old block.
    const int length = GetLength();
    if (length > 0)
        std::memcpy(block.get(), m_pStart.get(), std::size_t(length));
    m_pStart = std::move(block);
    m_pEnd = m_pStart.get() + length;
    m_nCapacity = capacity;
    return true;
}
