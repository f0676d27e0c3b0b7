// Storing the live position as the surveyor does on the power-line survey screen: 测量 > 电力线勘测, the
// store key 'A' once the screen holds an epoch with a position, the screen closed again. The storage
// dialog of the settings' design format is answered by the driver's handler for it.
#pragma once

#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <Qt>

namespace korvel_test {

inline void StoreThroughSurveyScreen(platform::testing::ModalDriver &driver, CMainFrame &frame) {
    driver.When(LineSurveyDlgIds::IDD, [&](CDialog &screen) {
        // (The capture holds epochs without a solution too; store at one with a position.)
        const auto &survey = dynamic_cast<CLineSurveyDlg &>(screen);
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return survey.GetState().nValid && survey.GetState().nSolution == 5; }, 30000));
        EXPECT_TRUE(platform::testing::PressHostKey(screen, Qt::Key_A));
        platform::testing::Click(screen, LineSurveyDlgIds::IDC_CLOSE);
    });
    ASSERT_TRUE(menu_road::ChooseFromMenu(frame, frame.GetCommandBar(), IDR_MAINFRAME, ID_LINE_SURVEY));
}

// On the open survey screen: 勘测库, its first line chosen as the current line.
inline void ChooseFirstSurveyLine(platform::testing::ModalDriver &driver, CDialog &screen) {
    driver.When(SurveyLineLibDlgIds::IDD, [](CDialog &lib) {
        ASSERT_TRUE(platform::testing::ChooseItem(lib, SurveyLineLibDlgIds::IDC_LIST, 0));
        platform::testing::Click(lib, IDOK);
    });
    platform::testing::Click(screen, LineSurveyDlgIds::IDC_LIBRARY);
}

} // namespace korvel_test
