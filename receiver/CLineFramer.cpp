/*
 * Assembles received bytes into one line at a time. BeginLine judges the lead byte by how the
 * previous line ended, then Append or AppendSome adds bytes until one reports the end; Push leaves
 * that sequence to Feed. The text is derived from the bytes, and m_textMade tells whether it is
 * still current.
 */
#include "receiver/CLineFramer.h"

#include <algorithm>
#include <cstring>

namespace receiver {

void CLineFramer::Start() {
    m_bytes.clear();
    m_textMade = false;
}

bool CLineFramer::BeginLine(std::optional<BYTE> lead) {
    Start();
    const bool afterCr = !m_keepLead;
    m_keepLead = false;
    if (!lead)
        return false;
    if (afterCr && *lead == kLineEnd)
        return true;
    return Append(*lead);
}

bool CLineFramer::Append(BYTE byte) {
    m_textMade = false;
    if (byte == kLineFeed) {
        if (m_bytes.empty())
            return false;
        m_bytes.push_back(char(kLineEnd));
        m_keepLead = true;
        return true;
    }
    if (byte == kLineEnd || m_bytes.size() < std::size_t(kMaxLine))
        m_bytes.push_back(char(byte));
    return byte == kLineEnd;
}

std::size_t CLineFramer::AppendSome(const BYTE *bytes, std::size_t count, bool &complete) {
    complete = false;
    std::size_t taken = 0;
    while (taken < count) {
        // The text up to the next CR or LF goes in whole (as far as the line has room), the end byte alone.
        const BYTE *from = bytes + taken;
        std::size_t span = count - taken;
        if (const void *cr = std::memchr(from, kLineEnd, span))
            span = std::size_t(static_cast<const BYTE *>(cr) - from);
        // Searches only the span already cut at the CR, so the nearer of the two ends wins.
        if (const void *lf = std::memchr(from, kLineFeed, span))
            span = std::size_t(static_cast<const BYTE *>(lf) - from);
        if (span > 0) {
            m_textMade = false;
            // A finished line can hold kMaxLine + 1 bytes with its CR; without the min the
            // unsigned difference would wrap.
            const std::size_t room = std::size_t(kMaxLine) - std::min(m_bytes.size(), std::size_t(kMaxLine));
            m_bytes.append(reinterpret_cast<const char *>(from), std::min(span, room));
            // Counts the whole run even when part of it was dropped for lack of room, so the
            // reader moves past it.
            taken += span;
        }
        if (taken == count)
            break;
        if (Append(bytes[taken++])) {
            complete = true;
            break;
        }
    }
    return taken;
}

bool CLineFramer::Push(BYTE byte) {
    bool ended = false;
    Feed(&byte, 1, [&ended] { ended = true; });
    return ended;
}

const CString &CLineFramer::Line() const {
    if (!m_textMade) {
        const int length = int(m_bytes.size());
        wchar_t *text = m_text.GetBufferSetLength(length);
        // The cast through BYTE prevents sign extension where char is signed.
        for (int i = 0; i < length; ++i)
            text[i] = wchar_t(BYTE(m_bytes[std::size_t(i)]));
        m_textMade = true;
    }
    return m_text;
}

// The view points into m_bytes, so it must not be used after the next byte is added.
std::string_view CLineFramer::LineView() const {
    std::string_view bytes = m_bytes;
    if (!bytes.empty() && bytes.back() == char(kLineEnd))
        bytes.remove_suffix(1);
    return bytes;
}

} // namespace receiver
