// Cuts the receiver's byte stream into lines at CR, one line per reader pass.
//
// A pass starts with one lead read whose byte is never part of the line: with CR LF line ends it is the
// LF after the previous line. A lead byte that is itself a CR ends the pass with an empty line (a receiver
// ending its lines with CR CR). Otherwise bytes are appended, each as the character of the same code
// (0x80..0xFF become U+0080..U+00FF), up to and including the CR, which stays at the end of the line.
// Lines have no length limit.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <optional>

namespace receiver {

class CLineFramer {
public:
    static constexpr BYTE kLineEnd = 0x0D;

    // Starts a new line after the lead read (nullopt when that read returned no byte).
    // Returns true when the line is already complete (the lead byte was a CR).
    bool BeginLine(std::optional<BYTE> lead);

    // Appends one received byte; returns true once the CR has been appended.
    bool Append(BYTE byte);

    const CString &Line() const { return m_line; }

private:
    CString m_line;
};

} // namespace receiver
