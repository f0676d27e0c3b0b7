// 存储设置's 显示点数 (how many stored points the map labels): "全部" or a whole number of points. A text
// that is no whole number ("1,5", "0x10", "2.9", "1e3") or a count below -1 is refused with the system's
// message where it is typed, the dialog kept open and the job's ".ini" untouched. A count is taken and
// shows again after a restart.
#include "tests/quarno_program/QuarnoProgramTest.h"

#include "platform/testing/ui/ModalDriver.h"
#include "points/ui/PointsResource.h"
#include "tests/HandInput.h"
#include "tests/ShownCountCases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace quarno_test;

namespace {

using platform::testing::ModalDriver;

class ShownCount : public QuarnoProgram {
protected:
    // 存储设置 from the menu, the script run in it.
    void WithStorageSettings(const std::function<void(CDialog &)> &script) {
        ModalDriver driver;
        driver.When(IDD_STORE_TYPE, script);
        ASSERT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    CString OfferedCount() {
        CString offered;
        WithStorageSettings([&](CDialog &dlg) {
            dlg.GetDlgItemText(IDC_TYPE_SHOW_COUNT, offered);
            EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
        });
        return offered;
    }
};

TEST_F(ShownCount, ATextThatIsNoCountIsRefusedWhereItIsTyped) {
    const std::string kIni = "Program Files/Quarno/Project/ngraph/ngraph.ini";
    const std::string before = m_root.ReadFile(kIni);
    ASSERT_FALSE(before.empty());
    for (const ShownCountRefusal &c : kShownCountRefusals) {
        SCOPED_TRACE(CString(c.typed).GetString());
        platform::testing::ScriptedMessageBox boxes;
        bool open = false;
        CString kept;
        WithStorageSettings([&](CDialog &dlg) {
            EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_TYPE_SHOW_COUNT, c.typed));
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
            open = dlg.IsWindowVisible() != FALSE;
            dlg.GetDlgItemText(IDC_TYPE_SHOW_COUNT, kept);
            EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(kept, CString(c.typed));
        const auto shown = boxes.Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, CString(c.message));
        EXPECT_EQ(m_root.ReadFile(kIni), before);
    }
}

TEST_F(ShownCount, ACountIsTakenAndShowsAgainAfterARestart) {
    for (const wchar_t *typed : {L"7", L"全部"}) {
        SCOPED_TRACE(CString(typed).GetString());
        platform::testing::ScriptedMessageBox boxes;
        WithStorageSettings([&](CDialog &dlg) {
            if (CString(typed) == L"全部")
                EXPECT_TRUE(platform::testing::ChooseItem(dlg, IDC_TYPE_SHOW_COUNT, 0));
            else
                EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_TYPE_SHOW_COUNT, typed));
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
        });
        EXPECT_TRUE(boxes.Shown().empty());
        Quit();
        Start();
        EXPECT_EQ(OfferedCount(), CString(typed));
    }
}

} // namespace
