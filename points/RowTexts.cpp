#include "points/RowTexts.h"

#include "platform/Utf8.h"

#include <algorithm>

namespace pointlib {
namespace {
constexpr std::string_view kNul = "\xC0\x80";
}

void RowTexts::Append(std::wstring_view text) {
    // Most fields are plain ASCII (numbers, point names): taken without a conversion.
    if (std::all_of(text.begin(), text.end(), [](wchar_t ch) { return ch > 0 && ch < 0x80; })) {
        m_bytes.append(text.begin(), text.end());
    } else {
        // A NUL inside a text (a file may hold one) is kept as the two bytes no UTF-8 text holds.
        for (std::size_t at = 0;;) {
            const std::size_t nul = text.find(L'\0', at);
            m_bytes += platform::ToUtf8(text.substr(at, nul == std::wstring_view::npos ? nul : nul - at));
            if (nul == std::wstring_view::npos)
                break;
            m_bytes += kNul;
            at = nul + 1;
        }
    }
    m_bytes += '\0';
}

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
        const std::size_t nul = bytes.find(kNul);
        text += platform::FromUtf8(bytes.substr(0, nul)).str();
        if (nul == std::string_view::npos)
            break;
        text += L'\0';
        bytes.remove_prefix(nul + kNul.size());
    }
    return CString(std::move(text));
}

std::size_t RowTexts::size() const {
    return std::size_t(std::count(m_bytes.begin(), m_bytes.end(), '\0'));
}

void RowTexts::Set(std::size_t field, const CString &text) {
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
