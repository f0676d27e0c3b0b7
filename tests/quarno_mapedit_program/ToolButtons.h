// Taps a command's button on the main frame's tool bars as the stylus does, for the tests.
#pragma once

#include "tests/quarno_mapedit_program/ToolBarButton.h"

#include <gtest/gtest.h>

inline void TapToolButton(CMainFrame &frame, UINT id) {
    if (!TapToolBarButton(frame, id))
        ADD_FAILURE() << "no button " << id;
}
