// The program's logical screen: Quarno's is 240 × 320 (portrait), Korvel's 320 × 240 (landscape). The
// program sets it at start; top-level windows are placed in its coordinates, "maximised" fills it.
#pragma once

#include "platform/CSize.h"

namespace platform {

class DeviceScreen {
public:
    static constexpr int DefaultWidth = 240;
    static constexpr int DefaultHeight = 320;
    static void SetSize(int width, int height);
    static CSize Size();
    // The size of the host's display that windows may take, in the program's logical pixels (its scale
    // taken out); the default size when there is no display.
    static CSize DisplaySize();
};

} // namespace platform
