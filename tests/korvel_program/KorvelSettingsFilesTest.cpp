// Korvel's three settings files: a first start writes them byte for byte as their layouts give them
// (golden files in tests/data/korvel), reads of missing keys take the files' defaults, and closing writes
// the naming back.
#include "KorvelProgramTest.h"
#include "korvel/record/CJobStore.h"
#include "korvel/res/KorvelResources.h"
#include "platform/CodePage.h"
#include "platform/testing/FullCard.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using korvel_test::KorvelProgram;

// Binary mode keeps each CR LF as it stands, which the byte-for-byte comparisons rely on. The
// stream is not checked after opening: a golden file that cannot be opened comes back as an empty
// string, so it shows as a mismatch against a written file.
std::string Golden(const char *name) {
    std::ifstream in(std::string(SUITE_TEST_DATA) + "/korvel/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A job store on a fresh root with the default job's paths.
struct StoreOnRoot {
    // Leaves the store with its paths set and the job folder made, but with no settings file on
    // the root. A test writes the files it wants to read first, and a load without one meets a
    // missing file.
    StoreOnRoot() {
        korvel::RegisterResources(); // the files' messages come from the string table
        store.SetProgramInfo(L"2009.01.06", L"\\SystemCF");
        store.SetSystemFilePath(L"\\SystemCF\\kvsys.sys");
        store.SetProjectFiles(L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
        root.MakeFolder("SystemCF/Jobs/vemla");
    }
    // Members are built in this order before the constructor's body runs and torn down in reverse,
    // so the root and the scripted message boxes are there for the store's whole life.
    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    CJobStore store;
};

// The test takes no step of its own before looking at the disk: the fixture's start has to produce
// the files, the two job folders and the title.
TEST_F(KorvelProgram, AFirstStartWritesTheThreeSettingsFilesByteForByte) {
    EXPECT_EQ(m_root.ReadFile("SystemCF/kvsys.sys"), Golden("kvsys.sys"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs"), Golden("vemla.kvs"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva"), Golden("vemla.kva"));
    for (const char *folder : {"SystemCF/Jobs/vemla/data", "SystemCF/Jobs/vemla/result"})
        EXPECT_TRUE(std::filesystem::is_directory(m_root.HostPath(folder))) << folder;
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Korvel<vemla.xyh>"));
}

// Ties the golden bytes to the loading code. Some values in the files differ from what a missing
// key reads as: here nDisplayType is 0, szdCk1 is 0.0 and the base station is "0000", while
// MissingKeysReadAsTheFilesDefaults expects 1, 1.0 and "XXXX". The two sets must not be merged.
TEST(KorvelSettings, TheGoldenFilesReadBackAsTheNewJobValues) {
    StoreOnRoot s;
    s.root.WriteFile("SystemCF/Jobs/vemla/vemla.kvs", Golden("vemla.kvs"));
    s.root.WriteFile("SystemCF/Jobs/vemla/vemla.kva", Golden("vemla.kva"));
    korvel::CSystemParam read, defaults;
    s.store.DefaultSystemPar(defaults);
    ASSERT_TRUE(s.store.LoadSystemPar(read));
    EXPECT_EQ(read.nComBaud, defaults.nComBaud);
    EXPECT_EQ(read.dRmshLimit, 0.1);
    EXPECT_EQ(read.nDisplayType, 0);
    EXPECT_EQ(read.szLastPtCode, CString(L"00000000"));
    korvel::CCoordSysParam coord;
    ASSERT_TRUE(s.store.LoadCoordPar(coord));
    EXPECT_EQ(coord.szDatum, CString(L"北京-54"));
    EXPECT_EQ(coord.szlTy, 500000);
    EXPECT_EQ(coord.szdCk1, 0.0);
    EXPECT_EQ(coord.szBaseStationID, CString(L"0000"));
    EXPECT_TRUE(s.boxes.Shown().empty());
}

// Saves and loads through the same store, so the write and read sides must agree on each key. The
// values 31.25, 1.5 and 0.0 are exact in binary and short in decimal, which lets the test compare
// with equality instead of a tolerance.
TEST(KorvelSettings, TheProjectionLatitudeComesBackAlthoughItsKeysDiffer) {
    StoreOnRoot s;
    korvel::CCoordSysParam written;
    s.store.DefaultCoordPar(written);
    written.szdProjectLat = 31.25;
    written.szdKAnh2 = 1.5;
    written.szdTlon = 0.0;
    ASSERT_TRUE(s.store.SaveCoordPar(written));
    korvel::CCoordSysParam read;
    ASSERT_TRUE(s.store.LoadCoordPar(read));
    EXPECT_EQ(read.szdProjectLat, 31.25);
    EXPECT_EQ(read.szdKAnh2, 1.5);
    EXPECT_EQ(read.szdTlon, 0.0);
}

TEST(KorvelSettings, MissingKeysReadAsTheFilesDefaults) {
    StoreOnRoot s;
    // A project file without "[KVRecSave Par]" and without nDisplayType; a parameter file with only the
    // ellipsoid's constants; a system file without its project path.
    s.root.WriteFile("SystemCF/Jobs/vemla/vemla.kvs", "\r\n[General Par]\r\nnPort=2\r\n");
    s.root.WriteFile("SystemCF/Jobs/vemla/vemla.kva", "\r\n[TuoQiu Par]\r\nszdDa=6378140.0\r\n");
    s.root.WriteFile("SystemCF/kvsys.sys", "\r\n[System]\r\nszDataFile=line1.xyh\r\n");
    korvel::CSystemParam param;
    // The record is filled with values that no default has, so the test can tell a default that
    // was put in from a field that was left alone: 77 must become 5 and "x" must become empty.
    param.nPtType = 77;
    param.szAfterName = L"x";
    ASSERT_TRUE(s.store.LoadSystemPar(param));
    EXPECT_EQ(param.nPort, 2);
    EXPECT_EQ(param.nPtType, 5);
    EXPECT_TRUE(param.szAfterName.IsEmpty());
    EXPECT_EQ(param.nDisplayType, 1);
    EXPECT_EQ(param.nTimeZone, 8);
    EXPECT_EQ(param.szVersion, CString(L"2009.01.06"));

    korvel::CCoordSysParam coord;
    // Seeded for the opposite rule to the one for nPtType: the file gives szdDa but no szdDf, and
    // the load must leave this figure standing.
    coord.szdDf = 298.257;
    ASSERT_TRUE(s.store.LoadCoordPar(coord));
    EXPECT_EQ(coord.szdDa, 6378140.0);
    EXPECT_EQ(coord.szdDf, 298.257); // the ellipsoid keeps what it had
    EXPECT_EQ(coord.szDatum, CString(L"北京-54"));
    EXPECT_EQ(coord.szdCk1, 1.0);
    EXPECT_EQ(coord.szBaseStationID, CString(L"XXXX"));

    CSystemFiles files;
    ASSERT_TRUE(s.store.LoadSystem(files));
    // No project path: no job is named (the start-up says so and opens the default job).
    EXPECT_TRUE(files.szIniFile.IsEmpty());
    EXPECT_EQ(files.szDataFile, CString(L"line1.xyh"));
    EXPECT_EQ(files.szLastSaveName, CString(L"0"));
    EXPECT_EQ(files.names.szLastZName, CString(L"Z1"));
}

// Covers one failing read and one failing write on the same store. The read fails because the
// project file was never written, and nPort must still be 2 afterwards. The boxes are then checked
// in the order of the two calls.
TEST(KorvelSettings, AFileThatCannotBeReadOrWrittenShowsItsMessageAndKeepsTheRecord) {
    StoreOnRoot s;
    korvel::CSystemParam param;
    param.nPort = 2;
    EXPECT_FALSE(s.store.LoadSystemPar(param));
    EXPECT_EQ(param.nPort, 2);
    // The parameter file's path is a folder: it cannot be written.
    s.root.MakeFolder("SystemCF/Jobs/vemla/vemla.kva");
    korvel::CCoordSysParam coord;
    EXPECT_FALSE(s.store.SaveCoordPar(coord));
    const auto shown = s.boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, CString(L"读取kvs文件错误,请检查错误!"));
    // A folder standing at the path does not count as an existing file: the message is the "创建"
    // one, not the "写入" one that AFullCardSaysWhetherTheFileCouldNotBeMadeOrNotBeWrittenOver
    // expects for a file already there.
    EXPECT_EQ(shown[1].text, CString(L"创建kva文件错误,请检查错误!"));
}

TEST(KorvelSettings, AFullCardSaysWhetherTheFileCouldNotBeMadeOrNotBeWrittenOver) {
    // A file that was there keeps its bytes and its failure says "写入…"; one that was not there is not
    // made and says "创建…".
    const struct {
        // Each row pairs a file with the call that saves it and both messages it can give. The
        // path must be the one StoreOnRoot hands to the store, or the old file would be laid down
        // somewhere the save never looks.
        const char *file;
        std::function<BOOL(CJobStore &)> save;
        const wchar_t *create;
        const wchar_t *write;
    } cases[] = {
        {"SystemCF/kvsys.sys", [](CJobStore &st) { return st.SaveSystem(CSystemFiles()); },
         L"创建kvsys.sys文件错误,请检查!", L"写入kvsys.sys文件错误,请检查!"},
        {"SystemCF/Jobs/vemla/vemla.kvs",
         [](CJobStore &st) { return st.SaveSystemPar(korvel::CSystemParam()); },
         L"创建kvs文件错误,请检查错误!", L"写入kvs文件错误,请检查错误!"},
        {"SystemCF/Jobs/vemla/vemla.kva",
         [](CJobStore &st) { return st.SaveCoordPar(korvel::CCoordSysParam()); },
         L"创建kva文件错误,请检查错误!", L"写入kva文件错误,请检查错误!"},
    };
    for (const auto &c : cases) {
        for (const bool there : {true, false}) {
            SCOPED_TRACE(std::string(c.file) + (there ? " there" : " not there"));
            // A new root and store for each of the six rounds, so that no file from an earlier
            // round is left and the box list holds just this save's message.
            StoreOnRoot s;
            if (there)
                s.root.WriteFile(c.file, "[System]\r\nold=1\r\n");
            {
                // The full card lasts for this block alone: the old file is written before it and
                // the disk is looked at after it is gone.
                platform::testing::FullCard card(0);
                EXPECT_FALSE(c.save(s.store));
            }
            const auto shown = s.boxes.Shown();
            // Must stop the test on a mismatch, because the next check indexes the list. That also
            // ends the remaining rounds.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, CString(there ? c.write : c.create));
            if (there)
                EXPECT_EQ(s.root.ReadFile(c.file), "[System]\r\nold=1\r\n");
            else
                EXPECT_FALSE(std::filesystem::exists(s.root.HostPath(c.file)));
        }
    }
}

TEST_F(KorvelProgram, ClosingWritesTheNamingAndTheAffixesBack) {
    // The braces fill the last J, Z and F names in that order, and "P9" becomes the last saved
    // name. The 1.5 and the 1 are passed along but not checked below.
    m_frame->GetJobStore().LoadPointNaming({L"J7", L"Z3", L"12"}, L"P9", 1.5, 1);
    // The first string is read back as szAfterName and the second as szBeferName.
    m_frame->GetJobStore().SetSessionStrings(L"A1", L"B2");
    Close();
    // A second store that shares nothing in memory with the frame's, so the values can reach it
    // through the files alone.
    CJobStore reader;
    reader.SetSystemFilePath(L"\\SystemCF\\kvsys.sys");
    reader.SetProjectFiles(L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
    CSystemFiles files;
    ASSERT_TRUE(reader.LoadSystem(files));
    EXPECT_EQ(files.szLastSaveName, CString(L"P9"));
    EXPECT_EQ(files.names.szLastJName, CString(L"J7"));
    EXPECT_EQ(files.names.szLastFName, CString(L"12"));
    korvel::CSystemParam param;
    ASSERT_TRUE(reader.LoadSystemPar(param));
    EXPECT_EQ(param.szAfterName, CString(L"A1"));
    EXPECT_EQ(param.szBeferName, CString(L"B2"));
}

// The trailing digits are counted up as a number, so leading zeros go: "K007" gives "K8", and
// "A09" gives "A10" by carrying. A name without digits gets the step itself appended, "Pt" with 7
// giving "Pt7". The twenty nines are beyond a 64-bit integer, so the sum cannot go through one.
TEST(KorvelSettings, PointNamesAdvanceByTheirTrailingNumber) {
    const struct {
        const wchar_t *name;
        int step;
        const wchar_t *expected;
    } cases[] = {{L"Pt", 1, L"Pt1"},
                 {L"Pt", 7, L"Pt7"},
                 {L"A09", 1, L"A10"},
                 {L"K007", 1, L"K8"},
                 {L"12", 2, L"14"},
                 {L"J99", 1, L"J100"},
                 // A long run of digits goes on counting instead of overflowing.
                 {L"P99999999999999999999", 1, L"P100000000000000000000"},
                 {L"L12345678901234567890123", 7, L"L12345678901234567890130"},
                 {L"000", 1, L"1"}};
    for (const auto &c : cases) {
        // A copy, because the call changes the name in place.
        CString name = c.name;
        EXPECT_TRUE(CJobStore::IncrementPointName(name, c.step));
        EXPECT_EQ(name, CString(c.expected)) << c.name;
    }
}

} // namespace
