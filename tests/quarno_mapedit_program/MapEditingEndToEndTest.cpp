// A surveyor's session on the map: a polyline, a circle and a text drawn with the tools, then moved,
// turned, offset and broken; the program quits (saving the map at its question) and starts again on the
// same device root; the map file brings every entity back. The edited map is kept as a PNG to look at.
#include "mapmodel/CCircle.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/MapEditDialogs.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

struct Shape {
    int type;
    std::vector<double> numbers;
    bool operator==(const Shape &) const = default;
};

// Every live entity's type and defining numbers, in list order.
std::vector<Shape> Shapes(CQuarnoDoc &doc) {
    std::vector<Shape> out;
    for (int t = 1; t <= 7; ++t) {
        for (int i = 0; i <= doc.GetLastIndex(t); ++i) {
            CMapEntity *e = doc.GetEntity(t, i);
            if (e->m_nDeleted)
                continue;
            Shape s{t, {e->m_dCode, double(e->m_nLayer)}};
            if (auto *p = dynamic_cast<CPline *>(e)) {
                s.numbers.push_back(p->m_nClosed);
                for (const PlineVertex &v : p->m_vertices)
                    s.numbers.insert(s.numbers.end(), {v.east, v.north});
            } else if (auto *c = dynamic_cast<CCircle *>(e)) {
                s.numbers.insert(s.numbers.end(), {c->m_p1.x, c->m_p1.y, c->m_p3.x, c->m_p3.y});
            } else if (auto *x = dynamic_cast<CText *>(e)) {
                s.numbers.insert(s.numbers.end(), {x->m_dEast, x->m_dNorth});
            }
            out.push_back(s);
        }
    }
    return out;
}

class MapEditingSession : public quarno_test::QuarnoProgram {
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
        // The whole map in view for the picture: no information bar over it.
        m_frame->GetInfoBar().ShowWindow(SW_HIDE);
        m_frame->RecalcLayout();
        Window();
    }
    static void Window() {
        g_dMapScale = g_dPrevMapScale = 0.5;
        g_dMapLeft = g_dPrevMapLeft = 500000.0;
        g_dMapTop = g_dPrevMapTop = 2600100.0;
    }
    void Button(UINT id) {
        TapToolButton(*m_frame, id);
        Window();
    }
    void Tap(int x, int y) { platform::testing::Tap(*m_view, CPoint(x, y)); }
    void Drag(CPoint from, CPoint via, CPoint to) {
        platform::testing::PressStylus(*m_view, from);
        platform::testing::MoveStylus(*m_view, via, true);
        platform::testing::MoveStylus(*m_view, to, true);
        platform::testing::ReleaseStylus(*m_view, to);
    }
};

TEST_F(MapEditingSession, DrawnAndEditedMapComesBackAfterARestart) {
    g_curCode = {};
    g_curCode.code = 164100.0;
    g_curCode.kind = 1;
    // A polyline of four points and a circle.
    Button(ID_TOOL_PLINE);
    g_curCode.code = 164100.0;
    for (CPoint p : {CPoint(20, 30), CPoint(60, 30), CPoint(100, 30), CPoint(100, 70)})
        Tap(p.x, p.y);
    Button(ID_TOOL_CIRCLE);
    g_curCode.code = 164100.0;
    for (CPoint p : {CPoint(60, 130), CPoint(80, 110), CPoint(100, 130)})
        Tap(p.x, p.y);
    // A text.
    {
        ModalDriver driver;
        driver.When(CTextPropDlg::IDD, [](CDialog &dlg) {
            TypeText(dlg, CTextPropDlg::IDC_TEXT, L"水塔");
            TypeText(dlg, CTextPropDlg::IDC_HEIGHT, L"6");
            Click(dlg, IDOK);
        });
        Button(ID_TOOL_TEXT);
    }
    Tap(130, 60);
    ASSERT_EQ(m_doc->GetEntities().CountLive(3), 1);
    ASSERT_EQ(m_doc->GetEntities().CountLive(4), 1);
    ASSERT_EQ(m_doc->GetEntities().CountLive(6), 1);

    // Move the circle 20 pixels right, turn the polyline a quarter about its first point, offset it by
    // 5 m (10 pixels) and break the copy in its middle segment.
    Button(ID_TOOL_MOVE);
    Drag({100, 130}, {110, 130}, {120, 130});
    Button(ID_TOOL_ROTATE);
    Tap(60, 30);
    Drag({20, 30}, {20, 50}, {0, 30}); // from straight down to left: a quarter turn clockwise
    {
        ModalDriver driver;
        driver.When(COffsetDistanceDlg::IDD, [](CDialog &dlg) {
            TypeText(dlg, COffsetDistanceDlg::IDC_DISTANCE, L"5");
            Click(dlg, IDOK);
        });
        Button(ID_TOOL_OFFSET);
    }
    Tap(20, 50); // on the turned polyline, now running south from (20, 30); the copy lies east
    ASSERT_EQ(m_doc->GetEntities().CountLive(3), 2);
    Button(ID_TOOL_BREAK);
    Tap(30, 90);
    Tap(30, 90);
    EXPECT_EQ(m_doc->GetEntities().CountLive(3), 3);
    EXPECT_TRUE(m_doc->IsModified());
    m_view->Invalidate();
    platform::testing::ProcessEvents();
    EXPECT_FALSE(platform::testing::SaveSnapshot(*m_frame, L"quarno-map-edited.png").IsEmpty());

    const std::vector<Shape> before = Shapes(*m_doc);
    Quit();
    Start();
    EXPECT_EQ(Shapes(*m_doc), before);
}

} // namespace
