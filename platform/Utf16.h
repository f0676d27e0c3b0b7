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
// The same into out, which has room for 2 * text.size() units, whole; returns the number of units.
std::size_t ToUtf16(std::wstring_view text, char16_t *out);

// UTF-16 units to wide text. A surrogate pair becomes one character; a lone surrogate is kept as its unit.
std::wstring FromUtf16(std::u16string_view units);

// The same over little-endian bytes: the units of text appended to out, two bytes each; and the text of
// bytes (an odd last byte is ignored).
void AppendUtf16Le(std::string &out, std::wstring_view text);
std::wstring FromUtf16Le(std::string_view bytes);

} // namespace platform
