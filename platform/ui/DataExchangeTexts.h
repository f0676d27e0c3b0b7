// The class library's messages for a field that holds no integer, or no number: what the data exchange
// (CDataExchange.h) refuses such a field with, for checks of a dialog's own that refuse as it does.
#pragma once

namespace platform {

inline constexpr const wchar_t *kNotAnIntegerText = L"请输入一个整数。";
inline constexpr const wchar_t *kNotANumberText = L"请输入一个数字。";

} // namespace platform
