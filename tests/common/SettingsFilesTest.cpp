// The four settings files against golden files typed from their layouts (tests/data/common).
#include "SettingsTestSupport.h"

#include "common/CProfileFile.h"
#include "common/SettingsLayouts.h"

#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One folder in two forms: kSettingsFolder as the loaders and savers take it, with a backslash at
// its end because the file name is joined on directly, and kRelativeFolder as the path under the
// temporary root. Both have to name the same place, or a planted file would not be found by its
// loader.
const wchar_t *kSettingsFolder = L"\\Program Files\\Quarno\\Project\\测试\\";
const char *kRelativeFolder = "Program Files/Quarno/Project/测试/";

// The records that the golden files hold.
CSystemRecord GoldenSystemRecord() {
    // These values have to match the golden esystem.sys line by line: the record is compared with
    // what the loader reads, and the bytes the saver makes of it are compared with the file.
    CSystemRecord r;
    r.szIniFile = L"\\Program Files\\Quarno\\Project\\测试\\测试.ini";
    r.szLastSaveName = L"P12";
    r.szDataFile = L"测试.dat";
    r.szGraphFile = L"\\Program Files\\Quarno\\Project\\测试\\Graph\\测试.map";
    r.nGPSOEMType = 5;
    r.Port = 2;
    r.nComMode = 1;
    r.nInputCom = 7;
    r.BaudNum = L"115200";
    return r;
}

CSystemParam GoldenSystemParam() {
    // szHeader is left as constructed. The loader never fills it, so a test that compares a loaded
    // record has to bring the header of one side into line first.
    CSystemParam r;
    r.nFixLevel = 1;
    r.nRadioFormat = 3;
    r.nGAngle = 15;
    r.nUseAntHgt = 1;
    r.szdRoverAntH = 1.8;
    r.nSaveType = 4;
    r.nAutoSaveTime = 2;
    r.nSmoothSecond = 10;
    r.szdAutoSaveDis = 2.5;
    // -1 is the lowest number this key takes; -2 is refused as out of range.
    r.nShowSurveyPoint = -1;
    r.nAsCondition = 1;
    r.nAntHgtType = 2;
    r.szdSourceAntHgt = 1.75;
    r.GSMMODE = 2;
    r.GSMSendTimeInterval = 7;
    r.GSMSendDisInterval = 1000.0;
    r.nLinkMode = 2;
    r.nWorkMode = 1;
    r.nAdjustAntType = 1;
    r.nPlaneNihe = 0;
    r.nCurveNihe = 2;
    r.nDisplayType = 0;
    r.CodeSaveType = 1;
    // A negative zone with a half hour, so that a lost sign or a lost fraction shows in the
    // comparison.
    r.dTimeZone = -3.5;
    r.nBaseShowRef = 1;
    r.dBaseShowRefx = 2558123.4375;
    r.dBaseShowRefy = 435678.901;
    r.dBaseShowRefh = 12.345;
    r.dRmshLimit = 0.1;
    r.dRmsvLimit = 0.2;
    r.nPDOPLimit = 1;
    r.dPDOPLimit = 6.0;
    r.nUseBack = 1;
    r.szBackBmpfile = L"\\Program Files\\Quarno\\Project\\测试\\底图.bmp";
    r.dMapEast = 435000.0;
    r.dMapNorth = 2558000.0;
    r.nBlMode = 3;
    r.strMapPath = L"\\Program Files\\Quarno\\Project\\测试\\Graph\\测试.map";
    r.strDataPath = L"测试.dat";
    return r;
}

CCoordSysParam GoldenCoordSysParam() {
    CCoordSysParam r;
    r.szHeader = L"Quarno 坐标参数";
    r.nCoord = 1;
    r.nTouYin = 2;
    r.nDifang = 1;
    r.nSevenPar = 1;
    r.szdCenter = 114.0;
    r.szlTx = -100;
    r.szlTy = 500000;
    r.szdTk = 0.9996;
    r.szdTlon = 0.5;
    r.szdTHigh = 50.0;
    r.szdDa = 6378137.0;
    r.szdDf = 298.257223563;
    r.ProjectLat = 22.5;
    r.szddx = -95.1234;
    r.szddy = 10.5;
    r.szddz = 77.7;
    // The values here use up to ten decimals, as many as WriteDouble puts out. 0.0000048481 is
    // therefore written whole and parses back to the same double, which is what lets the records
    // be compared with plain equality. An eleventh decimal would be rounded away in the file.
    r.szdWx = 0.0000048481;
    r.szdWy = -0.0000024241;
    r.szdWz = 0.000001212;
    r.szddK = 0.0000035;
    r.szdCx1 = -12.345;
    r.szdCy1 = 67.89;
    r.szdCa1 = 0.0001;
    r.szdCk1 = 1.000025;
    r.nNiheMode = 1;
    r.szdNiheA0 = 1.1;
    r.szdNiheA1 = 2.2;
    r.szdNiheA2 = 3.3;
    r.szdNiheA3 = 4.4;
    r.szdNiheA4 = 5.5;
    r.szdNiheA5 = 6.6;
    r.szdNiheX0 = 2558000.0;
    r.szdNiheY0 = 435000.0;
    r.szConF = L"\\Program Files\\Quarno\\Project\\测试\\控制点.cot";
    r.szdBasePX = -2327615.667;
    r.szdBasePY = 5387713.407;
    r.szdBasePH = 2488978.42;
    r.szdBaseLat = 23.07115488;
    r.szdBaseLon = 113.21556238;
    // szdBaseHgt and szdBaseH have to differ: the shorter name begins the longer one, and with
    // equal values a lookup that took the wrong line would go unnoticed.
    r.szdBaseHgt = 35.0;
    r.szdBaseX = 2558000.125;
    r.szdBaseY = 435000.2;
    r.szdBaseH = 35.3;
    r.UseNum = 3;
    r.szdCorrectionX = 0.012;
    r.szdCorrectionY = -0.034;
    r.szdCorrectionH = 0.056;
    r.szBaseStationID = L"基站01";
    // Pointers to the fifteen fields in the order Sx, Sy, Sh for 0 to 4, so that the loop gives
    // each a value of its own: szdSx0 gets 1, szdSh0 gets 3 and szdSh4 gets 15. Two fields
    // exchanged in the layout would then show up. The loop bound has to match the length of this
    // list.
    double *source[] = {&r.szdSx0, &r.szdSy0, &r.szdSh0, &r.szdSx1, &r.szdSy1,
                        &r.szdSh1, &r.szdSx2, &r.szdSy2, &r.szdSh2, &r.szdSx3,
                        &r.szdSy3, &r.szdSh3, &r.szdSx4, &r.szdSy4, &r.szdSh4};
    for (int i = 0; i < 15; ++i)
        *source[i] = i + 1;
    return r;
}

// The display defaults of a new job, as the decimal colour values of the layout give them.
CGraphSettings GoldenGraphSettings() {
    CGraphSettings r;
    // One colour for each layer, in layer order. If kMapLayerCount grew without a new entry here,
    // the missing colour would silently be 0 instead of failing to compile.
    const int colours[kMapLayerCount] = {0,        0,     65535,    255,   16711935, 8355839,
                                         16776960, 65535, 16711680, 65535, 65280,    65280};
    for (int layer = 0; layer < kMapLayerCount; ++layer) {
        r.nLayerVisible[layer] = 1;
        r.nLayerColor[layer] = colours[layer];
    }
    r.GpsBarColor = 6956042;
    r.GpsBarFont = 1;
    r.ToolBarOperation = r.ToolBarDraw = r.ToolBarEdit = 1;
    r.ToolBarGps = 0;
    r.EndOsnap = r.MinOsnap = r.LineOsnapMid = r.LineOsnapVer = 0;
    r.FenFu = 100;
    r.ZoomTimes = 1.5;
    r.MisPoint = r.ThreePoint = 1;
    r.Scale = r.bCorner = 0;
    r.bInformation = r.bSurveyTrack = 1;
    r.dstartx = r.dstarty = 0.0;
    r.fscale = 1.0;
    r.bDrawPtNum = r.bCheckPower = 0;
    r.nAutoSave = 1;
    return r;
}

// A record of every field changed from the golden one, to see which fields a load leaves alone.
CSystemParam OtherSystemParam() {
    CSystemParam r;
    r.szHeader = L"keep";
    // 77 is a mark: a field that still holds it after a load was left alone, and one that does not
    // was filled by the loader. With their keys missing, nFixLevel keeps its mark while nLinkMode
    // and GSMMODE receive defaults.
    r.nFixLevel = 77;
    r.nLinkMode = 77;
    r.GSMMODE = 77;
    r.GSMSendTimeInterval = 77;
    r.GSMSendDisInterval = 77.0;
    r.dTimeZone = 5.75; // Nepal: a zone no default holds
    r.dPDOPLimit = 77.0;
    r.nDisplayType = 77;
    r.strMapPath = L"keep.map";
    r.szBackBmpfile = L"keep.bmp";
    return r;
}

class SettingsFilesTest : public ::testing::Test {
protected:
    // The savers do not create folders, so without this step the saves would fail. GoogleTest
    // builds a new fixture for each test, which makes the root fresh each time as well.
    void SetUp() override { root.MakeFolder(kRelativeFolder); }
    // Returns the raw bytes, so a wrong line end or a wrong code page counts as a difference too.
    std::string Saved(const char *name) const { return root.ReadFile(std::string(kRelativeFolder) + name); }
    // Copies a golden file from the test data into the folder where the loaders look for it.
    void PutGolden(const char *name) const {
        root.WriteFile(std::string(kRelativeFolder) + name, ReadDataFile(name));
    }
    void Put(const char *name, const std::string &bytes) const {
        root.WriteFile(std::string(kRelativeFolder) + name, bytes);
    }

    platform::testing::TempDeviceRoot root;
    // Collects the message boxes so that a test can count and read them; an empty list shows that
    // a load or save stayed silent.
    platform::testing::ScriptedMessageBox boxes;
    CProfileFile file;
};

// A data file that cannot be read is named here, instead of showing up as a puzzling mismatch in
// the comparisons that follow.
TEST_F(SettingsFilesTest, GoldenFilesAreReadable) {
    for (const char *name : {"esystem.sys", "job.ini", "job.par", "job.sys"})
        EXPECT_FALSE(ReadDataFile(name).empty()) << name;
}

TEST_F(SettingsFilesTest, ConstructedGraphSettingsAreTheNewJobDisplayDefaults) {
    // Keys missing from job.sys leave the record as it was, so these constructed values are what a
    // fresh record keeps after loading a short file.
    EXPECT_EQ(CGraphSettings(), GoldenGraphSettings());
}

// Whole files are compared, which fixes key order, blank lines, number format and line ends at
// once. A change to a layout therefore needs the same change in its golden file.
TEST_F(SettingsFilesTest, SaversWriteTheGoldenBytes) {
    ASSERT_TRUE(file.SaveSystem(kSettingsFolder, L"esystem.sys", GoldenSystemRecord()));
    EXPECT_EQ(Saved("esystem.sys"), ReadDataFile("esystem.sys"));
    ASSERT_TRUE(file.SaveSystemPar(kSettingsFolder, L"job.ini", GoldenSystemParam()));
    EXPECT_EQ(Saved("job.ini"), ReadDataFile("job.ini"));
    ASSERT_TRUE(file.SaveCoordPar(kSettingsFolder, L"job.par", GoldenCoordSysParam()));
    EXPECT_EQ(Saved("job.par"), ReadDataFile("job.par"));
    ASSERT_TRUE(file.SaveGraphPar(kSettingsFolder, L"job.sys", GoldenGraphSettings()));
    EXPECT_EQ(Saved("job.sys"), ReadDataFile("job.sys"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SettingsFilesTest, LoadersReadTheGoldenFilesIntoTheirRecords) {
    for (const char *name : {"esystem.sys", "job.ini", "job.par", "job.sys"})
        PutGolden(name);

    CSystemRecord system;
    // Moved off the golden "115200" first, so the comparison shows that the loader replaces what
    // the record held.
    system.BaudNum = L"1";
    ASSERT_TRUE(file.LoadSystem(kSettingsFolder, L"esystem.sys", system));
    EXPECT_EQ(system, GoldenSystemRecord());

    // Starting from the marked record shows that each 77 is overwritten by its key in the file.
    CSystemParam par = OtherSystemParam();
    ASSERT_TRUE(file.LoadSystemPar(kSettingsFolder, L"job.ini", par));
    CSystemParam expectedPar = GoldenSystemParam();
    expectedPar.szHeader = L"keep"; // line 1 is never read back
    EXPECT_EQ(par, expectedPar);

    CCoordSysParam coord;
    coord.szHeader = L"keep";
    ASSERT_TRUE(file.LoadCoordPar(kSettingsFolder, L"job.par", coord));
    CCoordSysParam expectedCoord = GoldenCoordSysParam();
    expectedCoord.szHeader = L"keep";
    EXPECT_EQ(coord, expectedCoord);

    CGraphSettings graph;
    // A constructed record already equals the golden one, so a loader that read nothing would
    // pass. Moving layer 9 and fscale away first makes the comparison depend on the file.
    graph.nLayerVisible[9] = 0;
    graph.fscale = 3.0;
    ASSERT_TRUE(file.LoadGraphPar(kSettingsFolder, L"job.sys", graph));
    EXPECT_EQ(graph, GoldenGraphSettings());

    EXPECT_TRUE(boxes.Shown().empty());
    // The object keeps no section list after the loads, so the keys of one file are not left
    // behind for a later lookup.
    EXPECT_TRUE(file.GetSections().empty());
}

TEST_F(SettingsFilesTest, EveryFileReadsBackWhatWasWritten) {
    CSystemRecord system = GoldenSystemRecord();
    // An empty text goes out as "szLastSaveName=" with nothing behind it and has to read back as
    // empty.
    system.szLastSaveName = L"";
    CSystemRecord systemBack;
    ASSERT_TRUE(file.SaveSystem(kSettingsFolder, L"esystem.sys", system));
    ASSERT_TRUE(file.LoadSystem(kSettingsFolder, L"esystem.sys", systemBack));
    EXPECT_EQ(systemBack, system);

    CSystemParam par = OtherSystemParam();
    // Choices the dialogs can make, not the 77 that stands for a value a load must leave alone.
    par.nFixLevel = 1;
    par.nLinkMode = 2;
    par.GSMMODE = 3;
    par.nDisplayType = 0;
    CSystemParam parBack;
    ASSERT_TRUE(file.SaveSystemPar(kSettingsFolder, L"job.ini", par));
    ASSERT_TRUE(file.LoadSystemPar(kSettingsFolder, L"job.ini", parBack));
    // The loader never fills szHeader, so parBack still has the constructed one; the expected
    // record is brought to that before the comparison.
    par.szHeader = L"";
    EXPECT_EQ(parBack, par);

    CCoordSysParam coord = GoldenCoordSysParam();
    CCoordSysParam coordBack;
    ASSERT_TRUE(file.SaveCoordPar(kSettingsFolder, L"job.par", coord));
    ASSERT_TRUE(file.LoadCoordPar(kSettingsFolder, L"job.par", coordBack));
    coordBack.szHeader = coord.szHeader;
    EXPECT_EQ(coordBack.szdBaseH, 35.3); // not the value of szdBaseHgt
    EXPECT_EQ(coordBack.szdBaseHgt, 35.0);
    EXPECT_EQ(coordBack.szlTy, 500000);
    EXPECT_EQ(coordBack, coord);

    CGraphSettings graph;
    graph.nLayerVisible[9] = 0;   // LayerJJ
    graph.nLayerColor[9] = 12345; // LayerColorJJ
    graph.Scale = 1;
    // These fractions are exact in binary and short in decimal, so writing and parsing them gives
    // back the same numbers.
    graph.fscale = 0.125;
    graph.dstartx = 435000.5;
    graph.dstarty = 2558000.25;
    graph.nAutoSave = 9;
    CGraphSettings graphBack;
    ASSERT_TRUE(file.SaveGraphPar(kSettingsFolder, L"job.sys", graph));
    ASSERT_TRUE(file.LoadGraphPar(kSettingsFolder, L"job.sys", graphBack));
    EXPECT_EQ(graphBack, graph);
}

TEST_F(SettingsFilesTest, MissingFileShowsTheLoadersMessageAndKeepsTheRecord) {
    struct Case {
        const char *name;
        // std::function rather than a function pointer, because the loads capture their records by
        // reference and a plain pointer cannot hold a capturing lambda.
        std::function<BOOL()> load;
        const wchar_t *message;
    };
    CSystemRecord system = GoldenSystemRecord();
    CSystemParam par = GoldenSystemParam();
    CCoordSysParam coord = GoldenCoordSysParam();
    CGraphSettings graph = GoldenGraphSettings();
    // Set off the default of 1, so that a loader which reset the record on failure would be
    // caught.
    graph.nAutoSave = 4;
    const Case cases[] = {
        {"esystem", [&] { return file.LoadSystem(kSettingsFolder, L"esystem.sys", system); },
         L"Read Sys file failed!"},
        {"ini", [&] { return file.LoadSystemPar(kSettingsFolder, L"job.ini", par); },
         L"Read Status Par file failed!"},
        {"par", [&] { return file.LoadCoordPar(kSettingsFolder, L"job.par", coord); },
         L"Read Par file failed!"},
        {"sys", [&] { return file.LoadGraphPar(kSettingsFolder, L"job.sys", graph); },
         L"Read Par file failed!"},
    };
    for (const Case &c : cases) {
        // The boxes add up over the loads, so they are cleared for each case; otherwise the count
        // of one would fail from the second case on.
        boxes.Clear();
        EXPECT_FALSE(c.load()) << c.name;
        const auto shown = boxes.Shown();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].text, c.message) << c.name;
        EXPECT_EQ(shown[0].Buttons(), MB_OK) << c.name;
    }
    EXPECT_EQ(system, GoldenSystemRecord());
    EXPECT_EQ(par, GoldenSystemParam());
    EXPECT_EQ(coord, GoldenCoordSysParam());
    EXPECT_EQ(graph.nAutoSave, 4);
}

TEST_F(SettingsFilesTest, EmptyFolderAndNameFailLikeAMissingFile) {
    CSystemRecord system = GoldenSystemRecord();
    // Folder and name join to an empty path, which Load refuses, so the outcome is one message and
    // an unchanged record.
    EXPECT_FALSE(file.LoadSystem(L"", L"", system));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(system, GoldenSystemRecord());
}

// The savers report failure through their result alone. Unlike the loaders they show no message,
// so the caller has to check the result and tell the user.
TEST_F(SettingsFilesTest, SaveThatCannotCreateTheFileFailsWithoutAMessage) {
    EXPECT_FALSE(file.SaveSystem(L"\\Missing\\", L"esystem.sys", GoldenSystemRecord()));
    EXPECT_FALSE(file.SaveSystemPar(L"\\Missing\\", L"job.ini", GoldenSystemParam()));
    EXPECT_FALSE(file.SaveCoordPar(L"\\Missing\\", L"job.par", GoldenCoordSysParam()));
    EXPECT_FALSE(file.SaveGraphPar(L"\\Missing\\", L"job.sys", GoldenGraphSettings()));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SettingsFilesTest, SystemFileWithOnlyItsHeaderChangesNothing) {
    // A header with no keys is still a file that loads: the call succeeds, and the missing keys
    // leave their fields as they were.
    Put("esystem.sys", "\r\n[System]\r\n");
    CSystemRecord system = GoldenSystemRecord();
    ASSERT_TRUE(file.LoadSystem(kSettingsFolder, L"esystem.sys", system));
    EXPECT_EQ(system, GoldenSystemRecord());
}

TEST_F(SettingsFilesTest, SystemFileKeysAreFoundInAnyOrderAmongUnknownOnes) {
    // The keys come in another order than the record's fields, and Extra belongs to no field. The
    // fields without a line here have to keep their golden values.
    Put("esystem.sys", "[System]\r\nExtra=1\r\nBaudNum=9600\r\nPort=1\r\nszIniFile=\\a\\b.ini\r\n");
    CSystemRecord system = GoldenSystemRecord();
    ASSERT_TRUE(file.LoadSystem(kSettingsFolder, L"esystem.sys", system));
    CSystemRecord expected = GoldenSystemRecord();
    expected.BaudNum = L"9600";
    expected.Port = 1;
    expected.szIniFile = L"\\a\\b.ini";
    EXPECT_EQ(system, expected);
}

TEST_F(SettingsFilesTest, SystemParFileFillsItsDefaultsForMissingKeys) {
    // nGAngle is the one key present, so the marks in the record show which fields have a default
    // for a missing key: dTimeZone goes from 5.75 to 8, while nFixLevel keeps its 77.
    Put("job.ini", "\r\n\r\n[System Par]\r\nnGAngle=10\r\n");
    CSystemParam par = OtherSystemParam();
    ASSERT_TRUE(file.LoadSystemPar(kSettingsFolder, L"job.ini", par));
    EXPECT_EQ(par.nGAngle, 10);
    EXPECT_EQ(par.GSMMODE, 0);
    EXPECT_EQ(par.GSMSendTimeInterval, 5);
    EXPECT_EQ(par.GSMSendDisInterval, 1000.0);
    EXPECT_EQ(par.nLinkMode, 1);
    EXPECT_EQ(par.dTimeZone, 8.0);
    EXPECT_EQ(par.dPDOPLimit, 5.0);
    EXPECT_EQ(par.nDisplayType, 1);
    // The default is an empty text, so a picture name left in the record by an earlier load
    // disappears when the key is missing.
    EXPECT_EQ(par.szBackBmpfile, L"");
    // Keys without a default keep the record's value.
    EXPECT_EQ(par.nFixLevel, 77);
    EXPECT_EQ(par.strMapPath, L"keep.map");
}

TEST_F(SettingsFilesTest, CoordParFileDefaultsOnlyProjectLat) {
    Put("job.par", "\r\n\r\n[TouYin Par]\r\nnCoord=2\r\n");
    CCoordSysParam coord = GoldenCoordSysParam();
    ASSERT_TRUE(file.LoadCoordPar(kSettingsFolder, L"job.par", coord));
    CCoordSysParam expected = GoldenCoordSysParam();
    expected.nCoord = 2;
    // The golden 22.5 has to fall to 0, so a reused record does not carry an old value over when
    // the file lacks this key. The other fields keep what they held.
    expected.ProjectLat = 0.0;
    EXPECT_EQ(coord, expected);
}

TEST_F(SettingsFilesTest, GraphFileWithOnlyItsFirstSectionLeavesTheRestAlone) {
    const std::string golden = ReadDataFile("job.sys");
    // Cuts the golden text just before the [ToolBar Par] header, which keeps the layer keys and
    // drops the sections from there on.
    Put("job.sys", golden.substr(0, golden.find("[ToolBar Par]")));
    CGraphSettings graph;
    // These four are set off their defaults, so a default filled in for a missing section would
    // show. Layer 3 is the counterpart: it is set to 0 and has to come back as 1 from the file.
    graph.ToolBarGps = 1;
    graph.LineOsnapVer = 1;
    graph.ZoomTimes = 2.0;
    graph.nAutoSave = 7;
    graph.nLayerVisible[3] = 0;
    ASSERT_TRUE(file.LoadGraphPar(kSettingsFolder, L"job.sys", graph));
    EXPECT_EQ(graph.nLayerVisible[3], 1);
    EXPECT_EQ(graph.ToolBarGps, 1);
    EXPECT_EQ(graph.LineOsnapVer, 1);
    EXPECT_EQ(graph.ZoomTimes, 2.0);
    EXPECT_EQ(graph.nAutoSave, 7);
}

// A number that is not one (letters, "nan", "1e999", nothing) or that no field of its kind can mean (a
// projection scale of 0 or 1e12, a view origin of 1e18 m) is not taken: the key reads as a missing key,
// and one message names the file, the key, what it held and the value used. A line too long for any key
// is read only up to its bound, and the keys after it are still found.
TEST_F(SettingsFilesTest, NumbersThatCannotBeMeantAreReportedAndTheDefaultIsUsed) {
    // name picks the loader, file the golden text to change, key and value the line to spoil, and
    // used is the printed form of the number the loader has to end up with.
    struct Case {
        const char *name;
        const char *file;
        const char *key;
        const char *value;
        const wchar_t *used;
    } cases[] = {
        {"par", "job.par", "szdTk", "1e999", L"1"},   {"par", "job.par", "szdTk", "nan", L"1"},
        {"par", "job.par", "szdTk", "0", L"1"},       {"par", "job.par", "szdTk", "1e12", L"1"},
        {"par", "job.par", "szdTk", "abc", L"1"},     {"par", "job.par", "szdCenter", "", L"114"},
        {"sys", "job.sys", "dstartx", "1e999", L"0"}, {"sys", "job.sys", "dstarty", "1e18", L"0"},
        {"sys", "job.sys", "FenFu", "x100", L"100"},  {"ini", "job.ini", "dTimeZone", "-inf", L"8"},
        {"ini", "job.ini", "nGAngle", "1.5", L"0"},   {"ini", "job.ini", "dTimeZone", "1e20", L"8"},
        {"ini", "job.ini", "dTimeZone", "-13", L"8"}, {"ini", "job.ini", "szdRoverAntH", "1e20", L"0"},
        {"sys", "job.sys", "fscale", "0", L"1"},      {"sys", "job.sys", "fscale", "-5", L"1"},
        {"sys", "job.sys", "fscale", "1e300", L"1"},  {"sys", "job.sys", "ZoomTimes", "1", L"1.5"},
        {"sys", "job.sys", "nAutoSave", "0", L"1"},
    };
    for (const Case &c : cases) {
        std::string text = ReadDataFile(c.file);
        // The line feed in front and the '=' behind tie the search to a whole key at the start of
        // its line, so a longer key that ends in the same letters is not hit.
        const std::string key = std::string("\n") + c.key + "=";
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << c.key;
        const std::size_t start = at + key.size();
        // Replaces just the value, from behind the '=' up to the CR, and leaves the line end
        // whole. With the empty value the number is deleted and "szdCenter=" remains.
        text.replace(start, text.find('\r', start) - start, c.value);
        Put(c.file, text);
        boxes.Clear();
        CCoordSysParam coord;
        // szdCenter has no default of its own in the loader, so a refused number leaves what the
        // record held. The 114 set here is therefore the value that the message has to give as
        // used.
        coord.szdCenter = 114.0;
        CGraphSettings graph;
        CSystemParam par;
        // The file names are plain ASCII, so widening them byte by byte gives the right text; the
        // folder already ends in a backslash.
        const CString path =
            CString(kSettingsFolder) + CString(std::wstring(c.file, c.file + std::strlen(c.file)));
        double shown = 0.0;
        if (std::string(c.name) == "par") {
            ASSERT_TRUE(file.LoadCoordPar(kSettingsFolder, L"job.par", coord));
            shown = std::string(c.key) == "szdTk" ? coord.szdTk : coord.szdCenter;
        } else if (std::string(c.name) == "sys") {
            ASSERT_TRUE(file.LoadGraphPar(kSettingsFolder, L"job.sys", graph));
            const std::string key = c.key;
            // The chain mixes whole numbers and doubles. Its common type is double, so each field
            // arrives in shown in a form that the one format below can print.
            shown = key == "dstartx"     ? graph.dstartx
                    : key == "dstarty"   ? graph.dstarty
                    : key == "fscale"    ? graph.fscale
                    : key == "ZoomTimes" ? graph.ZoomTimes
                    : key == "nAutoSave" ? graph.nAutoSave
                                         : graph.FenFu;
        } else {
            ASSERT_TRUE(file.LoadSystemPar(kSettingsFolder, L"job.ini", par));
            const std::string key = c.key;
            shown = key == "dTimeZone"      ? par.dTimeZone
                    : key == "szdRoverAntH" ? par.szdRoverAntH
                                            : par.nGAngle;
        }
        // %.10g drops trailing zeros: 1.0 gives "1" and 1.5 gives "1.5", which is also how the
        // message prints the value.
        EXPECT_EQ(FormatString(L"%.10g", shown), c.used) << c.key << "=" << c.value;
        const auto boxesShown = boxes.Shown();
        ASSERT_EQ(boxesShown.size(), 1u) << c.key << "=" << c.value;
        // The message quotes the value as the file held it, so "nan" stands there unchanged, and
        // for an empty value nothing stands between the '=' and the arrow.
        const CString expected =
            FormatString(L"设置文件%s中的数值无效,已改用默认值:\n%s=%s → %s\n请检查!", path,
                         CString(std::wstring(c.key, c.key + std::strlen(c.key))),
                         CString(std::wstring(c.value, c.value + std::strlen(c.value))), c.used);
        EXPECT_EQ(boxesShown[0].text, expected);
        EXPECT_EQ(boxesShown[0].Icon(), UINT(MB_ICONWARNING));
    }
}

TEST_F(SettingsFilesTest, TheGoldenFilesAreTakenWithoutAMessage) {
    for (const char *name : {"esystem.sys", "job.ini", "job.par", "job.sys"})
        PutGolden(name);
    CSystemRecord system;
    CSystemParam par;
    CCoordSysParam coord;
    CGraphSettings graph;
    ASSERT_TRUE(file.LoadSystem(kSettingsFolder, L"esystem.sys", system));
    ASSERT_TRUE(file.LoadSystemPar(kSettingsFolder, L"job.ini", par));
    ASSERT_TRUE(file.LoadCoordPar(kSettingsFolder, L"job.par", coord));
    ASSERT_TRUE(file.LoadGraphPar(kSettingsFolder, L"job.sys", graph));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SettingsFilesTest, ALineLongerThanAnyKeyIsReadOnlyToItsBound) {
    std::string text = ReadDataFile("job.sys");
    // find gives the start of the header, and adding the header's own length moves to the first
    // byte behind it. The long line thus becomes the first of its section, with the true keys
    // after it.
    const std::size_t at = text.find("[Other Par]\r\n") + std::string("[Other Par]\r\n").size();
    // 1 << 20 makes 1048576 letters, far beyond the 4096 that may be read of them.
    text.insert(at, "Junk=" + std::string(1 << 20, 'A') + "\r\n");
    Put("job.sys", text);
    CString junk;
    // No record has a field for Junk, so it is read through LoadFile directly, inside the
    // callback, while the section list is still filled.
    ASSERT_TRUE(file.LoadFile(CString(kSettingsFolder) + L"job.sys", [&](CProfileFile &in) {
        EXPECT_TRUE(in.GetString(L"Other Par", L"Junk", junk));
    }));
    // The lower limit shows that the value is cut and not dropped, the upper one that the cut
    // really takes place.
    EXPECT_GT(junk.GetLength(), 1000);
    EXPECT_LE(junk.GetLength(), 4096);
    CGraphSettings graph;
    // Set off the golden 1, so the equality below holds only if the key is still read from the
    // file with the long line in it.
    graph.nAutoSave = 7;
    ASSERT_TRUE(file.LoadGraphPar(kSettingsFolder, L"job.sys", graph));
    EXPECT_EQ(graph, GoldenGraphSettings());
}

} // namespace

// Every key name of the four files changed by one byte (each of its bytes in turn, one bit of it or its
// letter case flipped, a blank put before its '='), or made the name of another key of its section: the key
// is not read without a word, its reader names it in one message and reads every other key. A key line of
// another name beside every key of the section, a key in other letters, a section of another letter case,
// and a file that holds fewer keys and nothing else (written by hand), are read without a word.
TEST_F(SettingsFilesTest, AKeyNameChangedByOneByteIsNamed) {
    // The boxes its reader shows.
    const auto read = [&](const char *name, const std::string &bytes) {
        Put(name, bytes);
        boxes.Clear();
        CSystemRecord system;
        CSystemParam par;
        CCoordSysParam coord;
        CGraphSettings graph;
        // The results of the loaders are not looked at, because what counts here is which messages
        // appear; their texts are returned in the order shown.
        if (std::strcmp(name, "esystem.sys") == 0)
            file.LoadSystem(kSettingsFolder, L"esystem.sys", system);
        else if (std::strcmp(name, "job.ini") == 0)
            file.LoadSystemPar(kSettingsFolder, L"job.ini", par);
        else if (std::strcmp(name, "job.par") == 0)
            file.LoadCoordPar(kSettingsFolder, L"job.par", coord);
        else
            file.LoadGraphPar(kSettingsFolder, L"job.sys", graph);
        std::vector<CString> shown;
        for (const auto &box : boxes.Shown())
            shown.push_back(box.text);
        return shown;
    };
    // Read with one message that names the key as a damaged one.
    const auto said = [&](const char *name, const std::string &bytes, const std::string &key) {
        const std::vector<CString> shown = read(name, bytes);
        // The key has to stand between a line feed and the arrow. Without the line feed a message
        // about a longer key with the same ending would pass as well.
        return shown.size() == 1u && shown[0].Find(L"键名已损坏") >= 0 &&
               shown[0].Find(L"\n" + CString(std::wstring(key.begin(), key.end())) + L" → ") >= 0;
    };
    // Picks the key names from the layout that belongs to the file; a name that is none of the
    // first three falls through to the graph layout.
    const auto namesOf = [](const char *name) {
        if (std::strcmp(name, "esystem.sys") == 0)
            return KeyNamesOf(SystemFileLayout());
        if (std::strcmp(name, "job.ini") == 0)
            return KeyNamesOf(SystemParFileLayout());
        if (std::strcmp(name, "job.par") == 0)
            return KeyNamesOf(CoordParFileLayout());
        return KeyNamesOf(GraphParFileLayout());
    };
    for (const char *name : {"esystem.sys", "job.ini", "job.par", "job.sys"}) {
        SCOPED_TRACE(name);
        const std::string golden = ReadDataFile(name);
        // The untouched file has to load silently first, otherwise a message further down could
        // not be put down to the damage.
        EXPECT_TRUE(read(name, golden).empty());
        const SettingsKeyNames names = namesOf(name);
        int keys = 0;
        // Steps from one LF to the next, so each round looks at the line behind it. A key line is
        // one whose '=' comes before its CR; headers and blank lines fail that check and are
        // skipped.
        for (std::size_t line = golden.find('\n'); line != std::string::npos;
             line = golden.find('\n', line + 1)) {
            const std::size_t start = line + 1, equals = golden.find('=', start),
                              end = golden.find('\r', start);
            if (equals == std::string::npos || equals > end)
                continue;
            ++keys;
            const std::string key = golden.substr(start, equals - start);
            std::vector<std::string> forms;
            // For a letter, 0x01 gives a neighbouring character ('n' becomes 'o') and 0x20 flips
            // the case ('n' becomes 'N'). A key of four letters such as Port thus yields eight
            // damaged files, and the blank before the '=' adds a ninth.
            for (std::size_t at = start; at < equals; ++at)
                for (const char flip : {'\x01', '\x20'}) {
                    std::string damaged = golden;
                    damaged[at] = char(damaged[at] ^ flip);
                    forms.push_back(damaged);
                }
            // insert changes the string it is called on, so it works on a copy; golden has to stay
            // whole for the next form.
            forms.push_back(std::string(golden).insert(equals, " "));
            // Every form found damaged; every eleventh also read, as the program reads it.
            for (std::size_t f = 0; f < forms.size(); ++f) {
                const std::string &damaged = forms[f];
                bool found = false;
                for (const auto &[section, key2] : KeysOfDamagedLines(damaged, names))
                    found = found || key2 == key;
                // The conditions are evaluated in order, so the file is written and loaded just
                // for f = 0, 11, 22 and so on. Since every key has a form 0, each gets at least
                // one full load, while the direct check covers all its forms.
                EXPECT_TRUE(found && (f % 11 != 0 || said(name, damaged, key)))
                    << golden.substr(start, end - start) << " -> " << damaged.substr(start, end - start);
            }
        }
        // A floor on the keys seen, so that a walk which recognises no key lines cannot pass
        // without having tested anything.
        EXPECT_GT(keys, 8);
    }
    // One byte that makes a key another key of its section: the key the program wrote is not there.
    std::string twice = ReadDataFile("job.ini");
    // find gives the LF, so + 1 is the first letter of the name. With 'd' in place of 'n' the line
    // reads dPDOPLimit, a key that then stands twice, while nPDOPLimit is gone.
    twice[twice.find("\nnPDOPLimit=") + 1] = 'd';
    EXPECT_TRUE(said("job.ini", twice, "nPDOPLimit"));

    // Written by hand: the first two keys and the last.
    EXPECT_TRUE(
        read("job.ini", "\r\n\r\n[System Par]\r\nnFixLevel=1\r\nnRadioFormat=3\r\nstrDataPath=a.dat\r\n")
            .empty());
    EXPECT_TRUE(read("esystem.sys", "\r\n[System]\r\nPort=1\r\n").empty());
    // Beside every key: another key, a key behind a blank the lookup finds.
    for (const std::string &extra : {std::string("Foo=1\r\n"), std::string(" Port=3\r\n")}) {
        std::string beside = ReadDataFile("esystem.sys");
        // "[System]" and CR LF are 10 bytes long, so the extra line goes in directly behind the
        // header, ahead of the file's own keys.
        beside.insert(beside.find("[System]\r\n") + 10, extra);
        EXPECT_TRUE(read("esystem.sys", beside).empty()) << extra;
    }
    // A key in other letters and a section of another letter case are other names: not read, not said.
    EXPECT_TRUE(read("job.ini", "\r\n\r\n[System Par]\r\nnfixlevel=1\r\nstrDataPath=a.dat\r\n").empty());
    EXPECT_TRUE(read("job.ini", "\r\n\r\n[system par]\r\nnFixLevel=1\r\nstrDataPath=a.dat\r\n").empty());
    // A header one byte off: its keys are said.
    EXPECT_TRUE(said("job.ini", "\r\n\r\n[System Pat]\r\nnFixLevel=1\r\n", "nFixLevel"));
}

// Every whole-number key of the four files given a number of 60 digits (beyond any 32-bit number), and the
// keys whose values are choices, switches or counts given one just beyond them: refused and reported with
// the key, not read as the largest number or as a choice no dialog has. The value just inside is taken.
TEST_F(SettingsFilesTest, EveryWholeNumberKeyRefusesANumberItCannotMean) {
    // Loads into records that are dropped on return, since the result and the boxes are what the
    // test needs. The four calls must return the same type, because the lambda's return type is
    // deduced from them.
    const auto load = [&](const char *name) {
        CSystemRecord system;
        CSystemParam par;
        CCoordSysParam coord;
        CGraphSettings graph;
        if (std::strcmp(name, "esystem.sys") == 0)
            return file.LoadSystem(kSettingsFolder, L"esystem.sys", system);
        if (std::strcmp(name, "job.ini") == 0)
            return file.LoadSystemPar(kSettingsFolder, L"job.ini", par);
        if (std::strcmp(name, "job.par") == 0)
            return file.LoadCoordPar(kSettingsFolder, L"job.par", coord);
        return file.LoadGraphPar(kSettingsFolder, L"job.sys", graph);
    };
    // The refusals of the file with the key's value replaced: the texts of the boxes shown.
    const auto refusals = [&](const char *name, const std::string &key, const std::string &value) {
        std::string text = ReadDataFile(name);
        // find gives the LF in front of the key; the key's length plus 2 steps over that LF, the
        // name and the '='. For Port this is 6 bytes on, at the first byte of the value.
        const std::size_t start = text.find("\n" + key + "=") + key.size() + 2;
        text.replace(start, text.find('\r', start) - start, value);
        Put(name, text);
        boxes.Clear();
        // A refused number does not fail the load: the result stays TRUE and the box alone tells
        // of it, so a caller that checks only the result will not notice.
        EXPECT_TRUE(load(name));
        std::vector<CString> shown;
        for (const auto &box : boxes.Shown())
            shown.push_back(box.text);
        return shown;
    };
    const std::string sixtyDigits(60, '9');
    int keys = 0;
    for (const char *name : {"esystem.sys", "job.ini", "job.par", "job.sys"}) {
        const std::string golden = ReadDataFile(name);
        for (std::size_t line = golden.find('\n'); line != std::string::npos;
             line = golden.find('\n', line + 1)) {
            const std::size_t equals = golden.find('=', line), end = golden.find('\r', line + 1);
            if (equals == std::string::npos || equals > end)
                continue;
            // line is the LF itself here, so the name begins one further on and is equals - line -
            // 1 bytes long.
            const std::string key = golden.substr(line + 1, equals - line - 1);
            const std::string value = golden.substr(equals + 1, end - equals - 1);
            // A text (the baud rate is one, of digits) or a decimal number is no whole-number key.
            if (key == "BaudNum" || value.empty() ||
                value.find_first_not_of("-0123456789") != std::string::npos)
                continue;
            ++keys;
            const std::vector<CString> shown = refusals(name, key, sixtyDigits);
            ASSERT_EQ(shown.size(), 1u) << name << " " << key;
            // The message shortens the 60 digits, so the search is for the key, its '=' and the
            // leading nines followed by the ellipsis, not for the whole number.
            EXPECT_GE(
                shown[0].Find(CString(std::wstring(key.begin(), key.end())) + L"=999999999999999999999999…"),
                0)
                << name << " " << key;
        }
    }
    // Counted over all four files together; the floor shows that the filter above has not skipped
    // the keys it is meant to let through.
    EXPECT_GT(keys, 60);
    // beyond lies outside the range of the key and inside is still taken. nGAngle ends at 60, so
    // 61 is refused; nShowSurveyPoint begins at -1, so -2 is refused. FenFu is tried with
    // 2147483648, one above the largest signed 32-bit number. A range changed in a layout needs
    // its row changed here.
    const struct {
        const char *file, *key, *beyond, *inside;
    } cases[] = {
        {"esystem.sys", "nGPSOEMType", "6", "1"},
        {"esystem.sys", "Port", "256", "2"},
        {"esystem.sys", "nInputCom", "256", "9"},
        {"job.ini", "nRadioFormat", "4", "0"},
        {"job.ini", "nGAngle", "61", "60"},
        {"job.ini", "nAsCondition", "4", "3"},
        {"job.ini", "GSMMODE", "-1", "3"},
        {"job.ini", "nAntHgtType", "3", "0"},
        {"job.ini", "nCurveNihe", "101", "2"},
        {"job.ini", "nShowSurveyPoint", "-2", "-1"},
        {"job.par", "nCoord", "5", "4"},
        {"job.par", "UseNum", "4", "0"},
        {"job.par", "szlTy", "2000000000", "-100"},
        {"job.sys", "LayerJJ", "2", "0"},
        {"job.sys", "FenFu", "2147483648", "160"},
        {"job.sys", "bDrawPtNum", "5", "4"},
        {"job.sys", "EndOsnap", "-1", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        // Each call starts again from the golden file, so the number refused here is not in the
        // text that the next check loads.
        EXPECT_EQ(refusals(c.file, c.key, c.beyond).size(), 1u) << c.beyond;
        EXPECT_TRUE(refusals(c.file, c.key, c.inside).empty()) << c.inside;
    }
}
