#include "SymbologyTestSupport.h"

#include "mapmodel/ui/AreaFill.h"
#include "mapmodel/ui/HatchSpans.h"
#include "mapmodel/ui/PointSymbols.h"

namespace {

// A scan row of row number k: y = 4k + 1.
int Row(int k) {
    return 4 * k + 1;
}

struct SpanCase {
    double code;
    int k;
    int xStart;
    int xEnd;
    Calls drawn;
};

using HatchSpans = SymbologyTest;

TEST_F(HatchSpans, DrawThePatternOfTheRowAnchoredToTheScreen) {
    // The test view is 240 pixels wide.
    const SpanCase cases[] = {
        {153901, 0, 10, 40, {}},
        {153901, 2, 10, 40, {}},
        {153901,
         1,
         10,
         40,
         {"MoveTo(12,5)", "LineTo(13,6)", "MoveTo(20,5)", "LineTo(21,6)", "MoveTo(28,5)", "LineTo(29,6)",
          "MoveTo(36,5)", "LineTo(37,6)"}},
        {153901,
         3,
         10,
         40,
         {"MoveTo(16,13)", "LineTo(17,14)", "MoveTo(24,13)", "LineTo(25,14)", "MoveTo(32,13)",
          "LineTo(33,14)"}},
        {169005, 1, -7, 10, {"MoveTo(4,5)", "LineTo(5,6)"}},
        {186510, 3, -7, 10, {"MoveTo(0,13)", "LineTo(1,14)", "MoveTo(8,13)", "LineTo(9,14)"}},
        // The first dot of a k mod 4 = 1 row may lie left of the span's start: 230 - 6 + 4.
        {206100, 1, 230, 300, {"MoveTo(228,5)", "LineTo(229,6)", "MoveTo(236,5)", "LineTo(237,6)"}},
        // 16-pixel dashes every 32 on rows with k mod 4 = 0, offset by 16 when k / 4 is odd.
        {186540,
         0,
         10,
         100,
         {"MoveTo(10,1)", "LineTo(16,1)", "MoveTo(32,1)", "LineTo(48,1)", "MoveTo(64,1)", "LineTo(80,1)",
          "MoveTo(96,1)", "LineTo(100,1)"}},
        {186540, 4, 10, 60, {"MoveTo(16,17)", "LineTo(32,17)", "MoveTo(48,17)", "LineTo(60,17)"}},
        {186540, 1, 10, 100, {}},
        // A span of exactly 16 pixels is too short for the dashes of 186540.
        {186540, 0, 20, 36, {}},
        {206701, 0, 20, 36, {"MoveTo(32,1)", "LineTo(36,1)"}},
        {206701, 3, 10, 60, {"MoveTo(16,13)", "LineTo(32,13)", "MoveTo(48,13)", "LineTo(60,13)"}},
        {206702, 0, -5, 300, {"MoveTo(0,1)", "LineTo(240,1)"}},
        {206702, 2, 5, 50, {"MoveTo(5,9)", "LineTo(50,9)"}},
        {206702, 1, 0, 40, {"MoveTo(16,5)", "LineTo(32,5)"}},
        {206702, 3, 0, 40, {"MoveTo(0,13)", "LineTo(16,13)", "MoveTo(32,13)", "LineTo(40,13)"}},
        {143411, 1, 0, 100, {}},
    };
    for (const SpanCase &c : cases) {
        r.Clear();
        DrawHatchSpan(&r.dc, c.xStart, Row(c.k), c.xEnd, Row(c.k), c.code, 0);
        EXPECT_EQ(r.Drawn(), c.drawn) << "code " << c.code << " k " << c.k << " from " << c.xStart;
    }
}

struct CrossCase {
    int px, py, x1, y1, x2, y2;
    BOOL crossed;
};

TEST(PointCrossesEdge, CountsTheEdgesBelowThePointOnceAtTheirShareVertices) {
    const CrossCase cases[] = {
        {5, 5, 0, 10, 10, 10, TRUE},   // edge below the point
        {5, 5, 0, 0, 10, 0, FALSE},    // edge above
        {15, 5, 0, 10, 10, 10, FALSE}, // beside the edge's x range
        {5, 5, 0, 0, 10, 10, FALSE},   // sloped edge meets the ray at the point's row
        {6, 5, 0, 0, 10, 10, TRUE},    // sloped edge meets it below
        {0, 5, 0, 10, 10, 10, FALSE},  // at the edge's left end: inverted
        {10, 5, 0, 10, 10, 10, TRUE},  // at its right end: counted
        {5, 5, 5, 0, 5, 10, TRUE},     // vertical edge through the point: no crossing, inverted
    };
    for (const CrossCase &c : cases)
        EXPECT_EQ(PointCrossesEdge(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.crossed)
            << c.px << "," << c.py << " edge " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

std::vector<POINT> Closed(std::initializer_list<POINT> pts) {
    std::vector<POINT> v(pts);
    v.push_back(v.front());
    return v;
}

class AreaFill : public SymbologyTest {
protected:
    // Spans of a straight-path hatch fill of a polygon between its top and bottom rows.
    Calls Hatch(const std::vector<POINT> &polygon, int top, int bottom, double code = 206702) {
        r.Clear();
        FillArea(&r.dc, polygon, top, bottom, false, code, 0);
        return r.Drawn();
    }
};

TEST_F(AreaFill, HatchesARectangleOnEveryFourthRowStrictlyBetweenTopAndBottom) {
    // Rows 9, 13, ... 25 (the top edge's row 9 is hatched, the bottom row 29 is not). Code 206702 strokes
    // rows with k even whole and dashes rows with k odd, offset by 16 when k mod 4 = 1.
    const Calls drawn = Hatch(Closed({{20, 9}, {60, 9}, {60, 29}, {20, 29}}), 9, 29);
    EXPECT_EQ(drawn, (Calls{"MoveTo(20,9)", "LineTo(60,9)", "MoveTo(32,13)", "LineTo(48,13)", "MoveTo(20,17)",
                            "LineTo(60,17)", "MoveTo(20,21)", "LineTo(32,21)", "MoveTo(48,21)",
                            "LineTo(60,21)", "MoveTo(20,25)", "LineTo(60,25)"}));
}

TEST_F(AreaFill, CountsAVertexOnAScanRowOnceWhereTheOutlinePassesOn) {
    // A diamond whose left and right vertices lie on row 17: one span there.
    const Calls drawn = Hatch(Closed({{40, 5}, {60, 17}, {40, 29}, {20, 17}}), 5, 29, 206702);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "MoveTo(20,17)"), drawn.end());
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "LineTo(60,17)"), 1);
}

TEST_F(AreaFill, ThinPolygonCrossingOneRowGetsItsSpan) {
    // Rows 8 (only the apex) and 12; on row 12 the edges lie at x 10 and 90 - 80 / 3 = 64.
    const Calls drawn = Hatch(Closed({{10, 8}, {90, 11}, {10, 14}}), 8, 14);
    EXPECT_EQ(drawn, (Calls{"MoveTo(10,12)", "LineTo(64,12)"}));
}

TEST_F(AreaFill, SymbolsStandOnAGridFromTheScreenCornerSpacedByTheSymbolScale) {
    g_pointSymbols.clear(); // every symbol is one pixel at its anchor
    const std::vector<POINT> square = Closed({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    struct Spacing {
        int scale;
        int firstX, secondX, secondRowX;
    } spacings[] = {{250, 12, 52, 32}, {2500, 1, 5, 3}};
    for (const Spacing &s : spacings) {
        g_nSymbolScale = s.scale;
        r.Clear();
        FillArea(&r.dc, square, 0, 100, false, 143000, 0);
        const Calls drawn = r.Drawn();
        ASSERT_GE(drawn.size(), 6u) << s.scale;
        const int u = 3000 / s.scale, t = 5000 / s.scale;
        EXPECT_EQ(drawn[0], "MoveTo(" + std::to_string(s.firstX) + "," + std::to_string(u) + ")");
        EXPECT_EQ(drawn[2], "MoveTo(" + std::to_string(s.secondX) + "," + std::to_string(u) + ")");
        const std::string secondRow =
            "MoveTo(" + std::to_string(s.secondRowX) + "," + std::to_string(u + t) + ")";
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), secondRow), drawn.end()) << s.scale;
    }
}

TEST_F(AreaFill, SymbolOfTheNeighbouringCode) {
    EXPECT_EQ(AreaSymbolCode(153103), 153102);
    EXPECT_EQ(AreaSymbolCode(213901), 213900);
    EXPECT_EQ(AreaSymbolCode(181300), 181301);
}

TEST_F(AreaFill, FittedPathFillsOnlyItsFixedGridAtTheScreenCorner) {
    g_nSymbolScale = 250; // u = 12, t = 20: the grid covers x 12..232, y 12..192
    const std::vector<POINT> inside = Closed({{0, 0}, {60, 0}, {60, 40}, {0, 40}});
    r.Clear();
    FillArea(&r.dc, inside, 0, 40, true, 143000, 0);
    EXPECT_EQ(r.Drawn(), (Calls{"MoveTo(12,12)", "LineTo(13,13)", "MoveTo(52,12)", "LineTo(53,13)",
                                "MoveTo(32,32)", "LineTo(33,33)"}));
    const std::vector<POINT> beyond = Closed({{150, 220}, {230, 220}, {230, 300}, {150, 300}});
    r.Clear();
    FillArea(&r.dc, beyond, 220, 300, true, 143000, 0);
    EXPECT_TRUE(r.Drawn().empty());
}

TEST_F(AreaFill, RestrictingTheWorkToThePolygonsBoxDrawsTheSame) {
    const std::vector<std::vector<POINT>> polygons = {
        Closed({{20, 9}, {60, 9}, {60, 29}, {20, 29}}),
        Closed({{40, 5}, {60, 17}, {40, 29}, {20, 17}}),
        Closed({{-30, 50}, {200, 40}, {260, 200}, {120, 340}, {30, 250}, {90, 150}}),
        Closed({{5, 300}, {235, 310}, {120, 318}}),
        Closed({{100, 100}, {101, 100}, {101, 101}}),
    };
    const double codes[] = {153901, 186540, 206701, 206702, 143000};
    for (int scale : {250, 777, 2500}) {
        g_nSymbolScale = scale;
        for (const auto &polygon : polygons)
            for (double code : codes)
                for (bool fitted : {false, true}) {
                    int top = 1000, bottom = -1000;
                    for (const POINT &p : polygon) {
                        top = std::min(top, int(p.y));
                        bottom = std::max(bottom, int(p.y));
                    }
                    RecordingDC screen, box;
                    FillArea(&screen.dc, polygon, top, bottom, fitted, code, 0, FillScope::Screen);
                    FillArea(&box.dc, polygon, top, bottom, fitted, code, 0, FillScope::PolygonBox);
                    EXPECT_EQ(box.All(), screen.All()) << "scale " << scale << " code " << code;
                }
    }
}

TEST_F(AreaFill, ReviewSheetShowsEachHatchAndASymbolFill) {
    g_pointSymbols = {PntHeader(143001), PntRec(SymbolItemLine, -1000, 0, 1000, 0),
                      PntRec(SymbolItemLine, 0, -1000, 0, 1000)};
    const double codes[] = {153901, 186540, 206701, 206702, 143000};
    const int inked = WriteReviewSheet("symbology-area-fill", 240, 320, [&](CDC &dc) {
        for (int i = 0; i < 5; ++i) {
            const int x = 10 + (i % 2) * 120, y = 10 + (i / 2) * 100;
            const std::vector<POINT> p =
                Closed({{x, y}, {x + 100, y + 10}, {x + 90, y + 90}, {x + 10, y + 80}});
            dc.MoveTo(p[0]);
            for (std::size_t k = 1; k < p.size(); ++k)
                dc.LineTo(p[k]);
            FillArea(&dc, p, y, y + 90, false, codes[i], 0);
        }
    });
    EXPECT_GT(inked, 500);
}

} // namespace
