// The drawing and editing tools of the running program's map view, driven as a surveyor drives them: tool
// buttons tapped with the stylus, taps and drags on the map, dialogs answered through the modal driver.
// Each sequence is checked by what it leaves in the document: the entities, the undo history and the
// map-edited mark.
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CText.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CSlopeDlg.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/MapEditDialogs.h"
#include "tests/HandInput.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

// Pixel (x, y) of the view is the map point (1000 + x, 2000 - y).
constexpr double kMapLeft = 1000.0;
constexpr double kMapTop = 2000.0;

class MapTools : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        CGraphSettings &graph = m_doc->m_graph;
        graph.ToolBarOperation = graph.ToolBarDraw = graph.ToolBarEdit = graph.ToolBarGps = 1;
        m_frame->LayoutBars(1, 1, 1, 1);
        graph.EndOsnap = graph.MinOsnap = graph.LineOsnapMid = graph.LineOsnapVer = 0;
        g_nPickRadius = 5;
        for (SHORT &v : g_layerVisible)
            v = 1;
        UseCode(164100.0, 0, 1);
        m_doc->SetModifiedFlag(FALSE);
        SetMapping();
    }

    static void SetMapping() {
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = kMapLeft;
        g_dMapTop = g_dPrevMapTop = kMapTop;
    }

    static void UseCode(double code, SHORT layer, SHORT kind) {
        g_curCode = {};
        g_curCode.code = code;
        g_curCode.layer = layer;
        g_curCode.kind = kind;
    }

    // Taps the tool bar button of a command as the stylus does.
    void ToolButton(UINT id) {
        TapToolButton(*m_frame, id);
        SetMapping();
    }

    // A tap on the map where it shows (under the tool bars above and the information bar below it the
    // stylus reaches other windows).
    void Tap(int x, int y) {
        EXPECT_TRUE(OnTheMap({x, y})) << "the map does not show at " << x << "," << y;
        platform::testing::Tap(*m_view, CPoint(x, y));
    }
    bool OnTheMap(CPoint p) const {
        CRect client;
        m_view->GetClientRect(&client);
        return m_view->IsWindowVisible() && client.PtInRect(p);
    }
    void Drag(CPoint from, std::initializer_list<CPoint> path) {
        EXPECT_TRUE(OnTheMap(from)) << "the map does not show at " << from.x << "," << from.y;
        platform::testing::PressStylus(*m_view, from);
        for (CPoint p : path)
            platform::testing::MoveStylus(*m_view, p, true);
        platform::testing::ReleaseStylus(*m_view, *(path.end() - 1));
    }

    int Live(int type) const { return m_doc->GetEntities().CountLive(type); }
    int UndoSteps() const { return m_doc->GetUndoLog().GetPosition() + 1; }
    template <typename T> T *Last(int type) const {
        return dynamic_cast<T *>(m_doc->GetEntity(type, m_doc->GetLastIndex(type)));
    }
    // A polyline through pixels, made directly in the document (as a loaded map holds it).
    CPline *MakePline(std::initializer_list<CPoint> pixels, WORD closed = 0) {
        CPline *line = nullptr;
        for (CPoint p : pixels) {
            PlineVertex v;
            v.east = kMapLeft + p.x;
            v.north = kMapTop - p.y;
            if (!line)
                line = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
            else
                line->AddVertex(v);
        }
        line->m_nClosed = closed;
        m_doc->LogEdit(1, 3, m_doc->GetLastIndex(3));
        m_doc->SetModifiedFlag(FALSE);
        return line;
    }
    // Undoes every step and redoes them again; the map must come back as it was.
    void ExpectUndoRedoRoundTrip(int type, int liveAfter, int liveBefore) {
        const int steps = UndoSteps();
        for (int i = 0; i < steps; ++i)
            ASSERT_EQ(m_doc->Undo(), 1);
        EXPECT_EQ(Live(type), liveBefore);
        for (int i = 0; i < steps; ++i)
            ASSERT_EQ(m_doc->Redo(), 1);
        EXPECT_EQ(Live(type), liveAfter);
    }
};

TEST_F(MapTools, ToolButtonsToggleAndShowTheirTool) {
    CToolBar &draw = m_frame->GetDrawBar();
    ToolButton(ID_TOOL_PLINE);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolPline);
    EXPECT_TRUE(draw.IsButtonPressed(ID_TOOL_PLINE));
    ToolButton(ID_TOOL_CIRCLE);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolCircle);
    EXPECT_FALSE(draw.IsButtonPressed(ID_TOOL_PLINE));
    EXPECT_TRUE(draw.IsButtonPressed(ID_TOOL_CIRCLE));
    ToolButton(ID_TOOL_CIRCLE);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    EXPECT_FALSE(draw.IsButtonPressed(ID_TOOL_CIRCLE));
    ToolButton(ID_TOOL_MOVE);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolMove);
    EXPECT_TRUE(m_frame->GetEditBar().IsButtonPressed(ID_TOOL_MOVE));
    ToolButton(ID_TOOL_RESET);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    EXPECT_FALSE(m_frame->GetEditBar().IsButtonPressed(ID_TOOL_MOVE));
    // The point tool lists point codes, a line tool line codes.
    ToolButton(ID_TOOL_CLOSED_PLINE);
    EXPECT_EQ(g_nCodeListKind, kLineCodeList);
    ToolButton(ID_TOOL_POINT);
    EXPECT_EQ(g_nCodeListKind, kPointCodeList);
}

TEST_F(MapTools, DrawingToolsBuildTheirEntitiesFromTaps) {
    struct Case {
        const char *what;
        UINT tool;
        SHORT kind;
        std::vector<CPoint> taps;
        int type;
        int created;
        int undoSteps;
        int messages;
    };
    const Case cases[] = {
        {"point", ID_TOOL_POINT, 1, {{50, 50}}, 1, 1, 1, 0},
        {"control point", ID_TOOL_POINT, 3, {{50, 50}}, 2, 1, 1, 0},
        {"open polyline, a repeated tap ignored",
         ID_TOOL_PLINE,
         1,
         {{10, 10}, {60, 10}, {60, 10}, {60, 60}},
         3,
         1,
         3,
         0},
        {"two-point symbol ends with its second point",
         ID_TOOL_PLINE,
         6,
         {{10, 10}, {60, 10}, {60, 60}},
         3,
         2,
         3,
         0},
        {"closed polyline", ID_TOOL_CLOSED_PLINE, 1, {{10, 10}, {60, 10}, {60, 60}}, 3, 1, 3, 0},
        {"circle", ID_TOOL_CIRCLE, 1, {{10, 50}, {50, 10}, {90, 50}}, 4, 1, 1, 0},
        {"arc", ID_TOOL_ARC, 1, {{10, 50}, {50, 10}, {90, 50}}, 5, 1, 1, 0},
        {"circle through collinear points", ID_TOOL_CIRCLE, 1, {{10, 10}, {20, 10}, {30, 10}}, 4, 0, 0, 1},
        {"same point twice", ID_TOOL_ARC, 1, {{10, 10}, {10, 10}}, 5, 0, 0, 1},
        {"parallelogram", ID_TOOL_PARALLELOGRAM, 1, {{10, 10}, {60, 10}, {70, 40}}, 3, 1, 1, 0},
        {"parallelogram of collinear points",
         ID_TOOL_PARALLELOGRAM,
         1,
         {{10, 10}, {60, 10}, {90, 10}},
         3,
         0,
         0,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBox boxes;
        m_doc->OnNewDocument();
        SetMapping();
        m_doc->SetModifiedFlag(FALSE);
        ToolButton(c.tool);
        UseCode(c.kind == 3 ? 131100.0 : 164100.0, c.kind == 3 ? 3 : 0, c.kind);
        for (CPoint p : c.taps)
            Tap(p.x, p.y);
        EXPECT_EQ(Live(c.type), c.created);
        EXPECT_EQ(UndoSteps(), c.undoSteps);
        EXPECT_EQ(int(boxes.Shown().size()), c.messages);
        EXPECT_TRUE(m_doc->IsModified());
        ExpectUndoRedoRoundTrip(c.type, c.created, 0);
        ToolButton(ID_TOOL_RESET);
    }
}

TEST_F(MapTools, DrawnGeometryIsWhereTheStylusWas) {
    ToolButton(ID_TOOL_PLINE);
    for (CPoint p : {CPoint(10, 10), CPoint(60, 10), CPoint(60, 60)})
        Tap(p.x, p.y);
    CPline *line = Last<CPline>(3);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetVertexCount(), 3);
    EXPECT_EQ(line->m_vertices[2].east, 1060.0);
    EXPECT_EQ(line->m_vertices[2].north, 1940.0);
    EXPECT_EQ(line->m_nClosed, 0);
    // One undo takes back the last point only.
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(line->GetVertexCount(), 2);

    ToolButton(ID_TOOL_PARALLELOGRAM);
    for (CPoint p : {CPoint(10, 80), CPoint(60, 80), CPoint(70, 110)})
        Tap(p.x, p.y);
    CPline *figure = Last<CPline>(3);
    ASSERT_EQ(figure->GetVertexCount(), 4);
    EXPECT_EQ(figure->m_nClosed, 1);
    EXPECT_EQ(figure->m_vertices[3].east, 1020.0); // P1 + P3 - P2
    EXPECT_EQ(figure->m_vertices[3].north, 1890.0);

    ToolButton(ID_TOOL_POINT);
    UseCode(131100.0, 3, 3);
    Tap(150, 120);
    CKzd *kzd = Last<CKzd>(2);
    ASSERT_NE(kzd, nullptr);
    EXPECT_EQ(kzd->m_strName, CString(L"B 15"));
    EXPECT_EQ(kzd->m_dEast, 1150.0);
}

TEST_F(MapTools, AClosedLayerIsOpenedOnlyWhenTheSurveyorAgrees) {
    g_layerVisible[0] = 0;
    ToolButton(ID_TOOL_POINT);
    {
        ModalDriver driver;
        driver.When(CMessageDlg::IDD, [](CDialog &dlg) {
            CString line;
            dlg.GetDlgItemText(CMessageDlg::IDC_LINE1, line);
            EXPECT_EQ(line, CString(L"需要加入的图层尚未打开！"));
            Click(dlg, IDCANCEL);
        });
        Tap(50, 50);
    }
    EXPECT_EQ(Live(1), 0);
    EXPECT_EQ(g_layerVisible[0], 0);
    EXPECT_TRUE(m_doc->IsModified());
    {
        ModalDriver driver;
        driver.When(CMessageDlg::IDD, [](CDialog &dlg) { Click(dlg, IDOK); });
        Tap(50, 50);
    }
    EXPECT_EQ(Live(1), 1);
    EXPECT_EQ(g_layerVisible[0], 1);
}

// A point drawn with the stylus near a wall snaps to the wall's end or middle only while the wall is on
// the screen: a wall on a hidden layer draws nothing and gives nothing to snap to, as it gives nothing to
// the editing tools.
TEST_F(MapTools, APointSnapsOnlyToWallsThatAreShown) {
    CPline *wall = MakePline({{20, 50}, {120, 50}});
    wall->m_nLayer = 3;
    struct Case {
        const char *snap;
        SHORT EndOsnap, LineOsnapMid;
        CPoint tap;
        double snappedEast; // of the point drawn while the layer is shown
    };
    const Case cases[] = {{"end", 1, 0, {118, 53}, 1120.0}, {"middle", 0, 1, {60, 52}, 1070.0}};
    for (const Case &c : cases) {
        for (const SHORT shown : {SHORT(1), SHORT(0)}) {
            SCOPED_TRACE(testing::Message() << c.snap << (shown ? ", layer shown" : ", layer hidden"));
            m_doc->m_graph.EndOsnap = c.EndOsnap;
            m_doc->m_graph.LineOsnapMid = c.LineOsnapMid;
            g_layerVisible[3] = shown;
            ToolButton(ID_TOOL_POINT);
            Tap(c.tap.x, c.tap.y);
            CDian *point = Last<CDian>(1);
            ASSERT_NE(point, nullptr);
            EXPECT_EQ(point->m_dEast, shown ? c.snappedEast : kMapLeft + c.tap.x);
            EXPECT_EQ(point->m_dNorth, shown ? 1950.0 : kMapTop - c.tap.y);
            ToolButton(ID_TOOL_POINT); // off again
            // Out of the way of the next case's end snap.
            point->m_nDeleted = 1;
            m_doc->GetEntities().InvalidateIndex();
        }
    }
}

TEST_F(MapTools, TheTextToolPlacesTheTextOfItsDialog) {
    {
        ModalDriver driver;
        driver.When(CTextPropDlg::IDD, [](CDialog &dlg) {
            TypeText(dlg, CTextPropDlg::IDC_TEXT, L"桥");
            TypeText(dlg, CTextPropDlg::IDC_HEIGHT, L"2.5");
            TypeText(dlg, CTextPropDlg::IDC_ANGLE, L"30");
            Click(dlg, IDOK);
        });
        ToolButton(ID_TOOL_TEXT);
    }
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolText);
    EXPECT_TRUE(m_frame->GetDrawBar().IsButtonPressed(ID_TOOL_TEXT));
    Tap(40, 40);
    CText *text = Last<CText>(6);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_strText, CString(L"桥"));
    EXPECT_EQ(text->m_dHeight, 2.5);
    EXPECT_EQ(text->m_dAngle, 30.0);
    EXPECT_EQ(text->m_dEast, 1040.0);
    // Typed text that is not a number keeps the dialog open with the platform's message.
    ToolButton(ID_TOOL_TEXT);
    {
        ModalDriver driver;
        ScriptedMessageBox boxes;
        driver.When(CTextPropDlg::IDD, [&](CDialog &dlg) {
            TypeText(dlg, CTextPropDlg::IDC_HEIGHT, L"abc");
            Click(dlg, IDOK);
            EXPECT_EQ(boxes.Shown().size(), 1u);
            EXPECT_TRUE(dlg.IsWindowVisible());
            Click(dlg, IDCANCEL);
        });
        ToolButton(ID_TOOL_TEXT);
    }
    EXPECT_EQ(m_doc->m_dTextHeight, 2.5);
}

TEST_F(MapTools, ASurveyPointChosenByNumberGoesToTheDrawingTool) {
    CSurveyPoint p;
    p.number = 7;
    p.name = L"K7";
    p.east = 1234.5, p.north = 1876.25, p.height = 12.0;
    g_surveyPoints.Add(p);
    ToolButton(ID_TOOL_POINT);
    ModalDriver driver;
    driver.When(149, [](CDialog &dlg) {
        TypeText(dlg, 1077, L"K7");
        Click(dlg, IDOK);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_SELECT_POINT_BY_NAME));
    CDian *dian = Last<CDian>(1);
    ASSERT_NE(dian, nullptr);
    EXPECT_EQ(dian->m_dEast, 1234.5);
    EXPECT_EQ(dian->m_dNorth, 1876.25);
    EXPECT_EQ(dian->m_dHeight, 12.0);
    g_surveyPoints.RemoveAll();
}

TEST_F(MapTools, ALineDrawnPointByPointIsUndoneOnePointAPressFromTheToolBar) {
    struct Case {
        const char *what;
        int logLimit; // bytes the undo log takes; 0: the program's own 2 GiB
        bool full;
    };
    // With a log that fills up while the line is drawn (the line's addition, then 52 bytes a point), the
    // surveyor is told, the older points can no longer be undone, and each press still takes back one.
    const Case cases[] = {{"room for every step", 0, false}, {"a log that fills up", 1500, true}};
    constexpr int kPoints = 40;
    std::vector<CPoint> taps;
    for (int i = 0; i < kPoints; ++i)
        taps.emplace_back(10 + 5 * i, i % 2 ? 20 : 60);
    // The live line holds the first `count` taps, where they were tapped.
    const auto lineHolds = [&](int count) {
        CPline *line = Last<CPline>(3);
        if (!line || line->m_nDeleted || line->GetVertexCount() != count)
            return false;
        for (int i = 0; i < count; ++i)
            if (line->m_vertices[std::size_t(i)].east != kMapLeft + taps[std::size_t(i)].x ||
                line->m_vertices[std::size_t(i)].north != kMapTop - taps[std::size_t(i)].y)
                return false;
        return true;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBox boxes;
        m_doc->OnNewDocument();
        SetMapping();
        SetUndoLogLimitForTesting(c.logLimit);
        ToolButton(ID_TOOL_PLINE);
        for (CPoint p : taps)
            Tap(p.x, p.y);
        SetUndoLogLimitForTesting(0);
        ToolButton(ID_TOOL_RESET);
        ASSERT_TRUE(lineHolds(kPoints));
        EXPECT_EQ(!boxes.Shown().empty(), c.full);
        for (const auto &box : boxes.Shown())
            EXPECT_EQ(box.text, CString(L"撤销记录文件已满,之前的操作已不能撤销!"));

        const int steps = UndoSteps();
        for (int press = 1; press <= steps; ++press) {
            ToolButton(ID_UNDO);
            ASSERT_EQ(UndoSteps(), steps - press);
            if (press == kPoints) // the line's addition with its first point
                EXPECT_EQ(Live(3), 0);
            else
                ASSERT_TRUE(lineHolds(kPoints - press)) << "after undo " << press;
        }
        ToolButton(ID_UNDO); // nothing left: the map stays
        EXPECT_EQ(Live(3), c.full ? 1 : 0);
        EXPECT_TRUE(!c.full || lineHolds(kPoints - steps));
        for (int press = 1; press <= steps; ++press)
            ToolButton(ID_REDO);
        EXPECT_TRUE(lineHolds(kPoints));
        EXPECT_EQ(int(boxes.Shown().size()), c.full ? 1 : 0);
    }
}

// A long line or area drawn tap by tap: the undo log on the card grows with the points drawn (a point's
// own record each, never the whole line again), and undo takes the points back one a press to the first,
// redo puts them all back where they were tapped.
TEST_F(MapTools, ALongLineDrawnTapByTapLogsEachPointOnceAndUndoesThemAll) {
    struct Case {
        const char *what;
        UINT tool;
        WORD closed;
    };
    const Case cases[] = {{"open line", ID_TOOL_PLINE, 0}, {"area", ID_TOOL_CLOSED_PLINE, 1}};
    constexpr int kPoints = 400;
    std::vector<CPoint> taps;
    for (int i = 0; i < kPoints; ++i)
        taps.emplace_back(10 + i % 200, 20 + 40 * (i / 200) + 9 * (i % 2));
    const std::filesystem::path log = m_root.HostPath("Program Files/Quarno/Mg_Undo.tmp");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBox boxes;
        m_doc->OnNewDocument();
        SetMapping();
        ToolButton(c.tool);
        std::uintmax_t sizeAtHalf = 0;
        for (int i = 0; i < kPoints; ++i) {
            Tap(taps[std::size_t(i)].x, taps[std::size_t(i)].y);
            if (i + 1 == kPoints / 2)
                sizeAtHalf = std::filesystem::file_size(log);
        }
        ToolButton(ID_TOOL_RESET);
        CPline *line = Last<CPline>(3);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->GetVertexCount(), kPoints);
        EXPECT_EQ(line->m_nClosed, c.closed);
        const std::vector<PlineVertex> drawn = line->m_vertices;
        // A point's record is 52 bytes: 400 points take about 21 kB (the whole line each time: 3.2 MB),
        // and twice the points twice the bytes.
        const std::uintmax_t size = std::filesystem::file_size(log);
        EXPECT_LT(size, std::uintmax_t(kPoints) * 64);
        EXPECT_LT(double(size) / double(sizeAtHalf), 2.1);

        const int steps = UndoSteps();
        ASSERT_EQ(steps, kPoints) << "the addition with the first point, then a step a point";
        for (int press = 1; press < steps; ++press) {
            ToolButton(ID_UNDO);
            ASSERT_EQ(line->GetVertexCount(), kPoints - press) << "after undo " << press;
            ASSERT_EQ(line->m_vertices.back().east, drawn[std::size_t(kPoints - press - 1)].east);
        }
        ToolButton(ID_UNDO);
        EXPECT_EQ(Live(3), 0);
        for (int press = 1; press <= steps; ++press)
            ToolButton(ID_REDO);
        line = Last<CPline>(3);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->GetVertexCount(), kPoints);
        for (int i = 0; i < kPoints; ++i) {
            ASSERT_EQ(line->m_vertices[std::size_t(i)].east, kMapLeft + taps[std::size_t(i)].x) << i;
            ASSERT_EQ(line->m_vertices[std::size_t(i)].north, kMapTop - taps[std::size_t(i)].y) << i;
        }
        EXPECT_EQ(line->m_nClosed, c.closed);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

} // namespace

namespace {

class EditTools : public MapTools {};

TEST_F(EditTools, DeleteMoveAndCopyAreOneUndoStepEach) {
    CPline *line = MakePline({{20, 20}, {80, 20}});
    const int before = UndoSteps();
    ToolButton(ID_TOOL_DELETE);
    Tap(50, 20);
    EXPECT_EQ(line->m_nDeleted, 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(UndoSteps(), before + 1);
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(line->m_nDeleted, 0);

    // Move: press on the line, drag 30 pixels down, release: 30 m south.
    m_doc->SetModifiedFlag(FALSE);
    ToolButton(ID_TOOL_MOVE);
    const int beforeMove = UndoSteps();
    Drag({50, 20}, {{50, 30}, {50, 50}});
    EXPECT_EQ(line->m_vertices[0].north, 1950.0);
    EXPECT_EQ(line->m_vertices[1].east, 1080.0);
    EXPECT_EQ(UndoSteps(), beforeMove + 1);
    EXPECT_EQ(g_nSelType, -1);
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(line->m_vertices[0].north, 1980.0);
    ASSERT_EQ(m_doc->Redo(), 1);
    EXPECT_EQ(line->m_vertices[0].north, 1950.0);

    // Copy: the duplicate lands where the stylus is lifted; one undo removes it.
    ToolButton(ID_TOOL_COPY);
    const int beforeCopy = UndoSteps();
    Drag({50, 50}, {{70, 50}, {90, 70}});
    ASSERT_EQ(Live(3), 2);
    CPline *copy = Last<CPline>(3);
    EXPECT_EQ(copy->m_vertices[0].east, 1060.0);
    EXPECT_EQ(copy->m_vertices[0].north, 1930.0);
    EXPECT_EQ(line->m_vertices[0].east, 1020.0);
    EXPECT_EQ(UndoSteps(), beforeCopy + 1);
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(Live(3), 1);
    ASSERT_EQ(m_doc->Redo(), 1);
    EXPECT_EQ(Live(3), 2);
    EXPECT_EQ(Last<CPline>(3)->m_vertices[0].north, 1930.0);
}

// A slope: its top line's hachures reach across to the foot line of the same pair. A copy of either line
// put down elsewhere is no part of that slope: no hachures run from a copied top line to the old foot,
// and the old top keeps its own foot.
TEST_F(EditTools, ACopiedSlopeLineIsNoPartOfTheSlope) {
    CPline *top = MakePline({{20, 20}, {120, 20}});
    CPline *foot = MakePline({{20, 60}, {120, 60}});
    top->m_dCode = 204401.0;
    foot->m_dCode = 204402.0;
    for (CPline *line : {top, foot}) {
        line->m_nKind = kPairedLineKind;
        line->m_nReverse = 5;
    }
    g_nNextPairNumber = 6;
    const CMapEntityStore &map = m_doc->GetEntities();
    map.InvalidateIndex();
    ASSERT_EQ(map.FindCompanion(204401.0, top->m_nReverse), foot);
    ToolButton(ID_TOOL_COPY);
    struct Case {
        const char *line;
        int y; // where it is pressed; the copy is put down 80 pixels below
    };
    for (const Case c : {Case{"top line", 20}, Case{"foot line", 60}}) {
        SCOPED_TRACE(c.line);
        Drag({70, c.y}, {{70, c.y + 40}, {70, c.y + 80}});
        CPline *copy = Last<CPline>(3);
        ASSERT_NE(copy, top);
        ASSERT_NE(copy, foot);
        EXPECT_EQ(copy->m_vertices[0].north, 2000.0 - c.y - 80);
        EXPECT_EQ(copy->m_nKind, kPairedLineKind);
        if (copy->m_dCode == 204401.0) {
            EXPECT_EQ(map.FindCompanion(204401.0, copy->m_nReverse), nullptr) << "hachures from the copy";
        }
        EXPECT_EQ(map.FindCompanion(204401.0, top->m_nReverse), foot);
        // With the old foot gone, the old top has no foot: the copy of the foot does not stand in for it.
        foot->m_nDeleted = 1;
        map.InvalidateIndex();
        EXPECT_EQ(map.FindCompanion(204401.0, top->m_nReverse), nullptr);
        foot->m_nDeleted = 0;
        map.InvalidateIndex();
    }
}

TEST_F(EditTools, RotateTurnsTheSelectionAboutTheCentreTap) {
    CPline *line = MakePline({{100, 100}, {140, 100}});
    ToolButton(ID_TOOL_ROTATE);
    Tap(120, 100); // selects
    EXPECT_EQ(g_nSelType, 3);
    // Centre at pixel (100, 100); the stylus goes from straight up to straight left: a quarter turn.
    Drag({100, 100}, {{100, 80}, {80, 100}});
    EXPECT_NEAR(line->m_vertices[1].east, 1100.0, 1e-9);
    EXPECT_NEAR(line->m_vertices[1].north, 1940.0, 1e-9);
    EXPECT_EQ(g_nSelType, -1);
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_NEAR(line->m_vertices[1].east, 1140.0, 1e-9);
}

TEST_F(EditTools, BreakLeavesTheSegmentOut) {
    struct Case {
        const char *what;
        std::vector<CPoint> line;
        WORD closed;
        CPoint press;
        int polylines;
        std::vector<int> counts; // vertices of the broken line and of the new one
    };
    const Case cases[] = {
        {"first segment of an open line", {{10, 10}, {60, 10}, {110, 10}, {160, 10}}, 0, {30, 10}, 1, {3}},
        {"last segment", {{10, 10}, {60, 10}, {110, 10}, {160, 10}}, 0, {130, 10}, 1, {3}},
        {"middle segment", {{10, 10}, {60, 10}, {110, 10}, {160, 10}}, 0, {80, 10}, 2, {2, 2}},
        {"closed square", {{10, 10}, {60, 10}, {60, 60}, {10, 60}}, 1, {60, 30}, 1, {4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->OnNewDocument();
        SetMapping();
        CPline *line = nullptr;
        for (CPoint p : c.line) {
            PlineVertex v;
            v.east = kMapLeft + p.x, v.north = kMapTop - p.y;
            if (!line)
                line = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
            else
                line->AddVertex(v);
        }
        line->m_nClosed = c.closed;
        ToolButton(ID_TOOL_BREAK);
        Tap(c.press.x, c.press.y); // selects
        Tap(c.press.x, c.press.y); // breaks
        EXPECT_EQ(Live(3), c.polylines);
        EXPECT_EQ(line->GetVertexCount(), c.counts[0]);
        EXPECT_EQ(line->m_nClosed, 0);
        if (c.polylines == 2) {
            EXPECT_EQ(Last<CPline>(3)->GetVertexCount(), c.counts[1]);
        }
        EXPECT_TRUE(m_doc->IsModified());
        ToolButton(ID_TOOL_RESET);
    }
    // The closed square now starts at the vertex after the pressed segment.
    CPline *square = Last<CPline>(3);
    EXPECT_EQ(square->m_vertices[0].east, 1060.0);
    EXPECT_EQ(square->m_vertices[0].north, 1940.0);
}

TEST_F(EditTools, OffsetCopiesTheLineAtTheDialogsDistance) {
    MakePline({{20, 100}, {120, 100}});
    {
        ModalDriver driver;
        driver.When(COffsetDistanceDlg::IDD, [](CDialog &dlg) {
            TypeText(dlg, COffsetDistanceDlg::IDC_DISTANCE, L"3");
            Click(dlg, COffsetDistanceDlg::IDC_RIGHT);
            Click(dlg, IDOK);
        });
        ToolButton(ID_TOOL_OFFSET);
    }
    EXPECT_EQ(m_doc->m_dOffsetDistance, -3.0);
    const int before = UndoSteps();
    Tap(70, 100);
    ASSERT_EQ(Live(3), 2);
    CPline *copy = Last<CPline>(3);
    ASSERT_EQ(copy->GetVertexCount(), 2);
    EXPECT_NEAR(copy->m_vertices[0].north, 1897.0, 1e-9); // right of an eastward line is south
    EXPECT_NEAR(copy->m_vertices[1].east, 1120.0, 1e-9);
    EXPECT_EQ(UndoSteps(), before + 1);
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(Live(3), 1);
}

// "左偏移" puts the copy left of the line's direction; only a line drawn with its style reversed has its
// sides mirrored. A slope line's reverse word is its pair number, not a reversal: its copy goes left too.
TEST_F(EditTools, AnOffsetGoesToTheChosenSideUnlessTheLinesStyleIsReversed) {
    struct Case {
        const char *line;
        SHORT kind;
        SHORT reverse;
        double copyNorth; // of an eastward line at north 1900, offset 3 m to the left
    };
    const Case cases[] = {
        {"plain line", 1, 0, 1903.0},
        {"line with its style reversed", 1, 1, 1897.0},
        {"slope line of pair 5", kPairedLineKind, 5, 1903.0},
    };
    {
        ModalDriver driver;
        driver.When(COffsetDistanceDlg::IDD, [](CDialog &dlg) {
            TypeText(dlg, COffsetDistanceDlg::IDC_DISTANCE, L"3");
            Click(dlg, IDOK);
        });
        ToolButton(ID_TOOL_OFFSET);
    }
    ASSERT_EQ(m_doc->m_dOffsetDistance, 3.0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        CPline *line = MakePline({{20, 100}, {120, 100}});
        line->m_nKind = c.kind;
        line->m_nReverse = c.reverse;
        Tap(70, 100);
        CPline *copy = Last<CPline>(3);
        ASSERT_NE(copy, line);
        ASSERT_EQ(copy->GetVertexCount(), 2);
        EXPECT_NEAR(copy->m_vertices[0].north, c.copyNorth, 1e-9);
        EXPECT_NEAR(copy->m_vertices[1].north, c.copyNorth, 1e-9);
        line->m_nDeleted = 1;
        copy->m_nDeleted = 1;
        m_doc->GetEntities().InvalidateIndex();
    }
}

TEST_F(EditTools, VertexToolsDragInsertAndRemove) {
    CPline *line = MakePline({{20, 20}, {120, 20}});
    ToolButton(ID_TOOL_VERTEX_INSERT);
    Tap(70, 20); // selects
    Tap(70, 20); // inserts and goes on dragging vertices
    ASSERT_EQ(line->GetVertexCount(), 3);
    EXPECT_EQ(line->m_vertices[1].east, 1070.0);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolVertexDrag);
    EXPECT_TRUE(m_frame->GetEditBar().IsButtonPressed(ID_TOOL_VERTEX_DRAG));
    Drag({70, 20}, {{70, 40}, {70, 60}});
    EXPECT_EQ(line->m_vertices[1].north, 1940.0);
    EXPECT_EQ(g_nSelType, 3); // the selection stays
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(line->m_vertices[1].north, 1980.0);
    ASSERT_EQ(m_doc->Redo(), 1);
    ToolButton(ID_TOOL_VERTEX_DELETE);
    Tap(70, 60);
    EXPECT_EQ(line->GetVertexCount(), 2);
    EXPECT_EQ(line->m_vertices[1].east, 1120.0);
}

// A vertex dragged, put in or taken out of a long line, or a segment broken off at its end, logs that
// vertex alone, not the line (a line of 300 vertices is 12 kB), and the slope pairing logs the two lines'
// fields; the tool bar's undo gives back the lines as they were and redo the edit again.
TEST_F(EditTools, AVertexEditOfALongLineLogsItsOwnSizeAndUndoGivesTheLineBack) {
    struct Case {
        const char *what;
        std::function<void()> edit;
        int vertices; // after the edit
        int mostBytes;
    };
    const Case cases[] = {
        {"a vertex dragged",
         [&] {
             ToolButton(ID_TOOL_VERTEX_DRAG);
             Tap(70, 20);
             Drag({70, 20}, {{70, 30}, {72, 40}});
         },
         301, 4 + 52},
        {"a vertex put in",
         [&] {
             ToolButton(ID_TOOL_VERTEX_INSERT);
             Tap(45, 20);
             Tap(45, 20);
         },
         302, 52},
        {"a vertex taken out",
         [&] {
             ToolButton(ID_TOOL_VERTEX_DELETE);
             Tap(70, 20);
             Tap(70, 20);
         },
         300, 4 + 52},
        {"the first segment broken off",
         [&] {
             ToolButton(ID_TOOL_BREAK);
             Tap(45, 20);
             Tap(45, 20);
         },
         300, 4 + 52},
        {"the last segment broken off",
         [&] {
             ToolButton(ID_TOOL_BREAK);
             Tap(185, 125);
             Tap(185, 125);
         },
         300, 4 + 52},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBox boxes;
        m_doc->OnNewDocument();
        SetMapping();
        // Three vertices along the top, 296 in rows below, and a last segment of its own at the top right,
        // all where the map is uncovered.
        std::vector<CPoint> pixels = {{20, 20}, {70, 20}, {120, 20}};
        for (int i = 0; i < 296; ++i)
            pixels.emplace_back(20 + (i % 100) * 2, 60 + 15 * (i / 100) + (i % 2) * 5);
        pixels.insert(pixels.end(), {{150, 125}, {220, 125}});
        CPline *line = nullptr;
        for (CPoint p : pixels) {
            PlineVertex v;
            v.east = kMapLeft + p.x;
            v.north = kMapTop - p.y;
            v.height = p.x * 0.01;
            if (!line)
                line = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
            else
                line->AddVertex(v);
        }
        m_doc->LogEdit(1, 3, 0);
        const std::vector<PlineVertex> before = line->m_vertices;
        const int steps = UndoSteps();
        const int used = m_doc->GetUndoLog().GetUsedBytes();
        c.edit();
        ToolButton(ID_TOOL_RESET);
        ASSERT_EQ(line->GetVertexCount(), c.vertices);
        ASSERT_EQ(UndoSteps(), steps + 1);
        EXPECT_LE(m_doc->GetUndoLog().GetUsedBytes() - used, c.mostBytes);
        const std::vector<PlineVertex> after = line->m_vertices;
        const auto same = [](const std::vector<PlineVertex> &a, const std::vector<PlineVertex> &b) {
            return a.size() == b.size() &&
                   std::memcmp(a.data(), b.data(), a.size() * sizeof(PlineVertex)) == 0;
        };
        ToolButton(ID_UNDO);
        EXPECT_TRUE(same(line->m_vertices, before));
        ToolButton(ID_REDO);
        EXPECT_TRUE(same(line->m_vertices, after));
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

TEST_F(EditTools, TakeCodeAndToolSwitchesToTheEntitysDrawingTool) {
    CPline *line = MakePline({{20, 20}, {120, 20}});
    FeatureCodeRecord record;
    record.code = 164100.0;
    record.layer = 0;
    record.kind = 1;
    record.SetName(L"测线");
    g_lineCodes.insert(g_lineCodes.begin() + std::min<std::size_t>(1, g_lineCodes.size()), record);
    UseCode(1.0, 0, 1);
    ToolButton(ID_TOOL_TAKE_CODE);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolTakeCode);
    Tap(70, 20);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolPline);
    EXPECT_EQ(g_curCode.code, line->m_dCode);
    EXPECT_EQ(g_nCodeListKind, kLineCodeList);
    EXPECT_TRUE(m_frame->GetDrawBar().IsButtonPressed(ID_TOOL_PLINE));
}

} // namespace

namespace {

// The map file counts each type's entities in a signed 16-bit word: with 32767 polylines the map has no room
// for another. A polyline drawn, copied or offset then is refused with the message naming the room, adds
// nothing and records no undo step, and the map still saves; a point, of a type with room, is drawn.
TEST_F(EditTools, AMapWithoutRoomForAnotherPolylineTakesNoneAndStillSaves) {
    constexpr int kPolylinesAMapHolds = 32767;
    MakePline({{20, 20}, {80, 20}});
    for (int i = 1; i < kPolylinesAMapHolds; ++i) {
        auto far = std::make_unique<CPline>();
        far->m_vertices.push_back(PlineVertex{0, 0, 9000.0, 9000.0 + i, 0});
        far->m_vertices.push_back(PlineVertex{0, 0, 9001.0, 9000.0 + i, 0});
        m_doc->GetEntities().Add(std::move(far));
    }
    ASSERT_EQ(Live(3), kPolylinesAMapHolds);
    const struct {
        const char *what;
        UINT tool;
        std::function<void()> stylus;
    } cases[] = {
        {"drawn", ID_TOOL_PLINE, [&] { Tap(30, 70); }},
        {"copied", ID_TOOL_COPY,
         [&] {
             Drag({50, 20}, {{70, 50}, {90, 70}});
         }},
        {"offset", ID_TOOL_OFFSET, [&] { Tap(50, 20); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBox boxes;
        const int steps = UndoSteps();
        ModalDriver driver;
        if (c.tool == ID_TOOL_OFFSET) // the distance as it stands
            driver.When(COffsetDistanceDlg::IDD, [](CDialog &dlg) { Click(dlg, IDOK); });
        ToolButton(c.tool);
        c.stylus();
        EXPECT_EQ(Live(3), kPolylinesAMapHolds);
        EXPECT_EQ(UndoSteps(), steps);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"图形中同类图元最多32767个，不能再增加！"));
        ToolButton(ID_TOOL_RESET);
    }
    ScriptedMessageBox boxes;
    ToolButton(ID_TOOL_POINT);
    UseCode(164100.0, 0, 1);
    Tap(40, 60);
    EXPECT_EQ(Live(1), 1);
    EXPECT_TRUE(boxes.Shown().empty());
    ToolButton(ID_TOOL_RESET);
    EXPECT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(MapTools, AStoreBeyondTheLastPointNumberIsRefusedWithAMessage) {
    g_nLastPointNumber = kMaxSurveyPointNumber;
    ScriptedMessageBox boxes;
    CSurveyPoint point;
    EXPECT_FALSE(m_doc->StoreMeasuredPoint(point));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(kSurveyPointNumbersUsedUp));
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    EXPECT_EQ(g_nLastPointNumber, kMaxSurveyPointNumber);
    g_nLastPointNumber = 0;
}

} // namespace

namespace {

TEST_F(EditTools, SlopeToolPairsTheTopAndTheBottomLineInOneStep) {
    CPline *top = MakePline({{20, 20}, {120, 20}});
    CPline *bottom = MakePline({{20, 60}, {120, 60}});
    const SHORT pair = g_nNextPairNumber;
    ASSERT_TRUE(ChooseFromMenu(ID_NATURAL_SLOPE));
    ASSERT_NE(g_pSlopeDlg, nullptr);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolSlopeTop);
    CString info;
    g_pSlopeDlg->GetDlgItemText(CSlopeDlg::IDC_INFO, info);
    EXPECT_EQ(info, CString(L"请选择坡顶线"));
    Tap(70, 20);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolSlopeBottom);
    Tap(70, 60);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    g_pSlopeDlg->GetDlgItemText(CSlopeDlg::IDC_INFO, info);
    EXPECT_EQ(info, CString(L"选择完毕,是否更改属性？"));
    const int before = UndoSteps();
    const int used = m_doc->GetUndoLog().GetUsedBytes();
    Click(*g_pSlopeDlg, CSlopeDlg::IDC_KIND + 2);
    Click(*g_pSlopeDlg, IDOK);
    platform::testing::ProcessEvents();
    EXPECT_EQ(g_pSlopeDlg, nullptr);
    EXPECT_LE(m_doc->GetUndoLog().GetUsedBytes() - used, 4 + 2 * 30)
        << "the two lines' fields, not their vertices";
    EXPECT_EQ(top->m_dCode, 204421.0);
    EXPECT_EQ(bottom->m_dCode, 204422.0);
    EXPECT_EQ(top->m_nLayer, 10);
    EXPECT_EQ(top->m_nReverse, pair);
    EXPECT_EQ(bottom->m_nReverse, pair);
    EXPECT_EQ(g_nNextPairNumber, pair + 1);
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(m_doc->Undo(), 1);
    EXPECT_EQ(top->m_dCode, 164100.0);
    EXPECT_EQ(bottom->m_dCode, 164100.0);
}

// The foot line is tapped, then its drawing undone from the tool bar, and a new wall drawn (in the list
// place the foot had) before OK: the slope window makes no slope of the new wall.
TEST_F(EditTools, TheSlopeWindowForgetsALineWhoseDrawingWasUndone) {
    CPline *top = MakePline({{20, 20}, {120, 20}});
    MakePline({{20, 60}, {120, 60}});
    ASSERT_TRUE(ChooseFromMenu(ID_NATURAL_SLOPE));
    ASSERT_NE(g_pSlopeDlg, nullptr);
    Tap(70, 20);
    Tap(70, 60);
    ASSERT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    ToolButton(ID_UNDO);
    ASSERT_EQ(Live(3), 1);
    CPline *wall = MakePline({{20, 100}, {120, 100}});
    EXPECT_TRUE(Click(*g_pSlopeDlg, IDOK));
    platform::testing::ProcessEvents();
    EXPECT_EQ(g_pSlopeDlg, nullptr);
    EXPECT_EQ(wall->m_dCode, 164100.0);
    EXPECT_NE(wall->m_nKind, kPairedLineKind);
    EXPECT_EQ(top->m_dCode, 164100.0) << "no slope of one line";
}

// The slope window opens where it leaves the tool bars and most of the map free: 工具 → 自然斜坡 chosen with
// the menu keys, a line across the map every 10 pixels from its top down; every line above the window is
// reached by the stylus (no window covers it), and these are at least three quarters of the map's height.
// The topmost line and one in the middle, tapped, are made the pair.
TEST_F(EditTools, TheSlopeWindowLeavesTheToolBarsAndMostOfTheMapFree) {
    CRect view;
    m_view->GetWindowRect(view);
    std::vector<int> rows; // view pixels
    for (int y = 5; y < view.Height(); y += 10)
        rows.push_back(y);
    std::vector<CPline *> lines;
    for (int y : rows)
        lines.push_back(MakePline({{20, y}, {120, y}}));
    ASSERT_TRUE(hand::ChooseMenuItemByKeys(*m_frame, L"工具", L"自然斜坡"));
    ASSERT_NE(g_pSlopeDlg, nullptr);
    platform::testing::ProcessEvents();
    CRect window, screen;
    g_pSlopeDlg->GetWindowRect(window);
    const CRect bar = platform::testing::TitleBarRect(*g_pSlopeDlg);
    if (!bar.IsRectEmpty())
        window.top = bar.top;
    m_frame->GetWindowRect(screen);
    platform::testing::SaveSnapshot(*m_frame, L"slope-window.png");
    EXPECT_TRUE(screen.PtInRect(window.TopLeft()) &&
                screen.PtInRect(CPoint(window.right - 1, window.bottom - 1)))
        << "the window lies on the screen";
    EXPECT_GE(window.top, view.top) << "the window covers the tool bars";
    int free = 0;
    std::size_t lowestFree = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CPoint at(70, rows[i]);
        m_view->ClientToScreen(&at);
        const bool reached = CWnd::WindowFromPoint(at) == m_view;
        EXPECT_EQ(reached, at.y < window.top) << "the line " << rows[i] << " pixels down the map";
        if (reached) {
            ++free;
            lowestFree = i;
        }
    }
    EXPECT_GE(free * 10, view.Height() * 3 / 4) << free << " lines of " << rows.size() << " free";
    // The top line and the middle one, tapped where they show.
    const std::size_t middle = lowestFree / 2;
    for (std::size_t i : {std::size_t(0), middle}) {
        CPoint at(70, rows[i]);
        m_view->ClientToScreen(&at);
        m_frame->ScreenToClient(&at);
        platform::testing::TapAt(*m_frame, at);
    }
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    EXPECT_TRUE(hand::TapControl(*g_pSlopeDlg, IDOK));
    platform::testing::ProcessEvents();
    EXPECT_EQ(lines[0]->m_dCode, 204401.0);
    EXPECT_EQ(lines[middle]->m_dCode, 204402.0);
}

} // namespace
