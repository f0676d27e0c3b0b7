// How many stored points a screen labels (显示点数), chosen or typed in the combo box of 存储设置 and of
// every stake-out and survey screen's 设置: "全部" or a whole number of points. A text that is no whole
// number ("1,5", "0x10", "2.9", "1e3") or a count below -1 is refused with the system's message where it is
// typed, the field kept and the dialog open; a count is taken and shows again after a restart.
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "KorvelTestJobs.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"
#include "tests/ShownCountCases.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::testing::ModalDriver;

// A dialog with the count: the command that opens it or its screen, the screen's 设置 button, the dialog,
// its count box and the check box that enables the box (0: always enabled).
struct CountField {
    const char *name;
    UINT command, screen;
    int settingsButton;
    UINT dialog;
    int count, showRecorded;
};

const CountField kFields[] = {
    {"存储设置", ID_STORAGE_SETTINGS, 0, 0, IDD_KORVEL_STORE_TYPE, IDC_KST_SHOW_COUNT, 0},
    {"点放样", ID_POINT_STAKEOUT, PointStakeoutDlgIds::IDD, PointStakeoutDlgIds::IDC_SETTINGS,
     PointStakeoutSettingsDlgIds::IDD, PointStakeoutSettingsDlgIds::IDC_COUNT,
     PointStakeoutSettingsDlgIds::IDC_SHOW_RECORDED},
    {"线放样", ID_LINE_STAKEOUT, LineStakeoutDlgIds::IDD, LineStakeoutDlgIds::IDC_SETTINGS,
     LineStakeoutSettingsDlgIds::IDD, LineStakeoutSettingsDlgIds::IDC_COUNT,
     LineStakeoutSettingsDlgIds::IDC_SHOW_RECORDED},
    {"塔基放样", ID_TOWER_STAKEOUT, TowerStakeoutDlgIds::IDD, TowerStakeoutDlgIds::IDC_SETTINGS,
     TowerSettingsDlgIds::IDD, TowerSettingsDlgIds::IDC_COUNT, TowerSettingsDlgIds::IDC_SHOW_RECORDED},
    {"电力线勘测", ID_LINE_SURVEY, LineSurveyDlgIds::IDD, LineSurveyDlgIds::IDC_SETTINGS,
     SurveySettingsDlgIds::IDD, SurveySettingsDlgIds::IDC_COUNT, SurveySettingsDlgIds::IDC_SHOW_RECORDED},
};

class ShownCount : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelProgram::SetUp();
    }
    // The dialog opened from the menu or its screen's 设置, the script run in it, the screen closed.
    void WithDialog(const CountField &f, const std::function<void(CDialog &)> &script) {
        ModalDriver driver;
        if (f.screen == 0) {
            driver.When(f.dialog, script);
        } else {
            driver.When(f.screen, [&](CDialog &screen) {
                driver.When(f.dialog, script);
                EXPECT_TRUE(hand::TapControl(screen, f.settingsButton));
                EXPECT_TRUE(hand::TapControl(screen, StakeScreenIds::IDC_CLOSE));
            });
        }
        ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, f.command));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    // The count box enabled (its check box ticked when it is not).
    static void EnableCount(CDialog &dlg, const CountField &f) {
        const CWnd *count = dlg.GetDlgItem(f.count);
        ASSERT_NE(count, nullptr);
        if (!count->IsWindowEnabled())
            EXPECT_TRUE(hand::TapControl(dlg, f.showRecorded));
        EXPECT_TRUE(count->IsWindowEnabled());
    }
};

TEST_F(ShownCount, ATextThatIsNoCountIsRefusedWhereItIsTyped) {
    for (const CountField &f : kFields) {
        SCOPED_TRACE(f.name);
        for (const ShownCountRefusal &c : kShownCountRefusals) {
            SCOPED_TRACE(CString(c.typed).GetString());
            m_boxes->Clear();
            bool open = false;
            CString kept, again;
            WithDialog(f, [&](CDialog &dlg) {
                EnableCount(dlg, f);
                EXPECT_TRUE(hand::TypeIntoControl(dlg, f.count, c.typed));
                EXPECT_TRUE(hand::TapControl(dlg, IDOK));
                open = dlg.IsWindowVisible() != FALSE;
                dlg.GetDlgItemText(f.count, kept);
                EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
            });
            EXPECT_TRUE(open);
            EXPECT_EQ(kept, CString(c.typed));
            const auto shown = m_boxes->Shown();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, CString(c.message));
            // Nothing was taken: the dialog offers what it offered before.
            WithDialog(f, [&](CDialog &dlg) {
                dlg.GetDlgItemText(f.count, again);
                EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
            });
            EXPECT_NE(again, CString(c.typed));
        }
    }
}

TEST_F(ShownCount, ACountIsTakenAndShowsAgainAfterARestart) {
    for (const wchar_t *typed : {L"7", L"全部"}) {
        for (const CountField &f : kFields) {
            SCOPED_TRACE(f.name);
            m_boxes->Clear();
            WithDialog(f, [&](CDialog &dlg) {
                EnableCount(dlg, f);
                if (CString(typed) == L"全部")
                    EXPECT_TRUE(platform::testing::ChooseItem(dlg, f.count, 0));
                else
                    EXPECT_TRUE(hand::TypeIntoControl(dlg, f.count, typed));
                EXPECT_TRUE(hand::TapControl(dlg, IDOK));
            });
            EXPECT_TRUE(m_boxes->Shown().empty());
        }
        Close();
        Start();
        for (const CountField &f : kFields) {
            SCOPED_TRACE(f.name);
            CString shown;
            WithDialog(f, [&](CDialog &dlg) {
                dlg.GetDlgItemText(f.count, shown);
                EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
            });
            EXPECT_EQ(shown, CString(typed));
        }
    }
}

} // namespace
