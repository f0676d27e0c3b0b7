// The window animations: the figures of chosen frames worked out by hand, and the inverting drawing that a
// second drawing removes, on an offscreen surface.
#include "installer/controls/CWindowEffect.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"

#include <gtest/gtest.h>

namespace {

// Window (0, 0, 200, 100): centre (100, 50), half width 100, half height 50; 20 steps.
const RECT kWindow{0, 0, 200, 100};

std::vector<POINT> Repeat(POINT p, int n) {
    return std::vector<POINT>(std::size_t(n), p);
}

struct FigureCase {
    const char *what;
    int type, step;
    std::size_t figures, index;
    std::vector<POINT> expected;
};

class EffectGeometry : public ::testing::TestWithParam<FigureCase> {};

TEST_P(EffectGeometry, MatchesTheFigureWorkedOutByHand) {
    const FigureCase &c = GetParam();
    const effect::Figures figures =
        CWindowEffect::Frame(c.type, CWindowEffect::ParamOf(c.type), kWindow, c.step, CWindowEffect::kSteps);
    ASSERT_EQ(figures.size(), c.figures) << c.what;
    const std::vector<POINT> &got = figures[c.index];
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, c.expected[i].x) << c.what << ", point " << i;
        EXPECT_EQ(got[i].y, c.expected[i].y) << c.what << ", point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EffectGeometry,
    ::testing::Values(
        // 0: at step 0 the outline is a point at the centre.
        FigureCase{"spin, first step", 0, 0, 1, 0, Repeat({100, 50}, 5)},
        // 0: half-way the outline is half size and turned by -180 degrees: corners swapped.
        FigureCase{"spin, half-way", 0, 10, 1, 0, {{150, 75}, {50, 75}, {50, 25}, {150, 25}, {150, 75}}},
        // 1: at step 0 the first rectangle is a point at 4/3 of the top-right corner's offset,
        // (100 + 133.3, 50 - 66.7); the second is that point turned by 72 degrees about the centre:
        // (100 + 133.3 cos 72 + 66.7 sin 72, 50 + 133.3 sin 72 - 66.7 cos 72) = (204.6, 156.2).
        FigureCase{"pentagon, first rectangle", 1, 0, 5, 0, Repeat({233, -17}, 5)},
        FigureCase{"pentagon, second rectangle", 1, 0, 5, 1, Repeat({205, 156}, 5)},
        // 2: half-way the grid is spread by 3 - 2 × 0.5 = 2; cell (0, 0) is centred at
        // c + 2 × (-75, -37.5) = (-50, -25) with half size (12.5, 6.25); cell (3, 3) at (250, 125).
        FigureCase{
            "grid, first cell", 2, 10, 16, 0, {{-63, -31}, {-38, -31}, {-38, -19}, {-63, -19}, {-63, -31}}},
        FigureCase{
            "grid, last cell", 2, 10, 16, 15, {{238, 119}, {263, 119}, {263, 131}, {238, 131}, {238, 119}}},
        // 3: at step 0 the first triangle is a point at (100, 50 + 4/5 × 50) turned 33 degrees about the
        // centre: (100 - 40 sin 33, 50 + 40 cos 33) = (78.2, 83.5).
        FigureCase{"triangles, first", 3, 0, 16, 0, Repeat({78, 84}, 4)},
        // 3: at the last step the triangles are nearly in place: the first (the centre and the first
        // quarter of the bottom edge) is scaled by 0.95 about its centre of gravity (50, 83.3) and moved
        // by 0.1 of the way from there to its start point (78.2, 83.5): (100.3, 51.7), (5.3, 99.2),
        // (52.8, 99.2).
        FigureCase{"triangles, last step", 3, 19, 16, 0, {{100, 52}, {5, 99}, {53, 99}, {100, 52}}},
        // 4: at step 0 each copy is a point at its start, (100, 50 + 5/3 × 50) for the first.
        FigureCase{"swarm, first copy", 4, 0, 10, 0, Repeat({100, 133}, 5)}));

TEST(EffectGeometry, EachTypeTakesItsParameter) {
    const int params[] = {360, 180, 4, 180, 360};
    CWindowEffect fx;
    for (int type = 0; type < CWindowEffect::kEffectCount; ++type) {
        fx.SetType(type);
        EXPECT_EQ(fx.GetParam(), params[type]) << "type " << type;
    }
    fx.SetType(-1);
    EXPECT_EQ(fx.GetParam(), 360); // -1 keeps the last parameter
}

struct ZoomCase {
    int step;
    RECT expected;
};
class ZoomRect : public ::testing::TestWithParam<ZoomCase> {};

// From (10, 10, 110, 90) to (50, 40, 70, 60): every edge moves by the step's tenth, truncated.
TEST_P(ZoomRect, MovesEachEdgeByTheStepsTenth) {
    const CRect r = ZoomRectStep(RECT{10, 10, 110, 90}, RECT{50, 40, 70, 60}, GetParam().step);
    EXPECT_EQ(r, CRect(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Steps, ZoomRect,
                         ::testing::Values(ZoomCase{0, {10, 10, 110, 90}}, ZoomCase{5, {30, 25, 90, 75}},
                                           ZoomCase{9, {46, 37, 74, 63}}));

// A white screen of 300 × 200 in memory.
struct Screen {
    Screen() {
        platform::testing::EnsureOffscreenApp();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 300, 200);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(CRect(0, 0, 300, 200), RGB(255, 255, 255));
    }
    int Changed() const {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                n += dc.GetPixel(x, y) != RGB(255, 255, 255);
        return n;
    }
    CDC dc;
    CBitmap bitmap;
};

class OpeningEffect : public ::testing::TestWithParam<int> {};

// Each frame shows on the screen and is gone once drawn again; the screen ends as it started.
TEST_P(OpeningEffect, DrawsEachFrameTwiceAndLeavesTheScreenAsItWas) {
    platform::testing::FakeClock clock;
    Screen screen;
    CWindowEffect fx;
    fx.SetType(GetParam());
    std::vector<int> shown;
    fx.Play(RECT{50, 50, 250, 150}, &screen.dc, [&] { shown.push_back(screen.Changed()); });
    // Drawn, then (after the trail of one) the previous one removed: 20 + 20 flushes.
    ASSERT_EQ(shown.size(), 40u);
    EXPECT_GT(*std::max_element(shown.begin(), shown.end()), 50);
    EXPECT_EQ(screen.Changed(), 0);
    EXPECT_EQ(clock.SleptMilliseconds(), 21);
    EXPECT_EQ(fx.GetType(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Types, OpeningEffect, ::testing::Values(0, 1, 2, 3, 4));

TEST(OpeningEffect, ChoosesTheSameEffectOnEveryStart) {
    platform::testing::FakeClock clock;
    Screen screen;
    CWindowEffect fx;
    EXPECT_EQ(fx.GetType(), -1);
    std::srand(1); // the generator as a program finds it at start, never seeded
    fx.Play(RECT{50, 50, 250, 150}, &screen.dc);
    const int first = fx.GetParam();
    std::srand(1);
    fx.Play(RECT{50, 50, 250, 150}, &screen.dc);
    EXPECT_EQ(fx.GetParam(), first);
    EXPECT_EQ(fx.GetType(), -1);
    EXPECT_EQ(screen.Changed(), 0);
}

TEST(ClosingEffect, ShowsTenShrinkingRectanglesAndRemovesEach) {
    platform::testing::FakeClock clock;
    Screen screen;
    std::vector<int> shown;
    DrawZoomRect(RECT{10, 10, 290, 190}, RECT{140, 90, 160, 110}, 10, &screen.dc,
                 [&] { shown.push_back(screen.Changed()); });
    ASSERT_EQ(shown.size(), 21u);
    EXPECT_EQ(shown[0], 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_GT(shown[std::size_t(1 + 2 * i)], 0) << "rectangle " << i;
        EXPECT_EQ(shown[std::size_t(2 + 2 * i)], 0) << "rectangle " << i;
    }
    // The first outline is the whole "from" rectangle, 2 pixels wide: more than its perimeter.
    EXPECT_GT(shown[1], 2 * (280 + 180));
    EXPECT_EQ(clock.SleptMilliseconds(), 50 + 10 * 10);
}

} // namespace
