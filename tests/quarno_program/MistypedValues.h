// The values a surveyor mistypes or overtypes into a field: beyond any range either way, large, negative,
// zero, nothing, an exponent, no number, hexadecimal, a decimal comma, a letter o for a zero, twenty digits,
// six hundred characters, and a whole number of metres beyond any map.
#pragma once

#include "platform/CString.h"

#include <string>
#include <vector>

namespace quarno_test {

inline const std::vector<CString> &MistypedValues() {
    static const std::vector<CString> values = {L"1e39",
                                                L"-1e39",
                                                L"1e9",
                                                L"-5",
                                                L"0",
                                                L"",
                                                L"1e3",
                                                L"nan",
                                                L"inf",
                                                L"0x10",
                                                L"1,5",
                                                L"4418o02.5",
                                                L"12345678901234567890",
                                                std::wstring(600, L'a').c_str(),
                                                L"1500000000"};
    return values;
}

} // namespace quarno_test
