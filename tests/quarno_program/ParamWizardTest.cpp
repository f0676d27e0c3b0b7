// The new job's parameter wizard in the running program: its pages one after the other, what it starts
// from, and a job whose ".par" a later start reads back as the wizard left it.
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quarno_test;
using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

namespace {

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

class ParamWizard : public QuarnoProgram {};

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
    CCoordSysParam record = m_doc->m_coordParam;
    ASSERT_TRUE(m_doc->RunParamWizard(record));
    EXPECT_TRUE(boxes.Shown().empty());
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

    // The job keeps it: written, then read back by a later start.
    m_doc->m_coordParam = record;
    ASSERT_TRUE(m_doc->SaveCoordParReported());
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
    CCoordSysParam record = m_doc->m_coordParam;
    ASSERT_TRUE(m_doc->RunParamWizard(record));
    EXPECT_EQ(refusedOn, (std::vector<int>{0, 1}));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, L"请输入一个介于 6000000 和 7000000 之间的数。");
    EXPECT_EQ(boxes.Shown()[1].text, L"请输入一个介于 0.5 和 1.5 之间的数。");
    EXPECT_EQ(record.nCoord, 4);
    EXPECT_DOUBLE_EQ(record.szdDa, 6378000.0);
    EXPECT_DOUBLE_EQ(record.szdDf, 298.5);
    EXPECT_DOUBLE_EQ(record.szdTk, 0.9996);
}

TEST_F(ParamWizard, CancelLeavesTheRecordAlone) {
    ModalDriver driver;
    driver.When(W::IDD, [](CDialog &d) { Click(d, IDCANCEL); });
    CCoordSysParam record = m_doc->m_coordParam;
    const CCoordSysParam before = record;
    EXPECT_FALSE(m_doc->RunParamWizard(record));
    EXPECT_TRUE(record == before);
}

} // namespace
