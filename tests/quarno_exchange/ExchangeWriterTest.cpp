// The exchange file's two written forms, byte for byte against files written by hand from the layout.
#include "ExchangeTestSupport.h"
#include "quarno/exchange/ExchangeFile.h"

#include "mapmodel/CLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using exchange_test::FileText;

// Draws small maps in a CMapEntityStore, passes them to WriteExchangeFile and checks what comes
// back, mostly as whole files whose expected text goes through FileText to get code page 936 bytes
// and CR LF line ends. The two layout tests fill their stores with the same FillSampleMap, so
// where their expected texts differ, the Velm7 and Start forms differ. The later tests use the
// Velm7 form on one or two entities at a time, to pin down the choice of record, the pairing of
// lines, the skipping of entities and the count of those not carried. This extent gives the two
// corner lines under the form name.
const exchange::MapExtent kExtent{499900.0, 2599900.0, 500100.0, 2600100.0};

// Layer headings follow the order of the store and are written again whenever the layer changes.
// The paired lines come after all other entities, so layer 2 opens [DZX] a second time at the end.
// The point with flags 0 leaves its heading [DLSS] with no record under it, while the point at
// east 0 has no record in this form.
TEST(ExchangeWriter, TheVelm7FormHoldsEveryDrawnEntityInItsRecord) {
    CMapEntityStore store;
    exchange_test::FillSampleMap(store);
    // The angles turn from degrees to radians: 90 becomes 1.571, and the text's 30 becomes
    // 0.523599 with six decimals. The circle's three points give the centre 500000,2600000 and
    // radius 100; the arc's give radius 10 from angle 0 to 3.142. The polyline has m_nReverse 1,
    // so its vertices run from last to first, and the vertex at east 0 is dropped: four are stored
    // and three written. Its C line marks it closed.
    const std::string expected = FileText("VELM7\n"
                                          "499900.000,2599900.000\n"
                                          "500100.000,2600100.000\n"
                                          "[DLDW]\n"
                                          "POINT\n"
                                          "160100,1.571,1.000\n"
                                          "500010.500,2600020.250\n"
                                          "e\n"
                                          "nil\n"
                                          "[DLSS]\n"
                                          "[KZD]\n"
                                          "POINT\n"
                                          "131700,K7\n"
                                          "500001.000,2600002.000,12.345\n"
                                          "e\n"
                                          "nil\n"
                                          "[DZX]\n"
                                          "PLINE\n"
                                          "200000,0.00,F,0.000\n"
                                          "500010.000,2600010.000\n"
                                          "500010.000,2600000.000\n"
                                          "500000.000,2600000.000\n"
                                          "C\n"
                                          "e\n"
                                          "nil\n"
                                          "CIRCLE\n"
                                          "0,100.000\n"
                                          "500000.000,2600000.000\n"
                                          "e\n"
                                          "nil\n"
                                          "ARC\n"
                                          "7,10.000,0.000,3.142\n"
                                          "500000.000,2600000.000\n"
                                          "e\n"
                                          "nil\n"
                                          "[ZJ]\n"
                                          "TEXT\n"
                                          "140009,2.500,0.523599\n"
                                          "测量\n"
                                          "500005.000,2600005.000\n"
                                          "e\n"
                                          "nil\n"
                                          "[DZX]\n"
                                          "SPECIAL\n"
                                          "141100,N,F,0\n"
                                          "500020.000,2600000.000\n"
                                          "500030.000,2600000.000\n"
                                          "E\n"
                                          "500020.000,2599990.000\n"
                                          "500030.000,2599990.000\n"
                                          "E\n"
                                          "nil\n"
                                          "END\n");
    // The last record joins two entities: codes 141101 and 141102 become one SPECIAL of code
    // 141100, with the top line's vertices up to the first E and the foot line's up to the second.
    // N and F are the fits of the two lines in that order, since only the foot line has m_nFit set
    // to 2.
    EXPECT_EQ(exchange::WriteExchangeFile(store, kExtent, 3, exchange::ExchangeForm::Velm7), expected);
}

// Same map as the test above, so a change to FillSampleMap must be carried into both expected
// texts.
TEST(ExchangeWriter, TheStartFormClosesEveryEntityWithNilAndKeepsUnsetCoordinates) {
    CMapEntityStore store;
    exchange_test::FillSampleMap(store);
    // Unlike the Velm7 form, a record here ends with nil alone, without the e line, and the
    // heading [DLSS] that has no record still gets a nil. The control point is a SPECIAL instead
    // of a POINT, and PLINE, CIRCLE and ARC carry an extra N after the code. The text's words
    // stand in the first line where Velm7 has the code, so 140009 does not appear. The polyline
    // keeps its stored vertex order in spite of m_nReverse, and keeps the vertex at east 0.
    const std::string expected = FileText("START\n"
                                          "499900.000,2599900.000\n"
                                          "500100.000,2600100.000\n"
                                          "[DLDW]\n"
                                          "POINT\n"
                                          "160100,1.571,1.000\n"
                                          "500010.500,2600020.250\n"
                                          "nil\n"
                                          "POINT\n"
                                          "160100,0.000,1.000\n"
                                          "0.000,2600030.000\n"
                                          "nil\n"
                                          "[DLSS]\n"
                                          "nil\n"
                                          "[KZD]\n"
                                          "SPECIAL\n"
                                          "131700,K7\n"
                                          "500001.000,2600002.000,12.345\n"
                                          "nil\n"
                                          "[DZX]\n"
                                          "PLINE\n"
                                          "200000,N,0.00,F,0.000\n"
                                          "500000.000,2600000.000\n"
                                          "500010.000,2600000.000\n"
                                          "0.000,2600005.000\n"
                                          "500010.000,2600010.000\n"
                                          "C\n"
                                          "nil\n"
                                          "CIRCLE\n"
                                          "0,N,100.000\n"
                                          "500000.000,2600000.000\n"
                                          "nil\n"
                                          "ARC\n"
                                          "7,N,10.000,0.000,3.142\n"
                                          "500000.000,2600000.000\n"
                                          "nil\n"
                                          "[ZJ]\n"
                                          "TEXT\n"
                                          "测量,2.500,0.523599\n"
                                          "500005.000,2600005.000\n"
                                          "nil\n"
                                          "[DZX]\n"
                                          "SPECIAL\n"
                                          "141100,N,F,0\n"
                                          "500020.000,2600000.000\n"
                                          "500030.000,2600000.000\n"
                                          "E\n"
                                          "500020.000,2599990.000\n"
                                          "500030.000,2599990.000\n"
                                          "E\n"
                                          "nil\n"
                                          "END\n");
    EXPECT_EQ(exchange::WriteExchangeFile(store, kExtent, 3, exchange::ExchangeForm::Start), expected);
}

// The records whose form depends on the entity's kind or code.
TEST(ExchangeWriter, SymbolLinesAreSpecialRecordsAndAreaCirclesClosedPolylines) {
    // One line of two vertices per case; the record part runs from the record name to its nil, and
    // the loop adds the header lines, the heading and END.
    struct Case {
        const char *what;
        double code;
        SHORT kind;
        const char *record;
    };
    // Kind alone does not decide the record: with kind -6, code 165000 is a SPECIAL but 165811 a
    // PLINE, and with kind -7 the same holds for 153000 and 171501. Code 300000 becomes a SPECIAL
    // even with the ordinary kind 1. The end marks differ too: the PLINE records and code 300000
    // write E for an open line before the e, the two symbol records write only the e.
    const Case cases[] = {
        {"two-point symbol", 165000, -6,
         "SPECIAL\n165000\n500000.000,2600000.000\n500010.000,2600000.000\ne\nnil\n"},
        {"two-point code drawn plain", 165811, -6,
         "PLINE\n165811,0.00,N,0.000\n500000.000,2600000.000\n500010.000,2600000.000\nE\ne\nnil\n"},
        {"four-point symbol", 153000, -7,
         "SPECIAL\n153000\n500000.000,2600000.000\n500010.000,2600000.000\ne\nnil\n"},
        {"four-point code drawn plain", 171501, -7,
         "PLINE\n171501,0.00,N,0.000\n500000.000,2600000.000\n500010.000,2600000.000\nE\ne\nnil\n"},
        {"code 300000", 300000, 1,
         "SPECIAL\n300000\n500000.000,2600000.000\n500010.000,2600000.000\nE\ne\nnil\n"},
    };
    // A fresh store per case keeps the file down to a single record. Layer 0 gets the heading [0],
    // its number in place of a name.
    for (const Case &c : cases) {
        CMapEntityStore store;
        exchange_test::Line(store, c.code, 0, {{500000, 2600000}, {500010, 2600000}}, c.kind);
        EXPECT_EQ(exchange::WriteExchangeFile(store, kExtent, 2, exchange::ExchangeForm::Velm7),
                  FileText(std::string("VELM7\n499900.000,2599900.000\n500100.000,2600100.000\n[0]\n") +
                           c.record + "END\n"))
            << c.what;
    }
    // The three points lie on a circle of radius 2 around 500000,2600000. With kind -10 it is
    // written as a closed, fitted PLINE of four vertices: the three points from last to first,
    // then the point opposite m_p2 across the centre, at north 2 * 2600000 - 2600002 = 2599998.
    // This PLINE has the N after its code that the Velm7 record of an ordinary polyline lacks.
    CMapEntityStore store;
    CCircle &c = exchange_test::Add<CCircle>(store, 420000, 4);
    c.m_nKind = -10;
    c.m_p1 = {500002, 2600000, 0};
    c.m_p2 = {500000, 2600002, 0};
    c.m_p3 = {499998, 2600000, 0};
    EXPECT_EQ(
        exchange::WriteExchangeFile(store, kExtent, 2, exchange::ExchangeForm::Velm7),
        FileText(
            "VELM7\n499900.000,2599900.000\n500100.000,2600100.000\n[JMD]\nPLINE\n420000,N,0.00,F,0.000\n"
            "499998.000,2600000.000\n500000.000,2600002.000\n500002.000,2600000.000\n"
            "500000.000,2599998.000\nC\ne\nnil\nEND\n"));
}

// The codes, layer and kind match the pair in the sample map; only m_nReverse differs, 2 against
// 3. Lines must therefore agree in m_nReverse as well as in code to become a pair, and neither
// half is written as a SPECIAL on its own.
TEST(ExchangeWriter, APairedLineWithoutItsCompanionIsLeftOut) {
    CMapEntityStore store;
    exchange_test::Line(store, 141101, 2, {{500020, 2600000}, {500030, 2600000}}, -12).m_nReverse = 2;
    exchange_test::Line(store, 141102, 2, {{500020, 2599990}, {500030, 2599990}}, -12).m_nReverse = 3;
    const std::string file = exchange::WriteExchangeFile(store, kExtent, 4, exchange::ExchangeForm::Velm7);
    EXPECT_EQ(file.find("SPECIAL"), std::string::npos);
}

// What the 7.0 form cannot carry as it is, counted for the export's warning: one entity at a time.
TEST(ExchangeWriter, EntitiesTheFormCannotCarryAreCounted) {
    using exchange_test::Add;
    using exchange_test::Line;
    using exchange_test::Point;
    // The helpers below fill in just enough for an entity to be carried, so that the one thing a
    // case changes is what gets it counted. They set fields after Add, which works because Add
    // returns a reference to the entity the store now holds.
    const auto circle = [](CMapEntityStore &s, MapPoint3 a, MapPoint3 b, MapPoint3 c) {
        CCircle &e = Add<CCircle>(s, 0, 2);
        e.m_p1 = a;
        e.m_p2 = b;
        e.m_p3 = c;
    };
    const auto text = [](CMapEntityStore &s, const wchar_t *words) {
        CText &t = Add<CText>(s, 0, 1);
        t.m_dEast = 500000;
        t.m_dNorth = 2600000;
        t.m_strText = words;
    };
    const auto control = [](CMapEntityStore &s, double code) {
        CKzd &k = Add<CKzd>(s, code, 3);
        k.m_dEast = 500000;
        k.m_dNorth = 2600000;
        k.m_strName = L"K1";
    };
    // Returns the stored line, so a case can change one vertex or flag of an otherwise carried
    // polyline.
    const auto plain = [](CMapEntityStore &s, double code = 1) -> CPline & {
        return Line(s, code, 2, {{500000, 2600000}, {500010, 2600000}});
    };
    // The pair argument goes into m_nReverse, the field by which two lines find each other.
    const auto paired = [](CMapEntityStore &s, double code, SHORT pair) {
        Line(s, code, 2, {{500000, 2600000}, {500010, 2600000}}, -12).m_nReverse = pair;
    };
    // The count is of entities, not of lost values: a circle with three heights still counts once.
    // An entity may count although a record is written for it, as with the polyline whose vertex
    // at 0 is dropped and the rest kept.
    const struct {
        const char *what;
        std::function<void(CMapEntityStore &)> draw;
        int notCarried;
    } cases[] = {
        {"point", [](CMapEntityStore &s) { Point(s, 160100, 5, 500000, 2600000, 30); }, 0},
        {"point with a height",
         [](CMapEntityStore &s) { Point(s, 160100, 5, 500000, 2600000, 0).m_dHeight = 1; }, 1},
        {"point at east 0", [](CMapEntityStore &s) { Point(s, 160100, 5, 0, 2600000, 0); }, 1},
        {"point at a negative north", [](CMapEntityStore &s) { Point(s, 160100, 5, 500000, -5, 0); }, 1},
        {"point coded as a control point",
         [](CMapEntityStore &s) { Point(s, 131100, 5, 500000, 2600000, 0); }, 1},
        {"control point", [&](CMapEntityStore &s) { control(s, 131700); }, 0},
        {"control point coded as a point", [&](CMapEntityStore &s) { control(s, 160100); }, 1},
        {"polyline", [&](CMapEntityStore &s) { plain(s); }, 0},
        {"polyline with a vertex height", [&](CMapEntityStore &s) { plain(s).m_vertices[1].height = 2; }, 1},
        {"polyline with an arc segment", [&](CMapEntityStore &s) { plain(s).m_vertices[0].bulge = 1; }, 1},
        {"polyline with a vertex at 0",
         [](CMapEntityStore &s) {
             // The first vertex is good and the second has east 0, so this case is about losing
             // part of a line, not a whole entity.
             Line(s, 1, 2, {{500000, 2600000}, {0, 2600000}});
         },
         1},
        {"closed line of code 300000", [&](CMapEntityStore &s) { plain(s, 300000).m_nClosed = 1; }, 1},
        {"circle",
         [&](CMapEntityStore &s) {
             // A CIRCLE record holds a code, a radius and the centre's east and north. This circle
             // has radius 10 and no heights, so nothing is lost.
             circle(s, {500010, 2600000, 0}, {500000, 2600010, 0}, {499990, 2600000, 0});
         },
         0},
        {"circle with heights",
         [&](CMapEntityStore &s) {
             // The same circle at height 5: the record has no place for a height, so the entity
             // counts even though all three heights are equal.
             circle(s, {500010, 2600000, 5}, {500000, 2600010, 5}, {499990, 2600000, 5});
         },
         1},
        {"circle through three points on a line",
         [&](CMapEntityStore &s) {
             // Points on one line have no common centre, so there is no radius or centre to write.
             circle(s, {500010, 2600000, 0}, {500020, 2600000, 0}, {500030, 2600000, 0});
         },
         1},
        {"text", [&](CMapEntityStore &s) { text(s, L"测量 A:1"); }, 0},
        {"empty text", [&](CMapEntityStore &s) { text(s, L""); }, 1},
        {"text beyond the code page", [&](CMapEntityStore &s) { text(s, L"📍"); }, 1},
        {"text of two lines", [&](CMapEntityStore &s) { text(s, L"a\nb"); }, 1},
        {"line segment", [](CMapEntityStore &s) { Add<CLine>(s, 0, 1); }, 1},
        {"paired line alone", [&](CMapEntityStore &s) { paired(s, 204401, 2); }, 1},
        {"paired lines",
         [&](CMapEntityStore &s) {
             // Codes 204401 and 204402 with the same m_nReverse form a pair and count 0; the case
             // before draws the first of them alone and counts 1.
             paired(s, 204401, 2);
             paired(s, 204402, 2);
         },
         0},
    };
    // The lambdas capture the helpers by reference, so they must be called while this test's
    // locals are alive, as here.
    for (const auto &c : cases) {
        CMapEntityStore store;
        c.draw(store);
        // Starting at -1 shows that the writer sets the count itself: were it left untouched, the
        // cases that expect 0 would fail too.
        int notCarried = -1;
        exchange::WriteExchangeFile(store, kExtent, 3, exchange::ExchangeForm::Velm7, &notCarried);
        EXPECT_EQ(notCarried, c.notCarried) << c.what;
    }
}

// The two kinds of skipped entity leave different traces. The deleted point on layer 0 does not
// even open a heading, while the point with flags 0 on layer 1 still opens [ZJ] with nothing under
// it.
TEST(ExchangeWriter, DeletedAndImportedEntitiesAreNotExported) {
    CMapEntityStore store;
    exchange_test::Point(store, 1, 0, 500000, 2600000, 0).m_nDeleted = 1;
    exchange_test::Point(store, 1, 1, 500000, 2600000, 0, 0);
    EXPECT_EQ(exchange::WriteExchangeFile(store, kExtent, 2, exchange::ExchangeForm::Velm7),
              FileText("VELM7\n499900.000,2599900.000\n500100.000,2600100.000\n[ZJ]\nEND\n"));
}

} // namespace
