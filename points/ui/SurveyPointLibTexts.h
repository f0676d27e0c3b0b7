// The texts of the survey point library.
#pragma once

namespace surveylibtext {

inline constexpr const wchar_t *kPrompt = L"提示";
inline constexpr const wchar_t *kDeleteQuestion = L"确认是否删除?";
inline constexpr const wchar_t *kNothingSelected = L"没有选中点";
inline constexpr const wchar_t *kRewriteError = L"写入测量数据文件错误,修改未保存,请检查!";

} // namespace surveylibtext
