// An antenna height typed with its kind (直高, 斜高, 杆高) wherever the program asks for one: the job's
// ".ini" keeps the vertical height the kind gives, and reads it back at the next start only within ±100 m. So
// a height is taken only when the vertical height it gives is one the job keeps, whichever kind is chosen,
// and whether the kind is chosen before or after the height is typed; what is taken is shown again after a
// restart, with nothing said at the start.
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

#include <cwchar>
#include <string>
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
    int ok;    // the button that takes the height
    int store; // the storage kind the store key opens the place with; -1: the place is 移动站天线高
};

class AntennaHeightByKind : public quarno_test::QuarnoProgram {
public:
    // The place's command chosen as a surveyor chooses it: 设置 → 移动站天线高 with the menu keys, or the
    // store key 'A' with a fixed position.
    bool Open(const Place &place) {
        if (place.store < 0)
            return hand::ChooseMenuItemByKeys(*m_frame, L"设置", L"移动站天线高");
        m_doc->m_systemParam.nSaveType = place.store;
        m_doc->ApplyStorageSettings();
        WaitForFix();
        return platform::testing::PressHostKey(*m_frame, Qt::Key_A);
    }

protected:
    std::string IniText() {
        std::string text;
        if (FILE *f = std::fopen(
                platform::ToUtf8((m_doc->m_strJobFolder + m_doc->m_strIniFile).GetString()).c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }
    // The row typed into the place's dialog and OK tapped; what the dialog then shows and the boxes shown.
    void Enter(const Place &place, const Row &row, bool &leftOpen, CString &kept,
               std::vector<std::string> &boxes) {
        ScriptedMessageBox shown;
        ModalDriver driver;
        driver.When(place.dialog, [&](CDialog &dlg) {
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
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{place.dialog}) << place.name;
        for (const auto &box : shown.Shown())
            boxes.push_back(platform::ToUtf8(box.text.GetString()));
    }

    // The height the place's dialog shows when opened again, and the kind it has chosen.
    void Shown(const Place &place, CString &height, int &kind) {
        ModalDriver driver;
        driver.When(place.dialog, [&](CDialog &dlg) {
            dlg.GetDlgItemText(place.field, height);
            for (int k = 0; k < 3; ++k)
                if (dlg.IsDlgButtonChecked(place.kinds[k]))
                    kind = k;
            field_walk::Leave(dlg); // 取消, or the close box where there is none
        });
        ASSERT_TRUE(Open(place)) << place.name;
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{place.dialog}) << place.name;
    }
};

TEST_F(AntennaHeightByKind, AHeightIsTakenOnlyWhenTheVerticalHeightOfItsKindIsKeptByTheJob) {
    using D = CRoverAntHeightDlg;
    using S = CPointStoreDlg;
    const Place places[] = {
        {"移动站天线高", D::IDD, D::IDC_HEIGHT, {D::IDC_VERTICAL, D::IDC_SLANT, D::IDC_POLE}, IDOK, -1},
        {"测量点存储",
         IDD_POINT_STORE,
         S::IDC_STORE_ANT_HEIGHT,
         {S::IDC_STORE_ANT_VERTICAL, S::IDC_STORE_ANT_SLANT, S::IDC_STORE_ANT_POLE},
         IDOK,
         0},
        {"自动存储",
         IDD_AUTO_STORE,
         IDC_AUTO_ANT_HEIGHT,
         {IDC_AUTO_ANT_VERTICAL, IDC_AUTO_ANT_SLANT, IDC_AUTO_ANT_POLE},
         IDC_AUTO_START,
         3},
    };
    for (const Place &place : places)
        for (const Row &row : kRows) {
            SCOPED_TRACE(std::string(place.name) + ": " + Named(row));
            const std::string before = IniText();
            bool leftOpen = false;
            CString kept;
            std::vector<std::string> boxes;
            ASSERT_NO_FATAL_FAILURE(Enter(place, row, leftOpen, kept, boxes));
            if (row.refusal) {
                EXPECT_EQ(boxes, std::vector<std::string>{platform::ToUtf8(row.refusal)});
                EXPECT_TRUE(leftOpen);
                EXPECT_EQ(platform::ToUtf8(kept.GetString()), platform::ToUtf8(row.typed));
                EXPECT_EQ(IniText(), before);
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
