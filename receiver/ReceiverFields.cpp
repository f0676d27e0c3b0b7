/*
 * Cuts a receiver line into views at its commas and turns those views into numbers, through one
 * set of templates for both wide text and raw bytes. A number is first tried by a short digit
 * loop; when that loop declines, the text goes to the platform's general reader, and bytes are
 * widened to text only for that. Two kinds of reading are kept apart: the leading-number readers
 * take what they can and otherwise give 0, while the strict ones refuse a field with anything but
 * blanks after its number. The functions share no changing state, and the split copies no
 * characters, so the line's storage must outlive the fields.
 */
#include "receiver/ReceiverFields.h"

#include "geodesy/GeodesyConstants.h"
#include "platform/Fields.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// platform::SplitAtCommas; over bytes, the commas of sixteen bytes at a time found by one comparison.
std::size_t SplitFields(std::wstring_view line, std::wstring_view *fields, std::size_t count) {
    return platform::SplitAtCommas(line, fields, count);
}

// Needs count of at least 1, which the constructor's clamp ensures: the count is tested only after
// a field has been stored. Whole blocks of sixteen are scanned here and the shorter tail goes to
// the platform splitter, so no load reads past the end of the line.
std::size_t SplitFields(std::string_view line, std::string_view *fields, std::size_t count) {
#if defined(__SSE2__)
    const char *const text = line.data();
    const std::size_t size = line.size();
    std::size_t present = 0, start = 0, block = 0;
    const __m128i comma = _mm_set1_epi8(',');
    for (; block + 16 <= size; block += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + block));
        // Bit k of the mask stands for byte block + k, and clearing the lowest set bit each turn
        // visits the commas from left to right. In "$GPGGA,123519.00,4807.038..." of 32 bytes or
        // more, the first mask is 0x40: field 0 is bytes 0 to 5 and start becomes 7. The next
        // comma, byte 16, is bit 0 of the second block and closes field 1, which began in the
        // first.
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma))); mask != 0;
             mask &= mask - 1) {
            const std::size_t at = block + std::size_t(std::countr_zero(mask));
            fields[present++] = std::string_view(text + start, at - start);
            start = at + 1;
            if (present == count)
                return present;
        }
    }
    // The tail is split from start, not from block, because the field still open may have begun in
    // an earlier block. At least one slot is left here, since a full array has already returned.
    const std::size_t taken = present;
    present +=
        platform::SplitAtCommas(std::string_view(text + start, size - start), fields + taken, count - taken);
    return present;
#else
    return platform::SplitAtCommas(line, fields, count);
#endif
}

} // namespace

// The split uses m_count, so m_count must stay declared before m_present: members are initialised
// in declaration order. The clamp keeps the split inside m_fields, and a count of 0 or less
// becomes 1.
template <typename Ch>
CReceiverFieldsOf<Ch>::CReceiverFieldsOf(View line, int count)
    : m_count(std::clamp(count, 1, kMaxFields)),
      m_present(int(SplitFields(line, m_fields, std::size_t(m_count)))) {}

// The bound is m_present, not m_count: views beyond the fields found were never set, and reading
// one would be undefined.
template <typename Ch> std::basic_string_view<Ch> CReceiverFieldsOf<Ch>::operator[](int i) const {
    return i >= 0 && i < m_present ? m_fields[i] : View();
}

// Reading stops at the first character that is no digit, so "12.5" gives 12.
template <typename Ch> int CReceiverFieldsOf<Ch>::Int(int i) const {
    return LeadingIntOf((*this)[i], 0);
}

template <typename Ch> double CReceiverFieldsOf<Ch>::Double(int i) const {
    return LeadingDoubleOf((*this)[i], 0);
}

template <typename Ch> bool CReceiverFieldsOf<Ch>::IsNumber(int i) const {
    double value = 0.0;
    return ReadReceiverNumber((*this)[i], value);
}

template <typename Ch> bool CReceiverFieldsOf<Ch>::Number(int i, double &value) const {
    return ReadReceiverNumber((*this)[i], value);
}

// A field the line does not have also reads as empty, so it gives true and 0 here; Present() tells
// the two apart.
template <typename Ch> bool CReceiverFieldsOf<Ch>::NumberOrEmpty(int i, double &value) const {
    const View field = (*this)[i];
    if (field.empty()) {
        value = 0.0;
        return true;
    }
    return ReadReceiverNumber(field, value);
}

// The member definitions are visible only in this source file, so these two instantiations are
// what other sources link to. Another character type needs its own line here.
template class CReceiverFieldsOf<wchar_t>;
template class CReceiverFieldsOf<char>;

// The cast through unsigned char matters where char is signed: byte 0xB0 must become U+00B0 and
// not a sign-extended value.
CString ReceiverText(std::string_view bytes) {
    CString text;
    const int length = int(bytes.size());
    wchar_t *out = text.GetBufferSetLength(length);
    for (int i = 0; i < length; ++i)
        out[i] = wchar_t(static_cast<unsigned char>(bytes[std::size_t(i)]));
    return text;
}

namespace {

// The sizes are compared first because std::equal walks the present text by the field's length and
// would run past a shorter one.
template <typename Ch> void SetTextOf(CString &text, std::basic_string_view<Ch> field) {
    const std::wstring &now = text.str();
    const auto same = [](Ch c, wchar_t w) { return wchar_t(std::make_unsigned_t<Ch>(c)) == w; };
    if (now.size() != field.size() || !std::equal(field.begin(), field.end(), now.begin(), same))
        text = ReceiverText(field);
}

} // namespace

void SetReceiverText(CString &text, std::string_view field) {
    SetTextOf(text, field);
}

void SetReceiverText(CString &text, std::wstring_view field) {
    SetTextOf(text, field);
}

namespace {

// An empty line counts as one field, and empty fields count too: "a,,b" gives 3.
template <typename Ch> int CountFields(std::basic_string_view<Ch> line) {
    // Counted in an int, so that the compiler's vector loop adds several comparisons a step.
    int commas = 0;
    for (const Ch c : line)
        commas += c == Ch(',') ? 1 : 0;
    return commas + 1;
}

// The text of a part of a line in bytes, for the general readers, which read text.
std::wstring Widened(std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = wchar_t(static_cast<unsigned char>(bytes[i]));
    return text;
}

} // namespace

int CountReceiverFields(std::wstring_view line) {
    return CountFields(line);
}

int CountReceiverFields(std::string_view line) {
    return CountFields(line);
}

// substr throws when first lies beyond the end, hence the test; a count that is too long is simply
// cut by substr.
template <typename Ch>
static std::basic_string_view<Ch> Part(std::basic_string_view<Ch> text, std::size_t first,
                                       std::size_t count) {
    return first < text.size() ? text.substr(first, count) : std::basic_string_view<Ch>();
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

template <typename Ch> bool IsDigit(Ch c) {
    return c >= Ch('0') && c <= Ch('9');
}

template <typename Ch> bool IsBlank(Ch c) {
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\n') || c == Ch('\r') || c == Ch('\v') || c == Ch('\f');
}

template <typename Ch> bool OnlyBlanksFrom(std::basic_string_view<Ch> text, std::size_t i) {
    for (; i < text.size(); ++i)
        if (!IsBlank(text[i]))
            return false;
    return true;
}

// The fast reading, and where its number ends in end; false where the general reader must decide.
template <typename Ch> bool FastDecimal(std::basic_string_view<Ch> text, double &value, std::size_t &end) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == Ch('-') || text[i] == Ch('+')))
        negative = text[i++] == Ch('-');
    long long mantissa = 0;
    int digits = 0, decimals = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Leading zeros count as digits too, so a long zero-padded number may go to the general
        // reader although its value is small.
        if (++digits > kExactDigits)
            return false;
        mantissa = mantissa * 10 + (text[i] - Ch('0'));
    }
    if (i < text.size() && text[i] == Ch('.')) {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++decimals) {
            if (++digits > kExactDigits)
                return false;
            mantissa = mantissa * 10 + (text[i] - Ch('0'));
        }
    }
    // Without this test "1e3" would be read as 1, with the exponent taken for trailing text.
    if (i < text.size() && (text[i] == Ch('e') || text[i] == Ch('E')))
        return false;
    // Empty text passes this test and reads as 0 with end 0, which suits the leading-number
    // readers; a strict reader must refuse empty text itself.
    if (digits == 0 && !text.empty())
        return false; // leading blanks, a lone sign or point, no number: the general reader decides
    // decimals never exceeds digits, at most 15, so the index stays in the table. "3035.5680"
    // gives mantissa 30355680 and 4 decimals, hence 30355680 / 1e4 = 3035.568. The sign is applied
    // to the double, so "-0.0" keeps its negative zero.
    value = double(mantissa) / kPowersOfTen[decimals];
    if (negative)
        value = -value;
    end = i;
    return true;
}

template <typename Ch> bool FastDecimal(std::basic_string_view<Ch> text, double &value) {
    std::size_t end = 0;
    return FastDecimal(text, value, end);
}

constexpr int kExactIntDigits = 9; // fits an int whatever the digits

// Declines a tenth digit before adding it, so v cannot overflow. No exponent test is needed, as an
// integer ends at the first other character.
template <typename Ch> bool FastInt(std::basic_string_view<Ch> text, int &value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == Ch('-') || text[i] == Ch('+')))
        negative = text[i++] == Ch('-');
    int v = 0, digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (++digits > kExactIntDigits)
            return false;
        v = v * 10 + (text[i] - Ch('0'));
    }
    if (digits == 0 && !text.empty())
        return false;
    value = negative ? -v : v;
    return true;
}

// The general readers, which read text: a part of a line in bytes is read as its text.
int GeneralInt(std::wstring_view text) {
    return platform::LeadingInt(text);
}
// The widened copy is a temporary that lives until the call returns, long enough for the view made
// of it.
int GeneralInt(std::string_view bytes) {
    return platform::LeadingInt(std::wstring_view(Widened(bytes)));
}
double GeneralDouble(std::wstring_view text) {
    return platform::LeadingDouble(text);
}
double GeneralDouble(std::string_view bytes) {
    return platform::LeadingDouble(std::wstring_view(Widened(bytes)));
}
bool GeneralNumber(std::wstring_view text, double &value) {
    return platform::ParseDouble(text, value);
}
bool GeneralNumber(std::string_view bytes, double &value) {
    return platform::ParseDouble(Widened(bytes), value);
}

template <typename Ch>
int LeadingIntIn(std::basic_string_view<Ch> text, std::size_t first, std::size_t count) {
    const std::basic_string_view<Ch> part = Part(text, first, count);
    int value = 0;
    return FastInt(part, value) ? value : GeneralInt(part);
}

// A decimal that does not fit a double ("1e999") reads as 0, so no infinity reaches the solution.
template <typename Ch>
double LeadingDoubleIn(std::basic_string_view<Ch> text, std::size_t first, std::size_t count) {
    const std::basic_string_view<Ch> part = Part(text, first, count);
    double v = 0.0;
    if (!FastDecimal(part, v))
        v = GeneralDouble(part);
    return std::isfinite(v) ? v : 0.0;
}

// A character that is no hexadecimal digit gives the same 0 as '0', so a caller that must tell
// them apart has to test it first.
template <typename Ch> int HexDigitOf(Ch c) {
    if (c >= Ch('0') && c <= Ch('9'))
        return c - Ch('0');
    if (c >= Ch('a') && c <= Ch('f'))
        return c - Ch('a') + 10;
    if (c >= Ch('A') && c <= Ch('F'))
        return c - Ch('A') + 10;
    return 0;
}

// Once the fast loop has found a number, its end decides: "12.5  " is accepted and "12.5*47"
// refused. value is written only after that test.
template <typename Ch> bool ReadNumber(std::basic_string_view<Ch> text, double &value) {
    double v = 0.0;
    std::size_t end = 0;
    if (!text.empty() && FastDecimal(text, v, end)) {
        if (end < text.size() && !OnlyBlanksFrom(text, end))
            return false;
        value = v;
        return true;
    }
    return GeneralNumber(text, value);
}

template <typename Ch>
bool ReadDegreesAndMinutes(std::basic_string_view<Ch> field, int degreeDigits, double &degrees) {
    const std::size_t count = std::size_t(std::max(degreeDigits, 0));
    int whole = 0;
    double minutes = 0.0;
    // The usual form, unsigned digits: the degrees and the minutes each read once.
    bool fast = field.size() >= count;
    // A character that is no digit spoils whole for one step, which does no harm: fast is then
    // false and the general route sets whole again.
    for (std::size_t k = 0; fast && k < count; ++k) {
        fast = IsDigit(field[k]);
        whole = whole * 10 + (field[k] - Ch('0'));
    }
    const std::basic_string_view<Ch> rest = fast ? field.substr(count) : std::basic_string_view<Ch>();
    std::size_t end = 0;
    // FastDecimal accepts a sign, so the first character of the minutes is tested beforehand.
    // Otherwise "48+07.0" would pass as 48 degrees 7 minutes; now it goes to the general route,
    // which refuses it.
    fast =
        fast && (rest.empty() || IsDigit(rest[0]) || rest[0] == Ch('.')) && FastDecimal(rest, minutes, end);
    if (fast) {
        if (!OnlyBlanksFrom(rest, end))
            return false;
    } else {
        // The field must be one number as a whole before its parts are read by position, because
        // the leading-number readers accept damage: "12A5.3" would otherwise become 12 degrees 0
        // minutes. value serves only for this test.
        double value = 0.0;
        if (!ReadNumber(field, value))
            return false;
        whole = LeadingIntIn(field, 0, count);
        minutes = LeadingDoubleIn(field, count, std::basic_string_view<Ch>::npos);
    }
    // Minutes of 60 or more are no angle a receiver writes: a damaged line.
    if (!(minutes >= 0.0 && minutes < kMinutesPerDegree))
        return false;
    degrees = whole + minutes * geodesy::kDegPerMinute;
    return true;
}

} // namespace

int LeadingIntOf(std::wstring_view text, std::size_t first, std::size_t count) {
    return LeadingIntIn(text, first, count);
}
int LeadingIntOf(std::string_view text, std::size_t first, std::size_t count) {
    return LeadingIntIn(text, first, count);
}

double LeadingDoubleOf(std::wstring_view text, std::size_t first, std::size_t count) {
    return LeadingDoubleIn(text, first, count);
}
double LeadingDoubleOf(std::string_view text, std::size_t first, std::size_t count) {
    return LeadingDoubleIn(text, first, count);
}

int HexDigit(wchar_t c) {
    return HexDigitOf(c);
}
int HexDigit(char c) {
    return HexDigitOf(c);
}

bool ReadReceiverNumber(std::wstring_view text, double &value) {
    return ReadNumber(text, value);
}
bool ReadReceiverNumber(std::string_view text, double &value) {
    return ReadNumber(text, value);
}

bool ReadBaseHeight(std::wstring_view text, double &metres) {
    // Without a '*', find gives npos and the whole text stays. "12.345*5A" is read as 12.345,
    // while "*5A" leaves nothing and counts as no height.
    text = text.substr(0, text.find(L'*'));
    if (OnlyBlanksFrom(text, 0)) {
        metres = 0.0;
        return true;
    }
    return ReadNumber(text, metres);
}

bool ReadDegreeMinutes(std::wstring_view field, int degreeDigits, double &degrees) {
    return ReadDegreesAndMinutes(field, degreeDigits, degrees);
}
bool ReadDegreeMinutes(std::string_view field, int degreeDigits, double &degrees) {
    return ReadDegreesAndMinutes(field, degreeDigits, degrees);
}
