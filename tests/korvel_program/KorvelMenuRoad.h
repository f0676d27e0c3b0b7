// Korvel's commands taken as the surveyor takes them: from the command bar's menus with the stylus and the
// menu keys, or by a tap on the command bar's button; and settings the surveyor enters that way.
#pragma once

#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CString.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvel_test {

// The command chosen from the main window's menus; false when no menu item shows it or it cannot be taken
// (a greyed item: the menus are closed again).
inline bool ChooseFromMenu(CMainFrame &frame, UINT command) {
    return menu_road::ChooseFromMenu(frame, frame.GetCommandBar(), IDR_MAINFRAME, command);
}

// The command bar's button of the command tapped where it shows; false when the bar shows none.
inline bool TapBarButton(CMainFrame &frame, UINT command) {
    return menu_road::TapBarButton(frame, {&frame.GetCommandBar()}, command);
}

// 设置 → 其它设置 → 存储设置 as the surveyor fills it in (set), then OK.
inline void EditStorageSettings(CMainFrame &frame, const std::function<void(CDialog &)> &set) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_STORE_TYPE, [&](CDialog &d) {
        set(d);
        EXPECT_TRUE(platform::testing::Click(d, IDOK));
    });
    EXPECT_TRUE(ChooseFromMenu(frame, ID_STORAGE_SETTINGS));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_KORVEL_STORE_TYPE});
    EXPECT_TRUE(driver.LeftOpen().empty());
}

// 存储设置 with the storage type's choice (IDC_KST_NORMAL, IDC_KST_OFFSET...) tapped.
inline void ChooseStorageType(CMainFrame &frame, int type) {
    EditStorageSettings(frame, [type](CDialog &d) { EXPECT_TRUE(platform::testing::Click(d, type)); });
}

// 设置 → 移动站设置 with a stored point's precision limits typed in (plane and height, metres) and OK tapped;
// the other settings stay as they were.
inline void TypePrecisionLimits(CMainFrame &frame, const CString &plane, const CString &height) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_ROVER_SETTINGS, [&](CDialog &d) {
        EXPECT_TRUE(platform::testing::TypeText(d, IDC_ROVER_RMSH_LIMIT, plane));
        EXPECT_TRUE(platform::testing::TypeText(d, IDC_ROVER_RMSV_LIMIT, height));
        EXPECT_TRUE(platform::testing::Click(d, IDOK));
    });
    EXPECT_TRUE(ChooseFromMenu(frame, ID_ROVER_SETTINGS));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_ROVER_SETTINGS});
    EXPECT_TRUE(driver.LeftOpen().empty());
}

} // namespace korvel_test
