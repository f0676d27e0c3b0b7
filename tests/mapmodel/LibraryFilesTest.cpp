/*
 * Checks how the code tables, the symbol libraries and the mnemonic list are read from and written
 * to the program folder on a temporary device root. The loaders fill global tables, so a test
 * writes files, calls a loader and looks at the globals, and TearDown empties them for the next
 * test. The work files hold the supplied codes and the UseWork files the user's own tables, which
 * win when they exist. Saving and the default library are checked for what they must leave
 * untouched.
 */
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/DefaultLibrary.h"
#include "mapmodel/MapLibraryFiles.h"

#include "ByteBuilder.h"
#include "MapTestSupport.h"

#include "platform/testing/FullCard.h"
#include "platform/testing/TempDeviceRoot.h"

#include <cmath>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace {

const wchar_t *const kFolder = L"\\Program Files\\Quarno\\";

class LibraryFiles : public MapStateTest {
protected:
    platform::testing::TempDeviceRoot root;

    // These tables are globals that outlive the fixture, so they are emptied here before the base
    // class clears its own state; codes left behind would change the counts in the next test.
    void TearDown() override {
        g_workLineCodes.clear();
        g_workPointCodes.clear();
        g_pointSymbols.clear();
        g_lineSymbols = LineSymbolLibrary{};
        g_codeMnemonics.clear();
        MapStateTest::TearDown();
    }

    void Write(const char *name, const std::string &bytes) const {
        root.WriteFile(std::string("Program Files/Quarno/") + name, bytes);
    }
};

std::string Codes(std::initializer_list<double> codes) {
    ByteBuilder b;
    // One record is a double code, three 16-bit numbers and a name field of nine UTF-16 units: 8 +
    // 6 + 18 = 32 bytes.
    for (double code : codes)
        b.f64(code).i16(1).i16(1).i16(0).units(u"名", 9);
    return b.bytes();
}

TEST_F(LibraryFiles, UserTablesTakePrecedenceAndAnEmptyOneStaysEmpty) {
    Write("work.pnt", Codes({1, 2, 3}));
    Write("work.lin", Codes({10, 20}));
    Write("UseWork.pnt", Codes({3, 1}));
    Write("UseWork.lin", "");
    // The result 3 means that both user files were found, the empty one included. It is no record
    // count, since the files hold 2 + 0 records; without user files the result is 0.
    EXPECT_EQ(LoadUserWorkCodes(kFolder), 3);
    // With both tables emptied, what is found below was put there by LoadWorkCodes itself. The
    // line table must stay empty although work.lin offers two codes.
    g_pointCodes.clear();
    g_lineCodes.clear();
    LoadWorkCodes(kFolder);
    ASSERT_EQ(g_pointCodes.size(), 2u);
    EXPECT_EQ(g_pointCodes[0].code, 3);
    EXPECT_TRUE(g_lineCodes.empty());
    EXPECT_EQ(g_workLineCodes.size(), 2u);
    EXPECT_EQ(g_workPointCodes.size(), 3u);
}

// A record no code library writes (a file of other bytes in a code file's place) is left out and its file
// named with the number left out, so that the surveyor is told instead of offered garbled names; blank
// records (code 0 or below) are no damage.
TEST_F(LibraryFiles, DamagedCodeRecordsAreLeftOutAndTheirFileNamed) {
    struct Case {
        const char *what;
        double code;
        std::int16_t layer;
        std::u16string name;
        bool whole;
    } cases[] = {
        {"a code", 131100, 3, u"导线点", true},
        {"the last layer", 131100, 11, u"八个字的名字八个", true},
        {"a blank record", 0, 0, u"", true},
        {"a layer beyond the twelve", 131100, 12, u"名", false},
        {"a negative layer", 131100, -1, u"名", false},
        {"a code that is no number", std::nan(""), 1, u"名", false},
        {"an infinite code", HUGE_VAL, 1, u"名", false},
        {"a control character", 131100, 1, u"\x0007名", false},
        {"half a surrogate pair", 131100, 1, u"\xD800名", false},
        {"no NUL in nine units", 131100, 1, u"九个字的名字九个字", false},
    };
    for (const Case &c : cases) {
        ByteBuilder b;
        // A good record stands before the one under test, so one code is expected even when the
        // second record is left out.
        b.f64(131000).i16(1).i16(1).i16(0).units(u"好", 9);
        b.f64(c.code).i16(c.layer).i16(1).i16(0).units(c.name, 9);
        Write("work.pnt", b.bytes());
        g_workPointCodes.clear();
        const std::vector<DamagedCodeFile> damaged = LoadWorkCodes(kFolder);
        const bool taken = c.code > 0;
        // Two codes need a record that is both whole and not blank. The blank record has code 0,
        // so it gives one code and still no damage report.
        EXPECT_EQ(g_workPointCodes.size(), c.whole && taken ? 2u : 1u) << c.what;
        if (c.whole) {
            EXPECT_TRUE(damaged.empty()) << c.what;
        } else {
            ASSERT_EQ(damaged.size(), 1u) << c.what;
            EXPECT_EQ(damaged[0].path, CString(L"\\Program Files\\Quarno\\work.pnt"));
            EXPECT_EQ(damaged[0].records, 1) << c.what;
        }
    }
}

TEST_F(LibraryFiles, WithoutUserTablesTheWorkTablesAreCopied) {
    Write("work.lin", Codes({10, 20}));
    EXPECT_EQ(LoadUserWorkCodes(kFolder), 0);
    LoadWorkCodes(kFolder);
    ASSERT_EQ(g_lineCodes.size(), 2u);
    EXPECT_EQ(g_lineCodes[1].code, 20);
    // There is no work.pnt either, so nothing is there to copy for the points.
    EXPECT_TRUE(g_pointCodes.empty());
}

TEST_F(LibraryFiles, SavingAndRestartingReproducesTheUserTables) {
    Write("UseWork.pnt", Codes({9}));
    // The repeated 5 shows that saving and loading neither sort the table nor drop duplicates. The
    // old UseWork.pnt with its single 9 must be replaced.
    g_pointCodes = ParseCodeTable(Codes({5, 4, 5}));
    g_lineCodes = ParseCodeTable(Codes({7}));
    ASSERT_TRUE(SaveUserWorkCodes(kFolder));
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/UseWork.pnt"), Codes({5, 4, 5}));
    g_pointCodes.clear();
    g_lineCodes.clear();
    EXPECT_EQ(LoadUserWorkCodes(kFolder), 3);
    ASSERT_EQ(g_pointCodes.size(), 3u);
    EXPECT_EQ(g_pointCodes[1].code, 4);
    EXPECT_EQ(g_lineCodes.size(), 1u);
}

// A save with the tables as the files hold them leaves the files alone (the same files, not written
// again); a changed table replaces its file only.
TEST_F(LibraryFiles, SavingUnchangedTablesLeavesTheirFilesAlone) {
    // The inode number tells a file left alone from one replaced by a new file with the same
    // content, which comparing the bytes could not show.
    const auto inode = [&](const char *name) {
        struct stat st {};
        return ::stat(root.HostPath(std::string("Program Files/Quarno/") + name).c_str(), &st) == 0
                   ? st.st_ino
                   : 0;
    };
    root.MakeFolder("Program Files/Quarno");
    g_pointCodes = ParseCodeTable(Codes({5, 4}));
    g_lineCodes = ParseCodeTable(Codes({7}));
    ASSERT_TRUE(SaveUserWorkCodes(kFolder));
    const ino_t points = inode("UseWork.pnt"), lines = inode("UseWork.lin");
    // Held open, the files keep their numbers from being given to new files.
    std::ifstream heldPoints(root.HostPath("Program Files/Quarno/UseWork.pnt"));
    std::ifstream heldLines(root.HostPath("Program Files/Quarno/UseWork.lin"));
    ASSERT_TRUE(SaveUserWorkCodes(kFolder));
    EXPECT_EQ(inode("UseWork.pnt"), points);
    EXPECT_EQ(inode("UseWork.lin"), lines);
    // Just the line table changes, so UseWork.lin must become a new file while UseWork.pnt keeps
    // its inode.
    g_lineCodes = ParseCodeTable(Codes({7, 8}));
    ASSERT_TRUE(SaveUserWorkCodes(kFolder));
    EXPECT_EQ(inode("UseWork.pnt"), points);
    EXPECT_NE(inode("UseWork.lin"), lines);
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/UseWork.lin"), Codes({7, 8}));
}

// A changed table that does not fit on the card leaves the table of before in its file.
TEST_F(LibraryFiles, AChangedTableThatCannotBeWrittenKeepsTheOneBefore) {
    root.MakeFolder("Program Files/Quarno");
    g_pointCodes = ParseCodeTable(Codes({5, 4}));
    g_lineCodes = ParseCodeTable(Codes({7}));
    ASSERT_TRUE(SaveUserWorkCodes(kFolder));
    g_pointCodes = ParseCodeTable(Codes({5, 4, 3}));
    g_lineCodes = ParseCodeTable(Codes({7, 8}));
    {
        // The full card lasts for this block. Both tables have changed, so both files are at risk
        // if a save touches the old file before the new one is complete.
        platform::testing::FullCard card(0);
        EXPECT_FALSE(SaveUserWorkCodes(kFolder));
    }
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/UseWork.pnt"), Codes({5, 4}));
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/UseWork.lin"), Codes({7}));
}

TEST_F(LibraryFiles, SymbolLibrariesLoadAndAMalformedLineLibraryIsRefused) {
    EXPECT_FALSE(LoadSymbolLibrary(kFolder));
    EXPECT_EQ(g_nLastLineSymbol, 0);

    ByteBuilder pnt;
    // Two records of seven words. The first begins with 0 and holds its code in two parts, 14 *
    // 10000 + 3411 = 143411, because the whole code does not fit a 16-bit word.
    for (short w : {0, 14, 3411, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0})
        pnt.i16(w);
    Write("symbol.pnt", pnt.bytes());
    ByteBuilder lin;
    for (short w : {1001, 1000, 0, 0, 0, 0, 0, 0})
        lin.i16(w);
    Write("symbol.lin", lin.bytes());
    EXPECT_TRUE(LoadSymbolLibrary(kFolder));
    EXPECT_EQ(g_pointSymbols.size(), 2u);
    // Line symbols are numbered from 3, so a library with one symbol ends at 3.
    EXPECT_EQ(g_nLastLineSymbol, 3);
    // The first word, 1001 in the file, is held as 1.
    EXPECT_EQ(g_lineSymbols[0][0].word[0], 1);

    ByteBuilder bad;
    for (short w : {1000, -1000, 0, 0, 0, 0, 0, 0})
        bad.i16(w);
    Write("symbol.lin", bad.bytes());
    g_pointSymbols.clear();
    EXPECT_FALSE(LoadSymbolLibrary(kFolder));
    // The refused file must not disturb the line library loaded before: its last number and its
    // word 1000 are still there.
    EXPECT_EQ(g_nLastLineSymbol, 3);
    EXPECT_EQ(g_lineSymbols[0][0].word[1], 1000);
}

TEST_F(LibraryFiles, MnemonicListIsReadFromTheProgramFolder) {
    EXPECT_FALSE(LoadCodeMnemonics(kFolder));
    Write("jcode.def", "dk,143411\r\nEND\r\n");
    ASSERT_TRUE(LoadCodeMnemonics(kFolder));
    // The END line closes the list and gives no entry of its own.
    ASSERT_EQ(g_codeMnemonics.size(), 1u);
    EXPECT_EQ(g_codeMnemonics[0].code, 143411.0);
}

} // namespace

namespace {

// The default library on a new device: every file that is missing is put in place and reads back whole,
// a file the surveyor has (here his own point codes) stays as it is.
TEST_F(LibraryFiles, TheDefaultLibraryFillsOnlyTheMissingFilesAndLoadsWhole) {
    // One own code is enough to tell the surveyor's file from the default one, which would bring
    // other points.
    Write("work.pnt", Codes({7}));
    ASSERT_TRUE(PutDefaultLibraryFiles(kFolder));
    EXPECT_EQ(root.ReadFile("Program Files/Quarno/work.pnt"), Codes({7}));
    EXPECT_FALSE(std::filesystem::exists(root.HostPath("Program Files/Quarno/UseWork.lin")));

    LoadWorkCodes(kFolder);
    ASSERT_TRUE(LoadSymbolLibrary(kFolder));
    ASSERT_TRUE(LoadCodeMnemonics(kFolder));
    ASSERT_EQ(g_workPointCodes.size(), 1u);
    ASSERT_GE(g_workLineCodes.size(), 5u);
    EXPECT_EQ(g_workLineCodes[0].GetName(), CString(L"围墙"));
    EXPECT_EQ(LineSymbolKind(141100), 1) << "a wall is a plain solid line";
    EXPECT_EQ(LineSymbolKind(141101), -10) << "a building is an area";
    EXPECT_EQ(LineSymbolKind(204201), 3) << "a bank is the first line symbol";
    EXPECT_EQ(g_nLastLineSymbol, 3);
    double code = 0.0;
    ASSERT_TRUE(FindMnemonicCode(g_codeMnemonics, L"wq", code));
    EXPECT_EQ(code, 141100.0);
    // Every code has its mnemonic; every default point code its symbol.
    const std::string points = DefaultWorkPointFile();
    for (const FeatureCodeRecord &r : ParseCodeTable(points)) {
        bool mnemonic = false;
        for (const CodeMnemonic &m : g_codeMnemonics)
            mnemonic = mnemonic || m.code == r.code;
        EXPECT_TRUE(mnemonic) << r.code;
        bool symbol = false;
        for (const PointSymbolRecord &s : ParsePointSymbols(DefaultPointSymbolFile()))
            symbol = symbol || (s.word[0] == 0 && s.word[1] * 10000 + s.word[2] == int(r.code));
        EXPECT_TRUE(symbol) << r.code;
    }
}

} // namespace
