// CReceiverFields: a receiver line split at every ',' into fields numbered from 0 (field 0 holds the tag).
//
// Each decoder splits a fixed number of fields. A field beyond the end of a short line, or beyond the count
// asked for, is empty, so a short line never reads past its text. Numbers follow the leading-number rules:
// an empty or malformed field reads as 0. The fields are views into the line, which must outlive them.
//
// A line is read as text (wide characters) or as the bytes received (each byte the character of the same
// code, as the line framer makes the text of a line): both readings give the same fields and numbers.
#pragma once

#include "platform/CString.h"

#include <string_view>

template <typename Ch> class CReceiverFieldsOf {
public:
    using View = std::basic_string_view<Ch>;
    static constexpr int kMaxFields = 32;

    // Splits at most count fields (1 to kMaxFields); the text after the count-th comma is not looked at.
    CReceiverFieldsOf(View line, int count);

    // How many fields the line really has, up to the count asked for.
    int Present() const { return m_present; }

    View operator[](int i) const;
    int Int(int i) const;
    double Double(int i) const;
    // True when the field is one finite number and nothing else ("nan", letters, an empty field are not).
    bool IsNumber(int i) const;
    // IsNumber, or an empty field: a height that some receivers leave out (read as 0).
    bool IsNumberOrEmpty(int i) const { return (*this)[i].empty() || IsNumber(i); }
    // IsNumber and Double in one reading: true with the field's value (the one Double gives); false,
    // value untouched, otherwise.
    bool Number(int i, double &value) const;
    // The same, an empty field taken as 0.
    bool NumberOrEmpty(int i, double &value) const;
    // The first character of a field as a text, empty for an empty field.
    View First(int i) const { return (*this)[i].substr(0, 1); }

private:
    // Only the fields present are ever written or read: the views are left unset (a member of an
    // anonymous union is not initialised), so that a split costs its fields and not all 32.
    union {
        View m_fields[kMaxFields];
    };
    int m_count = 0;
    int m_present = 0;
};

using CReceiverFields = CReceiverFieldsOf<wchar_t>;
using CReceiverByteFields = CReceiverFieldsOf<char>;

// The text of received bytes: each byte the character of the same code (0x80..0xFF become U+0080..U+00FF).
CString ReceiverText(std::string_view bytes);
inline CString ReceiverText(std::wstring_view text) {
    return CString(text);
}
// Sets text to the field's text, and leaves it as it is when it holds that text already (a hemisphere letter
// that stays the same from one epoch to the next).
void SetReceiverText(CString &text, std::string_view field);
void SetReceiverText(CString &text, std::wstring_view field);

// The number of ',' separated fields of a whole line.
int CountReceiverFields(std::wstring_view line);
int CountReceiverFields(std::string_view line);

// Leading-number readers of a part of a field: an integer or decimal of the first count characters, or of
// the text from position first on; a range beyond the text reads what is there (possibly nothing, so 0).
int LeadingIntOf(std::wstring_view text, std::size_t first, std::size_t count = std::wstring_view::npos);
double LeadingDoubleOf(std::wstring_view text, std::size_t first,
                       std::size_t count = std::wstring_view::npos);
int LeadingIntOf(std::string_view text, std::size_t first, std::size_t count = std::string_view::npos);
double LeadingDoubleOf(std::string_view text, std::size_t first, std::size_t count = std::string_view::npos);

// One finite number and nothing else (blanks may follow it), read once: true with its value, which is the
// leading-number reading of the text; false, value untouched, for anything else.
bool ReadReceiverNumber(std::wstring_view text, double &value);
bool ReadReceiverNumber(std::string_view text, double &value);

// The height of a base-position line: the text before a '*' (the line's checksum may follow its last
// field) is one number, read as ReadReceiverNumber reads it, or blank (no height, read as 0). False, metres
// untouched, for anything else: a field damaged on the way.
bool ReadBaseHeight(std::wstring_view text, double &metres);

// A position sentence's ddmm.mmmm (degreeDigits 2) or dddmm.mmmm (3) field read once into decimal degrees,
// the value that the leading-number reading of its degrees and minutes gives. False, degrees untouched,
// when the field is not one number or its minutes are not within 0 to 60 (a damaged line).
bool ReadDegreeMinutes(std::wstring_view field, int degreeDigits, double &degrees);
bool ReadDegreeMinutes(std::string_view field, int degreeDigits, double &degrees);

// The value of a hexadecimal digit ('0'..'9', 'a'..'f', 'A'..'F'); 0 for any other character.
int HexDigit(wchar_t c);
int HexDigit(char c);
