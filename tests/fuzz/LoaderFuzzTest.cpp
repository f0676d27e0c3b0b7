// Mutated files for every loader of the shared code and Korvel's file formats, through the harness of
// FuzzHarness.h; the sanitizer stage runs this program. (Korvel's settings files, read by its job store,
// have their own program in tests/fuzz_korvel.)
#include "common/CProfileFile.h"
#include "common/CSystemRecord.h"
#include "geodesy/CKnownPointFile.h"
#include "geodesy/PairFiles.h"
#include "korvel/job/PointFile.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/library/NumberedLibrary.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CText.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/SymbolLibrary.h"
#include "mapmodel/ui/CDib.h"
#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/CMemFile.h"
#include "platform/CodePage.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "points/CReceiverState.h"
#include "points/SurveyPointFile.h"
#include "receiver/CLineFramer.h"
#include "receiver/CReceiverParser.h"
#include "receiver/CReceiverParserFront.h"
#include "receiver/ReceiverLineKind.h"
#include "receiver/ReceiverRecordGrammar.h"
#include "tests/ReceiverRecords.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/receiver/FakeDecodeContext.h"

#include <gtest/gtest.h>

#include <time.h>

#include <cmath>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using fuzzing::Fuzz;
using fuzzing::ReadBytes;

std::string MapBytes(const CMapEntityStore &store, const CSurveyPointArray &points) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CMapFile::Write(ar, store, points);
    ar.Close();
    return file.Data();
}

TEST(LoaderFuzz, MapFiles) {
    platform::testing::EnsureOffscreenApp();
    CMapEntityStore seedStore;
    auto line = std::make_unique<CLine>();
    line->m_start = {1000, 1000, 0};
    line->m_end = {1100, 1050, 0};
    line->m_nFlags = 1;
    seedStore.Add(std::move(line));
    auto text = std::make_unique<CText>();
    text->m_dEast = 1010;
    text->m_dNorth = 1010;
    text->m_dHeight = 2;
    text->m_strText = L"注记";
    text->m_nFlags = 1;
    seedStore.Add(std::move(text));
    CSurveyPointArray seedPoints;
    const std::string seed = MapBytes(seedStore, seedPoints);

    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 240, 320);
    dc.SelectObject(&bitmap);
    Fuzz("map", {seed}, [&](const std::string &bytes) {
        CMapEntityStore store;
        CSurveyPointArray points;
        {
            CMemFile file(bytes);
            CArchive ar(&file, CArchive::load);
            CMapFile::Read(ar, store, points, false);
        }
        // The view a map opens with is one that can be drawn and moved.
        ASSERT_LE(std::fabs(g_dMapLeft), kMaxViewCoordinate);
        ASSERT_LE(std::fabs(g_dMapTop), kMaxViewCoordinate);
        // A map that opens draws in bounded time at a close zoom (1 mm a pixel) and saves again.
        g_dMapScale = 0.001;
        g_viewWindow = {g_dMapLeft, g_dMapLeft + 0.24, g_dMapTop - 0.32, g_dMapTop};
        for (int type = 1; type <= 7; ++type)
            for (int i = 0; i <= store.GetLastIndex(type); ++i)
                if (CMapEntity *e = store.GetEntity(type, i))
                    e->Draw(&dc, MapDrawNormal);
        MapBytes(store, points);
    });
}

TEST(LoaderFuzz, SettingsFiles) {
    platform::testing::TempDeviceRoot root;
    root.MakeFolder("job");
    std::vector<std::string> seeds;
    for (const char *name : {"esystem.sys", "job.ini", "job.par", "job.sys"})
        seeds.push_back(ReadBytes(fs::path(SUITE_TEST_DATA) / "common" / name));
    // A file that cannot be read is reported in a message box, answered here.
    platform::testing::ScriptedMessageBox boxes;
    Fuzz("settings", seeds, [&](const std::string &bytes) {
        boxes.Clear();
        root.WriteFile("job/file.txt", bytes);
        CProfileFile file;
        CSystemRecord system;
        CSystemParam param;
        CCoordSysParam coords;
        CGraphSettings graph;
        file.LoadSystem(L"\\job", L"file.txt", system);
        file.LoadSystemPar(L"\\job", L"file.txt", param);
        file.LoadCoordPar(L"\\job", L"file.txt", coords);
        file.LoadGraphPar(L"\\job", L"file.txt", graph);
        // What is taken is a number that its field can mean.
        ASSERT_GE(coords.szdTk, kMinProjectionScale);
        ASSERT_LE(coords.szdTk, kMaxProjectionScale);
        ASSERT_LE(std::fabs(graph.dstartx), kMaxViewCoordinate);
        ASSERT_LE(std::fabs(graph.dstarty), kMaxViewCoordinate);
        for (double value :
             {param.szdRoverAntH, param.dTimeZone, coords.szdCenter, coords.szdDa, graph.fscale})
            ASSERT_TRUE(std::isfinite(value));
    });
}

TEST(LoaderFuzz, SymbolAndCodeTables) {
    std::string points(14 * 3, '\0'), lines(16 * 2, '\0'), codes(32 * 2, '\0');
    points[12] = points[13] = char(0xFF);
    lines[0] = char(0xE9);
    lines[1] = 0x03; // 1001: a solid base line
    lines[2] = 10;
    for (std::size_t i = 0; i < codes.size(); i += 32)
        codes.replace(i, 6, "131100");
    const std::string mnemonics = "KZD,111000\r\nGCD,131100\r\n";
    Fuzz("tables", {points, lines, codes, mnemonics}, [](const std::string &bytes) {
        ParsePointSymbols(bytes);
        LineSymbolLibrary library;
        SHORT last = 0;
        ParseLineSymbols(bytes, library, last);
        for (const FeatureCodeRecord &record : ParseCodeTable(bytes))
            ASSERT_TRUE(record.layer >= 0 && record.layer < kMapLayerCount);
        ParseCodeMnemonics(bytes);
    });
}

TEST(LoaderFuzz, BitmapsAndWorldFiles) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    // A 2 x 2 bitmap of 24 bits and its world file.
    std::string bmp = "BM";
    const unsigned char header[] = {70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,  0, 2, 0,
                                    0,  0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 16, 0, 0, 0,
                                    0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0, 0, 0};
    bmp.append(reinterpret_cast<const char *>(header), sizeof header);
    bmp.append(16, '\x7F');
    const std::string world = "0.5\r\n0\r\n0\r\n-0.5\r\n1000.25\r\n2000.25\r\n";
    Fuzz("bitmap", {bmp, world}, [&](const std::string &bytes) {
        CDib dib;
        dib.LoadBitmapFile(bytes);
        root.WriteFile("image.tfw", bytes);
        dib.ReadWorldFile(L"\\image.tfw");
    });
}

TEST(LoaderFuzz, SurveyDataKnownPointsAndPointPairs) {
    platform::testing::TempDeviceRoot root;
    const std::string survey = "P1,1,2,3,4,5,6,7,8,9,10,11,12,13,\r\nP2,a,b\r\n";
    const std::string known = "K1,1000.0,2000.0,10.0,x\r\nK2,1,2\n";
    std::vector<std::string> seeds = {survey, known};
    for (const char *pairs : {"geodesy/helmert4.fou", "geodesy/helmert7.sev"})
        seeds.push_back(ReadBytes(fs::path(SUITE_TEST_DATA) / pairs));
    Fuzz("survey", seeds, [&](const std::string &bytes) {
        FormatSurveyPointRows(ParseSurveyPointRows(bytes));
        root.WriteFile("knowdata.dat", bytes);
        CKnownPointFile file;
        file.SetFileName(L"\\knowdata.dat");
        file.Load();
        // The point pairs of the parameter computations, read and written back.
        for (const auto read : {&geodesy::ReadFourPairFile, &geodesy::ReadSevenPairFile}) {
            geodesy::PairFileContent content;
            if (read(L"\\knowdata.dat", content))
                geodesy::WritePairFile(L"\\pairs.txt", content.rows);
        }
    });
}

TEST(LoaderFuzz, ReceiverStreams) {
    // Real receivers' captures and a stream of odd line ends; every line framed goes to its decoder.
    std::vector<std::string> seeds = {"$GPGGA,1,2\r\n$GPGSV,1\n\n\r\r#REFSTATIONA,1*00\r\n"};
    for (const char *capture : {"receiver/hemi.log", "receiver/novatel-valid.log", "receiver/polarx2.log"})
        seeds.push_back(ReadBytes(fs::path(SUITE_TEST_DATA) / capture));
    Fuzz("receiver", seeds, [](const std::string &bytes) {
        FakeDecodeContext context;
        context.nReceiverType = bytes.empty() ? 0 : BYTE(bytes.back()) % 8;
        CReceiverParser parser(context);
        CGnssSolution solution;
        receiver::CLineFramer framer;
        std::size_t at = 0;
        while (at < bytes.size()) {
            bool complete = framer.BeginLine(BYTE(bytes[at++]));
            while (!complete && at < bytes.size())
                complete = framer.Append(BYTE(bytes[at++]));
            ASSERT_LE(framer.Line().GetLength(), receiver::CLineFramer::kMaxLine + 1);
            if (complete)
                DecodeReceiverLine(parser, ClassifyReceiverLine(framer.Line().str(), context.nReceiverType),
                                   framer.Line(), solution);
            // Only positions on the earth are taken.
            ASSERT_TRUE(CReceiverParser::PositionOnEarth(solution.dLat, solution.dLon, solution.dHgt));
            ASSERT_TRUE(
                CReceiverParser::PositionOnEarth(solution.dBaseLat, solution.dBaseLon, solution.dBaseHgt));
        }
    });
}

// A GGA sentence cut short inside its height and glued onto the next sentence, with the glued text's
// checksum right when summed from the first '$' across the second: the sum covers no whole record.
std::string GluedGgaWhoseSumHolds() {
    return receiver_framings::Sentence(
        "GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,50.060,M,-18.$GPRMC,"
        "092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A");
}

// Korvel's receiver front: every line the framer makes goes through DispatchLine as bytes into one state
// and as its code page 936 text into another. Both states come out the same; only positions on the earth
// are taken; the GGA kept for the network upload is always one whole sentence of the grammar.
TEST(LoaderFuzz, KorvelReceiverFront) {
    std::vector<std::string> seeds = {"$GPGGA,1,2\r\n$GPZDA,1\n\n\r\r#REFSTATIONA,1*00\r\n",
                                      GluedGgaWhoseSumHolds() + "\r\n"};
    for (const char *capture : {"receiver/hemi.log", "receiver/novatel-valid.log", "receiver/polarx2.log"})
        seeds.push_back(ReadBytes(fs::path(SUITE_TEST_DATA) / capture));
    platform::testing::ScriptedMessageBox boxes;
    Fuzz("receiver_front", seeds, [](const std::string &bytes) {
        CReceiverParserFront asBytes, asText;
        CReceiverState bytesState, textState;
        receiver::CLineFramer framer;
        framer.Feed(reinterpret_cast<const BYTE *>(bytes.data()), bytes.size(), [&] {
            int code = 0;
            asBytes.DispatchLine(framer.LineView(), &bytesState, &code);
            asText.DispatchLine(platform::FromGbk(framer.LineView()), &textState, &code);
        });
        for (const CReceiverState *state : {&bytesState, &textState}) {
            ASSERT_TRUE(CReceiverParser::PositionOnEarth(state->dLat, state->dLon, state->dHgt));
            ASSERT_TRUE((state->dBaseX == 0.0 && state->dBaseY == 0.0 && state->dBaseZ == 0.0) ||
                        CReceiverParser::EarthCentredOnEarth(state->dBaseX, state->dBaseY, state->dBaseZ));
        }
        EXPECT_EQ(bytesState.dLat, textState.dLat);
        EXPECT_EQ(bytesState.dLon, textState.dLon);
        EXPECT_EQ(bytesState.dHgt, textState.dHgt);
        EXPECT_EQ(bytesState.nYear * 10000 + bytesState.nMonth * 100 + bytesState.nDay,
                  textState.nYear * 10000 + textState.nMonth * 100 + textState.nDay);
        EXPECT_EQ(asBytes.CheckedGga(), asText.CheckedGga());
        const std::string &gga = asBytes.CheckedGga();
        if (!gga.empty()) {
            ASSERT_EQ(gga.rfind("$GPGGA", 0), 0u) << gga;
            ASSERT_EQ(WholeReceiverRecordLength(std::string_view(gga)), gga.size()) << gga;
        }
    });
}

// Korvel's stake-out files (".ptb" and ".xyh" point libraries, ".lnb" lines, ".cnb" stakes, the screens'
// result files) and the tower files beside the stakes: read, written back with their unread lines, and
// the written bytes read again.
TEST(LoaderFuzz, KorvelStakeAndTowerFiles) {
    using namespace stakefiles;
    const std::vector<std::string> seeds = {
        "0,A,2500100.5,500200.25,12,c,\r\n0,B,1,2,3,00000000,\r\n",
        "J1,0.0000,0.0000,1.0000,00000000,J2,30.0000,40.0000,2.0000,00000000,500.0000\r\n",
        "Z1,100.0000,200.0000,10.0000,c,0.0000\r\nZ2,130.0000,240.0000,11.0000,c,50.0000\r\n",
        "Z1, 1.0000, 2.0000, 3.0000, c, 0.0000, 5.00000000, 0.78539816\r\n", "R1,1.0000,2.0000,3.0000,c\r\n"};
    Fuzz("korvel-stake", seeds, [](const std::string &bytes) {
        for (PointFileFormat format : {PointFileFormat::Ptb, PointFileFormat::Xyh}) {
            const StakePointRows points = ReadStakePointRows(bytes, format);
            std::string again = StakePointFileBytes(points.rows, format);
            pointlib::AppendUnread(again, points.unread);
            EXPECT_EQ(ReadStakePointRows(again, format).rows.size(), points.rows.size());
            for (const StakePointRow &row : points.rows)
                StakePointOfRow(row);
        }
        const StakeLines lines = ReadStakeLines(bytes);
        StakeLineFileBytes(lines.lines);
        const StakeRows stakes = ReadStakeRows(bytes);
        EXPECT_EQ(ReadStakeRows(StakeFileBytes(StakesOf(stakes.rows))).rows.size(), stakes.rows.size());
        StakeRowsOfLines(lines);
        ReadResultPoints(bytes);
        const TowerFile towers = ReadTowerFile(bytes);
        EXPECT_EQ(ReadTowerFile(TowerFileBytes(towers.towers)).towers.size(), towers.towers.size());
    });
}

// Korvel's numbered coordinate library and the files it imports (point, record and control-point
// files), and the library written back with its unread lines.
TEST(LoaderFuzz, KorvelNumberedLibrary) {
    const std::vector<std::string> seeds = {
        "1,A,2500100.125,500200.250,12.000,c\r\n4,B,1.000,2.000,3.000,\r\n",
        "P1,100.000,200.000,30.000,184,1.800,5,0,0\r\n", "K1,1000.0,2000.0,10.0,x\r\n"};
    Fuzz("korvel-library", seeds, [](const std::string &bytes) {
        const std::vector<std::string> lines = numlib::CutLines(bytes);
        for (numlib::FileKind kind : {numlib::FileKind::PointFile, numlib::FileKind::Library,
                                      numlib::FileKind::RecordFile, numlib::FileKind::ControlPoints}) {
            std::vector<CNumberedLibraryPoint> rows;
            pointlib::UnreadLines unread;
            for (const std::string &line : lines) {
                CNumberedLibraryPoint row;
                if (numlib::ParseLine(line, kind, int(rows.size()), row))
                    rows.push_back(row);
                else {
                    unread.numbers.push_back(int(unread.numbers.size()) + 1);
                    unread.bytes.push_back(line);
                }
            }
            numlib::LibraryBytes(rows, unread);
        }
    });
}

// Korvel's point file, where every design package's storage records its points: the lines as the job
// store reads them back and writes them again.
TEST(LoaderFuzz, KorvelPointFileOfTheDesignPackages) {
    const std::vector<std::string> seeds = {
        "P1,2560000.125,500000.500,11.000,,1.500,0.010,0.020,9,1.5,FIX,08:05:03,2009-1-6,1,0,0,0,0.000,0,0,"
        "0.000,,0.000,,,0.000,,0.000,0.000,,,,\r\nP2,1,2,3\r\n\r\ntail"};
    Fuzz("korvel-pointfile", seeds, [](const std::string &bytes) {
        const korvel::JobFileLines lines = korvel::SplitJobFile(bytes);
        ASSERT_LE(lines.readEnd, bytes.size());
        CSurveyRecord reused;
        for (const CString &line : lines.lines) {
            const CSurveyRecord record = korvel::ParsePointFileLine(line);
            korvel::ReadPointFileLine(line, reused);
            korvel::ParsePointFileLine(korvel::FormatPointFileLine(record));
        }
    });
}

} // namespace
