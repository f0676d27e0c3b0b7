// The running program's information bar (painted frame, width dragged with the stylus), the background
// image under the map, the navigation line to the point-navigation target and the navigation menu's
// check marks.
#include "common/ui/CommonResource.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapModelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/Gdi.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CInfoBar.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"

#include "QuarnoProgramTest.h"
#include "tests/FileDialogInput.h"
#include "tests/HandInput.h"
#include "tests/quarno_program/FieldSurvey.h"

#include <Qt>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::MoveStylus;
using platform::testing::PressStylus;
using platform::testing::ReleaseStylus;
using platform::testing::ShownPixel;
using quarno_test::QuarnoProgram;

COLORREF Inverted(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// What a window's drawing surface holds at a point now, without painting it again.
COLORREF SurfacePixel(CWnd &wnd, CPoint point) {
    CClientDC dc(&wnd);
    return dc.GetPixel(point.x, point.y);
}

class QuarnoBars : public QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        // One metre per pixel with (1000 E, 2000 N) at the view's top-left pixel.
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = 1000.0;
        g_dMapTop = g_dPrevMapTop = 2000.0;
        m_doc->m_graph.bSurveyTrack = 0;
        m_doc->m_graph.Scale = 0;
    }

    // A receiver line written to the receiver port, shown by the view.
    void Receive(const std::string &gga) {
        const int before = m_view->PositionsShown();
        ASSERT_TRUE(m_receiverPort.Send(gga + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] {
            platform::testing::ProcessEvents();
            return m_view->PositionsShown() > before;
        }));
        platform::testing::ProcessEvents();
    }

    // The bar's rectangle in the frame's client area.
    CRect BarRect() {
        CRect r;
        m_frame->GetInfoBar().GetWindowRect(&r);
        m_frame->ScreenToClient(&r);
        return r;
    }
};

TEST_F(QuarnoBars, InformationBarPaintsItsGreyFrameThreePixelsInside) {
    CInfoBar &bar = m_frame->GetInfoBar();
    bar.ShowWindow(SW_SHOW);
    m_frame->RecalcLayout();
    CRect client;
    bar.GetClientRect(&client);
    const int bottomEdge = client.bottom - 4; // the frame's last row
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ShownPixel(bar, {100, bottomEdge}), grey);
    EXPECT_EQ(ShownPixel(bar, {3, bottomEdge - 1}), grey);
    EXPECT_EQ(ShownPixel(bar, {client.right - 4, bottomEdge}), grey);
    EXPECT_EQ(ShownPixel(bar, {100, bottomEdge + 1}), face);
    EXPECT_EQ(ShownPixel(bar, {100, bottomEdge - 1}), face);
    EXPECT_EQ(ShownPixel(bar, {2, bottomEdge - 1}), face);
    EXPECT_EQ(bar.DragStrip(), CRect(4, 4, 10, client.bottom - 3));
}

TEST_F(QuarnoBars, TheInformationBarSpansTheScreenAndShowsTheWholeStateText) {
    m_doc->m_coordParam.szdCenter = -71.0;
    Receive("$GPGGA,194050.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*62");
    CInfoBar &bar = m_frame->GetInfoBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    CRect frame;
    m_frame->GetClientRect(&frame);
    EXPECT_EQ(BarRect().left, 0);
    EXPECT_EQ(BarRect().right, frame.right);

    // The state text, in the label's font, ends inside the bar's painted frame.
    CWnd *label = bar.GetDlgItem(IDC_INFO_STATUS);
    ASSERT_NE(label, nullptr);
    CString state;
    label->GetWindowText(state);
    EXPECT_EQ(state, CString(L"(0)单点解"));
    CRect at;
    label->GetWindowRect(&at);
    bar.ScreenToClient(&at);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont *old = dc.SelectObject(label->GetFont());
    const CSize extent = dc.GetTextExtent(state);
    dc.SelectObject(old);
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_LE(at.left + extent.cx, client.right - CInfoBar::FrameInset - 1);
    platform::testing::SaveSnapshot(*m_frame, L"quarno-info-bar.png");
}

TEST_F(QuarnoBars, AHeightThatRoundsToZeroShowsWithoutASign) {
    m_doc->m_coordParam.szdCenter = -71.0;
    Receive("$GPGGA,194050.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*62");
    CInfoBar &bar = m_frame->GetInfoBar();
    auto shown = [&](UINT id) {
        CString text;
        bar.GetDlgItem(id)->GetWindowText(text);
        return text.Trim();
    };
    // The rover's antenna is 0.4 mm higher than the grid height: the surveyor's h is 0, not "-0.000".
    const double h = m_view->GetSolution().dH;
    m_doc->m_systemParam.nUseAntHgt = 1;
    m_doc->m_systemParam.szdRoverAntH = h + 0.0004;
    Receive("$GPGGA,194051.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*63");
    EXPECT_EQ(shown(IDC_INFO_H), L"0.000");
}

TEST_F(QuarnoBars, DraggingTheStripSetsTheBarsWidthBetweenElevenPixelsAndHalfTheFrame) {
    CInfoBar &bar = m_frame->GetInfoBar();
    bar.ShowWindow(SW_SHOW);
    m_frame->RecalcLayout();
    CRect client;
    m_frame->GetClientRect(&client);
    const CRect start = BarRect();
    ASSERT_EQ(start, CRect(0, client.bottom - start.Height(), client.right, client.bottom));
    const int y = start.Height() - 5; // below the value labels, inside the strip

    // A press beside the strip drags nothing.
    PressStylus(bar, {40, y});
    ReleaseStylus(bar, {-40, y});
    EXPECT_EQ(BarRect(), start);

    // While dragging, a dotted inverting line follows the stylus from the top to 43 pixels above the
    // bottom; the one before is removed.
    ShownPixel(bar, {0, 0}); // painted once
    const COLORREF face = SurfacePixel(bar, {100, 0});
    PressStylus(bar, {6, y});
    EXPECT_TRUE(bar.IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), &bar);
    MoveStylus(bar, {100, y}, true);
    EXPECT_EQ(SurfacePixel(bar, {100, 0}), Inverted(face));
    EXPECT_EQ(SurfacePixel(bar, {100, start.Height() - 44}), Inverted(face));
    EXPECT_EQ(SurfacePixel(bar, {100, start.Height() - 42}), face);
    MoveStylus(bar, {120, y}, true);
    EXPECT_EQ(SurfacePixel(bar, {100, 0}), face);
    EXPECT_EQ(SurfacePixel(bar, {120, 0}), Inverted(face));

    // Released at the bar's right edge: the narrowest bar, its right edge kept.
    ReleaseStylus(bar, {start.right, y});
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(BarRect(), CRect(start.right - 11, start.top, start.right, start.bottom));
    EXPECT_EQ(bar.GetBarWidth(), 11);
    EXPECT_TRUE(bar.IsWindowVisible());

    // Released at the frame's left edge: half the frame's width, whatever the right edge.
    PressStylus(bar, {5, y});
    ReleaseStylus(bar, {-BarRect().left, y});
    EXPECT_EQ(BarRect(), CRect(start.right - 120, start.top, start.right, start.bottom));

    // The frame lays out anew: the view keeps the whole width above the bar's row.
    CRect view;
    m_view->GetWindowRect(&view);
    m_frame->ScreenToClient(&view);
    EXPECT_EQ(view.Width(), client.Width());
    EXPECT_EQ(view.bottom, start.top);
    platform::testing::SaveSnapshot(*m_frame, L"quarno-info-bar-dragged.png");
}

// A 24-bit bitmap of 8 x 8 pixels, the colour of pixel (column, row) from the top-left given by colour.
std::string EightByEightBitmap(COLORREF (*colour)(int, int)) {
    constexpr int Side = 8;
    constexpr int RowBytes = Side * 3; // already a multiple of 4
    std::string b(54 + RowBytes * Side, '\0');
    auto put = [&b](std::size_t at, unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, unsigned(b.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, Side, 4);
    put(22, Side, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int row = 0; row < Side; ++row) {
        const std::size_t line = 54 + std::size_t(Side - 1 - row) * RowBytes; // rows stored bottom-up
        for (int col = 0; col < Side; ++col) {
            const COLORREF c = colour(col, row);
            b[line + 3 * std::size_t(col)] = char(GetBValue(c));
            b[line + 3 * std::size_t(col) + 1] = char(GetGValue(c));
            b[line + 3 * std::size_t(col) + 2] = char(GetRValue(c));
        }
    }
    return b;
}

COLORREF CellColour(int col, int row) {
    return RGB(20 + 25 * col, 20 + 25 * row, 200);
}

TEST_F(QuarnoBars, BackgroundImageShowsUnderTheMapOnlyWhileSwitchedOn) {
    // Pixels of 30 m from (1000 E, 2000 N): the view's 240 pixels show its eight columns.
    m_root.WriteFile("Program Files/Quarno/Project/job/site.bmp", EightByEightBitmap(CellColour));
    m_root.WriteFile("Program Files/Quarno/Project/job/site.tfw", "30\n0\n0\n-30\n1000\n2000\n");
    ASSERT_TRUE(m_frame->LoadBackground(L"\\Program Files\\Quarno\\Project\\job\\site.bmp"));

    const struct {
        CPoint pixel;
        int col, row;
    } cells[] = {{{45, 15}, 1, 0}, {{105, 15}, 3, 0}, {{45, 45}, 1, 1}, {{165, 45}, 5, 1}, {{195, 80}, 6, 2}};
    // Switched as the background command does: the setting changes and the view is invalidated.
    m_doc->m_systemParam.nUseBack = 1;
    m_view->Invalidate();
    for (const auto &c : cells)
        EXPECT_EQ(ShownPixel(*m_view, c.pixel), CellColour(c.col, c.row)) << c.pixel.x << "," << c.pixel.y;
    // The north arrow is drawn over the image.
    EXPECT_EQ(ShownPixel(*m_view, {225, 18}), RGB(0, 128, 128));

    m_doc->m_systemParam.nUseBack = 0;
    m_view->Invalidate();
    for (const auto &c : cells)
        EXPECT_EQ(ShownPixel(*m_view, c.pixel), RGB(255, 255, 255)) << c.pixel.x << "," << c.pixel.y;
}

TEST_F(QuarnoBars, MovingToTheBackgroundShowsTheImageFromItsCorner) {
    // The same image far from the view: 移到背景图层 puts the view's top-left at the corner kept in the job.
    m_root.WriteFile("Program Files/Quarno/Project/job/site.bmp", EightByEightBitmap(CellColour));
    m_root.WriteFile("Program Files/Quarno/Project/job/site.tfw", "30\n0\n0\n-30\n500000\n4400000\n");
    ASSERT_TRUE(m_frame->LoadBackground(L"\\Program Files\\Quarno\\Project\\job\\site.bmp"));
    m_doc->m_systemParam.nUseBack = 1;
    m_doc->m_systemParam.dMapEast = 500000.0;
    m_doc->m_systemParam.dMapNorth = 4400000.0;
    ASSERT_TRUE(ChooseFromMenu(ID_MOVE_TO_BACKGROUND));
    EXPECT_EQ(g_dMapLeft, 500000.0);
    EXPECT_EQ(g_dMapTop, 4400000.0);
    EXPECT_EQ(ShownPixel(*m_view, {45, 15}), CellColour(1, 0));
    EXPECT_EQ(ShownPixel(*m_view, {165, 45}), CellColour(5, 1));
}

// 设置 → 背景图设置 worked with the stylus: 浏览 taps the bitmap in the file dialog, 设置 closes the dialog.
// The world file places the image only when each of its first six lines is one number; a file with a line
// that is not leaves the map without an image, as a file of fewer lines does, instead of an image placed by
// what its lines begin with. Bad rows follow good ones, so an image kept from the row before would show too.
TEST_F(QuarnoBars, ABackgroundIsPlacedOnlyByAWorldFileWhoseSixLinesAreNumbers) {
    const CString bitmap = L"\\Program Files\\Quarno\\Project\\job\\site.bmp";
    m_root.WriteFile("Program Files/Quarno/Project/job/site.bmp", EightByEightBitmap(CellColour));
    const struct {
        const char *what;
        const char *world; // 30 m pixels from (1000 E, 2000 N), the view's top-left corner, where it is whole
        bool drawn;
    } rows[] = {
        {"lines ended by CR LF", "30\r\n0\r\n0\r\n-30\r\n1000\r\n2000\r\n", true},
        {"a unit after a number", "30\n0\n0\n-30\n1000 m\n2000\n", false},
        {"saved as UTF-8 with its mark, the last line without its end",
         "\xEF\xBB\xBF"
         "30\n0\n0\n-30\n1000\n2000",
         true},
        {"a decimal comma", "30\n0\n0\n-30\n1000\n2000,5\n", false},
        {"blanks around the numbers, an exponent, a seventh line",
         " 30\t\n0\n0.0\n-3e1 \n1000\n2000\nby hand\n", true},
        {"an empty line in place of a number", "30\n\n0\n-30\n1000\n2000\n", false},
        {"lines ended by CR LF, again", "30\r\n0\r\n0\r\n-30\r\n1000\r\n2000\r\n", true},
        {"a word in place of a number", "30\n0\nnone\n-30\n1000\n2000\n", false},
    };
    const struct {
        CPoint pixel;
        int col, row;
    } cells[] = {{{45, 15}, 1, 0}, {{105, 15}, 3, 0}, {{165, 45}, 5, 1}, {{195, 80}, 6, 2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        m_root.WriteFile("Program Files/Quarno/Project/job/site.tfw", row.world);
        platform::testing::ScriptedMessageBox boxes;
        platform::testing::ModalDriver driver;
        driver.When(IDD_BACKGROUND, [&](CDialog &d) {
            EXPECT_TRUE(hand::TapControl(d, IDC_BACKGROUND_BROWSE));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &d) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, bitmap));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
        });
        ASSERT_TRUE(ChooseFromMenu(ID_BACKGROUND_SETTINGS));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(boxes.Shown().empty());
        for (const auto &c : cells)
            EXPECT_EQ(ShownPixel(*m_view, c.pixel), row.drawn ? CellColour(c.col, c.row) : RGB(255, 255, 255))
                << c.pixel.x << "," << c.pixel.y;
    }
}

CGnssSolution PositionAt(double north, double east) {
    CGnssSolution s;
    s.dX = north;
    s.dY = east;
    s.strStatus = L"RTK固定";
    s.nState = 10;
    return s;
}

TEST_F(QuarnoBars, NavigationLineRunsFromEachPositionToTheTargetAndTheLastOneIsRemoved) {
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    m_doc->m_nNaviMode = 1;
    m_doc->m_dNaviTargetNorth = 1960.0; // pixel (200, 40)
    m_doc->m_dNaviTargetEast = 1200.0;
    m_view->OnReceiverStatus(PositionAt(1960.0, 1020.0), 0); // pixel (20, 40)

    // A paint draws the line from the current position once.
    m_view->Invalidate();
    ShownPixel(*m_view, {0, 0});
    EXPECT_EQ(SurfacePixel(*m_view, {110, 40}), black);
    EXPECT_EQ(SurfacePixel(*m_view, {110, 55}), white);

    // The next position removes the line of the last one and draws its own.
    m_view->OnReceiverStatus(PositionAt(1930.0, 1020.0), 0); // pixel (20, 70)
    EXPECT_EQ(SurfacePixel(*m_view, {110, 40}), white);
    EXPECT_EQ(SurfacePixel(*m_view, {60, 40}), white);
    EXPECT_EQ(SurfacePixel(*m_view, {110, 55}), black);
    // The same position again: removed and drawn again, still one line.
    m_view->OnReceiverStatus(PositionAt(1930.0, 1020.0), 0);
    EXPECT_EQ(SurfacePixel(*m_view, {110, 55}), black);

    // Navigation switched off from its menu item (the active mode's item again): the view repaints
    // without the line, and positions draw none.
    ASSERT_TRUE(ChooseFromMenu(ID_SINGLE_POINT_NAVI));
    EXPECT_EQ(m_doc->m_nNaviMode, 0);
    EXPECT_EQ(ShownPixel(*m_view, {110, 55}), white);
    m_view->OnReceiverStatus(PositionAt(1960.0, 1020.0), 0);
    EXPECT_EQ(SurfacePixel(*m_view, {110, 40}), white);
}

// Pixels of the view inside a rectangle that are not the map's white background.
int InkIn(CWnd &view, const CRect &area) {
    int width = 0, height = 0;
    const std::vector<COLORREF> pixels = platform::testing::ShownPixels(view, &width, &height);
    int ink = 0;
    for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x)
            ink += pixels[std::size_t(y * width + x)] != RGB(255, 255, 255) ? 1 : 0;
    return ink;
}

// The pixels of a window's drawing surface inside a rectangle, row by row, without painting it again.
std::vector<COLORREF> SurfacePixels(CWnd &wnd, const CRect &area) {
    std::vector<COLORREF> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            pixels.push_back(SurfacePixel(wnd, {x, y}));
    return pixels;
}

TEST_F(QuarnoBars, TheMarkerCrossingTheNorthArrowAndTheScaleBarLeavesThemWhole) {
    m_doc->m_graph.Scale = 1;
    m_doc->m_graph.FenFu = 0; // no grid
    CRect client;
    m_view->GetClientRect(&client);
    // The north arrow at the top right inside the 6-pixel margin; the scale bar at the bottom right.
    const CRect arrow(client.right - 26, 6, client.right - 4, 46);
    const CRect scale(client.right - 96, client.bottom - 24, client.right, client.bottom - 2);
    m_view->Invalidate();
    ShownPixel(*m_view, {0, 0});
    const std::vector<COLORREF> freshArrow = SurfacePixels(*m_view, arrow);
    const std::vector<COLORREF> freshScale = SurfacePixels(*m_view, scale);
    const COLORREF teal = RGB(0, 128, 128);
    ASSERT_GE(std::count(freshArrow.begin(), freshArrow.end(), teal), 15);

    // Map point of a view pixel (one metre per pixel from 1000 E, 2000 N).
    auto at = [](int x, int y) { return PositionAt(2000.0 - y, 1000.0 + x); };
    struct Case {
        const char *what;
        CRect area;
        const std::vector<COLORREF> &fresh;
        CPoint over;
    };
    const Case cases[] = {{"north arrow", arrow, freshArrow, {client.right - 14, 16}},
                          {"scale bar", scale, freshScale, {client.right - 55, client.bottom - 8}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_view->OnReceiverStatus(at(100, 100), 0);
        // Moving onto it: the marker lies over it, and it is drawn whole over the marker.
        m_view->OnReceiverStatus(at(c.over.x - 6, c.over.y + 1), 0);
        m_view->OnReceiverStatus(at(c.over.x, c.over.y), 0);
        const std::vector<COLORREF> covered = SurfacePixels(*m_view, c.area);
        EXPECT_NE(covered, c.fresh) << "the marker is not over it";
        for (std::size_t i = 0; i < covered.size(); ++i)
            if (c.fresh[i] == teal || c.fresh[i] == RGB(0, 0, 0)) {
                EXPECT_EQ(covered[i], c.fresh[i])
                    << "pixel " << i % std::size_t(c.area.Width()) << "," << i / std::size_t(c.area.Width());
            }
        // Moving away: nothing of the marker stays on it.
        m_view->OnReceiverStatus(at(100, 100), 0);
        const std::vector<COLORREF> after = SurfacePixels(*m_view, c.area);
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], c.fresh[i])
                << "pixel " << i % std::size_t(c.area.Width()) << "," << i / std::size_t(c.area.Width());
    }
    platform::testing::SaveSnapshot(*m_frame, L"quarno-marker-over-the-overlays.png");
}

TEST_F(QuarnoBars, TheScaleBarsLengthAndTheNorthLetterShowTheMapWhateverTheMapHolds) {
    m_doc->m_graph.Scale = 1;
    m_doc->m_graph.FenFu = 0; // no grid
    CRect client;
    m_view->GetClientRect(&client);
    // The scale bar's length above the bar, and "北" under the arrow: drawn on the map, whose background
    // is white here.
    const CRect label(client.right - 96, client.bottom - 22, client.right, client.bottom - 12);
    const CRect north(client.right - 24, 26, client.right - 4, 46);
    const auto paint = [&] {
        m_view->Invalidate();
        ShownPixel(*m_view, {0, 0});
        return std::make_pair(SurfacePixels(*m_view, label), SurfacePixels(*m_view, north));
    };
    const auto empty = paint();
    ASSERT_GT(std::count(empty.first.begin(), empty.first.end(), RGB(0, 0, 0)), 5) << "no length shown";
    ASSERT_GT(std::count(empty.first.begin(), empty.first.end(), RGB(255, 255, 255)), 200);

    // Each of the map's labels, far from the corners (one metre a pixel from 1000 E, 2000 N), drawn before
    // the overlays.
    const int savedLabelMode = g_nPointLabelMode;
    g_nPointLabelMode = 4;
    const struct {
        const char *what;
        std::function<void()> add;
    } holds[] = {
        {"a text", [&] { m_doc->AddText(0, 1, 1, 1060.0, 1900.0, 2.5, 0.0, L"测量"); }},
        {"a named control point", [&] { m_doc->AddKzd(131700, 3, 1, 1060.0, 1860.0, 12.345, L"K7"); }},
        {"a labelled survey point",
         [&] {
             CSurveyPoint p;
             p.number = 1;
             p.attribute = 1;
             p.name = L"P1";
             p.east = 1060.0;
             p.north = 1820.0;
             g_surveyPoints.Add(p);
         }},
    };
    for (const auto &hold : holds) {
        SCOPED_TRACE(hold.what);
        hold.add();
        const auto shown = paint();
        EXPECT_EQ(shown.first, empty.first) << "the scale bar's length";
        EXPECT_EQ(shown.second, empty.second) << "the north letter";
    }
    platform::testing::SaveSnapshot(*m_frame, L"quarno-overlays-over-labels.png");
    g_surveyPoints.RemoveAll();
    g_nPointLabelMode = savedLabelMode;
}

TEST_F(QuarnoBars, TimeOfDayAndCornerCoordinatesStayOnTheMapUntilTheNextPosition) {
    // The job's central meridian on the fixes' longitude, so that no warning covers the map; no grid.
    m_doc->m_coordParam.szdCenter = -71.0;
    m_doc->m_graph.FenFu = 0;
    CRect client;
    m_view->GetClientRect(&client);
    // Inside the 6-pixel margin: the time at the lower left; with the corner coordinates on, the time
    // one line up and "X:" and "Y:" in its place.
    const CRect time(6, client.bottom - 31, 56, client.bottom - 6);
    const CRect cornerTime(14, client.bottom - 46, 64, client.bottom - 31);
    const CRect corner(14, client.bottom - 29, 200, client.bottom - 6);
    m_view->Invalidate();
    EXPECT_EQ(InkIn(*m_view, time), 0);

    Receive("$GPGGA,194050.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*62");
    EXPECT_GT(InkIn(*m_view, time), 20);
    platform::testing::ProcessEvents();
    EXPECT_GT(InkIn(*m_view, time), 20); // still there after the window showed itself again

    // Key 'F': the map repaints without the old texts, the next position draws them in their places.
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_F));
    EXPECT_EQ(m_doc->m_graph.bCorner, 1);
    EXPECT_EQ(InkIn(*m_view, time), 0);
    EXPECT_EQ(InkIn(*m_view, corner), 0);
    Receive("$GPGGA,194050.50,4221.8237941,N,07101.9410746,W,1,00,3.3,10.526,M,-33.320,M,,*67");
    EXPECT_GT(InkIn(*m_view, cornerTime), 20);
    EXPECT_GT(InkIn(*m_view, corner), 60);
    platform::testing::SaveSnapshot(*m_frame, L"quarno-time-and-corner.png");
}

// Where the view shows a text in a colour, in the corner-text font ("宋体", 12 pixels high, 6 wide),
// drawn over white: every pixel of the text's box shows the text's colour exactly where the text has
// ink. The box's top-left in view pixels, or (-1, -1) when the area holds no such text.
CPoint FindText(CWnd &view, const CRect &area, const CString &text, COLORREF colour) {
    constexpr int kWidth = 160, kHeight = 16;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
    CBitmap *oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    CFont font;
    font.CreateFont(12, 6, 0, 0, 100, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
    CFont *oldFont = dc.SelectObject(&font);
    dc.SetTextColor(colour);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, text);
    CRect box(kWidth, kHeight, 0, 0);
    std::vector<bool> ink(std::size_t(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (dc.GetPixel(x, y) == colour) {
                ink[std::size_t(y * kWidth + x)] = true;
                box.SetRect(std::min(int(box.left), x), std::min(int(box.top), y),
                            std::max(int(box.right), x + 1), std::max(int(box.bottom), y + 1));
            }
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    int width = 0, height = 0;
    const std::vector<COLORREF> shown = platform::testing::ShownPixels(view, &width, &height);
    for (int top = std::max(0, int(area.top)); top + box.Height() <= std::min(height, int(area.bottom));
         ++top)
        for (int left = std::max(0, int(area.left)); left + box.Width() <= std::min(width, int(area.right));
             ++left) {
            bool same = true;
            for (int y = 0; same && y < box.Height(); ++y)
                for (int x = 0; same && x < box.Width(); ++x)
                    same = ink[std::size_t((box.top + y) * kWidth + box.left + x)] ==
                           (shown[std::size_t((top + y) * width + left + x)] == colour);
            if (same)
                return CPoint(left, top);
        }
    return CPoint(-1, -1);
}

// With the corner coordinates on (key 'F'), the texts at the lower left name the map coordinates of the
// view's own lower-left corner: its left edge and its top edge less the whole client height at the
// view's scale, worked out here from the window's height.
TEST_F(QuarnoBars, TheCornerTextsNameTheViewsOwnLowerLeftCorner) {
    m_doc->m_coordParam.szdCenter = -71.0;
    m_doc->m_graph.FenFu = 0;
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_F));
    ASSERT_EQ(m_doc->m_graph.bCorner, 1);
    CRect client;
    m_view->GetClientRect(&client);
    const COLORREF colour = COLORREF(m_doc->m_graph.GpsBarColor);
    struct Case {
        double scale, left, top;
    };
    const Case cases[] = {{1.0, 438201.5, 4418336.882}, {0.05, 1000.0, 2000.0}, {2.5, -300.25, 10.0}};
    const char *const fixes[] = {
        "$GPGGA,194050.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*62",
        "$GPGGA,194050.50,4221.8237941,N,07101.9410746,W,1,00,3.3,10.526,M,-33.320,M,,*67"};
    int fix = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        g_dMapScale = g_dPrevMapScale = c.scale;
        g_dMapLeft = g_dPrevMapLeft = c.left;
        g_dMapTop = g_dPrevMapTop = c.top;
        m_view->Invalidate();
        platform::testing::ProcessEvents();
        Receive(fixes[fix++ % 2]);
        CString east, north;
        east.Format(L"Y:%.3f", c.left);
        north.Format(L"X:%.3f", c.top - client.Height() * c.scale);
        const CRect lowerLeft(0, client.bottom - 48, 240, client.bottom);
        const CPoint y = FindText(*m_view, lowerLeft, east, colour);
        const CPoint x = FindText(*m_view, lowerLeft, north, colour);
        EXPECT_NE(y, CPoint(-1, -1)) << "no " << platform::ToUtf8(east.GetString());
        EXPECT_NE(x, CPoint(-1, -1)) << "no " << platform::ToUtf8(north.GetString());
        EXPECT_LT(x.y, y.y) << "X above Y";
    }
    platform::testing::SaveSnapshot(*m_frame, L"quarno-corner-texts.png");
}

// The receiver reports a position moving east and north at 1, 10 and 50 positions a second, and the view
// follows it (tracking on, the grid on, one metre a pixel), the marker running under the north arrow at
// the top right. Afterwards the map shows what a fresh paint of the same view shows, pixel for pixel: the
// grid, the marker and the north arrow over it. Only the boxes that each position draws and a paint
// does not (the link indicator's blinking bars at the top left, the time of day at the bottom left) are
// left out of the comparison.
TEST_F(QuarnoBars, TheMapFollowingAMovingPositionEqualsAFreshPaintOfItsView) {
    m_doc->m_coordParam.szdCenter = -71.0;
    m_doc->m_graph.FenFu = 100;
    m_doc->m_graph.bSurveyTrack = 1;
    CRect client;
    m_view->GetClientRect(&client);
    // By hand from the overlays' places 6 pixels inside the client rectangle: the link indicator's letter,
    // arrow and bars from x 6 to at most 14 + 8 + 4 * 10, rows 14 to 30; the time's box 50 by 25 pixels
    // on the bottom margin.
    const CRect linkBox(4, 12, 64, 32);
    const CRect timeBox(4, client.bottom - 33, 58, client.bottom - 4);
    struct Rate {
        int hertz, positions;
    };
    // Two metres east and one and a half north each position: the view follows every few positions.
    const double metresEast = 2.0 / (111320.0 * std::cos(42.36 * M_PI / 180.0)), metresNorth = 1.5 / 111000.0;
    int second = 0;
    for (const Rate rate : {Rate{1, 10}, Rate{10, 60}, Rate{50, 200}}) {
        SCOPED_TRACE(rate.hertz);
        quarno_test::Place place{42.36, -71.03, 10.0};
        auto utc = [&](int i) {
            const int hundredths = second * 100 + i * 100 / rate.hertz;
            char text[16];
            std::snprintf(text, sizeof text, "12%02d%02d.%02d", hundredths / 6000 % 60, hundredths / 100 % 60,
                          hundredths % 100);
            return std::string(text);
        };
        std::string first = quarno_test::GgaAt(place, utc(0).c_str(), 4);
        first.resize(first.size() - 2); // Receive ends the line
        Receive(first);
        // The view at one metre a pixel with the position 12 pixels from its top and right edges.
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = m_view->GetSolution().dY - (client.Width() - 12);
        g_dMapTop = g_dPrevMapTop = m_view->GetSolution().dX + 12;
        m_view->Invalidate();
        platform::testing::ProcessEvents();
        const double startLeft = g_dMapLeft, startTop = g_dMapTop;
        for (int i = 1; i <= rate.positions; ++i) {
            place.lon += metresEast;
            place.lat += metresNorth;
            ASSERT_TRUE(m_receiverPort.Send(quarno_test::GgaAt(place, utc(i).c_str(), 4)));
            platform::testing::WaitUntil(
                [] {
                    platform::testing::ProcessEvents();
                    return false;
                },
                1000 / rate.hertz);
        }
        platform::testing::WaitUntil(
            [] {
                platform::testing::ProcessEvents();
                return false;
            },
            300);
        second += rate.positions / rate.hertz + 1;
        EXPECT_GT(g_dMapLeft, startLeft) << "the view did not follow the position east";
        EXPECT_GT(g_dMapTop, startTop) << "the view did not follow the position north";
        int width = 0, height = 0;
        const std::vector<COLORREF> followed = platform::testing::ShownPixels(*m_view, &width, &height);
        m_view->Invalidate();
        const std::vector<COLORREF> fresh = platform::testing::ShownPixels(*m_view, &width, &height);
        ASSERT_EQ(followed.size(), fresh.size());
        int differing = 0;
        CRect where;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (linkBox.PtInRect(CPoint(x, y)) || timeBox.PtInRect(CPoint(x, y)))
                    continue;
                const std::size_t i = std::size_t(y * width + x);
                if (followed[i] != fresh[i]) {
                    where =
                        differing++ == 0
                            ? CRect(x, y, x + 1, y + 1)
                            : CRect(std::min(int(where.left), x), std::min(int(where.top), y),
                                    std::max(int(where.right), x + 1), std::max(int(where.bottom), y + 1));
                }
            }
        EXPECT_EQ(differing, 0) << "pixels differ within " << where.left << "," << where.top << " - "
                                << where.right << "," << where.bottom;
        if (differing)
            platform::testing::SaveSnapshot(*m_view, FormatString(L"quarno-followed-%dhz.png", rate.hertz));
    }
}

TEST_F(QuarnoBars, NavigationMenuItemsShowTheDocumentsMode) {
    const UINT items[] = {ID_SINGLE_POINT_NAVI, ID_LINE_NAVI, ID_NAVI_ENABLE};
    CCommandBar &bar = m_frame->GetCommandBar();
    for (int mode = 0; mode <= 3; ++mode) {
        m_doc->m_nNaviMode = mode;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bar.GetMenuItemCheck(items[i]), mode == i + 1 ? 1 : 0)
                << "mode " << mode << ", item " << i;
    }
}

} // namespace
