// Figures reaching far outside the surface: what shows is exactly what drawing them on a surface large
// enough for the whole figure shows, and the time and memory spent depend on the surface, not the figure.
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <time.h>

#include <functional>
#include <random>
#include <vector>

namespace {

constexpr COLORREF White = RGB(255, 255, 255);

struct Surface {
    Surface(int width, int height) : w(width), h(height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, White);
    }
    CDC dc;
    CBitmap bitmap;
    int w, h;
};

// The window's pixels when a drawing is made on a small surface whose origin puts the window at its
// top-left, against the same pixels of a large surface the drawing fits in.
constexpr int kWindowX = 900, kWindowY = 1100, kWindowW = 48, kWindowH = 36;

using Drawing = std::function<void(CDC &)>;

int DifferingPixels(const Drawing &draw) {
    Surface large(2000, 2400);
    draw(large.dc);
    Surface small(kWindowW, kWindowH);
    small.dc.SetViewportOrg(-kWindowX, -kWindowY);
    draw(small.dc);
    int differing = 0;
    for (int y = 0; y < kWindowH; ++y)
        for (int x = 0; x < kWindowW; ++x)
            differing += large.dc.GetPixel(kWindowX + x, kWindowY + y) !=
                         small.dc.GetPixel(kWindowX + x, kWindowY + y);
    return differing;
}

// Processor time of this thread in milliseconds: what the drawing costs, whatever else the machine runs.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(CDCClipping, LinesAndFiguresShowTheSamePixelsWhenCutToTheSurface) {
    std::mt19937 random(18);
    std::uniform_int_distribution<int> x(0, 1999), y(0, 2399);
    const auto point = [&] { return POINT{x(random), y(random)}; };
    for (int pen : {PS_SOLID, PS_DASH, PS_DOT})
        for (int i = 0; i < 30; ++i) {
            // Lines through or near the window, from and to anywhere on the large surface.
            const POINT a = point(), b = point();
            const POINT near{kWindowX + x(random) % kWindowW, kWindowY + y(random) % kWindowH};
            const POINT through{2 * near.x - a.x, 2 * near.y - a.y};
            SCOPED_TRACE(testing::Message() << "pen " << pen << " line " << i);
            const Drawing lines = [&](CDC &dc) {
                CPen p(pen, 1, RGB(200, 0, 0));
                dc.SelectObject(&p);
                dc.SetBkMode(OPAQUE);
                dc.SetBkColor(RGB(0, 0, 200));
                dc.MoveTo(a.x, a.y);
                dc.LineTo(near.x, near.y);
                dc.LineTo(through.x, through.y);
                dc.LineTo(b.x, b.y);
                const POINT zigzag[] = {b, a, through, near};
                dc.Polyline(zigzag, 4);
                dc.SelectStockObject(BLACK_PEN);
            };
            EXPECT_EQ(DifferingPixels(lines), 0);
        }
    // Ellipses across the window's edges: the outline and the inside cut where the window ends, with a
    // solid or null pen, a solid or hatched brush, copied or combined with the surface.
    struct EllipseStyle {
        int pen;
        int width;
        bool hatched;
        int rop;
    };
    const EllipseStyle styles[] = {{PS_SOLID, 1, false, R2_COPYPEN},
                                   {PS_NULL, 1, false, R2_COPYPEN},
                                   {PS_SOLID, 2, true, R2_COPYPEN},
                                   {PS_SOLID, 1, false, R2_XORPEN},
                                   {PS_NULL, 1, true, R2_NOTXORPEN}};
    for (const EllipseStyle &style : styles)
        for (int i = 0; i < 12; ++i) {
            const int size = 3 + i * 3;
            const POINT at{kWindowX - size / 2 + x(random) % kWindowW,
                           kWindowY - size / 2 + y(random) % kWindowH};
            SCOPED_TRACE(testing::Message() << "ellipse style " << (&style - styles) << " size " << size);
            const Drawing ellipse = [&](CDC &dc) {
                CPen p(style.pen, style.width, RGB(200, 0, 0));
                CBrush b;
                if (style.hatched)
                    b.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 160, 0));
                else
                    b.CreateSolidBrush(RGB(0, 160, 0));
                dc.SelectObject(&p);
                dc.SelectObject(&b);
                dc.SetROP2(style.rop);
                dc.Ellipse(at.x, at.y, at.x + size, at.y + size * 2 / 3);
                dc.SetROP2(R2_COPYPEN);
                dc.SelectStockObject(BLACK_PEN);
                dc.SelectStockObject(WHITE_BRUSH);
            };
            EXPECT_EQ(DifferingPixels(ellipse), 0);
        }
    for (int width : {1, 3})
        for (int i = 0; i < 20; ++i) {
            const POINT corners[] = {point(), {kWindowX + 20, kWindowY + 5}, point(), point(), point()};
            SCOPED_TRACE(testing::Message() << "width " << width << " polygon " << i);
            const Drawing figure = [&](CDC &dc) {
                CPen p(PS_SOLID, width, RGB(200, 0, 0));
                CBrush b(RGB(0, 160, 0));
                dc.SelectObject(&p);
                dc.SelectObject(&b);
                dc.Polygon(corners, 5);
                dc.Polyline(corners, 5);
                dc.SelectStockObject(BLACK_PEN);
                dc.SelectStockObject(WHITE_BRUSH);
            };
            EXPECT_EQ(DifferingPixels(figure), 0);
        }
}

TEST(CDCClipping, FiguresAcrossTheWholeCoordinateRangeDrawInBoundedTimeAndMemory) {
    constexpr int Far = 1 << 28;
    platform::testing::EnsureOffscreenApp();
    Surface screen(240, 320);
    screen.dc.TextOut(0, 0, CString(L"字")); // the font is loaded once, before the timing
    screen.dc.FillSolidRect(0, 0, 240, 320, White);
    const long peakBefore = PeakKilobytes();
    const double start = ThreadMilliseconds();
    CPen dashed(PS_DASH, 1, RGB(200, 0, 0));
    screen.dc.SelectObject(&dashed);
    screen.dc.MoveTo(-Far, -Far + 123);
    screen.dc.LineTo(Far, Far - 77);
    screen.dc.MoveTo(Far, 100);
    screen.dc.LineTo(-Far, 101);
    CPen wide(PS_SOLID, 3, RGB(0, 0, 200));
    screen.dc.SelectObject(&wide);
    const POINT far[] = {{-Far, 50}, {Far, 60}, {Far, Far}, {-Far, Far}};
    CBrush green(RGB(0, 160, 0));
    screen.dc.SelectObject(&green);
    screen.dc.Polygon(far, 4);
    screen.dc.Polyline(far, 4);
    screen.dc.TextOut(Far, Far, CString(L"远处的文字"));
    EXPECT_LT(ThreadMilliseconds() - start, 50);
    EXPECT_LT(PeakKilobytes() - peakBefore, 20 * 1024);
    // The diagonal crosses the screen; the polygon's inside covers its lower part.
    EXPECT_NE(screen.dc.GetPixel(120, 120), White);
    EXPECT_EQ(screen.dc.GetPixel(120, 300), RGB(0, 160, 0));
    EXPECT_EQ(screen.dc.GetPixel(5, 20), White);
}

TEST(CDCClipping, AZoomedOutStretchWorksOutOnlyTheSurfacesPixels) {
    // A 2000 x 2000 image viewed at an eightieth of its scale: the view's source rectangle is 19 200 x
    // 25 600 pixels, mostly outside the image.
    Surface image(2000, 2000);
    image.dc.FillSolidRect(0, 0, 1000, 2000, RGB(250, 0, 0));
    image.dc.FillSolidRect(1000, 0, 1000, 2000, RGB(0, 0, 250));
    Surface screen(240, 320);
    const long peakBefore = PeakKilobytes();
    const double start = ThreadMilliseconds();
    screen.dc.StretchBlt(0, 0, 240, 320, &image.dc, -9000, -12000, 19200, 25600, SRCCOPY);
    EXPECT_LT(ThreadMilliseconds() - start, 50);
    EXPECT_LT(PeakKilobytes() - peakBefore, 20 * 1024);
    // The image lands 112.5 pixels from the left and 150 from the top, 25 pixels square.
    EXPECT_EQ(screen.dc.GetPixel(100, 160), White);
    EXPECT_EQ(screen.dc.GetPixel(115, 160), RGB(250, 0, 0));
    EXPECT_EQ(screen.dc.GetPixel(130, 160), RGB(0, 0, 250));
    EXPECT_EQ(screen.dc.GetPixel(130, 180), White);

    // Each target pixel takes the source pixel under its centre, mirrored by opposite signs.
    Surface row(8, 1);
    for (int x = 0; x < 8; ++x)
        row.dc.SetPixel(x, 0, RGB(x, 0, 0));
    struct Case {
        int width, srcX, srcWidth;
        std::vector<int> want;
    };
    const Case cases[] = {
        {2, 0, 8, {2, 6}}, {3, 0, 8, {1, 4, 6}}, {4, 0, 2, {0, 0, 1, 1}}, {2, 0, -8, {5, 1}}};
    for (const Case &c : cases) {
        Surface out(c.width, 1);
        out.dc.StretchBlt(0, 0, c.width, 1, &row.dc, c.srcX, 0, c.srcWidth, 1, SRCCOPY);
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(out.dc.GetPixel(x, 0), RGB(c.want[std::size_t(x)], 0, 0))
                << c.width << " " << c.srcWidth << " " << x;
    }
}

} // namespace
