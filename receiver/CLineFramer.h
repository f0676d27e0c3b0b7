// Cuts the receiver's byte stream into lines, one line per reader pass.
//
// A line ends at its CR, which stays at the end of the line. A pass starts with one lead read: after a line
// that ended with a CR it is usually the LF of a CR LF and is left out; a lead byte that is itself a CR
// ends the pass with an empty line (a receiver ending its lines with CR CR); any other lead byte is the
// first of the next line (a receiver ending its lines with CR alone keeps the '$' or '#' of each line).
// The first byte of a stream follows no line: it is the first of the first line (an LF there is passed
// over), so a reply that comes at once keeps its '$'. Bytes are appended, each as the character of the
// same code (0x80..0xFF become U+0080..U+00FF).
//
// A receiver that ends its lines with LF alone gets the same lines: an LF after at least one character
// ends the line as a CR would (the line then ends with a CR too). An LF at the start of a line is the
// second half of a CR LF, or an empty line, and is left out. A line keeps at most kMaxLine characters
// before its end; what comes beyond is dropped, so a stream that never ends a line takes no more memory
// than that.
//
// A reader that is handed the stream in pieces (a chunk at a time) gives every byte to Push, which makes
// the passes itself: the same lines come out however the stream is cut.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <optional>
#include <string>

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

    // One byte of a stream handed over in pieces; returns true once a line has ended (then Line() holds
    // it until the next byte is pushed).
    bool Push(BYTE byte);

    const CString &Line() const { return m_line; }
    // The line's bytes as received, without the CR that ends it.
    std::string LineBytes() const;

private:
    CString m_line;
    // No line yet, or the last line ended with an LF alone: the next lead byte starts the next line.
    bool m_keepLead = true;
    // Push: a line has begun and has not ended yet.
    bool m_inLine = false;
};

} // namespace receiver
