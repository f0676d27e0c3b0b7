// Korvel's four-parameter and height-fitting entry (设置 → 坐标系统, the 转换 and 拟合 pages' 设置): what the
// dialogs show of the job's record (the rotation as dd.mmss, the calibration correction), which edits the
// switch greys, and what OK leaves in the record and in the job's parameter file; every control on the
// landscape screen. The parameter solution 求转换参数 in Korvel's words and with its "应用".
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "common/ui/CommonResource.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Numbers.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

namespace {

using korvel_test::KorvelProgram;
using platform::testing::Click;
using platform::testing::TypeText;

// Turns the degrees in the case tables into radians, the unit the record keeps its rotation in.
constexpr double kPi = 3.14159265358979323846;
constexpr const char *kParamFile = "SystemCF/Jobs/vemla/vemla.kva";

CString Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

// The id must belong to a control of this dialog, because the pointer from GetDlgItem is used
// without a null check.
bool Enabled(CWnd &dlg, int id) {
    return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

// The value of "key=" in the parameter file (whatever its text encoding), NaN when missing.
double FileValue(const std::string &bytes, const std::string &key) {
    // Dropping the zero bytes turns two-byte text into plain characters: 'n' 0 'D' 0 becomes "nD".
    // Eight-bit text passes through unchanged, so one search serves both encodings.
    std::string text;
    for (char c : bytes)
        if (c != '\0')
            text += c;
    std::smatch m;
    // The key must directly follow a line break, so a longer key that merely ends in the same
    // letters does not match, and neither would a key on the file's very first line. The key goes
    // into the pattern unescaped and must stay plain letters and digits. The NaN for a missing key
    // equals nothing and is near nothing, so the caller's expectation fails.
    if (!std::regex_search(text, m, std::regex("\\n" + key + "=([-0-9.eE+]+)")))
        return std::nan("");
    return std::stod(m[1]);
}

// Every control of the dialog within the frame's screen.
void ExpectOnScreen(CWnd &frame, CDialog &dlg, std::initializer_list<int> ids) {
    // Both rectangles come from GetWindowRect and so share screen coordinates. Right and bottom
    // lie one past the last pixel, which is why a control flush with the frame's edge still
    // passes.
    CRect screen;
    frame.GetWindowRect(&screen);
    for (int id : ids) {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        EXPECT_TRUE(r.left >= screen.left && r.right <= screen.right && r.top >= screen.top &&
                    r.bottom <= screen.bottom)
            << id << ": " << r.left << "," << r.top << ".." << r.right << "," << r.bottom;
    }
}

// Taps the page's tab in the parameter view, then its 设置, and closes the view afterwards by its title
// bar's close box.
void OpenFromPage(platform::testing::ModalDriver &driver, int page) {
    // Nothing opens here: the handler runs later, when the menu command brings up the view. That
    // is why page is captured by value, and why the caller must register its handler for the form
    // behind 设置 before choosing the command.
    driver.When(IDD_KORVEL_PARAM_VIEW, [page](CDialog &d) {
        auto &view = dynamic_cast<CKorvelParamViewDlg &>(d);
        // Page 0 is the four-parameter page and page 1 the height fitting. The tab control has
        // another tab in front of them, hence page + 1 below.
        CDialog *pages[] = {&view.m_fourParamPage, &view.m_heightFitPage};
        EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, page + 1)); // 转换, 拟合
        EXPECT_TRUE(Click(*pages[page], IDC_KPV_SET));
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        platform::testing::ProcessEvents();
    });
}

// Each case fills the live record, opens the form through the view, checks what it shows, types
// new values and leaves by OK or Cancel. The record and then the file are compared once the menu
// call has returned.
TEST_F(KorvelProgram, TheFourParameterFormShowsTheRecordAndLeavesWhatWasTypedWithTheCorrection) {
    // Rotations worked by hand: dd.mmss to radians.
    const struct Case {
        const char *name;
        // Starting value of the switch, 0 or 1. A case that starts at 0 has it tapped on in the
        // handler, so an accepted case always ends with 1.
        int on;
        double rotation; // radians in the record
        double scale;
        // Degrees, then two digits each of minutes and seconds after the point, with trailing
        // zeros dropped: 0.025° is 0°01'30", shown as 0.013. Typed 1.303 reads as 1°30'30", or
        // 1.508333°.
        const wchar_t *shownRotation;
        const wchar_t *typedRotation;
        double storedRotation; // radians
        // False leaves by Cancel; the record is then compared with its copy, and storedRotation is
        // not consulted.
        bool ok;
    } cases[] = {
        {"off, nothing set", 0, 0.0, 1.0, L"0", L"0.3", 0.5 * kPi / 180, true},
        {"on, 0°01'30\"", 1, 0.025 * kPi / 180, 1.0000123, L"0.013", L"1.303",
         (1 + 30 / 60.0 + 30 / 3600.0) * kPi / 180, true},
        {"negative, -0°00'10.5\"", 1, -10.5 / 3600 * kPi / 180, 0.99998, L"-0.00105", L"-0.00105",
         -10.5 / 3600 * kPi / 180, true},
        {"cancelled", 1, 0.025 * kPi / 180, 1.0, L"0.013", L"2", 0.025 * kPi / 180, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A reference into the frame's own record, so the checks after the dialogs see what OK
        // wrote. The cases share this record, so the fields have to be set again for each one.
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.nDifang = c.on;
        p.szdCx1 = 10.5;
        p.szdCy1 = -3.25;
        p.szdCa1 = c.rotation;
        p.szdCk1 = c.scale;
        p.szdAdjustX = 0.012;
        p.szdAdjustY = -0.034;
        p.szdAdjustH = 0.5;
        // Taken by value after the fields are set, so it still holds the old values when p
        // changes.
        const korvel::CCoordSysParam before = p;
        // A new driver for each case, since the handlers refer to this iteration's c and p.
        platform::testing::ModalDriver driver;
        OpenFromPage(driver, 0);
        driver.When(IDD_SET_FOUR_PARAM, [&](CDialog &d) {
            ExpectOnScreen(*m_frame, d,
                           {IDC_SF_ENABLE, IDC_SF_DX, IDC_SF_DY, IDC_SF_ROTATION, IDC_SF_SCALE,
                            IDC_SF_CORRECTION_X, IDC_SF_CORRECTION_Y, IDC_SF_CORRECTION_H, IDOK, IDCANCEL});
            EXPECT_EQ(Text(d, IDC_SF_ROTATION), CString(c.shownRotation));
            // Compared as a number, so the test does not depend on how many digits the edit shows.
            EXPECT_DOUBLE_EQ(_wtof(Text(d, IDC_SF_SCALE)), c.scale);
            EXPECT_EQ(Text(d, IDC_SF_DX), CString(L"10.5"));
            EXPECT_EQ(Text(d, IDC_SF_CORRECTION_X), CString(L"0.012"));
            EXPECT_EQ(Text(d, IDC_SF_CORRECTION_Y), CString(L"-0.034"));
            EXPECT_EQ(Text(d, IDC_SF_CORRECTION_H), CString(L"0.5"));
            // The switch greys the four parameters, never the correction.
            for (int id : {IDC_SF_DX, IDC_SF_DY, IDC_SF_ROTATION, IDC_SF_SCALE})
                EXPECT_EQ(Enabled(d, id), c.on == 1) << id;
            // The greyed state has to be checked before this tap, which enables the edits.
            if (!c.on) {
                Click(d, IDC_SF_ENABLE);
                EXPECT_TRUE(Enabled(d, IDC_SF_ROTATION));
            }
            for (int id : {IDC_SF_CORRECTION_X, IDC_SF_CORRECTION_Y, IDC_SF_CORRECTION_H})
                EXPECT_TRUE(Enabled(d, id)) << id;
            TypeText(d, IDC_SF_ROTATION, c.typedRotation);
            // The X shift, the scale and the Y correction are left untyped on purpose: the checks
            // after OK expect 10.5 and -0.034 to come back unchanged.
            TypeText(d, IDC_SF_DY, L"7.125");
            TypeText(d, IDC_SF_CORRECTION_X, L"-0.5");
            TypeText(d, IDC_SF_CORRECTION_H, L"1.25");
            Click(d, c.ok ? IDOK : IDCANCEL);
        });
        // The view and the form both run inside this call, so the handlers have finished when it
        // returns.
        ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_COORD_SYSTEM));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
        if (!c.ok) {
            EXPECT_EQ(p.szdCa1, before.szdCa1);
            EXPECT_EQ(p.szdCy1, before.szdCy1);
            EXPECT_EQ(p.szdAdjustX, before.szdAdjustX);
            continue;
        }
        EXPECT_EQ(p.nDifang, 1);
        EXPECT_NEAR(p.szdCa1, c.storedRotation, 1e-12);
        EXPECT_EQ(p.szdCy1, 7.125);
        EXPECT_EQ(p.szdCx1, 10.5);
        EXPECT_EQ(p.szdAdjustX, -0.5);
        EXPECT_EQ(p.szdAdjustY, -0.034);
        EXPECT_EQ(p.szdAdjustH, 1.25);
        // And in the job's parameter file.
        const std::string file = m_root.ReadFile(kParamFile);
        // Rounding to ten decimals can shift the value by up to 5e-11, so the 1e-12 used for the
        // record would be too tight here.
        EXPECT_NEAR(FileValue(file, "szdCa1"), c.storedRotation, 1e-10) << file; // ten decimals
        EXPECT_EQ(FileValue(file, "nDifang"), 1.0);
        EXPECT_EQ(FileValue(file, "szdAdjustX"), -0.5);
        EXPECT_EQ(FileValue(file, "szdAdjustH"), 1.25);
    }
}

// The same road as the four-parameter form, by the second page. The switch starts off, so the
// handler sees the eight edits greyed, taps the switch and sees them enabled before typing.
TEST_F(KorvelProgram, TheHeightFittingFormKeepsA5AndY0InItsOwnEditsAndGreysAllEight) {
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
    p.nNiheMode = 0;
    // A4 and A5 differ in sign and size, and X0 and Y0 in value, so a mix-up between neighbouring
    // edits would show.
    p.szdNiheA4 = 2.5e-7;
    p.szdNiheA5 = -1.5e-7;
    p.szdNiheX0 = 2490000.0;
    p.szdNiheY0 = 493000.0;
    const int edits[] = {IDC_KHF_A0, IDC_KHF_A1, IDC_KHF_A2, IDC_KHF_A3,
                         IDC_KHF_A4, IDC_KHF_A5, IDC_KHF_X0, IDC_KHF_Y0};
    platform::testing::ModalDriver driver;
    OpenFromPage(driver, 1);
    driver.When(IDD_KORVEL_HEIGHT_FIT, [&](CDialog &d) {
        ExpectOnScreen(*m_frame, d,
                       {IDC_KHF_ENABLE, IDC_KHF_A0, IDC_KHF_A5, IDC_KHF_X0, IDC_KHF_Y0, IDOK, IDCANCEL});
        EXPECT_EQ(Text(d, IDC_KHF_A5), CString(L"-1.5e-07"));
        EXPECT_EQ(Text(d, IDC_KHF_A4), CString(L"2.5e-07"));
        EXPECT_EQ(Text(d, IDC_KHF_Y0), CString(L"493000"));
        for (int id : edits)
            EXPECT_FALSE(Enabled(d, id)) << id;
        Click(d, IDC_KHF_ENABLE);
        for (int id : edits)
            EXPECT_TRUE(Enabled(d, id)) << id;
        // Typed as a plain decimal although the form shows exponents. 0.0000003 and 3e-7 parse to
        // the same double, so the checks below can ask for equality.
        TypeText(d, IDC_KHF_A5, L"0.0000003");
        TypeText(d, IDC_KHF_Y0, L"493100.5");
        Click(d, IDOK);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_COORD_SYSTEM));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(p.nNiheMode, 1);
    EXPECT_EQ(p.szdNiheA5, 3e-7);
    EXPECT_EQ(p.szdNiheA4, 2.5e-7);
    EXPECT_EQ(p.szdNiheY0, 493100.5);
    const std::string file = m_root.ReadFile(kParamFile);
    EXPECT_EQ(FileValue(file, "szdNiheA5"), 3e-7) << file;
    EXPECT_EQ(FileValue(file, "szdNiheY0"), 493100.5);
}

// 设置 → 求转换参数 in Korvel's form: "应用" asks about an empty list in its own words, the settings carry
// Korvel's caption, and "应用" over a changed list says so, saves (ending with "保存成功") and stays; the
// next "应用" takes the saved list into the job.
TEST_F(KorvelProgram, KorvelsSolutionListSavesBeforeItAppliesAndSpeaksItsOwnWords) {
    // In both pairs the two heights differ by 0.5 (50.500 against 50.000, 60.500 against 60.000);
    // the height correction checked at the end comes from this.
    m_root.WriteFile("SystemCF/Jobs/vemla/pairs.cot",
                     "A,2500000.000,500000.000,50.500,22.3,0.3,50.000,0,0,Y,Y,\r\n"
                     "B,2501850.000,500850.000,60.500,22.31,0.31,60.000,0,0,Y,Y,\r\n");
    platform::testing::ModalDriver driver;
    CString settingsCaption;
    bool stayedEmpty = false, stayedAfterSave = false;
    std::size_t rowsLeft = 0;
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        auto &solve = dynamic_cast<CSolveParamDlg &>(d);
        EXPECT_EQ(d.GetDlgItem(CSolveParamDlg::IDC_CLEAR), nullptr);
        EXPECT_EQ(Text(d, IDC_KSP_APPLY), CString(L"应用"));
        ExpectOnScreen(*m_frame, d,
                       {IDC_KSP_LIST, IDC_KSP_ADD, IDC_KSP_DELETE, IDC_KSP_EDIT, IDC_KSP_TOGGLE_USE,
                        IDC_KSP_OPEN, IDC_KSP_SAVE, IDC_KSP_SETTINGS, IDC_KSP_APPLY, IDC_KSP_CANCEL});
        // The answer must be set before the tap, because the question comes up during the tap. No
        // keeps the list open.
        m_boxes->Answer(IDNO);
        Click(d, IDC_KSP_APPLY);
        stayedEmpty = solve.IsModalLoopRunning();

        // Handlers for the inner dialogs are added while the list is already open, each before the
        // tap that opens its dialog.
        driver.When(CSolveSettingsDlg::IDD, [&](CDialog &settings) {
            settings.GetWindowText(settingsCaption);
            Click(settings, IDCANCEL);
        });
        Click(d, IDC_KSP_SETTINGS);

        driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
            TypeText(open, common::KorvelFileDialogs().openPathEdit, L"\\SystemCF\\Jobs\\vemla\\pairs.cot");
            Click(open, IDOK);
        });
        Click(d, IDC_KSP_OPEN);
        // Rows count from 0, so this selects pair B and leaves A.
        EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_KSP_LIST, 1));
        m_boxes->Answer(IDYES);
        Click(d, IDC_KSP_DELETE);
        rowsLeft = solve.Rows().size();

        driver.When(common::IDD_FILE_SAVE, [](CDialog &save) {
            TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"one");
            Click(save, IDOK);
        });
        // The deletion has left the list changed, so this tap leads through the save dialog
        // instead of applying. The second tap finds the list saved, applies it and closes the
        // form.
        Click(d, IDC_KSP_APPLY);
        stayedAfterSave = solve.IsModalLoopRunning();
        Click(d, IDC_KSP_APPLY);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_SOLVE_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_TRUE(stayedEmpty);
    EXPECT_TRUE(stayedAfterSave);
    EXPECT_EQ(settingsCaption, CString(L"求转换参数设置"));
    EXPECT_EQ(rowsLeft, 1u);
    std::vector<CString> texts;
    for (const auto &box : m_boxes->Shown())
        texts.push_back(box.text);
    // The whole sequence is compared, so an extra box, such as one from the last tap, fails as
    // surely as a missing one. The first two come from the empty list and the deletion, the last
    // two from the tap that saves.
    EXPECT_EQ(texts, (std::vector<CString>{L"控制点个数为0,确定吗?", L"确实要删除该项吗?",
                                           L"当前数据进行了修改,请先保存数据", L"保存成功"}));

    // The saved file holds the one pair left; the job takes it as a one-point shift and names the file.
    const std::string cot = m_root.ReadFile("SystemCF/Jobs/vemla/one.cot");
    // rfind with position 0 can match only at the start, so this asks whether the file begins with
    // pair A.
    EXPECT_EQ(cot.rfind("A,2500000.000,500000.000,50.500,", 0), 0u) << cot;
    EXPECT_EQ(std::count(cot.begin(), cot.end(), '\n'), 1);
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    // One pair cannot determine a rotation or scale, so the four-parameter switch is off and the
    // difference goes into the correction: 50.500 - 50.000 = 0.5 for the height.
    EXPECT_EQ(p.nDifang, 0);
    EXPECT_EQ(p.szConF, CString(L"\\SystemCF\\Jobs\\vemla\\one.cot"));
    const std::string file = m_root.ReadFile(kParamFile);
    EXPECT_NEAR(FileValue(file, "szdAdjustH"), 0.5, 1e-9) << file;
    // The over-limit prompt in Korvel's words.
    const platform::DialogTemplate *prompt = platform::DialogResources::Find(COverLimitDlg::IDD);
    ASSERT_NE(prompt, nullptr);
    bool found = false;
    for (const auto &control : prompt->controls)
        found = found || CString(control.text) == L"使用该控制点文件,可能会产生错误的测量结果。 确定使用吗?";
    EXPECT_TRUE(found);
}

} // namespace
