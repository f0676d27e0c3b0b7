// What the surveyor is told when the receiver's port fails, in both programs: a port whose device went
// away under it (a cable pulled, a Bluetooth link lost) or is not there at all is said as such, not as a
// port that another program holds.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

namespace porttext {

// The device went away under the open port; the link opens it again by itself when it comes back.
inline constexpr const wchar_t *kReceiverLost = L"与接收机的连接已断开！请检查接收机是否已连接。";
// The port opened onto no device.
inline constexpr const wchar_t *kNoReceiver = L"端口上没有接收机！请检查接收机是否已连接。";

} // namespace porttext

// The message for a port that could not be opened, from the device error the open left (ComPort::LastError):
// kNoReceiver when no device is behind the port, otherwise the program's own text, given as otherwise.
CString PortOpenFailedText(DWORD error, const CString &otherwise);
