// The rover's precision limits lifted as a surveyor lifts them to store points of a single solution without
// being asked each time: 设置 > 移动站设置 chosen from the menus, the limits typed, 确定.
#pragma once

#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace korvel_test {

inline void LiftPrecisionLimits(CMainFrame &frame, const wchar_t *metres = L"100") {
    platform::testing::ModalDriver driver; // this dialog's own, whatever driver the test has
    driver.When(IDD_ROVER_SETTINGS, [metres](CDialog &dlg) {
        EXPECT_TRUE(platform::testing::TypeText(dlg, IDC_ROVER_RMSH_LIMIT, metres));
        EXPECT_TRUE(platform::testing::TypeText(dlg, IDC_ROVER_RMSV_LIMIT, metres));
        EXPECT_TRUE(platform::testing::Click(dlg, IDOK));
    });
    ASSERT_TRUE(menu_road::ChooseFromMenu(frame, frame.GetCommandBar(), IDR_MAINFRAME, ID_ROVER_SETTINGS));
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_TRUE(driver.Unexpected().empty());
    const double lifted = std::wcstod(metres, nullptr);
    EXPECT_EQ(frame.m_systemParam.dRmshLimit, lifted);
    EXPECT_EQ(frame.m_systemParam.dRmsvLimit, lifted);
}

} // namespace korvel_test
