// An ellipsoid chosen while another field of the page holds a value the page refuses, in the running
// program: 参数设置 → 投影参数 and the new-job wizard's ellipsoid page. The choice brings its figures all the
// same, so the job's ".par" keeps the chosen name with its own figures once the field is put right.
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/HandInput.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>

using namespace quarno_test;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;

namespace {
namespace ellipsoid_choice_test {

using P = CProjectionParamDlg;
using W = CParamWizardDlg;

CString Text(CWnd &page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

bool Enabled(CWnd &page, int id) {
    CWnd *control = page.GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

class EllipsoidChoice : public QuarnoProgram {
protected:
    // The bytes of the job's ".par" on the device root.
    std::string ParOnDisk() {
        std::string relative = platform::ToUtf8((m_doc->m_strJobFolder + m_doc->m_strParFile).GetString());
        std::replace(relative.begin(), relative.end(), '\\', '/');
        return m_root.ReadFile(relative.substr(relative.find_first_not_of('/')));
    }
    // 参数设置 → 投影参数, the page worked by work and OK tapped; a refusal closed, the change question
    // answered Yes.
    void OnTheProjectionEntry(const std::function<void(CDialog &)> &work) {
        ScriptedMessageBox boxes;
        ModalDriver driver;
        driver.When(P::IDD, [&](CDialog &d) {
            work(d);
            boxes.Answer(IDYES);
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
        EXPECT_TRUE(ChooseFromMenu(ID_PROJECTION_PARAMS));
        EXPECT_TRUE(driver.Unexpected().empty());
    }
    // 工程 → 新建工程 with the wizard: the job named, its ellipsoid page worked by work and the wizard
    // finished with OK; a refusal closed.
    void OnTheWizard(const CString &job, const std::function<void(CDialog &)> &work) {
        ScriptedMessageBox boxes;
        ModalDriver driver;
        driver.When(IDD_NEW_JOB, [&](CDialog &d) {
            EXPECT_TRUE(hand::TypeIntoControl(d, IDC_NEW_JOB_NAME, job));
            EXPECT_TRUE(hand::TapControl(d, IDC_NEW_JOB_WIZARD));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
        driver.When(W::IDD, [&](CDialog &d) {
            auto &wizard = dynamic_cast<CParamWizardDlg &>(d);
            work(wizard.m_ellipsoidPage);
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
        EXPECT_TRUE(ChooseFromMenu(ID_NEW_PROJECT));
        EXPECT_TRUE(driver.Unexpected().empty());
    }
};

// Each row: a field mistyped, another ellipsoid chosen, the field put right where it still takes typing (the
// typed figures grey under a fixed ellipsoid), OK. The figures are PROJ's (proj -le): WGS84 a = 6378137,
// rf = 298.257223563; krass 6378245, 298.3; WGS72 6378135, 298.26.
TEST_F(EllipsoidChoice, AnEllipsoidChosenWhileAFieldIsRefusedBringsItsFiguresIntoTheJob) {
    struct Row {
        const char *what;
        bool wizard;
        int before;          // the ellipsoid chosen before the field is typed, -1 for none
        int field;           // the field mistyped
        const wchar_t *typo; // refused by the page
        const wchar_t *right;
        int chosen; // the ellipsoid chosen while the field holds the typo
        const char *axis;
        const char *flattening;
    } rows[] = {
        {"projection entry, X constant beyond any map, WGS84", false, -1, P::IDC_TX, L"1500000000", L"0", 2,
         "6378137.0000000000", "298.2572235630"},
        {"projection entry, meridian beyond 180, WGS72", false, -1, P::IDC_MERIDIAN, L"400", L"114", 3,
         "6378135.0000000000", "298.2600000000"},
        {"projection entry, typed axis not a number, Beijing 54", false, 4, P::IDC_SEMI_MAJOR, L"6378.1.37",
         L"6378137", 0, "6378245.0000000000", "298.3000000000"},
        {"wizard, typed axis not a number, WGS84", true, 4, P::IDC_SEMI_MAJOR, L"6378.1.37", L"6378137", 2,
         "6378137.0000000000", "298.2572235630"},
        {"wizard, typed flattening not a number, WGS72", true, 4, P::IDC_FLATTENING, L"298.2.6", L"298.26", 3,
         "6378135.0000000000", "298.2600000000"},
    };
    int job = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CString axis, flattening;
        const auto work = [&](CDialog &page) {
            if (row.before >= 0)
                EXPECT_TRUE(platform::testing::ChooseItem(page, P::IDC_ELLIPSOID, row.before));
            EXPECT_TRUE(hand::TypeIntoControl(page, row.field, row.typo));
            EXPECT_TRUE(platform::testing::ChooseItem(page, P::IDC_ELLIPSOID, row.chosen));
            axis = Text(page, P::IDC_SEMI_MAJOR);
            flattening = Text(page, P::IDC_FLATTENING);
            if (Enabled(page, row.field))
                EXPECT_TRUE(hand::TypeIntoControl(page, row.field, row.right));
        };
        if (row.wizard)
            OnTheWizard(CString(("choice" + std::to_string(++job)).c_str()), work);
        else
            OnTheProjectionEntry(work);
        // Shown as soon as chosen.
        EXPECT_EQ(std::wcstod(axis.GetString(), nullptr), std::stod(row.axis))
            << platform::ToUtf8(axis.GetString());
        EXPECT_EQ(std::wcstod(flattening.GetString(), nullptr), std::stod(row.flattening))
            << platform::ToUtf8(flattening.GetString());
        const std::string par = ParOnDisk();
        for (const std::string &line :
             {"nCoord=" + std::to_string(row.chosen), std::string("szdDa=") + row.axis,
              std::string("szdDf=") + row.flattening})
            EXPECT_NE(par.find(line + "\r\n"), std::string::npos) << line << "\n" << par;
    }
}

} // namespace ellipsoid_choice_test
} // namespace
