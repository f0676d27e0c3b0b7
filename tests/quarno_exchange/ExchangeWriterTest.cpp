// The exchange file's two written forms, byte for byte against files written by hand from the layout.
#include "ExchangeTestSupport.h"
#include "quarno/exchange/ExchangeFile.h"

#include <gtest/gtest.h>

namespace {

using exchange_test::FileText;

const exchange::MapExtent kExtent{499900.0, 2599900.0, 500100.0, 2600100.0};

TEST(ExchangeWriter, TheVelm7FormHoldsEveryDrawnEntityInItsRecord) {
    CMapEntityStore store;
    exchange_test::FillSampleMap(store);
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
    EXPECT_EQ(exchange::WriteExchangeFile(store, kExtent, 3, exchange::ExchangeForm::Velm7), expected);
}

TEST(ExchangeWriter, TheStartFormClosesEveryEntityWithNilAndKeepsUnsetCoordinates) {
    CMapEntityStore store;
    exchange_test::FillSampleMap(store);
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
    struct Case {
        const char *what;
        double code;
        SHORT kind;
        const char *record;
    };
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
    for (const Case &c : cases) {
        CMapEntityStore store;
        exchange_test::Line(store, c.code, 0, {{500000, 2600000}, {500010, 2600000}}, c.kind);
        EXPECT_EQ(exchange::WriteExchangeFile(store, kExtent, 2, exchange::ExchangeForm::Velm7),
                  FileText(std::string("VELM7\n499900.000,2599900.000\n500100.000,2600100.000\n[0]\n") +
                           c.record + "END\n"))
            << c.what;
    }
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

TEST(ExchangeWriter, APairedLineWithoutItsCompanionIsLeftOut) {
    CMapEntityStore store;
    exchange_test::Line(store, 141101, 2, {{500020, 2600000}, {500030, 2600000}}, -12).m_nReverse = 2;
    exchange_test::Line(store, 141102, 2, {{500020, 2599990}, {500030, 2599990}}, -12).m_nReverse = 3;
    const std::string file = exchange::WriteExchangeFile(store, kExtent, 4, exchange::ExchangeForm::Velm7);
    EXPECT_EQ(file.find("SPECIAL"), std::string::npos);
}

TEST(ExchangeWriter, DeletedAndImportedEntitiesAreNotExported) {
    CMapEntityStore store;
    exchange_test::Point(store, 1, 0, 500000, 2600000, 0).m_nDeleted = 1;
    exchange_test::Point(store, 1, 1, 500000, 2600000, 0, 0);
    EXPECT_EQ(exchange::WriteExchangeFile(store, kExtent, 2, exchange::ExchangeForm::Velm7),
              FileText("VELM7\n499900.000,2599900.000\n500100.000,2600100.000\n[ZJ]\nEND\n"));
}

} // namespace
