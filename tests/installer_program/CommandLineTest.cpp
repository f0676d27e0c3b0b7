// Halbrin's command line as the program takes it: a program option that names no usable file is refused
// with its message before any window opens, never by the program breaking down.
#include "platform/testing/TempDeviceRoot.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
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

} // namespace
#endif
