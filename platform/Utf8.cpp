/*
 * Converts between wide text and UTF-8, and strips the UTF-8 byte order mark. Bad input does not
 * fail in either direction: it turns into U+FFFD, and the rest of the text is still converted.
 */
#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr char32_t kUtf8Replacement = 0xFFFD;

void AppendUtf8(std::string &out, char32_t c) {
    // Each wide character is judged alone, so a surrogate pair held as two characters becomes two
    // U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kUtf8Replacement;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+4E2D is split into 4, 0x38 and 0x2D, giving the bytes E4 B8 AD.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t w : text)
        AppendUtf8(out, char32_t(w));
    return out;
}

CString FromUtf8(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        int extra;
        char32_t c;
        char32_t minimum;
        if (b < 0x80) {
            out += wchar_t(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // minimum is the smallest value that needs this length; it serves below to refuse
            // overlong forms, such as C0 80 for 0.
            extra = 1, c = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, minimum = 0x10000;
        } else {
            out += wchar_t(kUtf8Replacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= bytes.size() || (static_cast<unsigned char>(bytes[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(bytes[j]) & 0x3F);
        }
        if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += wchar_t(kUtf8Replacement);
            // A complete sequence with a forbidden value is skipped whole, so C0 80 gives one
            // U+FFFD. A broken one gives up only its first byte, so that a good character after it
            // survives: E4 41 gives U+FFFD and then "A".
            i = ok ? j : i + 1;
            continue;
        }
        out += wchar_t(c);
        i = j;
    }
    return CString(std::move(out));
}

bool TakeUtf8Mark(std::string_view &bytes) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    // substr shortens itself to what is there, so input under three bytes simply compares unequal
    // and bytes stays as it was.
    if (bytes.substr(0, kUtf8Mark.size()) != kUtf8Mark)
        return false;
    bytes.remove_prefix(kUtf8Mark.size());
    return true;
}

} // namespace platform
