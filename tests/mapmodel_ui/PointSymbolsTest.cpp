#include "SymbologyTestSupport.h"

#include "mapmodel/ui/PointSymbols.h"

namespace {

// Symbols in symbol units; at symbol scale 500 every 500 units are one pixel.
std::vector<PointSymbolRecord> TestLibrary() {
    return {
        PntHeader(100001),
        PntRec(SymbolItemLine, 0, 0, 1000, 0),
        PntHeader(100002),
        PntRec(SymbolItemLine, 499, -499, 1000, 0),
        PntHeader(100003),
        PntHeader(100004),
        PntRec(SymbolItemDot, 1000, 1000),
        PntHeader(100005),
        PntRec(12, 5000, 5000, 0, 0),
        PntRec(SymbolItemLine, 0, 0, 0, 1000),
        PntHeader(100006),
        PntRec(SymbolItemCircle, 0, 0, 400),
        PntHeader(100007),
        PntRec(SymbolItemTriangle, 0, 0, 2000, 0, 0, 2000),
        PntHeader(100008),
        PntRec(SymbolItemFilledRectangle, -1000, -1000, 1000, 1000),
        PntHeader(100009),
        PntRec(SymbolItemCircle, 1000, 0, 1500),
        PntRec(-1),
        PntHeader(100010),
        PntRec(SymbolItemDot, 0, 0),
    };
}

struct SymbolCase {
    double code;
    double rotation;
    Calls drawn;
};

class PointSymbols : public SymbologyTest {
protected:
    void SetUp() override {
        SymbologyTest::SetUp();
        g_nSymbolScale = 500;
        g_pointSymbols = TestLibrary();
    }
    void Draw(double code, double rotation) {
        r.Clear();
        DrawPointSymbol(&r.dc, code, E(100), N(100), 0.0, rotation, 0);
    }
};

TEST_F(PointSymbols, DrawEachItemKindAtTheAnchorInSymbolUnitsOverTheScale) {
    const SymbolCase cases[] = {
        {100001, 0, {"MoveTo(100,100)", "LineTo(102,100)"}},
        {100001, 90, {"MoveTo(100,100)", "LineTo(100,98)"}},
        {100001, 180, {"MoveTo(100,100)", "LineTo(98,100)"}},
        {100001, 0.05, {"MoveTo(100,100)", "LineTo(102,100)"}},
        // 499 / 500 and -499 / 500 are 0: the point stays on the anchor.
        {100002, 0, {"MoveTo(100,100)", "LineTo(102,100)"}},
        // A header followed at once by the next header has no items.
        {100003, 0, {}},
        {100004, 0, {"MoveTo(102,98)", "LineTo(103,99)"}},
        // An item kind of 10 or more draws nothing, and the symbol goes on.
        {100005, 0, {"MoveTo(100,100)", "LineTo(100,98)"}},
        // A radius below the symbol scale is 0.
        {100006, 0, {"Ellipse(100,100,100,100)"}},
        {100007, 0, {"MoveTo(100,100)", "LineTo(104,100)", "LineTo(100,96)", "LineTo(100,100)"}},
        {100008, 0, {"Polygon(98,102,98,98,102,98,102,102)"}},
        // The circle's box is given top to bottom upwards: (cx - R, cy + R) to (cx + R, cy - R).
        {100009, 90, {"Ellipse(97,101,103,95)"}},
        // Codes without a header, and headers after the end mark, draw one pixel at the anchor.
        {999999, 0, {"MoveTo(100,100)", "LineTo(101,101)"}},
        {100010, 0, {"MoveTo(100,100)", "LineTo(101,101)"}},
    };
    for (const SymbolCase &c : cases) {
        Draw(c.code, c.rotation);
        EXPECT_EQ(r.Drawn(), c.drawn) << "code " << c.code << " rotation " << c.rotation;
    }
}

TEST_F(PointSymbols, EmptyLibraryDrawsEveryCodeAsOnePixel) {
    g_pointSymbols.clear();
    Draw(100001, 0);
    EXPECT_EQ(r.Drawn(), (Calls{"MoveTo(100,100)", "LineTo(101,101)"}));
}

TEST_F(PointSymbols, ArcItemRunsCounterClockwiseFromTheSmallerAngleWhicheverComesFirst) {
    // Radius 5000 / 500 = 10 pixels, angles in units of 0.02 degree: 0 to 4500 is a quarter circle.
    g_pointSymbols = {PntHeader(100011), PntRec(SymbolItemArc, 0, 0, 5000, 0, 4500), PntHeader(100012),
                      PntRec(SymbolItemArc, 0, 0, 5000, 4500, 0)};
    Draw(100011, 0);
    const Calls forward = r.Drawn();
    Draw(100012, 0);
    EXPECT_EQ(r.Drawn(), forward);
    ASSERT_EQ(forward.size(), 17u); // the start and one stroke every 0.1 rad from 0 to 1.5
    EXPECT_EQ(forward.front(), "MoveTo(110,100)");
    EXPECT_EQ(forward[1], "LineTo(110,100)");
    EXPECT_EQ(forward.back(), "LineTo(100,91)");
}

TEST_F(PointSymbols, LeaveThePenAndBrushAsTheyWere) {
    for (double code : {100001.0, 100008.0, 999999.0}) {
        Draw(code, 0);
        const Calls all = r.All();
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front(), "SelectPen(0,1,#ff0000)");
        EXPECT_EQ(all.back(), "SelectPen(0,1,#000000)") << code;
    }
    Draw(100008, 0);
    EXPECT_EQ(r.rec.Count(L"SelectBrush(0,#ff0000,0)"), 1);
    EXPECT_EQ(r.rec.Count(L"SelectBrush(0,#ffffff,0)"), 1);
}

TEST_F(PointSymbols, MarkerSetsTheThreeByThreePixelsLeftOfTheAnchor) {
    DrawPointMarker(&r.dc, E(100), N(100), 0.0, 0);
    EXPECT_EQ(r.Drawn(), (Calls{"MoveTo(98,99)", "LineTo(101,99)", "MoveTo(98,100)", "LineTo(101,100)",
                                "MoveTo(98,101)", "LineTo(101,101)"}));
}

TEST_F(PointSymbols, ReviewSheetShowsEveryItemKind) {
    g_nSymbolScale = 250;
    g_pointSymbols = {
        PntHeader(200001),
        PntRec(SymbolItemDot, 0, 0),
        PntRec(SymbolItemLine, -2000, 0, 2000, 0),
        PntRec(SymbolItemTriangle, -2000, -1500, 2000, -1500, 0, 2000),
        PntHeader(200002),
        PntRec(SymbolItemRectangle, -2000, -2000, 2000, 2000),
        PntRec(SymbolItemCircle, 0, 0, 1000),
        PntHeader(200003),
        PntRec(SymbolItemArc, 0, 0, 2500, 0, 9000),
        PntRec(SymbolItemLine, 0, 0, 2500, 0),
        PntHeader(200004),
        PntRec(SymbolItemFilledTriangle, -2000, -1500, 2000, -1500, 0, 2000),
        PntHeader(200005),
        PntRec(SymbolItemFilledRectangle, -1500, -1500, 1500, 1500),
        PntHeader(200006),
        PntRec(SymbolItemFilledCircle, 0, 0, 2000),
    };
    const int inked = WriteReviewSheet("symbology-point-symbols", 240, 120, [](CDC &dc) {
        for (int code = 0; code < 6; ++code)
            for (int turn = 0; turn < 3; ++turn)
                DrawPointSymbol(&dc, 200001 + code, E(20 + 40 * code), N(20 + 40 * turn), 0.0, 45.0 * turn,
                                0);
        DrawPointMarker(&dc, E(230), N(110), 0.0, 0);
    });
    EXPECT_GT(inked, 200);
}

} // namespace
