// Mutated files for every loader: each loader gets the kept corpus (tests/data/fuzz/<loader>/, the cases
// that once hung or crashed) and small valid seeds, then mutations of them chosen by a fixed random
// sequence for a bounded time (SUITE_FUZZ_SECONDS per loader, 3 by default). No input may crash (the
// sanitizer stage runs this program), throw past the loader or take more than a few seconds of processor
// time; each input is written to the test output folder before it runs, so the one that broke a run can
// be kept.
#include "common/CProfileFile.h"
#include "common/CSystemRecord.h"
#include "geodesy/CKnownPointFile.h"
#include "geodesy/PairFiles.h"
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
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "points/SurveyPointFile.h"
#include "receiver/CLineFramer.h"
#include "receiver/CReceiverParser.h"
#include "receiver/ReceiverLineKind.h"
#include "tests/receiver/FakeDecodeContext.h"

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

double BudgetSeconds() {
    const char *env = std::getenv("SUITE_FUZZ_SECONDS");
    const double seconds = env ? std::atof(env) : 3.0;
    return seconds > 0 ? seconds : 3.0;
}

// The longest one input may take (processor time), generous for the sanitizers.
constexpr double kInputLimitSeconds = 5.0;

std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path &path, const std::string &bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string> Corpus(const std::string &loader) {
    std::vector<std::string> inputs;
    const fs::path folder = fs::path(SUITE_TEST_DATA) / "fuzz" / loader;
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files)
        inputs.push_back(ReadBytes(file));
    return inputs;
}

// One to four mutations: flipped bits, boundary values in bytes and in 16- and 32-bit words, inserted,
// removed and repeated runs, a cut, and a splice with another input.
std::string Mutate(std::string bytes, const std::vector<std::string> &others, std::mt19937 &random) {
    const auto pick = [&](std::size_t n) { return n ? std::size_t(random() % n) : 0; };
    static const unsigned kWords[] = {0,      1,      0x7F,       0x80,        0xFF,       0x7FFF,
                                      0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
    const int count = 1 + int(random() % 4);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = pick(bytes.size() + 1);
        switch (random() % 9) {
        case 0:
            if (!bytes.empty())
                bytes[pick(bytes.size())] ^= char(1u << (random() % 8));
            break;
        case 1:
            if (!bytes.empty())
                bytes[pick(bytes.size())] = char(kWords[pick(5)]);
            break;
        case 2:
        case 3: {
            const unsigned word = kWords[pick(std::size(kWords))];
            const std::size_t width = random() % 2 ? 2 : 4;
            for (std::size_t k = 0; k < width && at + k < bytes.size(); ++k)
                bytes[at + k] = char((word >> (8 * k)) & 0xFF);
            break;
        }
        case 4:
            bytes.insert(at, std::string(1 + pick(16), char(random())));
            break;
        case 5:
            bytes.erase(at, pick(32) + 1);
            break;
        case 6:
            if (at < bytes.size())
                bytes.insert(at, bytes.substr(at, pick(64) + 1));
            break;
        case 7:
            bytes.resize(pick(bytes.size() + 1));
            break;
        default:
            if (!others.empty()) {
                const std::string &other = others[pick(others.size())];
                bytes = bytes.substr(0, at) + other.substr(std::min(at, other.size()));
            }
            break;
        }
    }
    return bytes;
}

// Runs the loader over the corpus, the seeds and their mutations for the time budget.
void Fuzz(const std::string &loader, std::vector<std::string> seeds,
          const std::function<void(const std::string &)> &load) {
    std::vector<std::string> inputs = Corpus(loader);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    ASSERT_FALSE(inputs.empty());
    const fs::path last = fs::path(std::getenv("SUITE_TEST_OUTPUT") ? std::getenv("SUITE_TEST_OUTPUT")
                                                                    : fs::temp_directory_path().string()) /
                          "fuzz" / (loader + ".last");
    std::mt19937 random(18);
    // The budget is time on the clock, so that a loaded machine runs fewer inputs, not longer.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(BudgetSeconds());
    int runs = 0;
    for (std::size_t i = 0; runs == 0 || std::chrono::steady_clock::now() < end; ++i, ++runs) {
        const std::string input =
            i < inputs.size() ? inputs[i] : Mutate(inputs[random() % inputs.size()], inputs, random);
        WriteBytes(last, input);
        const double start = ThreadSeconds();
        try {
            load(input);
        } catch (const CException &) {
            // A refused file: the loader's own way of saying so.
        }
        const double took = ThreadSeconds() - start;
        ASSERT_LT(took, kInputLimitSeconds) << loader << " input " << i << " (kept as " << last << ")";
    }
    ::testing::Test::RecordProperty(loader + "_runs", runs);
}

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
        ParseCodeTable(bytes);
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
        }
    });
}

} // namespace
