// The grammar of the records a receiver sends, one per kind of check, and the cutting of a line into them.
//
//   sentence := ('$' | '!') body '*' hex hex          the XOR of the body's bytes, two hexadecimal digits
//   log      := '#' body '*' hex hex [hex ...]        the log's CRC-32 of the body, up to eight digits
//   body     := printable ASCII (0x20..0x7E) other than '$', '!', '#' and '*'
//
// NMEA 0183 reserves '$' and '!' for a sentence's start and allows only printable characters in it; the
// receivers interleave sentences and ASCII logs on one port, so a '#' starts a record as well. A body that
// holds an opener is a record cut short with another glued on, never one record: no check is computed
// across it. A control byte (a NUL, a line end) in a body is damage the XOR would not see. The CRC's
// digits run to the first character that is no hexadecimal digit (either letter case, leading zeros or
// not); a sentence's check is its two digits, whatever follows them (the line's end, noise, a record
// glued on) is none of it.
//
// Texts are read as bytes (std::string_view) or as the text of the bytes, each byte the character of the
// same code (std::wstring_view); a character beyond ASCII is never part of a body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The characters that open a record.
bool IsReceiverRecordOpener(wchar_t c);
bool IsReceiverRecordOpener(char c);

// The length of the whole record at the start of text (its opener first), its check included; 0 when
// text does not start with a record of the grammar whose check holds. A '$' or '!' opens a sentence, a
// '#' a log; any other first character is taken as the opener of a log (a log written without its '#').
std::size_t WholeReceiverRecordLength(std::wstring_view text);
std::size_t WholeReceiverRecordLength(std::string_view text);

// The pieces of a line, each from one opener up to the next (the last to the line's end), in order;
// what comes before the first opener is noise and is left out. A line without an opener is one piece,
// the whole line (the receivers' plain replies). A piece that opens a record of a checked kind is that
// record only when it starts with a whole record (WholeReceiverRecordLength), which then ends it.
std::vector<std::wstring_view> ReceiverLinePieces(std::wstring_view line);
std::vector<std::string_view> ReceiverLinePieces(std::string_view line);

// Reflected CRC-32, polynomial 0xEDB88320, start 0, no final inversion: the check of an ASCII log.
std::uint32_t ReceiverLogCrc(std::size_t count, const unsigned char *bytes);
