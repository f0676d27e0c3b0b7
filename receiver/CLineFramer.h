// Cuts the receiver's byte stream into lines at CR, one line per reader pass.
//
// A pass starts with one lead read whose byte is not part of the line: with CR LF line ends it is the
// LF after the previous line. A lead byte that is itself a CR ends the pass with an empty line (a receiver
// ending its lines with CR CR). The first byte of a stream follows no line: it is the first of the first
// line (an LF there is passed over), so a reply that comes at once keeps its '$'. Otherwise bytes are
// appended, each as the character of the same code (0x80..0xFF become U+0080..U+00FF), up to and including
// the CR, which stays at the end of the line.
//
// A receiver that ends its lines with LF alone gets the same lines: an LF after at least one character
// ends the line as a CR would (the line then ends with a CR too), and the next pass keeps its lead byte,
// which is the first of the next line. An LF at the start of a line is the second half of a CR LF and
// is left out. A line keeps at most kMaxLine characters before its end; what comes beyond is dropped, so
// a stream that never ends a line takes no more memory than that.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <optional>

namespace receiver {

class CLineFramer {
public:
    static constexpr BYTE kLineEnd = 0x0D;
    static constexpr BYTE kLineFeed = 0x0A;
    // Twice the longest line any supported receiver sends (an ASCII log of about 2 000 characters).
    static constexpr int kMaxLine = 4096;

    // Starts a new line after the lead read (nullopt when that read returned no byte).
    // Returns true when the line is already complete (the lead byte was a CR).
    bool BeginLine(std::optional<BYTE> lead);

    // Appends one received byte; returns true once the line has ended.
    bool Append(BYTE byte);

    const CString &Line() const { return m_line; }

private:
    CString m_line;
    // No line yet, or the last line ended with an LF alone: the next lead byte starts the next line.
    bool m_keepLead = true;
};

} // namespace receiver
