// Korvel's point stake-out screen in the running program: opened from 测量 > 点放样, a target chosen in
// the point library, the figures of each epoch, the prompt tone once per approach (fake device), the store
// key writing the job's point file and the library's result file, stepping through the library after the
// confirmation, the settings dialog's checks, and the double press of 'B' on a fake clock.
#include "FakeHandheldDevice.h"
#include "KorvelProgramTest.h"
#include "PointListLooks.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/record/CPlainPointStoreDlg.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/stakeout/CPointStakeoutDlg.h"
#include "korvel/stakeout/StakeScreen.h"
#include "platform/CodePage.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "tests/FileDialogInput.h"
#include "tests/HandInput.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>
#include <vector>

namespace {
namespace point_stakeout_test {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::PressHostKey;
using platform::testing::TypeText;
using Ids = PointStakeoutDlgIds;
using LibIds = StakePointLibDlgIds;

constexpr const char *kLibrary = "SystemCF/Jobs/vemla/vemla.ptb";
constexpr const char *kResult = "SystemCF/Jobs/vemla/vemla.ptr";

CReceiverState Epoch(double x, double y, double h) {
    CReceiverState s;
    s.nValid = 1;
    s.dX = x;
    s.dY = y;
    s.dH = h;
    s.dLat = 22.5;
    s.dLon = 114.0;
    s.nSolution = 10;
    s.strSolution = L"固定解";
    s.nSatUsed = 9;
    s.dLatSigma = 0.012;
    s.dHgtSigma = 0.025;
    s.nHour = 10;
    return s;
}

std::vector<CString> BoxTextsOf(const platform::testing::ScriptedMessageBox &boxes) {
    std::vector<CString> texts;
    for (const auto &box : boxes.Shown())
        texts.push_back(box.text);
    return texts;
}

void Send(CWnd &screen, CReceiverState state) {
    screen.SendMessage(WM_POSITION_UPDATE, WPARAM(&state), 4);
}

// Selects row of the library's list and confirms.
void ChooseRow(ModalDriver &driver, int row) {
    driver.When(LibIds::IDD, [row](CDialog &lib) {
        ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, row));
        Click(lib, IDOK);
    });
}

// Answers the library's next add or insert dialog with the point typed and OK.
void TypeLibraryPoint(ModalDriver &driver, const wchar_t *name, const wchar_t *x, const wchar_t *y,
                      const wchar_t *h, const wchar_t *code) {
    driver.When(IDD_LIBRARY_ADD_POINT, [=](CDialog &add) {
        TypeText(add, IDC_LIBRARY_POINT_NAME, name);
        TypeText(add, IDC_LIBRARY_POINT_X, x);
        TypeText(add, IDC_LIBRARY_POINT_Y, y);
        TypeText(add, IDC_LIBRARY_POINT_H, h);
        TypeText(add, IDC_LIBRARY_POINT_CODE, code);
        Click(add, IDOK);
    });
}

class PointStakeout : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        // The epochs lie at 114 degrees east: the job's central meridian is there.
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelProgram::SetUp();
        m_root.WriteFile(kLibrary, "0,P1,100,200,10,c1,\r\n0,P2,110,200,11,c2,\r\n0,P3,120,210,12,c3,\r\n");
    }
    // 测量 → 点放样 from the command bar's menus.
    bool OpenScreen() {
        return menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME,
                                         ID_POINT_STAKEOUT);
    }
    korvel_test::ScopedFakeDevice m_device;
};

TEST_F(PointStakeout, StakesAPointFromTheMenuAndWritesTheResultFile) {
    ModalDriver driver;
    std::vector<CString> texts;
    std::vector<int> tones;
    CString offered;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        EXPECT_EQ(g_pMainFrame->GetPositionWindow(), dlg.GetSafeHwnd());
        EXPECT_EQ(screen.ValueText(CPointStakeoutDlg::kName), CString(L"请选择放样点"));
        // The library button, a row, OK: the target.
        ChooseRow(driver, 0);
        ASSERT_TRUE(Click(dlg, Ids::IDC_LIBRARY));
        ASSERT_TRUE(screen.HasTarget());
        EXPECT_EQ(screen.Target().name, CString(L"P1"));
        EXPECT_EQ(screen.LibraryPoints().size(), 3u);

        // Due south of the target, 10 m away and 1 m lower.
        Send(dlg, Epoch(90, 200, 9));
        using F = CPointStakeoutDlg;
        for (F::ValueField f :
             {F::kName, F::kAzimuth, F::kDistance, F::kDx, F::kDy, F::kDh, F::kStatus, F::kHr})
            texts.push_back(screen.ValueText(f));
        tones.push_back(korvel_test::ToneCount());
        EXPECT_TRUE(screen.RingRadii().empty());
        // The approach: the tone once, the rings drawn; away and back again: once more.
        for (const auto &[x, y] :
             std::vector<std::pair<double, double>>{{99.5, 200.2}, {99.6, 200.1}, {98, 200}, {99.8, 200}}) {
            Send(dlg, Epoch(x, y, 9));
            tones.push_back(korvel_test::ToneCount());
        }
        EXPECT_FALSE(screen.RingRadii().empty());

        // Store: the job store's dialog offers the target's name; the point goes into the result file.
        driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &store) {
            store.GetDlgItemText(IDC_STORE_NAME, offered);
            Click(store, IDOK);
        });
        EXPECT_TRUE(PressHostKey(dlg, Qt::Key_A));
        EXPECT_EQ(screen.RecordedPoints().size(), 1u);
        EXPECT_EQ(screen.RecordedLabels().size(), 1u);

        // '2': the confirmation shows the next point; OK takes it.
        CString message, name, x;
        driver.When(PointStakeoutPromptDlgIds::IDD, [&](CDialog &prompt) {
            prompt.GetDlgItemText(PointStakeoutPromptDlgIds::IDC_MESSAGE, message);
            prompt.GetDlgItemText(PointStakeoutPromptDlgIds::IDC_NAME, name);
            prompt.GetDlgItemText(PointStakeoutPromptDlgIds::IDC_X, x);
            Click(prompt, IDOK);
        });
        EXPECT_TRUE(PressHostKey(dlg, Qt::Key_2));
        EXPECT_EQ(message, CString(L"确定放样下一点吗?下一点坐标为:"));
        EXPECT_EQ(name, CString(L"P2"));
        EXPECT_EQ(x, CString(L"110.000"));
        EXPECT_EQ(screen.TargetIndex(), 1);
        // '8' on the first point shows it and keeps the target.
        driver.When(PointStakeoutPromptDlgIds::IDD, [&](CDialog &prompt) { Click(prompt, IDOK); });
        EXPECT_TRUE(PressHostKey(dlg, Qt::Key_8));
        driver.When(PointStakeoutPromptDlgIds::IDD, [&](CDialog &prompt) {
            prompt.GetDlgItemText(PointStakeoutPromptDlgIds::IDC_MESSAGE, message);
            Click(prompt, IDOK);
        });
        EXPECT_TRUE(PressHostKey(dlg, Qt::Key_8));
        EXPECT_EQ(message, CString(L"已经是第一点,第一点坐标为:"));
        EXPECT_EQ(screen.TargetIndex(), 0);

        Send(dlg, Epoch(99.7, 200.3, 9.5));
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-point-stakeout.png").IsEmpty());
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(OpenScreen());
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(m_frame->GetPositionWindow(), m_view->GetSafeHwnd());

    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], CString(L"P1"));
    EXPECT_EQ(texts[1], CString(L"0°00′00″"));
    EXPECT_EQ(texts[2], CString(L"10.000"));
    EXPECT_EQ(texts[3], CString(L"北10.000"));
    EXPECT_EQ(texts[4], CString(L"东0.000"));
    EXPECT_EQ(texts[5], CString(L"1.000"));
    EXPECT_EQ(texts[6], CString(L"(9)固定解"));
    EXPECT_EQ(texts[7], CString(L"0.012"));
    EXPECT_EQ(tones, (std::vector<int>{0, 1, 1, 1, 2}));
    EXPECT_EQ(offered, CString(L"P1"));
    // The stored point in the job's point file and in the library's result file.
    const std::string result = m_root.ReadFile(kResult);
    EXPECT_EQ(result.rfind("P1,99.8000,200.0000,", 0), 0u) << result;
    EXPECT_EQ(result.substr(result.size() - 2), "\r\n");
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh").rfind("P1,99.800,200.000,", 0), 0u);
    // The library path is kept for the next time.
    EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/vemla/ptlayauto").find("[CurLayoutFileName]"),
              std::string::npos);

    // A second opening reads the library and the result file back.
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        EXPECT_EQ(screen.LibraryPoints().size(), 3u);
        EXPECT_EQ(screen.RecordedPoints().size(), 1u);
        EXPECT_FALSE(screen.HasTarget());
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(OpenScreen());
}

// The height difference to the target as the surveyor reads it: within half a millimetre of the target's
// height the figure is 0.000 either side, never "-0.000"; beyond, with its sign.
TEST_F(PointStakeout, AHeightDifferenceOfZeroIsShownWithoutASign) {
    const struct {
        double antennaH;
        const wchar_t *dh;
    } cases[] = {
        {10.0002, L"0.000"}, {9.9998, L"0.000"}, {10.0, L"0.000"}, {10.0006, L"-0.001"}, {9.9994, L"0.001"}};
    ModalDriver driver;
    std::vector<CString> shown;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        ChooseRow(driver, 0);
        ASSERT_TRUE(Click(dlg, Ids::IDC_LIBRARY));
        for (const auto &c : cases) {
            Send(dlg, Epoch(95, 200, c.antennaH));
            shown.push_back(screen.ValueText(CPointStakeoutDlg::kDh));
        }
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(OpenScreen());
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], CString(cases[i].dh)) << cases[i].antennaH;
}

TEST_F(PointStakeout, TheSettingsDialogChecksItsDistancesAndIsKept) {
    ModalDriver driver;
    using S = PointStakeoutSettingsDlgIds;
    const struct {
        const wchar_t *min, *max;
        const wchar_t *message; // null: accepted
    } cases[] = {{L"-0.1", L"-0.5", L"最大值和最小值不能小于0!"},
                 {L"0.6", L"0.5", L"最大值不能小于最小值!"},
                 {L"0.5", L"0.5", nullptr}};
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        driver.When(S::IDD, [&](CDialog &settings) {
            // The count box follows "显示测量点".
            EXPECT_TRUE(settings.GetDlgItem(S::IDC_COUNT)->IsWindowEnabled());
            Click(settings, S::IDC_SHOW_RECORDED);
            EXPECT_FALSE(settings.GetDlgItem(S::IDC_COUNT)->IsWindowEnabled());
            Click(settings, S::IDC_SHOW_RECORDED);
            EXPECT_TRUE(settings.GetDlgItem(S::IDC_COUNT)->IsWindowEnabled());
            TypeText(settings, S::IDC_COUNT, L"全部");
            for (const auto &c : cases) {
                const std::size_t before = m_boxes->Shown().size();
                TypeText(settings, S::IDC_MIN, c.min);
                TypeText(settings, S::IDC_MAX, c.max);
                Click(settings, IDOK);
                if (c.message) {
                    ASSERT_EQ(m_boxes->Shown().size(), before + 1);
                    EXPECT_EQ(m_boxes->Shown().back().text, CString(c.message));
                }
            }
        });
        Click(dlg, Ids::IDC_SETTINGS);
        EXPECT_DOUBLE_EQ(screen.m_dMinLayoutPrompt, 0.5);
        EXPECT_DOUBLE_EQ(screen.m_dMaxLayoutPrompt, 0.5);
        EXPECT_EQ(screen.m_nShowSurveyPoint, -1);
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(OpenScreen());
    const std::string settings = m_root.ReadFile("SystemCF/Jobs/vemla/ptlayauto");
    EXPECT_EQ(settings,
              "[ShowAllLayoutPoint]0\r\n[ShowRecordLayoutPoint]1\r\n[SoundPrompt]1\r\n"
              "[MinLayoutPrompt]0.50000000\r\n[MaxLayoutPrompt]0.50000000\r\n[CurLayoutFileName]\r\n"
              "[ShowSurveyPoint]-1\r\n");
}

TEST_F(PointStakeout, TheLibraryReturnsNamedRowsAndWritesItsFile) {
    ModalDriver driver;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            ASSERT_EQ(list->GetItemCount(), 3);
            // A row without a name is refused where it is typed, then a point is added at the end.
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, 0));
            driver.When(IDD_LIBRARY_ADD_POINT, [](CDialog &add) {
                TypeText(add, IDC_LIBRARY_POINT_X, L"1.5");
                TypeText(add, IDC_LIBRARY_POINT_Y, L"2");
                TypeText(add, IDC_LIBRARY_POINT_H, L"3");
                Click(add, IDOK); // refused: no name
                Click(add, IDCANCEL);
            });
            Click(lib, LibIds::IDC_INSERT);
            ASSERT_EQ(list->GetItemCount(), 3);
            ASSERT_FALSE(m_boxes->Shown().empty());
            EXPECT_EQ(m_boxes->Shown().back().text, CString(L"点名不可为空"));
            TypeLibraryPoint(driver, L"Q9", L"130.25", L"220", L"13", L"桩");
            Click(lib, LibIds::IDC_ADD);
            ASSERT_EQ(list->GetItemCount(), 4);
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, 2)); // P3
            Click(lib, IDOK);
        });
        Click(dlg, Ids::IDC_LIBRARY);
        EXPECT_EQ(screen.LibraryPoints().size(), 4u);
        EXPECT_EQ(screen.Target().name, CString(L"P3"));
        EXPECT_EQ(screen.TargetIndex(), 2);
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(OpenScreen());
    EXPECT_EQ(m_root.ReadFile(kLibrary), "0,P1,100,200,10,c1,\r\n0,P2,110,200,11,c2,\r\n"
                                         "0,P3,120,210,12,c3,\r\n0,Q9,130.25,220,13," +
                                             platform::ToGbk(L"桩") + ",\r\n");
}

// 测量 → 点放样 chosen with the menu keys and the library button tapped: the library's list shows its rows
// with their small pictures, a column is moved by dragging its header (the cells are still read by their
// column numbers), and 确定 takes the row tapped, whichever row the stylus crossed on its way to the button.
TEST_F(PointStakeout, TheLibraryListDragsItsHeadersAndTakesTheRowTapped) {
    ModalDriver driver;
    korvel_test::PointListLooks looks;
    CString target;
    double targetX = 0;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            auto &list = *dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            ASSERT_EQ(list.GetItemCount(), 3);
            // The header of 点名 (80 pixels) dragged past the middle of 属性 (the next 100).
            CRect first;
            ASSERT_TRUE(list.GetItemRect(0, first, LVIR_BOUNDS));
            const int header = first.top / 2;
            platform::testing::DragAt(list, {20, header}, {150, header});
            looks = korvel_test::PointListLooks::Of(list);
            platform::testing::TapAt(lib, hand::ListRowPoint(lib, list, 1)); // P2
            platform::testing::HoverAt(lib, hand::ListRowPoint(lib, list, 2));
            platform::testing::SaveSnapshot(lib, L"stake-library-dragged.png");
            EXPECT_TRUE(hand::TapControl(lib, IDOK));
        });
        EXPECT_TRUE(hand::TapControl(dlg, Ids::IDC_LIBRARY));
        if (screen.HasTarget()) {
            target = screen.Target().name;
            targetX = screen.Target().x;
        }
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(hand::ChooseMenuItemByKeys(*m_frame, L"测量E", L"2点放样"));
    looks.ExpectWithTheFirstColumnDraggedPastTheSecond();
    EXPECT_EQ(target, CString(L"P2"));
    EXPECT_EQ(targetX, 110.0);
}

// Another job's library chosen with 打开: only a confirmed 覆盖 makes it the library (its rows, its file).
// Cancelled at the open mode or at its question, the library stays the job's own, so that a point added
// afterwards goes into the job's file and the other job's file is not written over with this list; 追加
// brings the other rows into the job's own library and leaves the other file as it is.
TEST_F(PointStakeout, AnotherLibraryOpenedBecomesTheLibraryOnlyWhenItReplacesTheList) {
    constexpr const char *kOther = "SystemCF/Jobs/other/other.ptb";
    const std::string own = m_root.ReadFile(kLibrary);
    const std::string other = "0,O1,300,400,30,o,\r\n0,O2,310,400,31,o,\r\n";
    const std::string added = "0,Q9,1,2,3,q,\r\n";
    const CString ownPath = L"\\SystemCF\\Jobs\\vemla\\vemla.ptb";
    const CString otherPath = L"\\SystemCF\\Jobs\\other\\other.ptb";
    const struct {
        const char *what;
        UINT mode;    // the open-mode dialog's button
        int question; // the answer to its question; 0 when none is asked
        std::string ownAfter, otherAfter;
        CString path; // the library's file after the open
    } cases[] = {
        {"the open mode cancelled", IDCANCEL, 0, own + added, other, ownPath},
        {"覆盖 not confirmed", IDC_KORVEL_OPEN_MODE_OVERWRITE, IDCANCEL, own + added, other, ownPath},
        {"追加", IDC_KORVEL_OPEN_MODE_APPEND, IDOK, own + other + added, other, ownPath},
        {"覆盖", IDC_KORVEL_OPEN_MODE_OVERWRITE, IDOK, own, other + added, otherPath},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile(kLibrary, own);
        m_root.WriteFile(kOther, other);
        m_boxes->Clear();
        ModalDriver driver;
        CString path;
        driver.When(Ids::IDD, [&](CDialog &dlg) {
            driver.When(LibIds::IDD, [&](CDialog &lib) {
                driver.When(common::IDD_FILE_OPEN, [&](CDialog &open) {
                    EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, otherPath));
                    Click(open, IDOK);
                });
                driver.When(IDD_KORVEL_FILE_OPEN_MODE, [&](CDialog &mode) { Click(mode, c.mode); });
                if (c.question)
                    m_boxes->Answer(c.question);
                Click(lib, LibIds::IDC_OPEN);
                lib.GetDlgItemText(LibIds::IDC_PATH, path);
                TypeLibraryPoint(driver, L"Q9", L"1", L"2", L"3", L"q");
                Click(lib, LibIds::IDC_ADD);
                ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, 0));
                Click(lib, IDOK);
            });
            Click(dlg, Ids::IDC_LIBRARY);
            Click(dlg, Ids::IDC_CLOSE);
        });
        ASSERT_TRUE(OpenScreen());
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_EQ(std::wstring(path.GetString()), std::wstring(c.path.GetString()));
        EXPECT_EQ(m_root.ReadFile(kLibrary), c.ownAfter);
        EXPECT_EQ(m_root.ReadFile(kOther), c.otherAfter);
    }
}

// A library of thousands of points: a row far down, reached with the list's scroll bar, is edited and
// another deleted; the row shows what was typed and the file holds every other line as it was, the edited
// one as typed and the deleted one no more.
TEST_F(PointStakeout, ARowFarDownALongLibraryIsEditedAndAnotherDeletedInTheFile) {
    constexpr int kRows = 3000;
    constexpr int kEdited = 2100;
    constexpr int kDeleted = 2800;
    std::vector<std::string> lines;
    for (int i = 0; i < kRows; ++i)
        lines.push_back("0,P" + std::to_string(i) + "," + std::to_string(1000 + i) + ".5," +
                        std::to_string(2000 + i % 97) + ",10.25,c,\r\n");
    std::string bytes;
    for (const std::string &line : lines)
        bytes += line;
    m_root.WriteFile(kLibrary, bytes);

    ModalDriver driver;
    CString shownName, shownX, shownAfterDelete;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            // The first row tapped, then the row far down.
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, 0));
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, kEdited));
            driver.When(IDD_LIBRARY_EDIT_POINT, [](CDialog &edit) {
                TypeText(edit, IDC_LIBRARY_POINT_NAME, L"E1");
                TypeText(edit, IDC_LIBRARY_POINT_X, L"777.125");
                Click(edit, IDOK);
            });
            Click(lib, LibIds::IDC_EDIT);
            shownName = list->GetItemText(kEdited, 0);
            shownX = list->GetItemText(kEdited, 2);
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, kDeleted));
            m_boxes->Answer(IDYES);
            Click(lib, LibIds::IDC_DELETE);
            shownAfterDelete = list->GetItemText(kDeleted, 0);
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, kEdited));
            Click(lib, IDOK);
        });
        Click(dlg, Ids::IDC_LIBRARY);
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(OpenScreen());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(shownName, CString(L"E1"));
    EXPECT_EQ(shownX, CString(L"777.125"));
    EXPECT_EQ(shownAfterDelete, CString(L"P2801"));
    lines[kEdited] = "0,E1,777.125," + std::to_string(2000 + kEdited % 97) + ",10.25,c,\r\n";
    lines.erase(lines.begin() + kDeleted);
    std::string expected;
    for (const std::string &line : lines)
        expected += line;
    EXPECT_EQ(m_root.ReadFile(kLibrary), expected);
}

// A library whose texts are not as the program would write them (Chinese names and codes, a number with a
// sign, one with an exponent, a name holding a '"'): the edit dialog offers a row's texts as they stand in
// the file, the list shows what was typed, the points handed to the screen hold the numbers those texts
// read as, and the file written keeps every text as read or typed, the '"' turned where it was read.
TEST_F(PointStakeout, ARowEditedKeepsTheOtherTextsOfTheLibraryAsTheyWereRead) {
    m_root.WriteFile(kLibrary, platform::ToGbk(L"0,界址点,+1.50,2e2,3,电杆,\r\n0,P2,110,200,11,c2,\r\n"
                                               L"0,桩\"1,120.0,210,12,代码,\r\n"));
    ModalDriver driver;
    CString offered[5], shown[5];
    std::vector<CCoordPoint> points;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, 0));
            driver.When(IDD_LIBRARY_EDIT_POINT, [&](CDialog &edit) {
                const int fields[] = {IDC_LIBRARY_POINT_NAME, IDC_LIBRARY_POINT_X, IDC_LIBRARY_POINT_Y,
                                      IDC_LIBRARY_POINT_H, IDC_LIBRARY_POINT_CODE};
                for (int i = 0; i < 5; ++i)
                    edit.GetDlgItemText(fields[i], offered[i]);
                EXPECT_TRUE(hand::TypeIntoControl(edit, IDC_LIBRARY_POINT_H, L"7.25"));
                EXPECT_TRUE(hand::TapControl(edit, IDOK));
            });
            EXPECT_TRUE(hand::TapControl(lib, LibIds::IDC_EDIT));
            for (int c = 0; c < 5; ++c)
                shown[c] = list->GetItemText(0, c);
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, 1));
            EXPECT_TRUE(hand::TapControl(lib, IDOK));
        });
        EXPECT_TRUE(hand::TapControl(dlg, Ids::IDC_LIBRARY));
        points = screen.LibraryPoints();
        EXPECT_TRUE(hand::TapControl(dlg, Ids::IDC_CLOSE));
    });
    ASSERT_TRUE(OpenScreen());
    EXPECT_TRUE(driver.LeftOpen().empty());
    const CString offeredExpected[] = {L"界址点", L"+1.50", L"2e2", L"3", L"电杆"};
    const CString shownExpected[] = {L"界址点", L"电杆", L"+1.50", L"2e2", L"7.25"}; // name, code, x, y, h
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(offered[i], offeredExpected[i]) << i;
        EXPECT_EQ(shown[i], shownExpected[i]) << i;
    }
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].name, CString(L"界址点"));
    EXPECT_EQ(points[0].x, 1.5);
    EXPECT_EQ(points[0].y, 200.0);
    EXPECT_EQ(points[0].h, 7.25);
    EXPECT_EQ(points[2].name, CString(L"桩＂1"));
    EXPECT_EQ(points[2].code, CString(L"代码"));
    EXPECT_EQ(points[2].x, 120.0);
    EXPECT_EQ(m_root.ReadFile(kLibrary),
              platform::ToGbk(L"0,界址点,+1.50,2e2,7.25,电杆,\r\n0,P2,110,200,11,c2,\r\n"
                              L"0,桩＂1,120.0,210,12,代码,\r\n"));
}

// A library file from elsewhere, with a '"' in names and codes: the library turns them where it reads
// them ('＂', blanks kept as Korvel keeps typed ones) and says so; the staked point is stored under the
// turned name, so the job's point file keeps whole fields.
TEST_F(PointStakeout, NamesOfALibraryFileAreTurnedWhereTheyAreRead) {
    m_root.WriteFile(kLibrary, platform::ToGbk(L"0,\"P1,100,200,10,\"c,\r\n0,a\"b c,110,200,11,c2,\r\n"
                                               L"0,界址点,120,210,12,c3,\r\n"));
    ModalDriver driver;
    CString offered;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            ASSERT_EQ(list->GetItemCount(), 3);
            EXPECT_EQ(list->GetItemText(0, 0), CString(L"＂P1"));
            EXPECT_EQ(list->GetItemText(1, 0), CString(L"a＂b c"));
            EXPECT_EQ(list->GetItemText(2, 0), CString(L"界址点"));
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, 0));
            Click(lib, IDOK);
        });
        ASSERT_TRUE(Click(dlg, Ids::IDC_LIBRARY));
        EXPECT_EQ(screen.Target().name, CString(L"＂P1"));
        EXPECT_EQ(screen.Target().code, CString(L"＂c"));
        Send(dlg, Epoch(99.8, 200, 9));
        driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &store) {
            store.GetDlgItemText(IDC_STORE_NAME, offered);
            Click(store, IDOK);
        });
        EXPECT_TRUE(PressHostKey(dlg, Qt::Key_A));
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(OpenScreen());
    ASSERT_GE(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text,
              CString(L"有3个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!"));
    EXPECT_EQ(offered, CString(L"＂P1"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh")
                  .rfind(platform::ToGbk(L"＂P1,99.800,200.000,"), 0),
              0u);
}

// A coordinate no grid holds (an exponent typed or stored wrong: 1e308 for 1e3) is no stake-out point: a
// target there shows its distance as "inf". Typed in the library's add dialog it gets the message for a
// number that is not one and the dialog stays open; in the library file its line is named as one that
// cannot be read and left out of the list and the screen. A value of a real grid (999 999 999 m) is taken.
TEST_F(PointStakeout, ACoordinateBeyondAnyGridIsNoStakeoutPoint) {
    m_root.WriteFile(kLibrary, "0,P1,100,200,10,c1,\r\n0,F1,1e308,200,13,c4,\r\n0,F2,120,-2e9,12,c5,\r\n"
                               "0,P3,120,210,12,c3,\r\n");
    const struct {
        int field;
        const wchar_t *text;
    } refused[] = {{IDC_LIBRARY_POINT_X, L"1e308"},
                   {IDC_LIBRARY_POINT_Y, L"-2e9"},
                   {IDC_LIBRARY_POINT_H, L"5e9"},
                   {IDC_LIBRARY_POINT_X, L"1000000001"}};
    ModalDriver driver;
    std::vector<CString> opening, typing;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            opening = BoxTextsOf(*m_boxes);
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            ASSERT_EQ(list->GetItemCount(), 2);
            EXPECT_EQ(list->GetItemText(1, 0), CString(L"P3"));
            m_boxes->Clear();
            driver.When(IDD_LIBRARY_ADD_POINT, [&](CDialog &add) {
                TypeText(add, IDC_LIBRARY_POINT_NAME, L"Q9");
                for (const auto &c : refused) {
                    TypeText(add, IDC_LIBRARY_POINT_X, L"130");
                    TypeText(add, IDC_LIBRARY_POINT_Y, L"220");
                    TypeText(add, IDC_LIBRARY_POINT_H, L"13");
                    TypeText(add, c.field, c.text);
                    Click(add, IDOK); // refused: the dialog stays
                }
                typing = BoxTextsOf(*m_boxes);
                TypeText(add, IDC_LIBRARY_POINT_X, L"999999999");
                TypeText(add, IDC_LIBRARY_POINT_Y, L"220");
                TypeText(add, IDC_LIBRARY_POINT_H, L"13");
                Click(add, IDOK);
            });
            Click(lib, LibIds::IDC_ADD);
            ASSERT_EQ(list->GetItemCount(), 3);
            ASSERT_TRUE(platform::testing::ChooseItem(lib, LibIds::IDC_LIST, 2));
            Click(lib, IDOK);
        });
        ASSERT_TRUE(Click(dlg, Ids::IDC_LIBRARY));
        EXPECT_EQ(screen.LibraryPoints().size(), 3u);
        EXPECT_EQ(screen.Target().name, CString(L"Q9"));
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(OpenScreen());
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(opening, std::vector<CString>{L"文件第2、3行格式错误,未读入!"});
    EXPECT_EQ(typing, std::vector<CString>(std::size(refused), L"请输入一个数字。"));
    // The lines that could not be read are written back as they stood, after the rows.
    EXPECT_EQ(m_root.ReadFile(kLibrary),
              "0,P1,100,200,10,c1,\r\n0,P3,120,210,12,c3,\r\n0,Q9,999999999,220,13,,\r\n"
              "0,F1,1e308,200,13,c4,\r\n0,F2,120,-2e9,12,c5,\r\n");
}

TEST(DoublePress, TheSecondPressWithinThreeSecondsOfTheSameMinute) {
    platform::testing::FakeClock clock; // 08:00:00
    const auto at = [&](int minute, int second) {
        SYSTEMTIME now{};
        ::GetSystemTime(&now);
        const int current = now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
        const int wanted = (10 * 60 + minute) * 60 + second; // 10:mm:ss the next time it comes
        clock.Advance(std::int64_t((wanted - current + 86400) % 86400) * 1000);
    };
    CDoublePressWatch watch;
    at(15, 58);
    EXPECT_FALSE(watch.Press());
    at(16, 0);
    EXPECT_FALSE(watch.Press()); // another minute
    at(15, 20);
    EXPECT_FALSE(watch.Press());
    at(15, 21);
    EXPECT_TRUE(watch.Press());
    at(15, 23);
    EXPECT_FALSE(watch.Press()); // remembered as a first press
    at(15, 25);
    EXPECT_TRUE(watch.Press());
}

} // namespace point_stakeout_test
} // namespace
