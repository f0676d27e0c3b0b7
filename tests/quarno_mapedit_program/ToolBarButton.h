// Taps a command's button on the main frame's tool bars as the stylus does.
#pragma once

#include "tests/quarno_mapedit_program/FrameRoad.h"

// False when no bar shows the button.
inline bool TapToolBarButton(CMainFrame &frame, UINT id) {
    return quarno_road::TapBarButton(frame, id);
}
