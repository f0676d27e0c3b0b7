// The new job's parameter wizard in the running program, reached as a surveyor reaches it (工程 > 新建工程,
// the job's name typed, the wizard chosen): its pages one after the other, what it starts from, and a job
// whose ".par" a later start reads back as the wizard left it.
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/quarno_program/KeyedEntry.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace quarno_test;
using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

namespace {
namespace param_wizard_test {

bool Enabled(CWnd &dlg, int id) {
    CWnd *control = dlg.GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

CString Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

using W = CParamWizardDlg;
using P = CProjectionParamDlg;

class ParamWizard : public QuarnoProgram {
protected:
    // 新建工程 chosen from the menu, the job's name typed and the wizard taken; the wizard's own script is
    // the test's.
    void NewJobByWizard(ModalDriver &driver, const wchar_t *name) {
        driver.When(IDD_NEW_JOB, [=](CDialog &d) {
            EXPECT_TRUE(TypeText(d, IDC_NEW_JOB_NAME, name));
            EXPECT_TRUE(Click(d, IDC_NEW_JOB_WIZARD));
            EXPECT_TRUE(Click(d, IDOK));
        });
        EXPECT_TRUE(ChooseFromMenu(ID_NEW_PROJECT));
        EXPECT_TRUE(driver.Unexpected().empty());
    }
};

TEST_F(ParamWizard, PagesFollowEachOtherAndTheJobKeepsWhatWasSet) {
    // The job's record was changed before: the wizard starts from the defaults all the same.
    m_doc->m_coordParam.szdCenter = 99.0;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(W::IDD, [](CDialog &d) {
        auto &w = dynamic_cast<CParamWizardDlg &>(d);
        EXPECT_FALSE(Enabled(d, W::IDC_PREVIOUS));
        // "自定义" clears the axis and the flattening; "西安80" fills its own.
        EXPECT_TRUE(ChooseItem(w.m_ellipsoidPage, P::IDC_ELLIPSOID, 4));
        EXPECT_EQ(Text(w.m_ellipsoidPage, P::IDC_SEMI_MAJOR), L"0");
        EXPECT_TRUE(ChooseItem(w.m_ellipsoidPage, P::IDC_ELLIPSOID, 1));
        EXPECT_EQ(Text(w.m_ellipsoidPage, P::IDC_SEMI_MAJOR), L"6378140");
        EXPECT_TRUE(Click(d, W::IDC_NEXT));
        EXPECT_TRUE(Enabled(d, W::IDC_PREVIOUS));
        EXPECT_EQ(w.CurrentPage(), 1);
        EXPECT_TRUE(TypeText(w.m_projectionPage, P::IDC_MERIDIAN, L"114.3"));
        EXPECT_TRUE(Click(d, W::IDC_NEXT));
        EXPECT_TRUE(Click(w.m_fourPage, CSetFourParamDlg::IDC_ENABLE));
        EXPECT_TRUE(TypeText(w.m_fourPage, CSetFourParamDlg::IDC_ROTATION, L"0.3"));
        EXPECT_TRUE(TypeText(w.m_fourPage, CSetFourParamDlg::IDC_DX, L"5.5"));
        EXPECT_TRUE(Click(d, W::IDC_NEXT));
        EXPECT_TRUE(Click(w.m_sevenPage, CSetSevenParamDlg::IDC_PAGE_ENABLE));
        EXPECT_TRUE(TypeText(w.m_sevenPage, CSetSevenParamDlg::IDC_WZ, L"1"));
        EXPECT_TRUE(Click(d, W::IDC_NEXT));
        EXPECT_FALSE(Enabled(d, W::IDC_NEXT));
        EXPECT_EQ(w.CurrentPage(), 4);
        // The height fit's terms take typing once it is switched on.
        EXPECT_FALSE(Enabled(w.m_heightPage, CHeightFitParamDlg::IDC_A0));
        EXPECT_TRUE(Click(w.m_heightPage, CHeightFitParamDlg::IDC_ENABLE));
        EXPECT_TRUE(TypeText(w.m_heightPage, CHeightFitParamDlg::IDC_A0, L"0.25"));
        EXPECT_TRUE(Click(d, W::IDC_PREVIOUS));
        EXPECT_TRUE(Enabled(d, W::IDC_NEXT));
        EXPECT_TRUE(Click(d, IDOK));
    });
    NewJobByWizard(driver, L"W1");
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\W1\\"));
    const CCoordSysParam record = m_doc->m_coordParam;
    EXPECT_EQ(record.nCoord, 1);
    EXPECT_DOUBLE_EQ(record.szdDa, 6378140.0);
    EXPECT_NEAR(record.szdCenter, 114.5, 1e-12);
    EXPECT_EQ(record.nDifang, 1);
    EXPECT_NEAR(record.szdCa1, 0.008726646259971648, 1e-15);
    EXPECT_DOUBLE_EQ(record.szdCx1, 5.5);
    EXPECT_EQ(record.nSevenPar, 1);
    EXPECT_DOUBLE_EQ(record.szdWz, geodesy::kRadPerArcSec);
    EXPECT_EQ(record.nNiheMode, 1);
    EXPECT_DOUBLE_EQ(record.szdNiheA0, 0.25);

    // The job keeps it: read back by a later start.
    Quit();
    Start();
    const CCoordSysParam &back = m_doc->m_coordParam;
    EXPECT_EQ(back.nCoord, 1);
    EXPECT_NEAR(back.szdCenter, 114.5, 1e-10);
    EXPECT_NEAR(back.szdCa1, record.szdCa1, 1e-10);
    EXPECT_EQ(back.nSevenPar, 1);
    EXPECT_EQ(back.nNiheMode, 1);
    EXPECT_NEAR(back.szdNiheA0, 0.25, 1e-10);
}

TEST_F(ParamWizard, ANewJobIsNotMadeOnATypedEllipsoidOrAScaleNoPositionCanBeProjectedWith) {
    // "自定义" starts from 0 and 0: a surveyor who finishes without typing the ellipsoid, or types a scale of
    // 0, is told on the page that holds it, and the job takes what is typed after.
    ModalDriver driver;
    ScriptedMessageBox boxes;
    std::vector<int> refusedOn;
    driver.When(W::IDD, [&](CDialog &d) {
        auto &w = dynamic_cast<CParamWizardDlg &>(d);
        ChooseItem(w.m_ellipsoidPage, P::IDC_ELLIPSOID, 4);
        Click(d, W::IDC_NEXT);
        TypeText(w.m_projectionPage, P::IDC_SCALE, L"0");
        Click(d, IDOK);
        refusedOn.push_back(w.CurrentPage());
        TypeText(w.m_ellipsoidPage, P::IDC_SEMI_MAJOR, L"6378000");
        TypeText(w.m_ellipsoidPage, P::IDC_FLATTENING, L"298.5");
        Click(d, IDOK);
        refusedOn.push_back(w.CurrentPage());
        TypeText(w.m_projectionPage, P::IDC_SCALE, L"0.9996");
        Click(d, IDOK);
    });
    NewJobByWizard(driver, L"W2");
    const CCoordSysParam &record = m_doc->m_coordParam;
    EXPECT_EQ(refusedOn, (std::vector<int>{0, 1}));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, L"请输入一个介于 6000000 和 7000000 之间的数。");
    EXPECT_EQ(boxes.Shown()[1].text, L"请输入一个介于 0.5 和 1.5 之间的数。");
    EXPECT_EQ(record.nCoord, 4);
    EXPECT_DOUBLE_EQ(record.szdDa, 6378000.0);
    EXPECT_DOUBLE_EQ(record.szdDf, 298.5);
    EXPECT_DOUBLE_EQ(record.szdTk, 0.9996);
}

TEST_F(ParamWizard, AnXOrYConstantBeyondAnyMapIsRefusedOnItsPage) {
    // Taken, the job's ".par" held it and the next start read the constant as 0: every grid coordinate of
    // the job moved by what was typed.
    struct Case {
        const char *what;
        int edit;
        const wchar_t *typed;
    } cases[] = {
        {"X constant", P::IDC_TX, L"1500000000"},
        {"Y constant", P::IDC_TY, L"1500000000"},
        {"Y constant below", P::IDC_TY, L"-1000000001"},
    };
    int job = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        int refusedOn = -1;
        CString kept;
        driver.When(W::IDD, [&](CDialog &d) {
            auto &w = dynamic_cast<CParamWizardDlg &>(d);
            quarno_test::TapButton(d, W::IDC_NEXT);
            quarno_test::TypeKeys(w.m_projectionPage, c.edit, c.typed);
            quarno_test::TapButton(d, IDOK);
            refusedOn = w.CurrentPage();
            kept = Text(w.m_projectionPage, c.edit);
            // Refused, the surveyor types what the job needs.
            quarno_test::TypeKeys(w.m_projectionPage, c.edit, L"500000");
            quarno_test::TapButton(d, IDOK);
        });
        const CString name = FormatString(L"X%d", ++job);
        NewJobByWizard(driver, name.GetString());
        EXPECT_TRUE(driver.LeftOpen().empty());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, L"请输入一个介于 -1000000000 和 1000000000 之间的数。");
        EXPECT_EQ(refusedOn, 1);
        EXPECT_EQ(kept, CString(c.typed));
        // The job keeps what was typed after, read back by a later start.
        Quit();
        Start();
        EXPECT_EQ(c.edit == P::IDC_TX ? m_doc->m_coordParam.szlTx : m_doc->m_coordParam.szlTy, 500000);
    }
}

TEST_F(ParamWizard, CancelLeavesTheJobAndItsRecordAlone) {
    ModalDriver driver;
    driver.When(W::IDD, [](CDialog &d) { Click(d, IDCANCEL); });
    const CCoordSysParam before = m_doc->m_coordParam;
    const CString job = m_doc->m_strJobFolder;
    NewJobByWizard(driver, L"W3");
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_NEW_JOB, W::IDD}));
    EXPECT_TRUE(m_doc->m_coordParam == before);
    EXPECT_EQ(m_doc->m_strJobFolder, job);
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("Program Files/Quarno/Project/W3")));
}

} // namespace param_wizard_test
} // namespace
