// Korvel's automatic storage in the running program (offscreen, a temporary device root on the machine's
// disk, the job "vemla" about Calgary), the receiver's BESTPOSA logs written to its receiver port (a
// pseudo-terminal) as a receiver sends them.
//
// - Ours_FiftyHertz: ten minutes of a 50 Hz receiver, 30 000 epochs 0.1 m apart, automatic storage by
//   distance every 0.05 m, so that every epoch is a store. Time is compressed: a second's 50 logs are
//   written at once, the next second's as soon as the program has shown them all, so the run takes what
//   the program's work takes, not ten minutes. For each minute of epochs (3 000) the run gives the epochs
//   stored, the process's processor time an epoch and its share of the 20 ms a 50 Hz epoch leaves (the share
//   the program would take at 50 Hz), and the resident memory at the minute's end. Goal: every epoch stored,
//   share and memory flat.
// - Ours_PingWhileStoring/N: a job of N points (0 or 100 000) in its point file and library, automatic
//   storage by time every second, 60 epochs a second of receiver time apart, written to the port 0.5 s
//   apart (twice the field's 1 Hz: a store's block counts twice as often), while another thread posts a
//   ping to the window's event queue every 5 ms and notes how long it waited to run. Goal: the 90th
//   percentile under 20 ms on 100 000 points.
// - Ours_AutoStoreCall/N against Peer_ConstantStore/N: one automatic store as the job store makes it
//   (the next free name, the record, point file and library lines appended as one, the last name kept in
//   "kvsys.sys"), called 2 000 times on a job of N points; the peer does the same file work plainly: the
//   same three lines through the same all-or-nothing append and "kvsys.sys" written whole and durable.
//   Processor time a store, median. Goal: ours within 1.5 of the peer.
#include "BenchRatios.h"
#include "korvel/app/CKorvelApp.h"
#include "korvel/frame/CFrmGraphView.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/record/CJobStore.h"
#include "platform/FileAppend.h"
#include "platform/FileSystem.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/AppOptions.h"
#include "platform/ui/QtUiRuntime.h"
#include "receiver/CReceiverParser.h"
#include "tests/korvel_program/FixedEpoch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
constexpr const char *kLibrary = "SystemCF/Jobs/vemla/vemla.lib";

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return -1.0;
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

// Runs the program's event loop as the running program does until done or the time is out, looking at
// done every millisecond (a test's wait, which sleeps between looks, would take one queued line a look).
bool RunUntil(const std::function<bool()> &done, int timeoutMs) {
    QEventLoop loop;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    look.start();
    if (!done())
        loop.exec();
    return done();
}

// A BESTPOSA log of a single solution at the GPS seconds of week, latitude and longitude, with its CRC.
std::string Bestpos(double seconds, double latitude, double longitude) {
    char body[400];
    std::snprintf(body, sizeof body,
                  "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,%.11f,"
                  "%.11f,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,0,00,"
                  "02,11,01",
                  seconds, latitude, longitude);
    const std::string text(body);
    const std::uint32_t crc =
        CReceiverParser::Crc32(text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x", unsigned(crc));
    return "#" + text + tail + "\r\n";
}

// The job "vemla" with its grid about Calgary (double stereographic on WGS84), and points points in its
// point file and library, as a long day leaves them.
void WriteJob(platform::testing::TempDeviceRoot &root, int points) {
    korvel::CCoordSysParam coord;
    CJobStore writer;
    writer.SetProgramInfo(L"2009.01.06", L"\\SystemCF");
    writer.DefaultCoordPar(coord);
    coord.nTouYin = 4;
    coord.szdCenter = -114.0;
    coord.szdProjectLat = 51.0;
    coord.szdTk = 0.9999;
    coord.szlTx = 500000;
    coord.szlTy = 1000000;
    coord.szdDa = 6378137.0;
    coord.szdDf = 298.257223563;
    root.MakeFolder("SystemCF/Jobs/vemla/data");
    writer.SetProjectFiles(L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
    writer.SaveCoordPar(coord);
    std::string pointBytes, libraryBytes;
    for (int i = 1; i <= points; ++i) {
        const std::string name = std::to_string(i);
        pointBytes += name + ",5667000.000,499000.000,1050.000,,2.000,1,3,0,4,0.012,0.025,18,1.20,10:00:00,"
                             "2026-12-17,0,0.00,0,0,0.000,0,0.000,,,0.000,,,0.000,0.000,,,,\r\n";
        libraryBytes += "4," + name + ",5667000.000,499000.000,1048.000,\r\n";
    }
    if (points > 0) {
        root.WriteFile(kPointFile, pointBytes);
        root.WriteFile(kLibrary, libraryBytes);
    }
}

// Korvel started on a temporary device root with the job written, its receiver port a pseudo-terminal.
struct RunningKorvel {
    explicit RunningKorvel(int points) {
        platform::testing::EnsureOffscreenApp();
        runtime = std::make_unique<platform::QtUiRuntime>();
        boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        port.MapAs(3);
        WriteJob(root, points);
        app = std::make_unique<CKorvelApp>();
        platform::AppOptions options;
        options.showSplash = false;
        app->SetOptions(options);
        if (!app->InitInstance())
            return;
        frame = dynamic_cast<CMainFrame *>(app->m_pMainWnd);
        view = frame ? dynamic_cast<CFrmGraphView *>(frame->GetActiveView()) : nullptr;
        port.Receive(4096, 300); // the start-up set-up
    }
    ~RunningKorvel() {
        if (frame && frame->GetSafeHwnd())
            frame->SendMessage(WM_CLOSE);
        if (app)
            app->ExitInstance();
    }
    bool Started() const { return view != nullptr; }
    // Automatic storage on: by distance (every 0.05 m) or by time (every second).
    void StartAutomaticStorage(bool byDistance) {
        korvel::CSystemParam &p = frame->m_systemParam;
        p.nSaveType = korvel::kSaveAutomatic;
        p.nAsMode = byDistance ? 1 : 0;
        p.szdAutoSaveDis = 0.05;
        p.nAutoSaveTime = 1;
        p.nAsCondition = 0;
        frame->m_nAutoStore = 1;
    }
    // Logs written to the port at once, waited for until the main screen has shown them all.
    bool Epochs(const std::string &logs, int count) {
        const int shown = view->EpochsShown();
        port.Send(logs);
        // What the program writes to the receiver meanwhile (its log requests) is taken off the line, as a
        // receiver takes it: left there, it would fill the line and hold the program's writes.
        return RunUntil(
            [&] {
                port.Receive(65536, 0);
                return view->EpochsShown() >= shown + count;
            },
            10000);
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair port;
    std::unique_ptr<platform::QtUiRuntime> runtime;
    std::unique_ptr<platform::testing::ScriptedMessageBox> boxes;
    std::unique_ptr<CKorvelApp> app;
    CMainFrame *frame = nullptr;
    CFrmGraphView *view = nullptr;
};

// Korvel started on a job of the given points with automatic storage on; nothing, the run marked, when
// it did not start.
std::unique_ptr<RunningKorvel> StoringKorvel(benchmark::State &state, int points, bool byDistance) {
    auto korvel = std::make_unique<RunningKorvel>(points);
    if (!korvel->Started()) {
        state.SkipWithError("Korvel did not start");
        return nullptr;
    }
    korvel->StartAutomaticStorage(byDistance);
    return korvel;
}

struct Minute {
    int epochs = 0, stored = 0;
    double cpuMs = 0.0, residentMb = 0.0;
};

// One minute of epochs measured from its start: the stores made, the processor time, the memory at its end.
class MinuteMeter {
public:
    explicit MinuteMeter(const CMainFrame &frame)
        : m_frame(frame), m_storedBefore(frame.m_nAutoStoreCount), m_cpuStart(ProcessCpuMs()) {}
    Minute End(int epochs) const {
        Minute minute;
        minute.epochs = epochs;
        minute.cpuMs = ProcessCpuMs() - m_cpuStart;
        minute.stored = m_frame.m_nAutoStoreCount - m_storedBefore;
        minute.residentMb = ResidentMb();
        return minute;
    }

private:
    const CMainFrame &m_frame;
    int m_storedBefore;
    double m_cpuStart;
};

// The epoch'th log of a receiver going north 0.1 m an epoch (9.0e-7 degrees of latitude) at 50 Hz.
std::string NorthwardLog(int epoch) {
    return Bestpos(329760.0 + epoch * 0.02, 51.15 + 9.0e-7 * epoch, -114.03);
}
std::vector<Minute> g_minutes;
std::map<std::string, std::vector<double>> g_pings; // ms, by benchmark name
std::map<std::string, int> g_pingStores;

void Ours_FiftyHertz(benchmark::State &state) {
    // Epochs a block (3 000: a minute at 50 Hz); ten blocks.
    const int kPerMinute = int(state.range(0));
    constexpr int kMinutes = 10;
    for (auto _ : state) {
        const auto started = StoringKorvel(state, 0, true);
        if (!started)
            return;
        RunningKorvel &korvel = *started;
        g_minutes.clear();
        const auto start = std::chrono::steady_clock::now();
        for (int m = 0; m < kMinutes; ++m) {
            const MinuteMeter meter(*korvel.frame);
            int epochs = 0;
            // A second's 50 logs at a time.
            for (int second = 0; second < kPerMinute / 50; ++second) {
                std::string logs;
                for (int i = 0; i < 50; ++i)
                    logs += NorthwardLog(m * kPerMinute + second * 50 + i);
                if (!korvel.Epochs(logs, 50))
                    break;
                epochs += 50;
            }
            g_minutes.push_back(meter.End(epochs));
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

// A 50 Hz receiver as the line brings it: one log every 20 ms by the clock for the given minutes, the
// program's event loop running in between. Per minute: the logs sent, the stores made, the processor time
// and the resident memory; the stores made after the last log are waited for up to 10 s.
std::vector<Minute> g_liveMinutes;
int g_liveLate = 0; // stores made after the last log was sent

void Ours_FiftyHertzLive(benchmark::State &state) {
    const int minutes = int(state.range(0));
    constexpr int kPerMinute = 3000;
    for (auto _ : state) {
        const auto started = StoringKorvel(state, 0, true);
        if (!started)
            return;
        RunningKorvel &korvel = *started;
        g_liveMinutes.clear();
        const auto start = std::chrono::steady_clock::now();
        int epoch = 0;
        for (int m = 0; m < minutes; ++m) {
            const MinuteMeter meter(*korvel.frame);
            for (int i = 0; i < kPerMinute; ++i, ++epoch) {
                korvel.port.Send(NorthwardLog(epoch));
                const auto due = start + std::chrono::milliseconds(20LL * (epoch + 1));
                RunUntil(
                    [&] {
                        korvel.port.Receive(65536, 0);
                        return std::chrono::steady_clock::now() >= due;
                    },
                    1000);
            }
            g_liveMinutes.push_back(meter.End(kPerMinute));
        }
        const int storedAtEnd = korvel.frame->m_nAutoStoreCount;
        RunUntil(
            [&] {
                korvel.port.Receive(65536, 0);
                return korvel.frame->m_nAutoStoreCount >= epoch;
            },
            10000);
        g_liveLate = korvel.frame->m_nAutoStoreCount - storedAtEnd;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

void Ours_PingWhileStoring(benchmark::State &state) {
    const int points = int(state.range(0));
    const std::string name = "Ours_PingWhileStoring/" + std::to_string(points);
    for (auto _ : state) {
        const auto started = StoringKorvel(state, points, false);
        if (!started)
            return;
        RunningKorvel &korvel = *started;
        // The first store reads the job's files once (the names they hold); the pings start after it.
        korvel.Epochs(Bestpos(329760.0, 51.15, -114.03), 1);
        std::vector<double> &pings = g_pings[name];
        pings.clear();
        std::mutex lock;
        std::atomic<bool> pinging{true};
        std::thread pinger([&] {
            while (pinging) {
                const auto sent = std::chrono::steady_clock::now();
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [&lock, &pings, sent] {
                        const std::chrono::duration<double, std::milli> waited =
                            std::chrono::steady_clock::now() - sent;
                        std::lock_guard guard(lock);
                        pings.push_back(waited.count());
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const int storedBefore = korvel.frame->m_nAutoStoreCount;
        const auto start = std::chrono::steady_clock::now();
        for (int s = 1; s <= 60; ++s) {
            korvel.port.Send(Bestpos(329760.0 + s, 51.15 + 2e-5 * s, -114.03));
            const auto due = start + std::chrono::milliseconds(500 * s);
            RunUntil(
                [&] {
                    korvel.port.Receive(65536, 0);
                    return std::chrono::steady_clock::now() >= due;
                },
                2000);
        }
        pinging = false;
        pinger.join();
        RunUntil([] { return false; }, 100);
        g_pingStores[name] = korvel.frame->m_nAutoStoreCount - storedBefore;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

std::map<std::string, std::vector<double>> g_storeCpu; // ms a store, by benchmark name

CReceiverState StoreEpoch(int i) {
    return korvel_test::FixedEpoch(5650000.0 + i * 0.1, 51.0 + i * 9.0e-7, 10 + i / 3600, (i / 60) % 60,
                                   i % 60);
}

constexpr int kCalls = 2000;

void Ours_AutoStoreCall(benchmark::State &state) {
    const int points = int(state.range(0));
    const std::string name = "Ours_AutoStoreCall/" + std::to_string(points);
    for (auto _ : state) {
        RunningKorvel korvel(points);
        if (!korvel.Started()) {
            state.SkipWithError("Korvel did not start");
            return;
        }
        CJobStore &store = korvel.frame->GetJobStore();
        std::vector<double> &cpu = g_storeCpu[name];
        cpu.clear();
        for (int i = 0; i < kCalls; ++i) {
            store.SetRecordOptions(korvel::kSaveAutomatic, 2, 0, CString(), 1, 0.05, CString());
            CStoredPoint stored;
            const double cpuStart = ProcessCpuMs();
            store.StoreAutoPoint(StoreEpoch(i), &stored);
            cpu.push_back(ProcessCpuMs() - cpuStart);
            if (!stored.bStored) {
                state.SkipWithError("a store failed");
                return;
            }
        }
        double total = 0.0;
        for (double t : cpu)
            total += t;
        state.SetIterationTime(total / 1000.0);
    }
}

void Peer_ConstantStore(benchmark::State &state) {
    const int points = int(state.range(0));
    const std::string name = "Peer_ConstantStore/" + std::to_string(points);
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    WriteJob(root, points);
    // "kvsys.sys" as the program writes it: a few hundred bytes of settings.
    const std::string system = "[System]\r\n" + std::string(400, 'x') + "\r\n";
    const std::string record =
        "100001,51.0000000000,-114.0000000000,1050.000,,2.000,3,0,10,0.012,0.025,09,1.80,"
        "10:00:00,0-00-00,0,0.00,0,0,0.000,0,0.000,,,0.000,,,0.000,0.000,,,,3,1,0.050,\r\n";
    const std::string point = "100001,5650000.000,500000.000,1048.000,,2.000,1,3,0,10,0.012,0.025,09,1.80,"
                              "10:00:00,0-00-00,0,0.00,0,0,0.000,0,0.000,,,0.000,,,0.000,0.000,,,,\r\n";
    const std::string library = "4,100001,5650000.000,500000.000,1048.000,\r\n";
    for (auto _ : state) {
        std::vector<double> &cpu = g_storeCpu[name];
        cpu.clear();
        double total = 0.0;
        for (int i = 0; i < kCalls; ++i) {
            const double cpuStart = ProcessCpuMs();
            platform::AppendToFiles({{L"\\SystemCF\\Jobs\\vemla\\data\\vemla.blh", record},
                                     {L"\\SystemCF\\Jobs\\vemla\\data\\vemla.xyh", point},
                                     {L"\\SystemCF\\Jobs\\vemla\\vemla.lib", library}});
            platform::SaveFileAtomically(L"\\SystemCF\\kvsys.sys", system);
            cpu.push_back(ProcessCpuMs() - cpuStart);
            total += cpu.back();
        }
        state.SetIterationTime(total / 1000.0);
    }
}

BENCHMARK(Ours_FiftyHertz)->Arg(3000)->Arg(600)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Ours_FiftyHertzLive)->Arg(10)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Ours_PingWhileStoring)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(Ours_AutoStoreCall)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Peer_ConstantStore)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return bench::RunAndReport(argc, argv, [](const bench::RatioReporter &) {
        if (!g_minutes.empty()) {
            std::printf("\n50 Hz, every epoch stored, ten blocks of epochs (time compressed)\n");
            std::printf("  %6s %7s %7s %12s %14s %12s\n", "block", "epochs", "stored", "cpu/epoch ms",
                        "share at 50 Hz", "resident MB");
            for (std::size_t m = 0; m < g_minutes.size(); ++m) {
                const Minute &x = g_minutes[m];
                const double perEpoch = x.epochs ? x.cpuMs / x.epochs : 0.0;
                std::printf("  %6zu %7d %7d %12.3f %13.1f%% %12.1f\n", m + 1, x.epochs, x.stored, perEpoch,
                            perEpoch / 20.0 * 100.0, x.residentMb);
            }
            const Minute &first = g_minutes.front(), &last = g_minutes.back();
            std::printf("  last / first block: processor time an epoch %.2f, memory %+.1f MB\n",
                        (last.cpuMs / std::max(1, last.epochs)) / (first.cpuMs / std::max(1, first.epochs)),
                        last.residentMb - first.residentMb);
        }
        if (!g_liveMinutes.empty()) {
            std::printf("\n50 Hz as the line brings it, every epoch a store, by minute\n");
            std::printf("  %6s %7s %7s %12s %14s %12s\n", "minute", "epochs", "stored", "cpu/epoch ms",
                        "share of 20 ms", "resident MB");
            int sent = 0, stored = 0;
            for (std::size_t m = 0; m < g_liveMinutes.size(); ++m) {
                const Minute &x = g_liveMinutes[m];
                const double perEpoch = x.epochs ? x.cpuMs / x.epochs : 0.0;
                std::printf("  %6zu %7d %7d %12.3f %13.1f%% %12.1f\n", m + 1, x.epochs, x.stored, perEpoch,
                            perEpoch / 20.0 * 100.0, x.residentMb);
                sent += x.epochs;
                stored += x.stored;
            }
            std::printf("  %d epochs sent, %d stored while sending, %d after the last; %s\n", sent, stored,
                        g_liveLate, stored + g_liveLate == sent ? "every epoch stored" : "EPOCHS LOST");
        }
        for (const auto &[name, pings] : g_pings)
            std::printf(
                "\n%s: %zu pings over %d stores, ms waited: median %.2f, 90th percentile %.2f, worst %.2f  "
                "%s\n",
                name.c_str(), pings.size(), g_pingStores[name], Percentile(pings, 0.5),
                Percentile(pings, 0.9), Percentile(pings, 1.0),
                Percentile(pings, 0.9) < 20.0 ? "met" : "NOT MET");
        if (!g_storeCpu.empty()) {
            std::printf("\none automatic store, processor time ms (median, 90th percentile)\n");
            for (const char *points : {"0", "100000"}) {
                const auto ours = g_storeCpu.find(std::string("Ours_AutoStoreCall/") + points);
                const auto peer = g_storeCpu.find(std::string("Peer_ConstantStore/") + points);
                if (ours == g_storeCpu.end() || peer == g_storeCpu.end())
                    continue;
                const double o = Percentile(ours->second, 0.5), p = Percentile(peer->second, 0.5);
                std::printf("  %6s points: ours %.3f (%.3f), peer %.3f (%.3f), ours / peer %.2f  %s\n",
                            points, o, Percentile(ours->second, 0.9), p, Percentile(peer->second, 0.9), o / p,
                            o / p <= 1.5 ? "met" : "NOT MET");
            }
        }
    });
}
