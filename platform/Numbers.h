// Reading numbers from text by the handheld's leading-number rules (its _wtoi, _wtol and _wtof):
// leading blanks are skipped, then an optional sign, then digits up to the first other character;
// text with no digits gives 0. Hex, "inf" and "nan" are not numbers. Integers clamp to 32 bits.
// Doubles take a fraction and an exponent ("-12.5e3"); the decimal point is always '.'.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <string>
#include <string_view>

int _wtoi(const wchar_t *text);
LONG _wtol(const wchar_t *text);
double _wtof(const wchar_t *text);

namespace platform {

int LeadingInt(std::string_view text);
double LeadingDouble(std::string_view text);
int LeadingInt(std::wstring_view text);
double LeadingDouble(std::wstring_view text);

// Strict forms for data exchange: the whole text (blanks around it allowed) must be one number; a
// double beyond the range of a double is refused, one too small for it reads as 0.
bool ParseDouble(std::wstring_view text, double &value);
// The same over a field's bytes as they stand in a file (a byte outside ASCII is no part of a number).
bool ParseDouble(std::string_view text, double &value);
bool ParseInt(std::wstring_view text, int &value);

// "%.Nf" of value with N = decimals, without the sign of a value that rounds to zero: "0.000", never
// "-0.000" (a computed zero often carries the sign, as the angle conversion's -0 does).
CString FixedText(double value, int decimals);

// Appends the value as printf's "%.Nf" prints it in the C locale (N = decimals, 0 to 17), whatever the
// process locale, except that a value that rounds to zero has no sign ("0.000", never "-0.000", as
// FixedText); not-a-number and infinities print as "nan", "inf" and "-inf".
void AppendFixed(std::string &out, double value, int decimals);

} // namespace platform
