// 图形文件 → 新建 as the surveyor chooses it: the new map takes its file's name in the window's title, and
// 保存 writes it to that file, whether the old map's data is kept as background or not.
#include "QuarnoProgramTest.h"
#include "common/ui/FileDialogFlavour.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"

#include <gtest/gtest.h>

namespace {

using quarno_test::QuarnoProgram;

TEST_F(QuarnoProgram, ANewMapIsNamedByItsFile) {
    struct Case {
        const wchar_t *name;
        bool surveyPoint; // a survey point on the old map: the question whether to keep it as background
        int keep;
    };
    const Case cases[] = {{L"second", false, IDNO}, {L"third", true, IDYES}, {L"fourth", true, IDNO}};
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.name));
        if (c.surveyPoint) {
            CSurveyPoint p;
            p.number = 1;
            p.attribute = 1;
            p.east = 500.0;
            p.north = 300.0;
            g_surveyPoints.Add(p);
        }
        m_doc->SetModifiedFlag(FALSE);
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(c.keep);
        platform::testing::ModalDriver driver;
        driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
            platform::testing::TypeText(d, common::QuarnoFileDialogs().saveNameEdit, c.name);
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_NEW_GRAPH_FILE));
        EXPECT_TRUE(driver.Unexpected().empty());
        const CString file = CString(c.name) + L".map";
        CString title;
        m_frame->GetWindowText(title);
        EXPECT_EQ(title, file + L" - Quarno");
        // 保存 writes the new map under its own name.
        const std::filesystem::path path = m_root.HostPath("Program Files/Quarno/Project/ngraph/Graph/" +
                                                           platform::ToUtf8(file.GetString()));
        std::filesystem::remove(path);
        ASSERT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

} // namespace
