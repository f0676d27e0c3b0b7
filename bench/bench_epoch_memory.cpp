// The programs' memory over a long run of position epochs: Korvel and Quarno each started as a process on
// a device root of its own (offscreen), a pseudo-terminal as every receiver port, and fed epochs at 50 Hz
// for BENCH_EPOCHS epochs (30 000 unless set: ten minutes each), every epoch at a new place and a new
// time, so that every coordinate and time text the screens show is new. Korvel gets BESTPOSA logs, Quarno
// GGA sentences (the receiver types each starts with). What is measured is the resident memory of the
// program (VmRSS of /proc/PID/status) after the first 1 000 epochs and at the end; the counters give both
// and the growth (MB), the growth for every 1 000 epochs after the first (KB), and the processor time the
// program took (which shows that it handled the epochs). The time reported is the run's wall-clock time. What
// the program writes to the port is read and dropped as it comes. Each program starts on its demo job
// (scripts/demo), whose grid holds the epochs' places.
//
//   bench_epoch_memory                      # both, 30 000 epochs each
//   BENCH_EPOCHS=3000 bench_epoch_memory    # a short run
//   BENCH_KORVEL_EXE=/tmp/korvel-before bench_epoch_memory --benchmark_filter=Korvel
//                                           # another build of a program (BENCH_QUARNO_EXE for Quarno)
#include "bench/QuietProcess.h"
#include "platform/testing/PtyPair.h"
#include "receiver/CReceiverParser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kWarmEpochs = 1000;
constexpr auto kEpochPeriod = std::chrono::milliseconds(20); // 50 Hz

int EpochCount() {
    const char *text = std::getenv("BENCH_EPOCHS");
    const int count = text ? std::atoi(text) : 30000;
    return count > kWarmEpochs ? count : kWarmEpochs + 1;
}

// A BESTPOSA log (single solution) near Calgary at the step's place and time.
std::string BestposLog(int step) {
    char body[400];
    std::snprintf(body, sizeof body,
                  "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,%.11f,"
                  "%.11f,%.4f,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,0,00,02,11,01",
                  329760.0 + 0.02 * step, 51.15 + 1e-7 * step, -114.03 - 1e-7 * step, 1097.0 + 1e-3 * step);
    const std::string text(body);
    const std::uint32_t crc =
        CReceiverParser::Crc32(text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x\r\n", unsigned(crc));
    return "#" + text + tail;
}

// A GGA sentence (RTK fixed) near Beijing at the step's place and time.
std::string GgaSentence(int step) {
    const double seconds = 2 * 3600.0 + 0.02 * step;
    const int h = int(seconds / 3600), m = int(std::fmod(seconds, 3600.0) / 60);
    const double s = std::fmod(seconds, 60.0);
    char body[200];
    std::snprintf(body, sizeof body,
                  "GPGGA,%02d%02d%05.2f,3954.%07.4f,N,11703.%07.4f,E,4,18,0.7,%.3f,M,-8.000,M,1.0,0000", h, m,
                  s, 1.0 + 1e-4 * (step % 10000), 2.0 + 1e-4 * (step % 10000), 50.0 + 1e-3 * step);
    unsigned sum = 0;
    for (const char *c = body; *c; ++c)
        sum ^= unsigned(static_cast<unsigned char>(*c));
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + std::string(body) + tail;
}

// The processor time the program has taken (user and system, seconds): that it handled the epochs.
double ProgramSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1.0;
    // After the name: state, then 10 fields up to utime (the 14th field) and stime (the 15th).
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    for (int i = 0; i < 11; ++i)
        fields >> field;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return -1.0;
}

std::filesystem::path FreshRoot(const char *name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    const char *made = mkdtemp(pattern.data());
    return std::filesystem::path(made ? made : name);
}

struct Run {
    double warmMb = -1.0, endMb = -1.0, seconds = 0.0, programSeconds = -1.0;
};

// Starts the program on a fresh root that holds its demo job (the grid where the epochs are), with every
// port on the pseudo-terminal, waits for its start, feeds it the epochs at 50 Hz and measures; the program
// is then ended with SIGTERM.
Run FeedProgram(const char *exe, const char *demo, const char *rootName, std::string (*epoch)(int)) {
    Run run;
    platform::testing::PtyPair pty;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return run;
    fcntl(fds[1], F_SETFD, 0);
    const std::filesystem::path root = FreshRoot(rootName);
    std::filesystem::copy(demo, root, std::filesystem::copy_options::recursive);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::string(*e).rfind("SUITE_STARTED_FD=", 0) != 0 &&
            std::string(*e).rfind("HANDHELD_COM", 0) != 0)
            env.emplace_back(*e);
    env.push_back("SUITE_STARTED_FD=" + std::to_string(fds[1]));
    if (!std::getenv("QT_QPA_PLATFORM"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    for (int n = 1; n <= 9; ++n)
        env.push_back("HANDHELD_COM" + std::to_string(n) + "=" + pty.DevicePath().string());
    const pid_t pid = bench::SpawnQuietly({exe, "--root", root.string(), "--nosplash"}, env);
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char byte = 0;
    if (pid != 0 && poll(&p, 1, kStartTimeoutMs) == 1 && read(fds[0], &byte, 1) == 1) {
        const int epochs = EpochCount();
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        for (int step = 0; step < epochs; ++step) {
            if (step == kWarmEpochs)
                run.warmMb = ResidentMb(pid);
            pty.Send(epoch(step));
            pty.Receive(1 << 16, 0);
            next += kEpochPeriod;
            std::this_thread::sleep_until(next);
        }
        // The last epochs handled.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        run.endMb = ResidentMb(pid);
        run.programSeconds = ProgramSeconds(pid);
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (pid != 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    std::filesystem::remove_all(root);
    return run;
}

void Report(benchmark::State &state, const Run &run) {
    if (run.warmMb < 0.0 || run.endMb < 0.0) {
        state.SkipWithError("the program did not start or did not run to the end");
        return;
    }
    const double growth = run.endMb - run.warmMb;
    state.counters["rss_after_1000_MB"] = run.warmMb;
    state.counters["rss_end_MB"] = run.endMb;
    state.counters["growth_MB"] = growth;
    state.counters["program_cpu_s"] = run.programSeconds;
    state.counters["KB_per_1000_epochs"] = 1024.0 * growth / ((EpochCount() - kWarmEpochs) / 1000.0);
}

void EpochMemory(benchmark::State &state, const char *exe, const char *demo, const char *rootName,
                 std::string (*epoch)(int)) {
    for (auto _ : state) {
        const Run run = FeedProgram(exe, demo, rootName, epoch);
        state.SetIterationTime(run.seconds);
        Report(state, run);
    }
}

// The program's file: the one this build made, unless the variable names another.
const char *ProgramFile(const char *variable, const char *built) {
    const char *named = std::getenv(variable);
    return named && *named ? named : built;
}

void Korvel_EpochMemory(benchmark::State &state) {
    EpochMemory(state, ProgramFile("BENCH_KORVEL_EXE", KORVEL_EXE), SUITE_SOURCE_DIR "/scripts/demo/korvel",
                "bench-epochs-korvel", BestposLog);
}
BENCHMARK(Korvel_EpochMemory)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void Quarno_EpochMemory(benchmark::State &state) {
    EpochMemory(state, ProgramFile("BENCH_QUARNO_EXE", QUARNO_EXE), SUITE_SOURCE_DIR "/scripts/demo/quarno",
                "bench-epochs-quarno", GgaSentence);
}
BENCHMARK(Quarno_EpochMemory)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
