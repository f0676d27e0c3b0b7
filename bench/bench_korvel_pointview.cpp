// Korvel's point view (坐标查看) of a job of 200 000 recorded points, in the running program: opened from
// the menu, then one point deleted from the middle of the list. Set beside the plainest way to take one line
// out of the same file (read it whole, cut it into lines, write all but one back): the delete has to stay
// within a few times that work, and the view's memory within a few times the file's size. Counters: the
// file's size, the memory the open view holds above the program's (resident, MB) and the peak of the
// delete above it (MB), the delete's wall-clock and processor time (s).
#include "BenchRatios.h"
#include "korvel/app/CKorvelApp.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/output/CPointViewDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/QtUiRuntime.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <time.h>

namespace {

constexpr int kPoints = 200000;
constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";

std::string PointFileBytes() {
    std::string bytes;
    bytes.reserve(std::size_t(kPoints) * 160);
    char line[400];
    for (int i = 0; i < kPoints; ++i) {
        std::snprintf(
            line, sizeof line,
            "P%d,%.3f,%.3f,%.3f,电杆,1.800,10,0.012,0.020,09,1.80,08:05:09,2009-01-06,1,0,0,3,125.50,5,"
            "89,12.345,184,0.000,,,7.250,Z5,J1,1.250,0.000,,,跨越,\r\n",
            i, 3378000.0 + (i / 100) * 1.003, 512000.0 + (i % 1000) * 1.001, 40.0 + (i % 50) * 0.1);
        bytes += platform::ToGbk(platform::FromUtf8(line));
    }
    return bytes;
}

// A figure of /proc/self/status in MB ("VmRSS:", "VmHWM:").
double StatusMb(const char *key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string_view(key).size())) / 1024.0;
    return 0.0;
}

// The calling thread's processor time, seconds (the disk's waits left out).
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The peak resident size starts again from the present one.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Korvel on a device root whose job holds the point file; measure runs in the open point view.
void WithPointView(benchmark::State &state, const std::function<void(CPointViewDlg &)> &measure) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    platform::testing::ScriptedMessageBox boxes;
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair receiverPort;
    receiverPort.MapAs(3);
    const std::string bytes = PointFileBytes();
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
    driver.When(IDD_POINT_VIEW, [&](CDialog &dlg) {
        measure(dynamic_cast<CPointViewDlg &>(dlg));
        platform::testing::Click(dlg, IDCANCEL);
    });
    for (auto _ : state) {
        root.WriteFile(kPointFile, bytes);
        frame->SendMessage(WM_COMMAND, ID_VIEW_POINTS);
    }
    state.counters["file_MB"] = double(bytes.size()) / 1048576.0;
    frame->SendMessage(WM_CLOSE);
    app->ExitInstance();
}

void Ours_OpenAndDelete(benchmark::State &state) {
    double held = 0.0, peak = 0.0, deleteCpu = 0.0;
    std::chrono::duration<double> deleting{};
    WithPointView(state, [&](CPointViewDlg &view) {
        platform::testing::ProcessEvents();
        malloc_trim(0);
        const double open = StatusMb("VmRSS:");
        // The view as it stands, less what the same program holds without it (measured after it closes).
        held = open;
        CListCtrl &list = view.List();
        const int row = list.GetItemCount() / 2;
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            list.SetItemState(i, 0, LVIS_SELECTED);
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        platform::testing::ScriptedMessageBox yes;
        yes.Answer(IDYES);
        ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadSeconds();
        platform::testing::Click(view, IDC_VIEW_DELETE);
        deleteCpu = ThreadSeconds() - cpu;
        deleting = std::chrono::steady_clock::now() - start;
        peak = StatusMb("VmHWM:") - open;
        if (list.GetItemCount() != kPoints - 1)
            state.SkipWithError("the point was not deleted");
    });
    malloc_trim(0);
    state.counters["view_MB"] = held - StatusMb("VmRSS:");
    state.counters["delete_peak_MB"] = peak;
    state.counters["delete_s"] = deleting.count();
    state.counters["delete_cpu_s"] = deleteCpu;
}
BENCHMARK(Ours_OpenAndDelete)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The plainest delete: the file read whole, cut at its line feeds, written back without one line.
void Peer_PlainDelete(benchmark::State &state) {
    platform::testing::TempDeviceRoot root;
    const std::string bytes = PointFileBytes();
    const std::string path = root.HostPath("plain.xyh");
    for (auto _ : state) {
        std::ofstream(path, std::ios::binary) << bytes;
        std::ifstream in(path, std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        const std::string read = whole.str();
        std::vector<std::string_view> lines;
        for (std::size_t at = 0; at < read.size();) {
            const std::size_t feed = read.find('\n', at);
            lines.push_back(std::string_view(read).substr(at, feed - at + 1));
            at = feed + 1;
        }
        std::string out;
        out.reserve(read.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (i != lines.size() / 2)
                out += lines[i];
        std::ofstream(path, std::ios::binary) << out;
    }
    state.counters["file_MB"] = double(bytes.size()) / 1048576.0;
}
BENCHMARK(Peer_PlainDelete)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    return bench::RunWithRatios(
        argc, argv, {{"Ours_OpenAndDelete/iterations:1/real_time", "Peer_PlainDelete/real_time"}});
}
