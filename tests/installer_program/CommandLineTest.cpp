// Halbrin's command line as the program takes it: a program option that names no usable file is refused
// with its message before any window opens, never by the program breaking down; a program file named
// plainly is the one installed.
#include "platform/DevicePath.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/VirtualDisplay.h"

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Halbrin started on a display of its own (the program and its arguments: Halbrin itself or a shell that
// starts it); the surveyor presses 安装 (the button has the keys when the dialog opens) and the bytes of
// the program installed on the handheld are read back, or "nothing installed" when none came.
std::string InstallOnScreen(const QString &program, const QStringList &args) {
    platform::testing::VirtualDisplay display;
    if (!display.Start())
        return "no display";
    QProcess halbrin;
    halbrin.setProcessEnvironment(display.Environment());
    halbrin.start(program, args);
    if (!halbrin.waitForStarted(10000))
        return "not started";
    QString dialog;
    platform::testing::WaitUntil(
        [&] {
            dialog = display.Run({"search", "--all", "--onlyvisible", "--name", "^Korvel--Korvel安装$"})
                         .section('\n', 0, 0);
            return !dialog.isEmpty();
        },
        20000);
    bool there = false;
    if (!dialog.isEmpty()) {
        display.Run({"windowfocus", "--sync", dialog});
        display.Run({"key", "space"});
        there = platform::testing::WaitUntil(
            [&] { return std::filesystem::exists(platform::DeviceRoot() / "windows/桌面/Korvel1.0.lnk"); },
            20000);
    }
    halbrin.terminate();
    if (!halbrin.waitForFinished(10000))
        halbrin.kill();
    halbrin.waitForFinished(2000);
    if (!there)
        return dialog.isEmpty() ? "no dialog" : "nothing installed";
    std::ifstream in(platform::DeviceRoot() / "SystemCF/setup/Korvel1.0.exe", std::ios::binary);
    std::ostringstream got;
    got << in.rdbuf();
    return got.str();
}

// Halbrin started with a program file named plainly (as a file dropped on it) installs that file, not
// the Korvel it would take without one: the surveyor starts it so, presses 安装 and finds the file on the
// handheld byte for byte.
TEST(HalbrinCommandLine, AProgramFileNamedPlainlyIsTheOneInstalled) {
    if (!platform::testing::VirtualDisplay().Start())
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    const std::filesystem::path program = root.MakeFolder("desktop") / "Korvel1.0.exe";
    const std::string bytes(7000, 'p');
    std::ofstream(program, std::ios::binary) << bytes;
    const std::string installed =
        InstallOnScreen(QStringLiteral(HALBRIN_EXE), {QString::fromStdString(program.string()), "--root",
                                                      QString::fromStdString(root.Path().string())});
    EXPECT_TRUE(installed == bytes) << "installed " << installed.size() << " bytes, not the file named";
}

// A program in a folder whose name is not UTF-8 (a Chinese name in GBK, as unpacked from an archive made on
// Windows) is installed as it is, named with --program or found in the working folder: the computer's
// file name is kept byte for byte on its way to the copy.
TEST(HalbrinCommandLine, AProgramInAFolderNamedInGbkIsInstalled) {
    if (!platform::testing::VirtualDisplay().Start())
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot sources;
    // 科维尔安装 in GBK: BFC6 CEAC B6FB B0B2 D7B0.
    const std::string gbk = "\xBF\xC6\xCE\xAC\xB6\xFB\xB0\xB2\xD7\xB0";
    const std::filesystem::path folder = sources.Path() / gbk;
    std::filesystem::create_directory(folder);
    const std::string bytes(7000, 'g');
    std::ofstream(folder / "Korvel1.0.exe", std::ios::binary) << bytes;
    // The shell hands the name on byte for byte (printf's octal escapes): Qt's own arguments are text.
    QString escaped = QString::fromStdString(sources.Path().string()) + "/";
    for (const unsigned char c : gbk)
        escaped += QStringLiteral("\\%1").arg(unsigned(c), 3, 8, QLatin1Char('0'));
    const struct {
        const char *what;
        const char *script;
    } cases[] = {
        {"named with --program", "exec \"$1\" --program \"$(printf \"$2\")/Korvel1.0.exe\" --root \"$3\""},
        {"named alone", "exec \"$1\" \"$(printf \"$2\")/Korvel1.0.exe\" --root \"$3\""},
        {"in the working folder", "cd \"$(printf \"$2\")\" && exec \"$1\" --root \"$3\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::testing::TempDeviceRoot root;
        const std::string installed =
            InstallOnScreen("/bin/sh", {"-c", c.script, "sh", QStringLiteral(HALBRIN_EXE), escaped,
                                        QString::fromStdString(root.Path().string())});
        EXPECT_TRUE(installed == bytes) << installed.substr(0, 40);
    }
}

// Halbrin opens inside the display it starts on: on a 1024 × 800 screen at scales 1 and 2 its window lies
// on the screen (from the screen's top where it is taller than the screen), and a click on 退出 where
// the screen shows it ends the program.
TEST(HalbrinOnTheDisplay, TheWindowLiesOnTheScreenAndItsButtonsAreReachedByThePointer) {
    if (!platform::testing::VirtualDisplay().Start())
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    const QRect screen(0, 0, 1024, 800);
    for (const char *scale : {"1", "2"}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        platform::testing::TempDeviceRoot root;
        platform::testing::VirtualDisplay display;
        ASSERT_TRUE(display.Start(screen.width(), screen.height()));
        QProcess halbrin;
        halbrin.setProcessEnvironment(display.Environment());
        halbrin.start(QStringLiteral(HALBRIN_EXE),
                      {"--root", QString::fromStdString(root.Path().string()), "--scale", scale});
        ASSERT_TRUE(halbrin.waitForStarted(10000));
        QRect dialog;
        std::vector<QRect> windows;
        platform::testing::WaitUntil(
            [&] {
                windows.clear();
                dialog = QRect();
                for (const auto &w : display.MappedWindows())
                    if (w.pid == halbrin.processId()) {
                        windows.push_back(w.place);
                        if (w.place.width() * w.place.height() > dialog.width() * dialog.height())
                            dialog = w.place;
                    }
                // The dialog and the title bar above it (shown once the dialog is painted).
                return dialog.height() > 100 && windows.size() >= 2;
            },
            20000);
        ASSERT_GT(dialog.height(), 100) << "no dialog";
        // The window with its title bar: wholly on the screen where it fits, else from the screen's top
        // (at scale 2 the dialog, 404 pixels high and its bar 18, is 844 screen pixels high).
        QRect whole;
        for (const QRect &w : windows)
            whole = whole.united(w);
        if (whole.height() <= screen.height())
            EXPECT_TRUE(screen.contains(whole));
        else
            EXPECT_EQ(whole.top(), screen.top());
        EXPECT_GE(whole.left(), screen.left());
        EXPECT_LE(whole.right(), screen.right());
        // 退出 in the template's dialog units: 235, 211, 38 × 17 of the dialog's 278 × 231.
        const QPoint exit(dialog.x() + dialog.width() * (235 + 19) / 278,
                          dialog.y() + dialog.height() * (211 + 8) / 231);
        display.Run({"mousemove", "--sync", QString::number(exit.x()), QString::number(exit.y())});
        display.Run({"click", "1"});
        const bool ended = halbrin.waitForFinished(10000);
        if (!ended) {
            halbrin.kill();
            halbrin.waitForFinished(2000);
        }
        EXPECT_TRUE(ended) << "退出 at " << exit.x() << "," << exit.y() << " did not end the program";
    }
}

} // namespace
#endif
