/*
 * Draws line symbology one segment at a time into a recording device context and compares the
 * exact calls, for hachures between paired lines, coded double lines and library line symbols.
 * Each fixture's Segment helper clears the recorder first but leaves the carried state (distance
 * and alternation, or phase) alone, so consecutive calls act like consecutive segments of one
 * polyline. Tests that want a fresh line must reset that state themselves. The last three tests
 * draw whole zigzags onto a sheet and only ask for a minimum amount of ink.
 */
#include "SymbologyTestSupport.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/ui/CodedLineStyles.h"
#include "mapmodel/ui/LibraryLineSymbols.h"
#include "mapmodel/ui/PairedLines.h"
#include "mapmodel/ui/PointSymbols.h"

namespace {

// ---- Slope lines with hachures ----

class PairedLines : public SymbologyTest {
protected:
    void SetUp() override {
        SymbologyTest::SetUp();
        g_nSymbolScale = 500; // hachures every 1500 / 500 = 3 pixels
    }
    // A straight companion polyline on pixel row y from x 50 to 150.
    void AddCompanion(double code, SHORT pair, int y) {
        // m_nReverse serves as the pair number here. The companion is stored in map coordinates,
        // so E and N convert the pixel positions, while the segment being drawn is passed in
        // pixels.
        auto line = std::make_unique<CPline>();
        line->m_dCode = code;
        line->m_nReverse = pair;
        line->AddVertex(PlineVertex{0, 0, E(50), N(y), 0});
        line->AddVertex(PlineVertex{0, 0, E(150), N(y), 0});
        map.Add(std::move(line));
    }
    Calls Segment(int x0, int x1, double code, SHORT pair) {
        r.Clear();
        DrawPairedLineSegment(&r.dc, map, x0, 100, x1, 100, code, pair, &distance, &alternation, 0);
        return r.Drawn();
    }

    CMapEntityStore map;
    int distance = 0;
    int alternation = 0;
};

TEST_F(PairedLines, HachuresReachTheCompanionAndRunOnAcrossSegments) {
    AddCompanion(204402, 5, 110);
    // Hachures stand at 103, 106 and 109. The flag flips before each one and reads 1, 0, 1, giving
    // full, half and full length over the 10-pixel gap. The final MoveTo leaves the pen at the
    // segment's end.
    EXPECT_EQ(Segment(100, 110, 204401, 5),
              (Calls{"MoveTo(103,100)", "LineTo(103,110)", "MoveTo(106,100)", "LineTo(106,105)",
                     "MoveTo(109,100)", "LineTo(109,110)", "MoveTo(110,100)"}));
    // 109 is the last hachure, so 1 of the 3 pixels is already used up when the next segment
    // starts.
    EXPECT_EQ(distance, 1);
    EXPECT_EQ(alternation, 1);
    // The next segment's first hachure lies 2 pixels in, with flag 0 (half length).
    EXPECT_EQ(Segment(110, 120, 204401, 5),
              (Calls{"MoveTo(112,100)", "LineTo(112,105)", "MoveTo(115,100)", "LineTo(115,110)",
                     "MoveTo(118,100)", "LineTo(118,105)", "MoveTo(120,100)"}));
    EXPECT_EQ(distance, 2);
    EXPECT_EQ(alternation, 0);
}

TEST_F(PairedLines, EachSlopeCodeDrawsItsOwnHachures) {
    struct Case {
        double code;
        Calls drawn;
    } cases[] = {
        {143411,
         {"MoveTo(103,100)", "LineTo(103,110)", "MoveTo(106,100)", "LineTo(106,110)", "MoveTo(108,100)"}},
        {204411,
         {"MoveTo(103,100)", "LineTo(103,110)", "MoveTo(106,100)", "LineTo(106,105)", "MoveTo(106,106)",
          "LineTo(107,107)", "MoveTo(108,100)"}},
        // Only the hachures with flag 1, each with barbs of 12, 8 and 4 pixels along the line.
        {204421,
         {"MoveTo(103,100)", "LineTo(103,110)", "MoveTo(103,102)", "LineTo(115,102)", "MoveTo(103,105)",
          "LineTo(111,105)", "MoveTo(103,107)", "LineTo(107,107)", "MoveTo(108,100)"}},
    };
    // A slope line's companion has its code plus 1. State is reset for each case, so the first
    // hachure is at 103 with flag 1 and the second at 106 with flag 0, which for 204421 draws
    // nothing.
    for (const Case &c : cases) {
        map.RemoveAll();
        AddCompanion(c.code + 1, 5, 110);
        distance = 0;
        alternation = 0;
        EXPECT_EQ(Segment(100, 108, c.code, 5), c.drawn) << c.code;
    }
}

TEST_F(PairedLines, WithoutACompanionNothingIsDrawnOrCarried) {
    AddCompanion(204402, 5, 110);
    AddCompanion(204403, 6, 110);
    distance = 7;
    alternation = 1;
    // Code and pair number must both match: 204402 is the right code but has pair 5, and the line
    // with pair 6 has code 204403.
    EXPECT_TRUE(Segment(100, 110, 204401, 6).empty());
    EXPECT_EQ(distance, 7);
    EXPECT_EQ(alternation, 1);
    // This pair does have a companion, but a segment of zero length still leaves the carried
    // distance alone.
    EXPECT_TRUE(Segment(100, 100, 204401, 5).empty());
    EXPECT_EQ(distance, 7);
}

TEST_F(PairedLines, FirstCompanionPolylineWinsOverLaterOnesAndOverArcs) {
    // The arc is added first and lies nearest, yet it yields to polylines. Of the two polylines
    // the one on row 120 was added first, so the hachure runs to 120 although the other is closer.
    auto arc = std::make_unique<CArc>();
    arc->m_dCode = 143412;
    arc->m_nReverse = 5;
    arc->m_p1 = MapPoint3{E(50), N(105), 0};
    arc->m_p2 = MapPoint3{E(100), N(104), 0};
    arc->m_p3 = MapPoint3{E(150), N(105), 0};
    map.Add(std::move(arc));
    AddCompanion(143412, 5, 120);
    AddCompanion(143412, 5, 110);
    const Calls drawn = Segment(100, 104, 143411, 5);
    EXPECT_EQ(drawn, (Calls{"MoveTo(103,100)", "LineTo(103,120)", "MoveTo(104,100)"}));
}

TEST_F(PairedLines, LargeSymbolScaleStillSpacesHachures) {
    g_nSymbolScale = 2500; // 1500 / 2500 is 0: one pixel apart
    AddCompanion(143412, 5, 110);
    // Five pixels give hachures at 101 to 105, the one exactly on the segment's end included.
    Segment(100, 105, 143411, 5);
    EXPECT_EQ(r.rec.Count(L"LineTo("), 5);
    EXPECT_TRUE(r.rec.Contains(L"LineTo(101,110)"));
}

// ---- Coded double lines ----

class CodedLines : public SymbologyTest {
protected:
    void SetUp() override {
        SymbologyTest::SetUp();
        g_nSymbolScale = 500;
        SetMapping(0.1, 1000.0, 2000.0); // the default offset 1.435 map units is 14.35 pixels
    }
    // (xPrev, yPrev) is the vertex before the segment and decides the corner join. Passing the
    // start point itself means there is no earlier segment and so no join.
    Calls Segment(int xPrev, int yPrev, int x0, int y0, int x1, int y1, double code, SHORT reverse = 0) {
        r.Clear();
        DrawCodedLineSegment(&r.dc, xPrev, yPrev, x0, y0, x1, y1, &distance, &alternation, code, reverse, 0);
        return r.Drawn();
    }
    int distance = 0;
    int alternation = 0;
};

TEST_F(CodedLines, DefaultStyleDrawsTheParallelLineAndARungAtEverySecondPosition) {
    // The parallel line lies at 100 - 14.35, cut to 85. Positions fall at 110 and 120, and only
    // the first gets a rung. The 5 pixels from 120 to 125 are carried, and two flips bring the
    // flag back to 0.
    EXPECT_EQ(
        Segment(100, 100, 100, 100, 125, 100, 999999),
        (Calls{"MoveTo(100,85)", "LineTo(125,85)", "MoveTo(110,100)", "LineTo(110,85)", "MoveTo(125,100)"}));
    EXPECT_EQ(distance, 5);
    EXPECT_EQ(alternation, 0);
    // Reverse word 1 puts the parallel line on the other side.
    distance = alternation = 0;
    EXPECT_EQ(Segment(100, 100, 100, 100, 125, 100, 999999, 1),
              (Calls{"MoveTo(100,114)", "LineTo(125,114)", "MoveTo(110,100)", "LineTo(110,114)",
                     "MoveTo(125,100)"}));
}

TEST_F(CodedLines, CodesDrawTheirOwnOffsetsPensAndDecorations) {
    struct Case {
        double code;
        const wchar_t *pen;
        Calls drawn;
    } cases[] = {
        // Cross ticks reach e = 1000 / 500 + 1 = 3 pixels beyond both lines, with a 2-pixel pen.
        {161101,
         L"SelectPen(0,2,#ff0000)",
         {"MoveTo(100,85)", "LineTo(125,85)", "MoveTo(110,103)", "LineTo(110,82)", "MoveTo(125,100)"}},
        // Cross tick at the first position, at the second a dot of diameter 3 halfway to the parallel line.
        {161501,
         L"SelectPen(0,2,#ff0000)",
         {"MoveTo(100,85)", "LineTo(125,85)", "MoveTo(110,103)", "LineTo(110,82)", "Ellipse(119,91,122,94)",
          "MoveTo(125,100)"}},
        // Inside 161101..161501 but not listed: rungs with the 2-pixel pen.
        {161150,
         L"SelectPen(0,2,#ff0000)",
         {"MoveTo(100,85)", "LineTo(125,85)", "MoveTo(110,100)", "LineTo(110,85)", "MoveTo(125,100)"}},
        // (int)(500 / 500 + 1) = 2, raised to 3.
        {144301,
         L"SelectPen(0,1,#ff0000)",
         {"MoveTo(100,97)", "LineTo(125,97)", "MoveTo(110,100)", "LineTo(110,97)", "MoveTo(125,100)"}},
        // Both sides at 300 / 500, raised to 3; positions every 2 pixels, outward ticks at every second one
        // (a position exactly at the segment's end counts).
        {173410,
         L"SelectPen(0,1,#ff0000)",
         {"MoveTo(100,97)", "LineTo(110,97)", "MoveTo(100,103)", "LineTo(110,103)", "MoveTo(102,96)",
          "LineTo(102,93)", "MoveTo(102,104)", "LineTo(102,107)", "MoveTo(106,96)", "LineTo(106,93)",
          "MoveTo(106,104)", "LineTo(106,107)", "MoveTo(110,96)", "LineTo(110,93)", "MoveTo(110,104)",
          "LineTo(110,107)", "MoveTo(110,100)"}},
    };
    for (const Case &c : cases) {
        distance = alternation = 0;
        // Code 173410 has positions every 2 pixels, so a shorter segment keeps its list of calls
        // manageable; its fifth position falls on the end, 110.
        const int x1 = c.code == 173410 ? 110 : 125;
        EXPECT_EQ(Segment(100, 100, 100, 100, x1, 100, c.code), c.drawn) << c.code;
        // Drawn leaves out the pen selections, so they are checked in the full record: the style's
        // own pen comes first, and a one-pixel black pen is selected again at the end.
        EXPECT_EQ(r.All().front(), platform::ToUtf8(c.pen)) << c.code;
        EXPECT_EQ(r.All().back(), "SelectPen(0,1,#000000)") << c.code;
    }
}

TEST_F(CodedLines, TicksAndStubsWithHalfSpacingMarks) {
    // 184510: T = 4000 / 500 = 8, w = 3; positions at 8 (long tick) and 16 (stub), half-spacing stubs at
    // 12 and at 20, where exactly T / 2 remains.
    EXPECT_EQ(Segment(100, 100, 100, 100, 120, 100, 184510),
              (Calls{"MoveTo(100,97)", "LineTo(120,97)", "MoveTo(108,100)", "LineTo(108,89)",
                     "MoveTo(112,93)", "LineTo(112,97)", "MoveTo(116,89)", "LineTo(116,97)", "MoveTo(120,93)",
                     "LineTo(120,97)", "MoveTo(120,100)"}));
    // Counted from the second position, 116. The half-spacing marks at 112 and 120 neither restart
    // the distance nor flip the flag.
    EXPECT_EQ(distance, 4);
    EXPECT_EQ(alternation, 0);
    // 184520: shorter ticks and one-pixel dots (a stroke to the point plus (-1, -1)) at half spacing.
    distance = alternation = 0;
    EXPECT_EQ(Segment(100, 100, 100, 100, 120, 100, 184520),
              (Calls{"MoveTo(100,97)", "LineTo(120,97)", "MoveTo(108,100)", "LineTo(108,93)",
                     "MoveTo(112,93)", "LineTo(111,92)", "MoveTo(116,93)", "LineTo(116,97)", "MoveTo(120,93)",
                     "LineTo(119,92)", "MoveTo(120,100)"}));
}

TEST_F(CodedLines, CornerJoinsTheParallelLinesWithAnInvertingStroke) {
    SetMapping(1.0, 1000.0, 2000.0); // offset 1.435 pixels, raised to 3
    const Calls all = [&] {
        Segment(80, 100, 100, 100, 100, 120, 999999);
        // The mode changes are part of what is checked, so the full record is needed here, not the
        // list that Segment returns.
        return r.All();
    }();
    // The path goes east, then turns down the screen, so the parallel line moves from row 97 to
    // column 103. The join runs from (100,97) through the outer corner (103,97) to (103,100). Mode
    // 10 is R2_NOTXORPEN, under which a second identical stroke restores the pixels; mode 13,
    // R2_COPYPEN, returns to normal drawing. Only these leading calls are compared, not the rungs
    // that follow.
    const Calls expected = {"SelectPen(0,1,#ff0000)", "SetROP2(10)", "MoveTo(100,97)",  "LineTo(103,97)",
                            "LineTo(103,100)",        "SetROP2(13)", "MoveTo(103,100)", "LineTo(103,120)"};
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(Calls(all.begin(), all.begin() + std::ptrdiff_t(expected.size())), expected);
    // A straight continuation and the first segment have no join.
    Segment(80, 100, 100, 100, 120, 100, 999999);
    EXPECT_EQ(r.rec.Count(L"SetROP2"), 0);
}

TEST_F(CodedLines, ZeroLengthSegmentDrawsNothingAndCarriesNothing) {
    distance = 6;
    alternation = 1;
    // The previous vertex differs from the start, yet without a direction for this segment there
    // is no join either.
    EXPECT_TRUE(Segment(90, 100, 100, 100, 100, 100, 999999).empty());
    EXPECT_EQ(distance, 6);
    EXPECT_EQ(alternation, 1);
}

TEST_F(CodedLines, LargeSymbolScaleKeepsAtLeastOnePixelBetweenPositions) {
    g_nSymbolScale = 2500; // 1000 / 2500 is 0 for code 173410
    // The flag flips four times and ends at 0, and the last position falls on the segment's end,
    // so no distance is left over.
    Segment(100, 100, 100, 100, 104, 100, 173410);
    EXPECT_EQ(alternation, 0); // four positions, one pixel apart
    EXPECT_EQ(distance, 0);
}

// ---- Library line symbols ----

class LibraryLines : public SymbologyTest {
protected:
    void SetUp() override {
        SymbologyTest::SetUp();
        // Lengths are divided by this scale, so 1000 becomes 4 pixels. Line symbol indices start
        // at 3: index n reads g_lineSymbols[n - 3], and g_nLastLineSymbol is the highest index
        // that draws.
        g_nSymbolScale = 250;
        // 3: dashes of 600 and gaps of 400 in a period of 1000 (2, 1 and 4 pixels).
        g_lineSymbols[0] = {LinRec(0, 1000, 600, -400, -10000)};
        // 4: a solid base line and a 2-pixel stroke item 4 pixels into an 8-pixel period.
        g_lineSymbols[1] = {LinRec(1, 2000, -10000), LinRec(SymbolItemLine, 1000, 0, 0, 500, 0)};
        // 5: a dot at the start of every 4-pixel period.
        g_lineSymbols[2] = {LinRec(0, 1000, 0, -1000, -10000)};
        // 6 and 7: periods of 0 and below.
        g_lineSymbols[3] = {LinRec(0, 0, 600, -400, -10000), LinRec(SymbolItemLine, 0, 0, 0, 500, 0)};
        g_lineSymbols[4] = {LinRec(0, -1000, 600, -400, -10000)};
        // 8: an item at position 0.
        g_lineSymbols[5] = {LinRec(1, 1000, -10000), LinRec(SymbolItemDot, 0, 0, 0)};
        g_nLastLineSymbol = 8;
    }
    Calls Segment(int x0, int x1, SHORT index, SHORT reverse = 0) {
        r.Clear();
        DrawLibraryLineSegment(&r.dc, x0, 100, x1, 100, &phase, index, reverse, 0);
        return r.Drawn();
    }
    int phase = 0;
};

TEST_F(LibraryLines, DashPatternRunsOnAcrossVertices) {
    EXPECT_EQ(Segment(100, 110, 3), (Calls{"MoveTo(100,100)", "LineTo(102,100)", "MoveTo(104,100)",
                                           "LineTo(106,100)", "MoveTo(108,100)", "LineTo(110,100)"}));
    // phase counts pixels into the current period. The last dash began at 108, so 2 of 4 pixels
    // are used and the next dash starts at 112, 2 pixels into the following segment.
    EXPECT_EQ(phase, 2);
    EXPECT_EQ(Segment(110, 120, 3),
              (Calls{"MoveTo(112,100)", "LineTo(114,100)", "MoveTo(116,100)", "LineTo(118,100)"}));
    EXPECT_EQ(phase, 4);
    // A segment that starts inside a dash draws its rest; the next period starts at the segment's end and
    // belongs to the next segment.
    phase = 1;
    EXPECT_EQ(Segment(100, 103, 3), (Calls{"MoveTo(100,100)", "LineTo(101,100)"}));
    // A period that ends exactly on the vertex is carried as 4, not 0. Either value makes the next
    // segment open with a dash.
    EXPECT_EQ(phase, 4);
    EXPECT_EQ(Segment(103, 106, 3), (Calls{"MoveTo(103,100)", "LineTo(105,100)"}));
}

TEST_F(LibraryLines, ItemsTurnWithTheLineAndWithTheReverseWord) {
    // Items sit 4 pixels into each 8-pixel period: 104, 112 and 120. The one exactly on the end is
    // still drawn and runs past it to 122.
    EXPECT_EQ(Segment(100, 120, 4), (Calls{"MoveTo(104,100)", "LineTo(106,100)", "MoveTo(112,100)",
                                           "LineTo(114,100)", "MoveTo(120,100)", "LineTo(122,100)"}));
    EXPECT_EQ(phase, 4);
    phase = 0;
    // Reverse word 1 turns the item half a turn, so the stroke runs back to 102. With word 2 this
    // stroke, which lies along the line, comes out as with word 0.
    EXPECT_EQ(Segment(100, 110, 4, 1), (Calls{"MoveTo(104,100)", "LineTo(102,100)"}));
    phase = 0;
    EXPECT_EQ(Segment(100, 110, 4, 2), (Calls{"MoveTo(104,100)", "LineTo(106,100)"}));
}

TEST_F(LibraryLines, DotsStandAtEveryPeriodStartButItemsAtPositionZeroNever) {
    // A dot is a stroke to the point one pixel right and down, since LineTo leaves out its last
    // pixel.
    EXPECT_EQ(Segment(100, 109, 5), (Calls{"MoveTo(100,100)", "LineTo(101,101)", "MoveTo(104,100)",
                                           "LineTo(105,101)", "MoveTo(108,100)", "LineTo(109,101)"}));
    phase = 0;
    EXPECT_TRUE(Segment(100, 120, 8).empty());
}

TEST_F(LibraryLines, PeriodOfZeroOrBelowAndUnknownIndicesDrawNothing) {
    // 6 and 7 have periods that do not advance, 2 lies below the first index, and 9 and 60 lie
    // above g_nLastLineSymbol. The carried phase must survive all of them.
    for (SHORT index : {SHORT(6), SHORT(7), SHORT(9), SHORT(2), SHORT(60)}) {
        phase = 3;
        EXPECT_TRUE(Segment(100, 200, index).empty()) << index;
        EXPECT_EQ(phase, 3) << index;
    }
}

} // namespace

namespace {

// A zigzag polyline of pixels drawn one segment at a time by a segment renderer.
const POINT kZigzag[] = {{10, 30}, {70, 10}, {130, 40}, {190, 15}, {230, 60}};

TEST_F(PairedLines, ReviewSheetShowsEachSlopeCode) {
    const double codes[] = {143411, 204401, 204411, 204421};
    const int inked = WriteReviewSheet("symbology-slope-lines", 240, 320, [&](CDC &dc) {
        for (int i = 0; i < 4; ++i) {
            map.RemoveAll();
            auto foot = std::make_unique<CPline>();
            foot->m_dCode = codes[i] + 1;
            foot->m_nReverse = 5;
            // The foot line repeats the zigzag 25 pixels lower, in a band of 80 pixels per code.
            for (const POINT &p : kZigzag)
                foot->AddVertex(PlineVertex{0, 0, E(p.x), N(p.y + 80 * i + 25), 0});
            map.Add(std::move(foot));
            // Declared outside the segment loop so that the hachure spacing runs on across the
            // vertices, yet starts afresh for each code.
            int d = 0, a = 0;
            for (std::size_t k = 1; k < std::size(kZigzag); ++k) {
                const POINT p0 = kZigzag[k - 1], p1 = kZigzag[k];
                dc.MoveTo(int(p0.x), int(p0.y) + 80 * i);
                dc.LineTo(int(p1.x), int(p1.y) + 80 * i);
                DrawPairedLineSegment(&dc, map, p0.x, p0.y + 80 * i, p1.x, p1.y + 80 * i, codes[i], 5, &d, &a,
                                      0);
            }
        }
    });
    EXPECT_GT(inked, 500);
}

TEST_F(CodedLines, ReviewSheetShowsEachCodedStyle) {
    SetMapping(0.2, 1000.0, 2000.0);
    const double codes[] = {999999, 144301, 161101, 161301, 161501, 161701,
                            173410, 184510, 184520, 184530, 184531};
    const int inked = WriteReviewSheet("symbology-coded-lines", 240, 640, [&](CDC &dc) {
        for (int i = 0; i < 11; ++i) {
            int d = 0, a = 0;
            // Starting prev at the first vertex gives the first segment no join; afterwards it
            // trails one vertex behind p0.
            POINT prev = kZigzag[0];
            for (std::size_t k = 1; k < std::size(kZigzag); ++k) {
                const POINT p0 = kZigzag[k - 1], p1 = kZigzag[k];
                const int dy = 55 * i;
                dc.MoveTo(int(p0.x), int(p0.y) + dy);
                dc.LineTo(int(p1.x), int(p1.y) + dy);
                DrawCodedLineSegment(&dc, prev.x, prev.y + dy, p0.x, p0.y + dy, p1.x, p1.y + dy, &d, &a,
                                     codes[i], 0, 0);
                prev = p0;
            }
        }
    });
    EXPECT_GT(inked, 1000);
}

TEST_F(LibraryLines, ReviewSheetShowsDashesDotsAndItems) {
    g_lineSymbols[6] = {LinRec(2, 3000, -10000),
                        LinRec(SymbolItemFilledTriangle, 1500, 0, 600, 0, -600, 0, 800)};
    // Index 9 lives in slot 6 and draws nothing until the highest index is raised to include it.
    g_nLastLineSymbol = 9;
    const SHORT indices[] = {3, 4, 5, 9};
    const int inked = WriteReviewSheet("symbology-library-lines", 240, 320, [&](CDC &dc) {
        for (int i = 0; i < 4; ++i) {
            int ph = 0;
            for (std::size_t k = 1; k < std::size(kZigzag); ++k) {
                const POINT p0 = kZigzag[k - 1], p1 = kZigzag[k];
                DrawLibraryLineSegment(&dc, p0.x, p0.y + 80 * i, p1.x, p1.y + 80 * i, &ph, indices[i], 0, 0);
            }
        }
    });
    EXPECT_GT(inked, 300);
}

} // namespace
