// 图形文件 → 打开... chosen while the map on the screen holds edits not yet saved: the surveyor is asked
// first, as 新建 and 打开工程 ask; Yes keeps the edits in the map's file, No drops them. The edits are
// then read back by opening the first map again through the same menu.
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CommonResource.h"
#include "common/ui/FileDialogFlavour.h"
#include "mapmodel/CPline.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/ViewWindow.h"
#include "tests/FileDialogInput.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;

const CString kGraph = L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\";

class OpenMap : public quarno_test::QuarnoProgram {
protected:
    // 打开... with the file chosen in the file dialog; the question, when asked, answered as given.
    std::vector<platform::testing::ShownMessageBox> Open(const CString &path, int answer) {
        ScriptedMessageBox boxes;
        boxes.Answer(answer);
        ModalDriver driver;
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &d) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, path));
            platform::testing::Click(d, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_OPEN_GRAPH_FILE));
        EXPECT_TRUE(driver.Unexpected().empty());
        return boxes.Shown();
    }
    int Lines() const { return m_doc->GetEntities().CountLive(3); }
    // A wall from (500000, 2600000) to the given corner.
    void AddWall(double east, double north) {
        PlineVertex v;
        v.east = 500000.0;
        v.north = 2600000.0;
        CPline *wall = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
        v.east = east;
        v.north = north;
        wall->AddVertex(v);
    }
};

TEST_F(OpenMap, EditsNotSavedAreOfferedForSavingBeforeAnotherMapOpens) {
    const CString jobMap = m_doc->m_strMapPath;
    ASSERT_EQ(jobMap, kGraph + L"ngraph.map");
    const CString other = kGraph + L"other.map";
    // Two maps on the disk: the job's, with one wall, and another with nothing drawn.
    ASSERT_TRUE(m_doc->OnSaveDocument(other));
    AddWall(500030.0, 2600010.0);
    ASSERT_TRUE(m_doc->OnSaveDocument(jobMap));

    struct Case {
        int answer;
        int linesKept; // in the job's map once it is opened again
    };
    for (const Case c : {Case{IDYES, 2}, Case{IDNO, 1}}) {
        SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
        // A second wall drawn, not saved.
        AddWall(500000.0, 2600040.0);
        m_doc->SetModifiedFlag(TRUE);
        const auto shown = Open(other, c.answer);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, CString(L"图形文件未保存，请确认是否保存?"));
        EXPECT_EQ(m_doc->m_strMapPath, other);
        EXPECT_EQ(Lines(), 0);
        // Back to the job's map: nothing edited now, so no question.
        EXPECT_TRUE(Open(jobMap, IDYES).empty());
        EXPECT_EQ(Lines(), c.linesKept);
        if (c.answer == IDYES) {
            // The wall saved is the one kept: take it out again for the No case.
            m_doc->GetEntity(3, m_doc->GetLastIndex(3))->m_nDeleted = 1;
            ASSERT_TRUE(m_doc->OnSaveDocument(jobMap));
        }
    }
}

// Yes to the question, and the map's file cannot be written (its folder is a file): the save says so, with
// the map and why, and the command stops there with the edits still on the screen, for 打开... and 新建
// alike.
TEST_F(OpenMap, AWantedSaveThatFailsKeepsTheEditsOnTheScreen) {
    m_root.WriteFile("blocked", "a file, not a folder");
    m_doc->m_strMapPath = L"\\blocked\\ngraph.map";
    AddWall(500030.0, 2600010.0);
    m_doc->SetModifiedFlag(TRUE);
    for (const UINT command : {ID_OPEN_GRAPH_FILE, ID_NEW_GRAPH_FILE}) {
        SCOPED_TRACE(command);
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        ModalDriver driver; // no file dialog is expected
        EXPECT_TRUE(ChooseFromMenu(command));
        const auto shown = boxes.Shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, CString(L"图形文件未保存，请确认是否保存?"));
        EXPECT_EQ(shown[1].text, CString(L"保存文档失败。\n\\blocked\\ngraph.map\n其所在的文件夹不存在。"));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_EQ(Lines(), 1);
        EXPECT_TRUE(m_doc->IsModified());
    }
}

// A wall under way with the polyline tool when another map is opened: the next tap starts a new wall on
// the map now open; it does not go on with a wall of that map which has the same place in its list.
TEST_F(OpenMap, ALineUnderWayIsNotContinuedOnAnotherMap) {
    const CString other = kGraph + L"other.map";
    AddWall(500030.0, 2600010.0);
    ASSERT_TRUE(m_doc->OnSaveDocument(other));
    m_doc->DeleteContents();
    ASSERT_TRUE(m_doc->OnSaveDocument(m_doc->m_strMapPath));
    CGraphSettings &graph = m_doc->m_graph;
    graph.ToolBarOperation = graph.ToolBarDraw = graph.ToolBarEdit = graph.ToolBarGps = 1;
    m_frame->LayoutBars(1, 1, 1, 1);
    graph.EndOsnap = graph.MinOsnap = graph.LineOsnapMid = graph.LineOsnapVer = 0;
    TapToolButton(*m_frame, ID_TOOL_PLINE);
    // The wall's code, as the code list gives it.
    g_curCode = {};
    g_curCode.code = 164100.0;
    g_curCode.kind = 1;
    // Pixel (x, y) is (500000 + x, 2600100 - y).
    auto tap = [&](int x, int y) {
        SetCurrentViewMapping({1.0, 500000.0, 2600100.0});
        platform::testing::Tap(*m_view, CPoint(x, y));
    };
    tap(20, 60);
    tap(80, 60);
    ASSERT_EQ(Lines(), 1);
    ASSERT_EQ(Open(other, IDNO).size(), 1u);
    ASSERT_EQ(Lines(), 1);
    const auto *wall = dynamic_cast<const CPline *>(m_doc->GetEntity(3, 0));
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->GetVertexCount(), 2);
    tap(80, 20);
    EXPECT_EQ(wall->GetVertexCount(), 2) << "the other map's wall took the tap";
    EXPECT_EQ(Lines(), 2);
}

// 打开... takes for the job's map only a map the job can keep: one in another job's folder, or a file of
// the job that is no map (its ".par" typed in the dialog), is refused with the message the next start
// would give, and the job's map stays open; the next start opens it without a word.
TEST_F(OpenMap, AMapTheJobCannotKeepIsRefusedWhenOpenedNotAtTheNextStart) {
    const CString jobMap = m_doc->m_strMapPath;
    AddWall(500030.0, 2600010.0);
    ASSERT_TRUE(m_doc->OnSaveDocument(jobMap));
    m_root.MakeFolder("Program Files/Quarno/Project/other/Graph");
    const CString otherJobsMap = L"\\Program Files\\Quarno\\Project\\other\\Graph\\other.map";
    m_doc->DeleteContents();
    ASSERT_TRUE(m_doc->OnSaveDocument(otherJobsMap));
    ASSERT_TRUE(Open(jobMap, IDYES).empty());
    ASSERT_EQ(Lines(), 1);

    auto shown = Open(otherJobsMap, IDYES);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, CString(L"图形文件不在作业文件夹中,改用作业的图形文件!"));
    EXPECT_EQ(m_doc->m_strMapPath, jobMap);
    EXPECT_EQ(Lines(), 1);

    const CString par = L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.par";
    {
        ScriptedMessageBox boxes;
        ModalDriver driver;
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &d) {
            platform::testing::TypeText(d, int(common::QuarnoFileDialogs().openPathEdit), par);
            platform::testing::Click(d, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_OPEN_GRAPH_FILE));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, par + L"不是图形文件(*.map),改用作业的图形文件!");
    }
    EXPECT_EQ(m_doc->m_strMapPath, jobMap);

    Quit();
    m_startBoxes.Clear();
    Start();
    EXPECT_TRUE(m_startBoxes.Shown().empty());
    EXPECT_EQ(m_doc->m_strMapPath, jobMap);
    EXPECT_EQ(Lines(), 1);
}

} // namespace
