// Halbrin's command line as the program takes it: a program option that names no usable file is refused
// with its message before any window opens, never by the program breaking down; a program file named
// plainly is the one installed.
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/VirtualDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifdef HALBRIN_EXE
namespace {

TEST(HalbrinCommandLine, AProgramOptionWithoutAUsableFileIsRefusedWithItsMessage) {
    platform::testing::TempDeviceRoot root;
    const std::filesystem::path gone = root.MakeFolder("working folder gone");
    const QString halbrin = QStringLiteral(HALBRIN_EXE);
    const struct {
        const char *what;
        QString program;
        QStringList args;
    } cases[] = {
        {"--program=", halbrin, {"--program="}},
        {"--program at the end", halbrin, {"--program"}},
        {"--program and an empty word", halbrin, {"--program", ""}},
        {"--program and a plain file name", halbrin, {"--program", halbrin, halbrin}},
        // A program named from a working folder that was removed under the shell.
        {"relative program, working folder gone",
         "/bin/sh",
         {"-c", "cd \"$1\" && rmdir \"$1\" && exec \"$2\" --program Korvel1.0.exe", "sh",
          QString::fromStdString(gone.string()), halbrin}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HANDHELD_ROOT", QString::fromStdString(root.Path().string()));
        process.setProcessEnvironment(env);
        process.start(c.program, c.args);
        ASSERT_TRUE(process.waitForStarted(10000));
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(2000);
            ADD_FAILURE() << "Halbrin did not end";
            continue;
        }
        const std::string said = process.readAllStandardError().toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(process.exitCode(), 2) << said;
        EXPECT_EQ(said.rfind("--program", 0), 0u) << said;
        EXPECT_NE(said.find("options: --program FILE"), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(root.HostPath("SystemCF"))) << said;
    }
}

// Halbrin started with a program file named plainly (as a file dropped on it) installs that file, not
// the Korvel it would take without one: the surveyor starts it so, presses 安装 and finds the file on the
// handheld byte for byte.
TEST(HalbrinCommandLine, AProgramFileNamedPlainlyIsTheOneInstalled) {
    platform::testing::VirtualDisplay display;
    if (!display.Start())
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    const std::filesystem::path program = root.MakeFolder("desktop") / "Korvel1.0.exe";
    const std::string bytes(7000, 'p');
    std::ofstream(program, std::ios::binary) << bytes;
    QProcess halbrin;
    halbrin.setProcessEnvironment(display.Environment());
    halbrin.start(QStringLiteral(HALBRIN_EXE), {QString::fromStdString(program.string()), "--root",
                                                QString::fromStdString(root.Path().string())});
    ASSERT_TRUE(halbrin.waitForStarted(10000));
    QString dialog;
    platform::testing::WaitUntil(
        [&] {
            dialog = display
                         .Run({"search", "--all", "--onlyvisible", "--pid",
                               QString::number(halbrin.processId()), "--name", "^Korvel--Korvel安装$"})
                         .section('\n', 0, 0);
            return !dialog.isEmpty();
        },
        20000);
    ASSERT_FALSE(dialog.isEmpty()) << "the dialog never came up";
    display.Run({"windowfocus", "--sync", dialog});
    // The install button has the keys when the dialog opens.
    display.Run({"key", "space"});
    const std::filesystem::path installed = root.HostPath("SystemCF/setup/Korvel1.0.exe");
    const bool there = platform::testing::WaitUntil(
        [&] { return std::filesystem::exists(root.HostPath("windows/桌面/Korvel1.0.lnk")); }, 20000);
    halbrin.terminate();
    if (!halbrin.waitForFinished(10000))
        halbrin.kill();
    halbrin.waitForFinished(2000);
    ASSERT_TRUE(there) << "nothing was installed";
    std::ifstream in(installed, std::ios::binary);
    std::ostringstream got;
    got << in.rdbuf();
    EXPECT_TRUE(got.str() == bytes) << "installed " << got.str().size() << " bytes, not the file named";
}

} // namespace
#endif
