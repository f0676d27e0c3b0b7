// CByteBuffer: a growable byte array whose storage comes in whole kilobytes. Serial readers hand their
// received blocks over in one; growth keeps the content, and the buffer never shrinks.
//
// The content carries no terminator: whoever turns it into text converts exactly GetLength() bytes.
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <memory>

class CByteBuffer {
public:
    CByteBuffer() = default;
    virtual ~CByteBuffer() = default;
    CByteBuffer(const CByteBuffer &) = delete;
    CByteBuffer &operator=(const CByteBuffer &) = delete;

    // Copies n bytes behind the content and returns n; returns 0 and keeps the content as it was when the
    // storage cannot grow.
    int Append(const void *bytes, int n);
    // Length 0, with at least one kilobyte of storage kept.
    void Clear();
    // Address of byte n of the content; no range check.
    BYTE *GetPtr(int n) const { return m_pStart.get() + n; }
    // Makes room for n bytes: the capacity becomes n rounded up to whole kilobytes unless it is already
    // more than n. False when the storage could not be had.
    bool Grow(int n);
    // Like Grow, but does nothing when n is less than the content length.
    bool Reserve(int n);

    // Drops at most the content's length from the front; returns the count dropped.
    int RemoveHead(int n);
    // Byte index of the content; 0 outside it.
    BYTE GetAt(int index) const;
    // Index of the first occurrence of the n-byte pattern that at least one more byte follows; -1 when
    // there is none or n < 1.
    int Find(const BYTE *pattern, int n) const;

    int GetLength() const { return int(m_pEnd - m_pStart.get()); }
    int GetCapacity() const { return m_nCapacity; }

private:
    bool Replace(int capacity);

    std::unique_ptr<BYTE[]> m_pStart;
    BYTE *m_pEnd = nullptr;
    int m_nCapacity = 0;
};
