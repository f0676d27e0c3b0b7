#include "platform/testing/ui/HeldPaintingPool.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DrawRecorder.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/TextPixels.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <atomic>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>

#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// A memory DC on a width × height bitmap filled with one colour.
struct Canvas {
    Canvas(int width, int height, COLORREF fill = kWhite) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, fill);
        w = width;
        h = height;
    }
    std::vector<COLORREF> Pixels() {
        std::vector<COLORREF> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(dc.GetPixel(x, y));
        return out;
    }
    int CountNot(COLORREF c) {
        int n = 0;
        for (COLORREF p : Pixels())
            n += p != c;
        return n;
    }
    // A background where every pixel differs, so that a raster operation cannot hide behind a plain colour.
    void Noise() {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                dc.SetPixel(x, y, RGB(BYTE(x * 37 + y * 11), BYTE(x * 5 + y * 71), BYTE(x * y + 3)));
    }
    CDC dc;
    CBitmap bitmap;
    int w = 0, h = 0;
};

TEST(CDCLines, LineToLeavesOutItsLastPixel) {
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {{2, 5, 12, 5},  {12, 5, 2, 5}, {4, 1, 4, 14},
                          {1, 1, 11, 11}, {14, 2, 3, 9}, {3, 3, 4, 15}};
    for (const Case &c : cases) {
        Canvas canvas(16, 16);
        canvas.dc.MoveTo(c.x0, c.y0);
        canvas.dc.LineTo(c.x1, c.y1);
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
        EXPECT_EQ(canvas.dc.GetPixel(c.x0, c.y0), Black);
        EXPECT_EQ(canvas.dc.GetPixel(c.x1, c.y1), kWhite);
        EXPECT_EQ(canvas.CountNot(kWhite), std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)));
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(c.x1, c.y1));
    }
}

TEST(CDCLines, XorFiguresDrawnTwiceLeaveTheSurfaceUnchanged) {
    const POINT zigzag[] = {{1, 1}, {15, 3}, {4, 12}, {18, 18}};
    const POINT triangle[] = {{3, 2}, {17, 9}, {5, 17}};
    const std::vector<std::function<void(CDC &)>> figures = {
        [](CDC &dc) { dc.Rectangle(2, 3, 15, 12); },
        [](CDC &dc) { dc.Rectangle(5, 5, 6, 14); },
        [](CDC &dc) { dc.Ellipse(1, 2, 18, 15); },
        [&](CDC &dc) { dc.Polyline(zigzag, 4); },
        [&](CDC &dc) { dc.Polygon(triangle, 3); },
        [](CDC &dc) {
            dc.MoveTo(2, 2);
            dc.LineTo(17, 2);
            dc.LineTo(17, 16);
            dc.LineTo(2, 16);
            dc.LineTo(2, 2);
        },
        [](CDC &dc) { dc.DrawFocusRect(CRect(1, 1, 19, 19)); },
    };
    for (int rop : {R2_XORPEN, R2_NOT}) {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "rop " << rop << " figure " << i);
            Canvas canvas(20, 20);
            canvas.Noise();
            const auto before = canvas.Pixels();
            CPen pen(PS_SOLID, 1, RGB(0x5A, 0xC3, 0x0F));
            CBrush brush(RGB(0x33, 0x66, 0x99));
            canvas.dc.SelectObject(&pen);
            canvas.dc.SelectObject(&brush);
            canvas.dc.SetROP2(rop);
            figures[i](canvas.dc);
            EXPECT_NE(canvas.Pixels(), before);
            figures[i](canvas.dc);
            EXPECT_EQ(canvas.Pixels(), before);
        }
    }
}

TEST(CDCLines, XorRectangleFrameHasItsCorners) {
    Canvas canvas(12, 12);
    canvas.dc.SetROP2(R2_XORPEN);
    canvas.dc.SelectStockObject(NULL_BRUSH);
    CPen pen(PS_SOLID, 1, kWhite);
    canvas.dc.SelectObject(&pen);
    canvas.dc.Rectangle(2, 2, 10, 9);
    for (POINT corner : {POINT{2, 2}, POINT{9, 2}, POINT{2, 8}, POINT{9, 8}})
        EXPECT_EQ(canvas.dc.GetPixel(corner.x, corner.y), Black) << corner.x << "," << corner.y;
    EXPECT_EQ(canvas.CountNot(kWhite), 2 * 8 + 2 * 5);
}

TEST(CDCShapes, LeaveOutRightAndBottomEdges) {
    struct Case {
        bool ellipse;
        bool nullPen;
        CRect covered; // pixels touched, right and bottom outside
    };
    const Case cases[] = {
        {false, false, {2, 3, 10, 9}},
        {false, true, {2, 3, 9, 8}}, // without a pen the fill is a pixel short
        {true, false, {2, 3, 10, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "ellipse " << c.ellipse << " null pen " << c.nullPen);
        Canvas canvas(14, 14);
        CBrush brush(Black);
        canvas.dc.SelectObject(&brush);
        if (c.nullPen)
            canvas.dc.SelectStockObject(NULL_PEN);
        if (c.ellipse)
            canvas.dc.Ellipse(2, 3, 10, 9);
        else
            canvas.dc.Rectangle(2, 3, 10, 9);
        CRect touched(14, 14, 0, 0);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x)
                if (canvas.dc.GetPixel(x, y) != kWhite)
                    touched.UnionRect(touched, CRect(x, y, x + 1, y + 1));
        EXPECT_EQ(touched, c.covered);
    }
}

// A map's rectangles (Korvel's scale bar among them) are drawn by the painting thread alone: with Qt's
// painting pool held by a task of its own, each rectangle is drawn before that task is let go, and its frame
// and inside are the pixels a one-pixel pen and a brush give, by hand.
TEST(CDCShapes, ThinPenRectanglesAreDrawnWithoutQtsPaintingPool) {
    struct Case {
        CRect rect;
    };
    const Case cases[] = {
        {{150, 20, 198, 26}}, // the scale bar's frame, 48 x 6
        {{3, 2, 40, 190}},    // taller than a painter's share of lines
        {{60, 5, 61, 150}},   // one pixel wide
        {{70, 40, 190, 41}},  // one pixel high
        {{80, 60, 82, 62}},   // no inside
    };
    constexpr COLORREF Frame = RGB(200, 30, 40), Inside = RGB(20, 90, 160);
    std::optional<platform::testing::HeldPaintingPool> held(std::in_place);
    std::vector<std::vector<COLORREF>> drawn;
    for (const Case &c : cases) {
        Canvas canvas(200, 200);
        CPen pen(PS_SOLID, 1, Frame);
        CBrush brush(Inside);
        canvas.dc.SelectObject(&pen);
        canvas.dc.SelectObject(&brush);
        canvas.dc.Rectangle(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        drawn.push_back(canvas.Pixels());
    }
    const bool drawnWhileHeld = held->StillHeld();
    held.reset();
    EXPECT_TRUE(drawnWhileHeld);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CRect &r = cases[i].rect;
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << " - " << r.right << "," << r.bottom);
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                const bool edge = in && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
                const COLORREF want = edge ? Frame : in ? Inside : kWhite;
                wrong += drawn[i][std::size_t(y) * 200 + std::size_t(x)] != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CDCRasterOps, CombinePenWithSurface) {
    const COLORREF dst = RGB(0xF0, 0x0F, 0xAA);
    const COLORREF pen = RGB(0x3C, 0xFF, 0x0F);
    struct Case {
        int rop;
        COLORREF want;
    };
    const Case cases[] = {
        {R2_COPYPEN, pen},
        {R2_NOT, RGB(0x0F, 0xF0, 0x55)},
        {R2_XORPEN, RGB(0xCC, 0xF0, 0xA5)},
        {R2_NOTXORPEN, RGB(0x33, 0x0F, 0x5A)},
        {R2_MASKPEN, RGB(0x30, 0x0F, 0x0A)},
    };
    for (const Case &c : cases) {
        Canvas canvas(4, 4, dst);
        CPen p(PS_SOLID, 1, pen);
        canvas.dc.SelectObject(&p);
        canvas.dc.SetROP2(c.rop);
        canvas.dc.MoveTo(0, 1);
        canvas.dc.LineTo(3, 1);
        EXPECT_EQ(canvas.dc.GetPixel(1, 1), c.want) << "rop " << c.rop;
        EXPECT_EQ(canvas.dc.GetPixel(3, 1), dst);
    }
}

TEST(CDCPens, DashAndNullPensFollowTheirPattern) {
    Canvas canvas(20, 3);
    CPen dash(PS_DASH, 1, Black);
    canvas.dc.SelectObject(&dash);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(16, 0);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), Black);
    EXPECT_EQ(canvas.dc.GetPixel(6, 0), kWhite); // a gap after the first dash
    EXPECT_EQ(canvas.dc.GetPixel(8, 0), Black);
    CPen none(PS_NULL, 1, Black);
    canvas.dc.SelectObject(&none);
    canvas.dc.MoveTo(0, 2);
    canvas.dc.LineTo(16, 2);
    EXPECT_EQ(canvas.dc.GetPixel(3, 2), kWhite);
}

// A dashed polyline that starts off the surface keeps its pattern where it enters: the part of it on a
// small surface (its origin moved so that the same logical pixels fall on it) is pixel for pixel the same
// part of it on a surface large enough for all of it.
TEST(CDCPens, DashedPolylineEnteringTheSurfaceKeepsItsPattern) {
    const POINT points[] = {{2, 3}, {25, 5}, {27, 17}, {3, 15}, {40, 26}, {58, 22}, {33, 38}, {57, 39}};
    for (int style : {PS_DASH, PS_DOT})
        for (int mode : {TRANSPARENT, OPAQUE}) {
            Canvas large(60, 40), small(30, 20);
            for (Canvas *c : {&large, &small}) {
                CPen pen(style, 1, Black);
                c->dc.SelectObject(&pen);
                c->dc.SetBkMode(mode);
                c->dc.SetBkColor(RGB(200, 0, 0));
                if (c == &small)
                    c->dc.SetViewportOrg(-30, -20);
                c->dc.Polyline(points, int(std::size(points)));
                c->dc.SelectStockObject(BLACK_PEN);
            }
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x)
                    ASSERT_EQ(small.dc.GetPixel(x + 30, y + 20), large.dc.GetPixel(x + 30, y + 20))
                        << style << " " << mode << " at " << x << "," << y;
        }
}

TEST(CDCBrushes, HatchLeavesGapsTransparentOrInBackgroundColour) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        Canvas canvas(16, 16);
        CBrush hatch(HS_CROSS, Black);
        canvas.dc.SetBkMode(mode);
        canvas.dc.SetBkColor(RGB(255, 0, 0));
        canvas.dc.SelectObject(&hatch);
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.Rectangle(0, 0, 17, 17);
        const int black = 16 * 16 - canvas.CountNot(Black);
        EXPECT_GT(black, 16);
        EXPECT_LT(black, 128);
        EXPECT_EQ(canvas.dc.GetPixel(1, 1), mode == OPAQUE ? RGB(255, 0, 0) : kWhite);
    }
}

TEST(CDCBlocks, BitBltAndStretchBltCopyAndInvert) {
    Canvas src(4, 4);
    src.Noise();
    Canvas dst(8, 8);
    dst.Noise();
    const auto before = dst.Pixels();
    dst.dc.BitBlt(2, 2, 4, 4, &src.dc, 0, 0, SRCINVERT);
    EXPECT_NE(dst.Pixels(), before);
    dst.dc.BitBlt(2, 2, 4, 4, &src.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(dst.Pixels(), before);

    dst.dc.StretchBlt(0, 0, 8, 8, &src.dc, 0, 0, 4, 4, SRCCOPY);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(dst.dc.GetPixel(x, y), src.dc.GetPixel(x / 2, y / 2)) << x << "," << y;
}

TEST(CDCBlocks, DeviceIndependentBitmapsAreReadBottomUp) {
    // 2 × 2, 24 bits: the first row in memory is the bottom one; rows pad to 4 bytes.
    const BYTE bits[] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    Canvas canvas(2, 2);
    canvas.dc.StretchDIBits(0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.dc.GetPixel(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.dc.GetPixel(1, 0), kWhite);
}

TEST(CDCClipping, DrawingStaysInsideTheClipRectangle) {
    Canvas canvas(10, 10);
    canvas.dc.IntersectClipRect(2, 2, 5, 5);
    CBrush black(Black);
    canvas.dc.FillRect(CRect(0, 0, 10, 10), &black);
    EXPECT_EQ(canvas.CountNot(kWhite), 9);
    canvas.dc.SelectClipRgn(nullptr);
    canvas.dc.FillRect(CRect(0, 0, 10, 10), &black);
    EXPECT_EQ(canvas.CountNot(Black), 0);
}

TEST(CDCText, ChineseCaptionRendersRealGlyphs) {
    platform::testing::EnsureOffscreenApp();
    // Without a CJK font every character becomes the same empty box, so two characters would match.
    auto render = [](const wchar_t *text) {
        Canvas canvas(24, 24);
        CFont font;
        font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
        canvas.dc.SelectObject(&font);
        canvas.dc.TextOut(2, 2, text);
        return canvas.Pixels();
    };
    const auto zhong = render(L"中");
    const auto guo = render(L"国");
    const auto dian = render(L"点");
    EXPECT_NE(zhong, guo);
    EXPECT_NE(guo, dian);
    // "中" has a long vertical stroke through its middle.
    int column = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 9; x <= 11; ++x)
            column += zhong[std::size_t(y * 24 + x)] != kWhite;
    EXPECT_GE(column, 12);
}

TEST(CDCText, AlignmentAndOpaqueBackground) {
    platform::testing::EnsureOffscreenApp();
    Canvas canvas(60, 20);
    const CSize size = canvas.dc.GetTextExtent(L"AB");
    EXPECT_GT(size.cx, 0);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.SetTextAlign(TA_RIGHT | TA_TOP);
    canvas.dc.TextOut(50, 0, L"AB");
    EXPECT_EQ(canvas.dc.GetPixel(50 - size.cx, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.dc.GetPixel(50, 0), kWhite);
    EXPECT_EQ(canvas.dc.GetPixel(50 - size.cx - 1, 0), kWhite);
}

TEST(CDCText, DrawTextMeasuresAndWraps) {
    platform::testing::EnsureOffscreenApp();
    Canvas canvas(60, 60);
    CRect one(0, 0, 40, 0);
    const int single = canvas.dc.DrawText(L"测量", one, DT_CALCRECT | DT_SINGLELINE);
    CRect wrapped(0, 0, 40, 0);
    const int many = canvas.dc.DrawText(L"这是一段需要折行的文字", wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(single, 0);
    EXPECT_GE(many, 2 * single);
    EXPECT_LE(wrapped.Width(), 40);
    EXPECT_EQ(canvas.CountNot(kWhite), 0); // measuring draws nothing
}

TEST(CDCRecorder, RecordsCallsWithoutASurface) {
    platform::DrawRecorder recorder;
    CDC dc;
    dc.SetRecorder(&recorder);
    CPen pen(PS_DASH, 2, RGB(255, 0, 0));
    dc.SelectObject(&pen);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(1, 2);
    dc.LineTo(30, 40);
    dc.Rectangle(0, 0, 5, 5);
    dc.TextOut(3, 4, L"点名");
    EXPECT_TRUE(recorder.Contains(L"SelectPen(1,2,#ff0000)"));
    EXPECT_TRUE(recorder.Contains(L"SetROP2(10)"));
    EXPECT_TRUE(recorder.Contains(L"LineTo(30,40)"));
    EXPECT_TRUE(recorder.Contains(L"TextOut(3,4,\"点名\")"));
    EXPECT_EQ(recorder.Count(L"Rectangle("), 1);
}

TEST(CDCObjects, SelectReturnsPreviousAndDeleteFreesHandles) {
    const int live = platform::gdi::LiveObjectCount();
    {
        CDC dc;
        CPen a(PS_SOLID, 1, Black), b(PS_SOLID, 1, kWhite);
        CPen *stock = dc.SelectObject(&a);
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(dc.SelectObject(&b), &a);
        EXPECT_EQ(dc.SelectObject(stock), &b);
        EXPECT_EQ(platform::gdi::LiveObjectCount(), live + 2);
    }
    EXPECT_EQ(platform::gdi::LiveObjectCount(), live);
}

TEST(CDCEdges, RaisedAndSunkenEdgesUseTheSystemColours) {
    struct Case {
        UINT edge;
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    const Case cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {EDGE_SUNKEN, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const Case &c : cases) {
        Canvas canvas(12, 12, RGB(1, 2, 3));
        CRect r(1, 1, 11, 11);
        canvas.dc.DrawEdge(r, c.edge, BF_RECT | BF_ADJUST);
        EXPECT_EQ(canvas.dc.GetPixel(1, 5), GetSysColor(c.outerTopLeft));
        EXPECT_EQ(canvas.dc.GetPixel(10, 5), GetSysColor(c.outerBottomRight));
        EXPECT_EQ(canvas.dc.GetPixel(5, 2), GetSysColor(c.innerTopLeft));
        EXPECT_EQ(canvas.dc.GetPixel(5, 9), GetSysColor(c.innerBottomRight));
        EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(1, 2, 3));
        EXPECT_EQ(r, CRect(3, 3, 9, 9));
    }
}

} // namespace

namespace {

// The pixels Qt's own ellipse covers in the rectangle (left, top) of size w x h, with the pen width's
// outline: the reference for the handheld's ellipse wherever it is drawn.
QImage QtEllipse(int side, int left, int top, int w, int h, int penWidth) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect r(left, top, w - 1, h - 1);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawEllipse(r);
    p.setPen(QPen(Qt::black, penWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    return image;
}

} // namespace

TEST(CDCShapes, EllipsesCoverQtsPixelsAtEveryPosition) {
    constexpr int Side = 300;
    struct Size {
        int w, h, pen;
    };
    const Size sizes[] = {{3, 3, 1}, {4, 4, 1}, {7, 5, 1}, {16, 9, 1}, {31, 31, 1}, {9, 12, 3}, {20, 14, 2}};
    const POINT places[] = {{2, 3}, {101, 57}, {250, 263}, {173, 9}};
    for (const Size &s : sizes)
        for (const POINT &at : places) {
            SCOPED_TRACE(testing::Message()
                         << s.w << "x" << s.h << " pen " << s.pen << " at " << at.x << "," << at.y);
            Canvas canvas(Side, Side);
            CBrush brush(Black);
            CPen pen(PS_SOLID, s.pen, Black);
            canvas.dc.SelectObject(&brush);
            canvas.dc.SelectObject(&pen);
            canvas.dc.Ellipse(at.x, at.y, at.x + s.w, at.y + s.h);
            const QImage want = QtEllipse(Side, at.x, at.y, s.w, s.h, s.pen);
            int differing = 0;
            for (int y = 0; y < Side; ++y)
                for (int x = 0; x < Side; ++x)
                    differing += (canvas.dc.GetPixel(x, y) == Black) != (qRed(want.pixel(x, y)) == 0);
            EXPECT_EQ(differing, 0);
        }
}

TEST(CDCShapes, ADashedOrDottedEllipseKeepsItsPatternOnTheSolidOnesPixels) {
    constexpr int Side = 120;
    constexpr COLORREF Grey = RGB(200, 200, 200);
    struct Case {
        int style;
        double inked; // the pattern's share of drawn pixels
    };
    const Case cases[] = {{PS_DASH, 6.0 / 8.0}, {PS_DOT, 1.0 / 2.0}};
    const CRect boxes[] = {{10, 10, 90, 90}, {5, 30, 115, 70}, {-40, 20, 60, 100}}; // the last partly off
    for (const Case &c : cases)
        for (const CRect &box : boxes)
            for (const int mode : {TRANSPARENT, OPAQUE}) {
                SCOPED_TRACE(testing::Message() << "style " << c.style << " box " << box.left << ","
                                                << box.top << " mode " << mode);
                Canvas solid(Side, Side), styled(Side, Side);
                CPen solidPen(PS_SOLID, 1, Black), styledPen(c.style, 1, Black);
                for (auto [canvas, pen] : {std::pair{&solid, &solidPen}, std::pair{&styled, &styledPen}}) {
                    canvas->dc.SelectStockObject(NULL_BRUSH);
                    canvas->dc.SelectObject(pen);
                    canvas->dc.SetBkColor(Grey);
                    canvas->dc.SetBkMode(mode);
                    canvas->dc.Ellipse(&box);
                }
                int outline = 0, inked = 0, gaps = 0, strays = 0;
                for (int y = 0; y < Side; ++y)
                    for (int x = 0; x < Side; ++x) {
                        const bool onOutline = solid.dc.GetPixel(x, y) == Black;
                        const COLORREF got = styled.dc.GetPixel(x, y);
                        outline += onOutline;
                        if (!onOutline) {
                            strays += got != kWhite;
                            continue;
                        }
                        inked += got == Black;
                        gaps += got == (mode == OPAQUE ? Grey : kWhite);
                    }
                EXPECT_EQ(strays, 0) << "pixels off the outline";
                EXPECT_EQ(inked + gaps, outline);
                EXPECT_NEAR(double(inked) / outline, c.inked, 0.06);
            }
}

namespace {

// Qt's own drawing of a text, as the reference for the handheld's text wherever and however it is drawn:
// TextOut at (x, y) with the alignment, or DrawText in the box with the format (clipped to the box unless
// DT_NOCLIP), in black on white, cut by the clip rectangle when there is one.
struct TextCase {
    const wchar_t *text;
    int height;
    int weight;
    BYTE italic, underline;
    bool drawText;
    UINT alignOrFormat;
    CRect box; // TextOut: its top left is the anchor
    CRect clip;
};

QImage QtText(int side, const TextCase &c, const QFont &font) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    const QString s = QString::fromWCharArray(c.text);
    const QFontMetrics fm(font);
    QRect clip(0, 0, side, side);
    if (!c.clip.IsRectEmpty())
        clip = QRect(c.clip.left, c.clip.top, c.clip.Width(), c.clip.Height());
    if (!c.drawText) {
        const int width = fm.horizontalAdvance(s);
        int dx = 0, dy = 0;
        if ((c.alignOrFormat & TA_CENTER) == TA_CENTER)
            dx = -width / 2;
        else if (c.alignOrFormat & TA_RIGHT)
            dx = -width;
        if ((c.alignOrFormat & TA_BASELINE) == TA_BASELINE)
            dy = -fm.ascent();
        else if (c.alignOrFormat & TA_BOTTOM)
            dy = -fm.height();
        p.setClipRect(clip);
        p.drawText(QPoint(c.box.left + dx, c.box.top + dy + fm.ascent()), s);
        return image;
    }
    int flags = (c.alignOrFormat & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (c.alignOrFormat & DT_SINGLELINE)
        flags |= Qt::TextSingleLine | ((c.alignOrFormat & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop);
    else
        flags |= Qt::AlignTop;
    if (c.alignOrFormat & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    flags |= Qt::TextShowMnemonic;
    const QRect target(c.box.left, c.box.top, c.box.Width(), c.box.Height());
    p.setClipRect((c.alignOrFormat & DT_NOCLIP) ? clip : clip.intersected(target));
    p.drawText(target, flags, s);
    return image;
}

} // namespace

TEST(CDCText, TextCoversQtsPixelsWhereverAndHoweverDrawn) {
    platform::testing::EnsureOffscreenApp();
    constexpr int Side = 120;
    const CRect none;
    const TextCase cases[] = {
        {L"P1024", -11, FW_NORMAL, 0, 0, false, TA_LEFT | TA_TOP, {10, 10, 0, 0}, none},
        {L"测量点", -14, FW_BOLD, 0, 0, false, TA_CENTER | TA_BASELINE, {60, 40, 0, 0}, none},
        {L"Wj(g)", -16, FW_NORMAL, 1, 1, false, TA_RIGHT | TA_BOTTOM, {110, 100, 0, 0}, none},
        {L"边缘ABC", -12, FW_NORMAL, 0, 0, false, TA_LEFT | TA_TOP, {100, 112, 0, 0}, none}, // runs off
        {L"裁剪Clip", -14, FW_NORMAL, 0, 0, false, TA_LEFT | TA_TOP, {20, 20, 0, 0}, {30, 22, 60, 30}},
        {L"K17", -11, FW_NORMAL, 0, 0, true, DT_SINGLELINE | DT_VCENTER, {40, 50, 75, 60}, none},
        {L"一段很长的点名文字",
         -12,
         FW_NORMAL,
         0,
         0,
         true,
         DT_SINGLELINE | DT_VCENTER,
         {5, 70, 45, 80},
         none},
        {L"NOCLIP long name", -12, FW_NORMAL, 0, 0, true, DT_SINGLELINE | DT_NOCLIP, {5, 5, 30, 15}, none},
        {L"这是一段需要折行的文字",
         -12,
         FW_NORMAL,
         0,
         0,
         true,
         DT_WORDBREAK | DT_CENTER,
         {10, 20, 70, 90},
         {0, 30, 120, 60}},
        {L"&Menu", -13, FW_NORMAL, 0, 0, true, DT_SINGLELINE, {60, 100, 110, 118}, none},
        // Ideographs of a font so large that their masks are more than 255 pixels high.
        {L"大字", -170, FW_NORMAL, 0, 0, false, TA_LEFT | TA_TOP, {-20, 90, 0, 0}, none},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(testing::Message() << QString::fromWCharArray(c.text).toStdString() << " " << c.height);
        CFont font;
        font.CreateFont(c.height, 0, 0, 0, c.weight, c.italic, c.underline, 0, GB2312_CHARSET, 0, 0, 0, 0,
                        L"宋体");
        LOGFONT lf{};
        font.GetLogFont(&lf);
        const QImage want = QtText(Side, c, platform::gdi::ToQFont(lf));
        // Drawn twice: the first drawing lays the text out, the second draws what the first kept.
        for (int round = 0; round < 2; ++round) {
            Canvas canvas(Side, Side);
            canvas.dc.SelectObject(&font);
            canvas.dc.SetBkMode(TRANSPARENT);
            if (!c.clip.IsRectEmpty())
                canvas.dc.IntersectClipRect(c.clip);
            if (c.drawText) {
                CRect box = c.box;
                canvas.dc.DrawText(c.text, &box, c.alignOrFormat);
            } else {
                canvas.dc.SetTextAlign(c.alignOrFormat);
                canvas.dc.TextOut(c.box.left, c.box.top, c.text);
            }
            int differing = 0, inked = 0;
            for (int y = 0; y < Side; ++y)
                for (int x = 0; x < Side; ++x) {
                    const bool black = qRed(want.pixel(x, y)) == 0;
                    inked += black;
                    differing += (canvas.dc.GetPixel(x, y) == Black) != black;
                }
            EXPECT_GT(inked, 0);
            EXPECT_EQ(differing, 0) << "round " << round;
        }
    }
}

// What Qt's painter draws of a text at (x, y) with TextOut's alignment: black on white.
QImage QtTextOut(int w, int h, const QFont &font, const QString &s, int x, int y, UINT align) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(s);
    const int dx = (align & TA_CENTER) == TA_CENTER ? -width / 2 : (align & TA_RIGHT) ? -width : 0;
    p.drawText(QPoint(x + dx, y + fm.ascent()), s);
    return image;
}

// The pixels of a canvas that differ from Qt's black-on-white image.
int DifferingPixels(CDC &dc, const QImage &want) {
    int differing = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            differing += (dc.GetPixel(x, y) == Black) != (qRed(want.pixel(x, y)) == 0);
    return differing;
}

// Labels of every kind a map holds (point names, codes, Chinese, full-width and Latin-1 letters, pairs that
// fonts kern or join) in the fonts maps and dialogs use, as Qt's painter draws them.
TEST(CDCText, LabelsOfEveryKindCoverQtsPixels) {
    platform::testing::EnsureOffscreenApp();
    const std::wstring alphabet =
        L" !\"#%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
        L"abcdefghijklmnopqrstuvwxyz{|}~éüßÅ点测量控制房角电杆界桩一二三，＂（）。、「」Ｐ１";
    std::vector<std::wstring> texts = {L"AV", L"To",      L"fi",    L"ffi",    L"WAVE",    L"Ty.", L"LT",
                                       L"r,", L"P100000", L"K17-3", L"界桩７", L"房角，A", L"(J1)"};
    std::mt19937 rng(7);
    for (int i = 0; i < 120; ++i) {
        std::wstring t;
        for (int n = 1 + int(rng() % 10); n > 0; --n)
            t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    const struct {
        int height;
        int weight;
        BYTE italic;
    } fonts[] = {
        {-11, FW_NORMAL, 0}, {-12, FW_NORMAL, 0}, {-14, FW_BOLD, 0}, {-16, FW_NORMAL, 1}, {20, FW_NORMAL, 0}};
    constexpr int W = 200, H = 40;
    for (const auto &f : fonts) {
        CFont font;
        font.CreateFont(f.height, 0, 0, 0, f.weight, f.italic, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
        LOGFONT lf{};
        font.GetLogFont(&lf);
        const QFont qfont = platform::gdi::ToQFont(lf);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const UINT align = i % 3 == 0   ? TA_LEFT | TA_TOP
                               : i % 3 == 1 ? TA_CENTER | TA_TOP
                                            : TA_RIGHT | TA_TOP;
            const int x = align == (TA_LEFT | TA_TOP) ? 5 : align == (TA_CENTER | TA_TOP) ? 100 : 195;
            const CString text(texts[i].c_str());
            for (int round = 0; round < 2; ++round) {
                Canvas canvas(W, H);
                canvas.dc.SelectObject(&font);
                canvas.dc.SetBkMode(TRANSPARENT);
                canvas.dc.SetTextAlign(align);
                canvas.dc.TextOut(x, 8, text);
                EXPECT_EQ(DifferingPixels(
                              canvas.dc,
                              QtTextOut(W, H, qfont, QString::fromWCharArray(text.GetString()), x, 8, align)),
                          0)
                    << QString::fromWCharArray(text.GetString()).toStdString() << " height " << f.height
                    << " round " << round;
            }
        }
    }
}

// The advances of ideographs taken from the font file are those Qt gives glyph by glyph, for every ideograph
// of the font Qt draws them in, at label and map-text sizes and in several weights (also synthesised ones).
TEST(GlyphAdvances, EveryIdeographAdvancesAsQtGivesIt) {
    platform::testing::EnsureOffscreenApp();
    QString ideographs;
    for (char16_t c = 0x4E00; c <= 0x9FA5; ++c)
        ideographs += QChar(c);
    const struct {
        int height;
        int weight;
    } fonts[] = {{-9, FW_NORMAL}, {-12, FW_NORMAL}, {-13, 500},       {-16, FW_BOLD},
                 {-19, 300},      {-27, 600},       {-47, FW_NORMAL}, {20, 900}};
    for (const auto &f : fonts) {
        CFont font;
        font.CreateFont(f.height, 0, 0, 0, f.weight, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
        LOGFONT lf{};
        font.GetLogFont(&lf);
        const QFont qfont = platform::gdi::ToQFont(lf);
        const QRawFont raw = QRawFont::fromFont(qfont, QFontDatabase::SimplifiedChinese);
        const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
        const int n = int(glyphs.size());
        QList<QPointF> qt(n), fromFile(n);
        ASSERT_TRUE(raw.advancesForGlyphIndexes(glyphs.constData(), qt.data(), n));
        platform::gdi::GlyphAdvances advances(QRawFont::fromFont(qfont, QFontDatabase::SimplifiedChinese));
        // In runs, as labels ask for them.
        for (int from = 0; from < n; from += 16)
            ASSERT_TRUE(
                advances.Of(glyphs.constData() + from, fromFile.data() + from, std::min(16, n - from)));
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(fromFile[i], qt[i]) << "U+" << std::hex << 0x4E00 + i << std::dec << " height "
                                          << f.height << " weight " << f.weight;
    }
}

// A label's pixels do not depend on how many other labels were drawn before it.
TEST(CDCText, ALabelDrawnAfter100000OthersIsTheSameAsDrawnFirst) {
    platform::testing::EnsureOffscreenApp();
    constexpr int W = 120, H = 30;
    const CString label = L"界桩P100001";
    Canvas first(W, H);
    first.dc.SetBkMode(TRANSPARENT);
    first.dc.TextOut(10, 8, label);
    const std::vector<COLORREF> drawnFirst = first.Pixels();

    Canvas after(W, H);
    after.dc.SetBkMode(TRANSPARENT);
    for (int i = 1; i <= 100000; ++i)
        after.dc.TextOut(i % 97, i % 23, FormatString(L"P%d", i));
    after.dc.FillSolidRect(0, 0, W, H, kWhite);
    after.dc.TextOut(10, 8, label);
    EXPECT_EQ(after.Pixels(), drawnFirst);
    EXPECT_GT(first.CountNot(kWhite), 0);

    LOGFONT lf{};
    first.dc.GetCurrentFont()->GetLogFont(&lf);
    EXPECT_EQ(DifferingPixels(after.dc,
                              QtTextOut(W, H, platform::gdi::ToQFont(lf),
                                        QString::fromWCharArray(label.GetString()), 10, 8, TA_LEFT | TA_TOP)),
              0);
}

// Names of four random Chinese characters (from the whole block of unified ideographs) and names that mix
// them with Latin letters, full-width forms and punctuation, in the fonts labels and map texts use.
struct LabelSet {
    std::vector<std::wstring> names;
    struct Font {
        int height;
        int weight;
        BYTE italic;
        const wchar_t *face = L"宋体";
    };
    std::vector<Font> fonts{{-12, FW_NORMAL, 0},          {-14, FW_BOLD, 0},  {-16, FW_NORMAL, 1},
                            {20, FW_NORMAL, 0},           {37, FW_NORMAL, 0}, {-12, FW_NORMAL, 0, L"Tahoma"},
                            {13, FW_NORMAL, 0, L"Tahoma"}};
    LabelSet() {
        std::mt19937 rng(60);
        std::uniform_int_distribution<int> ideograph(0x4E00, 0x9FA5);
        for (int i = 0; i < 40; ++i) {
            std::wstring name;
            for (int k = 0; k < 4; ++k)
                name += wchar_t(ideograph(rng));
            names.push_back(name);
        }
        const std::wstring others = L"AVTo7-（）。，Ｐ１éü";
        for (int i = 0; i < 20; ++i) {
            std::wstring name;
            for (int k = 0; k < 5; ++k)
                name += k % 2 ? others[rng() % others.size()] : wchar_t(ideograph(rng));
            names.push_back(name);
        }
    }
    // Each name in each font on a canvas of its own, left-aligned and centred, black on white.
    std::vector<std::vector<COLORREF>> Draw() const {
        std::vector<std::vector<COLORREF>> out;
        for (const Font &f : fonts) {
            CFont font;
            font.CreateFont(f.height, 0, 0, 0, f.weight, f.italic, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, f.face);
            for (std::size_t i = 0; i < names.size(); ++i) {
                Canvas canvas(240, 60);
                canvas.dc.SelectObject(&font);
                canvas.dc.SetBkMode(TRANSPARENT);
                canvas.dc.SetTextAlign(i % 2 ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);
                canvas.dc.TextOut(i % 2 ? 120 : 6, 8, names[i].c_str());
                out.push_back(canvas.Pixels());
            }
        }
        return out;
    }
};

// The device context's caches of texts, of pairs of characters and of fonts hold a bounded number of
// entries and make room when full: the labels drawn after that are the same, pixel for pixel, as the same
// labels drawn by a thread whose caches are new, and both are Qt's own drawing of them.
TEST(CDCText, LabelsDrawnAfterTheCachesWereFullAreTheSameAsOnFreshCaches) {
    platform::testing::EnsureOffscreenApp();
    const LabelSet labels;
    std::vector<std::vector<COLORREF>> fresh, afterFull;
    std::thread([&] { fresh = labels.Draw(); }).join();
    std::thread([&] {
        labels.Draw();
        // More pairs of characters that are checked one by one (Latin-1 letters and full-width forms next
        // to each other and to ideographs) than the pair cache holds, more whole texts (drawn in a box)
        // than the text cache holds, and more fonts than the font cache holds.
        std::wstring alphabet;
        for (wchar_t c = 0xC0; c < 0x2B0; ++c)
            alphabet += c;
        for (wchar_t c = 0xFF21; c < 0xFF5B; ++c)
            alphabet += c;
        ASSERT_GT(alphabet.size() * alphabet.size(), std::size_t(1) << 18);
        Canvas canvas(200, 40);
        canvas.dc.SetBkMode(TRANSPARENT);
        for (wchar_t a : alphabet)
            for (wchar_t b : alphabet) {
                const wchar_t pair[] = {a, b, 0};
                canvas.dc.TextOut(0, 5, pair);
            }
        for (int i = 0; i < 70000; ++i) {
            CRect box(0, 0, 100, 20);
            canvas.dc.DrawText(FormatString(L"第%d号", i), &box, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
        }
        for (int size = 8; size < 48; ++size) {
            CFont font;
            font.CreateFont(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
            CFont *old = canvas.dc.SelectObject(&font);
            canvas.dc.TextOut(0, 0, L"测量");
            canvas.dc.SelectObject(old);
        }
        afterFull = labels.Draw();
    }).join();
    ASSERT_EQ(afterFull.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(afterFull[i], fresh[i])
            << "label " << i % labels.names.size() << " font " << i / labels.names.size();

    // Qt's own drawing of the same labels.
    std::size_t i = 0;
    for (const LabelSet::Font &f : labels.fonts) {
        CFont font;
        font.CreateFont(f.height, 0, 0, 0, f.weight, f.italic, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, f.face);
        LOGFONT lf{};
        font.GetLogFont(&lf);
        const QFont qfont = platform::gdi::ToQFont(lf);
        for (std::size_t n = 0; n < labels.names.size(); ++n, ++i) {
            const QImage want = QtTextOut(240, 60, qfont, QString::fromStdWString(labels.names[n]),
                                          n % 2 ? 120 : 6, 8, n % 2 ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);
            int differing = 0, inked = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 240; ++x) {
                    const bool black = qRed(want.pixel(x, y)) == 0;
                    inked += black;
                    differing += (fresh[i][std::size_t(y) * 240 + std::size_t(x)] == Black) != black;
                }
            EXPECT_GT(inked, 0);
            EXPECT_EQ(differing, 0) << "label " << n << " height " << f.height;
        }
    }
}

// The caches behind text drawing hold a bounded number of entries: when full they drop what was not asked
// for lately, and keep what was, instead of starting again empty.
TEST(RecentCache, KeepsWhatWasAskedForLatelyAndStaysWithinItsRoom) {
    constexpr std::size_t Room = 8;
    platform::gdi::RecentCache<int, int> cache(Room);
    cache.Add(1000, -1); // asked for again after each new entry below
    for (int key = 0; key < 100; ++key) {
        cache.Add(key, key * 10);
        ASSERT_NE(cache.Find(1000), nullptr) << "after " << key;
        EXPECT_EQ(*cache.Find(1000), -1);
        EXPECT_LE(cache.Size(), Room);
    }
    const struct {
        int key;
        bool kept;
    } cases[] = {{99, true}, {98, true}, {97, true}, {0, false}, {50, false}, {1000, true}};
    for (const auto &c : cases) {
        const int *found = cache.Find(c.key);
        EXPECT_EQ(found != nullptr, c.kept) << c.key;
        if (found && c.key != 1000) {
            EXPECT_EQ(*found, c.key * 10);
        }
    }
}

// A text's runs are read from its mask eight pixels at a time and found a word of 64 pixels at a time: on
// masks of every kind (ink either side of the edges of the eights and of the words, runs across them and
// longer than a word, partly covered pixels in an eight and among the last few) they are what the mask's
// pixels give one by one, and a mask with a partly covered pixel is not exact.
TEST(TextPixels, RunsOfAMaskAreWhatItsPixelsGiveOneByOne) {
    platform::testing::EnsureOffscreenApp();
    struct Ink {
        int y, x0, x1, alpha;
    };
    const struct {
        int width, height;
        std::vector<Ink> ink;
    } cases[] = {
        {13, 5, {}},
        {9, 2, {{0, 8, 9, 255}, {1, 0, 9, 255}}},
        {70, 3, {{0, 0, 1, 255}, {0, 7, 9, 255}, {1, 63, 65, 255}, {2, 69, 70, 255}}},
        {130, 4, {{0, 3, 127, 255}, {1, 60, 70, 255}, {2, 64, 128, 255}, {3, 0, 130, 255}}},
        {200, 3, {{0, 1, 2, 255}, {1, 50, 60, 255}, {1, 63, 64, 255}, {1, 65, 66, 255}, {2, 128, 192, 255}}},
        {40, 3, {{0, 0, 40, 255}, {1, 5, 9, 128}}},
        {70, 3, {{0, 0, 70, 255}, {2, 66, 67, 1}}},
        {70, 3, {{1, 8, 16, 254}, {2, 20, 30, 255}}},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto &c = cases[n];
        const auto paint = [&](QPainter &p) {
            for (const Ink &i : c.ink)
                p.fillRect(QRect(i.x0, i.y, i.x1 - i.x0, 1), QColor(0, 0, 0, i.alpha));
        };
        QImage mask(c.width, c.height, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            paint(p);
        }
        bool whole = true;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                whole = whole && (qAlpha(mask.pixel(x, y)) == 0 || qAlpha(mask.pixel(x, y)) == 255);
        const platform::gdi::TextSpans taken =
            platform::gdi::RasteriseText(QFont(), QRect(0, 0, c.width, c.height), paint);
        EXPECT_EQ(taken.exact, whole) << "case " << n;
        if (!whole)
            continue;
        const auto triples = [](const std::vector<platform::gdi::Span> &spans) {
            std::vector<std::tuple<int, int, int>> out;
            for (const auto &s : spans)
                out.emplace_back(s.y, s.x0, s.x1);
            return out;
        };
        EXPECT_EQ(triples(taken.spans), triples(platform::gdi::SpansOf(mask, nullptr))) << "case " << n;
    }
}

TEST(CDCText, OpaqueTextFillsItsCellOnceAndAgain) {
    platform::testing::EnsureOffscreenApp();
    for (int round = 0; round < 2; ++round) {
        Canvas canvas(80, 30);
        canvas.dc.SetBkColor(RGB(0, 0, 255));
        CRect box(10, 5, 70, 25);
        const int height = canvas.dc.DrawText(L"填充", &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        EXPECT_GT(height, 0);
        int blue = 0;
        for (COLORREF p : canvas.Pixels())
            blue += p == RGB(0, 0, 255);
        EXPECT_GT(blue, 0) << round;
        EXPECT_EQ(canvas.dc.GetPixel(9, 15), kWhite);
        EXPECT_EQ(canvas.dc.GetPixel(70, 15), kWhite);
    }
}

// The tables a font's file gives the character-by-character layout are read once for the whole process:
// threads asking for them at the same moment, one of them the first, each get the advances Qt gives glyph by
// glyph on that thread.
TEST(GlyphAdvances, ThreadsReadingOneFontFileAtOnceEachGetQtsAdvances) {
    platform::testing::EnsureOffscreenApp();
    QString ideographs;
    for (char16_t c = 0x6000; c <= 0x6FFF; ++c)
        ideographs += QChar(c);
    constexpr int kThreads = 4;
    std::atomic<int> ready{0};
    std::vector<int> differing(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            QFont font(QStringLiteral("楷体"));
            font.setPixelSize(13 + 5 * t);
            font.setWeight(t % 2 ? QFont::Bold : QFont::Normal);
            const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
            const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
            const int n = int(glyphs.size());
            QList<QPointF> qt(n), fromFile(n);
            if (!raw.advancesForGlyphIndexes(glyphs.constData(), qt.data(), n))
                return;
            ++ready;
            while (ready < kThreads)
                std::this_thread::yield();
            platform::gdi::GlyphAdvances advances(raw);
            if (!advances.Of(glyphs.constData(), fromFile.data(), n))
                return;
            differing[std::size_t(t)] = 0;
            for (int i = 0; i < n; ++i)
                differing[std::size_t(t)] += fromFile[i] != qt[i];
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(differing, std::vector<int>(kThreads, 0));
}

// The first window's texts drawn while the warm-up still looks their font up on its own thread (each of
// these fonts new to the process) are the pixels Qt's painter draws; the warm-up ends with fonts still
// queued, and asking for one when none runs does nothing.
TEST(FontWarmUp, TextsDrawnWhileTheirFontIsLookedUpAreQtsPixels) {
    platform::testing::EnsureOffscreenApp();
    const struct {
        const wchar_t *face;
        int points;
        const wchar_t *text;
    } windows[] = {{L"仿宋", 9, L"当前状态:正准备拷贝..."},
                   {L"黑体", 11, L"安装退出"},
                   {L"Tahoma", 10, L"北 100m 设站"}};
    for (const auto &w : windows) {
        const platform::DialogTemplate t{1,
                                         L"安装",
                                         0,
                                         0,
                                         100,
                                         50,
                                         WS_POPUP | WS_CAPTION,
                                         w.face,
                                         w.points,
                                         {{WC_STATIC, w.text, 2, 0, 0, 90, 10, SS_LEFT}}};
        const LOGFONT lf = platform::detail::TemplateLogFont(t);
        CFont font;
        font.CreateFontIndirect(&lf);
        constexpr int W = 220, H = 30;
        platform::FontWarmUp warmUp;
        platform::FontWarmUp::AddTemplate(t);
        Canvas canvas(W, H);
        canvas.dc.SelectObject(&font);
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.TextOut(4, 6, CString(w.text));
        EXPECT_GT(canvas.CountNot(kWhite), 0);
        EXPECT_EQ(
            DifferingPixels(canvas.dc, QtTextOut(W, H, platform::gdi::ToQFont(lf),
                                                 QString::fromWCharArray(w.text), 4, 6, TA_LEFT | TA_TOP)),
            0)
            << QString::fromWCharArray(w.face).toStdString();
        for (int size = 8; size < 40; ++size)
            platform::FontWarmUp::Add(QFont(QString::fromWCharArray(w.face), size), w.text);
    }
    platform::FontWarmUp::Add(QFont(QStringLiteral("宋体"), 12), L"没有运行");
}
