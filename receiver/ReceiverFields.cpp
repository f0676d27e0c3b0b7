#include "receiver/ReceiverFields.h"

#include "geodesy/GeodesyConstants.h"
#include "platform/Fields.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

CReceiverFields::CReceiverFields(std::wstring_view line, int count)
    : m_count(std::clamp(count, 1, kMaxFields)),
      m_present(int(platform::SplitAtCommas(line, m_fields, std::size_t(m_count)))) {}

std::wstring_view CReceiverFields::operator[](int i) const {
    return i >= 0 && i < m_present ? m_fields[i] : std::wstring_view();
}

int CReceiverFields::Int(int i) const {
    return LeadingIntOf((*this)[i], 0);
}

double CReceiverFields::Double(int i) const {
    return LeadingDoubleOf((*this)[i], 0);
}

bool CReceiverFields::IsNumber(int i) const {
    double value = 0.0;
    return ReadReceiverNumber((*this)[i], value);
}

bool CReceiverFields::Number(int i, double &value) const {
    return ReadReceiverNumber((*this)[i], value);
}

bool CReceiverFields::NumberOrEmpty(int i, double &value) const {
    const std::wstring_view field = (*this)[i];
    if (field.empty()) {
        value = 0.0;
        return true;
    }
    return ReadReceiverNumber(field, value);
}

int CountReceiverFields(std::wstring_view line) {
    // Counted in an int, so that the compiler's vector loop adds four comparisons a step.
    int commas = 0;
    for (const wchar_t c : line)
        commas += c == L',' ? 1 : 0;
    return commas + 1;
}

static std::wstring_view Part(std::wstring_view text, std::size_t first, std::size_t count) {
    return first < text.size() ? text.substr(first, count) : std::wstring_view();
}

// Receiver fields are short plain decimals ("3035.5680", "-12.345"). Those read here directly, with the
// same result as the general leading-number reader: a mantissa of at most 15 digits is exact in a double,
// so is a power of ten up to 1e15, and one division of the two rounds correctly. Anything
// else (blanks, exponents, long mantissas) goes to the general reader.
namespace {

constexpr int kExactDigits = 15;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

bool OnlyBlanksFrom(std::wstring_view text, std::size_t i) {
    for (; i < text.size(); ++i)
        if (!IsBlank(text[i]))
            return false;
    return true;
}

// The fast reading, and where its number ends in end; false where the general reader must decide.
bool FastDecimal(std::wstring_view text, double &value, std::size_t &end) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    long long mantissa = 0;
    int digits = 0, decimals = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (++digits > kExactDigits)
            return false;
        mantissa = mantissa * 10 + (text[i] - L'0');
    }
    if (i < text.size() && text[i] == L'.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++decimals) {
            if (++digits > kExactDigits)
                return false;
            mantissa = mantissa * 10 + (text[i] - L'0');
        }
    }
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E'))
        return false;
    if (digits == 0 && !text.empty())
        return false; // leading blanks, a lone sign or point, no number: the general reader decides
    value = double(mantissa) / kPowersOfTen[decimals];
    if (negative)
        value = -value;
    end = i;
    return true;
}

bool FastDecimal(std::wstring_view text, double &value) {
    std::size_t end = 0;
    return FastDecimal(text, value, end);
}

constexpr int kExactIntDigits = 9; // fits an int whatever the digits

bool FastInt(std::wstring_view text, int &value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    int v = 0, digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (++digits > kExactIntDigits)
            return false;
        v = v * 10 + (text[i] - L'0');
    }
    if (digits == 0 && !text.empty())
        return false;
    value = negative ? -v : v;
    return true;
}

} // namespace

int LeadingIntOf(std::wstring_view text, std::size_t first, std::size_t count) {
    std::wstring_view part = Part(text, first, count);
    int value = 0;
    return FastInt(part, value) ? value : platform::LeadingInt(part);
}

// A decimal that does not fit a double ("1e999") reads as 0, so no infinity reaches the solution.
double LeadingDoubleOf(std::wstring_view text, std::size_t first, std::size_t count) {
    std::wstring_view part = Part(text, first, count);
    double v = 0.0;
    if (!FastDecimal(part, v))
        v = platform::LeadingDouble(part);
    return std::isfinite(v) ? v : 0.0;
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return 0;
}

bool ReadReceiverNumber(std::wstring_view text, double &value) {
    double v = 0.0;
    std::size_t end = 0;
    if (!text.empty() && FastDecimal(text, v, end)) {
        if (end < text.size() && !OnlyBlanksFrom(text, end))
            return false;
        value = v;
        return true;
    }
    return platform::ParseDouble(text, value);
}

bool ReadDegreeMinutes(std::wstring_view field, int degreeDigits, double &degrees) {
    const std::size_t count = std::size_t(std::max(degreeDigits, 0));
    int whole = 0;
    double minutes = 0.0;
    // The usual form, unsigned digits: the degrees and the minutes each read once.
    bool fast = field.size() >= count;
    for (std::size_t k = 0; fast && k < count; ++k) {
        fast = IsDigit(field[k]);
        whole = whole * 10 + (field[k] - L'0');
    }
    std::wstring_view rest = fast ? field.substr(count) : std::wstring_view();
    std::size_t end = 0;
    fast = fast && (rest.empty() || IsDigit(rest[0]) || rest[0] == L'.') && FastDecimal(rest, minutes, end);
    if (fast) {
        if (!OnlyBlanksFrom(rest, end))
            return false;
    } else {
        double value = 0.0;
        if (!ReadReceiverNumber(field, value))
            return false;
        whole = LeadingIntOf(field, 0, count);
        minutes = LeadingDoubleOf(field, count);
    }
    // Minutes of 60 or more are no angle a receiver writes: a damaged line.
    if (!(minutes >= 0.0 && minutes < kMinutesPerDegree))
        return false;
    degrees = whole + minutes * geodesy::kDegPerMinute;
    return true;
}
