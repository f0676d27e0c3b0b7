// Cuts the receiver's byte stream into lines, one line per reader pass.
//
// A line ends at its CR, which stays at the end of the line. A pass starts with one lead read: after a line
// that ended with a CR it is usually the LF of a CR LF and is left out; a lead byte that is itself a CR
// ends the pass with an empty line (a receiver ending its lines with CR CR); any other lead byte is the
// first of the next line (a receiver ending its lines with CR alone keeps the '$' or '#' of each line).
// The first byte of a stream follows no line: it is the first of the first line (an LF there is passed
// over), so a reply that comes at once keeps its '$'.
//
// A receiver that ends its lines with LF alone gets the same lines: an LF after at least one character
// ends the line as a CR would (the line then ends with a CR too). An LF at the start of a line is the
// second half of a CR LF, or an empty line, and is left out. A line keeps at most kMaxLine characters
// before its end; what comes beyond is dropped, so a stream that never ends a line takes no more memory
// than that.
//
// The line is kept as the bytes received. Line() gives it as text, each byte the character of the same
// code (0x80..0xFF become U+0080..U+00FF), made when it is first asked for; LineBytes() gives the bytes.
//
// A reader takes a run of received bytes at a time (AppendSome within a pass, Feed for a stream handed over
// in chunks): the ends of lines are found in the run, the text between them taken whole. The same lines
// come out however the stream is cut, and as when it is given a byte at a time (Append, Push).
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

    // Appends the received bytes from the first on until one ends the line; returns how many were taken
    // (the one that ended the line included). complete tells whether the line has ended.
    std::size_t AppendSome(const BYTE *bytes, std::size_t count, bool &complete);

    // One byte of a stream handed over in pieces; returns true once a line has ended (then Line() holds
    // it until the next byte is pushed).
    bool Push(BYTE byte);

    // A piece of a stream handed over in pieces: onLine() is called for every line that ends in it, while
    // Line() and LineBytes() hold that line.
    template <typename OnLine> void Feed(const BYTE *bytes, std::size_t count, OnLine &&onLine) {
        while (count > 0) {
            bool complete = false;
            std::size_t used = 0;
            if (!m_inLine) {
                complete = BeginLine(bytes[0]);
                used = 1;
            }
            if (!complete)
                used += AppendSome(bytes + used, count - used, complete);
            m_inLine = !complete;
            bytes += used;
            count -= used;
            if (complete)
                onLine();
        }
    }

    const CString &Line() const;
    // The line's bytes as received, with the CR that ends it.
    std::string_view Bytes() const { return m_bytes; }
    // The line's bytes as received, without the CR that ends it.
    std::string LineBytes() const { return std::string(LineView()); }
    std::string_view LineView() const;

private:
    void Start();

    std::string m_bytes;
    mutable CString m_text;
    mutable bool m_textMade = true; // m_text holds the bytes' text
    // No line yet, or the last line ended with an LF alone: the next lead byte starts the next line.
    bool m_keepLead = true;
    // Push and Feed: a line has begun and has not ended yet.
    bool m_inLine = false;
};

} // namespace receiver
