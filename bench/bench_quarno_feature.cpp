// The feature survey's wall continued tap by tap in the running program (offscreen, its 240 x 320 screen):
// 1 000 to 8 000 continue-line taps on the map, each through the window system as the stylus gives it, then
// undo of everything (the document's undo, one step a press, newest first; the time measured).
//
// - Ours_FeatureTaps/N: the wall of the feature survey bar ("WQ", a plain line). Beside each undo of
//   everything, its peer: the feature survey's own log read as undo of everything reads it (each record,
//   newest first, with one read at the place its index gives). The wall is built once; five rounds each
//   undo everything, read the log and redo everything (not timed), so that each undo has its reading
//   beside it under the same load.
// - Peer_DrawToolTaps/N: the same taps with the drawing tool's line (ID_TOOL_PLINE), whose points log a
//   record of their own; five undos of everything, each followed by a redo.
//
// The time of a benchmark is the median of its five. Counters: the undo log's bytes (log_MB). The run
// prints the undo's ratio to reading its own log (the median of the five pairs and their range, in wall
// clock and in processor time) and to the drawing tool, and the growth per doubling of the log and of the
// undo (goal: the log ×2 a doubling, the undo ≤ 1.5 of reading its own log).
#include "BenchRatios.h"
#include "RunningQuarno.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CurrentCode.h"

#include <benchmark/benchmark.h>

#include <Qt>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {1000, 2000, 4000, 8000};
constexpr double kLeft = 1000.0;
constexpr double kTop = 2000.0;

std::map<std::string, double> g_logBytes; // per benchmark name, the log's bytes after the taps

// Quarno on a temporary device root, the view showing pixel (x, y) as map point (1000 + x, 2000 - y).
struct Program : bench::RunningQuarno {
    Program() {
        if (!Started())
            return;
        CGraphSettings &graph = doc->m_graph;
        graph.EndOsnap = graph.MinOsnap = graph.LineOsnapMid = graph.LineOsnapVer = 0;
        for (SHORT &v : g_layerVisible)
            v = 1;
        FeatureCodeRecord wall;
        wall.code = 141100;
        wall.layer = 4;
        wall.kind = 1;
        wall.SetName(L"围墙");
        g_lineCodes = {wall};
        g_codeMnemonics = {{L"WQ", 141100}};
        for (FeatureSlot &slot : g_featureSlots)
            slot = FeatureSlot{};
    }
    ~Program() {
        if (g_pFeatureBar)
            platform::testing::Click(*g_pFeatureBar, IDCANCEL);
    }
    static void SetMapping() {
        g_dMapScale = g_dPrevMapScale = 0.25;
        g_dMapLeft = g_dPrevMapLeft = kLeft;
        g_dMapTop = g_dPrevMapTop = kTop;
    }
    // The i-th tap: rows of 100 taps going right and back 2 pixels apart, a row 4 pixels below the last,
    // all on the map between the feature bar (the view's top 42 pixels) and the information bar below it.
    static CPoint TapPoint(int i) {
        const int row = i / 100, along = i % 100;
        return CPoint(10 + 2 * (row % 2 ? 99 - along : along), 50 + 4 * (row % 25) + (i % 2));
    }
    void Tap(CPoint at) { platform::testing::Tap(*view, at); }

    // The wall of the feature survey bar, started by its code key and continued by taps.
    bool FeatureWall(int taps) {
        platform::testing::PressHostKey(*view, Qt::Key_E);
        platform::testing::ProcessEvents();
        if (!g_pFeatureBar)
            return false;
        CFeatureSurveyBar &bar = *g_pFeatureBar;
        platform::testing::TypeText(bar, CFeatureSurveyBar::IDC_CODE_KEY, L"WQ");
        bar.SetForegroundWindow();
        bar.GotoDlgCtrl(bar.GetDlgItem(CFeatureSurveyBar::IDC_CODE_KEY));
        platform::testing::PressHostKey(bar, Qt::Key_Return);
        SetMapping();
        for (int i = 0; i < taps; ++i)
            Tap(TapPoint(i));
        const auto *line = dynamic_cast<CPline *>(doc->GetEntity(3, 0));
        return line && line->GetVertexCount() == taps;
    }
    // The drawing tool's line through the same taps.
    bool DrawnLine(int taps) {
        g_curCode = {};
        g_curCode.code = 141100;
        g_curCode.layer = 4;
        g_curCode.kind = 1;
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOL_PLINE, 0), 0);
        SetMapping();
        for (int i = 0; i < taps; ++i)
            Tap(TapPoint(i));
        const auto *line = dynamic_cast<CPline *>(doc->GetEntity(3, 0));
        return line && line->GetVertexCount() == taps;
    }
    std::string LogPath() const { return root.HostPath("Program Files/Quarno/Mg_Undo.tmp").string(); }
};

std::string Name(const char *benchmark, int size) {
    return std::string(benchmark) + "/" + std::to_string(size) + "/iterations:1/manual_time";
}

constexpr int kRounds = 5;

struct Times {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

// One round's undo of everything and the reading of its own log beside it.
struct Round {
    Times undo;
    Times read;
};
std::map<int, std::vector<Round>> g_rounds; // per number of taps

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <typename Work> Times Timed(Work work) {
    const double cpu = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ProcessCpuMs() - cpu};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1.0 : values[values.size() / 2];
}

// Undo of everything, step by step; the steps undone.
int UndoAll(CQuarnoDoc &doc) {
    int undone = 0;
    while (doc.Undo() == 1)
        ++undone;
    return undone;
}

int RedoAll(CQuarnoDoc &doc) {
    int redone = 0;
    while (doc.Redo() == 1)
        ++redone;
    return redone;
}

// The log read as undo of everything reads it: each record, newest first, at the place its index gives.
void ReadOwnLog(const std::string &path, const std::vector<CUndoLog::IndexEntry> &index,
                std::string &record) {
    const int fd = open(path.c_str(), O_RDONLY);
    for (std::size_t i = index.size(); i-- > 0;) {
        record.resize(std::size_t(index[i].endOffset - index[i].startOffset));
        if (pread(fd, record.data(), record.size(), index[i].startOffset) != ssize_t(record.size()))
            std::abort();
    }
    close(fd);
    benchmark::DoNotOptimize(record.data());
}

// The line built (not timed), then kRounds undos of everything, each followed by a redo of everything (not
// timed) and, for the feature survey's wall, by the reading of its own log. The benchmark's time is the
// median undo.
void UndoEverything(benchmark::State &state, const char *name, bool feature) {
    const int taps = int(state.range(0));
    const std::string run = Name(name, taps);
    std::string record;
    for (auto _ : state) {
        auto program = std::make_unique<Program>();
        if (!program->doc || !(feature ? program->FeatureWall(taps) : program->DrawnLine(taps))) {
            state.SkipWithError("the line was not built");
            return;
        }
        CQuarnoDoc &doc = *program->doc;
        g_logBytes[run] = doc.GetUndoLog().GetUsedBytes();
        const int steps = doc.GetUndoLog().GetPosition() + 1;
        const std::vector<CUndoLog::IndexEntry> index = doc.GetUndoLog().GetIndex();
        std::vector<Round> &rounds = g_rounds[taps];
        if (feature)
            rounds.clear();
        std::vector<double> undoMs;
        for (int r = 0; r < kRounds; ++r) {
            int undone = 0;
            Round round;
            round.undo = Timed([&] { undone = UndoAll(doc); });
            if (feature)
                round.read = Timed([&] { ReadOwnLog(program->LogPath(), index, record); });
            if (undone != steps || steps < taps || RedoAll(doc) != steps) {
                state.SkipWithError("not every step was undone and redone");
                return;
            }
            undoMs.push_back(round.undo.wallMs);
            if (feature)
                rounds.push_back(round);
        }
        state.SetIterationTime(Median(undoMs) / 1000.0);
        program.reset();
    }
    state.counters["log_MB"] = g_logBytes[run] / 1e6;
}

void Ours_FeatureTaps(benchmark::State &state) {
    UndoEverything(state, "Ours_FeatureTaps", true);
}
void Peer_DrawToolTaps(benchmark::State &state) {
    UndoEverything(state, "Peer_DrawToolTaps", false);
}

// Of each size's rounds: the median undo, the median reading, the median of the pairs' ratios and their
// range, in wall-clock or processor time.
void PrintOwnLogPairs(bool cpu) {
    std::printf("\nundo of everything / reading its own log, %d interleaved pairs, %s (goal <= 1.5)\n",
                kRounds, cpu ? "processor time" : "wall-clock");
    std::printf("  %6s %12s %12s %14s %14s\n", "taps", "undo ms", "read ms", "median ratio", "range");
    for (int size : kSizes) {
        const std::vector<Round> &rounds = g_rounds[size];
        if (rounds.empty())
            continue;
        std::vector<double> undo, read, ratio;
        for (const Round &r : rounds) {
            const double u = cpu ? r.undo.cpuMs : r.undo.wallMs, q = cpu ? r.read.cpuMs : r.read.wallMs;
            undo.push_back(u);
            read.push_back(q);
            ratio.push_back(q > 0.0 ? u / q : 0.0);
        }
        const auto [low, high] = std::minmax_element(ratio.begin(), ratio.end());
        std::printf("  %6d %12.2f %12.2f %14.2f %6.2f-%-6.2f %s\n", size, Median(undo), Median(read),
                    Median(ratio), *low, *high, Median(ratio) <= 1.5 ? "met" : "NOT MET");
    }
}

void Sizes(benchmark::internal::Benchmark *b) {
    for (int taps : kSizes)
        b->Arg(taps);
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Ours_FeatureTaps)->Apply(Sizes);
BENCHMARK(Peer_DrawToolTaps)->Apply(Sizes);

} // namespace

int main(int argc, char **argv) {
    return bench::RunAndReport(argc, argv, [](const bench::RatioReporter &reporter) {
        std::vector<bench::RatioPair> pairs;
        std::vector<bench::GrowthStep> growth;
        for (int size : kSizes)
            pairs.push_back({Name("Ours_FeatureTaps", size), Name("Peer_DrawToolTaps", size)});
        for (std::size_t i = 0; i + 1 < std::size(kSizes); ++i)
            for (const char *name : {"Ours_FeatureTaps", "Peer_DrawToolTaps"})
                growth.push_back({Name(name, kSizes[i]), Name(name, kSizes[i + 1]), 2.0});
        reporter.PrintRatios(pairs);
        reporter.PrintGrowth(growth, 2.5);
        PrintOwnLogPairs(false);
        PrintOwnLogPairs(true);
        std::printf("\nundo log bytes, growth per doubling of the taps (goal x2)\n");
        for (const char *name : {"Ours_FeatureTaps", "Peer_DrawToolTaps"})
            for (std::size_t i = 0; i + 1 < std::size(kSizes); ++i) {
                const double small = g_logBytes[Name(name, kSizes[i])],
                             large = g_logBytes[Name(name, kSizes[i + 1])];
                if (small > 0.0 && large > 0.0)
                    std::printf("  %-18s %5d -> %-5d %10.0f -> %10.0f bytes  x%.2f\n", name, kSizes[i],
                                kSizes[i + 1], small, large, large / small);
            }
    });
}
