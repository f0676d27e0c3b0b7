// The class library's messages for a field that holds no integer, or no number: what the data exchange
// (CDataExchange.h) refuses such a field with, for checks of a dialog's own that refuse as it does; and
// the system's message for a text with a character its field cannot carry.
#pragma once

namespace platform {

inline constexpr const wchar_t *kNotAnIntegerText = L"请输入一个整数。";
inline constexpr const wchar_t *kNotANumberText = L"请输入一个数字。";
// The message for a typed text that a field cannot carry as typed (into its file, or into a receiver's
// command); %c is the first character it cannot.
inline constexpr const wchar_t *kUncarriedCharacterText = L"不能输入字符“%c”,请重新输入!";

} // namespace platform
