// Korvel's figures. The main screen: a full redraw of its graph canvas (background, decorations, the stored
// points with their squares and names, the position marker) with 10 000 stored points in view, on the
// 320 × 240 screen, in the running program (offscreen); the goal is one frame at 60 Hz, under 16 ms.
// The tower stake-out screen: one position epoch and a full redraw with a stake file of 10 000 stakes
// (one epoch under 1 ms, a redraw under 16 ms).
// Post-processing: 100 000 record lines (text to point-file bytes, seven and four parameters on) under
// 200 ms.
#include "korvel/app/CKorvelApp.h"
#include "korvel/frame/CFrmGraphView.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "korvel/stakeout/CTowerStakeoutDlg.h"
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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kStoredPoints = 10000;

// Korvel started in this process on the offscreen platform (a temporary device root, a pseudo-terminal as
// the receiver port), closed when it goes.
struct RunningKorvel {
    RunningKorvel() {
        platform::testing::EnsureOffscreenApp();
        receiverPort.MapAs(3);
        app = std::make_unique<CKorvelApp>();
        platform::AppOptions options;
        options.showSplash = false;
        app->SetOptions(options);
        if (app->InitInstance())
            frame = dynamic_cast<CMainFrame *>(app->m_pMainWnd);
    }
    ~RunningKorvel() {
        if (frame)
            frame->SendMessage(WM_CLOSE);
        app->ExitInstance();
    }
    platform::QtUiRuntime runtime;
    platform::testing::ScriptedMessageBox boxes;
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair receiverPort;
    std::unique_ptr<CKorvelApp> app;
    CMainFrame *frame = nullptr;
};

void BM_MainScreenRedraw(benchmark::State &state) {
    RunningKorvel korvel;
    CMainFrame *frame = korvel.frame;
    auto *view = frame ? dynamic_cast<CFrmGraphView *>(frame->GetActiveView()) : nullptr;
    if (!view) {
        state.SkipWithError("Korvel did not start");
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
}
BENCHMARK(BM_MainScreenRedraw)->Unit(benchmark::kMillisecond);

// The tower stake-out screen with a stake file of 10 000 stakes 5 m apart on a line running north (50 km),
// a tower at every 100th stake, and corner A of the tenth tower as the point target. What is measured:
//   kEpoch: one position epoch (the figures to the target, the value texts, the rings near it, the
//     position marker and the guide line), the antenna 2.5 m from the target, the view following it;
//   kRedrawAtWork: a full redraw of the screen at the view the epochs leave (a few metres across: the
//     10 000 stakes are placed and clipped, the few in sight drawn);
//   kRedrawAll: a full redraw with the whole line in view (fit to data), every stake's dot and name drawn.
enum TowerCase { kEpoch, kRedrawAtWork, kRedrawAll };

void TapListRow(CDialog &dlg, int listId, int row) {
    auto *list = dynamic_cast<CListCtrl *>(dlg.GetDlgItem(listId));
    CRect item, placed;
    if (!list || !list->GetItemRect(row, &item, LVIR_BOUNDS))
        return;
    list->GetWindowRect(placed);
    dlg.ScreenToClient(placed);
    platform::testing::TapAt(dlg, placed.TopLeft() + CPoint(item.left + 20, item.CenterPoint().y));
}

void BM_TowerScreen(benchmark::State &state) {
    const auto measured = TowerCase(state.range(0));
    RunningKorvel korvel;
    if (!korvel.frame) {
        state.SkipWithError("Korvel did not start");
        return;
    }
    constexpr int kStakes = 10000;
    std::string stakes, towers;
    for (int i = 0; i < kStakes; ++i) {
        char line[128];
        std::snprintf(line, sizeof line, "K%d,%.4f,500000.0000,20.0000,ZX,%.4f\r\n", i, 2500000.0 + 5.0 * i,
                      5.0 * i);
        stakes += line;
        if (i % 100 == 0) {
            std::snprintf(line, sizeof line,
                          "K%d, %.4f, 500000.0000, 20.0000, ZX, %.4f, 10.00000000, 3.14159265\r\n", i,
                          2500000.0 + 5.0 * i, 5.0 * i);
            towers += line;
        }
    }
    const std::string job = "SystemCF/Jobs/vemla/";
    korvel.root.WriteFile(job + "big.cnb", stakes);
    korvel.root.WriteFile(job + "big.tgd", towers);
    korvel.root.WriteFile(job + "kvconauto", "[CurLayoutFileName]\\SystemCF\\Jobs\\vemla\\big.cnb\r\n"
                                             "[ShowAllConstructions]1\r\n[ShowAllTGs]1\r\n[SoundPrompt]0\r\n"
                                             "[MinLayoutPrompt]0.3\r\n[MaxLayoutPrompt]1.5\r\n");
    platform::testing::ModalDriver driver;
    std::size_t stakesRead = 0;
    driver.When(TowerStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CTowerStakeoutDlg &>(dlg);
        stakesRead = screen.Stakes().size();
        driver.When(TowerViewDlgIds::IDD, [](CDialog &view) {
            TapListRow(view, TowerViewDlgIds::IDC_TOWERS, 10);
            TapListRow(view, TowerViewDlgIds::IDC_POINTS, 0);
            platform::testing::Click(view, TowerViewDlgIds::IDC_POINT_STAKE);
        });
        platform::testing::Click(dlg, TowerStakeoutDlgIds::IDC_TOWER_VIEW);
        const CCoordPoint target = screen.PointTarget().point;
        CReceiverState epoch;
        epoch.nValid = 1;
        epoch.strSolution = L"固定解";
        epoch.nSolution = 10;
        epoch.dX = target.x - 2.5;
        epoch.dY = target.y;
        epoch.dH = 21.0;
        for (int i = 0; i < 3; ++i)
            dlg.SendMessage(WM_POSITION_UPDATE, WPARAM(&epoch), 4);
        if (measured == kRedrawAll)
            platform::testing::Click(dlg, TowerStakeoutDlgIds::IDC_FIT);
        int step = 0;
        for (auto _ : state) {
            if (measured == kEpoch) {
                // A centimetre to and fro, as a hand-held antenna moves between epochs.
                epoch.dY = target.y + (++step % 2 ? 0.01 : -0.01);
                dlg.SendMessage(WM_POSITION_UPDATE, WPARAM(&epoch), 4);
            } else {
                dlg.SendMessage(WM_PAINT);
            }
        }
        state.counters["stakes"] = double(stakesRead);
        state.counters["stakes_in_view"] = double(std::count_if(
            screen.StakeLabels().begin(), screen.StakeLabels().end(), [&](const CPointLabel &l) {
                return CRect(screen.Canvas().m_rcClient).PtInRect(CPoint(l.x, l.y)) != FALSE;
            }));
        platform::testing::Click(dlg, TowerStakeoutDlgIds::IDC_CLOSE);
    });
    korvel.frame->SendMessage(WM_COMMAND, ID_TOWER_STAKEOUT);
    if (stakesRead != kStakes)
        state.SkipWithError("the stake file was not read");
}
BENCHMARK(BM_TowerScreen)
    ->Arg(kEpoch)
    ->Arg(kRedrawAtWork)
    ->Arg(kRedrawAll)
    ->ArgName("case")
    ->Unit(benchmark::kMillisecond);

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
