/*
 * Converts between wide text and UTF-16, as code units or as little-endian bytes. Both writers go
 * through EncodeChar and both readers through Decode, so the two storage forms treat surrogates
 * alike.
 */
#include "platform/Utf16.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Calls put for each unit of one character.
template <typename Put> void EncodeChar(wchar_t w, Put put) {
    const char32_t c = char32_t(w);
    if (c > 0xFFFF && c <= 0x10FFFF) {
        // U+1F600 gives v = 0xF600: the upper ten bits, 0x3D, make 0xD83D and the lower ten,
        // 0x200, make 0xDE00.
        const char32_t v = c - 0x10000;
        put(char16_t(0xD800 + (v >> 10)));
        put(char16_t(0xDC00 + (v & 0x3FF)));
    } else {
        put(char16_t(c > 0xFFFF ? kReplacement : c));
    }
}

// Decodes units given by at(i) for i < n.
template <typename At> std::wstring Decode(std::size_t n, At at) {
    std::wstring out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t u = at(i);
        // The bound is tested before at(i + 1) is read, so a high surrogate in the last place is
        // kept as it is.
        if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(at(i + 1))) {
            out += wchar_t(0x10000 + ((u - 0xD800) << 10) + (at(i + 1) - 0xDC00));
            ++i;
        } else {
            out += wchar_t(u);
        }
    }
    return out;
}

} // namespace

std::u16string ToUtf16(std::wstring_view text, std::size_t maxUnits) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        // Must agree with EncodeChar on which characters take two units, or the limit would be
        // missed. With maxUnits 3, two plain characters followed by U+1F600 stop at 2 units.
        const std::size_t need = char32_t(w) > 0xFFFF && char32_t(w) <= 0x10FFFF ? 2 : 1;
        if (out.size() + need > maxUnits)
            break;
        EncodeChar(w, [&](char16_t u) { out += u; });
    }
    return out;
}

std::wstring FromUtf16(std::u16string_view units) {
    return Decode(units.size(), [&](std::size_t i) { return char32_t(units[i]); });
}

void AppendUtf16Le(std::string &out, std::wstring_view text) {
    for (wchar_t w : text)
        EncodeChar(w, [&](char16_t u) {
            out += char(u & 0xFF);
            out += char(u >> 8);
        });
}

std::wstring FromUtf16Le(std::string_view bytes) {
    return Decode(bytes.size() / 2, [&](std::size_t i) {
        // The casts keep a byte such as 0xFF from being sign-extended where char is signed, which
        // would spoil the upper bits of the unit.
        return char32_t(static_cast<unsigned char>(bytes[2 * i]) |
                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    });
}

} // namespace platform
