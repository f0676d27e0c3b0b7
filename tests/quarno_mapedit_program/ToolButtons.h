// Taps a command's button on the main frame's tool bars as the stylus does, for the tests.
#pragma once

#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "tests/quarno_mapedit_program/ToolBarButton.h"

#include <gtest/gtest.h>

inline void TapToolButton(CMainFrame &frame, UINT id) {
    if (!TapToolBarButton(frame, id))
        ADD_FAILURE() << "no button " << id;
}

// The code of that name chosen in the tool bar's code list as the stylus chooses it.
inline void ChooseCode(CMainFrame &frame, const wchar_t *name) {
    CComboBox *codes = frame.GetFeatureClassCombo();
    ASSERT_NE(codes, nullptr);
    const int at = codes->FindStringExact(-1, name);
    ASSERT_GE(at, 0) << "no code " << platform::ToUtf8(name);
    ASSERT_TRUE(platform::testing::ChooseItem(*codes->GetParent(), int(IDC_FEATURE_CLASS), at));
}
