// An antenna height typed with its kind (直高, 斜高, 杆高) wherever the program asks for one: the job's
// ".ini" keeps the vertical height the kind gives, and reads it back at the next start only within ±100 m. So
// a height is taken only when the vertical height it gives is one the job keeps, whichever kind is chosen,
// and whether the kind is chosen before or after the height is typed; what is taken is shown again after a
// restart, with nothing said at the start.
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CPointStoreDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CRoverAntHeightDlg.h"
#include "tests/DialogInput.h"
#include "tests/FieldWalk.h"
#include "tests/HandInput.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace antenna_height_by_kind_test {

using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;

enum Kind { kVertical, kSlant, kPole };

// A height of a kind, typed either after the kind was chosen or before it (the field first typed, then the
// kind switched), and the vertical height worked out by hand from the constants of a job before any
// receiver has identified itself: the phase centre 0.014 m above the rim, 0.106 m above the pole top, radius
// 0. Refused (refusal is
// the message) when that is beyond ±100 m: a pole reaches 100 - 0.106 = 99.894, a slant height of either
// sign 100 - 0.014 = 99.986. Taken otherwise (refusal null).
struct Row {
    Kind kind;
    const wchar_t *typed;
    bool kindFirst;
    const wchar_t *refusal;
    double vertical;
};

constexpr const wchar_t *kPoleRange = L"请输入一个介于 -100 和 99.894 之间的数。";
constexpr const wchar_t *kSlantRange = L"请输入一个介于 -99.986 和 99.986 之间的数。";

const Row kRows[] = {
    {kPole, L"99.9", true, kPoleRange, 0},      // 0.106 + 99.9 = 100.006
    {kPole, L"99.9", false, kPoleRange, 0},     // the same, the kind switched after typing
    {kSlant, L"99.99", true, kSlantRange, 0},   // 0.014 + 99.99 = 100.004
    {kSlant, L"-99.99", false, kSlantRange, 0}, // the square is the same: 100.004
    {kVertical, L"100", true, nullptr, 100.0},  // the longest the job keeps
    {kPole, L"99.8", false, nullptr, 99.906},   // 0.106 + 99.8
    {kSlant, L"99.9", true, nullptr, 99.914},   // 0.014 + 99.9 (no receiver: radius 0)
    {kPole, L"-100", true, nullptr, -99.894},   // 0.106 - 100
};

std::string Named(const Row &r) {
    static const char *const kinds[] = {"直高", "斜高", "杆高"};
    return std::string(kinds[r.kind]) + " " + platform::ToUtf8(r.typed) +
           (r.kindFirst ? "" : " (kind after)");
}

// One place the program asks for the antenna height: how it is reached, the dialog, its field and its three
// kind buttons, and the height it shows when opened again.
struct Place {
    const char *name;
    UINT dialog;
    int field;
    int kinds[3];
    int ok;                 // the button that takes the height
    const wchar_t *command; // the command of the 设置 menu that opens it; none: the store key
    int store;              // the storage kind the store key opens it with
    UINT first = 0;         // a dialog on the way: its choice tapped, then 确定
    int firstChoice = 0;
    std::vector<std::pair<int, const wchar_t *>> fill = {}; // the dialog's other fields, typed first
    bool base = false; // needs the base station's position, as the receiver's decoders keep it
    // The refusal of a slant height: the calibration's steps take one only beyond the antenna's rim (radius
    // 0 here).
    const wchar_t *slantRefusal = kSlantRange;
};

class AntennaHeightByKind : public quarno_test::QuarnoProgram {
public:
    // The place's command chosen as a surveyor chooses it: from the 设置 menu with the menu keys, or the
    // store key 'A' with a fixed position (the storage kind set as 存储设置 sets it).
    bool Open(const Place &place) {
        if (place.base) {
            m_doc->SetBasePositionValid();
            m_doc->SetCalibMeasuredBase(3380000.0, 522000.0, 40.0);
        }
        if (place.command)
            return hand::ChooseMenuItemByKeys(*m_frame, L"设置", place.command);
        m_doc->m_systemParam.nSaveType = place.store;
        m_doc->ApplyStorageSettings();
        WaitForFix();
        return platform::testing::PressHostKey(*m_frame, Qt::Key_A);
    }

protected:
    // The row typed into the place's dialog and OK tapped; what the dialog then shows and the boxes shown.
    void Enter(const Place &place, const Row &row, bool &leftOpen, CString &kept,
               std::vector<std::string> &boxes) {
        ScriptedMessageBox shown;
        ModalDriver driver;
        GoThroughFirst(driver, place);
        driver.When(place.dialog, [&](CDialog &dlg) {
            for (const auto &[id, text] : place.fill)
                EXPECT_TRUE(dialog_input::KeyIn(dlg, id, text));
            if (row.kindFirst)
                EXPECT_TRUE(hand::TapControl(dlg, place.kinds[row.kind]));
            EXPECT_TRUE(dialog_input::KeyIn(dlg, place.field, row.typed));
            if (!row.kindFirst)
                EXPECT_TRUE(hand::TapControl(dlg, place.kinds[row.kind]));
            EXPECT_TRUE(hand::TapControl(dlg, place.ok));
            platform::testing::ProcessEvents();
            leftOpen = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
            if (leftOpen) {
                dlg.GetDlgItemText(place.field, kept);
                field_walk::Leave(dlg); // 取消, or the close box where there is none
            }
        });
        ASSERT_TRUE(Open(place)) << place.name;
        ASSERT_TRUE(Opened(driver, place)) << place.name;
        for (const auto &box : shown.Shown())
            boxes.push_back(platform::ToUtf8(box.text.GetString()));
    }

    static void GoThroughFirst(ModalDriver &driver, const Place &place) {
        if (place.first)
            driver.When(place.first, [&](CDialog &dlg) {
                EXPECT_TRUE(hand::TapControl(dlg, place.firstChoice));
                EXPECT_TRUE(hand::TapControl(dlg, IDOK));
            });
    }
    // The place's dialog opened (the dialogs after it, of a wizard going on, are closed unanswered).
    static bool Opened(const ModalDriver &driver, const Place &place) {
        const std::vector<UINT> &opened = driver.Opened();
        return std::find(opened.begin(), opened.end(), place.dialog) != opened.end();
    }

    // The height the place's dialog shows when opened again, and the kind it has chosen.
    void Shown(const Place &place, CString &height, int &kind) {
        ModalDriver driver;
        GoThroughFirst(driver, place);
        driver.When(place.dialog, [&](CDialog &dlg) {
            dlg.GetDlgItemText(place.field, height);
            for (int k = 0; k < 3; ++k)
                if (dlg.IsDlgButtonChecked(place.kinds[k]))
                    kind = k;
            field_walk::Leave(dlg); // 取消, or the close box where there is none
        });
        ASSERT_TRUE(Open(place)) << place.name;
        ASSERT_TRUE(Opened(driver, place)) << place.name;
    }
};

TEST_F(AntennaHeightByKind, AHeightIsTakenOnlyWhenTheVerticalHeightOfItsKindIsKeptByTheJob) {
    using D = CRoverAntHeightDlg;
    using S = CPointStoreDlg;
    using C = CCalibStepDlg;
    const Place places[] = {
        {"移动站天线高",
         D::IDD,
         D::IDC_HEIGHT,
         {D::IDC_VERTICAL, D::IDC_SLANT, D::IDC_POLE},
         IDOK,
         L"移动站天线高",
         0},
        {"测量点存储",
         IDD_POINT_STORE,
         S::IDC_STORE_ANT_HEIGHT,
         {S::IDC_STORE_ANT_VERTICAL, S::IDC_STORE_ANT_SLANT, S::IDC_STORE_ANT_POLE},
         IDOK,
         nullptr,
         0},
        {"自动存储",
         IDD_AUTO_STORE,
         IDC_AUTO_ANT_HEIGHT,
         {IDC_AUTO_ANT_VERTICAL, IDC_AUTO_ANT_SLANT, IDC_AUTO_ANT_POLE},
         IDC_AUTO_START,
         nullptr,
         3},
        // The base's step of 校正向导 with the base on a known point: the job's antenna height is the step's.
        {"校正向导 基准站在已知点",
         CBaseKnownStep1Dlg::IDD,
         C::IDC_ANTENNA,
         {C::IDC_VERTICAL, C::IDC_SLANT, C::IDC_POLE},
         C::IDC_KNOWN_1_NEXT,
         L"校正向导",
         0,
         CCalibModeDlg::IDD,
         CCalibModeDlg::IDC_KNOWN,
         {{C::IDC_X, L"3380010"}, {C::IDC_Y, L"522010"}, {C::IDC_HEIGHT, L"38"}},
         true,
         L"请输入一个介于 0 和 99.986 之间的数。"},
    };
    for (const Place &place : places)
        for (const Row &row : kRows) {
            SCOPED_TRACE(std::string(place.name) + ": " + Named(row));
            const std::string before = IniOnDisk();
            ASSERT_FALSE(before.empty());
            bool leftOpen = false;
            CString kept;
            std::vector<std::string> boxes;
            ASSERT_NO_FATAL_FAILURE(Enter(place, row, leftOpen, kept, boxes));
            if (row.refusal) {
                const wchar_t *refusal = row.kind == kSlant ? place.slantRefusal : row.refusal;
                EXPECT_EQ(boxes, std::vector<std::string>{platform::ToUtf8(refusal)});
                EXPECT_TRUE(leftOpen);
                EXPECT_EQ(platform::ToUtf8(kept.GetString()), platform::ToUtf8(row.typed));
                EXPECT_EQ(IniOnDisk(), before);
                continue;
            }
            EXPECT_EQ(boxes, std::vector<std::string>{});
            EXPECT_FALSE(leftOpen);
            const CSystemParam stored = StoredSystemParam();
            EXPECT_EQ(stored.nAntHgtType, int(row.kind));
            EXPECT_DOUBLE_EQ(stored.szdSourceAntHgt, std::wcstod(row.typed, nullptr));
            EXPECT_NEAR(stored.szdRoverAntH, row.vertical, 1e-9);

            Quit();
            ScriptedMessageBox atStart;
            Start();
            for (const auto &box : atStart.Shown())
                ADD_FAILURE() << "said at the start: " << platform::ToUtf8(box.text.GetString());
            EXPECT_NEAR(m_doc->m_systemParam.szdRoverAntH, row.vertical, 1e-9);
            CString height;
            int kind = -1;
            ASSERT_NO_FATAL_FAILURE(Shown(place, height, kind));
            EXPECT_EQ(std::wcstod(height.GetString(), nullptr), std::wcstod(row.typed, nullptr));
            EXPECT_EQ(kind, int(row.kind));
        }
}

} // namespace antenna_height_by_kind_test
} // namespace
