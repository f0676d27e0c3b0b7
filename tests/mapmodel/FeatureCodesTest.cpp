/*
 * Checks the readers of the code table, the line and point symbol libraries and the mnemonic list,
 * together with the lookups made on them. Input files are put together in memory with ByteBuilder
 * or as text, parsed, and compared field by field; the code table is also encoded again.
 * LineSymbolKind takes no table but reads the global g_lineCodes, so its test fills that first.
 * The closing test feeds random bytes to the parsers and checks the limits that must hold for any
 * input.
 */
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/SymbolLibrary.h"

#include "ByteBuilder.h"
#include "MapTestSupport.h"

#include "platform/CodePage.h"

#include <random>

namespace {

class FeatureCodes : public MapStateTest {};

// One 32-byte code record: code, layer, kind, symbol index, nine name units.
ByteBuilder &CodeRecord(ByteBuilder &b, double code, short layer, short kind, short symbol,
                        const std::u16string &name) {
    // 8 bytes of code, three 16-bit words and nine 2-byte units make 8 + 6 + 18 = 32. The name is
    // padded or cut to nine units, so the size does not depend on it.
    return b.f64(code).i16(layer).i16(kind).i16(symbol).units(name, 9);
}

TEST_F(FeatureCodes, CodeTableReadsRecordsDropsNonPositiveCodesAndIgnoresTheTail) {
    ByteBuilder b;
    CodeRecord(b, 143411.0, 6, 4, 7, u"陡坎");
    CodeRecord(b, 0.0, 1, 1, 1, u"zero");
    CodeRecord(b, -5.0, 1, 1, 1, u"neg");
    // Eight characters fill the name completely, leaving the ninth unit for the terminating zero.
    CodeRecord(b, 204401.0, 10, 12, 0, u"12345678");
    b.raw("tail!");
    ASSERT_EQ(b.size(), 4u * 32 + 5);
    const FeatureCodeTable table = ParseCodeTable(b.bytes());
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].code, 143411.0);
    EXPECT_EQ(table[0].layer, 6);
    EXPECT_EQ(table[0].kind, 4);
    EXPECT_EQ(table[0].symbolIndex, 7);
    EXPECT_EQ(table[0].GetName(), CString(L"陡坎"));
    EXPECT_EQ(table[1].GetName(), CString(L"12345678"));

    // Written back record for record, in order.
    ByteBuilder expected;
    CodeRecord(expected, 143411.0, 6, 4, 7, u"陡坎");
    CodeRecord(expected, 204401.0, 10, 12, 0, u"12345678");
    // The result is shorter than the input: the two dropped records and the five tail bytes do not
    // come back.
    EXPECT_EQ(EncodeCodeTable(table), expected.bytes());
}

TEST_F(FeatureCodes, SetNameKeepsEightCharactersAndATerminator) {
    FeatureCodeRecord rec;
    rec.SetName(L"一二三四五六七八九十");
    EXPECT_EQ(rec.GetName(), CString(L"一二三四五六七八"));
    EXPECT_EQ(rec.name[8], u'\0');
}

TEST_F(FeatureCodes, LineSymbolKindFollowsTheFirstMatchingRecord) {
    // An empty table: a plain line, but for a slope's line codes, which are paired whatever the table.
    EXPECT_EQ(LineSymbolKind(143410.0), 1);
    EXPECT_EQ(LineSymbolKind(143411.0), kPairedLineKind);
    EXPECT_EQ(LineSymbolKind(204402.0), kPairedLineKind);
    auto add = [](double code, short kind, short symbol) {
        FeatureCodeRecord r;
        r.code = code;
        r.kind = kind;
        r.symbolIndex = symbol;
        g_lineCodes.push_back(r);
    };
    // Kinds 4 and 5 answer with the symbol index, 7 and 9 here. The others answer with the kind
    // made negative: 11 gives -11, and -12 stays -12.
    add(100.0, 4, 7);
    add(200.0, 5, 9);
    add(300.0, 11, 3);
    add(400.0, -12, 0);
    add(500.0, 0, 8);
    add(100.0, 2, 0);    // a later duplicate does not count
    add(204401.0, 2, 0); // a table's record of a slope code rules
    struct Case {
        double code;
        SHORT kind;
    } cases[] = {{100.0, 7}, {200.0, 9}, {300.0, -11},     {400.0, -12},
                 {500.0, 0}, {999.0, 1}, {100.0000001, 1}, {204401.0, -2}};
    // A code missing from the table gives 1, and 100.0000001 counts as missing: it is not rounded
    // to 100.
    for (const Case &c : cases)
        EXPECT_EQ(LineSymbolKind(c.code), c.kind) << c.code;
}

TEST_F(FeatureCodes, CopyCodeTableCopiesInOrderAndIgnoresItself) {
    FeatureCodeTable source(3);
    source[0].code = 3;
    source[1].code = 1;
    source[2].code = 2;
    FeatureCodeTable dest(5);
    // The target's five records are replaced, not added to or partly overwritten.
    CopyCodeTable(dest, source);
    ASSERT_EQ(dest.size(), 3u);
    EXPECT_EQ(dest[0].code, 3);
    EXPECT_EQ(dest[2].code, 2);
    // A copy that emptied the target first would lose the table here.
    CopyCodeTable(dest, dest);
    EXPECT_EQ(dest.size(), 3u);
}

// A record is eight words, 16 bytes; the caller has to pass all eight, as nothing is padded.
ByteBuilder &LineRecord(ByteBuilder &b, std::initializer_list<short> words) {
    for (short w : words)
        b.i16(w);
    return b;
}

TEST_F(FeatureCodes, LineSymbolsSplitAtStartMarks) {
    ByteBuilder b;
    LineRecord(b, {1000, 1000, 600, -400, -10000, 0, 0, 0});
    LineRecord(b, {2, 500, 1, 2, 3, 4, 5, 6});
    LineRecord(b, {-1, 0, 0, 0, 0, 0, 0, 0}); // skipped
    LineRecord(b, {1001, 2000, -10000, 0, 0, 0, 0, 0});
    LineRecord(b, {3, 100, 0, 0, 0, 0, 0, 0});
    b.raw("xx");
    LineSymbolLibrary symbols;
    SHORT last = 0;
    ASSERT_TRUE(ParseLineSymbols(b.bytes(), symbols, last));
    // The number is the last symbol's index plus 3: here 1 + 3.
    EXPECT_EQ(last, 4);
    ASSERT_EQ(symbols[0].size(), 2u);
    EXPECT_EQ(symbols[0][0].word[0], 0);
    // A first word of 1000 or 1001 opens a symbol and is stored less 1000; the records after it
    // belong to that symbol until the next mark.
    EXPECT_EQ(symbols[0][0].word[1], 1000);
    EXPECT_EQ(symbols[0][1].word[0], 2);
    ASSERT_EQ(symbols[1].size(), 2u);
    EXPECT_EQ(symbols[1][0].word[0], 1);
    EXPECT_EQ(symbols[1][1].word[0], 3);
    EXPECT_TRUE(symbols[2].empty());
}

TEST_F(FeatureCodes, LineLibraryStopsAtFiftySymbols) {
    ByteBuilder b;
    for (int i = 0; i < 60; ++i)
        LineRecord(b, {1001, short(100 + i), 0, 0, 0, 0, 0, 0});
    LineSymbolLibrary symbols;
    SHORT last = 0;
    ASSERT_TRUE(ParseLineSymbols(b.bytes(), symbols, last));
    EXPECT_EQ(last, 52);
    EXPECT_EQ(symbols[49].size(), 1u);
    // 100 + 49 = 149: the fiftieth symbol keeps its own record, and the ten after it are dropped.
    EXPECT_EQ(symbols[49][0].word[1], 149);
}

TEST_F(FeatureCodes, LineLibraryWithANegativePeriodIsRefused) {
    ByteBuilder b;
    LineRecord(b, {1000, 1000, 600, -400, 0, 0, 0, 0});
    LineRecord(b, {1000, -500, 600, 0, 0, 0, 0, 0});
    LineSymbolLibrary symbols;
    // Values set beforehand show that a refused library changes neither output, although its first
    // symbol was valid.
    symbols[0].push_back(LineSymbolRecord{});
    SHORT last = 17;
    EXPECT_FALSE(ParseLineSymbols(b.bytes(), symbols, last));
    EXPECT_EQ(last, 17);
    EXPECT_EQ(symbols[0].size(), 1u);
}

TEST_F(FeatureCodes, PointSymbolsAreReadAsTheyAre) {
    ByteBuilder b;
    // 21 words make three records of seven words, 14 bytes each. The record starting with -1 is
    // kept, unlike in the line library.
    for (short w : {0, 14, 3411, 0, 0, 0, 0, 1, -250, 0, 250, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0})
        b.i16(w);
    b.raw("abc");
    const auto records = ParsePointSymbols(b.bytes());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].word[2], 3411);
    EXPECT_EQ(records[1].word[1], -250);
    EXPECT_EQ(records[2].word[0], -1);
}

TEST_F(FeatureCodes, MnemonicListEndsAtEndAndTakesTheSecondField) {
    const std::string file = platform::ToGbk(L"dk,143411\r\n\r\nEND\r\nzz,1\r\n");
    auto list = ParseCodeMnemonics(file);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, CString(L"dk"));
    EXPECT_EQ(list[0].code, 143411.0);

    list = ParseCodeMnemonics(platform::ToGbk(L"陡坎 ,  204401abc,9\nnocomma\nempty,\r\nEND"));
    // The number is read past leading blanks up to the first other character, the third field is
    // ignored, and the text keeps its trailing blank. A missing or empty number gives 0.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, CString(L"陡坎 "));
    EXPECT_EQ(list[0].code, 204401.0);
    EXPECT_EQ(list[1].text, CString(L"nocomma"));
    EXPECT_EQ(list[1].code, 0.0);
    EXPECT_EQ(list[2].code, 0.0);
    // "end" in another case is an ordinary line.
    EXPECT_EQ(ParseCodeMnemonics("end,5\n").size(), 1u);

    double code = 0;
    // Letter case is ignored. The return value has to be checked, since a code of 0 can belong to
    // an entry that was found.
    EXPECT_TRUE(FindMnemonicCode(list, L"NOCOMMA", code));
    EXPECT_EQ(code, 0.0);
    EXPECT_FALSE(FindMnemonicCode(list, L"missing", code));
}

TEST_F(FeatureCodes, FindLastCharGivesTheProgramFolderCut) {
    const wchar_t *path = L"\\Program Files\\Quarno\\Quarno.exe";
    const wchar_t *last = FindLastChar(path, L'\\');
    ASSERT_NE(last, nullptr);
    // Adding 1 keeps the final backslash in the folder.
    EXPECT_EQ(std::wstring(path, std::size_t(last - path + 1)), L"\\Program Files\\Quarno\\");
    EXPECT_EQ(FindLastChar(L"none", L'\\'), nullptr);
    EXPECT_EQ(FindLastChar(nullptr, L'\\'), nullptr);
}

} // namespace

namespace {

TEST(LibraryParsers, RandomBytesNeverCrash) {
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        // Lengths of 0 to 699 include empty input and broken-off records; the fixed seed repeats
        // the same bytes in each run.
        std::string bytes(rng() % 700, '\0');
        for (char &c : bytes)
            c = char(rng() & 0xFF);
        const FeatureCodeTable table = ParseCodeTable(bytes);
        EXPECT_LE(table.size(), bytes.size() / 32);
        // The comparison also fails for NaN, so such codes must be dropped along with zero and
        // negative ones.
        for (const FeatureCodeRecord &r : table)
            EXPECT_GT(r.code, 0.0);
        EXPECT_EQ(ParsePointSymbols(bytes).size(), bytes.size() / 14);
        LineSymbolLibrary symbols;
        SHORT last = 0;
        if (ParseLineSymbols(bytes, symbols, last)) {
            EXPECT_GE(last, 3);
            EXPECT_LE(last, 52);
        }
        // The result is not examined; the call just has to return.
        ParseCodeMnemonics(bytes);
    }
}

} // namespace
