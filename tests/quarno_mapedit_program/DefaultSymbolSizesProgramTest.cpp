// The default library's symbols on a new job's map, drawn as the surveyor draws them: a code chosen in
// the tool bar's code list, the point or polyline tool, taps on the map. Each symbol shows in its layer's
// colour at the size the symbol scale gives: symbol units per pixel = the map's metres per pixel x 500,
// x 5 for the default map display setting (100), held between 250 and 2500; every length in symbol units
// is divided by it and truncated on its own. The library designs its symbols in pixels of a new job's first
// view (1 m a pixel, 2500 units a pixel), so a design length n shows as trunc(n x 2500 / units) pixels:
//   0.1 m a pixel: 250 units, 10 n;   0.5 m a pixel: 1250 units, 2 n;   1 m a pixel: 2500 units, n.
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "tests/quarno_mapedit_program/ToolButtons.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The metres a pixel of each view tried, with the symbol units a pixel worked out by hand from the rule.
struct Zoom {
    const char *what;
    double metresPerPixel;
    int unitsPerPixel;
};
const Zoom kZooms[] = {{"a new job's first view", 0.0, 2500},
                       {"0.1 m a pixel", 0.1, 250},
                       {"0.5 m a pixel", 0.5, 1250},
                       {"1 m a pixel", 1.0, 2500}};

// A design length in pixels of the first view, in pixels of a view of so many units a pixel.
int Px(int design, int unitsPerPixel) {
    return design * 2500 / unitsPerPixel;
}

// Where a point symbol reaches from its anchor pixel, in pixels, for the left half and the anchor's column
// (the control point's name is written to the right): how far left, up and down. Worked from the items:
// a circle of radius R about c covers c - R .. c + R - 1 (right and bottom edges outside); a rectangle's
// outline covers both its corners; a stroke leaves out its last pixel.
struct PointExtent {
    int left, up, down;
};
struct PointSymbol {
    const wchar_t *name;
    int layer;
    PointExtent (*extent)(int units);
};
const PointSymbol kPointSymbols[] = {
    // A square 4 either side of the anchor, its centre dot.
    {L"导线点", 3,
     [](int s) {
         return PointExtent{Px(4, s), Px(4, s), Px(4, s)};
     }},
    // A filled circle of radius 2.
    {L"高程点", 10,
     [](int s) {
         return PointExtent{Px(2, s), Px(2, s), Px(2, s) - 1};
     }},
    // A circle of radius 5 and the centre dot.
    {L"水井", 8,
     [](int s) {
         return PointExtent{Px(5, s), Px(5, s), Px(5, s) - 1};
     }},
    // A circle of radius 4 about a filled one of radius 2.
    {L"电杆", 7,
     [](int s) {
         return PointExtent{Px(4, s), Px(4, s), Px(4, s) - 1};
     }},
    // A post up from the anchor, a circle of radius 2 about the point 8 above it.
    {L"路灯", 6,
     [](int s) {
         return PointExtent{Px(2, s), Px(8, s) + Px(2, s), 0};
     }},
    // A trunk up from the anchor, a crown of radius 3 about the point 6 above it.
    {L"独立树", 11,
     [](int s) {
         return PointExtent{Px(3, s), Px(6, s) + Px(3, s), 0};
     }},
};

// How a line code shows along a horizontal line drawn west to east: a plain line covers its pixels; a
// dashed one some of them; the bank adds ticks 4 long (the tick's stroke leaves out its last pixel) every
// 10; an area's outline is plain, and its fill is not measured.
enum class LineLook { Plain, Dashed, Bank, Area };
struct LineSymbol {
    const wchar_t *name;
    int layer;
    LineLook look;
};
const LineSymbol kLineSymbols[] = {
    {L"围墙", 4, LineLook::Plain},   {L"道路边线", 6, LineLook::Plain}, {L"电力线", 7, LineLook::Dashed},
    {L"水涯线", 8, LineLook::Plain}, {L"陡坎", 10, LineLook::Bank},     {L"房屋", 4, LineLook::Area},
    {L"菜地", 11, LineLook::Area},
};

// The names of a code table, or of a table of this test.
std::set<std::wstring> NamesOf(const FeatureCodeTable &table) {
    std::set<std::wstring> names;
    for (const FeatureCodeRecord &r : table)
        names.insert(std::wstring(r.GetName().GetString()));
    return names;
}
template <typename Row, std::size_t N> std::set<std::wstring> NamesOf(const Row (&rows)[N]) {
    std::set<std::wstring> names;
    for (const Row &r : rows)
        names.insert(r.name);
    return names;
}

class DefaultSymbols : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_frame->LayoutBars(1, 1, 1, 1);
        platform::testing::ProcessEvents();
        m_firstZoom = g_dMapScale;
    }
    void Button(UINT id) {
        TapToolButton(*m_frame, id);
        platform::testing::ProcessEvents();
    }
    void Tap(CPoint p) {
        platform::testing::Tap(*m_view, p);
        platform::testing::ProcessEvents();
    }
    void View(double metresPerPixel) {
        g_dMapScale = g_dPrevMapScale = metresPerPixel;
        g_dMapLeft = g_dPrevMapLeft = 1000.0;
        g_dMapTop = g_dPrevMapTop = 2000.0;
        m_view->Invalidate();
        platform::testing::ProcessEvents();
    }
    // The pixels the view shows in a colour.
    std::vector<CPoint> PixelsIn(COLORREF colour) {
        int width = 0, height = 0;
        const std::vector<COLORREF> shown = platform::testing::ShownPixels(*m_view, &width, &height);
        std::vector<CPoint> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (shown[std::size_t(y * width + x)] == colour)
                    pixels.emplace_back(x, y);
        return pixels;
    }
    // How many pixels of a row between two columns (the second outside) the view shows in a colour.
    std::size_t PixelsOnRow(int row, int from, int to, COLORREF colour) {
        const std::vector<CPoint> pixels = PixelsIn(colour);
        return std::size_t(std::count_if(pixels.begin(), pixels.end(), [&](const CPoint &q) {
            return q.y == row && q.x >= from && q.x < to;
        }));
    }
    double m_firstZoom = 0.0;
};

// Every default point code: one point tapped with the point tool shows its symbol at the size worked out
// above, at a new job's first view and at 0.1, 0.5 and 1 m a pixel.
TEST_F(DefaultSymbols, EveryPointCodeShowsItsSymbolAtTheSizeOfTheSymbolScale) {
    EXPECT_EQ(m_firstZoom, 1.0) << "a new job's first view";
    EXPECT_EQ(NamesOf(kPointSymbols), NamesOf(g_pointCodes)) << "the table holds every default point code";

    CRect client;
    m_view->GetClientRect(&client);
    Button(ID_TOOL_POINT);
    for (const Zoom &zoom : kZooms) {
        SCOPED_TRACE(zoom.what);
        View(zoom.metresPerPixel > 0 ? zoom.metresPerPixel : m_firstZoom);
        for (const PointSymbol &p : kPointSymbols) {
            SCOPED_TRACE(platform::ToUtf8(p.name));
            ChooseCode(*m_frame, p.name);
            const PointExtent want = p.extent(zoom.unitsPerPixel);
            // Tapped where the whole symbol shows, below the tool bars over the map's top.
            const CPoint at(client.Width() / 2, want.up + 35);
            ASSERT_LT(at.y + want.down, client.bottom);
            Tap(at);
            PointExtent seen{-1, -1, -1};
            for (const CPoint &q : PixelsIn(g_layerColors[p.layer])) {
                if (q.x > at.x || at.x - q.x > 100)
                    continue;
                seen.left = std::max(seen.left, int(at.x - q.x));
                seen.up = std::max(seen.up, int(at.y - q.y));
                seen.down = std::max(seen.down, int(q.y - at.y));
            }
            EXPECT_EQ(seen.left, want.left);
            EXPECT_EQ(seen.up, want.up);
            EXPECT_EQ(seen.down, want.down);
            Button(ID_UNDO);
        }
    }
}

// Every default line code: a line tapped west to east (then south) with the polyline tool shows in its
// layer's colour along the taps; the bank's ticks reach 3 pixels off the line every 10 pixels at the
// first view (1 m a pixel), 7 every 20 at 0.5 m a pixel and 39 every 100 at 0.1 m a pixel; nothing else
// leaves the line.
TEST_F(DefaultSymbols, EveryLineCodeShowsAlongItsTapsAtTheSizeOfTheSymbolScale) {
    EXPECT_EQ(NamesOf(kLineSymbols), NamesOf(g_lineCodes)) << "the table holds every default line code";

    CRect client;
    m_view->GetClientRect(&client);
    const int row = client.Height() / 2 - 20;
    const CPoint from(20, row), to(client.Width() - 20, row), below(client.Width() - 20, row + 60);
    for (const Zoom &zoom : kZooms) {
        SCOPED_TRACE(zoom.what);
        for (const LineSymbol &l : kLineSymbols) {
            SCOPED_TRACE(platform::ToUtf8(l.name));
            // Each line on a map of its own (a line tool's undo takes back one tap).
            m_doc->OnNewDocument();
            View(zoom.metresPerPixel > 0 ? zoom.metresPerPixel : m_firstZoom);
            Button(l.look == LineLook::Area ? ID_TOOL_CLOSED_PLINE : ID_TOOL_PLINE);
            ChooseCode(*m_frame, l.name);
            Tap(from);
            Tap(to);
            Tap(below);
            Button(ID_TOOL_RESET);
            // The pixels of the first segment's row, and how far the layer's pixels reach off it west of
            // the second segment, which runs south from the east end.
            std::vector<int> onRow, ticks;
            int reach = 0;
            for (const CPoint &q : PixelsIn(g_layerColors[l.layer])) {
                if (q.x <= from.x || q.x >= to.x - 70)
                    continue;
                if (q.y == row)
                    onRow.push_back(q.x);
                else if (std::abs(q.y - row) < 60) {
                    reach = std::max(reach, int(std::abs(q.y - row)));
                    if (std::abs(q.y - row) == 2) // clear of a grid line along the row's neighbour
                        ticks.push_back(q.x);
                }
            }
            const int span = to.x - 70 - from.x - 1;
            // The grid's vertical lines (black, every 50 m) cross the line: a pixel each.
            const int crossings = int(PixelsOnRow(row, from.x + 1, to.x - 70, RGB(0, 0, 0)));
            EXPECT_LE(crossings, 3);
            if (l.look == LineLook::Dashed) {
                EXPECT_GT(int(onRow.size()), span / 3) << "the dashes do not show";
                EXPECT_LT(int(onRow.size()) + crossings, span) << "the line is not dashed";
            } else {
                EXPECT_EQ(int(onRow.size()) + crossings, span) << "the line does not show whole";
            }
            const int tick = l.look == LineLook::Bank ? Px(4, zoom.unitsPerPixel) - 1 : 0;
            if (l.look != LineLook::Area)
                EXPECT_EQ(reach, tick) << "how far the symbol reaches off the line";
            // The spacing where two ticks lie between the taps (at 0.1 m a pixel only one does).
            if (l.look == LineLook::Bank && tick >= 2 && Px(10, zoom.unitsPerPixel) < span / 2) {
                std::sort(ticks.begin(), ticks.end());
                ASSERT_GE(ticks.size(), 2u);
                EXPECT_EQ(ticks[1] - ticks[0], Px(10, zoom.unitsPerPixel)) << "the ticks' spacing";
            }
        }
    }
}

} // namespace
