// Quarno as a surveyor meets it on the first days: keys typed into a dialog stay in the dialog, the job
// keeps its survey data file's name so that a second start stores again, and the map's save question,
// save command and key answer. Driven through the platform's key path and the command bar's menu.
#include "QuarnoProgramTest.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CNaviTargetDlg.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <Qt>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {
namespace surveyor_keys_and_files_test {

using platform::testing::ModalDriver;
using platform::testing::PressHostKey;
using quarno_test::QuarnoProgram;

constexpr const char *kJobIni = "Program Files/Quarno/Project/ngraph/ngraph.ini";
constexpr const char *kJobMap = "Program Files/Quarno/Project/ngraph/Graph/ngraph.map";

// The keys a surveyor types into a coordinate or name field, and the text they give.
struct TypedKey {
    int key;
    wchar_t typed;
};
std::vector<TypedKey> TypedKeys() {
    std::vector<TypedKey> keys;
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.push_back({k, wchar_t(k)});
    keys.push_back({Qt::Key_Period, L'.'});
    keys.push_back({Qt::Key_Minus, L'-'});
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.push_back({k, wchar_t(L'a' + (k - Qt::Key_A))});
    return keys;
}

// What the frame's key table would change behind a dialog: the tool bars shown, the map's scale, the
// document's edited mark, the questions asked.
struct BehindTheDialog {
    std::size_t bands;
    double scale;
    BOOL modified;
    int navigation;
    bool operator==(const BehindTheDialog &) const = default;
};

class SurveyorKeys : public QuarnoProgram {
protected:
    BehindTheDialog Behind() const {
        return {m_frame->GetReBar().GetBandCount(), g_dMapScale, m_doc->IsModified(), m_doc->m_nNaviMode};
    }
};

TEST_F(SurveyorKeys, EveryCharacterTypedIntoADialogArrivesAndNothingHappensBehindIt) {
    ModalDriver driver;
    m_startBoxes.Clear();
    const BehindTheDialog before = Behind();
    std::wstring expected;
    for (const TypedKey &k : TypedKeys())
        expected += k.typed;
    CString typed;
    BehindTheDialog whileOpen{};
    driver.When(CNaviTargetDlg::IDD, [&](CDialog &dlg) {
        ASSERT_TRUE(hand::TapControl(dlg, CNaviTargetDlg::IDC_NAME));
        for (const TypedKey &k : TypedKeys())
            EXPECT_TRUE(PressHostKey(dlg, k.key)) << k.key;
        dlg.GetDlgItemText(CNaviTargetDlg::IDC_NAME, typed);
        whileOpen = Behind();
        EXPECT_TRUE(PressHostKey(dlg, Qt::Key_Escape)); // leaves the dialog, not the program
    });
    ASSERT_TRUE(ChooseFromMenu(ID_SINGLE_POINT_NAVI));
    EXPECT_EQ(std::wstring(typed.GetString()), expected);
    EXPECT_EQ(whileOpen, before) << "a key of the frame's table acted behind the dialog";
    EXPECT_TRUE(driver.LeftOpen().empty()) << "Esc did not close the dialog";
    EXPECT_TRUE(m_startBoxes.Shown().empty()) << "Esc in the dialog asked a question of the program";
    EXPECT_TRUE(m_frame->GetSafeHwnd() != nullptr);
    EXPECT_EQ(Behind(), before) << "the cancelled dialog changed the navigation";
}

TEST_F(SurveyorKeys, EnterInADialogTakesWhatWasTyped) {
    ModalDriver driver;
    driver.When(CNaviTargetDlg::IDD, [&](CDialog &dlg) {
        ASSERT_TRUE(hand::TapControl(dlg, CNaviTargetDlg::IDC_NORTH));
        EXPECT_TRUE(hand::PressKeys(dlg, L"2500.5"));
        ASSERT_TRUE(hand::TapControl(dlg, CNaviTargetDlg::IDC_EAST));
        EXPECT_TRUE(hand::PressKeys(dlg, L"-37"));
        EXPECT_TRUE(PressHostKey(dlg, Qt::Key_Return));
    });
    ASSERT_TRUE(ChooseFromMenu(ID_SINGLE_POINT_NAVI));
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(m_doc->m_nNaviMode, int(CQuarnoDoc::kNaviModePoint));
    EXPECT_DOUBLE_EQ(m_doc->m_dNaviTargetNorth, 2500.5);
    EXPECT_DOUBLE_EQ(m_doc->m_dNaviTargetEast, -37.0);
}

TEST_F(SurveyorKeys, TheFramesKeysStillActWhenTheMapHasTheFocus) {
    const std::size_t bands = m_frame->GetReBar().GetBandCount();
    // The program leaves the focus on the map when it starts.
    ASSERT_EQ(CWnd::GetFocus(), m_view);
    ASSERT_TRUE(PressHostKey(*m_view, Qt::Key_1));
    EXPECT_EQ(m_frame->GetReBar().GetBandCount(), bands - 1) << "'1' switches the operation tool bar off";
}

TEST_F(QuarnoProgram, TheJobKeepsOnlyTheSurveyDataFilesName) {
    const std::string ini = m_root.ReadFile(kJobIni);
    EXPECT_NE(ini.find("strDataPath=ngraph.dat\r\n"), std::string::npos) << ini;
    EXPECT_EQ(m_doc->m_strDataFile, L"ngraph.dat");
    EXPECT_EQ(m_doc->m_strDataFolder + m_doc->m_strDataFile,
              L"\\Program Files\\Quarno\\Project\\ngraph\\data\\ngraph.dat");
}

// A job's ".ini" written by an earlier version holds the data file's whole path.
class JobWithWholeDataPath : public QuarnoProgram {
protected:
    void PrepareRoot() override {
        m_root.MakeFolder("Program Files/Quarno/Project/ngraph/data");
        m_root.WriteFile(kJobIni, "[System Par]\r\nstrDataPath=\\Program "
                                  "Files\\Quarno\\Project\\ngraph\\data\\ngraph.dat\r\n");
    }
};

TEST_F(JobWithWholeDataPath, AWholePathIsReadAsTheFileInTheDataFolder) {
    EXPECT_EQ(m_doc->m_strDataFile, L"ngraph.dat");
    EXPECT_EQ(m_doc->RawDataFilePath(), L"\\Program Files\\Quarno\\Project\\ngraph\\data\\ngraph.RTK");
}

TEST_F(QuarnoProgram, KeySSavesTheMapThroughTheDocumentsCommand) {
    m_startBoxes.Clear();
    ASSERT_FALSE(std::filesystem::exists(m_root.HostPath(kJobMap)));
    ASSERT_EQ(CWnd::GetFocus(), m_view);
    ASSERT_TRUE(PressHostKey(*m_view, Qt::Key_S));
    EXPECT_TRUE(std::filesystem::exists(m_root.HostPath(kJobMap)));
    ASSERT_FALSE(m_startBoxes.Shown().empty());
    EXPECT_EQ(m_startBoxes.Shown().back().text, L"图形文件保存完毕!");
}

// 保存 from the menu twice: the first leaves an empty backup, the second keeps the first map as the backup,
// the very file it was (moved aside, not copied), and writes the map with the new point.
TEST_F(QuarnoProgram, SaveFromTheMenuKeepsThePreviousMapAsTheBackup) {
    constexpr const char *kJobBackup = "Program Files/Quarno/Project/ngraph/Graph/ngraph.bak";
    const auto inode = [&](const char *file) {
        struct stat st {};
        return ::stat(m_root.HostPath(file).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    m_startBoxes.Clear();
    ASSERT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
    const std::string first = m_root.ReadFile(kJobMap);
    const ino_t firstInode = inode(kJobMap);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(std::filesystem::exists(m_root.HostPath(kJobBackup)));
    EXPECT_EQ(m_root.ReadFile(kJobBackup), "");

    CSurveyPoint p;
    p.number = 1;
    p.name = L"P1";
    p.attribute = 1;
    p.east = 500.0;
    p.north = 300.0;
    g_surveyPoints.Add(p);
    m_doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
    EXPECT_EQ(m_root.ReadFile(kJobBackup), first);
    EXPECT_EQ(inode(kJobBackup), firstInode);
    // The point's record: number, attribute, three coordinates, an empty code and the name "P1".
    EXPECT_EQ(m_root.ReadFile(kJobMap).size(), first.size() + 2 + 2 + 3 * 8 + 2 + 2 + 2 * 2);
    EXPECT_NE(inode(kJobMap), firstInode);
    ASSERT_EQ(m_startBoxes.Shown().size(), 2u);
    EXPECT_EQ(m_startBoxes.Shown().back().text, L"图形文件保存完毕!");
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(QuarnoProgram, ClosingAfterAnEditAsksToSaveAndYesWritesTheMap) {
    {
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDYES); // "清除图形"
        ASSERT_TRUE(ChooseFromMenu(ID_CLEAR_MAP));
    }
    ASSERT_TRUE(m_doc->IsModified());
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDYES);
    platform::testing::FakeClock clock; // the wait after closing the receiver port passes at once
    ASSERT_TRUE(ChooseFromMenu(ID_APP_EXIT));
    platform::testing::ProcessEvents();
    EXPECT_EQ(m_frame->GetSafeHwnd(), nullptr);
    ASSERT_GE(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, L"图形文件未保存，请确认是否保存?");
    EXPECT_EQ(boxes.Shown().back().text, L"确认退出Quarno?");
    EXPECT_TRUE(std::filesystem::exists(m_root.HostPath(kJobMap)));
}

} // namespace surveyor_keys_and_files_test
} // namespace
