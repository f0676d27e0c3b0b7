// The document's message texts and captions.
#pragma once

namespace doctext {

inline constexpr const wchar_t *kPrompt = L"提示";
inline constexpr const wchar_t *kInfoPrompt = L"信息提示";
inline constexpr const wchar_t *kRecoverQuestion = L"发现遭破坏的数据！\n是否恢复？";
inline constexpr const wchar_t *kMapSaved = L"图形文件保存完毕!";
inline constexpr const wchar_t *kMapNotSaved = L"图形文件未保存，请确认是否保存?";
inline constexpr const wchar_t *kKeepAsBackground = L"是否将当前图形数据作为背景图元保留？";
inline constexpr const wchar_t *kProcessLoaded = L"过程载入完成!";
inline constexpr const wchar_t *kSystemFileError = L"创建系统文件错误!";
inline constexpr const wchar_t *kIniFileError = L"创建Ini文件错误,请检查错误!";
inline constexpr const wchar_t *kPointNotFound = L"该点号在坐标库中不存在!";
inline constexpr const wchar_t *kUpdateEntities = L"参数将改变，是否需要更新实体数据？";
// The framework's messages for a map file that cannot be read or written.
inline constexpr const wchar_t *kOpenFailed = L"Failed to open document.";
inline constexpr const wchar_t *kBadFormat = L"Unexpected file format.";
inline constexpr const wchar_t *kSaveFailed = L"Failed to save document.";

} // namespace doctext
