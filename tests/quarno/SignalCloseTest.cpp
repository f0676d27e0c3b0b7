// Quarno ended by a signal, as a desktop logout, a time-out or Ctrl-C in its terminal ends it: it closes
// as its exit command does, writing its settings and asking nothing; with nothing edited, the next
// start finds no journal to offer for recovery.
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// A temporary folder of the program's own (its TMPDIR), removed after the test: what the program leaves
// there after it ended (Qt's runtime folder aside, which stands in for a desktop session's) is a leftover.
struct ProgramTemp {
    ProgramTemp() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarno-tmp-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ProgramTemp() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> left;
        for (const auto &entry : std::filesystem::directory_iterator(path))
            if (entry.path().filename() != "runtime-root")
                left.push_back(entry.path().filename().string());
        return left;
    }
    std::filesystem::path path;
};

class SignalClose : public ::testing::TestWithParam<int> {};

TEST_P(SignalClose, TheProgramClosesAsItsExitCommandDoes) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    const std::filesystem::path graphSettings =
        root.HostPath("Program Files/Quarno/Project/ngraph/ngraph.sys");
    const std::filesystem::path journal = root.HostPath("Program Files/Quarno/~Mg_ProFile.tmp");
    ProgramTemp temp;
    ASSERT_FALSE(temp.path.empty());
    QProcess quarno;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", QString::fromStdString(temp.path.string()));
    quarno.setProcessEnvironment(env);
    quarno.start(QUARNO_EXE, {"--root", QString::fromStdString(root.Path().string()), "--nosplash"});
    ASSERT_TRUE(quarno.waitForStarted(10000));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            return std::filesystem::exists(graphSettings) &&
                   std::filesystem::exists(root.HostPath(".quarno.lock"));
        },
        20000));
    // The program has started its message loop once the first start's files are all there.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto written = std::filesystem::last_write_time(graphSettings);

    ASSERT_EQ(kill(pid_t(quarno.processId()), GetParam()), 0);
    ASSERT_TRUE(quarno.waitForFinished(10000)) << "still running after the signal";
    EXPECT_EQ(quarno.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quarno.exitCode(), 0);
    EXPECT_GT(std::filesystem::last_write_time(graphSettings), written)
        << "the job's settings were not written";
    EXPECT_FALSE(std::filesystem::exists(journal)) << "nothing was edited: no journal is left to recover";
    EXPECT_EQ(temp.Leftovers(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(root.HostPath(".quarno.lock")));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalClose, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

// The display goes away under the running program (the X server ends, as at a desktop logout or when a
// virtual display is stopped): it closes as for a signal, without crashing, and leaves no journal.
TEST(DisplayLoss, TheProgramClosesCleanlyWhenItsDisplayGoes) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        SUITE_REFERENCE_MISSING("no Xvfb to give the program a display");
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    const std::filesystem::path graphSettings =
        root.HostPath("Program Files/Quarno/Project/ngraph/ngraph.sys");
    const std::filesystem::path journal = root.HostPath("Program Files/Quarno/~Mg_ProFile.tmp");
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray display;
    for (int i = 0; i < 200 && !display.contains('\n'); ++i) {
        server.waitForReadyRead(100);
        display += server.readAllStandardOutput();
    }
    ASSERT_TRUE(display.contains('\n')) << "the virtual display did not start";

    ProgramTemp temp;
    ASSERT_FALSE(temp.path.empty());
    QProcess quarno;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TMPDIR", QString::fromStdString(temp.path.string()));
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    quarno.setProcessEnvironment(env);
    quarno.start(QUARNO_EXE, {"--root", QString::fromStdString(root.Path().string()), "--nosplash"});
    ASSERT_TRUE(quarno.waitForStarted(10000));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            return std::filesystem::exists(graphSettings) &&
                   std::filesystem::exists(root.HostPath(".quarno.lock"));
        },
        20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto written = std::filesystem::last_write_time(graphSettings);

    server.terminate();
    ASSERT_TRUE(server.waitForFinished(10000));
    ASSERT_TRUE(quarno.waitForFinished(20000)) << "still running without its display";
    EXPECT_EQ(quarno.exitStatus(), QProcess::NormalExit)
        << "crashed: " << quarno.readAllStandardError().toStdString();
    EXPECT_GT(std::filesystem::last_write_time(graphSettings), written)
        << "the job's settings were not written";
    EXPECT_FALSE(std::filesystem::exists(journal)) << "nothing was edited: no journal is left to recover";
    // Its claim on the device root went with it: no socket in its temporary folder, no lock.
    EXPECT_EQ(temp.Leftovers(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(root.HostPath(".quarno.lock")));
}

} // namespace
