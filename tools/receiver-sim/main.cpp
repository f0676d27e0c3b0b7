// receiver-sim: a simulated GNSS receiver on a pseudo-terminal, for running the programs and their tests
// without a receiver attached.
//
//   receiver-sim --capture hemi.log [--baud 9600] [--loop] [--ident TEXT] [--module
//   radio|gsm|net|none|silent]
//                [--channel N] [--link PATH] [--record FILE]
//
// Prints the device path of the pseudo-terminal on its first line; map a handheld port to it
// (HANDHELD_COM5=/dev/pts/N, or --link a fixed path that comports.txt names). Runs until interrupted.
// --record FILE writes every byte the program sends to the receiver into FILE (made anew) as it arrives:
// the set-up commands, module frames and base packets, to read with a hex dump or `tail -f`.
#include "CReceiverSim.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: receiver-sim [--capture FILE] [--baud N] [--loop] [--ident TEXT|--no-ident]\n"
                 "                    [--module radio|gsm|net|none|silent] [--channel N] [--link PATH]\n"
                 "                    [--record FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    receiversim::SimOptions options;
    std::string link;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--capture" && hasValue) {
            if (!receiversim::LoadCapture(argv[++i], options.captureLines)) {
                std::fprintf(stderr, "receiver-sim: cannot read %s\n", argv[i]);
                return 1;
            }
        } else if (arg == "--baud" && hasValue) {
            options.baud = std::atoi(argv[++i]);
        } else if (arg == "--loop") {
            options.loop = true;
        } else if (arg == "--ident" && hasValue) {
            options.identLine = argv[++i];
        } else if (arg == "--no-ident") {
            options.identLine.clear();
        } else if (arg == "--channel" && hasValue) {
            options.channel = std::atoi(argv[++i]);
        } else if (arg == "--module" && hasValue) {
            const std::string kind = argv[++i];
            if (kind == "radio")
                options.module = receiversim::ModuleKind::Radio;
            else if (kind == "gsm")
                options.module = receiversim::ModuleKind::Gsm;
            else if (kind == "net")
                options.module = receiversim::ModuleKind::Network;
            else if (kind == "none")
                options.module = receiversim::ModuleKind::None;
            else if (kind == "silent")
                options.module = receiversim::ModuleKind::Silent;
            else
                return Usage();
        } else if (arg == "--link" && hasValue) {
            link = argv[++i];
        } else if (arg == "--record" && hasValue) {
            options.recordFd = open(argv[++i], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (options.recordFd < 0) {
                std::fprintf(stderr, "receiver-sim: cannot write %s\n", argv[i]);
                return 1;
            }
        } else {
            return Usage();
        }
    }

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("receiver-sim: pseudo-terminal");
        return 1;
    }
    termios raw{};
    tcgetattr(master, &raw);
    cfmakeraw(&raw);
    tcsetattr(master, TCSANOW, &raw);
    const char *device = ptsname(master);
    // Holding the device end open keeps the line alive between the program's opens.
    const int hold = open(device, O_RDWR | O_NOCTTY);
    if (hold >= 0) {
        termios deviceRaw{};
        tcgetattr(hold, &deviceRaw);
        cfmakeraw(&deviceRaw);
        tcsetattr(hold, TCSANOW, &deviceRaw);
    }
    // A stop asked for from here on ends the simulator and takes its link away.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    if (!link.empty()) {
        // A link left by a simulator that was killed outright is replaced.
        unlink(link.c_str());
        if (symlink(device, link.c_str()) != 0)
            std::perror("receiver-sim: --link");
    }
    std::printf("%s\n", device);
    std::fflush(stdout);

    receiversim::CReceiverSim sim(master, options);
    sim.Start();
    // Checked in slices: a signal that comes between the test and a wait is never missed.
    while (!g_stop)
        usleep(50000);
    sim.Stop();
    if (!link.empty())
        unlink(link.c_str());
    if (hold >= 0)
        close(hold);
    if (options.recordFd >= 0)
        close(options.recordFd);
    close(master);
    return 0;
}
