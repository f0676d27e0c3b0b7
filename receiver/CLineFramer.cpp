#include "receiver/CLineFramer.h"

namespace receiver {

bool CLineFramer::BeginLine(std::optional<BYTE> lead) {
    m_line.Empty();
    const bool keepLead = m_keepLead;
    m_keepLead = false;
    if (!lead)
        return false;
    if (keepLead)
        return Append(*lead);
    return *lead == kLineEnd;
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

} // namespace receiver
