// Quarno started on a device root whose job keeps a view no map reaches (a settings file's view origin of
// 1e18 m or beyond a double) with the grid on: the program answers, and SIGTERM ends it as it ends a
// program with the view at home. It used to spin in the grid's paint, ignoring every signal but SIGKILL,
// on every later start too.
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace {
namespace far_view_program_test {

const std::string kJob = "Program Files/Quarno/Project/ngraph/";

std::string WithValue(std::string text, const std::string &key, const std::string &value) {
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos)
        return text;
    const std::size_t start = at + key.size() + 2;
    text.replace(start, text.find('\r', start) - start, value);
    return text;
}

struct FarView {
    const char *name;
    std::function<void(platform::testing::TempDeviceRoot &)> put;
};

// The case's name in test messages.
void PrintTo(const FarView &view, std::ostream *os) {
    *os << view.name;
}

class FarViewStart : public ::testing::TestWithParam<FarView> {};

QProcessEnvironment Offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

TEST_P(FarViewStart, TheProgramAnswersAndEndsOnSigterm) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    const QStringList arguments = {"--root", QString::fromStdString(root.Path().string()), "--nosplash"};
    {
        // A first start makes the job, with the grid on (the new job's sheet).
        QProcess first;
        first.setProcessEnvironment(Offscreen());
        first.start(QUARNO_EXE, arguments);
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                return std::filesystem::exists(root.HostPath(kJob + "ngraph.sys")) &&
                       std::filesystem::exists(root.HostPath(".quarno.lock"));
            },
            20000));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        first.terminate();
        ASSERT_TRUE(first.waitForFinished(10000));
    }
    ASSERT_NE(root.ReadFile(kJob + "ngraph.sys").find("FenFu=100"), std::string::npos);
    GetParam().put(root);

    // Twice: the second start finds what the first left.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        QProcess quarno;
        quarno.setProcessEnvironment(Offscreen());
        quarno.start(QUARNO_EXE, arguments);
        ASSERT_TRUE(quarno.waitForStarted(10000));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return std::filesystem::exists(root.HostPath(".quarno.lock")); }, 20000));
        // The window has been shown and painted by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        ASSERT_EQ(quarno.state(), QProcess::Running);
        ASSERT_EQ(kill(pid_t(quarno.processId()), SIGTERM), 0);
        const bool finished = quarno.waitForFinished(10000);
        if (!finished) {
            quarno.kill();
            quarno.waitForFinished(5000);
        }
        ASSERT_TRUE(finished) << "no answer to SIGTERM";
        EXPECT_EQ(quarno.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(quarno.exitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FarViews, FarViewStart,
    ::testing::Values(FarView{"SettingsOrigin1e18",
                              [](platform::testing::TempDeviceRoot &root) {
                                  root.WriteFile(kJob + "ngraph.sys",
                                                 WithValue(root.ReadFile(kJob + "ngraph.sys"), "dstartx",
                                                           "1000000000000000000.0000000000"));
                              }},
                      FarView{"SettingsOriginBeyondADouble",
                              [](platform::testing::TempDeviceRoot &root) {
                                  root.WriteFile(
                                      kJob + "ngraph.sys",
                                      WithValue(root.ReadFile(kJob + "ngraph.sys"), "dstarty", "1e999"));
                              }}),
    [](const ::testing::TestParamInfo<FarView> &info) { return std::string(info.param.name); });

} // namespace far_view_program_test
} // namespace
