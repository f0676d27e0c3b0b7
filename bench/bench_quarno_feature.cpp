// The feature survey's wall continued tap by tap in the running program (offscreen, its 240 x 320 screen):
// 1 000 to 8 000 continue-line taps on the map, each through the window system as the stylus gives it, then
// undo of everything (the document's undo, one step a press, newest first; the time measured).
//
// - Ours_FeatureTaps/N: the wall of the feature survey bar ("WQ", a plain line).
// - Peer_DrawToolTaps/N: the same taps with the drawing tool's line (ID_TOOL_PLINE), whose points log a
//   record of their own.
// - Peer_ReadOwnLog/N: the feature survey's own log read as undo of everything reads it: each record, newest
//   first, with one read at the place its index gives.
//
// Counters: the undo log's bytes (log_MB). The run prints the undo's ratio to reading its own log and to
// the drawing tool, and the growth per doubling of the log and of the undo (goal: the log ×2 a doubling,
// the undo ≤ 1.5 of reading its own log).
#include "BenchRatios.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/QtUiRuntime.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CurrentCode.h"
#include "tests/quarno_mapedit_program/ToolBarButton.h"

#include <benchmark/benchmark.h>

#include <Qt>

#include <fcntl.h>
#include <unistd.h>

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
struct Program {
    platform::QtUiRuntime runtime;
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair receiverPort;
    platform::testing::ScriptedMessageBox boxes;
    std::unique_ptr<CQuarnoApp> app;
    CMainFrame *frame = nullptr;
    CQuarnoDoc *doc = nullptr;
    CQuarnoView *view = nullptr;

    Program() {
        platform::testing::EnsureOffscreenApp();
        receiverPort.MapAs(1);
        app = std::make_unique<CQuarnoApp>();
        platform::AppOptions options;
        options.showSplash = false;
        app->SetOptions(options);
        app->InstallKeyTranslation();
        if (!app->InitInstance())
            return;
        frame = dynamic_cast<CMainFrame *>(app->m_pMainWnd);
        doc = dynamic_cast<CQuarnoDoc *>(frame->GetActiveDocument());
        view = dynamic_cast<CQuarnoView *>(frame->GetActiveView());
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
        if (frame && frame->GetSafeHwnd()) {
            boxes.Answer(IDNO);
            boxes.Answer(IDYES);
            frame->SendMessage(WM_CLOSE);
        }
        if (app)
            app->ExitInstance();
    }
    static void SetMapping() {
        g_dMapScale = g_dPrevMapScale = 0.25;
        g_dMapLeft = g_dPrevMapLeft = kLeft;
        g_dMapTop = g_dPrevMapTop = kTop;
    }
    // The i-th tap: rows of 100 taps going right and back 2 pixels apart, a row 8 pixels below the last,
    // thirteen rows on the map between the feature bar above and the information bar below it, then from
    // the top again.
    static CPoint TapPoint(int i) {
        const int row = i / 100, along = i % 100;
        return CPoint(10 + 2 * (row % 2 ? 99 - along : along), 45 + 8 * (row % 13) + (i % 2));
    }
    void Tap(CPoint at) { platform::testing::Tap(*view, at); }

    // The wall of the feature survey bar, started by its code key and continued by taps.
    bool FeatureWall(int taps) {
        if (!platform::testing::PressHostKey(*view, Qt::Key_E))
            return false;
        platform::testing::ProcessEvents();
        if (!g_pFeatureBar)
            return false;
        CFeatureSurveyBar &bar = *g_pFeatureBar;
        // The code's key typed into the bar's field, and Enter there.
        if (!platform::testing::TypeText(bar, CFeatureSurveyBar::IDC_CODE_KEY, L"WQ") ||
            !platform::testing::PressHostKey(bar, Qt::Key_Return))
            return false;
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
        if (!TapToolBarButton(*frame, ID_TOOL_PLINE))
            return false;
        SetMapping();
        for (int i = 0; i < taps; ++i)
            Tap(TapPoint(i));
        const auto *line = dynamic_cast<CPline *>(doc->GetEntity(3, 0));
        return line && line->GetVertexCount() == taps;
    }
    std::string LogPath() const { return root.HostPath("Program Files/Quarno/Mg_Undo.tmp").string(); }
};

std::string Name(const char *benchmark, int size) {
    return std::string(benchmark) + "/" + std::to_string(size) + "/iterations:1/real_time";
}

// Undo of everything of the history built (not timed), timed.
void UndoEverything(benchmark::State &state, const char *name, bool feature) {
    const int taps = int(state.range(0));
    const std::string run = Name(name, taps);
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>();
        if (!program->doc || !(feature ? program->FeatureWall(taps) : program->DrawnLine(taps))) {
            state.SkipWithError("the line was not built");
            return;
        }
        g_logBytes[run] = program->doc->GetUndoLog().GetUsedBytes();
        const int steps = program->doc->GetUndoLog().GetPosition() + 1;
        state.ResumeTiming();
        int undone = 0;
        while (program->doc->Undo() == 1)
            ++undone;
        state.PauseTiming();
        if (undone != steps || steps < taps)
            state.SkipWithError("not every step was undone");
        program.reset();
        state.ResumeTiming();
    }
    state.counters["log_MB"] = g_logBytes[run] / 1e6;
}

void Ours_FeatureTaps(benchmark::State &state) {
    UndoEverything(state, "Ours_FeatureTaps", true);
}
void Peer_DrawToolTaps(benchmark::State &state) {
    UndoEverything(state, "Peer_DrawToolTaps", false);
}

void Peer_ReadOwnLog(benchmark::State &state) {
    const int taps = int(state.range(0));
    std::string record;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>();
        if (!program->doc || !program->FeatureWall(taps)) {
            state.SkipWithError("the line was not built");
            return;
        }
        const std::vector<CUndoLog::IndexEntry> index = program->doc->GetUndoLog().GetIndex();
        state.ResumeTiming();
        const int fd = open(program->LogPath().c_str(), O_RDONLY);
        for (std::size_t i = index.size(); i-- > 0;) {
            record.resize(std::size_t(index[i].endOffset - index[i].startOffset));
            if (pread(fd, record.data(), record.size(), index[i].startOffset) != ssize_t(record.size()))
                std::abort();
        }
        close(fd);
        state.PauseTiming();
        benchmark::DoNotOptimize(record.data());
        program.reset();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark *b) {
    for (int taps : kSizes)
        b->Arg(taps);
    b->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Ours_FeatureTaps)->Apply(Sizes);
BENCHMARK(Peer_DrawToolTaps)->Apply(Sizes);
BENCHMARK(Peer_ReadOwnLog)->Apply(Sizes);

} // namespace

int main(int argc, char **argv) {
    return bench::RunAndReport(argc, argv, [](const bench::RatioReporter &reporter) {
        std::vector<bench::RatioPair> pairs;
        std::vector<bench::GrowthStep> growth;
        for (int size : kSizes) {
            pairs.push_back({Name("Ours_FeatureTaps", size), Name("Peer_ReadOwnLog", size)});
            pairs.push_back({Name("Ours_FeatureTaps", size), Name("Peer_DrawToolTaps", size)});
        }
        for (std::size_t i = 0; i + 1 < std::size(kSizes); ++i)
            for (const char *name : {"Ours_FeatureTaps", "Peer_DrawToolTaps", "Peer_ReadOwnLog"})
                growth.push_back({Name(name, kSizes[i]), Name(name, kSizes[i + 1]), 2.0});
        reporter.PrintRatios(pairs);
        reporter.PrintGrowth(growth, 2.5);
        std::printf("\nundo log bytes, growth per doubling of the taps (goal x2)\n");
        for (const char *name : {"Ours_FeatureTaps", "Peer_DrawToolTaps"})
            for (std::size_t i = 0; i + 1 < std::size(kSizes); ++i) {
                const double small = g_logBytes[Name(name, kSizes[i])],
                             large = g_logBytes[Name(name, kSizes[i + 1])];
                if (small > 0.0)
                    std::printf("  %-18s %5d -> %-5d %10.0f -> %10.0f bytes  x%.2f\n", name, kSizes[i],
                                kSizes[i + 1], small, large, large / small);
            }
    });
}
