/*
 * Checks the whole path from a map entity's Draw through the installed CSymbologyRenderer to the
 * recorded drawing calls. The fixture fills the symbol tables, gives the renderer the store in
 * which slope lines find their companions, and installs it for all entities. Entities are built
 * from pixel positions turned into map coordinates, so expected calls can be read as pixels. Only
 * companions have to be in the store; the other entities are drawn directly.
 */
#include "SymbologyTestSupport.h"

#include "mapmodel/CDian.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/ui/CSymbologyRenderer.h"
#include "mapmodel/ui/PointSymbols.h"

#include <algorithm>

namespace {

// The entities draw their symbology through the installed renderer: one representative code per family,
// drawn by the entity in draw mode 0, with a run of the calls that its family must produce.
class MapSymbology : public SymbologyTest {
protected:
    void SetUp() override {
        SymbologyTest::SetUp();
        // At this scale 1000 symbol units are 2 pixels: the point symbol's stroke runs from 100 to
        // 102, and the library line has 2-pixel dashes in a 4-pixel period.
        g_nSymbolScale = 500;
        g_pointSymbols = {PntHeader(100001), PntRec(SymbolItemLine, 0, 0, 1000, 0), PntHeader(143001),
                          PntRec(SymbolItemDot, 0, 0)};
        g_lineSymbols[0] = {LinRec(0, 2000, 1000, -1000, -10000)};
        g_nLastLineSymbol = 3;
        renderer.SetCompanionMap(&map);
        SetMapSymbolRenderer(&renderer);
    }
    void TearDown() override {
        // The renderer is a member of the fixture and dies with it, so it is uninstalled first;
        // otherwise entities drawn by later tests would reach a destroyed object.
        SetMapSymbolRenderer(nullptr);
        SymbologyTest::TearDown();
    }
    // kind is either one of the line kind constants or a library line symbol index, such as 3 for
    // g_lineSymbols[0]. For slope lines and their companions, reverse is the pair number that ties
    // them together.
    static std::unique_ptr<CPline> Line(double code, SHORT kind, std::initializer_list<POINT> pixels,
                                        WORD closed = 0, SHORT reverse = 0) {
        auto line = std::make_unique<CPline>();
        line->m_dCode = code;
        line->m_nKind = kind;
        line->m_nClosed = closed;
        line->m_nReverse = reverse;
        line->m_nFlags = 1;
        for (const POINT &p : pixels)
            line->AddVertex(PlineVertex{0, 0, E(p.x), N(p.y), 0});
        return line;
    }
    // Looks for part as an unbroken run in the same order, so a call in between makes it fail,
    // while calls before and after do not matter.
    static bool Has(const Calls &calls, const Calls &part) {
        return std::search(calls.begin(), calls.end(), part.begin(), part.end()) != calls.end();
    }

    CMapEntityStore map;
    CSymbologyRenderer renderer;
};

TEST_F(MapSymbology, EntitiesDrawTheSymbologyOfTheirCodes) {
    struct Case {
        const char *family;
        std::unique_ptr<CMapEntity> entity;
        Calls part;
    };
    auto point = std::make_unique<CDian>();
    point->m_dCode = 100001;
    point->m_dEast = E(100);
    point->m_dNorth = N(100);
    // The companion of the slope line below, 10 pixels under it.
    map.Add(Line(143412, kLineKindSolid, {{50, 110}, {150, 110}}, 0, 5));
    Case cases[] = {
        {"point symbol", std::move(point), {"MoveTo(100,100)", "LineTo(102,100)"}},
        {"library line",
         Line(999001, 3, {{100, 100}, {120, 100}}),
         {"MoveTo(100,100)", "LineTo(102,100)", "MoveTo(104,100)", "LineTo(106,100)"}},
        {"coded line",
         Line(999002, kLineKindCoded, {{100, 100}, {125, 100}}),
         {"MoveTo(100,97)", "LineTo(125,97)"}},
        {"slope line",
         Line(143411, kPairedLineKind, {{100, 100}, {107, 100}}, 0, 5),
         {"MoveTo(103,100)", "LineTo(103,110)", "MoveTo(106,100)", "LineTo(106,110)"}},
        {"hatched area",
         Line(206702, kLineKindArea, {{20, 9}, {60, 9}, {60, 29}, {20, 29}}, 1),
         {"MoveTo(20,17)", "LineTo(60,17)"}},
        {"symbol area",
         Line(143000, kLineKindArea, {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, 1),
         {"MoveTo(6,6)", "LineTo(7,7)"}},
        {"two-point shape",
         Line(154500, kLineKindTwoPoint, {{100, 100}, {200, 100}}),
         {"MoveTo(200,95)", "LineTo(100,95)"}},
        {"four-point shape",
         Line(165810, kLineKindFourPoint, {{100, 100}, {200, 100}, {200, 160}, {100, 160}}),
         {"MoveTo(95,95)", "LineTo(100,100)", "LineTo(200,100)", "LineTo(205,95)"}},
        {"segment shape",
         Line(300000, kLineKindSegment, {{100, 100}, {200, 100}}),
         {"Ellipse(99,99,102,102)"}},
    };
    for (Case &c : cases) {
        // All cases share one recorder, so without clearing it a case could pass on calls left by
        // an earlier one.
        r.Clear();
        c.entity->Draw(&r.dc, MapDrawNormal);
        EXPECT_TRUE(Has(r.Drawn(), c.part)) << c.family;
    }
}

// A slope line looks its companion up once per drawing of the line: every segment reaches the same
// companion, and a later drawing sees the companion as it is then (moved, or another one added first).
TEST_F(MapSymbology, SlopeLineHachuresFollowTheCompanionAsItIsAtEachDrawing) {
    // The vertex at 104 splits the line. The hachure at 103 leaves 1 pixel to carry, so the next
    // falls 2 pixels into the second segment, at 106, and it shows that this segment found the
    // companion too.
    auto slope = Line(143411, kPairedLineKind, {{100, 100}, {104, 100}, {107, 100}}, 0, 5);
    map.Add(Line(143412, kLineKindSolid, {{50, 110}, {150, 110}}, 0, 5));
    r.Clear();
    slope->Draw(&r.dc, MapDrawNormal);
    EXPECT_TRUE(Has(r.Drawn(), {"MoveTo(103,100)", "LineTo(103,110)"}));
    EXPECT_TRUE(Has(r.Drawn(), {"MoveTo(106,100)", "LineTo(106,110)"}));

    // This refers to the entity inside the store, its only polyline, so the edits below change
    // what the renderer finds at the next drawing.
    auto &companion = static_cast<CPline &>(*map.GetList(MapEntityPline)[0]);
    companion.m_vertices[0].north = N(120);
    companion.m_vertices[1].north = N(120);
    r.Clear();
    slope->Draw(&r.dc, MapDrawNormal);
    EXPECT_TRUE(Has(r.Drawn(), {"MoveTo(103,100)", "LineTo(103,120)"}));
    EXPECT_TRUE(Has(r.Drawn(), {"MoveTo(106,100)", "LineTo(106,120)"}));

    // Pair 6 no longer matches the slope line's 5. The line itself may still be drawn, so the
    // check looks for a hachure of any length at 103 and does not expect an empty record.
    companion.m_nReverse = 6;
    r.Clear();
    slope->Draw(&r.dc, MapDrawNormal);
    for (const std::string &call : r.Drawn())
        EXPECT_EQ(call.find("LineTo(103,"), std::string::npos) << call;
}

TEST_F(MapSymbology, ReviewSheetShowsAMapOfEveryFamily) {
    SetMapping(1.0, 1000.0, 2000.0, 480, 640);
    // Half the fixture's scale value, which doubles the symbols in pixels.
    g_nSymbolScale = 250;
    std::vector<std::unique_ptr<CMapEntity>> entities;
    entities.push_back(Line(999001, 3, {{20, 20}, {200, 40}, {400, 20}}));
    entities.push_back(Line(999002, kLineKindCoded, {{20, 80}, {200, 120}, {400, 80}}));
    entities.push_back(Line(143411, kPairedLineKind, {{20, 160}, {200, 200}, {400, 160}}, 0, 7));
    // The companion, 30 pixels below the slope line and with the same pair number 7, must be in
    // the store before anything is drawn.
    map.Add(Line(143412, kLineKindSolid, {{20, 190}, {200, 230}, {400, 190}}, 0, 7));
    entities.push_back(Line(206702, kLineKindArea, {{20, 260}, {200, 250}, {220, 360}, {30, 380}}, 1));
    entities.push_back(Line(143000, kLineKindArea, {{260, 260}, {450, 250}, {460, 380}, {270, 370}}, 1));
    entities.push_back(Line(161203, kLineKindTwoPoint, {{40, 420}, {160, 470}}));
    entities.push_back(Line(166600, kLineKindFourPoint, {{200, 420}, {330, 420}, {330, 470}, {200, 470}}));
    entities.push_back(Line(171101, kLineKindSegment, {{360, 420}, {460, 470}, {380, 520}}));
    entities.push_back(Line(141500, kLineKindSegment, {{60, 530}, {200, 540}, {190, 620}, {50, 610}}, 1));
    const int inked = WriteReviewSheet("symbology-map", 480, 640, [&](CDC &dc) {
        for (const auto &e : map.GetList(MapEntityPline))
            e->Draw(&dc, MapDrawNormal);
        for (const auto &e : entities)
            e->Draw(&dc, MapDrawNormal);
    });
    EXPECT_GT(inked, 3000);
}

} // namespace
