// UTF-16 for the binary files that store text (map files, the undo log, the registry file): the one
// conversion between the programs' wide text and UTF-16 code units.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

// The number of UTF-16 units text takes: characters above U+FFFF take two. Inline: every text a map file
// stores is measured before it is written.
inline std::size_t Utf16Length(std::wstring_view text) {
    std::size_t units = text.size();
    for (wchar_t w : text)
        units += char32_t(w) > 0xFFFF && char32_t(w) <= 0x10FFFF ? 1 : 0;
    return units;
}

// Wide text to UTF-16 units, at most maxUnits, cut at a whole character. A character above U+10FFFF
// becomes U+FFFD.
std::u16string ToUtf16(std::wstring_view text,
                       std::size_t maxUnits = std::numeric_limits<std::size_t>::max());

// The longest text PutCountedUtf16Le takes: its units (at most two a character) always fit the 16-bit
// count.
constexpr std::size_t kMaxCountedUtf16Text = 0xFFFF / 2;

// Puts text at out as the binary files count it: a little-endian 16-bit count of UTF-16 units, then the
// units, little-endian, converted one character at a time (a character above U+10FFFF becomes U+FFFD).
// text has at most kMaxCountedUtf16Text characters; out has room for 2 + 4 * text.size() bytes. Answers
// the end of what was put. Inline: every name and code of a map is put through it at each save.
inline char *PutCountedUtf16Le(std::wstring_view text, char *out) {
    char *unit = out + 2;
    const auto put = [&unit](char32_t u) {
        unit[0] = char(u & 0xFF);
        unit[1] = char(u >> 8);
        unit += 2;
    };
    for (const wchar_t w : text) {
        const char32_t c = char32_t(w);
        if (c <= 0xFFFF) {
            put(c);
        } else if (c <= 0x10FFFF) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(0xFFFD);
        }
    }
    const std::size_t count = std::size_t(unit - out - 2) / 2;
    out[0] = char(count & 0xFF);
    out[1] = char(count >> 8);
    return unit;
}

// UTF-16 units to wide text. A surrogate pair becomes one character; a lone surrogate is kept as its unit.
std::wstring FromUtf16(std::u16string_view units);

// The same over little-endian bytes: the units of text appended to out, two bytes each; and the text of
// bytes (an odd last byte is ignored).
void AppendUtf16Le(std::string &out, std::wstring_view text);
std::wstring FromUtf16Le(std::string_view bytes);

} // namespace platform
