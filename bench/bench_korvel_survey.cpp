// Korvel's power-line survey screen with a survey line library of 10 000 lines, in the running program
// (offscreen, 320 × 240): one position epoch as the screen takes it (the texts of the epoch before, the
// guidance against the current line with its band, following the position, the marker and decorations);
// the goal is under 1 ms per epoch. Beside it, the full repaint the screen makes when the view has moved
// (every line of the library clipped to the canvas, the visible ones drawn with their end names).
#include "korvel/app/CKorvelApp.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/AppOptions.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/QtUiRuntime.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kLines = 10000;

// Korvel started on a temporary device root holding a survey line file of kLines lines: a route of 100 m
// spans running north-east in zigzags, 100 lines to a row, rows 150 m apart.
void WithSurveyScreen(benchmark::State &state, const std::function<void(CLineSurveyDlg &)> &measure) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    platform::testing::ScriptedMessageBox boxes;
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair receiverPort;
    receiverPort.MapAs(3);
    std::string file;
    char line[256];
    for (int i = 0; i < kLines; ++i) {
        const double x1 = 2500000.0 + (i / 100) * 150.0, y1 = 500000.0 + (i % 100) * 100.0;
        std::snprintf(line, sizeof line, "P%d,%.4f,%.4f,10.0000,,P%d,%.4f,%.4f,10.0000,,%.4f\r\n", i, x1, y1,
                      i + 1, x1 + 20.0, y1 + 100.0, i * 101.98);
        file += line;
    }
    root.WriteFile("SystemCF/Jobs/vemla/vemla.rnb", file);
    auto app = std::make_unique<CKorvelApp>();
    platform::AppOptions options;
    options.showSplash = false;
    app->SetOptions(options);
    if (!app->InitInstance()) {
        state.SkipWithError("Korvel did not start");
        return;
    }
    auto *frame = dynamic_cast<CMainFrame *>(app->m_pMainWnd);
    platform::testing::ModalDriver driver;
    driver.When(LineSurveyDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        // The library: the line in the middle of the file becomes the current line.
        driver.When(SurveyLineLibDlgIds::IDD, [](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(SurveyLineLibDlgIds::IDC_LIST));
            list->SetItemState(kLines / 2, LVIS_SELECTED, LVIS_SELECTED);
            platform::testing::Click(lib, IDOK);
        });
        platform::testing::Click(dlg, LineSurveyDlgIds::IDC_LIBRARY);
        screen.m_nShowAllLayoutLine = 1;
        screen.m_nSoundPrompt = 0;
        screen.m_dMinPrompt = 0.3;
        screen.m_dMaxPrompt = 1.5;
        platform::testing::ProcessEvents();
        measure(screen);
        state.counters["lines"] = double(screen.Lines().size());
        state.counters["drawn"] = double(screen.DrawnLines().size());
        platform::testing::Click(dlg, LineSurveyDlgIds::IDC_CLOSE);
    });
    frame->SendMessage(WM_COMMAND, ID_LINE_SURVEY);
    frame->SendMessage(WM_CLOSE);
    app->ExitInstance();
}

void BM_SurveyEpoch10000Lines(benchmark::State &state) {
    WithSurveyScreen(state, [&](CLineSurveyDlg &screen) {
        const CStakeLine line = screen.CurrentLine();
        CReceiverState epoch;
        epoch.nValid = 1;
        epoch.strSolution = L"固定解";
        epoch.nSatUsed = 9;
        int i = 0;
        for (auto _ : state) {
            // Walking along the line and back, 0.5 m beside it (inside the band).
            const double t = double(i++ % 200) / 200.0;
            epoch.dX = line.start.x + t * (line.end.x - line.start.x);
            epoch.dY = line.start.y + t * (line.end.y - line.start.y) + 0.5;
            screen.SendMessage(WM_POSITION_UPDATE, WPARAM(&epoch), 4);
        }
    });
}
BENCHMARK(BM_SurveyEpoch10000Lines)->Unit(benchmark::kMicrosecond);

void BM_SurveyRepaint10000Lines(benchmark::State &state) {
    WithSurveyScreen(state, [&](CLineSurveyDlg &screen) {
        for (auto _ : state) {
            screen.Invalidate(TRUE);
            platform::testing::ProcessEvents();
        }
    });
}
BENCHMARK(BM_SurveyRepaint10000Lines)->Unit(benchmark::kMillisecond);

} // namespace
