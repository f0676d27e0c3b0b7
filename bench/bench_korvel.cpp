// Korvel's figures. The main screen: a full redraw of its graph canvas (background, decorations, the stored
// points with their squares and names, the position marker) with 10 000 stored points in view, on the
// 320 × 240 screen, in the running program (offscreen); the goal is one frame at 60 Hz, under 16 ms.
// Post-processing: 100 000 record lines (text to point-file bytes, seven and four parameters on) under
// 200 ms.
#include "korvel/res/KorvelResource.h"
#include "korvel/shell/CFrmGraphView.h"
#include "korvel/shell/CKorvelApp.h"
#include "korvel/shell/CMainFrame.h"
#include "korvel/shell/PostProcess.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/AppOptions.h"
#include "platform/ui/QtUiRuntime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kStoredPoints = 10000;

void BM_MainScreenRedraw(benchmark::State &state) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    platform::testing::ScriptedMessageBox boxes;
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair receiverPort;
    receiverPort.MapAs(3);
    auto app = std::make_unique<CKorvelApp>();
    platform::AppOptions options;
    options.showSplash = false;
    app->SetOptions(options);
    if (!app->InitInstance()) {
        state.SkipWithError("Korvel did not start");
        return;
    }
    auto *frame = dynamic_cast<CMainFrame *>(app->m_pMainWnd);
    auto *view = frame ? dynamic_cast<CFrmGraphView *>(frame->GetActiveView()) : nullptr;
    if (!view) {
        state.SkipWithError("no main screen");
        return;
    }
    // A grid of stored points over the whole drawing area (scale 1 m per pixel), all of them shown.
    CReceiverState epoch;
    epoch.nValid = 1;
    epoch.dX = 2500080.0;
    epoch.dY = 500130.0;
    epoch.strSolution = L"固定解";
    for (int i = 0; i < 3; ++i)
        view->SendMessage(WM_POSITION_UPDATE, WPARAM(&epoch), 4);
    for (int i = 0; i < kStoredPoints; ++i)
        frame->AppendRecord(CString(std::to_wstring(i).c_str()), 2500000.0 + (i / 100) * 1.6,
                            500000.0 + (i % 100) * 2.6, 0.0, L"");
    frame->m_systemParam.nShowSurveyPoint = -1;
    for (auto _ : state)
        view->OnDraw(nullptr);
    state.counters["labelled"] = double(view->StoredLabels().size());
    frame->SendMessage(WM_CLOSE);
    app->ExitInstance();
}
BENCHMARK(BM_MainScreenRedraw)->Unit(benchmark::kMillisecond);

void BM_PostProcess100000Lines(benchmark::State &state) {
    korvel::CCoordSysParam p;
    p.szdDa = 6378137.0;
    p.szdDf = 298.257223563;
    p.szdCenter = 114.0;
    p.szlTy = 500000;
    p.szdTk = 1.0;
    p.nSevenPar = 1;
    p.szddx = 12.0;
    p.szddy = -80.0;
    p.szddz = 25.0;
    p.szdWx = 1e-6;
    p.szddK = 2e-6;
    p.nDifang = 1;
    p.szdCx1 = 30.0;
    p.szdCy1 = -40.0;
    p.szdCa1 = 0.002;
    p.szdCk1 = 1.00003;
    CString text = L"Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n";
    for (int i = 0; i < 100000; ++i) {
        CString line;
        line.Format(L"P%d,22.%08d,114.%08d,%.4f,code,1.500", i, 30000000 + i * 7, 10000000 + i * 11,
                    40.0 + i % 50);
        for (int field = 6; field <= 31; ++field)
            line += L",0";
        line += L",0,0,0,0\r\n";
        text += line;
    }
    int written = 0;
    for (auto _ : state) {
        const korvel::PostProcessOutput out =
            korvel::ConvertRecordLines(korvel::RecordFileLines(text), p, 0, 0, 0);
        written = out.written;
        benchmark::DoNotOptimize(out.bytes.data());
    }
    state.counters["lines"] = written;
}
BENCHMARK(BM_PostProcess100000Lines)->Unit(benchmark::kMillisecond);

} // namespace
