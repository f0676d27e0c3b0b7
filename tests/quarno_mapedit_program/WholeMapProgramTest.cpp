// "显示全图" (the key '8') pressed on maps that lie anywhere a job's grid can put them: north of the
// equator and south of it (a transverse Mercator grid without false northing gives negative north), west
// of a grid origin, and a site grid whose origin lies inside the drawing. Each time the whole drawing is
// on the screen afterwards and fills it across its wider side, about five pixels from the edge.
#include "mapmodel/CPline.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/ViewWindow.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <Qt>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
namespace whole_map_program_test {

struct Corner {
    double east;
    double north;
};

struct Drawing {
    const char *where;
    std::vector<Corner> outline; // one open polyline
};

class WholeMap : public quarno_test::QuarnoProgram {
protected:
    void PressWholeMapKey() {
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_8)) << "the map does not have the keys";
        platform::testing::ProcessEvents();
    }
    CPline *Draw(const std::vector<Corner> &outline) {
        CPline *line = nullptr;
        for (const Corner &c : outline) {
            PlineVertex v;
            v.east = c.east;
            v.north = c.north;
            if (!line)
                line = m_doc->AddPline(164100.0, 0, 1, v, 1, 0, 1);
            else
                line->AddVertex(v);
        }
        return line;
    }
};

TEST_F(WholeMap, TheWholeDrawingComesOnTheScreenInEveryQuadrant) {
    // Survey points not shown: the drawing alone makes the extent.
    g_nPointLabelMode = 0;
    const Drawing drawings[] = {
        {"north and east of the origin", {{500100, 3381000}, {500400, 3381050}, {500250, 3381200}}},
        {"south of the equator", {{334000, -3750200}, {334300, -3750150}, {334150, -3750000}}},
        {"west of the grid origin", {{-1200, 800}, {-900, 850}, {-1050, 1000}}},
        {"south and west", {{-1200, -1000}, {-900, -950}, {-1050, -800}}},
        {"a site grid about its origin", {{-60, -40}, {140, -30}, {120, 90}, {-50, 80}}},
    };
    CRect client;
    m_view->GetClientRect(&client);
    for (const Drawing &d : drawings) {
        SCOPED_TRACE(d.where);
        m_doc->DeleteContents();
        Draw(d.outline);
        // Somewhere far away from the drawing.
        SetCurrentViewMapping({0.5, 20000000.0, 20000000.0});
        PressWholeMapKey();
        const ViewMapping view = CurrentViewMapping();
        int minX = client.Width(), maxX = 0, minY = client.Height(), maxY = 0;
        for (const Corner &c : d.outline) {
            const ClientPoint p = MapToClient(view, c.north, c.east);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        EXPECT_GE(minX, 3);
        EXPECT_LE(maxX, client.Width() - 3);
        EXPECT_GE(minY, 3);
        EXPECT_LE(maxY, client.Height() - 3);
        // The wider side (relative to the screen) spans the screen less the margins.
        EXPECT_GE(std::max(maxX - minX - (client.Width() - 10), maxY - minY - (client.Height() - 10)), -2);
    }
}

// A point feature is drawn where it lies in whichever quadrant of the grid: a dark mark at its pixel, in
// the middle of the view, with the grid and the survey points off.
TEST_F(WholeMap, APointFeatureIsDrawnInEveryQuadrant) {
    g_nPointLabelMode = 0;
    m_doc->m_graph.FenFu = 0;
    for (SHORT &v : g_layerVisible)
        v = 1;
    CRect client;
    m_view->GetClientRect(&client);
    const CPoint middle(client.Width() / 2, client.Height() / 2);
    const Corner places[] = {
        {500100.0, 3381000.0}, {334000.0, -3750000.0}, {-1000.0, 800.0}, {-1000.0, -800.0}};
    for (const Corner &c : places) {
        SCOPED_TRACE(testing::Message() << c.east << ", " << c.north);
        m_doc->DeleteContents();
        m_doc->AddDian(160100.0, 0, 1, c.east, c.north, 0.0, 0.0);
        SetCurrentViewMapping({0.1, c.east - middle.x * 0.1, c.north + middle.y * 0.1});
        m_view->Invalidate();
        platform::testing::ProcessEvents();
        int dark = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const COLORREF p =
                    platform::testing::ShownPixel(*m_view, CPoint(middle.x + dx, middle.y + dy));
                if (GetRValue(p) < 128 && GetGValue(p) < 128 && GetBValue(p) < 128)
                    ++dark;
            }
        EXPECT_GT(dark, 0) << "no mark at the point's pixel";
    }
}

} // namespace whole_map_program_test
} // namespace
