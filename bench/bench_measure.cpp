// Area measuring figures: the area window's "计算" and "保存" for a parcel of 100 000 corners, from the
// list's row texts as the window holds them: every row read back to its X and Y and the trapezoid area
// summed; and every row split into the report row and the whole HTML report written to a file in code
// page 936.
#include "platform/DevicePath.h"
#include "quarno/view/CAreaReportWriter.h"
#include "quarno/view/MeasureMath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

constexpr int kCorners = 100000;

// A wavy ring of about 300 m radius around a grid point, in the list's row text.
std::vector<CString> ParcelRows() {
    std::vector<CString> rows;
    rows.reserve(kCorners);
    for (int i = 0; i < kCorners; ++i) {
        const double a = 2 * std::numbers::pi * i / kCorners;
        const double r = 300.0 + 20.0 * std::sin(40 * a);
        rows.push_back(AreaRowText(i % 7 == 0 ? i + 1 : 0, 2563000.0 + r * std::cos(a),
                                   438000.0 + r * std::sin(a), 40.0 + std::sin(a)));
    }
    return rows;
}

void BM_AreaOfRows(benchmark::State &state) {
    const std::vector<CString> rows = ParcelRows();
    for (auto _ : state) {
        std::vector<AreaVertex> ring;
        ring.reserve(rows.size());
        for (const CString &row : rows) {
            AreaVertex v;
            if (ReadAreaRowXY(row, v.x, v.y))
                ring.push_back(v);
        }
        benchmark::DoNotOptimize(RingArea(ring));
    }
}
BENCHMARK(BM_AreaOfRows)->Unit(benchmark::kMillisecond);

// The area of the ring and the report written, from rows already read (what "保存" costs after "计算"),
// to a device root on the disk (with the atomic save's flush) or in memory (tmpfs: our code alone).
void WriteReport(benchmark::State &state, const std::filesystem::path &folder) {
    std::vector<AreaVertex> ring;
    CAreaReportWriter writer;
    for (const CString &row : ParcelRows()) {
        AreaVertex v;
        ReadAreaRowXY(row, v.x, v.y);
        ring.push_back(v);
        writer.m_points.push_back(ReadAreaReportRow(row));
    }
    std::filesystem::path root = folder / "bench-measure-root";
    std::filesystem::create_directories(root);
    platform::SetDeviceRoot(root);
    for (auto _ : state) {
        const double area = RingArea(ring);
        writer.m_items.clear();
        CString item;
        item.Format(L"面积(平方米),%.4f", area);
        writer.m_items.push_back(item);
        item.Format(L"面积(亩),%.4f", area * kMuPerSquareMetre);
        writer.m_items.push_back(item);
        writer.SetFileName(L"\\area120000.htm");
        if (!writer.Write())
            state.SkipWithError("report not written");
    }
    platform::SetDeviceRoot({});
    std::filesystem::remove_all(root);
}

void BM_AreaAndReportOnDisk(benchmark::State &state) {
    WriteReport(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_AreaAndReportOnDisk)->Unit(benchmark::kMillisecond);

void BM_AreaAndReportInMemory(benchmark::State &state) {
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    WriteReport(state, "/dev/shm");
}
BENCHMARK(BM_AreaAndReportInMemory)->Unit(benchmark::kMillisecond);

// Reading the report rows back from the list's texts (the first step of "保存").
void BM_ReadReportRows(benchmark::State &state) {
    const std::vector<CString> rows = ParcelRows();
    for (auto _ : state)
        for (const CString &row : rows)
            benchmark::DoNotOptimize(ReadAreaReportRow(row));
}
BENCHMARK(BM_ReadReportRows)->Unit(benchmark::kMillisecond);

} // namespace
