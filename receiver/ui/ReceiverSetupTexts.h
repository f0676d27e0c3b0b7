// The user-visible texts of the receiver set-up dialogs and commands, with their string ids where the
// program's string table has them.
#pragma once

namespace setuptext {

inline constexpr const wchar_t *kPrompt = L"提示";
inline constexpr const wchar_t *kInfoPrompt = L"信息提示";
inline constexpr const wchar_t *kWrongType = L"仪器类型不匹配!";
inline constexpr const wchar_t *kCannotSetBase = L"不能设置基站";
inline constexpr const wchar_t *kIniWriteFailed = L"创建Ini文件错误,请检查错误!";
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
inline constexpr const wchar_t *kReadTimeoutTip = L"提示:读取操作超时!";
inline constexpr const wchar_t *kSwitchTimeoutTip = L"提示:切换操作超时!";
inline constexpr const wchar_t *kAutoSearch = L"自动搜索电台!";

} // namespace setuptext

// String ids of the module dialogs' status texts.
enum : unsigned {
    IDS_NET_CONNECT_OK = 50167,
    IDS_NET_CONNECT_TIMEOUT = 50168,
    IDS_NET_DISCONNECT_OK = 50169,
    IDS_NET_DISCONNECT_TIMEOUT = 50170,
    IDS_NET_CONNECTING = 50171,
    IDS_NET_DISCONNECTING = 50172,
    IDS_GSM_READ_OK = 50173,
    IDS_GSM_READ_TIMEOUT = 50174,
    IDS_GSM_SET_OK = 50175,
    IDS_GSM_SET_TIMEOUT = 50176,
    IDS_GPRS_READ_OK = 50177,
    IDS_GPRS_READ_TIMEOUT = 50178,
    IDS_GPRS_SET_OK = 50179,
    IDS_GPRS_SET_TIMEOUT = 50180,
    IDS_READ_GSM_STATE = 50181,
    IDS_READ_GPRS_STATE = 50182,
    IDS_SET_GSM_WAIT = 50183,
    IDS_GSM_READ = 50184,
    IDS_GSM_SET = 50185,
    IDS_IP_EMPTY = 50186,
    IDS_SET_GPRS_WAIT = 50187,
    IDS_GSM_CONNECT = 50188,
    IDS_GSM_READ_DONE = 50189,
    IDS_GSM_CONNECTED = 50190,
    IDS_GSM_LINK_TIMEOUT = 50191,
    IDS_GSM_READY = 50192,
    IDS_GSM_DIALING = 50193,
    IDS_GSM_STORE_OK = 50194,
    IDS_GSM_STORE_TIMEOUT = 50195,
    IDS_GSM_DIAL_OK = 50196,
    IDS_GSM_DIAL_TIMEOUT = 50197,
    IDS_GSM_HANG_UP_OK = 50198,
    IDS_GSM_HANG_UP_TIMEOUT = 50199,
    IDS_GSM_HANG_UP = 50201,
    IDS_RADIO_READ_OK = 50133,
    IDS_RADIO_READ_TIMEOUT = 50134,
    IDS_RADIO_UNKNOWN = 50135,
    IDS_RADIO_SWITCH_OK = 50136,
    IDS_RADIO_SWITCH_TIMEOUT = 50137,
    IDS_RADIO_READING = 50138,
    IDS_RADIO_SWITCHING = 50139,
    IDS_RADIO_STOP_SEARCH = 50140,
};

// The status text of a string id: the program's string table, else the built-in text.
#include "platform/CString.h"
CString SetupString(unsigned id);
