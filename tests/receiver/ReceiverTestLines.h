// Building test lines with the checks that real receivers append.
#pragma once

#include "platform/CString.h"
#include "receiver/CReceiverParser.h"

#include <cstdio>
#include <ostream>
#include <string>

// "$" + body + "*hh": the NMEA checksum, the XOR of the body's characters, in upper-case hexadecimal.
inline CString NmeaLine(const std::wstring &body) {
    unsigned sum = 0;
    for (wchar_t c : body)
        sum ^= unsigned(c) & 0xFFu;
    wchar_t hex[3];
    std::swprintf(hex, 3, L"%02X", sum);
    return CString(L"$" + body + L"*" + hex);
}

// "#" + body + "*crc": eight lower-case hexadecimal digits of the NovAtel CRC-32 of the body.
inline CString LogLine(const std::wstring &body) {
    std::string bytes;
    for (wchar_t c : body)
        bytes += char(c & 0xFF);
    unsigned crc = CReceiverParser::Crc32(bytes.size(), reinterpret_cast<const unsigned char *>(bytes.data()));
    wchar_t hex[9];
    std::swprintf(hex, 9, L"%08x", crc);
    return CString(L"#" + body + L"*" + hex);
}

// Text for test messages: each wide character's low seven bits.
inline std::string Narrow(std::wstring_view text) {
    std::string s;
    for (wchar_t c : text)
        s += char(c & 0x7F);
    return s;
}

// Lets test failures show CString values (non-ASCII characters as '?').
inline void PrintTo(const CString &text, std::ostream *os) {
    std::string s;
    for (wchar_t c : text.str())
        s += c < 0x80 ? char(c) : '?';
    *os << '"' << s << '"';
}
