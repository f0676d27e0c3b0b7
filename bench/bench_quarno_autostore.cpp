// 自动存储 by time at 1 s in the running program (offscreen, a temporary device root on the machine's disk):
// 3 600 receiver positions a second apart (an hour of a field day), each handed to the main frame as the
// receiver's reader hands its lines (decoded, shown, and stored as an automatically recorded point). The
// time of each position's handling is taken; the figure of the N-th store is the median of the 50 stores
// up to it.
//
// - Ours_AutoStore: the program's store (the default name checked against the job's survey data file, the
//   point appended to the job's data, raw and local-datum files, the last name kept, the point on the map).
// - Peer_ConstantStore: a store of constant cost doing the same file work plainly: the same three lines
//   appended to three files through the same all-or-nothing append, and "esystem.sys" written whole,
//   durable (temporary, fsync, rename, fsync of the folder), for every point. Peer_AppendsAlone: the appends
//   without the settings file.
//
// The run prints the 300th and the 3 600th store of each, the ratio ours / peer at both, and each one's
// growth from the 300th to the 3 600th (goal: within 1.5): in wall-clock time, which the disk's flushes
// (shared with whatever else the machine writes) dominate, and in the process's processor time, which is
// what grew with the job when each store read the whole survey data file again.
#include "BenchRatios.h"
#include "RunningQuarno.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/FileAppend.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/shell/AutoRecord.h"
#include "receiver/AntennaHeight.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr int kStores = 3600;
constexpr int kWindow = 50;
constexpr int kEarly = 300;

// The per-store times of the last run of each benchmark, in milliseconds: wall-clock, and processor time
// under the name with " cpu" after it.
std::map<std::string, std::vector<double>> g_storeMs;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double MedianOfWindowEndingAt(const std::vector<double> &ms, int store) {
    if (int(ms.size()) < store)
        return -1.0;
    std::vector<double> window(ms.begin() + (store - kWindow), ms.begin() + store);
    std::nth_element(window.begin(), window.begin() + kWindow / 2, window.end());
    return window[kWindow / 2];
}

// A GGA sentence of an RTK fix near 23.5° N 113.25° E at second s of the day, walking north a metre a
// second, with its checksum.
CString Gga(int s) {
    char body[160];
    std::snprintf(body, sizeof body,
                  "GPGGA,%02d%02d%02d.00,%012.7f,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,1.0,0001",
                  (s / 3600) % 24, (s / 60) % 60, s % 60, 2330.0 + s / 1852.0);
    unsigned sum = 0;
    for (const char *c = body; *c; ++c)
        sum ^= static_cast<unsigned char>(*c);
    char line[200];
    std::snprintf(line, sizeof line, "$%s*%02X", body, sum);
    return CString(std::wstring(line, line + std::char_traits<char>::length(line)).c_str());
}

void Ours_AutoStore(benchmark::State &state) {
    for (auto _ : state) {
        bench::RunningQuarno quarno;
        if (!quarno.Started()) {
            state.SkipWithError("Quarno did not start");
            return;
        }
        CMainFrame *frame = quarno.frame;
        CQuarnoDoc *doc = quarno.doc;
        doc->m_coordParam.szdCenter = 114.0;
        doc->m_bDifferential = 1;
        SetAntennaHeightInput(kAntennaVertical, 1.5);
        doc->m_systemParam.nSaveType = kAutoRecordByTime;
        doc->m_systemParam.nAutoSaveTime = 1;
        doc->m_systemParam.nAsCondition = 0;
        doc->ApplyStorageSettings();
        doc->StartAutoRecording(L"P1", CString());
        std::vector<double> &ms = g_storeMs["Ours_AutoStore"];
        std::vector<double> &cpu = g_storeMs["Ours_AutoStore cpu"];
        ms.clear();
        cpu.clear();
        constexpr int kStart = 8 * 3600;
        for (int s = kStart; int(ms.size()) < kStores && s < kStart + 2 * kStores; ++s) {
            const int stored = g_surveyPoints.GetSize();
            const double cpuStart = ProcessCpuMs();
            const auto start = std::chrono::steady_clock::now();
            frame->OnReceiverLine(Gga(s));
            platform::testing::ProcessEvents();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            if (g_surveyPoints.GetSize() == stored + 1) {
                ms.push_back(took.count());
                cpu.push_back(ProcessCpuMs() - cpuStart);
            }
        }
        if (int(ms.size()) != kStores)
            state.SkipWithError("not every position was stored");
        double total = 0.0;
        for (double t : ms)
            total += t;
        state.SetIterationTime(total / 1000.0);
    }
}

void Peer_ConstantStore(benchmark::State &state) {
    platform::testing::TempDeviceRoot root;
    root.MakeFolder("Program Files/Quarno/Project/job/data");
    const std::string system = std::string(2048, 'x') + "\r\n";
    const std::string line =
        "P1,2600157.611,423391.430,23.500,,4,0.012,0.020,12,0.90,08:00:00.00,0.0000,0.0000,1.500,\r\n";
    for (auto _ : state) {
        const std::string name = state.range(0) != 0 ? "Peer_ConstantStore" : "Peer_AppendsAlone";
        std::vector<double> &ms = g_storeMs[name];
        std::vector<double> &cpu = g_storeMs[name + " cpu"];
        ms.clear();
        cpu.clear();
        double total = 0.0;
        for (int i = 0; i < kStores; ++i) {
            const double cpuStart = ProcessCpuMs();
            const auto start = std::chrono::steady_clock::now();
            platform::AppendToFiles({{L"\\Program Files\\Quarno\\Project\\job\\data\\job.dat", line},
                                     {L"\\Program Files\\Quarno\\Project\\job\\data\\job.RTK", line + line},
                                     {L"\\Program Files\\Quarno\\Project\\job\\data\\job.BLH", line}});
            if (state.range(0) != 0)
                platform::SaveFileAtomically(L"\\Program Files\\Quarno\\esystem.sys", system);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            ms.push_back(took.count());
            cpu.push_back(ProcessCpuMs() - cpuStart);
            total += took.count();
        }
        state.SetIterationTime(total / 1000.0);
    }
}

BENCHMARK(Ours_AutoStore)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Argument 1: the appends and the settings file, as a store of the program makes them; 0: the appends alone
// (the settings file's share of a store is the difference).
BENCHMARK(Peer_ConstantStore)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return bench::RunAndReport(argc, argv, [](const bench::RatioReporter &) {
        const auto at = [](const std::string &name, int store) {
            return MedianOfWindowEndingAt(g_storeMs[name], store);
        };
        for (const char *kind : {"", " cpu"}) {
            std::printf("\none store (median of the %d stores up to it), ms %s\n", kWindow,
                        *kind ? "of processor time" : "wall-clock");
            std::printf("  %-20s %10s %10s %8s\n", "", "300th", "3600th", "growth");
            for (const char *name : {"Ours_AutoStore", "Peer_ConstantStore", "Peer_AppendsAlone"}) {
                const double early = at(name + std::string(kind), kEarly),
                             late = at(name + std::string(kind), kStores);
                if (early > 0.0)
                    std::printf("  %-20s %10.3f %10.3f %7.2fx  %s\n", name, early, late, late / early,
                                late / early <= 1.5 ? "met" : "NOT MET");
            }
            const double p300 = at("Peer_ConstantStore" + std::string(kind), kEarly),
                         p3600 = at("Peer_ConstantStore" + std::string(kind), kStores);
            const double o300 = at("Ours_AutoStore" + std::string(kind), kEarly),
                         o3600 = at("Ours_AutoStore" + std::string(kind), kStores);
            if (p300 > 0.0 && o300 > 0.0)
                std::printf("  ours / peer          %10.2f %10.2f\n", o300 / p300, o3600 / p3600);
        }
    });
}
