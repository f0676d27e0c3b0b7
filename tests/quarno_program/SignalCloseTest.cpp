// Quarno ended by a signal, as a desktop logout, a time-out or Ctrl-C in its terminal ends it: it closes
// as its exit command does, writing its settings and asking nothing; with nothing edited, the next
// start finds no journal to offer for recovery.
#include "common/CProfileFile.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ShownWindows.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/VirtualDisplay.h"
#include "platform/ui/WinMessages.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/ShellGlobals.h"

#include <gtest/gtest.h>

#include "RestartOnTheRoot.h"

#include "CReceiverSim.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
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

// Ended by a signal while its modeless warning is open (the scale of a job's four parameters out of range),
// the program closes cleanly: its windows go before the window system.
class SignalCloseWithWarning : public ::testing::TestWithParam<int> {};

TEST_P(SignalCloseWithWarning, TheProgramClosesCleanlyWithItsModelessWarningOpen) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    // A first start makes the job; its four-parameter scale then set out of range opens the scale
    // warning with the first receiver line.
    const std::string par = "Program Files/Quarno/Project/ngraph/ngraph.par";
    {
        QProcess first;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        first.setProcessEnvironment(env);
        first.start(QUARNO_EXE, {"--root", QString::fromStdString(root.Path().string()), "--nosplash"});
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return std::filesystem::exists(root.HostPath(".quarno.lock")); }, 20000));
        first.terminate();
        ASSERT_TRUE(first.waitForFinished(10000));
    }
    std::string text = root.ReadFile(par);
    for (const auto &[key, value] :
         {std::pair<std::string, std::string>{"nDifang=", "1"}, {"szdCk1=", "1.2"}}) {
        const std::size_t at = text.find("\n" + key);
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t start = at + 1 + key.size();
        text.replace(start, text.find('\r', start) - start, value);
    }
    root.WriteFile(par, text);
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    receiversim::SimOptions options;
    ASSERT_TRUE(receiversim::LoadLoopingReplay(SUITE_TEST_DATA "/quarno_e2e/hemi-fix.log", options));
    receiversim::CReceiverSim sim(master, options);
    sim.Start();
    ProgramTemp temp;
    QProcess quarno;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", QString::fromStdString(temp.path.string()));
    for (int n = 1; n <= 9; ++n)
        env.insert(QString("HANDHELD_COM%1").arg(n), QString::fromLocal8Bit(ptsname(master)));
    platform::testing::ShownWindows shown;
    env.insert("SUITE_SHOWN_FD", QString::number(shown.WriteEnd()));
    quarno.setProcessEnvironment(env);
    quarno.start(QUARNO_EXE, {"--root", QString::fromStdString(root.Path().string()), "--nosplash"});
    shown.CloseWriteEnd();
    ASSERT_TRUE(quarno.waitForStarted(10000));
    // The warning opens with the receiver's first line.
    ASSERT_TRUE(shown.WaitFor([](const std::string &title) { return title == "提示"; }, 30000));
    ASSERT_EQ(quarno.state(), QProcess::Running);
    ASSERT_EQ(kill(pid_t(quarno.processId()), GetParam()), 0);
    const bool finished = quarno.waitForFinished(10000);
    sim.Stop();
    close(master);
    ASSERT_TRUE(finished) << "still running after the signal";
    EXPECT_EQ(quarno.exitStatus(), QProcess::NormalExit) << quarno.readAllStandardError().toStdString();
    EXPECT_EQ(quarno.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCloseWithWarning, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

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

// A virtual display for a program started as its own process, with the keys of xdotool.
class VirtualDisplay : public platform::testing::VirtualDisplay {
public:
    // Quarno on this display, on the device root, with a temporary folder of its own.
    void StartQuarno(QProcess &quarno, const std::filesystem::path &root, const ProgramTemp &temp) const {
        QProcessEnvironment env = Environment();
        env.insert("TMPDIR", QString::fromStdString(temp.path.string()));
        quarno.setProcessEnvironment(env);
        quarno.start(QUARNO_EXE, {"--root", QString::fromStdString(root.string()), "--nosplash"});
    }
};

// The display goes away while the program is still starting: here while start-up tells the surveyor that
// esystem.sys is empty, in a message box over the main window. The program ends at once (code 1) without
// crashing in the teardown of windows whose display is gone, and gives up its claim on the device root.
TEST(DisplayLoss, TheProgramEndsCleanlyWhenItsDisplayGoesDuringStartUp) {
    VirtualDisplay display;
    if (!display.Start())
        SUITE_REFERENCE_MISSING(VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    root.WriteFile("Program Files/Quarno/esystem.sys", "");
    ProgramTemp temp;
    ASSERT_FALSE(temp.path.empty());
    QProcess quarno;
    display.StartQuarno(quarno, root.Path(), temp);
    ASSERT_TRUE(quarno.waitForStarted(10000));
    // The message box carries the program's caption; the main window's title names the map.
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            return !display
                        .Run({"search", "--all", "--onlyvisible", "--pid",
                              QString::number(quarno.processId()), "--name", "^Quarno$"})
                        .isEmpty();
        },
        20000))
        << "the start-up message box did not open";
    ASSERT_EQ(quarno.state(), QProcess::Running)
        << "ended with its display still there: " << quarno.readAllStandardError().toStdString();

    ASSERT_TRUE(display.Stop());
    ASSERT_TRUE(quarno.waitForFinished(20000)) << "still running without its display";
    const std::string errors = quarno.readAllStandardError().toStdString();
    EXPECT_EQ(quarno.exitStatus(), QProcess::NormalExit) << "crashed: " << errors;
    EXPECT_EQ(quarno.exitCode(), 1) << errors;
    EXPECT_NE(errors.find("the display went away"), std::string::npos) << errors;
    EXPECT_EQ(temp.Leftovers(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(root.HostPath(".quarno.lock")));
}

// Quarno on the virtual display and the device root, its receiver on the new job's port reporting a fixed
// RTK position again and again, its window focused for the keys that store. The job is the first start's,
// its central meridian set beforehand to the position's zone (a store far outside it is refused).
class StoringQuarno {
public:
    StoringQuarno(const VirtualDisplay &display, const platform::testing::TempDeviceRoot &root)
        : m_display(display), m_root(root) {
        CCoordSysParam job;
        job.szdCenter = 114.0;
        root.MakeFolder("Program Files/Quarno/Project/ngraph");
        EXPECT_TRUE(
            CProfileFile().SaveCoordPar(L"\\Program Files\\Quarno\\Project\\ngraph\\", L"ngraph.par", job));
        m_receiver.MapAs(1);
        m_positions = std::thread([this] {
            while (m_sending) {
                m_receiver.Send("$GPGGA,021505.25,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,"
                                "1.0,0001*63\r\n");
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }
    ~StoringQuarno() { StopReceiver(); }
    void StopReceiver() {
        m_sending = false;
        if (m_positions.joinable())
            m_positions.join();
    }

    bool Start() {
        m_display.StartQuarno(m_quarno, m_root.Path(), m_temp);
        if (!m_quarno.waitForStarted(10000))
            return false;
        QString window;
        if (!platform::testing::WaitUntil(
                [&] {
                    window = m_display.Run({"search", "--onlyvisible", "--pid", QString::number(Pid())})
                                 .section('\n', 0, 0);
                    return !window.isEmpty();
                },
                20000))
            return false;
        m_display.Run({"windowfocus", "--sync", window});
        return true;
    }
    // 'a' stores the position once one has reached the map (before that it is refused with a message, and
    // once the storage dialog is open the key types into it); Enter takes the dialog and any warning. Until
    // the survey data file holds that many lines.
    bool StoreUntil(std::size_t lines) {
        return platform::testing::WaitUntil(
            [&] {
                m_display.Run({"key", "a"});
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                m_display.Run({"key", "Return"});
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return DataLines() >= lines;
            },
            40000);
    }
    // Started, three points stored, then killed at once (kill -9, the battery out).
    void StoreThreeAndKill() {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(StoreUntil(3)) << "three points were not stored";
        ASSERT_EQ(kill(Pid(), SIGKILL), 0);
        ASSERT_TRUE(m_quarno.waitForFinished(10000));
        StopReceiver();
    }
    std::size_t DataLines() const {
        std::size_t n = 0;
        if (std::filesystem::exists(m_root.HostPath(kSurveyData)))
            for (char c : m_root.ReadFile(kSurveyData))
                n += c == '\n' ? 1 : 0;
        return n;
    }
    pid_t Pid() const { return pid_t(m_quarno.processId()); }
    QProcess &Process() { return m_quarno; }

    static constexpr const char *kSurveyData = "Program Files/Quarno/Project/ngraph/data/ngraph.dat";

private:
    const VirtualDisplay &m_display;
    const platform::testing::TempDeviceRoot &m_root;
    platform::testing::PtyPair m_receiver;
    std::atomic<bool> m_sending{true};
    std::thread m_positions;
    ProgramTemp m_temp;
    QProcess m_quarno;
};

// A point stored with the 'A' key from the receiver's position, then the signal right after: the next
// start offers the point back and Yes puts it on the map.
class SignalAfterAnEdit : public ::testing::TestWithParam<int> {};

TEST_P(SignalAfterAnEdit, TheStoredPointIsOfferedAtTheNextStart) {
    VirtualDisplay display;
    if (!display.Start())
        SUITE_REFERENCE_MISSING(VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    StoringQuarno quarno(display, root);
    ASSERT_TRUE(quarno.Start());
    ASSERT_TRUE(quarno.StoreUntil(1)) << "the point was not stored";
    ASSERT_EQ(kill(quarno.Pid(), GetParam()), 0);
    ASSERT_TRUE(quarno.Process().waitForFinished(10000)) << "still running after the signal";
    quarno.StopReceiver();
    EXPECT_EQ(quarno.Process().exitCode(), 0);

    // The next start, here in this process, asks and brings the point back.
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    quarno_test::RestartedQuarno next;
    ASSERT_TRUE(next.Start());
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown()[0].text, L"发现遭破坏的数据！\n是否恢复？");
    // Every point the data file holds is on the map again.
    EXPECT_GE(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(std::size_t(g_surveyPoints.GetSize()), quarno.DataLines());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAfterAnEdit, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

// Killed at once (kill -9, the battery out) after points were stored and before any save: nothing was
// kept but the temporary journal and the survey data file. Yes at the next start puts every point of the
// data file on the map and says so.
TEST(KillAfterStores, YesAtTheNextStartPutsEveryStoredPointOnTheMap) {
    VirtualDisplay display;
    if (!display.Start())
        SUITE_REFERENCE_MISSING(VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    StoringQuarno quarno(display, root);
    ASSERT_NO_FATAL_FAILURE(quarno.StoreThreeAndKill());
    ASSERT_FALSE(
        std::filesystem::exists(root.HostPath("Program Files/Quarno/Project/ngraph/Graph/ngraph.map")))
        << "an autosave came first: nothing to recover";

    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    quarno_test::RestartedQuarno next;
    ASSERT_TRUE(next.Start());
    ASSERT_GE(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, L"发现遭破坏的数据！\n是否恢复？");
    EXPECT_EQ(boxes.Shown()[1].text,
              FormatString(L"数据文件%s中有%d个测量点不在图形中,已加入图形,请检查并保存!",
                           L"\\Program Files\\Quarno\\Project\\ngraph\\data\\ngraph.dat",
                           int(quarno.DataLines())));
    EXPECT_EQ(std::size_t(g_surveyPoints.GetSize()), quarno.DataLines());
    EXPECT_TRUE(next.Doc()->IsModified());
}

// Killed at once on a job whose map was saved before: no temporary journal is left to ask about, but the
// run never gave up its claim on the device root. The next start joins the points stored since the save to
// the map and says so.
TEST(KillAfterStores, OnASavedMapTheNextStartJoinsThePointsStoredSinceTheSave) {
    VirtualDisplay display;
    if (!display.Start())
        SUITE_REFERENCE_MISSING(VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    const char *const map = "Program Files/Quarno/Project/ngraph/Graph/ngraph.map";
    const std::string saved = quarno_test::MapOfPoints(2);
    root.WriteFile(map, saved);
    StoringQuarno quarno(display, root);
    ASSERT_NO_FATAL_FAILURE(quarno.StoreThreeAndKill());
    ASSERT_EQ(root.ReadFile(map), saved) << "an autosave came first: nothing to join";

    platform::testing::ScriptedMessageBox boxes;
    quarno_test::RestartedQuarno next;
    ASSERT_TRUE(next.Start());
    std::vector<CString> texts;
    for (const auto &box : boxes.Shown())
        texts.push_back(box.text);
    const CString joined =
        FormatString(L"数据文件%s中有%d个测量点不在图形中,已加入图形,请检查并保存!",
                     L"\\Program Files\\Quarno\\Project\\ngraph\\data\\ngraph.dat", int(quarno.DataLines()));
    EXPECT_EQ(texts, std::vector<CString>{joined});
    EXPECT_EQ(std::size_t(g_surveyPoints.GetSize()), 2 + quarno.DataLines());
    EXPECT_TRUE(next.Doc()->IsModified());
}

} // namespace
