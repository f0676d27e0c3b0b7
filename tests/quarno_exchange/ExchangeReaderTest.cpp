// The three exchange readers: what they make of each record, where they differ, the round trip of an
// export, and damaged files.
#include "ExchangeTestSupport.h"
#include "quarno/exchange/ExchangeFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using exchange::ExchangeContent;
using exchange::ExchangeEntity;
using exchange::ExchangeReader;
using exchange_test::FileText;

// Takes the sample as UTF-8 and passes it through FileText first, so that Chinese literals reach
// the reader in the file's own encoding.
ExchangeContent Read(const std::string &utf8, ExchangeReader reader) {
    return exchange::ReadExchangeFile(FileText(utf8), reader);
}

int Count(const ExchangeContent &c, MapEntityType type) {
    int n = 0;
    for (const ExchangeEntity &e : c.entities)
        n += e.type == type ? 1 : 0;
    return n;
}

// The pointer leads into c.entities, so c must outlive it. It is null when c holds no entity of
// the type. Where several match, the file's first one is taken, which is why tests that care about
// the number call Count as well.
const ExchangeEntity *First(const ExchangeContent &c, MapEntityType type) {
    for (const ExchangeEntity &e : c.entities)
        if (e.type == type)
            return &e;
    return nullptr;
}

// Checks values as well as counts: a record that is read but with two fields swapped would still
// pass the counts alone.
TEST(ExchangeReader, AnExportReadsBackWithEveryEntity) {
    CMapEntityStore store;
    exchange_test::FillSampleMap(store);
    // The four numbers are least east, least north, greatest east, greatest north. The first and
    // the last are compared below, which shows a shift or swap of the corners.
    const exchange::MapExtent extent{499900.0, 2599900.0, 500100.0, 2600100.0};
    const ExchangeContent c = exchange::ReadExchangeFile(
        exchange::WriteExchangeFile(store, extent, 3, exchange::ExchangeForm::Velm7), ExchangeReader::Velm7);
    ASSERT_TRUE(c.hasExtent);
    EXPECT_EQ(c.extent.minEast, 499900.0);
    EXPECT_EQ(c.extent.maxNorth, 2600100.0);
    EXPECT_TRUE(c.skippedLines.empty());
    EXPECT_EQ(Count(c, MapEntityDian), 1);
    EXPECT_EQ(Count(c, MapEntityKzd), 1);
    EXPECT_EQ(Count(c, MapEntityPline), 3); // and the two paired lines of the SPECIAL record
    EXPECT_EQ(Count(c, MapEntityCircle), 1);
    EXPECT_EQ(Count(c, MapEntityArc), 1);
    EXPECT_EQ(Count(c, MapEntityText), 1);

    const ExchangeEntity &point = *First(c, MapEntityDian);
    EXPECT_EQ(point.layer, 5);
    EXPECT_EQ(point.code, 160100.0);
    // Half a turn's half is written as 1.571, which reads back as 90.012 degrees. Rounding to
    // three decimals can be off by 0.0005 radians, or 0.029 degrees, so a tolerance below 0.03
    // could fail for a correct file.
    EXPECT_NEAR(point.rotation, 90.0, 0.03); // radians to three decimals
    EXPECT_EQ(point.points[0].east, 500010.5);
    const ExchangeEntity &control = *First(c, MapEntityKzd);
    EXPECT_EQ(control.layer, 3);
    EXPECT_EQ(control.text, L"K7");
    EXPECT_EQ(control.points[0].height, 12.345);
    const ExchangeEntity &line = *First(c, MapEntityPline);
    EXPECT_EQ(line.fit, 2);
    EXPECT_EQ(line.closed, 1);
    ASSERT_EQ(line.points.size(), 3u);
    EXPECT_EQ(line.points[0].east, 500010.0);
    EXPECT_EQ(line.points[0].north, 2600010.0);
    const ExchangeEntity &circle = *First(c, MapEntityCircle);
    EXPECT_EQ(circle.points[0].east, 500100.0);
    EXPECT_EQ(circle.points[1].north, 2600100.0);
    const ExchangeEntity &arc = *First(c, MapEntityArc);
    // The arc comes back as three points. The first is held to 1e-9, the other two only to a
    // millimetre, so a change that makes the later points coarser than that shows here.
    EXPECT_NEAR(arc.points[0].east, 500010.0, 1e-9);
    EXPECT_NEAR(arc.points[1].north, 2600010.0, 1e-3);
    EXPECT_NEAR(arc.points[2].east, 499990.0, 1e-3);
    const ExchangeEntity &text = *First(c, MapEntityText);
    EXPECT_EQ(text.text, L"测量");
    EXPECT_EQ(text.textHeight, 2.5);
    EXPECT_NEAR(text.angle, 30.0, 1e-4);
    EXPECT_EQ(text.layer, 1);
}

// Both records have the same shape, and only the code tells how the second field is taken: as a
// name for 131300, as a rotation in radians for 130001. The line with a colon stands after a
// complete point and must not become an entity or spoil the ones before it.
TEST(ExchangeReader, APointRecordsCodeDecidesWhetherItIsAControlPoint) {
    const ExchangeContent c = Read("POINT\n"
                                   "131300,gps12\n500000,2600000,10\n"
                                   "130001,0.5\n500001,2600001,11\n"
                                   "note:ignored\n"
                                   "e\nnil\n",
                                   ExchangeReader::Velm7);
    ASSERT_EQ(c.entities.size(), 2u);
    EXPECT_EQ(c.entities[0].type, MapEntityKzd);
    EXPECT_EQ(c.entities[0].text, L"gps12");
    EXPECT_EQ(c.entities[0].points[0].height, 10.0);
    EXPECT_EQ(c.entities[1].type, MapEntityDian);
    // 0.5 radians times 57.29578 is 28.6479 degrees.
    EXPECT_NEAR(c.entities[1].rotation, 28.6479, 1e-4);
}

TEST(ExchangeReader, TextsKeepTheirCaseAndHeightInBothReaders) {
    const std::string file = "TEXT\n0,2.5,0\nROAD A\n500000,2600000\ne\nnil\n";
    for (ExchangeReader reader : {ExchangeReader::Velm7, ExchangeReader::Velm2008}) {
        const ExchangeContent c = Read(file, reader);
        ASSERT_EQ(c.entities.size(), 1u);
        EXPECT_EQ(c.entities[0].text, L"ROAD A");
        EXPECT_EQ(c.entities[0].textHeight, 2.5);
    }
}

// A text line of the 7.0 and 2008 forms is the whole text, commas and all; the exports write texts and
// control point names as comma-separated fields, so neither keeps a ',' or a '"'.
TEST(ExchangeReader, TextsAndControlPointNamesComeInWithoutCommasOrQuotes) {
    // Three texts for the readers: a name with a quote, a text with two quotes and a comma, and
    // one with neither. The last must come through unchanged and uncounted.
    const std::string velm = "POINT\n131300,\"k1\n500000,2600000,10\ne\nnil\n"
                             "TEXT\n0,2.5,0\n\"Road\",A 1\n500000,2600000\ne\nnil\n"
                             "TEXT\n0,2.5,0\n测量\n500000,2600000\ne\nnil\n";
    // The START case has its own file because there the text is the first field of the parameter
    // line. A comma would end the field, so its sample holds quotes only.
    const struct {
        ExchangeReader reader;
        std::string file;
        const wchar_t *control, *text;
    } cases[] = {
        {ExchangeReader::Velm7, velm, L"＂k1", L"＂Road＂，A 1"},
        {ExchangeReader::Velm2008, velm, L"＂k1", L"＂Road＂，A 1"},
        {ExchangeReader::Start,
         "SPECIAL\n131700,\"k1\n500000,2600000,10\nnil\nTEXT\n\"Road\"A 1,2.5,0\n500000,2600000\nnil\n"
         "TEXT\n测量,2.5,0\n500000,2600000\nnil\n",
         L"＂k1", L"＂Road＂A 1"},
    };
    for (const auto &c : cases) {
        const ExchangeContent read = Read(c.file, c.reader);
        // These two counts are asserted, not merely expected, because First is dereferenced right
        // after and would be null without a match.
        ASSERT_EQ(Count(read, MapEntityKzd), 1) << int(c.reader);
        ASSERT_EQ(Count(read, MapEntityText), 2) << int(c.reader);
        EXPECT_EQ(First(read, MapEntityKzd)->text, c.control) << int(c.reader);
        EXPECT_EQ(First(read, MapEntityText)->text, c.text) << int(c.reader);
        EXPECT_EQ(read.entities.back().text, L"测量") << int(c.reader);
        // Counts texts, not characters: the control point's name is one and the road text the
        // other, although the road text has up to three characters replaced.
        EXPECT_EQ(read.changedTexts, 2) << int(c.reader);
    }
}

TEST(ExchangeReader, APolylineRecordMayHoldSeveralPolylines) {
    // Inside the record, E ends an open polyline and C a closed one, the small e ends the group,
    // and nil ends the record. The second group begins with a parameter line of its own, so fit
    // and closure are set for each polyline separately.
    const ExchangeContent c = Read("PLINE\n1,0.00,N,0.000\n1,1\n2,2\nE\ne\n"
                                   "2,0.00,S,0.000\n3,3\n4,4\n5,5\nC\ne\nnil\n",
                                   ExchangeReader::Velm7);
    ASSERT_EQ(c.entities.size(), 2u);
    EXPECT_EQ(c.entities[0].points.size(), 2u);
    EXPECT_EQ(c.entities[0].fit, 0);
    EXPECT_EQ(c.entities[1].points.size(), 3u);
    EXPECT_EQ(c.entities[1].fit, 2); // "S" is fitted for the 7.0 reader only
    EXPECT_EQ(c.entities[1].closed, 1);
    // The same "S" parameter line as above, now for the 2008 reader, which leaves the fit at 0.
    // The HEIGHT line between C and e must not produce a second entity.
    const ExchangeContent y2008 =
        Read("PLINE\n2,0.00,S,0.000\n3,3\n4,4\nC\nHEIGHT,12\ne\nnil\n", ExchangeReader::Velm2008);
    ASSERT_EQ(y2008.entities.size(), 1u);
    EXPECT_EQ(y2008.entities[0].fit, 0);
}

TEST(ExchangeReader, AnUnknownTagMeansLayerZeroOnlyForThe70Reader) {
    // The point follows two tags, and only the second, [XYZ], is unknown. The 7.0 reader ends on
    // layer 0 and the 2008 reader on 9 for the very same bytes.
    const std::string file = "[JJ]\n[XYZ]\nPOINT\n1,0\n500000,2600000\ne\nnil\n";
    EXPECT_EQ(Read(file, ExchangeReader::Velm7).entities.at(0).layer, 0);
    EXPECT_EQ(Read(file, ExchangeReader::Velm2008).entities.at(0).layer, 9);
    // The START form has no e line before nil, so this reader needs its own copy of the sample.
    EXPECT_EQ(
        Read("[JJ]\n[XYZ]\nPOINT\n1,0\n500000,2600000\nnil\n", ExchangeReader::Start).entities.at(0).layer,
        9);
    EXPECT_EQ(Read("[DSX]\nPOINT\n1,0\n500000,2600000\ne\nnil\n", ExchangeReader::Velm7).entities.at(0).layer,
              2);
}

TEST(ExchangeReader, TheColonRuleAndTheLineRecordBelongToThe70Reader) {
    const std::string file = "LINE\n0\n1,2,3\n4,5,6\ne\nnil\nPOINT\n1,0\n500000,2600000\na:b,1\ne\nnil\n";
    const ExchangeContent seven = Read(file, ExchangeReader::Velm7);
    EXPECT_EQ(Count(seven, MapEntityLine), 1);
    EXPECT_EQ(Count(seven, MapEntityDian), 1);
    EXPECT_EQ(First(seven, MapEntityLine)->points[1].height, 6.0);
    const ExchangeContent y2008 = Read(file, ExchangeReader::Velm2008);
    EXPECT_EQ(seven.skippedLines, std::vector<int>{10}); // the ':' line, passed over
    EXPECT_EQ(Count(y2008, MapEntityLine), 0);
    // The LINE record's lines, unknown to the 2008 reader, and the ':' line as a third line of the POINT
    // record.
    EXPECT_EQ(y2008.skippedLines, (std::vector<int>{1, 2, 3, 4, 5, 10}));
}

TEST(ExchangeReader, TheFileEndsAtItsEndLineButATextSayingEndIsKept) {
    // LEGEND ends in the letters END, so a reader that looked for the word anywhere in a line
    // would stop too early. The POINT record after the real END line must not be read.
    const ExchangeContent c = Read("VELM7\n0,0\n100,100\nTEXT\n0,1,0\nLEGEND\n10,10\ne\nnil\nEND\n"
                                   "POINT\n1,0\n5,5\ne\nnil\n",
                                   ExchangeReader::Velm7);
    EXPECT_EQ(Count(c, MapEntityText), 1);
    EXPECT_EQ(Count(c, MapEntityDian), 0);
}

TEST(ExchangeReader, TheStartReaderReadsItsOwnForm) {
    CMapEntityStore store;
    exchange_test::FillSampleMap(store);
    // The extent 1, 2, 3, 4 lies far from the sample's entities, and they are read all the same:
    // neither writing nor reading clips to it.
    const ExchangeContent c = exchange::ReadExchangeFile(
        exchange::WriteExchangeFile(store, {1, 2, 3, 4}, 3, exchange::ExchangeForm::Start),
        ExchangeReader::Start);
    EXPECT_EQ(Count(c, MapEntityDian), 2); // the START form keeps the point at east 0
    EXPECT_EQ(Count(c, MapEntityKzd), 1);
    EXPECT_EQ(First(c, MapEntityKzd)->text, L"K7");
    EXPECT_EQ(Count(c, MapEntityPline), 1);
    // Four points here, against three points and the closed flag for the first polyline of the 7.0
    // form.
    EXPECT_EQ(First(c, MapEntityPline)->points.size(), 4u);
    EXPECT_EQ(Count(c, MapEntityCircle), 1);
    EXPECT_EQ(Count(c, MapEntityArc), 1);
    EXPECT_EQ(First(c, MapEntityPline)->fit, 2); // "F" in field 3 of "200000,N,0.00,F,0.000"
    ASSERT_EQ(Count(c, MapEntityText), 1);
    EXPECT_EQ(First(c, MapEntityText)->text, L"测量");
    EXPECT_EQ(First(c, MapEntityText)->textHeight, 2.5);
    EXPECT_EQ(c.skippedLines, std::vector<int>{43}); // the paired lines' SPECIAL record
}

// Whatever a reader passes over it names by the file's line number (empty lines counted): the first line
// of a record it cannot read whole, or of the group of lines in it that is not an entity, and every line
// that is neither a header, a tag nor part of a record.
TEST(ExchangeReader, WhatIsNotReadIsNamedByItsLineNumber) {
    const struct {
        ExchangeReader reader;
        const char *file;
        std::vector<int> skipped;
        // Shows how far the damage reaches. A bad group usually costs only itself, so the good
        // point beside it still counts, while a TEXT record cut off before its end gives nothing
        // and is named by its keyword line.
        std::size_t entities;
    } cases[] = {
        {ExchangeReader::Velm7,
         "VELM7\n0,0\n100,100\nPOINT\n1,0\nx,2600000\ne\nnil\nPOINT\n1,0\n5,5\ne\nnil\nEND\n",
         {5},
         1},
        {ExchangeReader::Velm7, "\r\n\r\nPOINT\r\n1,0\r\n5,5\r\n7,0\r\n6,y\r\ne\r\nnil\r\n", {6}, 1},
        {ExchangeReader::Velm7, "TEXT\n0,2.5,0\nabc\n", {1}, 0},
        {ExchangeReader::Velm7, "TEXT\n0,2.5,0\nabc\n5,5\n0,2.5\nabc\n5,5\ne\nnil\n", {5}, 1},
        {ExchangeReader::Velm7, "PLINE\n1,0.00,N,0.000\n1,1\n2,2\ne\nnil\nPOINT\n1,0\n5,5\ne\nnil\n", {2}, 1},
        {ExchangeReader::Velm7, "PLINE\n1,0.00,N,0.000\n1,1\n2,2\nE\nHEIGHT,5\ne\nnil\n", {6}, 1},
        {ExchangeReader::Velm7, "GARBAGE\nPOINT\n1,0\n5,5\ne\nnil\nCIRCLE\n1,-2\n5,5\ne\nnil\n", {1, 8}, 1},
        {ExchangeReader::Velm2008, "VELM 2008\n0,0\n1,1\nSPECIAL\n5\n1,1\n2,2\nE\ne\nnil\nEND\n", {}, 1},
        {ExchangeReader::Velm2008, "SPECIAL\n5,F,N,0\n1,1\n2,2\nE\n1,2\nnil\n", {1}, 0},
        {ExchangeReader::Start,
         "START\n0,0\n1,1\nSPECIAL\n165000\n1,1\n2,2\nnil\nnil\nPOINT\n1,0,1\n5,5\nnil\n",
         {4},
         1},
    };
    for (const auto &c : cases) {
        // The bytes go in without FileText, so the carriage returns and leading empty lines reach
        // the reader exactly as the table has them.
        const ExchangeContent read = exchange::ReadExchangeFile(c.file, c.reader);
        EXPECT_EQ(read.skippedLines, c.skipped) << c.file;
        EXPECT_EQ(read.entities.size(), c.entities) << c.file;
    }
}

// Exports before this one wrote a filled circle with the START form's parameter line; the 7.0 reader
// takes its fit from there too, so that the outline is known again as the circle's.
TEST(ExchangeReader, AFilledCircleOfAnEarlierExportIsKnownByItsOutline) {
    // The outline runs west, north, east, south around 500000, 2600000 at radius 2. The fit letter
    // F is in the fourth field here, where the 7.0 form has its letter in the third.
    const ExchangeContent c =
        Read("PLINE\n141101,N,0.00,F,0.000\n499998.000,2600000.000\n500000.000,2600002.000\n"
             "500002.000,2600000.000\n500000.000,2599998.000\nC\ne\nnil\n",
             ExchangeReader::Velm7);
    ASSERT_EQ(c.entities.size(), 1u);
    exchange::ExchangePoint onCircle[3];
    ASSERT_TRUE(exchange::IsFilledCircleOutline(c.entities[0], onCircle));
    // The points come out as east, north, west, not in the order of the file, where the west point
    // is first.
    EXPECT_EQ(onCircle[0].east, 500002.0);
    EXPECT_EQ(onCircle[1].north, 2600002.0);
    EXPECT_EQ(onCircle[2].east, 499998.0);
}

TEST(ExchangeReader, FittingTheViewNeedsAnExtentOfSomeSize) {
    double left = 1, top = 2, scale = 3;
    // An extent without width or height gives no scale, so the call reports false and scale keeps
    // the 3 it had.
    EXPECT_FALSE(exchange::FitExtent({5, 5, 5, 5}, 240, 320, left, top, scale));
    EXPECT_EQ(scale, 3.0);
    // The width needs 240 / 240 = 1 and the height 640 / 320 = 2. The larger scale wins, since
    // with 1 the height would not fit. The view starts at the least east and the greatest north.
    EXPECT_TRUE(exchange::FitExtent({1000, 2000, 1240, 2640}, 240, 320, left, top, scale));
    EXPECT_EQ(left, 1000.0);
    EXPECT_EQ(top, 2640.0);
    EXPECT_EQ(scale, 2.0);
}

// What the document needs of every entity read: the points of its type, all finite.
void ExpectUsable(const ExchangeContent &c) {
    for (const ExchangeEntity &e : c.entities) {
        const std::size_t need = e.type == MapEntityLine                               ? 2
                                 : e.type == MapEntityArc || e.type == MapEntityCircle ? 3
                                                                                       : 1;
        // A failed ASSERT leaves only this function, so the caller's loops go on with the next
        // file. The size is checked first because later code may index that many points.
        ASSERT_GE(e.points.size(), need);
        for (const exchange::ExchangePoint &p : e.points)
            ASSERT_TRUE(std::isfinite(p.east) && std::isfinite(p.north) && std::isfinite(p.height));
        ASSERT_TRUE(std::isfinite(e.textHeight) && std::isfinite(e.angle) && std::isfinite(e.rotation));
    }
}

TEST(ExchangeReader, CutAndDamagedFilesGiveOnlyWholeFiniteEntities) {
    CMapEntityStore store;
    exchange_test::FillSampleMap(store);
    const std::string file =
        exchange::WriteExchangeFile(store, {1, 2, 3, 4}, 3, exchange::ExchangeForm::Velm7);
    const ExchangeReader readers[] = {ExchangeReader::Velm7, ExchangeReader::Velm2008, ExchangeReader::Start};
    // Every cut.
    for (std::size_t n = 0; n < file.size(); ++n)
        for (ExchangeReader r : readers)
            ExpectUsable(exchange::ReadExchangeFile(std::string_view(file).substr(0, n), r));
    // 2 000 random mutations: bytes changed, lines dropped or doubled, keywords and absurd numbers put in.
    const char *inserts[] = {"PLINE\r\n", "nil\r\n",     "e\r\n",    "C\r\n",   "1e999,-1e999,1e999\r\n",
                             "[ZJ]\r\n",  "POINT\r\n",   "TEXT\r\n", "ARC\r\n", "CIRCLE\r\n",
                             "LINE\r\n",  "SPECIAL\r\n", ":\r\n"};
    // The fixed seed gives the same damage on every run, so a failure can be repeated. Adding or
    // removing a random() call changes every round after it.
    std::mt19937 random(28);
    for (int round = 0; round < 2000; ++round) {
        // Each round starts from the whole file again, so damage never builds up beyond that
        // round's one to four edits.
        std::string damaged = file;
        const int edits = 1 + int(random() % 4);
        for (int k = 0; k < edits; ++k) {
            const std::size_t at = random() % damaged.size();
            switch (random() % 4) {
            case 0:
                damaged[at] = char(random() % 256);
                break;
            case 1:
                damaged.erase(at, 1 + random() % 40);
                break;
            case 2:
                // The position can be in the middle of a line, so the keyword may be glued to the
                // line's first half, and its line end splits off the rest.
                damaged.insert(at, inserts[random() % std::size(inserts)]);
                break;
            default:
                damaged.insert(at, std::string(damaged.substr(at, random() % 60)));
                break;
            }
            // An erase can take the last bytes, and the next edit would then compute a remainder
            // by zero when choosing its position.
            if (damaged.empty())
                damaged.push_back('x');
        }
        // The damaged 7.0 file goes to all three readers, so two of them also meet a form that is
        // not their own.
        for (ExchangeReader r : readers)
            ExpectUsable(exchange::ReadExchangeFile(damaged, r));
    }
}

} // namespace
