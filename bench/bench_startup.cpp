// Start-up to the main window: Quarno started as a process on a device root of its own, from the spawn
// until its event loop first comes round with the main window shown, against an empty Qt main window
// (empty_qt_window) timed the same way. As a reference for what a first text costs Qt, that window with a
// menu bar of three Chinese titles (menu_qt_window) is timed too. All report that moment through the
// SUITE_STARTED_FD pipe and are then ended with SIGTERM (not timed). All use the offscreen platform unless
// QT_QPA_PLATFORM says otherwise. The device root is made once and started on before timing, so each timed
// start is a second start, as on the handheld after the first one.
#include "bench/BenchRatios.h"
#include "bench/QuietProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kStartTimeoutMs = 30000;

// Starts the program, waits for its report and ends it; the seconds until the report, or a negative
// number when it ended or timed out first.
double TimeOneStart(const std::vector<std::string> &argv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1.0;
    fcntl(fds[1], F_SETFD, 0); // the write end goes to the child
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::string(*e).rfind("SUITE_STARTED_FD=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("SUITE_STARTED_FD=" + std::to_string(fds[1]));
    if (!std::getenv("QT_QPA_PLATFORM"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = bench::SpawnQuietly(argv, env);
    close(fds[1]);
    double seconds = -1.0;
    if (pid != 0) {
        pollfd p{fds[0], POLLIN, 0};
        char byte = 0;
        if (poll(&p, 1, kStartTimeoutMs) == 1 && read(fds[0], &byte, 1) == 1)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return seconds;
}

void TimeStarts(benchmark::State &state, const std::vector<std::string> &argv) {
    if (TimeOneStart(argv) < 0.0) { // the first start on the root, and a check that it reports
        state.SkipWithError("the program did not report its start");
        return;
    }
    for (auto _ : state) {
        const double seconds = TimeOneStart(argv);
        if (seconds < 0.0) {
            state.SkipWithError("the program did not report its start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

std::filesystem::path DeviceRoot() {
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-startup-XXXXXX").string();
        const char *made = mkdtemp(pattern.data());
        return std::filesystem::path(made ? made : "bench-startup-root");
    }();
    return root;
}

void Ours_QuarnoStart(benchmark::State &state) {
    TimeStarts(state, {QUARNO_EXE, "--root", DeviceRoot().string()});
}
BENCHMARK(Ours_QuarnoStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void Peer_EmptyQtWindow(benchmark::State &state) {
    TimeStarts(state, {EMPTY_QT_WINDOW_EXE});
}
BENCHMARK(Peer_EmptyQtWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void Reference_QtWindowWithMenuText(benchmark::State &state) {
    TimeStarts(state, {MENU_QT_WINDOW_EXE});
}
BENCHMARK(Reference_QtWindowWithMenuText)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char **argv) {
    const int result = bench::RunWithRatios(
        argc, argv,
        {{"Ours_QuarnoStart/iterations:10/manual_time", "Peer_EmptyQtWindow/iterations:10/manual_time"},
         {"Reference_QtWindowWithMenuText/iterations:10/manual_time",
          "Peer_EmptyQtWindow/iterations:10/manual_time"},
         {"Ours_QuarnoStart/iterations:10/manual_time",
          "Reference_QtWindowWithMenuText/iterations:10/manual_time"}});
    std::error_code ignored;
    std::filesystem::remove_all(DeviceRoot(), ignored);
    return result;
}
