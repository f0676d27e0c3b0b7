// The properties tool of the running program: a tap on an entity opens its class's dialog over the map;
// every field shows the entity's value and writes back what the surveyor typed, as one undo step that
// marks the map edited; text that is not a number is refused with the platform's message.
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CText.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/CLineAttrDlg.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListBox.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/EntityPropDialogs.h"
#include "quarno/view/MapEditDialogs.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

constexpr double kLeft = 1000.0;
constexpr double kTop = 2000.0;

CString Text(CDialog &dlg, int id) {
    CString s;
    dlg.GetDlgItemText(id, s);
    return s;
}

double Number(CDialog &dlg, int id) {
    return std::wcstod(Text(dlg, id).GetString(), nullptr);
}

class EntityDialogs : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = kLeft;
        g_dMapTop = g_dPrevMapTop = kTop;
        g_nPickRadius = 5;
        for (SHORT &v : g_layerVisible)
            v = 1;
        m_doc->m_graph.EndOsnap = m_doc->m_graph.MinOsnap = 0;
        m_doc->m_graph.LineOsnapMid = m_doc->m_graph.LineOsnapVer = 0;
        m_frame->SendMessage(WM_COMMAND, ID_DRAW_TOOL_BUTTON);
        EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolDrawButton);
        m_doc->SetModifiedFlag(FALSE);
    }
    // Taps the entity at pixel p with the properties tool, the dialog served by script.
    void EditAt(CPoint p, UINT dialog, ModalDriver::Script script) {
        ModalDriver driver;
        driver.When(dialog, std::move(script));
        const int before = m_doc->GetUndoLog().GetPosition();
        platform::testing::Tap(*m_view, p);
        EXPECT_EQ(driver.Opened().size(), 1u);
        EXPECT_TRUE(driver.Unexpected().empty());
        m_undoSteps = m_doc->GetUndoLog().GetPosition() - before;
    }
    int m_undoSteps = 0;
};

TEST_F(EntityDialogs, PointFieldsReadAndWriteBack) {
    CDian *dian = m_doc->AddDian(0.0, 0, 1, 1050.0, 1950.0, 7.25, 15.0);
    EditAt({50, 50}, CPointPropDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Number(dlg, CPointPropDlg::IDC_EAST), 1050.0);
        EXPECT_EQ(Number(dlg, CPointPropDlg::IDC_NORTH), 1950.0);
        EXPECT_EQ(Number(dlg, CPointPropDlg::IDC_HEIGHT), 7.25);
        EXPECT_EQ(Number(dlg, CPointPropDlg::IDC_ROTATION), 15.0);
        TypeText(dlg, CPointPropDlg::IDC_EAST, L"1060.5");
        TypeText(dlg, CPointPropDlg::IDC_NORTH, L"1940.25");
        TypeText(dlg, CPointPropDlg::IDC_HEIGHT, L"9");
        TypeText(dlg, CPointPropDlg::IDC_ROTATION, L"45");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(dian->m_dEast, 1060.5);
    EXPECT_EQ(dian->m_dNorth, 1940.25);
    EXPECT_EQ(dian->m_dHeight, 9.0);
    EXPECT_EQ(dian->m_dRotation, 45.0);
    EXPECT_EQ(m_undoSteps, 1);
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(dian->m_dEast, 1050.0);
}

TEST_F(EntityDialogs, TextThatIsNotANumberIsRefused) {
    CDian *dian = m_doc->AddDian(0.0, 0, 1, 1050.0, 1950.0, 7.25, 0.0);
    ScriptedMessageBox boxes;
    EditAt({50, 50}, CPointPropDlg::IDD, [&](CDialog &dlg) {
        TypeText(dlg, CPointPropDlg::IDC_HEIGHT, L"七米");
        Click(dlg, IDOK);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(dlg.IsWindowVisible());
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(dian->m_dHeight, 7.25);
    EXPECT_EQ(m_undoSteps, 0);
}

TEST_F(EntityDialogs, ControlPointTextAndLineFieldsReadAndWriteBack) {
    CKzd *kzd = m_doc->AddKzd(131100.0, 3, 1, 1050.0, 1950.0, 3.0, L"K1");
    EditAt({50, 50}, CCtrlPointPropDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Text(dlg, CCtrlPointPropDlg::IDC_NAME), CString(L"K1"));
        EXPECT_EQ(Number(dlg, CCtrlPointPropDlg::IDC_HEIGHT), 3.0);
        TypeText(dlg, CCtrlPointPropDlg::IDC_NAME, L"K2");
        TypeText(dlg, CCtrlPointPropDlg::IDC_NORTH, L"1949");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(kzd->m_strName, CString(L"K2"));
    EXPECT_EQ(kzd->m_dNorth, 1949.0);
    EXPECT_EQ(kzd->m_nLayer, 3);

    CText *text = m_doc->AddText(0.0, 1, 1, 1100.0, 1850.0, 5.0, 0.0, L"桥");
    EditAt({102, 148}, CTextPropDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Text(dlg, CTextPropDlg::IDC_TEXT), CString(L"桥"));
        TypeText(dlg, CTextPropDlg::IDC_TEXT, L"新桥");
        TypeText(dlg, CTextPropDlg::IDC_ANGLE, L"90");
        TypeText(dlg, CTextPropDlg::IDC_HEIGHT, L"4");
        platform::testing::ChooseItem(dlg, CTextPropDlg::IDC_LAYER, 8);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(text->m_strText, CString(L"新桥"));
    EXPECT_EQ(text->m_dAngle, 90.0);
    EXPECT_EQ(text->m_dHeight, 4.0);
    EXPECT_EQ(text->m_nLayer, 8);

    CLine *line = m_doc->AddLine(0.0, 0, 1, {1010.0, 1700.0, 1.0}, {1190.0, 1700.0, 2.0});
    EditAt({100, 300}, IDD_LINE_ATTR, [](CDialog &dlg) {
        TypeText(dlg, IDC_LINE_END_H, L"2.5");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(line->m_end.height, 2.5);
    EXPECT_TRUE(m_doc->IsModified());
}

// Each properties dialog a tap opens lies whole on the program's screen, its title bar included.
TEST_F(EntityDialogs, EachPropertiesDialogOpensWholeOnTheScreen) {
    m_doc->AddDian(0.0, 0, 1, 1050.0, 1950.0, 7.25, 15.0);
    m_doc->AddText(0.0, 1, 1, 1100.0, 1850.0, 5.0, 0.0, L"桥");
    m_doc->AddLine(0.0, 0, 1, {1010.0, 1700.0, 1.0}, {1190.0, 1700.0, 2.0});
    struct Case {
        CPoint tap;
        UINT dialog;
    };
    const Case cases[] = {
        {{50, 50}, CPointPropDlg::IDD}, {{102, 148}, CTextPropDlg::IDD}, {{100, 300}, IDD_LINE_ATTR}};
    CRect screen;
    m_frame->GetWindowRect(&screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        CRect dialog, bar;
        EditAt(c.tap, c.dialog, [&](CDialog &dlg) {
            dlg.GetWindowRect(&dialog);
            bar = platform::testing::TitleBarRect(dlg);
            Click(dlg, IDCANCEL);
        });
        bar.UnionRect(bar, dialog);
        EXPECT_TRUE(bar.left >= screen.left && bar.top >= screen.top && bar.right <= screen.right &&
                    bar.bottom <= screen.bottom)
            << bar.left << "," << bar.top << ".." << bar.right << "," << bar.bottom << " on " << screen.right
            << "," << screen.bottom;
    }
}

// A control point's name and a map text go into the rows of the exchange file, where a ',' would begin a
// new field: such a text is refused where it is typed, and the entity keeps what it had.
TEST_F(EntityDialogs, NamesAndTextsThatWouldBreakAnExchangeRowAreRefused) {
    platform::testing::ScriptedMessageBox boxes;
    CKzd *kzd = m_doc->AddKzd(131100.0, 3, 1, 1050.0, 1950.0, 3.0, L"K1");
    EditAt({50, 50}, CCtrlPointPropDlg::IDD, [](CDialog &dlg) {
        TypeText(dlg, CCtrlPointPropDlg::IDC_NAME, L"K,2");
        Click(dlg, IDOK);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(kzd->m_strName, CString(L"K1"));
    CText *text = m_doc->AddText(0.0, 1, 1, 1100.0, 1850.0, 5.0, 0.0, L"桥");
    EditAt({102, 148}, CTextPropDlg::IDD, [](CDialog &dlg) {
        TypeText(dlg, CTextPropDlg::IDC_TEXT, L"新桥,\"北\"");
        Click(dlg, IDOK);
        TypeText(dlg, CTextPropDlg::IDC_TEXT, L"新桥");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(text->m_strText, CString(L"新桥"));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"文字不可含有逗号或引号，请重新输入!"));
    EXPECT_EQ(boxes.Shown()[1].text, CString(L"文字不可含有逗号或引号，请重新输入!"));
}

TEST_F(EntityDialogs, PolylineAndArcPointListsEditOneVertexAtATime) {
    PlineVertex v;
    v.east = 1020.0, v.north = 1980.0, v.height = 1.0;
    CPline *line = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
    v.east = 1120.0;
    line->AddVertex(v);
    {
        ModalDriver driver;
        driver.When(CPlinePropDlg::IDD, [](CDialog &dlg) {
            auto *list = static_cast<CListBox *>(dlg.GetDlgItem(CPlinePropDlg::IDC_POINTS));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetCount(), 2);
            CString first;
            list->GetText(0, first);
            EXPECT_EQ(first, CString(L"0:   1980.000     1020.000        1.000"));
            // A double tap on the second line, as the list reports it.
            list->SetCurSel(1);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPlinePropDlg::IDC_POINTS, LBN_DBLCLK),
                            LPARAM(list->GetSafeHwnd()));
            CString second;
            list->GetText(1, second);
            EXPECT_EQ(second, CString(L"1:   1980.000     1120.000        4.500"));
            Click(dlg, CPlinePropDlg::IDC_CLOSED);
            Click(dlg, IDOK);
        });
        driver.When(CCoordEditDlg::IDD, [](CDialog &edit) {
            EXPECT_FALSE(edit.GetDlgItem(CCoordEditDlg::IDC_CODE)->IsWindowVisible());
            TypeText(edit, CCoordEditDlg::IDC_HEIGHT, L"4.5");
            Click(edit, IDOK);
        });
        platform::testing::Tap(*m_view, CPoint(70, 20));
        EXPECT_EQ(driver.Opened().size(), 2u);
    }
    EXPECT_EQ(line->m_vertices[1].height, 4.5);
    EXPECT_EQ(line->m_vertices[0].height, 1.0);
    EXPECT_EQ(line->m_nClosed, 0); // two vertices cannot close
    EXPECT_EQ(m_doc->GetUndoLog().GetPosition(), 0);
    CArc *arc = m_doc->AddArc(164100.0, 0, 1, {1150.0, 1800.0, 0.0}, {1170.0, 1820.0, 0.0},
                              {1190.0, 1800.0, 0.0}, 1, 0, 0);
    EditAt({170, 180}, CArcPropDlg::IDD, [](CDialog &dlg) {
        Click(dlg, CArcPropDlg::IDC_REVERSE);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(arc->m_nReverse, 1);
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(arc->m_nReverse, 0);
}

TEST_F(EntityDialogs, ASurveyPointIsEditedInTheCoordinateEditor) {
    g_nPointLabelMode = 2;
    CSurveyPoint p;
    p.number = 3;
    p.east = 1080.0, p.north = 1920.0, p.height = 5.0;
    p.code = L"JD";
    g_surveyPoints.Add(p);
    EditAt({80, 80}, CCoordEditDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Text(dlg, CCoordEditDlg::IDC_CODE), CString(L"JD"));
        TypeText(dlg, CCoordEditDlg::IDC_HEIGHT, L"6.5");
        TypeText(dlg, CCoordEditDlg::IDC_CODE, L"JD2");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(g_surveyPoints[0].height, 6.5);
    EXPECT_EQ(g_surveyPoints[0].code, CString(L"JD2"));
    EXPECT_TRUE(m_doc->IsModified());
    g_surveyPoints.RemoveAll();
}

} // namespace
