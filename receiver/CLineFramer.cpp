#include "receiver/CLineFramer.h"

namespace receiver {

bool CLineFramer::BeginLine(std::optional<BYTE> lead) {
    m_line.Empty();
    const bool afterCr = !m_keepLead;
    m_keepLead = false;
    if (!lead)
        return false;
    if (afterCr && *lead == kLineEnd)
        return true;
    return Append(*lead);
}

bool CLineFramer::Append(BYTE byte) {
    if (byte == kLineFeed) {
        if (m_line.IsEmpty())
            return false;
        m_line += wchar_t(kLineEnd);
        m_keepLead = true;
        return true;
    }
    if (byte == kLineEnd || m_line.GetLength() < kMaxLine)
        m_line += wchar_t(byte);
    return byte == kLineEnd;
}

bool CLineFramer::Push(BYTE byte) {
    const bool complete = m_inLine ? Append(byte) : BeginLine(byte);
    m_inLine = !complete;
    return complete;
}

std::string CLineFramer::LineBytes() const {
    std::string bytes;
    bytes.reserve(std::size_t(m_line.GetLength()));
    for (const wchar_t c : m_line.str())
        bytes.push_back(char(BYTE(c)));
    if (!bytes.empty() && bytes.back() == char(kLineEnd))
        bytes.pop_back();
    return bytes;
}

} // namespace receiver
