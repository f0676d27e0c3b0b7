// Little-endian fields of the map model's fixed-record files, read from and appended to byte strings.
#pragma once

#include "platform/Types.h"

#include <cstring>
#include <string>
#include <string_view>

namespace le {

// Reads at offset; the caller guarantees that the bytes are there.
inline WORD GetWord(std::string_view b, std::size_t at) {
    return WORD(BYTE(b[at]) | (WORD(BYTE(b[at + 1])) << 8));
}
inline SHORT GetShort(std::string_view b, std::size_t at) {
    return SHORT(GetWord(b, at));
}
inline double GetDouble(std::string_view b, std::size_t at) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | BYTE(b[at + std::size_t(i)]);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline void PutWord(std::string &out, WORD v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
inline void PutDouble(std::string &out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out += char((bits >> (8 * i)) & 0xFF);
}

} // namespace le
