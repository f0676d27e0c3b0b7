#include "receiver/CLineFramer.h"

namespace receiver {

bool CLineFramer::BeginLine(std::optional<BYTE> lead) {
    m_line.Empty();
    return lead && *lead == kLineEnd;
}

bool CLineFramer::Append(BYTE byte) {
    m_line += wchar_t(byte);
    return byte == kLineEnd;
}

} // namespace receiver
