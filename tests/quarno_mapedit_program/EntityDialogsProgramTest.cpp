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
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListBox.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/EntityPropDialogs.h"
#include "quarno/view/MapEditDialogs.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/KeyedEntry.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <optional>
#include <vector>

namespace {
namespace entity_dialogs_program_test {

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
        PrepareView();
    }
    // The view at 1 m a pixel with its top left corner at (kLeft, kTop), every layer shown, no snapping, the
    // properties tool chosen with its button on the command bar, the map unedited.
    void PrepareView() {
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = kLeft;
        g_dMapTop = g_dPrevMapTop = kTop;
        g_nPickRadius = 5;
        for (SHORT &v : g_layerVisible)
            v = 1;
        m_doc->m_graph.EndOsnap = m_doc->m_graph.MinOsnap = 0;
        m_doc->m_graph.LineOsnapMid = m_doc->m_graph.LineOsnapVer = 0;
        TapToolButton(*m_frame, ID_DRAW_TOOL_BUTTON);
        EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolDrawButton);
        m_doc->SetModifiedFlag(FALSE);
    }
    // Whether the map shows at pixel p (under the bars above and below it the stylus reaches other windows).
    bool OnTheMap(CPoint p) const {
        CRect client;
        m_view->GetClientRect(&client);
        return m_view->IsWindowVisible() && client.PtInRect(p);
    }
    // Taps the entity at pixel p with the properties tool, the dialog served by script.
    void EditAt(CPoint p, UINT dialog, ModalDriver::Script script) {
        ModalDriver driver;
        driver.When(dialog, std::move(script));
        const int before = m_doc->GetUndoLog().GetPosition();
        EXPECT_TRUE(OnTheMap(p)) << "the map does not show at " << p.x << "," << p.y;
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
        EXPECT_TRUE(TypeText(dlg, CPointPropDlg::IDC_EAST, L"1060.5"));
        EXPECT_TRUE(TypeText(dlg, CPointPropDlg::IDC_NORTH, L"1940.25"));
        EXPECT_TRUE(TypeText(dlg, CPointPropDlg::IDC_HEIGHT, L"9"));
        EXPECT_TRUE(TypeText(dlg, CPointPropDlg::IDC_ROTATION, L"45"));
        EXPECT_TRUE(Click(dlg, IDOK));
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
        EXPECT_TRUE(TypeText(dlg, CPointPropDlg::IDC_HEIGHT, L"七米"));
        EXPECT_TRUE(Click(dlg, IDOK));
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_TRUE(Click(dlg, IDCANCEL));
    });
    EXPECT_EQ(dian->m_dHeight, 7.25);
    EXPECT_EQ(m_undoSteps, 0);
}

TEST_F(EntityDialogs, ControlPointTextAndLineFieldsReadAndWriteBack) {
    CKzd *kzd = m_doc->AddKzd(131100.0, 3, 1, 1050.0, 1950.0, 3.0, L"K1");
    EditAt({50, 50}, CCtrlPointPropDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Text(dlg, CCtrlPointPropDlg::IDC_NAME), CString(L"K1"));
        EXPECT_EQ(Number(dlg, CCtrlPointPropDlg::IDC_HEIGHT), 3.0);
        EXPECT_TRUE(TypeText(dlg, CCtrlPointPropDlg::IDC_NAME, L"K2"));
        EXPECT_TRUE(TypeText(dlg, CCtrlPointPropDlg::IDC_NORTH, L"1949"));
        EXPECT_TRUE(Click(dlg, IDOK));
    });
    EXPECT_EQ(kzd->m_strName, CString(L"K2"));
    EXPECT_EQ(kzd->m_dNorth, 1949.0);
    EXPECT_EQ(kzd->m_nLayer, 3);

    CText *text = m_doc->AddText(0.0, 1, 1, 1100.0, 1850.0, 5.0, 0.0, L"桥");
    EditAt({102, 148}, CTextPropDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Text(dlg, CTextPropDlg::IDC_TEXT), CString(L"桥"));
        EXPECT_TRUE(TypeText(dlg, CTextPropDlg::IDC_TEXT, L"新桥"));
        EXPECT_TRUE(TypeText(dlg, CTextPropDlg::IDC_ANGLE, L"90"));
        EXPECT_TRUE(TypeText(dlg, CTextPropDlg::IDC_HEIGHT, L"4"));
        EXPECT_TRUE(platform::testing::ChooseItem(dlg, CTextPropDlg::IDC_LAYER, 8));
        EXPECT_TRUE(Click(dlg, IDOK));
    });
    EXPECT_EQ(text->m_strText, CString(L"新桥"));
    EXPECT_EQ(text->m_dAngle, 90.0);
    EXPECT_EQ(text->m_dHeight, 4.0);
    EXPECT_EQ(text->m_nLayer, 8);

    CLine *line = m_doc->AddLine(0.0, 0, 1, {1010.0, 1870.0, 1.0}, {1190.0, 1870.0, 2.0});
    EditAt({100, 130}, IDD_LINE_ATTR, [](CDialog &dlg) {
        EXPECT_TRUE(TypeText(dlg, IDC_LINE_END_H, L"2.5"));
        EXPECT_TRUE(Click(dlg, IDOK));
    });
    EXPECT_EQ(line->m_end.height, 2.5);
    EXPECT_TRUE(m_doc->IsModified());
}

// Every number field of the entity dialogs goes into the map file. A value typed there is refused where
// it is typed with the class library's message, or it is on the map after a save and the next start as it
// was typed: an angle beyond a whole turn (the file's 4-byte float makes 1e39 an infinity, and the entity
// would be left out at the next opening), a text height that is no length, a place beyond any map, an
// empty field. One entity a field, each tapped with the properties tool and typed at with the keys.
TEST_F(EntityDialogs, EveryNumberFieldIsRefusedOrKeptAcrossARestartAsTyped) {
    using Read = std::function<double(CQuarnoDoc &, int)>;
    enum Range { Place, Angle, TextHeight };
    struct Field {
        const char *name;
        int type;    // entity type of the field's entity
        UINT dialog; // the dialog the tap opens
        int id;      // the field, in that dialog or (for a vertex) in the coordinate editor
        bool vertex; // a point of the entity's list, edited in the coordinate editor
        Range range;
        Read read;
    };
    const auto dian = [](CQuarnoDoc &d, int i) {
        return static_cast<CDian *>(d.GetEntity(MapEntityDian, i));
    };
    const auto kzd = [](CQuarnoDoc &d, int i) { return static_cast<CKzd *>(d.GetEntity(MapEntityKzd, i)); };
    const auto text = [](CQuarnoDoc &d, int i) {
        return static_cast<CText *>(d.GetEntity(MapEntityText, i));
    };
    const auto line = [](CQuarnoDoc &d, int i) {
        return static_cast<CLine *>(d.GetEntity(MapEntityLine, i));
    };
    const auto arc = [](CQuarnoDoc &d, int i) { return static_cast<CArc *>(d.GetEntity(MapEntityArc, i)); };
    const auto pline = [](CQuarnoDoc &d, int i) {
        return static_cast<CPline *>(d.GetEntity(MapEntityPline, i));
    };
    using P = CPointPropDlg;
    using K = CCtrlPointPropDlg;
    using T = CTextPropDlg;
    using E = CCoordEditDlg;
    const Field fields[] = {
        {"point rotation", MapEntityDian, P::IDD, P::IDC_ROTATION, false, Angle,
         [&](CQuarnoDoc &d, int i) { return dian(d, i)->m_dRotation; }},
        {"point X", MapEntityDian, P::IDD, P::IDC_NORTH, false, Place,
         [&](CQuarnoDoc &d, int i) { return dian(d, i)->m_dNorth; }},
        {"point Y", MapEntityDian, P::IDD, P::IDC_EAST, false, Place,
         [&](CQuarnoDoc &d, int i) { return dian(d, i)->m_dEast; }},
        {"point height", MapEntityDian, P::IDD, P::IDC_HEIGHT, false, Place,
         [&](CQuarnoDoc &d, int i) { return dian(d, i)->m_dHeight; }},
        {"control point X", MapEntityKzd, K::IDD, K::IDC_NORTH, false, Place,
         [&](CQuarnoDoc &d, int i) { return kzd(d, i)->m_dNorth; }},
        {"control point Y", MapEntityKzd, K::IDD, K::IDC_EAST, false, Place,
         [&](CQuarnoDoc &d, int i) { return kzd(d, i)->m_dEast; }},
        {"control point height", MapEntityKzd, K::IDD, K::IDC_HEIGHT, false, Place,
         [&](CQuarnoDoc &d, int i) { return kzd(d, i)->m_dHeight; }},
        {"text height", MapEntityText, T::IDD, T::IDC_HEIGHT, false, TextHeight,
         [&](CQuarnoDoc &d, int i) { return text(d, i)->m_dHeight; }},
        {"text angle", MapEntityText, T::IDD, T::IDC_ANGLE, false, Angle,
         [&](CQuarnoDoc &d, int i) { return text(d, i)->m_dAngle; }},
        {"segment start X", MapEntityLine, IDD_LINE_ATTR, IDC_LINE_START_X, false, Place,
         [&](CQuarnoDoc &d, int i) { return line(d, i)->m_start.y; }},
        {"segment start Y", MapEntityLine, IDD_LINE_ATTR, IDC_LINE_START_Y, false, Place,
         [&](CQuarnoDoc &d, int i) { return line(d, i)->m_start.x; }},
        {"segment start height", MapEntityLine, IDD_LINE_ATTR, IDC_LINE_START_H, false, Place,
         [&](CQuarnoDoc &d, int i) { return line(d, i)->m_start.height; }},
        {"segment end X", MapEntityLine, IDD_LINE_ATTR, IDC_LINE_END_X, false, Place,
         [&](CQuarnoDoc &d, int i) { return line(d, i)->m_end.y; }},
        {"segment end Y", MapEntityLine, IDD_LINE_ATTR, IDC_LINE_END_Y, false, Place,
         [&](CQuarnoDoc &d, int i) { return line(d, i)->m_end.x; }},
        {"segment end height", MapEntityLine, IDD_LINE_ATTR, IDC_LINE_END_H, false, Place,
         [&](CQuarnoDoc &d, int i) { return line(d, i)->m_end.height; }},
        {"arc start X", MapEntityArc, CArcPropDlg::IDD, E::IDC_NORTH, true, Place,
         [&](CQuarnoDoc &d, int i) { return arc(d, i)->m_p1.y; }},
        {"arc start Y", MapEntityArc, CArcPropDlg::IDD, E::IDC_EAST, true, Place,
         [&](CQuarnoDoc &d, int i) { return arc(d, i)->m_p1.x; }},
        {"arc start height", MapEntityArc, CArcPropDlg::IDD, E::IDC_HEIGHT, true, Place,
         [&](CQuarnoDoc &d, int i) { return arc(d, i)->m_p1.height; }},
        {"polyline vertex X", MapEntityPline, CPlinePropDlg::IDD, E::IDC_NORTH, true, Place,
         [&](CQuarnoDoc &d, int i) { return pline(d, i)->m_vertices[0].north; }},
        {"polyline vertex Y", MapEntityPline, CPlinePropDlg::IDD, E::IDC_EAST, true, Place,
         [&](CQuarnoDoc &d, int i) { return pline(d, i)->m_vertices[0].east; }},
        {"polyline vertex height", MapEntityPline, CPlinePropDlg::IDD, E::IDC_HEIGHT, true, Place,
         [&](CQuarnoDoc &d, int i) { return pline(d, i)->m_vertices[0].height; }},
    };
    const CString kPlaceRange = L"请输入一个介于 -1000000000 和 1000000000 之间的数。";
    const CString kAngleRange = L"请输入一个介于 -360 和 360 之间的数。";
    const CString kHeightRange = L"请输入一个介于 0.001 和 1000000000 之间的数。";
    const CString kNotANumber = L"请输入一个数字。";
    // What each range makes of each value typed: the refusal, or nothing (kept as typed).
    const auto refusal = [&](Range range, const CString &typed) -> std::optional<CString> {
        if (typed.IsEmpty())
            return kNotANumber;
        const double v = std::wcstod(typed.GetString(), nullptr);
        switch (range) {
        case Place:
            return std::fabs(v) <= 1e9 ? std::nullopt : std::optional<CString>(kPlaceRange);
        case Angle:
            return std::fabs(v) <= 360 ? std::nullopt : std::optional<CString>(kAngleRange);
        case TextHeight:
            return v >= 0.001 && v <= 1e9 ? std::nullopt : std::optional<CString>(kHeightRange);
        }
        return std::nullopt;
    };

    for (const CString &typed : {CString(L"1e39"), CString(L"-5"), CString(L"1e9"), CString()}) {
        SCOPED_TRACE(platform::ToUtf8(typed.GetString()));
        // One entity a field, each where a tap finds it alone (the view is 1 m a pixel): its pixel, on the
        // map between the bars.
        m_doc->DeleteContents();
        std::vector<CPoint> taps;
        std::vector<int> indexes;
        int count[MapEntityLine + 1] = {};
        for (const Field &f : fields) {
            const int k = count[f.type]++;
            indexes.push_back(k);
            const double x = 20 + 40 * k;
            switch (f.type) {
            case MapEntityDian:
                m_doc->AddDian(0.0, 0, 1, kLeft + x, kTop - 15, 7.25, 15.0);
                taps.emplace_back(int(x), 15);
                break;
            case MapEntityKzd:
                m_doc->AddKzd(131100.0, 3, 1, kLeft + x, kTop - 40, 3.0, L"");
                taps.emplace_back(int(x), 40);
                break;
            case MapEntityText:
                m_doc->AddText(0.0, 1, 1, kLeft + x, kTop - 65, 5.0, 0.0, L"桥");
                taps.emplace_back(int(x), 65);
                break;
            case MapEntityLine:
                m_doc->AddLine(0.0, 0, 1, {kLeft + x - 10, kTop - 90, 1.0}, {kLeft + x + 10, kTop - 90, 2.0});
                taps.emplace_back(int(x), 90);
                break;
            case MapEntityArc:
                m_doc->AddArc(164100.0, 0, 1, {kLeft + x - 8, kTop - 125, 0.0}, {kLeft + x, kTop - 117, 0.0},
                              {kLeft + x + 8, kTop - 125, 0.0}, 1, 0, 0);
                taps.emplace_back(int(x), 117);
                break;
            default: {
                PlineVertex v;
                v.east = kLeft + x - 10, v.north = kTop - 145, v.height = 1.0;
                CPline *l = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
                v.east = kLeft + x + 10;
                l->AddVertex(v);
                taps.emplace_back(int(x), 145);
            }
            }
        }
        m_doc->SetModifiedFlag(TRUE); // the map is saved as the program closes, also with no field taken
        m_view->Invalidate();
        platform::testing::ProcessEvents();

        std::vector<std::optional<CString>> expected;
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            const Field &f = fields[i];
            SCOPED_TRACE(f.name);
            expected.push_back(refusal(f.range, typed));
            ScriptedMessageBox boxes;
            ModalDriver driver;
            // Types into the field and taps OK; a refused field keeps its dialog open, which X then closes.
            const auto enter = [&](CDialog &dlg) {
                quarno_test::TypeKeys(dlg, f.id, typed);
                quarno_test::TapButton(dlg, IDOK);
                if (dlg.IsWindowVisible())
                    quarno_test::TapButton(dlg, IDCANCEL);
            };
            if (f.vertex) {
                driver.When(f.dialog, [&](CDialog &dlg) {
                    EXPECT_TRUE(platform::testing::DoubleTapItem(dlg, CArcPropDlg::IDC_POINTS, 0));
                    quarno_test::TapButton(dlg, IDOK);
                });
                driver.When(CCoordEditDlg::IDD, enter);
            } else {
                driver.When(f.dialog, enter);
            }
            EXPECT_TRUE(OnTheMap(taps[i])) << "the map does not show at " << taps[i].x << "," << taps[i].y;
            platform::testing::TapAt(*m_view, taps[i]);
            EXPECT_EQ(driver.Opened().size(), f.vertex ? 2u : 1u);
            EXPECT_TRUE(driver.Unexpected().empty());
            EXPECT_TRUE(driver.LeftOpen().empty());
            std::vector<CString> shown;
            for (const auto &box : boxes.Shown())
                shown.push_back(box.text);
            EXPECT_EQ(shown,
                      expected.back() ? std::vector<CString>{*expected.back()} : std::vector<CString>{});
        }

        // Saved as the program closes, read as it starts again.
        Quit();
        Start();
        ASSERT_NE(m_doc, nullptr);
        PrepareView();
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            const Field &f = fields[i];
            SCOPED_TRACE(f.name);
            ASSERT_NE(m_doc->GetEntity(f.type, indexes[i]), nullptr) << "left out at the opening";
            if (!expected[i]) {
                EXPECT_EQ(f.read(*m_doc, indexes[i]), std::wcstod(typed.GetString(), nullptr));
            }
        }
    }
}

// Each properties dialog a tap opens lies whole on the program's screen, its title bar included.
TEST_F(EntityDialogs, EachPropertiesDialogOpensWholeOnTheScreen) {
    m_doc->AddDian(0.0, 0, 1, 1050.0, 1950.0, 7.25, 15.0);
    m_doc->AddText(0.0, 1, 1, 1100.0, 1850.0, 5.0, 0.0, L"桥");
    m_doc->AddLine(0.0, 0, 1, {1010.0, 1870.0, 1.0}, {1190.0, 1870.0, 2.0});
    struct Case {
        CPoint tap;
        UINT dialog;
    };
    const Case cases[] = {
        {{50, 50}, CPointPropDlg::IDD}, {{102, 148}, CTextPropDlg::IDD}, {{100, 130}, IDD_LINE_ATTR}};
    CRect screen;
    m_frame->GetWindowRect(&screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        CRect dialog, bar;
        EditAt(c.tap, c.dialog, [&](CDialog &dlg) {
            dlg.GetWindowRect(&dialog);
            bar = platform::testing::TitleBarRect(dlg);
            EXPECT_TRUE(Click(dlg, IDCANCEL));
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
        EXPECT_TRUE(TypeText(dlg, CCtrlPointPropDlg::IDC_NAME, L"K,2"));
        EXPECT_TRUE(Click(dlg, IDOK));
        EXPECT_TRUE(Click(dlg, IDCANCEL));
    });
    EXPECT_EQ(kzd->m_strName, CString(L"K1"));
    CText *text = m_doc->AddText(0.0, 1, 1, 1100.0, 1850.0, 5.0, 0.0, L"桥");
    EditAt({102, 148}, CTextPropDlg::IDD, [](CDialog &dlg) {
        EXPECT_TRUE(TypeText(dlg, CTextPropDlg::IDC_TEXT, L"新桥,\"北\""));
        EXPECT_TRUE(Click(dlg, IDOK));
        EXPECT_TRUE(TypeText(dlg, CTextPropDlg::IDC_TEXT, L"新桥"));
        EXPECT_TRUE(Click(dlg, IDOK));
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
            // A double tap on the second line opens it in the coordinate editor.
            EXPECT_TRUE(platform::testing::DoubleTapItem(dlg, CPlinePropDlg::IDC_POINTS, 1));
            CString second;
            list->GetText(1, second);
            EXPECT_EQ(second, CString(L"1:   1980.000     1120.000        4.500"));
            EXPECT_TRUE(Click(dlg, CPlinePropDlg::IDC_CLOSED));
            EXPECT_TRUE(Click(dlg, IDOK));
        });
        driver.When(CCoordEditDlg::IDD, [](CDialog &edit) {
            EXPECT_FALSE(edit.GetDlgItem(CCoordEditDlg::IDC_CODE)->IsWindowVisible());
            EXPECT_TRUE(TypeText(edit, CCoordEditDlg::IDC_HEIGHT, L"4.5"));
            EXPECT_TRUE(Click(edit, IDOK));
        });
        platform::testing::Tap(*m_view, CPoint(70, 20));
        EXPECT_EQ(driver.Opened().size(), 2u);
    }
    EXPECT_EQ(line->m_vertices[1].height, 4.5);
    EXPECT_EQ(line->m_vertices[0].height, 1.0);
    EXPECT_EQ(line->m_nClosed, 0); // two vertices cannot close
    EXPECT_EQ(m_doc->GetUndoLog().GetPosition(), 0);
    CArc *arc = m_doc->AddArc(164100.0, 0, 1, {1150.0, 1880.0, 0.0}, {1170.0, 1900.0, 0.0},
                              {1190.0, 1880.0, 0.0}, 1, 0, 0);
    EditAt({170, 100}, CArcPropDlg::IDD, [](CDialog &dlg) {
        EXPECT_TRUE(Click(dlg, CArcPropDlg::IDC_REVERSE));
        EXPECT_TRUE(Click(dlg, IDOK));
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
        EXPECT_TRUE(TypeText(dlg, CCoordEditDlg::IDC_HEIGHT, L"6.5"));
        EXPECT_TRUE(TypeText(dlg, CCoordEditDlg::IDC_CODE, L"JD2"));
        EXPECT_TRUE(Click(dlg, IDOK));
    });
    EXPECT_EQ(g_surveyPoints[0].height, 6.5);
    EXPECT_EQ(g_surveyPoints[0].code, CString(L"JD2"));
    EXPECT_TRUE(m_doc->IsModified());
    g_surveyPoints.RemoveAll();
}

} // namespace entity_dialogs_program_test
} // namespace
