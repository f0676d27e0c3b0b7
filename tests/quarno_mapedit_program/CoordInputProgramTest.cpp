// "输入坐标" of the running program: points typed by hand join the survey point list with their map point
// (a control point for control-point codes, its survey point named with the code's prefix); a position
// already taken is refused; a row is corrected by a double tap and deleted; every change marks the map
// edited.
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/FeatureCodes.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/view/CCoordInputDlg.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/MapEditDialogs.h"
#include "tests/DialogInput.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;
using D = CCoordInputDlg;

FeatureCodeRecord Code(double code, SHORT layer, SHORT kind, const wchar_t *name) {
    FeatureCodeRecord r;
    r.code = code;
    r.layer = layer;
    r.kind = kind;
    r.SetName(name);
    return r;
}

CString Text(CDialog &dlg, int id) {
    CString s;
    dlg.GetDlgItemText(id, s);
    return s;
}

CListCtrl &List(CDialog &dlg) {
    return *static_cast<CListCtrl *>(dlg.GetDlgItem(D::IDC_LIST));
}

// The centre of a list row in the dialog's client coordinates.
CPoint RowCentre(CDialog &dlg, int row) {
    CRect r;
    List(dlg).GetItemRect(row, &r, LVIR_BOUNDS);
    CRect list;
    List(dlg).GetWindowRect(list);
    dlg.ScreenToClient(list);
    return CPoint(list.left + r.CenterPoint().x, list.top + r.CenterPoint().y);
}

void TypePosition(CDialog &dlg, const wchar_t *north, const wchar_t *east, const wchar_t *height) {
    TypeText(dlg, D::IDC_NORTH, north);
    TypeText(dlg, D::IDC_EAST, east);
    TypeText(dlg, D::IDC_HEIGHT, height);
}

class CoordInput : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        g_pointCodes = {Code(201100, 4, 1, L"房角"), Code(131300, 3, 3, L"三级点"),
                        Code(101000, 0, 1, L"测点")};
        g_nPointCodeIndex = 0;
        g_surveyPoints.RemoveAll();
        for (int number : {24, 25}) {
            CSurveyPoint p;
            p.number = number;
            p.code = L"OLD";
            p.east = 500.0 + number;
            p.north = 3000.0;
            p.height = 10.0;
            g_surveyPoints.Add(p);
        }
        g_nLastPointNumber = 25;
        m_doc->SetModifiedFlag(FALSE);
    }

    // The command from the menu, the dialog served by script.
    void Run(ModalDriver::Script script) {
        ModalDriver driver;
        driver.When(D::IDD, std::move(script));
        ASSERT_TRUE(ChooseFromMenu(ID_INPUT_COORDINATES));
        EXPECT_EQ(driver.Opened().size(), 1u);
        EXPECT_TRUE(driver.Unexpected().empty());
    }
};

TEST_F(CoordInput, AControlPointCategoryMakesAControlPointAndAPrefixedSurveyPoint) {
    const int undoBefore = m_doc->GetUndoLog().GetPosition();
    Run([](CDialog &dlg) {
        EXPECT_EQ(Text(dlg, D::IDC_CAPTION), CString(L"坐标输入（第25点）"));
        EXPECT_EQ(Text(dlg, D::IDC_TEXT_LABEL), CString(L"编码："));
        ASSERT_EQ(List(dlg).GetItemCount(), 2);
        EXPECT_EQ(List(dlg).GetItemText(1, 0), CString(L"25"));
        EXPECT_EQ(List(dlg).GetItemText(1, 3), CString(L"525.000"));
        ASSERT_TRUE(ChooseItem(dlg, D::IDC_CATEGORY, 1));
        EXPECT_EQ(Text(dlg, D::IDC_TEXT_LABEL), CString(L"点名："));
        TypePosition(dlg, L"3100.5", L"600.25", L"12.3");
        TypeText(dlg, D::IDC_TEXT, L"12");
        Click(dlg, D::IDC_ADD);
        ASSERT_EQ(List(dlg).GetItemCount(), 3);
        EXPECT_EQ(List(dlg).GetItemText(2, 0), CString(L"26"));
        EXPECT_EQ(List(dlg).GetItemText(2, 1), CString(L"C3-12"));
        Click(dlg, IDOK);
    });
    EXPECT_EQ(g_nPointCodeIndex, 1);
    ASSERT_EQ(g_surveyPoints.GetSize(), 3);
    const CSurveyPoint &p = g_surveyPoints[2];
    EXPECT_EQ(p.number, 26);
    EXPECT_EQ(p.code, CString(L"C3-12"));
    EXPECT_EQ(p.attribute, 0);
    EXPECT_EQ(p.east, 600.25);
    EXPECT_EQ(p.north, 3100.5);
    EXPECT_EQ(p.height, double(float(12.3)));
    ASSERT_EQ(m_doc->GetLastIndex(MapEntityKzd), 0);
    auto *kzd = dynamic_cast<CKzd *>(m_doc->GetEntity(MapEntityKzd, 0));
    ASSERT_NE(kzd, nullptr);
    EXPECT_EQ(kzd->GetProperties().name, CString(L"12"));
    EXPECT_EQ(kzd->m_dCode, 131300.0);
    EXPECT_EQ(kzd->m_nLayer, 3);
    EXPECT_TRUE(m_doc->IsModified());
    // The map point is one undo step.
    EXPECT_EQ(m_doc->GetUndoLog().GetPosition(), undoBefore + 1);
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(m_doc->GetLastIndex(MapEntityKzd), -1);
}

TEST_F(CoordInput, APositionWithinFiveCentimetresOfAPointIsRefused) {
    std::vector<CString> refusals;
    ModalDriver driver;
    driver.When(CMessageDlg::IDD, [&](CDialog &dlg) {
        refusals.push_back(Text(dlg, CMessageDlg::IDC_LINE1));
        Click(dlg, IDOK);
    });
    driver.When(D::IDD, [](CDialog &dlg) {
        TypePosition(dlg, L"3000", L"525.04", L"0");
        Click(dlg, D::IDC_ADD);
        EXPECT_EQ(List(dlg).GetItemCount(), 2);
        TypePosition(dlg, L"3000", L"525.06", L"0");
        Click(dlg, D::IDC_ADD);
        EXPECT_EQ(List(dlg).GetItemCount(), 3);
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(ChooseFromMenu(ID_INPUT_COORDINATES));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], CString(L"       该位置已存在点！"));
    ASSERT_EQ(g_surveyPoints.GetSize(), 3);
    EXPECT_EQ(g_surveyPoints[2].attribute, 1);
    // A plain category puts a point entity on the map.
    ASSERT_EQ(m_doc->GetLastIndex(MapEntityDian), 0);
    EXPECT_EQ(dynamic_cast<CDian *>(m_doc->GetEntity(MapEntityDian, 0))->m_dCode, 201100.0);
}

// A coordinate that the map file's reader would leave out at the next open is refused where it is typed,
// with the platform's range message; nothing joins the map. The bound itself is taken.
TEST_F(CoordInput, ACoordinateNoMapCanHoldIsRefusedAtEntry) {
    const struct Case {
        const wchar_t *north, *east, *height;
        bool taken;
    } cases[] = {
        {L"1e12", L"600", L"0", false},
        {L"3000", L"-1e12", L"0", false},
        {L"3000", L"600", L"1e300", false},
        {L"1000000000.5", L"600", L"0", false},
        {L"1000000000", L"-1000000000", L"0", true},
    };
    for (const Case &c : cases) {
        const int before = g_surveyPoints.GetSize();
        ScriptedMessageBox boxes;
        Run([&](CDialog &dlg) {
            TypePosition(dlg, c.north, c.east, c.height);
            Click(dlg, D::IDC_ADD);
            Click(dlg, IDOK);
        });
        if (c.taken) {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(g_surveyPoints.GetSize(), before + 1);
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"请输入一个介于 -1000000000 和 1000000000 之间的数。"));
        EXPECT_EQ(g_surveyPoints.GetSize(), before);
        EXPECT_EQ(m_doc->GetLastIndex(MapEntityDian), -1);
    }
}

TEST_F(CoordInput, TextThatIsNotANumberIsRefusedAndRowsAreCorrectedAndDeleted) {
    ScriptedMessageBox boxes;
    Run([&](CDialog &dlg) {
        TypePosition(dlg, L"三千", L"600", L"0");
        Click(dlg, D::IDC_ADD);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(List(dlg).GetItemCount(), 2);

        // A tap on a row shows its position; a double tap corrects it.
        platform::testing::TapAt(dlg, RowCentre(dlg, 0));
        EXPECT_EQ(List(dlg).GetNextItem(-1, LVNI_SELECTED), 0);
        EXPECT_EQ(Text(dlg, D::IDC_EAST), CString(L"524.000"));
        ModalDriver edit;
        edit.When(CCoordEditDlg::IDD, [](CDialog &e) {
            TypeText(e, CCoordEditDlg::IDC_EAST, L"530.5");
            TypeText(e, CCoordEditDlg::IDC_CODE, L"NEW");
            Click(e, IDOK);
        });
        platform::testing::DoubleTapAt(dlg, RowCentre(dlg, 0));
        EXPECT_EQ(edit.Opened().size(), 1u);
        EXPECT_EQ(List(dlg).GetItemText(0, 1), CString(L"NEW"));
        EXPECT_EQ(List(dlg).GetItemText(0, 3), CString(L"530.500"));

        platform::testing::TapAt(dlg, RowCentre(dlg, 1));
        Click(dlg, D::IDC_DELETE);
        EXPECT_EQ(List(dlg).GetItemCount(), 1);
        Click(dlg, IDOK);
    });
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(g_surveyPoints[0].number, 24);
    EXPECT_EQ(g_surveyPoints[0].east, 530.5);
    EXPECT_EQ(g_surveyPoints[0].code, CString(L"NEW"));
    EXPECT_TRUE(m_doc->IsModified());
}

// A survey point's code corrected in the row editor is held to what the 增加 text of the same dialog is
// held to: a comma or a quote, which would break the point's row of the coordinate file, is refused where
// it is typed with the system's message, the editor left open with the text; other codes are taken.
TEST_F(CoordInput, ACodeCorrectedInARowIsRefusedWhereItWouldBreakTheCoordinateFile) {
    struct Case {
        const wchar_t *typed;
        bool taken;
    } cases[] = {
        {L"A,B", false},
        {L"A\"B", false},
        {L"房角 2", true},
        {L"", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        ScriptedMessageBox boxes;
        const CString before = g_surveyPoints[0].code;
        bool stayedOpen = false;
        CString kept, shown;
        Run([&](CDialog &dlg) {
            ModalDriver edit;
            edit.When(CCoordEditDlg::IDD, [&](CDialog &e) {
                // The code field tapped, emptied key by key and the code typed as key strokes.
                dialog_input::TapControl(e, CCoordEditDlg::IDC_CODE);
                CString old;
                e.GetDlgItemText(CCoordEditDlg::IDC_CODE, old);
                platform::testing::PressHostKey(e, Qt::Key_End);
                for (int i = 0; i < old.GetLength(); ++i)
                    platform::testing::PressHostKey(e, Qt::Key_Backspace);
                platform::testing::input::TypeKeys(QString::fromStdWString(c.typed));
                dialog_input::TapControl(e, IDOK);
                stayedOpen = e.GetSafeHwnd() && e.IsWindowVisible();
                if (stayedOpen) {
                    e.GetDlgItemText(CCoordEditDlg::IDC_CODE, kept);
                    dialog_input::TapControl(e, IDCANCEL);
                }
            });
            platform::testing::DoubleTapAt(dlg, RowCentre(dlg, 0));
            EXPECT_EQ(edit.Opened().size(), 1u);
            shown = List(dlg).GetItemText(0, 1);
            Click(dlg, IDOK);
        });
        if (c.taken) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(shown, CString(c.typed));
            EXPECT_EQ(g_surveyPoints[0].code, CString(c.typed));
            continue;
        }
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, CString(c.typed));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"编码不可含有逗号或引号，请重新输入!"));
        EXPECT_EQ(shown, before);
        EXPECT_EQ(g_surveyPoints[0].code, before);
    }
}

} // namespace
