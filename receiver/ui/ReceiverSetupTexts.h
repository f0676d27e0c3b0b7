// The user-visible texts of the receiver set-up dialogs and commands, with their string ids where the
// program's string table has them.
#pragma once

#include "platform/ui/DataExchangeTexts.h"

namespace setuptext {

inline constexpr const wchar_t *kPrompt = L"提示";
inline constexpr const wchar_t *kInfoPrompt = L"信息提示";
inline constexpr const wchar_t *kWrongType = L"仪器类型不匹配!";
inline constexpr const wchar_t *kCannotSetBase = L"不能设置基站";
inline constexpr const wchar_t *kIniWriteFailed = L"写入Ini文件错误,请检查错误!";
inline constexpr const wchar_t *kBaseSetOk = L"基站设置成功!";
inline constexpr const wchar_t *kBaseParamsSaved = L"保存基站设置参数成功!";
// Reported instead of a success text when the port did not take every byte.
inline constexpr const wchar_t *kSendFailed = L"发送到接收机失败,请检查连接!";
inline constexpr const wchar_t *kSendCancelled = L"基站设置已取消!";
inline constexpr const wchar_t *kSendingBase = L"正在发送基站参数,请稍候...";
inline constexpr const wchar_t *kRoverOnly = L"移动站下不可以进行,基准设置,如果要设置,请把主机设成基准站.";
inline constexpr const wchar_t *kUseLastBase = L"是否使用最后基站参数?";
inline constexpr const wchar_t *kBaseAutoSend = L"是否基准站自动发送?";
inline constexpr const wchar_t *kMaskWrong = L"高度截止角输入错误!";
inline constexpr const wchar_t *kConfirmPowerOff = L"是否确认关机?";

// Data-link menu item by GSMMODE.
inline constexpr const wchar_t *kMenuGsm = L"GSM设置";
inline constexpr const wchar_t *kMenuNet = L"网络连接";
inline constexpr const wchar_t *kMenuRadio = L"电台设置";

// Network module dialogs.
inline constexpr const wchar_t *kNoConnectionNumber = L"连接号码没有设置！";
// A typed text the module's command cannot carry as typed; %c is the first character it cannot.
inline constexpr const wchar_t *kUncarriedCharacter = platform::kUncarriedCharacterText;
inline constexpr const wchar_t *kReadTimeoutTip = L"提示:读取操作超时!";
inline constexpr const wchar_t *kSwitchTimeoutTip = L"提示:切换操作超时!";
inline constexpr const wchar_t *kAutoSearch = L"自动搜索电台!";

} // namespace setuptext

// The status text of a string id (ReceiverSetupIds.h): the program's string table, else the built-in text.
#include "platform/CString.h"
#include "receiver/ui/ReceiverSetupIds.h"
CString SetupString(unsigned id);
