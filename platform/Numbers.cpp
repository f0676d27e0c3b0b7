#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {
namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}
bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// Where the prefix of text that reads as a number stands: [sign] digits [. digits] [e [sign] digits] for
// doubles, [sign] digits for integers, after the blanks before it; begin == end when it holds no digit.
struct Span {
    std::size_t begin, end;
};
template <typename Ch> Span NumberSpan(std::basic_string_view<Ch> text, bool allowFraction) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(wchar_t(text[i])))
        ++i;
    const std::size_t begin = i;
    if (i < text.size() && (text[i] == Ch('+') || text[i] == Ch('-')))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(wchar_t(text[i]))) {
        ++i;
        ++digits;
    }
    if (allowFraction) {
        if (i < text.size() && text[i] == Ch('.')) {
            ++i;
            while (i < text.size() && IsDigit(wchar_t(text[i]))) {
                ++i;
                ++digits;
            }
        }
        if (digits > 0 && i < text.size() && (text[i] == Ch('e') || text[i] == Ch('E'))) {
            std::size_t j = i + 1;
            if (j < text.size() && (text[j] == Ch('+') || text[j] == Ch('-')))
                ++j;
            if (j < text.size() && IsDigit(wchar_t(text[j]))) {
                while (j < text.size() && IsDigit(wchar_t(text[j])))
                    ++j;
                i = j;
            }
        }
    }
    return {begin, digits == 0 ? begin : i};
}

// The same prefix in ASCII; returns its end.
template <typename Ch>
std::size_t NumberPrefix(std::basic_string_view<Ch> text, bool allowFraction, std::string &ascii) {
    const Span span = NumberSpan(text, allowFraction);
    ascii.assign(text.begin() + std::ptrdiff_t(span.begin), text.begin() + std::ptrdiff_t(span.end));
    return span.end;
}

int ClampInt(const std::string &ascii) {
    if (ascii.empty())
        return 0;
    errno = 0;
    long long v = std::strtoll(ascii.c_str(), nullptr, 10);
    if (errno == ERANGE)
        v = ascii[0] == '-' ? LLONG_MIN : LLONG_MAX;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

// The number a prefix of NumberPrefix reads as. Both readers round a decimal to the nearest double, so
// from_chars's answer is strtod's; strtod answers what from_chars leaves (a number beyond the range of a
// double, or too small for it).
double ToDouble(std::string_view ascii) {
    if (ascii.empty())
        return 0.0;
    const char *first = ascii.data() + (ascii[0] == '+' ? 1 : 0), *last = ascii.data() + ascii.size();
    double value = 0.0;
    const auto read = std::from_chars(first, last, value);
    if (read.ec == std::errc() && read.ptr == last)
        return value;
    return strtod_l(std::string(ascii).c_str(), nullptr, CLocale());
}

template <typename Ch> int LeadingIntT(std::basic_string_view<Ch> text) {
    std::string ascii;
    NumberPrefix(text, false, ascii);
    return ClampInt(ascii);
}

template <typename Ch> double LeadingDoubleT(std::basic_string_view<Ch> text) {
    std::string ascii;
    NumberPrefix(text, true, ascii);
    return ToDouble(ascii);
}

template <typename Ch> bool OnlyBlanksFrom(std::basic_string_view<Ch> text, std::size_t i) {
    for (; i < text.size(); ++i)
        if (!IsBlank(wchar_t(text[i])))
            return false;
    return true;
}

} // namespace

int LeadingInt(std::string_view text) {
    return LeadingIntT(text);
}
double LeadingDouble(std::string_view text) {
    return LeadingDoubleT(text);
}
int LeadingInt(std::wstring_view text) {
    return LeadingIntT(text);
}
double LeadingDouble(std::wstring_view text) {
    return LeadingDoubleT(text);
}

namespace {

template <typename Ch> bool ParseDoubleT(std::basic_string_view<Ch> text, double &value) {
    const Span span = NumberSpan(text, true);
    if (span.begin == span.end || !OnlyBlanksFrom(text, span.end))
        return false;
    // A file's bytes are read where they stand; a wide text's number is made ASCII first.
    std::string ascii;
    std::string_view number;
    if constexpr (std::is_same_v<Ch, char>) {
        number = text.substr(span.begin, span.end - span.begin);
    } else {
        ascii.assign(text.begin() + std::ptrdiff_t(span.begin), text.begin() + std::ptrdiff_t(span.end));
        number = ascii;
    }
    // A number beyond the double range ("1e999", four hundred digits) is not read as infinity: that is
    // no coordinate, and written back it gives "inf", which no reader takes. Underflow reads as 0.
    const double parsed = ToDouble(number);
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

bool ParseDouble(std::wstring_view text, double &value) {
    return ParseDoubleT(text, value);
}

bool ParseDouble(std::string_view text, double &value) {
    return ParseDoubleT(text, value);
}

void AppendFixed(std::string &out, double value, int decimals) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      decimals < 0 ? 0 : (decimals > 17 ? 17 : decimals));
    if (result.ec != std::errc())
        return;
    const char *from = buffer, *end = result.ptr;
    // A value that rounds to zero is written without its sign, as FixedText shows it.
    if (*from == '-' && std::all_of(from + 1, end, [](char c) { return c == '0' || c == '.'; }))
        ++from;
    out.append(from, end);
}

bool ParseInt(std::wstring_view text, int &value) {
    std::string ascii;
    std::size_t end = NumberPrefix(text, false, ascii);
    if (ascii.empty() || !OnlyBlanksFrom(text, end))
        return false;
    value = ClampInt(ascii);
    return true;
}

CString FixedText(double value, int decimals) {
    CString format;
    format.Format(L"%%.%df", decimals);
    CString text;
    text.Format(format.GetString(), value);
    if (text.GetLength() > 1 && text[0] == L'-' && text.Mid(1).SpanIncluding(L"0.") == text.Mid(1))
        text = text.Mid(1);
    return text;
}

} // namespace platform

int _wtoi(const wchar_t *text) {
    return text ? platform::LeadingInt(std::wstring_view(text)) : 0;
}
LONG _wtol(const wchar_t *text) {
    return _wtoi(text);
}
double _wtof(const wchar_t *text) {
    return text ? platform::LeadingDouble(std::wstring_view(text)) : 0.0;
}
