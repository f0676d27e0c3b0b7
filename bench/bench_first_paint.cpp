// First paint as the screen shows it: each program started as a process on a virtual X display (Xvfb, Qt's
// X platform, as a surveyor starts it on a desktop), timed from the spawn until the screen shows its main
// window as it stands once started (painted, not only mapped), against a Qt main window of the same size
// with the same menus (menu_qt_window, the program's own menu bar written to a file) started and timed the
// same way. Quarno and Korvel at --scale 1 without the splash, each with a silent receiver port (a
// pseudo-terminal) on the port it opens by default, as a receiver that has not yet sent anything: without
// one, each would end its start with the message that the port cannot be opened over its window. Halbrin on
// an empty device root; each on a device root started on once before timing.
//
// The screen is read straight from the X server in a loop (a few milliseconds a read); every picture that
// differs from the one before is kept with its time. Once the screen has been still for a while, the
// program is ended and its paint is the first kept picture whose main window shows at least 90 % of its
// pixels as the last one does. The time its main window was first mapped is kept beside it, and the
// processor time the program took in all its threads from the spawn to its end: on a machine whose cores
// are all busy, that is what a start waits for.
//
// Each iteration is a pair: one start of the program and one of its peer, one right after the other, the
// order turning from pair to pair, so that both sides of a pair see the same minute of the machine. Run it
// with repetitions interleaved at random (--benchmark_repetitions=4
// --benchmark_enable_random_interleaving=true) and the three programs' pairs mix as well. At the end it
// prints, for each program over all its pairs: the median paint of each side and their ratio, the median of
// the pairs' own ratios, the share of pairs the program painted first, the medians of the mapping and of
// the processor time, the starts whose window stood mapped but not painted for more than 100 ms
// (late_starts), and the load average over the pairs.
//
// FIRST_PAINT_AGAINST=DIR times each program against the program file of the same name in DIR (an earlier
// build kept there) instead of its Qt window: a change's before and after in the same minutes.
#include "bench/BenchRatios.h"
#include "bench/FirstPaintMenus.h"
#include "bench/QuietProcess.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ui/VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using platform::testing::VirtualDisplay;

constexpr int kStillMs = 800;     // the screen unchanged this long after the window was mapped: started
constexpr int kTimeoutMs = 20000; // no start takes longer
constexpr int kWatchMs = 2500;    // nor does a window that never stands still (a blinking caret)
constexpr int kLateAfterMappingMs =
    100;                              // a start whose window is mapped this long before its paint is counted
constexpr double kAsFinal = 0.9;      // share of the window's pixels that show as they stand at the end
const QRect kWatched(0, 0, 640, 480); // the whole screen: Halbrin centres its dialog on it

VirtualDisplay &Display() {
    static VirtualDisplay display;
    static const bool started = display.Start(640, 480);
    (void)started;
    return display;
}

std::filesystem::path Folder(const char *name) {
    static const std::filesystem::path base = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-first-paint-XXXXXX").string();
        const char *made = mkdtemp(pattern.data());
        return std::filesystem::path(made ? made : "bench-first-paint");
    }();
    std::filesystem::create_directories(base / name);
    return base / name;
}

platform::testing::PtyPair &SilentReceiver() {
    static platform::testing::PtyPair pty;
    return pty;
}

struct Start {
    double paintedMs = -1.0;
    double mappedMs = -1.0;
    double cpuMs = 0.0; // the program's processor time, all its threads, from the spawn to its end
    QRect window;
};

double SameShare(const QImage &a, const QImage &b, const QRect &area) {
    qint64 same = 0, all = 0;
    const QRect r = area.intersected(a.rect()).intersected(b.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x, ++all)
            same += (pa[x] & 0xFFFFFF) == (pb[x] & 0xFFFFFF);
    }
    return all ? double(same) / double(all) : 0.0;
}

// Starts the program on the display, watches the screen until its window stands still, ends it.
Start TimeOneStart(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv) {
    VirtualDisplay &display = Display();
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 &&
            std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
            env.emplace_back(*e);
    env.push_back("DISPLAY=" + display.Name().toStdString());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());

    struct Picture {
        double ms;
        QImage screen;
    };
    std::vector<Picture> pictures;
    Start result;
    // What the earlier starts sent the receiver is taken off its line: a line left full holds the next
    // start at its first command for good (its window painted but never answering).
    SilentReceiver().Receive(1 << 20, 0);
    const auto start = Clock::now();
    pid_t pid = bench::SpawnQuietly(argv, env);
    if (pid == 0)
        return result;
    const auto since = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double changed = 0.0;
    struct rusage usage {};
    while (since() < kTimeoutMs) {
        // Read a moment apart, which leaves the server free to serve the program.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QImage screen = display.Grab(kWatched);
        const double now = since();
        if (pictures.empty() || screen != pictures.back().screen) {
            pictures.push_back({now, std::move(screen)});
            changed = now;
        }
        if (result.mappedMs < 0.0)
            for (const VirtualDisplay::Window &w : display.MappedWindows())
                if (w.pid == pid && w.place.width() > 50 && w.place.height() > 50) {
                    result.mappedMs = now;
                    result.window = w.place;
                }
        if (result.mappedMs >= 0.0 &&
            (now - std::max(changed, result.mappedMs) > kStillMs || now - result.mappedMs > kWatchMs))
            break;
        if (wait4(pid, nullptr, WNOHANG, &usage) == pid) {
            pid = 0;
            break;
        }
    }
    if (pid) {
        kill(pid, SIGTERM);
        wait4(pid, nullptr, 0, &usage);
    }
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    result.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (result.mappedMs < 0.0 || pictures.empty())
        return result;
    const QImage &last = pictures.back().screen;
    for (const Picture &p : pictures)
        if (SameShare(p.screen, last, result.window) >= kAsFinal) {
            result.paintedMs = p.ms;
            break;
        }
    // The screen goes back to the bare display before the next start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return result;
}

// One side's starts over all the pairs of a program.
struct Side {
    std::vector<double> painted, mapped, cpu;
    int late = 0; // mapped but not yet shown as it stands for more than 100 ms
    void Add(const Start &s) {
        painted.push_back(s.paintedMs);
        mapped.push_back(s.mappedMs);
        cpu.push_back(s.cpuMs);
        late += s.paintedMs - s.mappedMs > kLateAfterMappingMs ? 1 : 0;
    }
};

struct PairFigures {
    Side ours, peer;
    std::vector<double> ratios; // ours / peer, pair by pair
    double leastLoad = -1.0, mostLoad = -1.0;
};

// Every program's pairs, in the order of the benchmarks' names.
std::map<std::string, PairFigures> &Figures() {
    static std::map<std::string, PairFigures> figures;
    return figures;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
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

struct Program {
    std::vector<std::string> argv, env;
};

// Pairs of starts, the program's and its peer's, the order turning from one pair to the next (across the
// repetitions and the programs too). The iteration's time is the program's paint.
void TimePairs(benchmark::State &state, const std::string &name, const Program &ours,
               const Program &qtWindow) {
    Program peer = qtWindow;
    // Against another build of the same program (its program files in that folder) instead of the Qt
    // window: a change's before and after in the same minutes.
    if (const char *other = std::getenv("FIRST_PAINT_AGAINST"); other && *other) {
        peer = ours;
        peer.argv[0] =
            (std::filesystem::path(other) / std::filesystem::path(ours.argv[0]).filename()).string();
    }
    if (Display().Name().isEmpty()) {
        state.SkipWithError("no virtual display (Xvfb)");
        return;
    }
    // The first start of each on its root, and a check that each paints.
    if (TimeOneStart(ours.argv, ours.env).paintedMs < 0.0 ||
        TimeOneStart(peer.argv, peer.env).paintedMs < 0.0) {
        state.SkipWithError("a program did not paint its window");
        return;
    }
    static bool oursFirst = true;
    PairFigures &figures = Figures()[name];
    Side run;
    std::vector<double> runPeer;
    for (auto _ : state) {
        const double load = LoadAverage();
        Start o, p;
        if (oursFirst) {
            o = TimeOneStart(ours.argv, ours.env);
            p = TimeOneStart(peer.argv, peer.env);
        } else {
            p = TimeOneStart(peer.argv, peer.env);
            o = TimeOneStart(ours.argv, ours.env);
        }
        oursFirst = !oursFirst;
        if (o.paintedMs < 0.0 || p.paintedMs < 0.0) {
            state.SkipWithError("a program did not paint its window");
            return;
        }
        figures.ours.Add(o);
        figures.peer.Add(p);
        figures.ratios.push_back(o.paintedMs / p.paintedMs);
        if (load >= 0.0) {
            figures.leastLoad = figures.leastLoad < 0.0 ? load : std::min(figures.leastLoad, load);
            figures.mostLoad = std::max(figures.mostLoad, load);
        }
        run.Add(o);
        runPeer.push_back(p.paintedMs);
        state.SetIterationTime(o.paintedMs / 1000.0);
    }
    state.counters["peer_ms"] = Median(runPeer);
    state.counters["ratio"] = Median(run.painted) / Median(runPeer);
    state.counters["mapped_ms"] = Median(run.mapped);
    state.counters["cpu_ms"] = Median(run.cpu);
}

// The figures over every pair of each program.
void PrintFigures() {
    std::printf("\nfirst paint over all pairs, medians (ms); ours / peer\n");
    std::printf("  %-8s %5s %8s %8s %6s %10s %10s %9s %9s %9s %9s %6s %11s\n", "program", "pairs", "ours",
                "peer", "ratio", "pair_ratio", "ours_first", "mapped_o", "mapped_p", "cpu_o", "cpu_p", "late",
                "load");
    for (const auto &[name, f] : Figures()) {
        if (f.ratios.empty())
            continue;
        std::size_t first = 0;
        for (double r : f.ratios)
            first += r <= 1.0 ? 1 : 0;
        std::printf(
            "  %-8s %5zu %8.1f %8.1f %6.2f %10.2f %9.0f%% %9.1f %9.1f %9.1f %9.1f %2d/%-3d %5.1f-%-5.1f\n",
            name.c_str(), f.ratios.size(), Median(f.ours.painted), Median(f.peer.painted),
            Median(f.ours.painted) / Median(f.peer.painted), Median(f.ratios),
            100.0 * double(first) / double(f.ratios.size()), Median(f.ours.mapped), Median(f.peer.mapped),
            Median(f.ours.cpu), Median(f.peer.cpu), f.ours.late, f.peer.late, f.leastLoad, f.mostLoad);
    }
}

// The program's main window as it first stood (its size, for the peer), from one start.
std::string SizeOf(const std::vector<std::string> &argv, const std::vector<std::string> &env = {}) {
    static std::map<std::string, std::string> sizes;
    auto &size = sizes[argv[0]];
    if (size.empty()) {
        const QRect w = TimeOneStart(argv, env).window;
        size = std::to_string(w.width()) + "x" + std::to_string(w.height());
    }
    return size;
}

std::vector<std::string> Quarno() {
    return {QUARNO_EXE, "--root", Folder("quarno").string(), "--scale", "1", "--nosplash"};
}
std::vector<std::string> Korvel() {
    return {KORVEL_EXE, "--root", Folder("korvel").string(), "--scale", "1", "--nosplash"};
}
// Quarno opens COM1 by default, Korvel COM3.
std::vector<std::string> QuarnoEnv() {
    return {"HANDHELD_COM1=" + SilentReceiver().DevicePath().string()};
}
std::vector<std::string> KorvelEnv() {
    return {"HANDHELD_COM3=" + SilentReceiver().DevicePath().string()};
}
std::vector<std::string> Halbrin() {
    return {HALBRIN_EXE, "--root", Folder("halbrin").string(), "--scale", "1"};
}
std::vector<std::string> Peer(const std::string &size, const std::filesystem::path &menus) {
    return {MENU_QT_WINDOW_EXE, "--size", size, "--menus", menus.string()};
}

void Pair_QuarnoFirstPaint(benchmark::State &state) {
    TimePairs(
        state, "Quarno", {Quarno(), QuarnoEnv()},
        {Peer(SizeOf(Quarno(), QuarnoEnv()), bench::WriteQuarnoMenus(Folder("menus") / "quarno.txt")), {}});
}
void Pair_KorvelFirstPaint(benchmark::State &state) {
    TimePairs(
        state, "Korvel", {Korvel(), KorvelEnv()},
        {Peer(SizeOf(Korvel(), KorvelEnv()), bench::WriteKorvelMenus(Folder("menus") / "korvel.txt")), {}});
}
void Pair_HalbrinFirstPaint(benchmark::State &state) {
    TimePairs(state, "Halbrin", {Halbrin(), {}}, {Peer(SizeOf(Halbrin()), ""), {}});
}

constexpr int kPairs = 10;
BENCHMARK(Pair_QuarnoFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPairs);
BENCHMARK(Pair_KorvelFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPairs);
BENCHMARK(Pair_HalbrinFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPairs);

} // namespace

int main(int argc, char **argv) {
    const int result = bench::RunAndReport(argc, argv, [](const bench::RatioReporter &) { PrintFigures(); });
    std::error_code ignored;
    std::filesystem::remove_all(Folder("quarno").parent_path(), ignored);
    return result;
}
