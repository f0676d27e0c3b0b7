// Quarno ended by a signal while its start-up question "发现遭破坏的数据！\n是否恢复？" is up: nobody
// answered, so the kept edits and the temporary journal stay as they were and the next start asks again;
// Yes then brings every kept point back.
#include "RestartOnTheRoot.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ShownWindows.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <filesystem>
#include <string>

namespace {
namespace unanswered_recovery_test {

constexpr const char *kKeptMap = "Program Files/Quarno/~Mg_ProFile.map";
constexpr const char *kJournal = "Program Files/Quarno/~Mg_ProFile.tmp";
constexpr const char *kJobMap = "Program Files/Quarno/Project/ngraph/Graph/ngraph.map";

class SignalDuringRecoveryQuestion : public ::testing::TestWithParam<int> {};

TEST_P(SignalDuringRecoveryQuestion, TheKeptEditsStayForTheNextStart) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    // The job's map as last saved (2 points), and what the run before kept of its 17 points stored since.
    const std::string kept = quarno_test::MapOfPoints(19);
    const std::string journal = std::string("\x5B\x1E\0\0", 4); // the mark 7771, little-endian
    root.MakeFolder("Program Files/Quarno/Project/ngraph/Graph");
    root.WriteFile(kJobMap, quarno_test::MapOfPoints(2));
    root.WriteFile(kKeptMap, kept);
    root.WriteFile(kJournal, journal);
    // The new job's receiver port, quiet, so that no message about a missing port comes up.
    platform::testing::PtyPair receiver;
    receiver.MapAs(1);

    QProcess quarno;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    platform::testing::ShownWindows shown;
    env.insert("SUITE_SHOWN_FD", QString::number(shown.WriteEnd()));
    quarno.setProcessEnvironment(env);
    quarno.start(QUARNO_EXE, {"--root", QString::fromStdString(root.Path().string()), "--nosplash"});
    shown.CloseWriteEnd();
    ASSERT_TRUE(quarno.waitForStarted(10000));
    ASSERT_TRUE(shown.WaitFor([](const std::string &title) { return title == "提示"; }, 20000))
        << "the recovery question did not open";
    ASSERT_EQ(quarno.state(), QProcess::Running);
    ASSERT_EQ(kill(pid_t(quarno.processId()), GetParam()), 0);
    ASSERT_TRUE(quarno.waitForFinished(10000)) << "still running after the signal";
    EXPECT_EQ(quarno.exitStatus(), QProcess::NormalExit) << quarno.readAllStandardError().toStdString();

    EXPECT_EQ(root.ReadFile(kKeptMap), kept);
    EXPECT_EQ(root.ReadFile(kJournal), journal);

    // The next start, here in this process, asks again; Yes puts every kept point on the map.
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    quarno_test::RestartedQuarno next;
    ASSERT_TRUE(next.Start());
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown()[0].text, L"发现遭破坏的数据！\n是否恢复？");
    EXPECT_EQ(g_surveyPoints.GetSize(), 19);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringRecoveryQuestion, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

} // namespace unanswered_recovery_test
} // namespace
