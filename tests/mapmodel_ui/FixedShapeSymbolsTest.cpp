/*
 * Checks the strokes of symbols whose shape is fixed by a feature code and two or four defining
 * points. Helpers clear the recorder, draw one symbol and return its drawing calls as text, which
 * tests compare with literal coordinates. The defining points go in as arguments, so the line
 * mostly carries just the code and side; the ticked outline is the exception and reads the line's
 * own vertices. A last test draws the shapes on one sheet and counts the inked pixels.
 */
#include "SymbologyTestSupport.h"

#include "mapmodel/ui/FixedShapeSymbols.h"

#include <algorithm>

namespace {

class FixedShapes : public SymbologyTest {
protected:
    // The line has no vertices; a test that needs an outline adds its own.
    CPline Line(double code, SHORT reverse = 0) {
        CPline line;
        line.m_dCode = code;
        line.m_nReverse = reverse;
        return line;
    }
    // Clearing first means that the recorder holds this one symbol afterwards, so a test may still
    // look at r before the next helper call.
    Calls Two(double code, POINT a, POINT b, SHORT reverse = 0) {
        r.Clear();
        DrawTwoPointSymbol(&r.dc, Line(code, reverse), a.x, a.y, b.x, b.y);
        return r.Drawn();
    }
    // The clockwise rectangle P1 (100, 100), P2 (200, 100), P3 (200, 160), P4 (100, 160).
    Calls Four(double code) {
        r.Clear();
        DrawFourPointSymbol(&r.dc, Line(code), 100, 100, 200, 100, 200, 160, 100, 160);
        return r.Drawn();
    }
    Calls Seg(double code, POINT a, POINT b) {
        r.Clear();
        DrawSegmentSymbol(&r.dc, Line(code), a.x, a.y, b.x, b.y);
        return r.Drawn();
    }
    // The part must appear as one unbroken run in the given order. Strokes before or after it are
    // ignored, so a match doesn't show that nothing else was drawn.
    static bool Has(const Calls &calls, const Calls &part) {
        return std::search(calls.begin(), calls.end(), part.begin(), part.end()) != calls.end();
    }
};

struct ShapeCase {
    double code;
    POINT p1, p2;
    SHORT reverse;
    Calls part; // a run of calls that the shape contains
};

// Code 154500 shows the side rule: going east from (100, 100), its band stands 5 and 10 pixels
// above the segment, at rows 95 and 90, and reverse moves it below, to 105 and 110. On screen a
// smaller row is higher.
TEST_F(FixedShapes, TwoPointShapesStandOnTheSymbolSide) {
    const ShapeCase cases[] = {
        {154500,
         {100, 100},
         {200, 100},
         0,
         {"MoveTo(100,100)", "LineTo(100,95)", "LineTo(100,90)", "LineTo(200,90)", "LineTo(200,95)",
          "LineTo(200,100)", "MoveTo(200,95)", "LineTo(100,95)"}},
        {154500,
         {100, 100},
         {200, 100},
         1,
         {"MoveTo(100,100)", "LineTo(100,105)", "LineTo(100,110)", "LineTo(200,110)", "LineTo(200,105)",
          "LineTo(200,100)"}},
        // A vertical segment has its band to the east whichever way it runs.
        {154500,
         {100, 200},
         {100, 100},
         0,
         {"MoveTo(100,200)", "LineTo(105,200)", "LineTo(110,200)", "LineTo(110,100)", "LineTo(105,100)",
          "LineTo(100,100)"}},
        {154500,
         {100, 100},
         {100, 200},
         0,
         {"MoveTo(100,100)", "LineTo(105,100)", "LineTo(110,100)", "LineTo(110,200)", "LineTo(105,200)",
          "LineTo(100,200)"}},
        {161203,
         {100, 100},
         {200, 100},
         0,
         {"MoveTo(200,87)", "LineTo(200,113)", "MoveTo(200,87)", "LineTo(204,91)", "MoveTo(200,87)",
          "LineTo(196,91)", "MoveTo(200,113)", "LineTo(204,109)", "MoveTo(200,113)", "LineTo(196,109)"}},
        {166502,
         {100, 100},
         {200, 100},
         0,
         {"MoveTo(106,97)", "LineTo(107,104)", "MoveTo(109,97)", "LineTo(110,104)", "MoveTo(112,97)",
          "LineTo(113,104)", "MoveTo(194,103)", "LineTo(193,96)", "MoveTo(191,103)", "LineTo(190,96)",
          "MoveTo(188,103)", "LineTo(187,96)"}},
        {167500, {100, 100}, {200, 100}, 0, {"Polygon(147,95,157,95,157,105,147,105,147,95)"}},
        {171600,
         {100, 100},
         {200, 100},
         0,
         {"Polygon(102,99,202,99,202,101,102,101,102,99)", "Ellipse(98,98,102,102)",
          "Ellipse(198,98,202,102)"}},
        {161601,
         {100, 100},
         {200, 100},
         0,
         {"MoveTo(100,100)", "LineTo(200,100)", "Ellipse(97,97,103,103)", "Ellipse(197,97,203,103)"}},
    };
    for (const ShapeCase &c : cases)
        EXPECT_TRUE(Has(Two(c.code, c.p1, c.p2, c.reverse), c.part)) << c.code << " reverse " << c.reverse;
}

// Over 100 pixels this code draws a box from column 147 to 157; at 20 pixels the box is left out.
TEST_F(FixedShapes, ShortSegmentOfCode167500HasNoBox) {
    Two(167500, {100, 100}, {120, 100});
    EXPECT_EQ(r.rec.Count(L"Polygon"), 0);
}

TEST_F(FixedShapes, UnknownCodesDrawNothingAndRestoreThePen) {
    EXPECT_TRUE(Two(123456, {100, 100}, {200, 100}).empty());
    // Reads the log of the call just above, before another helper clears it. A pen in the layer's
    // red is selected and the black one put back, even though nothing is drawn between.
    EXPECT_EQ(r.All(), (Calls{"SelectPen(0,1,#ff0000)", "SelectPen(0,1,#000000)"}));
    EXPECT_TRUE(Four(123456).empty());
    EXPECT_TRUE(Seg(123456, {100, 100}, {200, 100}).empty());
    // Equal defining points give the offset shapes no direction: they draw nothing.
    EXPECT_TRUE(Two(154500, {100, 100}, {100, 100}).empty());
}

// The rectangle is 100 wide and 60 high, and wing points lie 5 pixels outside each corner both
// ways. Zigzag 152310 goes 60 along while crossing 60 down to (160, 160); only 40 of the width
// remains, so it ends 40 back up at (200, 120). Code 152330 is its mirror image.
TEST_F(FixedShapes, FourPointShapesOnAClockwiseRectangle) {
    struct Case {
        double code;
        Calls part;
    } cases[] = {
        // Wing points W1 (95, 95), W2 (205, 95), W4 (95, 165), W3 (205, 165).
        {165810,
         {"MoveTo(95,95)", "LineTo(100,100)", "LineTo(200,100)", "LineTo(205,95)", "MoveTo(95,165)",
          "LineTo(100,160)", "LineTo(200,160)", "LineTo(205,165)"}},
        {152310, {"MoveTo(100,100)", "LineTo(160,160)", "LineTo(200,120)"}},
        {152330, {"MoveTo(100,160)", "LineTo(160,100)", "LineTo(200,140)"}},
        {165910, {"Polygon(100,100,100,95,105,95,105,100,100,100)"}},
        // The second side's distance is 39, not 40, by the single-precision product.
        {166600, {"MoveTo(160,95)", "LineTo(161,165)"}},
        {184101,
         {"MoveTo(95,95)", "LineTo(100,100)", "LineTo(146,100)", "LineTo(148,160)", "LineTo(150,165)",
          "LineTo(152,160)", "LineTo(154,100)", "LineTo(200,100)", "LineTo(205,95)"}},
        {184102,
         {"MoveTo(100,100)", "LineTo(146,100)", "LineTo(148,160)", "LineTo(150,165)", "LineTo(152,160)",
          "LineTo(154,100)", "LineTo(200,100)"}},
        {167710,
         {"MoveTo(100,100)", "LineTo(200,100)", "LineTo(100,160)", "LineTo(200,160)", "LineTo(100,100)"}},
        {166401, {"MoveTo(150,100)", "LineTo(150,160)"}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(Has(Four(c.code), c.part)) << c.code;
}

TEST_F(FixedShapes, DashedSidesUseADashedPenForThoseStrokesOnly) {
    Four(143140);
    // Uses the full log, since the list of drawn strokes leaves out the pen changes checked here.
    const Calls all = r.All();
    EXPECT_TRUE(
        Has(all, {"SelectPen(1,1,#ff0000)", "MoveTo(100,100)", "LineTo(200,100)", "SelectPen(0,1,#ff0000)"}));
    // Two dashed selections, so two strokes are dashed, with the solid pen selected again after
    // the first.
    EXPECT_EQ(r.rec.Count(L"SelectPen(1,1,#ff0000)"), 2);
}

// These call the drawing function directly because the helper's rectangle is too wide. Each
// separate stroke starts with a MoveTo, so their number shows which parts were left out at widths
// of 3 and 5 pixels.
TEST_F(FixedShapes, ShortFourPointShapesOmitTheirInnerLines) {
    r.Clear();
    DrawFourPointSymbol(&r.dc, Line(166700), 100, 100, 103, 100, 103, 160, 100, 160);
    EXPECT_EQ(r.rec.Count(L"MoveTo"), 2); // the two flared sides only
    r.Clear();
    DrawFourPointSymbol(&r.dc, Line(166501), 100, 100, 105, 100, 105, 160, 100, 160);
    EXPECT_EQ(r.rec.Count(L"MoveTo"), 4); // flared sides and the two ends
    // A zigzag whose sides coincide has no step and draws only the sides.
    r.Clear();
    DrawFourPointSymbol(&r.dc, Line(152310), 100, 100, 200, 100, 200, 100, 100, 100);
    // With zero height the zigzag would advance by nothing per step, so only the two long sides
    // remain.
    EXPECT_EQ(r.rec.Count(L"LineTo"), 2);
}

// The whole list is compared here, so an extra stroke fails too. Code 171101 over 100 pixels draws
// a 16 pixel shaft with arrowheads from either end, to columns 116 and 184; code 171201 over only
// 16 pixels has one plain line and its end circles.
TEST_F(FixedShapes, SegmentShapesAtBothEnds) {
    struct Case {
        double code;
        POINT p2;
        Calls drawn;
    } cases[] = {
        {300000,
         {200, 100},
         {"MoveTo(100,100)", "LineTo(200,100)", "Ellipse(96,96,104,104)", "Ellipse(196,96,204,104)",
          "Ellipse(99,99,102,102)", "Ellipse(199,99,202,102)"}},
        {171101,
         {200, 100},
         {"MoveTo(100,100)", "LineTo(116,100)", "MoveTo(200,100)", "LineTo(184,100)", "MoveTo(111,97)",
          "LineTo(116,100)", "LineTo(111,103)", "MoveTo(189,103)", "LineTo(184,100)", "LineTo(189,97)",
          "MoveTo(107,97)", "LineTo(112,100)", "LineTo(107,103)", "MoveTo(193,103)", "LineTo(188,100)",
          "LineTo(193,97)", "Ellipse(98,98,102,102)", "Ellipse(198,98,202,102)"}},
        {171201,
         {116, 100},
         {"MoveTo(100,100)", "LineTo(116,100)", "Ellipse(98,98,102,102)", "Ellipse(114,98,118,102)"}},
        {172001, {116, 100}, {"Ellipse(98,98,102,102)", "Ellipse(114,98,118,102)"}},
        {141500, {200, 100}, {"MoveTo(100,100)", "LineTo(200,100)"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Seg(c.code, {100, 100}, c.p2), c.drawn) << c.code;
}

TEST_F(FixedShapes, TickedOutlinePointsEachCornerInwardsEitherWay) {
    SetMapping(0.05, 1000.0, 2000.0); // one metre inside is 20 pixels
    const POINT corners[] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    for (bool reversed : {false, true}) {
        CPline line = Line(141500);
        line.m_nClosed = 1;
        for (int i = 0; i < 4; ++i) {
            // Running the corners backwards turns the outline the other way round, and the ticks
            // must still point inwards.
            const POINT p = corners[reversed ? 3 - i : i];
            // Turns a pixel into map coordinates at 0.05 metres per pixel: (100, 100) becomes east
            // 1005, north 1995.
            line.AddVertex(PlineVertex{0, 0, 1000.0 + p.x * 0.05, 2000.0 - p.y * 0.05, 0});
        }
        r.Clear();
        // The ticks expected below belong to the line's vertices, not to the segment passed here,
        // which lies far from them.
        DrawSegmentSymbol(&r.dc, line, 0, 0, 1, 1);
        // A tick of 8 pixels on a diagonal covers 8 / 1.414, about 5.66, in each direction.
        // Rounded, 105.66 gives 106 and 294.34 gives 294.
        const Calls drawn = r.Drawn();
        // Ticks of 8 pixels along the diagonals towards (120, 120), (280, 120), (280, 280), (120, 280).
        for (const Calls &tick :
             {Calls{"MoveTo(100,100)", "LineTo(106,106)"}, Calls{"MoveTo(300,100)", "LineTo(294,106)"},
              Calls{"MoveTo(300,300)", "LineTo(294,294)"}, Calls{"MoveTo(100,300)", "LineTo(106,294)"}})
            EXPECT_TRUE(Has(drawn, tick)) << tick[0] << (reversed ? " reversed" : "");
        EXPECT_EQ(r.rec.Count(L"MoveTo"), 8);
    }
}

// The loop limits 8, 20 and 4 are the lengths of the three arrays and must change with them. The
// ink threshold only shows that a good amount was drawn; exact shapes are checked by the tests
// above.
TEST_F(FixedShapes, ReviewSheetShowsEveryFixedShape) {
    const double two[] = {154500, 161203, 161601, 165811, 166402, 166502, 167500, 171600};
    const double four[] = {143140, 153803, 167710, 155222, 143200, 165101, 165810, 166300, 166401, 166501,
                           166700, 165910, 166600, 184101, 184102, 162111, 143301, 158201, 152310, 152330};
    const double segment[] = {300000, 171101, 171201, 172001};
    const int inked = WriteReviewSheet("symbology-fixed-shapes", 480, 640, [&](CDC &dc) {
        for (int i = 0; i < 8; ++i)
            DrawTwoPointSymbol(&dc, Line(two[i]), 20 + 55 * i, 30, 60 + 55 * i, 60);
        for (int i = 0; i < 20; ++i) {
            // Five shapes to a row: number 7 is in column 2 of row 1, at x = 204, y = 200. The
            // last one ends at (448, 420), above the segment shapes that start at row 500.
            const int x = 20 + (i % 5) * 92, y = 110 + (i / 5) * 90;
            DrawFourPointSymbol(&dc, Line(four[i]), x, y, x + 60, y, x + 60, y + 40, x, y + 40);
        }
        for (int i = 0; i < 4; ++i)
            DrawSegmentSymbol(&dc, Line(segment[i]), 20 + 110 * i, 500, 110 + 110 * i, 540);
    });
    EXPECT_GT(inked, 2000);
}

} // namespace
