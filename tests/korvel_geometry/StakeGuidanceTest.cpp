// The guidance of the stake-out and survey screens against values worked out another way: the offset and
// the foot by the dot and cross products (the screens use Heron's formula and bearings), the hand-worked
// figures of the stake-out screens, and the tone rules stepped epoch by epoch.
#include "korvel/geometry/StakeGuidance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace stakeguide;

CStakeLine Line(double x1, double y1, double x2, double y2, double m0 = 0.0) {
    CStakeLine line;
    line.start = {L"A", x1, y1, 0.0, L""};
    line.end = {L"B", x2, y2, 0.0, L""};
    line.dStartMileage = m0;
    return line;
}

TEST(LineGuidance, AgreesWithTheVectorFormsOnLinesOfEveryDirection) {
    // Lines in all four quadrants, along the axes and slanted; positions left, right, before, beyond.
    const struct {
        double x1, y1, x2, y2, px, py;
    } cases[] = {
        {0, 0, 100, 0, 50, -2},         {0, 0, 100, 0, 50, 2},
        {0, 0, 0, 100, 3, 40},          {0, 0, 0, 100, -3, 40},
        {0, 0, -100, 0, -20, 5},        {0, 0, 0, -100, 7, -30},
        {10, 20, 70, 100, 50, 40},      {10, 20, 70, 100, 20, 80},
        {500, 300, 420, 260, 450, 290}, {500, 300, 420, 260, 300, 200},
        {-5, -5, 30, -60, 40, 40},      {2500000.5, 500000.25, 2500100.75, 500050.5, 2500060.1, 500020.2},
        {0, 0, 100, 0, -10, 0},         {0, 0, 100, 0, 130, 1},
        {0, 0, 30, 40, 30, 40},
    };
    for (const auto &c : cases) {
        const CStakeLine line = Line(c.x1, c.y1, c.x2, c.y2, 1000.0);
        const LineValues v = ComputeLineValues(line, c.px, c.py);
        const double dx = c.x2 - c.x1, dy = c.y2 - c.y1, L = std::hypot(dx, dy);
        const double ax = c.px - c.x1, ay = c.py - c.y1;
        // x north, y east: a position to the left of the direction has a negative cross product here.
        const double left = (dx * ay - dy * ax) / -L;
        const double along = (ax * dx + ay * dy) / L;
        const double tolerance = 1e-6 * std::max(1.0, L);
        SCOPED_TRACE(testing::Message()
                     << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " P " << c.px << "," << c.py);
        EXPECT_TRUE(v.valid);
        EXPECT_NEAR(v.offset, left, 1e-4);
        EXPECT_NEAR(v.mileage, 1000.0 + along, 1e-4);
        EXPECT_NEAR(v.alongFromStart, std::fabs(along), 1e-4);
        EXPECT_NEAR(v.alongFromEnd, std::fabs(L - along), 1e-4);
        EXPECT_NEAR(v.startDistance, std::hypot(ax, ay), tolerance);
        EXPECT_NEAR(v.endDistance, std::hypot(c.px - c.x2, c.py - c.y2), tolerance);
        EXPECT_EQ(v.beforeStart, along < 0);
        EXPECT_EQ(v.beyondEnd, along > L);
        EXPECT_EQ(v.footInside, along >= 0 && along <= L);
        if (v.footInside) {
            EXPECT_NEAR(v.footX, c.x1 + along / L * dx, 1e-4);
            EXPECT_NEAR(v.footY, c.y1 + along / L * dy, 1e-4);
            EXPECT_NEAR(v.dx, c.px - v.footX, 1e-9);
            EXPECT_NEAR(v.dy, c.py - v.footY, 1e-9);
        }
    }
}

TEST(LineGuidance, TheWorkedExamplesOfTheStakeOutAndSurveyScreens) {
    // A line running north with the start mileage 1000 and a position 2 m to its west, half way.
    const LineValues v = ComputeLineValues(Line(0, 0, 100, 0, 1000), 50, -2);
    EXPECT_DOUBLE_EQ(v.bearing, 360.0); // due north counts as 360
    EXPECT_NEAR(v.offset, 2.0, 1e-9);
    EXPECT_EQ(OffsetText(v.offset), CString(L"左2.000"));
    EXPECT_NEAR(v.mileage, 1050.0, 1e-9);
    EXPECT_EQ(NorthSouthText(v.dx, 0.000001), CString(L"北0.000"));
    EXPECT_EQ(WestEastText(v.dy, 0.000001), CString(L"东2.000"));
    EXPECT_EQ(FormatString(L"%.3f", v.startDistance), CString(L"50.040"));
    EXPECT_EQ(FormatString(L"%.3f", v.alongFromStart), CString(L"50.000"));
    EXPECT_EQ(FormatString(L"%.3f", v.alongFromEnd), CString(L"50.000"));

    // Before the start: mileage less the distance, no foot.
    const LineValues before = ComputeLineValues(Line(0, 0, 100, 0, 1000), -10, 0);
    EXPECT_NEAR(before.mileage, 990.0, 1e-9);
    EXPECT_TRUE(before.beforeStart);
    EXPECT_FALSE(before.footInside);
    // Beyond the end: the mileage goes on past the end.
    const LineValues beyond = ComputeLineValues(Line(0, 0, 100, 0, 1000), 130, 0);
    EXPECT_NEAR(beyond.mileage, 1130.0, 1e-9);
    EXPECT_TRUE(beyond.beyondEnd);
    EXPECT_FALSE(beyond.footInside);
}

TEST(LineGuidance, EdgeCasesGiveFiniteValues) {
    // On the line, on its extension in both directions (Heron's product may round below zero there), on
    // an end, and a line of no length.
    const struct {
        CStakeLine line;
        double px, py;
        double offset, mileage;
        bool footInside;
        const wchar_t *offsetText;
    } cases[] = {
        {Line(0, 0, 100, 0, 0), 37.5, 0, 0.0, 37.5, true, L"右0.000"},
        {Line(0.1, 0.2, 0.7, 0.5, 0), 1.3, 0.8, 0.0, std::hypot(1.2, 0.6), false, L"右0.000"},
        {Line(0.1, 0.2, 0.7, 0.5, 0), -0.5, -0.1, 0.0, -std::hypot(0.6, 0.3), false, L"右0.000"},
        {Line(2500000.123, 500000.456, 2500000.789, 500001.012, 5), 2500001.455, 500001.568, 0.0,
         5 + std::hypot(1.332, 1.112), false, L"右0.000"},
        {Line(0, 0, 100, 0, 7), 0, 0, 0.0, 7.0, true, L"右0.000"},
        {Line(0, 0, 100, 0, 7), 100, 0, 0.0, 107.0, true, L"右0.000"},
        {Line(5, 5, 5, 5, 20), 8, 9, 0.0, 20.0, true, L"右0.000"},
        {Line(5, 5, 5, 5, 20), 5, 5, 0.0, 20.0, true, L"右0.000"},
    };
    for (const auto &c : cases) {
        const LineValues v = ComputeLineValues(c.line, c.px, c.py);
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        for (double value :
             {v.offset, v.mileage, v.alongFromStart, v.alongFromEnd, v.dx, v.dy, v.footX, v.footY})
            EXPECT_TRUE(std::isfinite(value));
        EXPECT_NEAR(v.offset, c.offset, 1e-5);
        EXPECT_NEAR(v.mileage, c.mileage, 1e-5);
        EXPECT_EQ(v.footInside, c.footInside);
        EXPECT_EQ(OffsetText(v.offset), CString(c.offsetText));
    }
    // A line of no length guides to its point.
    const LineValues point = ComputeLineValues(Line(5, 5, 5, 5, 20), 8, 9);
    EXPECT_DOUBLE_EQ(point.dx, 3.0);
    EXPECT_DOUBLE_EQ(point.dy, 4.0);
    EXPECT_DOUBLE_EQ(point.startDistance, 5.0);
}

TEST(LineGuidance, TheSecondFootLiesStrictlyBetweenTheEnds) {
    const struct {
        double x1, y1, x2, y2, px, py, fx, fy;
        bool inside;
    } cases[] = {
        {0, 0, 0, 100, 5, 30, 0, 30, true},                                       // north-south by its y
        {0, 100, 0, 0, 5, 30, 0, 30, true},                                       // either order
        {0, 0, 0, 100, 5, 100, 0, 100, false},                                    // on an end is not between
        {0, 0, 100, 0, 30, 5, 30, 0, true},                                       // east-west
        {0, 0, 100, 0, 130, 5, 130, 0, false}, {0, 0, 10, 10, 10, 0, 5, 5, true}, // slanted
        {0, 0, 10, 10, 30, 0, 15, 15, false},
    };
    for (const auto &c : cases) {
        double fx = 0, fy = 0;
        EXPECT_EQ(FootOnSegment(c.x1, c.y1, c.x2, c.y2, c.px, c.py, &fx, &fy), c.inside)
            << c.px << "," << c.py;
        EXPECT_NEAR(fx, c.fx, 1e-9);
        EXPECT_NEAR(fy, c.fy, 1e-9);
    }
}

TEST(PointGuidance, FiguresAndTextsTowardsTheTarget) {
    const CCoordPoint target{L"T1", 100.0, 200.0, 50.0, L""};
    const struct {
        double px, py, ph;
        double azimuth, distance, dh;
        const wchar_t *dxText, *dyText;
    } cases[] = {
        {90, 200, 49, 0.0, 10.0, 1.0, L"北10.000", L"东0.000"}, // target due north
        {110, 200, 51, 180.0, 10.0, -1.0, L"南10.000", L"东0.000"},
        {100, 190, 50, 90.0, 10.0, 0.0, L"北0.000", L"东10.000"},
        {100, 210, 50, 270.0, 10.0, 0.0, L"北0.000", L"西10.000"},
        {97, 196, 50, 53.13010235415598, 5.0, 0.0, L"北3.000", L"东4.000"},
        {100, 200, 50, 0.0, 0.0, 0.0, L"北0.000", L"东0.000"}, // the target under the position
    };
    for (const auto &c : cases) {
        const PointStake s = ComputePointStake(c.px, c.py, c.ph, target);
        EXPECT_NEAR(s.azimuth, c.azimuth, 1e-9) << c.px << "," << c.py;
        EXPECT_NEAR(s.distance, c.distance, 1e-9);
        EXPECT_NEAR(s.dh, c.dh, 1e-9);
        EXPECT_EQ(NorthSouthText(s.dx, 0.0), CString(c.dxText));
        EXPECT_EQ(WestEastText(s.dy, 0.0), CString(c.dyText));
    }
}

TEST(PointGuidance, PromptRings) {
    const struct {
        double spacing, distance, scale;
        std::vector<int> radii;
    } cases[] = {
        {0.3, 0.9, 0.01, {30, 60, 90}},      // three rings
        {0.3, 1.0, 0.01, {30, 60, 90, 120}}, // the last past the distance
        {0.5, 0.5, 0.01, {}},                // equal: none
        {0.00001, 0.9, 0.01, {}},
        {0.3, 0.9, 0.1, {3, 6, 9}},
        {0.3, 0.9, 1.0, {}}, // all radii below a pixel
        {0.3, 0.9, 0.0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PromptRingRadii(c.spacing, c.distance, c.scale, 0, 1000), c.radii)
            << c.spacing << " " << c.distance;
}

TEST(PointGuidance, PromptRingsOnlyWhereTheyCrossTheDrawingArea) {
    // The drawing area lies from nearest to farthest pixels of the target: the rings outside it are not
    // drawn, and rings less than a pixel apart are one ring; the count stays within the pixels between.
    const double inf = HUGE_VAL;
    const struct {
        double spacing, distance, scale, nearest, farthest;
        std::vector<int> radii;
    } cases[] = {
        {1, 100000, 0.01, 0, 450, {100, 200, 300, 400}}, // 1 m = 100 px: four of 100 000 rings show
        {1, 100000, 0.01, 250, 450, {300, 400}},         // the target off the area: the inner ones go
        {1, 1e39, 0.01, 0, 250, {100, 200}},             // a distance past any count of rings
        {1, inf, 0.01, 0, 250, {100, 200}},              // and an endless one
        {0.0001, 100000, 100, 0, 5, {1, 2, 3, 4, 5}},    // 10 million rings in a pixel: one ring per pixel
        {0.0001, 1e39, 100, 1e6, 1e6 + 2, {1000000, 1000001, 1000002}}, // only the pixels of the area
        {0.3, 1.0, 0.01, 0, 100, {30, 60, 90}}, // the ring past the distance is beyond the area
        {100000, 200000, 0.01, 0, 450, {}},     // the first ring far outside
    };
    for (const auto &c : cases)
        EXPECT_EQ(PromptRingRadii(c.spacing, c.distance, c.scale, c.nearest, c.farthest), c.radii)
            << c.spacing << " " << c.distance << " " << c.nearest;
}

TEST(Prompts, ToneOncePerApproach) {
    // Distances of successive epochs and whether the tone sounds (prompt distance 0.9).
    ApproachPrompt prompt;
    const struct {
        double distance;
        int sound;
        bool tone;
    } steps[] = {{2.0, 1, false}, {0.8, 1, true},  {0.5, 1, false}, {0.0, 1, false}, {1.0, 1, false},
                 {0.7, 1, true},  {1.5, 0, false}, {0.5, 1, false}, {0.9, 1, false}, {0.3, 1, true}};
    for (const auto &s : steps)
        EXPECT_EQ(prompt.Step(s.distance, 0.9, s.sound), s.tone) << s.distance;
    // Equal spacing and distance give no rings, but the tone still sounds inside.
    ApproachPrompt equal;
    EXPECT_TRUE(equal.Step(0.4, 0.5, 1));
}

TEST(Prompts, BandTonesEnteringAndLeaving) {
    BandPrompt band;
    const struct {
        double distance;
        int sound;
        int tones;
    } steps[] = {{3.0, 1, 0}, {1.2, 1, 1}, {0.2, 1, 0}, {1.4, 1, 0}, {1.5, 1, 2},
                 {2.0, 1, 0}, {1.0, 0, 0}, {2.0, 0, 0}, {1.0, 1, 1}, {1.0, 1, 0}};
    for (const auto &s : steps)
        EXPECT_EQ(band.Step(s.distance, 1.5, s.sound), s.tones) << s.distance;
}

TEST(Prompts, IntervalMileage) {
    const struct {
        double interval;
        std::vector<double> mileages;
        std::vector<bool> tones;
    } cases[] = {
        {50, {49.9, 50.2, 50.8, 51.1, 99.0, 100.4}, {false, true, false, false, false, true}},
        {50, {149.9, 150.2, 150.8, 151.1}, {false, true, false, false}},
        {50, {50.0, 50.5}, {false, false}},                // never off a multiple: not armed
        {50.9, {49.0, 50.1}, {false, true}},               // the whole part of the interval
        {20, {-21.0, -20.5, -19.0}, {false, true, false}}, // before the start
        {0.5, {1.0, 2.0, 3.0}, {false, false, false}},     // no whole interval: no tone
        {50, {1e12, 49.0, 3e10}, {false, false, false}},
    };
    for (const auto &c : cases) {
        IntervalPrompt prompt;
        for (std::size_t i = 0; i < c.mileages.size(); ++i)
            EXPECT_EQ(prompt.Step(c.mileages[i], c.interval), c.tones[i])
                << c.interval << " " << c.mileages[i];
    }
}

TEST(Prompts, BandSegmentsParallelToTheLine) {
    const CStakeLine north = Line(0, 0, 100, 0);
    const std::vector<BandSegment> band = PromptBandSegments(north, 0.3, 1.0);
    // 0.3, 0.6, 0.9 and 1.0 on each side.
    ASSERT_EQ(band.size(), 8u);
    std::vector<double> sides;
    for (const BandSegment &s : band) {
        EXPECT_NEAR(s.x1, 0.0, 1e-9);
        EXPECT_NEAR(s.x2, 100.0, 1e-9);
        EXPECT_NEAR(s.y1, s.y2, 1e-9);
        sides.push_back(s.y1);
    }
    const std::vector<double> expected = {-0.3, 0.3, -0.6, 0.6, -0.9, 0.9, -1.0, 1.0};
    for (std::size_t i = 0; i < sides.size(); ++i)
        EXPECT_NEAR(sides[i], expected[i], 1e-9);
    EXPECT_EQ(PromptBandSegments(north, 0.3, 0.9).size(), 6u);
    EXPECT_TRUE(PromptBandSegments(north, 0.0, 1.5).empty()); // step 0: no band
    EXPECT_TRUE(PromptBandSegments(north, 2.0, 1.5).empty());
}

} // namespace
