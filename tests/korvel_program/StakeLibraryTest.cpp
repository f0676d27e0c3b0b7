// The power-line stake library (dialog 155) and its stake dialog (156) as the surveyor works them, opened
// with 桩文件 on 测量 > 塔基断面放样 and driven by taps and typed texts in the running program: the rows as
// read, import of a line file with its joints counted once, add, edit, insert, delete, and the stake file
// on disk byte for byte afterwards.
#include "KorvelProgramTest.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "korvel/stakeout/CStakeLibraryDlg.h"
#include "korvel/stakeout/CTowerStakeoutDlg.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/PointsResource.h"
#include "tests/FileDialogInput.h"
#include "tests/MenuRoad.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;
using Lib = StakeLibraryDlgIds;
using Edit = StakeEditDlgIds;

constexpr const char *kStakes = "SystemCF/Jobs/vemla/line1.cnb";
const CString kStakesPath = L"\\SystemCF\\Jobs\\vemla\\line1.cnb";
// The tower stake-out screen's settings, which name its stake file.
constexpr const char *kScreenSettings = "SystemCF/Jobs/vemla/kvconauto";

class StakeLibrary : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        m_root.WriteFile(
            kStakes, "Z1,100.0000,200.0000,10.0000,c,0.0000\r\nZ2,130.0000,240.0000,11.0000,c,50.0000\r\n");
        // A line file of two segments that share the joint J2, then one that starts elsewhere.
        m_root.WriteFile(
            "SystemCF/Jobs/vemla/route.lnb",
            "J1,0.0000,0.0000,1.0000,00000000,J2,30.0000,40.0000,2.0000,00000000,500.0000\r\n"
            "J2,30.0000,40.0000,2.0000,00000000,J3,30.0000,100.0000,3.0000,00000000,550.0000\r\n"
            "K1,0.0000,100.0000,4.0000,00000000,K2,0.0000,110.0000,5.0000,00000000,700.0000\r\n");
    }
    static std::vector<CString> Row(CListCtrl &list, int row) {
        std::vector<CString> texts;
        for (int c = 0; c < 6; ++c)
            texts.push_back(list.GetItemText(row, c));
        return texts;
    }
    static CListCtrl &List(CDialog &lib) { return *dynamic_cast<CListCtrl *>(lib.GetDlgItem(Lib::IDC_LIST)); }
    // The row tapped with the stylus (scrolled to with the list's scroll bar first).
    static void Select(CDialog &lib, int row) {
        ASSERT_TRUE(platform::testing::ChooseItem(lib, Lib::IDC_LIST, row));
    }
    // The tower stake-out screen's stake file as its settings name it (none: the screen has none yet).
    void UseStakeFile(const CString &path) {
        m_root.WriteFile(kScreenSettings, "[CurLayoutFileName]" + platform::ToGbk(path) + "\r\n");
    }
    // The stake file the screen's settings name after the library was used.
    std::string ScreenStakeFile() const {
        const std::string settings = m_root.ReadFile(kScreenSettings);
        const std::string key = "[CurLayoutFileName]";
        const std::size_t at = settings.find(key);
        return at == std::string::npos
                   ? std::string()
                   : settings.substr(at + key.size(), settings.find("\r\n", at) - at - key.size());
    }
    // 测量 > 塔基断面放样 chosen from the menu and its 桩文件 tapped: the script runs in the library, which
    // it leaves with 确定 or 取消; the screen is closed again. What the library gave the screen: its stakes.
    void WithLibrary(const std::function<void(CDialog &)> &script) {
        driver.When(TowerStakeoutDlgIds::IDD, [&](CDialog &screen) {
            m_boxes->Clear(); // what the screen said of its stake file
            driver.When(Lib::IDD, script);
            ASSERT_TRUE(Click(screen, TowerStakeoutDlgIds::IDC_STAKE_FILE));
            m_screenStakes = dynamic_cast<CTowerStakeoutDlg &>(screen).Stakes().size();
            Click(screen, TowerStakeoutDlgIds::IDC_CLOSE);
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_TOWER_STAKEOUT));
        EXPECT_EQ(driver.Opened().front(), UINT(TowerStakeoutDlgIds::IDD));
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    void TypeStake(UINT id, const wchar_t *name, const wchar_t *x, const wchar_t *y, const wchar_t *h,
                   const wchar_t *code, const wchar_t *mileage, CString *title = nullptr) {
        driver.When(id, [=](CDialog &d) {
            if (title)
                d.GetWindowText(*title);
            TypeText(d, Edit::IDC_NAME, name);
            TypeText(d, Edit::IDC_X, x);
            TypeText(d, Edit::IDC_Y, y);
            TypeText(d, Edit::IDC_H, h);
            TypeText(d, Edit::IDC_CODE, code);
            if (mileage)
                TypeText(d, Edit::IDC_MILEAGE, mileage);
            Click(d, IDOK);
        });
    }
    void ImportFile(const wchar_t *path, int modeButton) {
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &open) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, path));
            Click(open, IDOK);
        });
        driver.When(IDD_KORVEL_FILE_OPEN_MODE, [=](CDialog &m) { Click(m, modeButton); });
    }
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &b : m_boxes->Shown())
            texts.push_back(b.text);
        return texts;
    }
    ModalDriver driver;
    std::size_t m_screenStakes = 0;
};

TEST_F(StakeLibrary, ImportsEditsAndWritesTheStakeFile) {
    UseStakeFile(kStakesPath);
    WithLibrary([&](CDialog &d) {
        CListCtrl &list = List(d);
        CString shownName;
        d.GetDlgItemText(Lib::IDC_FILE_NAME, shownName);
        EXPECT_EQ(shownName, kStakesPath);
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(Row(list, 1),
                  (std::vector<CString>{L"Z2", L"130.0000", L"240.0000", L"11.0000", L"c", L"50.0000"}));

        // Import (append) the line file: J1, J2 once, J3, then K1 and K2.
        m_boxes->Answer(IDOK);
        ImportFile(L"\\SystemCF\\Jobs\\vemla\\route.lnb", IDC_KORVEL_OPEN_MODE_APPEND);
        Click(d, Lib::IDC_IMPORT);
        ASSERT_EQ(list.GetItemCount(), 7);
        EXPECT_EQ(BoxTexts().back(), CString(L"确实要追加吗?"));
        EXPECT_EQ(Row(list, 2),
                  (std::vector<CString>{L"J1", L"0.0000", L"0.0000", L"1.0000", L"00000000", L"500.0000"}));
        EXPECT_EQ(Row(list, 3),
                  (std::vector<CString>{L"J2", L"30.0000", L"40.0000", L"2.0000", L"00000000", L"550.000"}));
        EXPECT_EQ(list.GetItemText(4, 0), CString(L"J3"));
        EXPECT_EQ(list.GetItemText(4, 5), CString(L"610.000"));
        EXPECT_EQ(list.GetItemText(5, 0), CString(L"K1"));
        EXPECT_EQ(list.GetItemText(6, 5), CString(L"710.000"));

        // Edit without a selected row: the message, nothing else.
        m_boxes->Clear();
        Click(d, Lib::IDC_EDIT);
        EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"没有选中需要编辑的线，请先选择！"}));

        // Edit row 0: the dialog shows "%.3f"; the row then shows the texts as typed.
        Select(d, 0);
        CString title, x;
        std::vector<CString> refusal;
        driver.When(Edit::IDD, [&](CDialog &e) {
            e.GetWindowText(title);
            e.GetDlgItemText(Edit::IDC_X, x);
            TypeText(e, Edit::IDC_NAME, L"Z1,a"); // a comma typed in a name: refused, typed again
            TypeText(e, Edit::IDC_MILEAGE, L"1.5");
            Click(e, IDOK);
            refusal = BoxTexts();
            TypeText(e, Edit::IDC_NAME, L"Z1a");
            Click(e, IDOK);
        });
        Click(d, Lib::IDC_EDIT);
        EXPECT_EQ(title, CString(L"编辑"));
        EXPECT_EQ(x, CString(L"100.000"));
        EXPECT_EQ(refusal, (std::vector<CString>{L"没有选中需要编辑的线，请先选择！",
                                                 L"点名不可含有逗号、引号或空格，请重新输入!"}));
        EXPECT_EQ(Row(list, 0),
                  (std::vector<CString>{L"Z1a", L"100.000", L"200.000", L"10.000", L"c", L"1.5"}));

        // Insert before row 1, then add at the end (with a coordinate that is no number asked again).
        Select(d, 1);
        TypeStake(Edit::IDD, L"P", L"110", L"210", L"10.5", L"AddPeg", L"12", &title);
        Click(d, Lib::IDC_INSERT);
        EXPECT_EQ(title, CString(L"插入"));
        EXPECT_EQ(list.GetItemText(1, 0), CString(L"P"));
        CString mileage;
        driver.When(Edit::IDD, [&](CDialog &e) {
            e.GetWindowText(title);
            e.GetDlgItemText(Edit::IDC_MILEAGE, mileage);
            TypeText(e, Edit::IDC_NAME, L"E");
            TypeText(e, Edit::IDC_X, L"1");
            TypeText(e, Edit::IDC_Y, L"2x");
            TypeText(e, Edit::IDC_H, L"3");
            Click(e, IDOK); // "2x" is refused
            TypeText(e, Edit::IDC_Y, L"2");
            Click(e, IDOK);
        });
        m_boxes->Clear();
        Click(d, Lib::IDC_ADD);
        EXPECT_EQ(title, CString(L"增加"));
        EXPECT_EQ(mileage, CString(L"0.0"));
        EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"请输入一个数字。"}));
        ASSERT_EQ(list.GetItemCount(), 9);
        EXPECT_EQ(list.GetItemText(8, 0), CString(L"E"));

        // Delete K1 (row 6): asked, then gone.
        Select(d, 6);
        m_boxes->Answer(IDYES);
        Click(d, Lib::IDC_DELETE);
        EXPECT_EQ(list.GetItemCount(), 8);
        EXPECT_EQ(list.GetItemText(6, 0), CString(L"K2"));
        Click(d, IDOK);
    });
    EXPECT_EQ(m_screenStakes, 8u);
    EXPECT_EQ(ScreenStakeFile(), platform::ToGbk(kStakesPath));
    // Written out by hand: the comma typed in the name cannot shift the fields.
    EXPECT_EQ(m_root.ReadFile(kStakes), platform::ToGbk(L"Z1a,100.0000,200.0000,10.0000,c,1.5000\r\n"
                                                        "P,110.0000,210.0000,10.5000,AddPeg,12.0000\r\n"
                                                        "Z2,130.0000,240.0000,11.0000,c,50.0000\r\n"
                                                        "J1,0.0000,0.0000,1.0000,00000000,500.0000\r\n"
                                                        "J2,30.0000,40.0000,2.0000,00000000,550.0000\r\n"
                                                        "J3,30.0000,100.0000,3.0000,00000000,610.0000\r\n"
                                                        "K2,0.0000,110.0000,5.0000,00000000,710.0000\r\n"
                                                        "E,1.0000,2.0000,3.0000,,0.0000\r\n"));
}

TEST_F(StakeLibrary, OverwriteImportClearAndTheJobsOwnFile) {
    // Without a file name the library proposes the job's own stake file and reads nothing.
    WithLibrary([&](CDialog &d) {
        CListCtrl &list = List(d);
        EXPECT_EQ(list.GetItemCount(), 0);
        // Overwrite with a stake file: its rows replace the list; the file name stays.
        m_boxes->Answer(IDOK);
        ImportFile(kStakesPath, IDC_KORVEL_OPEN_MODE_OVERWRITE);
        Click(d, Lib::IDC_IMPORT);
        EXPECT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(BoxTexts().back(), CString(L"确实要覆盖吗?"));
        // The overwrite question answered Cancel: nothing changes.
        m_boxes->Answer(IDCANCEL);
        ImportFile(L"\\SystemCF\\Jobs\\vemla\\route.lnb", IDC_KORVEL_OPEN_MODE_OVERWRITE);
        Click(d, Lib::IDC_IMPORT);
        EXPECT_EQ(list.GetItemCount(), 2);
        // Clear, answered No and then Yes.
        m_boxes->Answer(IDNO);
        Click(d, Lib::IDC_CLEAR);
        EXPECT_EQ(list.GetItemCount(), 2);
        m_boxes->Answer(IDYES);
        Click(d, Lib::IDC_CLEAR);
        EXPECT_EQ(list.GetItemCount(), 0);
        m_boxes->Answer(IDOK);
        ImportFile(kStakesPath, IDC_KORVEL_OPEN_MODE_APPEND);
        Click(d, Lib::IDC_IMPORT);
        Click(d, IDOK);
    });
    EXPECT_EQ(m_screenStakes, 2u);
    EXPECT_EQ(ScreenStakeFile(), "\\SystemCF\\Jobs\\vemla\\vemla.cnb");
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.cnb"), m_root.ReadFile(kStakes));
}

TEST_F(StakeLibrary, AFailedWriteIsReportedAndKeepsTheLibraryOpen) {
    UseStakeFile(L"\\SystemCF\\Jobs\\nofolder\\line1.cnb");
    WithLibrary([&](CDialog &d) {
        TypeStake(Edit::IDD, L"A", L"1", L"2", L"3", L"c", L"0");
        Click(d, Lib::IDC_ADD);
        m_boxes->Clear();
        Click(d, IDOK);
        EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"文件\\SystemCF\\Jobs\\nofolder\\line1.cnb写入失败!"}));
        EXPECT_TRUE(d.IsWindowVisible()); // still open
        // Save as a file that can be written: "保存成功", and OK then writes there.
        driver.When(common::IDD_FILE_SAVE, [](CDialog &s) {
            TypeText(s, common::KorvelFileDialogs().saveNameEdit, L"saved");
            Click(s, IDOK);
        });
        m_boxes->Clear();
        Click(d, Lib::IDC_SAVE);
        EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"保存成功"}));
        Click(d, IDOK);
    });
    EXPECT_EQ(m_screenStakes, 1u);
    EXPECT_EQ(ScreenStakeFile(), "\\SystemCF\\Jobs\\vemla\\saved.cnb");
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/saved.cnb"), "A,1.0000,2.0000,3.0000,c,0.0000\r\n");
}

} // namespace

namespace {

// A line that cannot be read is reported when the library opens and written back as it was at the next
// save: six lines in, six out (and the one added).
TEST_F(StakeLibrary, ALineThatCannotBeReadIsReportedAndWrittenBackAtTheNextSave) {
    const std::string lines[] = {"Z1,100.0000,200.0000,10.0000,c,0.0000\r\n",
                                 "Z2,130.0000,240.0000,11.0000,c,50.0000\r\n",
                                 "Z9,1e999,2,3,c,90\r\n",
                                 "Z3,1.0000,2.0000,3.0000,c,60.0000\r\n",
                                 "Z4,1.0000,2.0000,3.0000,c,70.0000\r\n",
                                 "Z5,1.0000,2.0000,3.0000,c,80.0000\r\n"};
    std::string file, good;
    for (const std::string &line : lines) {
        file += line;
        if (line != lines[2])
            good += line;
    }
    m_root.WriteFile(kStakes, file);
    UseStakeFile(kStakesPath);
    WithLibrary([&](CDialog &d) {
        EXPECT_EQ(List(d).GetItemCount(), 5);
        EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"文件第3行格式错误,未读入!"}));
        TypeStake(Edit::IDD, L"E", L"1", L"2", L"3", L"c", L"100");
        Click(d, Lib::IDC_ADD);
        Click(d, IDOK);
    });
    EXPECT_EQ(m_screenStakes, 6u);
    EXPECT_EQ(m_root.ReadFile(kStakes), good + "E,1.0000,2.0000,3.0000,c,100.0000\r\n" + lines[2]);
}

// A coordinate or mileage no grid holds (1e308, an exponent typed or stored wrong) is refused as a number
// that is not one: typed in the stake dialog it gets the message and the dialog stays open for the value
// typed again; in the stake file its line is named as one that cannot be read and kept as it stood.
TEST_F(StakeLibrary, AValueBeyondAnyGridIsRefusedWhereItIsTypedAndWhereItIsRead) {
    m_root.WriteFile(kStakes, "Z1,100.0000,200.0000,10.0000,c,0.0000\r\nZ8,1e308,2,3,c,90\r\n"
                              "Z9,1,2,3,c,-5e9\r\n");
    const struct {
        UINT field;
        const wchar_t *text;
    } refused[] = {{Edit::IDC_X, L"1e308"},
                   {Edit::IDC_Y, L"-1e12"},
                   {Edit::IDC_H, L"2e9"},
                   {Edit::IDC_MILEAGE, L"1e300"}};
    std::vector<CString> opening, typing;
    UseStakeFile(kStakesPath);
    WithLibrary([&](CDialog &d) {
        opening = BoxTexts();
        EXPECT_EQ(List(d).GetItemCount(), 1);
        m_boxes->Clear();
        driver.When(Edit::IDD, [&](CDialog &e) {
            TypeText(e, Edit::IDC_NAME, L"E");
            TypeText(e, Edit::IDC_CODE, L"c");
            for (const auto &c : refused) {
                TypeText(e, Edit::IDC_X, L"1");
                TypeText(e, Edit::IDC_Y, L"2");
                TypeText(e, Edit::IDC_H, L"3");
                TypeText(e, Edit::IDC_MILEAGE, L"100");
                TypeText(e, c.field, c.text);
                Click(e, IDOK); // refused: the dialog stays
            }
            typing = BoxTexts();
            TypeText(e, Edit::IDC_MILEAGE, L"100");
            Click(e, IDOK);
        });
        Click(d, Lib::IDC_ADD);
        EXPECT_EQ(List(d).GetItemCount(), 2);
        Click(d, IDOK);
    });
    EXPECT_EQ(m_screenStakes, 2u);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(opening, std::vector<CString>{L"文件第2、3行格式错误,未读入!"});
    EXPECT_EQ(typing, std::vector<CString>(std::size(refused), L"请输入一个数字。"));
    EXPECT_EQ(m_root.ReadFile(kStakes),
              "Z1,100.0000,200.0000,10.0000,c,0.0000\r\nE,1.0000,2.0000,3.0000,c,100.0000\r\n"
              "Z8,1e308,2,3,c,90\r\nZ9,1,2,3,c,-5e9\r\n");
}

} // namespace
