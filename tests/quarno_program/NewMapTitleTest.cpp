// 图形文件 → 新建 as the surveyor chooses it: the new map takes its file's name in the window's title, and
// 保存 writes it to that file, whether the old map's data is kept as background or not.
#include "QuarnoProgramTest.h"
#include "RestartOnTheRoot.h"
#include "common/ui/FileDialogFlavour.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "tests/DialogInput.h"
#include "tests/FileDialogInput.h"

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

// A map file chosen in 新建 or 打开 becomes the job's map, which the job's settings files name in code page
// 936: a name they cannot keep (a character the code page lacks), or one no file on the handheld can have,
// is refused with its message, the job's map staying the one open and its ".ini" as it was; a name they
// keep is the job's map again after a restart.
TEST_F(QuarnoProgram, AMapFileNameTheJobCannotKeepIsRefusedAndTheJobsMapStays) {
    const std::string graph = "Program Files/Quarno/Project/ngraph/Graph/";
    const CString graphFolder = L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\";
    m_root.WriteFile(graph + platform::ToUtf8(L"旧\U0001F600.map"), quarno_test::MapOfPoints(3));
    struct Case {
        UINT command;
        const wchar_t *name; // typed (新建) or chosen (打开)
        bool taken;
    } cases[] = {
        {ID_NEW_GRAPH_FILE, L"路线\U0001F600", false},
        {ID_NEW_GRAPH_FILE, L"a|b", false},
        {ID_NEW_GRAPH_FILE, L"c?", false},
        {ID_OPEN_GRAPH_FILE, L"旧\U0001F600.map", false},
        {ID_NEW_GRAPH_FILE, L"路线B", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.name));
        m_doc->SetModifiedFlag(FALSE);
        const CString mapBefore = m_doc->m_strMapPath;
        const std::string iniBefore = IniOnDisk();
        platform::testing::ScriptedMessageBox boxes;
        platform::testing::ModalDriver driver;
        if (c.command == ID_NEW_GRAPH_FILE)
            driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
                dialog_input::TapControl(d, common::QuarnoFileDialogs().saveNameEdit);
                platform::testing::input::TypeKeys(QString::fromStdWString(c.name));
                dialog_input::TapControl(d, IDOK);
            });
        else
            driver.When(common::IDD_FILE_OPEN, [&](CDialog &d) {
                EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, graphFolder + c.name));
                dialog_input::TapControl(d, IDOK);
            });
        ASSERT_TRUE(ChooseFromMenu(c.command));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
        if (c.taken) {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(m_doc->m_strMapPath, graphFolder + c.name + L".map");
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  CString(L"图形文件名不能含有\\ / : * ? \" < > |或设置文件无法保存的字符,图形文件未改变!"));
        EXPECT_EQ(m_doc->m_strMapPath, mapBefore);
        EXPECT_EQ(IniOnDisk(), iniBefore);
    }
    const CString taken = m_doc->m_strMapPath;
    Quit();
    Start();
    EXPECT_EQ(m_doc->m_strMapPath, taken);
}

} // namespace
