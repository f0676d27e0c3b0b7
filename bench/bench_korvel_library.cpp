// Korvel's 坐标管理库 (the numbered coordinate library, read on its worker thread) beside the library dialog
// of the other program (an owner-data list filled from the file it reads), both opened on the same job
// library of 10 000, 100 000 and 300 000 points: the dialog opened, the list filled, scrolled to the last row
// and closed. Wall-clock time, since Korvel's dialog parses on its worker. The ratio at each size and the
// growth from 10 000 to 300 000 points are printed at the end.
#include "BenchRatios.h"
#include "ListBench.h"
#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"
#include "korvel/res/KorvelResources.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/QtUiRuntime.h"
#include "points/ui/CCoordLibraryDlg.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {10000, 100000, 300000};

using listbench::BenchHost;

// Known points (kind 0 in both programs' libraries): "0,PTn,x,y,h,00000000".
std::string LibraryBytes(int points) {
    std::string bytes;
    bytes.reserve(std::size_t(points) * 48);
    for (int i = 0; i < points; ++i)
        bytes += "0,PT" + std::to_string(i) + "," + std::to_string(2560000 + i) + ".125," +
                 std::to_string(430000 + i % 997) + ".250,35.500,00000000\r\n";
    return bytes;
}

// One device root with a job library of each size ("\jobN\job.lib").
platform::testing::TempDeviceRoot &SharedRoot() {
    static auto *root = [] {
        auto *r = new platform::testing::TempDeviceRoot;
        for (int points : kSizes)
            r->WriteFile("job" + std::to_string(points) + "/job.lib", LibraryBytes(points));
        return r;
    }();
    return *root;
}

void ScrollToLastRow(CDialog &d, int listId) {
    auto *list = static_cast<CListCtrl *>(d.GetDlgItem(listId));
    list->EnsureVisible(list->GetItemCount() - 1, FALSE);
}

void BM_QuarnoLibraryDialog(benchmark::State &state) {
    SharedRoot();
    platform::testing::EnsureOffscreenApp();
    RegisterPointLibraryDialogs(); // the shared template (Korvel's has the same number)
    BenchHost host(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        platform::testing::ModalDriver driver;
        driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
            ScrollToLastRow(d, IDC_POINT_LIB_LIST);
            rows = static_cast<CListCtrl *>(d.GetDlgItem(IDC_POINT_LIB_LIST))->GetItemCount();
            d.EndDialog(IDCANCEL);
        });
        CCoordLibraryDlg dlg(host);
        dlg.SetSelectMode(2);
        dlg.DoModal();
    }
    if (rows != state.range(0))
        state.SkipWithError("the list does not hold every point");
}

void BM_KorvelLibraryDialog(benchmark::State &state) {
    SharedRoot();
    platform::testing::EnsureOffscreenApp();
    korvel::RegisterResources();
    RegisterPointLibraryDialogs();
    RegisterKorvelCoordLibraryDialog();
    BenchHost host(int(state.range(0)));
    // The program's call queue, so that the dialog reads on its worker as in the running program.
    platform::QtUiRuntime runtime;
    int rows = 0;
    for (auto _ : state) {
        platform::testing::ModalDriver driver;
        driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
            auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(d);
            // The worker's batches arrive through the event loop, which waits for them as the dialog's own
            // modal loop does.
            while (dlg.IsBusy())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ScrollToLastRow(d, IDC_NUMLIB_LIST);
            rows = dlg.m_list.GetItemCount();
            // Closed unchanged: the close box asks nothing.
            d.EndDialog(IDCANCEL);
        });
        CKorvelCoordLibraryDlg dlg(host);
        dlg.DoModal();
    }
    if (rows != state.range(0))
        state.SkipWithError("the list does not hold every point");
}

void Sizes(benchmark::internal::Benchmark *b) {
    for (int points : kSizes)
        b->Arg(points);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_QuarnoLibraryDialog)->Apply(Sizes);
BENCHMARK(BM_KorvelLibraryDialog)->Apply(Sizes);

} // namespace

int main(int argc, char **argv) {
    std::vector<bench::RatioPair> pairs;
    for (int points : kSizes) {
        const std::string size = "/" + std::to_string(points) + "/real_time";
        pairs.push_back({"BM_KorvelLibraryDialog" + size, "BM_QuarnoLibraryDialog" + size});
    }
    // Growth: each program against itself, 10 times the rows (10 000 to 100 000) and 3 times (to 300 000).
    for (const char *name : {"BM_KorvelLibraryDialog", "BM_QuarnoLibraryDialog"}) {
        const std::string n(name);
        pairs.push_back({n + "/100000/real_time", n + "/10000/real_time"});
        pairs.push_back({n + "/300000/real_time", n + "/100000/real_time"});
    }
    return bench::RunWithRatios(argc, argv, pairs);
}
