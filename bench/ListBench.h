// What the benchmarks of lists filled row by row share (bench_korvel_lists, bench_quarno_lists): the sizes,
// the files of N points, a job for the coordinate libraries, a dialog opened modally and closed once its
// list is filled, the owner-data peer (the 坐标管理库, CCoordLibraryDlg) and the report: ours / peer at each
// size (goal at 100 000 rows: at most 2) and each one's growth per doubling of the rows, step by step (goal:
// at most 2.2).
//
// Every size is opened kIterations times a repetition, kRepetitions repetitions, the repetitions of all the
// lists and sizes in a shuffled order; the report takes the median of the repetitions, in processor time of
// the process (what the open costs, less moved by other programs than the wall clock, which the table
// shows beside it). A minute of load, or memory the process had just handed back to the system and must
// fault in again, falls on a few repetitions of every list alike and moves no median.
#pragma once

#include "bench/BenchRatios.h"
#include "geodesy/CCoordTransform.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "points/IPointLibraryHost.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/PointsResource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace listbench {

inline constexpr int kSizes[] = {25000, 50000, 100000};
inline constexpr double kMostRatio = 2.0;
inline constexpr double kMostGrowth = 2.2;
inline constexpr int kIterations = 3;
inline constexpr int kRepetitions = 11;

// A job in the folder "\jobN\" (N the points of its files), its files named after "job.ini".
class BenchHost : public IPointLibraryHost {
public:
    explicit BenchHost(int points) : m_folder(FormatString(L"\\job%d\\", points)) {}
    CString JobFolder() const override { return m_folder; }
    CString IniFileName() const override { return L"job.ini"; }
    CString DataFolder() const override { return m_folder + L"data\\"; }
    CCoordSysParam CoordSystem() const override { return {}; }
    CCoordTransform &Transform() override { return transform; }
    void SetDialogContext(int) override {}
    CCoordTransform transform;

private:
    CString m_folder;
};

inline std::string Number(int i, double base, double step) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", base + i * step);
    return text;
}

// N library lines "<front>PT<i>,x,y,35.500,<end>": the coordinate library (front "0,", end "00000000"),
// the stake-out library ("0,", "JD,").
inline std::string LibraryBytes(int points, const char *front, const char *end) {
    std::string bytes;
    for (int i = 0; i < points; ++i)
        bytes += std::string(front) + "PT" + std::to_string(i) + "," + Number(i, 2560000, 1.003) + "," +
                 Number(i % 997, 430000, 1.25) + ",35.500," + end + "\r\n";
    return bytes;
}

inline int RowsOf(CDialog &d, int listId) {
    return static_cast<CListCtrl *>(d.GetDlgItem(listId))->GetItemCount();
}

// Runs work once an iteration; the first one's wall-clock time (in the first repetition the process's
// memory then new, as at the first open of the day) is kept as the counter first_ms.
template <typename Work> void TimeWithFirst(benchmark::State &state, Work work) {
    double first = -1.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        if (first < 0.0)
            first =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["first_ms"] = first;
}

// Opens the dialog through open(), which runs it modally; the driver counts its rows and closes it. The
// list must hold state.range(0) rows.
template <typename Open> void OpenAndClose(benchmark::State &state, UINT dialog, int listId, Open open) {
    int rows = 0;
    TimeWithFirst(state, [&] {
        platform::testing::ModalDriver driver;
        driver.When(dialog, [&](CDialog &d) {
            platform::testing::ProcessEvents();
            rows = RowsOf(d, listId);
            d.EndDialog(IDCANCEL);
        });
        open();
    });
    if (rows != state.range(0))
        state.SkipWithError("the list does not hold every point");
}

// The 坐标管理库 on the coordinate library "\jobN\job.lib" (which the caller writes): the file read into an
// owner-data list, which asks for the rows it shows.
inline void CoordLibrary(benchmark::State &state) {
    BenchHost host(int(state.range(0)));
    OpenAndClose(state, IDD_COORD_LIBRARY, IDC_POINT_LIB_LIST, [&] {
        CCoordLibraryDlg dlg(host);
        dlg.SetSelectMode(2);
        dlg.DoModal();
    });
}

inline void Sizes(benchmark::internal::Benchmark *b) {
    for (int points : kSizes)
        b->Arg(points);
    b->Iterations(kIterations)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
}

inline std::string Name(const std::string &benchmark, int size) {
    return benchmark + "/" + std::to_string(size) + "/iterations:" + std::to_string(kIterations) +
           "/repeats:" + std::to_string(kRepetitions) + "/process_time";
}

// The report after the run: each of ours beside its peer at every size, the growth per doubling of ours and
// of the peers, and whether ours opened 100 000 rows within kMostRatio of its peer.
inline int RunAndReport(int argc, char **argv,
                        const std::vector<std::pair<std::string, std::string>> &oursAndPeer) {
    // The repetitions of every list and size are run in a shuffled order, so that a minute of load on the
    // machine falls on all of them alike (a flag given on the command line wins).
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> args(argv, argv + argc);
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    return bench::RunAndReport(count, args.data(), [&](const bench::RatioReporter &reporter) {
        std::vector<bench::RatioPair> pairs;
        std::vector<std::string> names;
        for (const auto &[ours, peer] : oursAndPeer) {
            for (int size : kSizes)
                pairs.push_back({Name(ours, size), Name(peer, size)});
            names.push_back(ours);
        }
        for (const auto &[ours, peer] : oursAndPeer)
            if (std::find(names.begin(), names.end(), peer) == names.end())
                names.push_back(peer);
        std::vector<bench::GrowthStep> growth;
        for (const std::string &name : names)
            for (std::size_t i = 0; i + 1 < std::size(kSizes); ++i)
                growth.push_back(
                    {Name(name, kSizes[i]), Name(name, kSizes[i + 1]), double(kSizes[i + 1]) / kSizes[i]});
        reporter.PrintRatios(pairs);
        reporter.PrintGrowth(growth, kMostGrowth);
        std::printf("\n100 000 rows (ms of processor time, medians; ours / peer, goal at most %.1f)\n",
                    kMostRatio);
        for (const auto &[ours, peer] : oursAndPeer) {
            const double ms = reporter.TimeOf(Name(ours, 100000));
            const double peerMs = reporter.TimeOf(Name(peer, 100000));
            if (ms > 0.0 && peerMs > 0.0)
                std::printf("  %-44s %10.1f  %-24s %10.1f  %.2f  %s\n", ours.c_str(), ms, peer.c_str(),
                            peerMs, ms / peerMs, ms <= kMostRatio * peerMs ? "met" : "NOT MET");
        }
    });
}

} // namespace listbench
