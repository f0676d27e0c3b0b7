// Lines and stakes edited in Korvel's libraries, each library opened from its screen's button in the
// running program, its row tapped, 编辑 and 确定 tapped, the library closed with 确定, the file on disk
// compared. An edit with nothing changed writes every number back as it was read: the edit dialogs show
// the numbers to the millimetre while the files keep a tenth of one, and a field left as shown gives back
// the number it came from; the survey line library's add dialog offers the last line's end and running
// mileage the same way. A name or code whose line the file cannot keep whole is refused where it is
// typed, naming the characters it may have; that many are taken and read back whole.
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/PointsResource.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {
namespace library_edits_test {

using platform::testing::ModalDriver;

// One library: the command of its screen, the screen's button that opens it, its list and 编辑, its edit
// dialog with the code field, and its file.
struct Library {
    const char *name;
    UINT command, screen;
    int libraryButton;
    UINT libraryDialog;
    int list, edit;
    UINT editDialog;
    int code, close;
    std::string file, content;
};

constexpr const char *kJob = "SystemCF/Jobs/vemla/";
const std::string kLines =
    "A,4418500.1234,500000.5678,1.2345,c1,B,4418600.9876,500100.4321,1.2345,c2,0.0005\r\n"
    "B,4418600.9876,500100.4321,1.2345,c2,C,4418700.1111,500200.2222,2.2225,c3,141.9387\r\n";

class LibraryEdits : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelProgram::SetUp();
        m_root.WriteFile(std::string(kJob) + "kvconauto",
                         "[CurLayoutFileName]\\SystemCF\\Jobs\\vemla\\line1.cnb\r\n");
    }
    using KorvelProgram::Start;
    // The library's file as given, and no message shown yet.
    void Start(const Library &l, const std::string &content) {
        m_root.WriteFile(kJob + l.file, content);
        m_boxes->Clear();
    }
    // The library's screen from the menu, the library opened with its button, the script run in it (which
    // closes it), the screen closed.
    void WithLibrary(const Library &l, ModalDriver &driver, const std::function<void(CDialog &)> &script) {
        driver.When(l.screen, [&](CDialog &screen) {
            driver.When(l.libraryDialog, script);
            EXPECT_TRUE(hand::TapControl(screen, l.libraryButton));
            EXPECT_TRUE(hand::TapControl(screen, l.close));
        });
        ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, l.command));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
};

// Two lines whose numbers have four decimals, the last of them a 5 that "%.3f" rounds away, and two stakes.
const Library kLibraries[] = {
    {"电力线勘测库", ID_LINE_SURVEY, LineSurveyDlgIds::IDD, LineSurveyDlgIds::IDC_LIBRARY,
     SurveyLineLibDlgIds::IDD, SurveyLineLibDlgIds::IDC_LIST, SurveyLineLibDlgIds::IDC_EDIT,
     SurveyLineEditDlgIds::IDD, SurveyLineEditDlgIds::IDC_END_CODE, LineSurveyDlgIds::IDC_CLOSE, "vemla.rnb",
     kLines},
    {"放样线坐标库", ID_LINE_STAKEOUT, LineStakeoutDlgIds::IDD, LineStakeoutDlgIds::IDC_LIBRARY,
     StakeLineLibDlgIds::IDD, StakeLineLibDlgIds::IDC_LIST, StakeLineLibDlgIds::IDC_EDIT,
     StakeLineEditDlgIds::IDD_EDIT, StakeLineEditDlgIds::IDC_END_CODE, LineStakeoutDlgIds::IDC_CLOSE,
     "vemla.lnb", kLines},
    {"电力线库", ID_TOWER_STAKEOUT, TowerStakeoutDlgIds::IDD, TowerStakeoutDlgIds::IDC_STAKE_FILE,
     StakeLibraryDlgIds::IDD, StakeLibraryDlgIds::IDC_LIST, StakeLibraryDlgIds::IDC_EDIT,
     StakeEditDlgIds::IDD, StakeEditDlgIds::IDC_CODE, TowerStakeoutDlgIds::IDC_CLOSE, "line1.cnb",
     "Z1,4418500.1234,500000.5678,1.2345,c,0.0005\r\nZ2,4418600.9876,500100.4321,1.2345,c,141.9387\r\n"},
    // The point library's add and edit dialogs are the coordinate library's, shared with the other program.
    {"放样点库", ID_POINT_STAKEOUT, PointStakeoutDlgIds::IDD, PointStakeoutDlgIds::IDC_LIBRARY,
     StakePointLibDlgIds::IDD, StakePointLibDlgIds::IDC_LIST, StakePointLibDlgIds::IDC_EDIT,
     IDD_LIBRARY_EDIT_POINT, IDC_LIBRARY_POINT_CODE, PointStakeoutDlgIds::IDC_CLOSE, "vemla.ptb",
     "0,P1,4418500.1234,500000.5678,1.2345,c1,\r\n0,P2,4418600.9876,500100.4321,1.2345,c2,\r\n"},
};

TEST_F(LibraryEdits, AnEditWithNothingChangedWritesEveryNumberBackAsItWasRead) {
    for (const Library &l : kLibraries) {
        SCOPED_TRACE(l.name);
        m_root.WriteFile(kJob + l.file, l.content);
        ModalDriver driver;
        WithLibrary(l, driver, [&](CDialog &lib) {
            for (int row : {0, 1}) {
                ASSERT_TRUE(platform::testing::ChooseItem(lib, l.list, row));
                driver.When(l.editDialog, [&](CDialog &edit) { EXPECT_TRUE(hand::TapControl(edit, IDOK)); });
                EXPECT_TRUE(hand::TapControl(lib, l.edit));
            }
            EXPECT_TRUE(hand::TapControl(lib, IDOK));
        });
        EXPECT_EQ(m_root.ReadFile(kJob + l.file), l.content);
    }
}

TEST_F(LibraryEdits, ACodeWhoseLineTheFileCannotKeepIsRefusedWhereItIsTyped) {
    for (const Library &l : kLibraries) {
        SCOPED_TRACE(l.name);
        m_root.WriteFile(kJob + l.file, l.content);
        m_boxes->Clear();
        ModalDriver driver;
        const CString tooLong(std::wstring(600, L'a').c_str());
        bool refusedOpen = false;
        CString kept;
        int room = -1;
        WithLibrary(l, driver, [&](CDialog &lib) {
            ASSERT_TRUE(platform::testing::ChooseItem(lib, l.list, 0));
            driver.When(l.editDialog, [&](CDialog &edit) {
                EXPECT_TRUE(hand::TypeIntoControl(edit, l.code, tooLong));
                EXPECT_TRUE(hand::TapControl(edit, IDOK));
                refusedOpen = edit.IsWindowVisible() != FALSE;
                edit.GetDlgItemText(l.code, kept);
                const auto shown = m_boxes->Shown();
                ASSERT_EQ(shown.size(), 1u);
                ASSERT_EQ(std::swscanf(shown[0].text.GetString(), L"请输入不超过 %d 个字符。", &room), 1);
                // As many as it may have are taken.
                EXPECT_TRUE(hand::TypeIntoControl(edit, l.code,
                                                  CString(std::wstring(std::size_t(room), L'a').c_str())));
                EXPECT_TRUE(hand::TapControl(edit, IDOK));
            });
            EXPECT_TRUE(hand::TapControl(lib, l.edit));
            EXPECT_TRUE(hand::TapControl(lib, IDOK));
        });
        EXPECT_TRUE(refusedOpen);
        EXPECT_EQ(kept, tooLong);
        ASSERT_GT(room, 0);
        // The file's first line holds the code whole, and the library reads both lines back.
        const std::string file = m_root.ReadFile(kJob + l.file);
        const std::string first = file.substr(0, file.find("\r\n"));
        EXPECT_NE(first.find("," + std::string(std::size_t(room), 'a') + ","), std::string::npos) << first;
        EXPECT_EQ(file.substr(file.find("\r\n") + 2), l.content.substr(l.content.find("\r\n") + 2));
        ModalDriver again;
        int rows = 0;
        WithLibrary(l, again, [&](CDialog &lib) {
            rows = dynamic_cast<CListCtrl &>(*lib.GetDlgItem(l.list)).GetItemCount();
            EXPECT_TRUE(platform::testing::TapTitleBarClose(lib));
            platform::testing::ProcessEvents();
        });
        EXPECT_EQ(rows, 2);
        for (const auto &box : m_boxes->Shown())
            EXPECT_EQ(box.text.Find(L"未读入"), -1);
    }
}

// The number fields of each library's edit dialog.
struct NumberFields {
    const char *library;
    std::vector<int> ids;
};
const NumberFields kNumberFields[] = {
    {"电力线勘测库",
     {SurveyLineEditDlgIds::IDC_START_X, SurveyLineEditDlgIds::IDC_START_Y, SurveyLineEditDlgIds::IDC_START_H,
      SurveyLineEditDlgIds::IDC_END_X, SurveyLineEditDlgIds::IDC_END_Y, SurveyLineEditDlgIds::IDC_END_H,
      SurveyLineEditDlgIds::IDC_MILEAGE}},
    {"放样线坐标库",
     {StakeLineEditDlgIds::IDC_START_X, StakeLineEditDlgIds::IDC_START_Y, StakeLineEditDlgIds::IDC_START_H,
      StakeLineEditDlgIds::IDC_END_X, StakeLineEditDlgIds::IDC_END_Y, StakeLineEditDlgIds::IDC_END_H,
      StakeLineEditDlgIds::IDC_MILEAGE}},
    {"电力线库",
     {StakeEditDlgIds::IDC_X, StakeEditDlgIds::IDC_Y, StakeEditDlgIds::IDC_H, StakeEditDlgIds::IDC_MILEAGE}},
    {"放样点库", {IDC_LIBRARY_POINT_X, IDC_LIBRARY_POINT_Y, IDC_LIBRARY_POINT_H}},
};

// A number field of any library's edit dialog cleared, or left holding blanks only, is refused at 确定 with
// the message of a field that holds no number, the dialog staying open with what was typed: no row is kept
// (and staked out) with a 0 the surveyor never typed. The file stays as it was.
TEST_F(LibraryEdits, ANumberFieldLeftEmptyOrBlankIsRefusedInEveryLibrary) {
    ASSERT_EQ(std::size(kNumberFields), std::size(kLibraries));
    for (std::size_t i = 0; i < std::size(kLibraries); ++i) {
        const Library &l = kLibraries[i];
        ASSERT_STREQ(kNumberFields[i].library, l.name);
        SCOPED_TRACE(l.name);
        Start(l, l.content);
        ModalDriver driver;
        std::vector<std::string> taken;
        WithLibrary(l, driver, [&](CDialog &lib) {
            ASSERT_TRUE(platform::testing::ChooseItem(lib, l.list, 0));
            driver.When(l.editDialog, [&](CDialog &edit) {
                for (const int id : kNumberFields[i].ids)
                    for (const wchar_t *typed : {L"", L" ", L"   "}) {
                        CString before;
                        edit.GetDlgItemText(id, before);
                        m_boxes->Clear();
                        EXPECT_TRUE(hand::TypeIntoControl(edit, id, typed));
                        EXPECT_TRUE(hand::TapControl(edit, IDOK));
                        CString kept;
                        edit.GetDlgItemText(id, kept);
                        const auto shown = m_boxes->Shown();
                        if (!edit.IsWindowVisible() || shown.size() != 1 ||
                            shown[0].text != CString(L"请输入一个数字。") || kept != CString(typed)) {
                            taken.push_back(std::to_string(id) + " \"" + platform::ToUtf8(typed) + "\"");
                            return;
                        }
                        EXPECT_TRUE(hand::TypeIntoControl(edit, id, before));
                    }
                EXPECT_TRUE(hand::TapControl(edit, IDCANCEL));
            });
            EXPECT_TRUE(hand::TapControl(lib, l.edit));
            EXPECT_TRUE(hand::TapControl(lib, IDOK));
        });
        EXPECT_TRUE(taken.empty()) << taken.front();
        EXPECT_EQ(m_root.ReadFile(kJob + l.file), l.content);
    }
}

TEST_F(LibraryEdits, TheSurveyLibrarysAddOffersTheLastEndAndMileageAsTheFileHasThem) {
    // The offered start is the last line's end as the file holds it; the mileage runs on by the length
    // of the line (sqrt(100.8642² + 99.8643²) = 141.93824 m, by hand) from 0.0005.
    const std::string first =
        "A,4418500.1234,500000.5678,1.2345,c1,B,4418600.9876,500100.4321,1.2345,c2,0.0005\r\n";
    m_root.WriteFile(std::string(kJob) + "vemla.rnb", first);
    ModalDriver driver;
    CString offeredX, offeredMileage;
    driver.When(LineSurveyDlgIds::IDD, [&](CDialog &screen) {
        driver.When(SurveyLineLibDlgIds::IDD, [&](CDialog &lib) {
            driver.When(SurveyLineEditDlgIds::IDD, [&](CDialog &add) {
                using E = SurveyLineEditDlgIds;
                add.GetDlgItemText(E::IDC_START_X, offeredX);
                add.GetDlgItemText(E::IDC_MILEAGE, offeredMileage);
                EXPECT_TRUE(hand::TypeIntoControl(add, E::IDC_END_NAME, L"9"));
                EXPECT_TRUE(hand::TypeIntoControl(add, E::IDC_END_X, L"4418700"));
                EXPECT_TRUE(hand::TypeIntoControl(add, E::IDC_END_Y, L"500200"));
                EXPECT_TRUE(hand::TypeIntoControl(add, E::IDC_END_H, L"2"));
                EXPECT_TRUE(hand::TapControl(add, IDOK));
            });
            EXPECT_TRUE(hand::TapControl(lib, SurveyLineLibDlgIds::IDC_ADD));
            ASSERT_TRUE(platform::testing::ChooseItem(lib, SurveyLineLibDlgIds::IDC_LIST, 1));
            EXPECT_TRUE(hand::TapControl(lib, IDOK));
        });
        EXPECT_TRUE(hand::TapControl(screen, LineSurveyDlgIds::IDC_LIBRARY));
        EXPECT_TRUE(hand::TapControl(screen, LineSurveyDlgIds::IDC_CLOSE));
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(offeredX, CString(L"4418600.988"));
    EXPECT_EQ(offeredMileage, CString(L"141.939"));
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "vemla.rnb"),
              first + "B,4418600.9876,500100.4321,1.2345,c2,9,4418700.0000,500200.0000,2.0000,,141.9387\r\n");
}

// A record that stops short, or leaves a number field empty, is read with 0 for what it lacks, as a field
// that holds no number reads: a survey or stake-out line that stops after the end's x (seven of its
// eleven fields) is a row whose length runs from (30, 40, 0) to (33, 0, 0), sqrt(3² + 40²) = 40.1123 m;
// a stake-out point without a height is a row. No line is named as one that cannot be read.
TEST_F(LibraryEdits, ARecordLackingNumbersIsReadWithZeroForThem) {
    const struct {
        const Library &library;
        std::string content;
        CString name;  // the second row's first column
        double length; // the second row's third column, or 0 where it holds a text
    } cases[] = {
        {kLibraries[0], "A,0,0,0,c1,B,30,40,0,c2,0\r\nB,30,40,0,c2,C,33\r\n", L"B-C", 40.1123},
        {kLibraries[1], "A,0,0,0,c1,B,30,40,0,c2,0\r\nB,30,40,0,c2,C,33\r\n", L"B-C", 40.1123},
        {kLibraries[3], "0,P1,4418500.1,500000.5,1.2,c1,\r\n0,P2,4418600.9,500100.4,,c2,\r\n", L"P2", 0.0},
    };
    for (const auto &c : cases) {
        const Library &l = c.library;
        SCOPED_TRACE(l.name);
        Start(l, c.content);
        ModalDriver driver;
        int rows = 0;
        CString name, third;
        WithLibrary(l, driver, [&](CDialog &lib) {
            auto &list = dynamic_cast<CListCtrl &>(*lib.GetDlgItem(l.list));
            rows = list.GetItemCount();
            name = list.GetItemText(1, 0);
            third = list.GetItemText(1, 2);
            EXPECT_TRUE(platform::testing::TapTitleBarClose(lib));
            platform::testing::ProcessEvents();
        });
        EXPECT_EQ(rows, 2);
        EXPECT_EQ(name, c.name);
        if (c.length > 0)
            EXPECT_NEAR(std::wcstod(third.GetString(), nullptr), c.length, 0.001) << third.GetString();
        for (const auto &box : m_boxes->Shown())
            EXPECT_EQ(box.text.Find(L"未读入"), -1) << box.text.GetString();
    }
}

} // namespace library_edits_test
} // namespace
