// The window that a CSerialPort hands its received bytes to.
#pragma once

#include "platform/Types.h"

namespace receiver {

// Sent to the owner for every chunk of received bytes: wParam points to the bytes, lParam is their
// count. The bytes are valid only while the message is handled.
inline constexpr UINT WM_SERIAL_DATA = 0x7E7;

class ISerialOwner {
public:
    virtual ~ISerialOwner() = default;
    // Runs on the user-interface thread while the read thread waits for it to return. A window
    // passes the message through its own message map.
    virtual void OnSerialMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

} // namespace receiver
