/*
 * Runs FitCurve on short hand-made chains and checks the points it appends to the output. For each
 * fitted segment ten points follow its first vertex, so input vertex k sits at index 10k, and the
 * points between carry no height or bulge of their own. Open, closed, coincident and already
 * filled cases are covered.
 */
#include "mapmodel/FitCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PlineVertexArray Chain(std::initializer_list<std::pair<double, double>> points) {
    PlineVertexArray v;
    // Height, bulge and second are set to values other than zero, so that a vertex carried over
    // whole can be told from a fitted point.
    for (auto [e, n] : points) {
        PlineVertex p;
        p.east = e;
        p.north = n;
        p.height = 7.0;
        p.bulge = 0.25;
        p.second = 3.0;
        v.push_back(p);
    }
    return v;
}

bool SamePosition(const PlineVertex &a, const PlineVertex &b) {
    return a.east == b.east && a.north == b.north;
}

TEST(FitCurve, TwoOpenVerticesGiveTheStraightSegmentBunchedTowardsTheEnds) {
    const PlineVertexArray in = Chain({{0, 0}, {10, 0}});
    PlineVertexArray out;
    FitCurve(in, 2, out, 0);
    ASSERT_EQ(out.size(), 11u);
    EXPECT_TRUE(SamePosition(out.front(), in[0]));
    EXPECT_TRUE(SamePosition(out.back(), in[1]));
    for (const PlineVertex &p : out)
        EXPECT_NEAR(p.north, 0.0, 1e-12);
    // Zero end tangents: the first step is shorter than the middle one (smoothstep spacing).
    const double first = out[1].east - out[0].east;
    // Smoothstep in tenths puts point 1 at 0.28, point 5 at 5.0 and point 6 at 6.48, so the steps
    // are 0.28 and 1.48.
    const double middle = out[6].east - out[5].east;
    EXPECT_LT(first, middle);
    EXPECT_NEAR(out[5].east, 5.0, 1e-6);
}

TEST(FitCurve, PointCountsAndVerticesKeptWhole) {
    struct Case {
        PlineVertexArray in;
        int closed;
        std::size_t count;
    } cases[] = {
        {Chain({{0, 0}, {10, 5}, {20, 0}}), 0, 21},
        {Chain({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), 1, 31}, // last repeats the first
        {Chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 1, 41},
    };
    for (const Case &c : cases) {
        PlineVertexArray out;
        FitCurve(c.in, int(c.in.size()), out, c.closed);
        ASSERT_EQ(out.size(), c.count);
        // In the closed chain that repeats its first vertex, k = 3 reads out[30], the last of 31
        // points; no fourth segment is fitted.
        for (std::size_t k = 0; k < c.in.size(); ++k) {
            const PlineVertex &v = out[10 * k];
            EXPECT_TRUE(SamePosition(v, c.in[k])) << k;
            EXPECT_EQ(v.bulge, 0.25);
            EXPECT_EQ(v.second, 3.0);
            EXPECT_EQ(v.height, 7.0);
        }
        EXPECT_EQ(out[1].height, 0.0);
        EXPECT_EQ(out[1].bulge, 0.0);
        if (c.closed) {
            EXPECT_TRUE(SamePosition(out.back(), c.in[0]));
        }
    }
}

TEST(FitCurve, CoincidentVerticesAndDegenerateClosedChainsStayFinite) {
    const PlineVertexArray cases[] = {
        Chain({{0, 0}, {0, 0}, {5, 5}}),
        Chain({{3, 3}, {3, 3}}),
        Chain({{3, 3}, {4, 4}}),
    };
    for (const PlineVertexArray &in : cases) {
        for (int closed : {0, 1}) {
            PlineVertexArray out;
            FitCurve(in, int(in.size()), out, closed);
            ASSERT_FALSE(out.empty());
            for (const PlineVertex &p : out) {
                EXPECT_TRUE(std::isfinite(p.east));
                EXPECT_TRUE(std::isfinite(p.north));
            }
        }
    }
    // Two vertices on one spot, closed: nothing to loop round, fitted as the open chain.
    PlineVertexArray out;
    FitCurve(Chain({{3, 3}, {3, 3}}), 2, out, 1);
    // A loop over two vertices would have two segments and 21 points; 11 is one open segment.
    EXPECT_EQ(out.size(), 11u);
}

TEST(FitCurve, AppendsToWhatTheOutputHolds) {
    PlineVertexArray out = Chain({{1, 1}});
    FitCurve(Chain({{0, 0}, {10, 0}}), 2, out, 0);
    // One point was there before and eleven are added.
    EXPECT_EQ(out.size(), 12u);
}

} // namespace
