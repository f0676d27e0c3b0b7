/*
 * Packs the texts of a row into one byte string, m_bytes, where each field is UTF-8 followed by a
 * zero byte. Appending converts wide or GBK text into that form, and reading finds a field by
 * walking the terminators from the start of the row. Because the zero byte marks a field's end, a
 * NUL within a text is stored as a two-byte substitute, which operator[] turns back.
 */
#include "points/RowTexts.h"

#include "platform/CodePage.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <type_traits>

namespace pointlib {
namespace {
constexpr std::string_view kNul = "\xC0\x80";

// Whether every character is ASCII and none a NUL: such a text's UTF-8 is its characters one byte each.
template <typename Ch> bool PlainAscii(std::basic_string_view<Ch> text) {
    return std::all_of(text.begin(), text.end(), [](Ch ch) {
        const auto code = static_cast<std::make_unsigned_t<Ch>>(ch);
        return code > 0 && code < 0x80;
    });
}
} // namespace

void RowTexts::Append(std::wstring_view text) {
    // Most fields are plain ASCII (numbers, point names): taken without a conversion.
    if (PlainAscii(text)) {
        m_bytes.append(text.begin(), text.end());
    } else {
        // A NUL inside a text (a file may hold one) is kept as the two bytes no UTF-8 text holds.
        for (std::size_t at = 0;;) {
            const std::size_t nul = text.find(L'\0', at);
            // The text "a", NUL, "b" is stored as 61 C0 80 62, then the terminator 00.
            m_bytes += platform::ToUtf8(text.substr(at, nul == std::wstring_view::npos ? nul : nul - at));
            if (nul == std::wstring_view::npos)
                break;
            m_bytes += kNul;
            at = nul + 1;
        }
    }
    m_bytes += '\0';
}

void RowTexts::AppendGbk(std::string_view bytes) {
    // The whole field is tested, since the second byte of a GBK character can itself lie in the
    // ASCII range.
    if (!PlainAscii(bytes)) {
        Append(platform::FromGbk(bytes).str());
        return;
    }
    m_bytes += bytes;
    m_bytes += '\0';
}

RowTexts RowTexts::OfGbk(const std::string_view *fields, std::size_t count) {
    RowTexts row;
    // Starts at count to leave room for one terminator per field. Converted fields may outgrow
    // this estimate, and the string then grows by itself.
    std::size_t bytes = count;
    for (std::size_t i = 0; i < count; ++i)
        bytes += fields[i].size();
    row.m_bytes.reserve(bytes);
    for (std::size_t i = 0; i < count; ++i)
        row.AppendGbk(fields[i]);
    return row;
}

// Sets length only when the field exists, so callers test for npos first. An empty field is found,
// with length 0.
std::size_t RowTexts::Find(std::size_t field, std::size_t &length) const {
    std::size_t at = 0;
    for (std::size_t i = 0; i < field; ++i) {
        const std::size_t end = m_bytes.find('\0', at);
        if (end == std::string::npos)
            return std::string::npos;
        at = end + 1;
    }
    const std::size_t end = m_bytes.find('\0', at);
    if (end == std::string::npos)
        return std::string::npos;
    length = end - at;
    return at;
}

CString RowTexts::operator[](std::size_t field) const {
    std::size_t length = 0;
    const std::size_t at = Find(field, length);
    if (at == std::string::npos)
        return CString();
    std::string_view bytes = std::string_view(m_bytes).substr(at, length);
    std::wstring text;
    for (;;) {
        // The substitute is cut out before decoding because it is not valid UTF-8.
        const std::size_t nul = bytes.find(kNul);
        text += platform::FromUtf8(bytes.substr(0, nul)).str();
        if (nul == std::string_view::npos)
            break;
        text += L'\0';
        bytes.remove_prefix(nul + kNul.size());
    }
    return CString(std::move(text));
}

bool RowTexts::Is(std::size_t field, std::wstring_view text) const {
    if (!PlainAscii(text))
        return (*this)[field].str() == text;
    std::size_t length = 0;
    const std::size_t at = Find(field, length);
    // A field past the end of the row equals an empty text, matching what operator[] returns for
    // it.
    if (at == std::string::npos)
        return text.empty();
    // Bytes can be compared directly: a stored non-ASCII byte never equals an ASCII character.
    return length == text.size() && std::equal(text.begin(), text.end(), m_bytes.begin() + std::ptrdiff_t(at),
                                               [](wchar_t ch, char byte) { return ch == wchar_t(byte); });
}

// The view points into m_bytes, so it must not be used after the row changes or is destroyed. A
// NUL still appears as its substitute here.
std::string_view RowTexts::Utf8(std::size_t field) const {
    std::size_t length = 0;
    const std::size_t at = Find(field, length);
    return at == std::string::npos ? std::string_view() : std::string_view(m_bytes).substr(at, length);
}

std::size_t RowTexts::size() const {
    return std::size_t(std::count(m_bytes.begin(), m_bytes.end(), '\0'));
}

void RowTexts::Set(std::size_t field, const CString &text) {
    // Works on a copy, as a new length would shift all later fields. Setting field 4 of a
    // two-field row leaves fields 2 and 3 empty.
    std::vector<CString> fields = Fields();
    if (field >= fields.size())
        fields.resize(field + 1);
    fields[field] = text;
    *this = RowTexts(fields);
}

std::vector<CString> RowTexts::Fields() const {
    std::vector<CString> fields;
    for (std::size_t i = 0, n = size(); i < n; ++i)
        fields.push_back((*this)[i]);
    return fields;
}

} // namespace pointlib
