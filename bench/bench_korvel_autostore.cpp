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
// - Ours_PingWhileStoring/N/R: a job of N points (0 or 100 000) in its point file and library, automatic
//   storage of every epoch of a receiver at R Hz (1: by time every second, the epochs written to the port
//   a second of receiver time apart, 0.5 s apart by the clock, twice the field's 1 Hz; 50: by distance,
//   the epochs 0.1 m apart written every 20 ms by the clock), while another thread posts a ping to the
//   window's event queue every 5 ms and notes how long it waited to run. In the same minutes a bare Qt
//   event loop (this program started again with --bare-loop: an application object and its loop, nothing
//   else) is pinged the same way. Goal: ours within 2 of the bare loop at the 90th percentile. The last
//   argument 0: the same receiver with automatic storage off (what the epochs alone cost the window).
// - Ours_AutoStoreCall/N/P against Peer_PlainStore/N/P: one automatic store as the main screen makes it
//   (the next free name, the record, point file, library and stored-point list lines appended as one, the
//   last name kept in "kvsys.sys"), on a job of N points, 2 000 calls one after the other (P 0) or 500
//   calls 20 ms apart (P 20: a 50 Hz receiver); the peer does the same file work plainly: the four lines
//   appended to their files (open, write, close) and "kvsys.sys" written whole and durable (temporary
//   file, fsync, rename, the folder's fsync). Processor time of the whole process a store, the program's
//   writer thread included: the calls' median (paced, each call waits for the writer to settle, so that
//   its own save is in its figure) and, unpaced, the run's mean over every call with the writer settled at
//   the end (paced, the running program's other threads over the 20 ms between calls would be in the mean).
//   Goal: ours within 1.5 of the peer.
#include "BenchRatios.h"
#include "korvel/app/CKorvelApp.h"
#include "korvel/frame/CFrmGraphView.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/record/CJobStore.h"
#include "platform/DevicePath.h"
#include "platform/DurableSaves.h"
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

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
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
// A thread that posts a ping to the application's event queue every 5 ms and notes, in ms, how long each
// waited to run.
class Pinger {
public:
    explicit Pinger(std::vector<double> &pings) : m_pings(pings) {
        m_thread = std::thread([this] {
            while (m_pinging) {
                const auto sent = std::chrono::steady_clock::now();
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [this, sent] {
                        const std::chrono::duration<double, std::milli> waited =
                            std::chrono::steady_clock::now() - sent;
                        std::lock_guard guard(m_lock);
                        m_pings.push_back(waited.count());
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    // Stops the pings; the ones still queued are run by the caller's next turn of the loop.
    void Stop() {
        m_pinging = false;
        if (m_thread.joinable())
            m_thread.join();
    }
    ~Pinger() { Stop(); }

private:
    std::vector<double> &m_pings;
    std::mutex m_lock;
    std::atomic<bool> m_pinging{true};
    std::thread m_thread;
};

// The peer of the pings: a bare Qt event loop in a process of its own, pinged as ours for the given
// milliseconds; prints the count and the median, 90th percentile and worst wait.
int BareLoop(int argc, char **argv, int ms) {
    QApplication app(argc, argv);
    std::vector<double> pings;
    {
        Pinger pinger(pings);
        QTimer::singleShot(ms, &app, &QCoreApplication::quit);
        app.exec();
        pinger.Stop();
    }
    QCoreApplication::processEvents();
    std::printf("%zu %.4f %.4f %.4f\n", pings.size(), Percentile(pings, 0.5), Percentile(pings, 0.9),
                Percentile(pings, 1.0));
    return 0;
}

// The bare loop started beside ours for the given milliseconds.
class BareLoopBeside {
public:
    explicit BareLoopBeside(int ms) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        m_process.setProcessEnvironment(env);
        m_process.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                        {"--bare-loop", QString::number(ms)});
        m_process.waitForStarted(10000);
    }
    // count, median, 90th percentile, worst; zeros when the loop gave nothing.
    std::vector<double> Figures() {
        m_process.waitForFinished(60000);
        std::vector<double> figures(4, 0.0);
        std::sscanf(m_process.readAllStandardOutput().constData(), "%lf %lf %lf %lf", &figures[0],
                    &figures[1], &figures[2], &figures[3]);
        return figures;
    }

private:
    QProcess m_process;
};

std::vector<Minute> g_minutes;
std::map<std::string, std::vector<double>> g_pings; // ms, by benchmark name
std::map<std::string, int> g_pingStores;
std::map<std::string, std::vector<double>> g_barePings; // count, median, 90th percentile, worst
std::map<std::string, double> g_pingLoad;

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

double LoadAverage() {
    double load = -1.0;
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = -1.0;
        std::fclose(f);
    }
    return load;
}

void Ours_PingWhileStoring(benchmark::State &state) {
    const int points = int(state.range(0));
    const int hertz = int(state.range(1));
    const bool storing = state.range(2) != 0;
    const std::string name = "Ours_PingWhileStoring/" + std::to_string(points) + "/" + std::to_string(hertz) +
                             (storing ? "" : " (not storing)");
    for (auto _ : state) {
        const auto started = StoringKorvel(state, points, hertz > 1);
        if (!started)
            return;
        RunningKorvel &korvel = *started;
        // The first store reads the job's files once (the names they hold); the pings start after it.
        korvel.Epochs(hertz > 1 ? NorthwardLog(0) : Bestpos(329760.0, 51.15, -114.03), 1);
        if (!storing)
            korvel.frame->m_nAutoStore = 0;
        // 60 epochs 0.5 s apart, or 20 s of a 50 Hz receiver.
        const int epochs = hertz > 1 ? 20 * hertz : 60;
        const int spacingMs = hertz > 1 ? 1000 / hertz : 500;
        BareLoopBeside bare(epochs * spacingMs);
        std::vector<double> &pings = g_pings[name];
        pings.clear();
        const double loadBefore = LoadAverage();
        const int storedBefore = korvel.frame->m_nAutoStoreCount;
        const auto start = std::chrono::steady_clock::now();
        {
            Pinger pinger(pings);
            for (int s = 1; s <= epochs; ++s) {
                korvel.port.Send(hertz > 1 ? NorthwardLog(s)
                                           : Bestpos(329760.0 + s, 51.15 + 2e-5 * s, -114.03));
                const auto due = start + std::chrono::milliseconds(spacingMs * s);
                RunUntil(
                    [&] {
                        korvel.port.Receive(65536, 0);
                        return std::chrono::steady_clock::now() >= due;
                    },
                    2000);
            }
            pinger.Stop();
        }
        RunUntil([] { return false; }, 100);
        platform::DurableSaves().Settle();
        g_pingStores[name] = korvel.frame->m_nAutoStoreCount - storedBefore;
        g_barePings[name] = bare.Figures();
        g_pingLoad[name] = (loadBefore + LoadAverage()) / 2.0;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

std::map<std::string, std::vector<double>> g_storeCpu; // ms a store, by benchmark name

CReceiverState StoreEpoch(int i) {
    return korvel_test::FixedEpoch(5650000.0 + i * 0.1, 51.0 + i * 9.0e-7, 10 + i / 3600, (i / 60) % 60,
                                   i % 60);
}

// 2 000 calls one after the other, or 500 calls 20 ms apart.
int CallsOf(int pacedMs) {
    return pacedMs > 0 ? 500 : 2000;
}

// The calls paced: waits until the call's time (nothing when not paced).
void AwaitCall(int pacedMs, std::chrono::steady_clock::time_point start, int call) {
    if (pacedMs > 0)
        std::this_thread::sleep_until(start + std::chrono::milliseconds(std::int64_t(pacedMs) * call));
}

std::map<std::string, double> g_storeMeanCpu; // ms a store over the whole run, by benchmark name

void Ours_AutoStoreCall(benchmark::State &state) {
    const int points = int(state.range(0));
    const int pacedMs = int(state.range(1));
    const std::string name = "Ours_AutoStoreCall/" + std::to_string(points) + "/" + std::to_string(pacedMs);
    for (auto _ : state) {
        RunningKorvel korvel(points);
        if (!korvel.Started()) {
            state.SkipWithError("Korvel did not start");
            return;
        }
        CJobStore &store = korvel.frame->GetJobStore();
        std::vector<double> &cpu = g_storeCpu[name];
        cpu.clear();
        const int calls = CallsOf(pacedMs);
        // The first store of a job reads the names its point file and library hold, once: not a store's
        // cost, and out of the figures.
        {
            store.SetRecordOptions(korvel::kSaveAutomatic, 2, 0, CString(), 1, 0.05, CString());
            korvel.frame->ListNextStore();
            CStoredPoint first;
            store.StoreAutoPoint(StoreEpoch(calls), &first);
        }
        platform::DurableSaves().Settle();
        const double runStart = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) {
            AwaitCall(pacedMs, start, i);
            store.SetRecordOptions(korvel::kSaveAutomatic, 2, 0, CString(), 1, 0.05, CString());
            korvel.frame->ListNextStore();
            CStoredPoint stored;
            const double cpuStart = ProcessCpuMs();
            store.StoreAutoPoint(StoreEpoch(i), &stored);
            // Paced, each store's own save is written before the next store comes: its cost is taken
            // with the store's, the writer settled inside the call's measure.
            if (pacedMs > 0)
                platform::DurableSaves().Settle();
            cpu.push_back(ProcessCpuMs() - cpuStart);
            if (!stored.bStored) {
                state.SkipWithError("a store failed");
                return;
            }
        }
        platform::DurableSaves().Settle();
        const double total = ProcessCpuMs() - runStart;
        g_storeMeanCpu[name] = total / calls;
        state.SetIterationTime(total / 1000.0);
    }
}

// Appends bytes at the end of the file at the host path, created when missing: open, write, close.
bool PlainAppend(const std::filesystem::path &host, const std::string &bytes) {
    const int fd = ::open(host.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
}

void Peer_PlainStore(benchmark::State &state) {
    const int points = int(state.range(0));
    const int pacedMs = int(state.range(1));
    const std::string name = "Peer_PlainStore/" + std::to_string(points) + "/" + std::to_string(pacedMs);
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
    const std::string listed = "100001,5650000.0000,500000.0000,1048.0000,\r\n";
    const std::vector<std::pair<std::filesystem::path, const std::string *>> files = {
        {root.HostPath("SystemCF/Jobs/vemla/data/vemla.blh"), &record},
        {root.HostPath(kPointFile), &point},
        {root.HostPath(kLibrary), &library},
        {root.HostPath("SystemCF/Jobs/vemla/data/vemla.rec"), &listed}};
    for (auto _ : state) {
        std::vector<double> &cpu = g_storeCpu[name];
        cpu.clear();
        const int calls = CallsOf(pacedMs);
        const double runStart = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) {
            AwaitCall(pacedMs, start, i);
            const double cpuStart = ProcessCpuMs();
            for (const auto &[path, bytes] : files)
                PlainAppend(path, *bytes);
            platform::SaveFileAtomically(L"\\SystemCF\\kvsys.sys", system);
            cpu.push_back(ProcessCpuMs() - cpuStart);
        }
        const double total = ProcessCpuMs() - runStart;
        g_storeMeanCpu[name] = total / calls;
        state.SetIterationTime(total / 1000.0);
    }
}

BENCHMARK(Ours_FiftyHertz)->Arg(3000)->Arg(600)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Ours_FiftyHertzLive)->Arg(10)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Ours_PingWhileStoring)
    ->Args({0, 1, 1})
    ->Args({100000, 1, 1})
    ->Args({100000, 50, 1})
    ->Args({100000, 50, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(Ours_AutoStoreCall)
    ->Args({0, 0})
    ->Args({100000, 0})
    ->Args({100000, 20})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Peer_PlainStore)
    ->Args({0, 0})
    ->Args({100000, 0})
    ->Args({100000, 20})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::string(argv[1]) == "--bare-loop")
        return BareLoop(argc, argv, std::atoi(argv[2]));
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
        for (const auto &[name, pings] : g_pings) {
            const std::vector<double> &bare = g_barePings[name];
            const double ours90 = Percentile(pings, 0.9);
            const double bare90 = bare.size() == 4 ? bare[2] : 0.0;
            std::printf(
                "\n%s: %zu pings over %d stores, ms waited: median %.2f, 90th percentile %.2f, worst "
                "%.2f\n  bare Qt loop in the same minutes: %.0f pings, median %.2f, 90th percentile %.2f, "
                "worst %.2f\n  ours / bare at the 90th percentile %.2f  %s (load %.1f)\n",
                name.c_str(), pings.size(), g_pingStores[name], Percentile(pings, 0.5), ours90,
                Percentile(pings, 1.0), bare.size() == 4 ? bare[0] : 0.0, bare.size() == 4 ? bare[1] : 0.0,
                bare90, bare.size() == 4 ? bare[3] : 0.0, bare90 > 0 ? ours90 / bare90 : 0.0,
                bare90 > 0 && ours90 / bare90 <= 2.0 ? "met" : "NOT MET", g_pingLoad[name]);
        }
        if (!g_storeCpu.empty()) {
            std::printf("\none automatic store, processor time of the process ms (the calls' median and 90th "
                        "percentile; the run's mean)\n");
            for (const char *size : {"0/0", "100000/0", "100000/20"}) {
                const auto ours = g_storeCpu.find(std::string("Ours_AutoStoreCall/") + size);
                const auto peer = g_storeCpu.find(std::string("Peer_PlainStore/") + size);
                if (ours == g_storeCpu.end() || peer == g_storeCpu.end())
                    continue;
                const double o = Percentile(ours->second, 0.5), p = Percentile(peer->second, 0.5);
                const double om = g_storeMeanCpu[ours->first], pm = g_storeMeanCpu[peer->first];
                const bool paced = std::string(size).find("/20") != std::string::npos;
                std::printf("  %10s: ours %.3f (%.3f; mean %.3f), peer %.3f (%.3f; mean %.3f), ours / peer "
                            "%.2f, mean %.2f  %s\n",
                            size, o, Percentile(ours->second, 0.9), om, p, Percentile(peer->second, 0.9), pm,
                            o / p, om / pm, o / p <= 1.5 && (paced || om / pm <= 1.5) ? "met" : "NOT MET");
            }
        }
    });
}
