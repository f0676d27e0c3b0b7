// A card that fills while Korvel stores points, by hand and automatically, with 0, 1 000 and 5 000 bytes
// left: a store that does not fit is in none of the job's three files (record, point file, library), the
// surveyor is told that it was not stored, automatic storage stops with the message, and after space is
// freed the same name is stored whole. And Korvel killed while it stores: the next start leaves every
// store in all three files or in none.
#include "platform/testing/FullCard.h"
#include "KorvelStoring.h"
#include "korvel/res/KorvelResource.h"
#include "platform/DevicePath.h"
#include "platform/FileAppend.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/PointStoreTexts.h"

#include <gtest/gtest.h>

#include <Qt>

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const char *const kRecordFile = "SystemCF/Jobs/vemla/data/vemla.blh";
const char *const kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
const char *const kLibrary = "SystemCF/Jobs/vemla/vemla.lib";

using korvel_test::Field;
using korvel_test::Lines;

class KorvelFullCard : public korvel_test::KorvelStoring {
protected:
    // The names of the points each of the three files holds, in order; every line must be whole.
    void ExpectTheSamePointsInEveryFile(std::vector<std::string> &names, const std::string &context) {
        names.clear();
        std::vector<std::string> record = Lines(m_root.ReadFile(kRecordFile));
        // The record file's two header lines.
        if (!record.empty()) {
            ASSERT_GE(record.size(), 2u) << context;
            record.erase(record.begin(), record.begin() + 2);
        }
        const std::vector<std::string> points = Lines(m_root.ReadFile(kPointFile));
        const std::vector<std::string> library = Lines(m_root.ReadFile(kLibrary));
        ASSERT_EQ(record.size(), points.size()) << context;
        ASSERT_EQ(library.size(), points.size()) << context;
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (const std::string &line : {record[i], points[i], library[i]})
                ASSERT_TRUE(!line.empty() && line.back() == '\r') << context << ": a part line " << line;
            names.push_back(Field(points[i], 0));
            EXPECT_EQ(Field(record[i], 0), names.back()) << context;
            EXPECT_EQ(Field(library[i], 1), names.back()) << context;
        }
    }
};

TEST_F(KorvelFullCard, AStoreThatDoesNotFitIsInNoFileAndTheSameNameFollowsOnceSpaceIsFreed) {
    for (const bool automatic : {false, true}) {
        for (const std::int64_t room : {0, 1000, 5000}) {
            const std::string context = (automatic ? "automatic, " : "by hand, ") + std::to_string(room);
            Close();
            for (const char *file : {kRecordFile, kPointFile, kLibrary})
                std::filesystem::remove(m_root.HostPath(file));
            Start();
            m_boxes->Clear();
            const std::size_t shownBefore = m_frame->GetRecordedPoints().size();
            const auto storeFailures = [&] {
                int count = 0;
                for (const auto &box : m_boxes->Shown())
                    count += box.text.Find(L"存储空间已满,无法写入") == 0 ? 1 : 0;
                return count;
            };
            int second = 0;
            {
                platform::testing::FullCard card(room);
                if (automatic)
                    StartAutomaticStorage();
                // Until a point does not fit (the settings saved after a store by hand may fail first, and
                // say so with their own message).
                for (; second < 40 && storeFailures() == 0; ++second) {
                    if (automatic)
                        Send(Epoch(second));
                    else
                        StoreByHand(second);
                }
                if (automatic) {
                    // Stopped: no more stores, no more messages.
                    for (int more = 0; more < 5; ++more)
                        Send(Epoch(second++));
                }
            }
            ASSERT_EQ(storeFailures(), 1) << context;
            EXPECT_EQ(m_frame->m_nAutoStore, 0) << context << ": automatic storage goes on";
            std::vector<std::string> names;
            ASSERT_NO_FATAL_FAILURE(ExpectTheSamePointsInEveryFile(names, context));
            EXPECT_EQ(m_frame->GetRecordedPoints().size() - shownBefore, names.size()) << context;
            // The names go on one by one: none used up by a store that failed.
            for (std::size_t i = 1; i < names.size(); ++i)
                EXPECT_EQ(std::stoi(names[i]), std::stoi(names[0]) + int(i)) << context;
            const std::size_t storedBefore = names.size();
            const int nextName = names.empty() ? 0 : std::stoi(names.back()) + 1;
            // The last stored name, which closing writes back and the next start counts on from, is the
            // last one in the files: a restart would not skip the name that was not stored.
            if (!names.empty()) {
                EXPECT_EQ(m_frame->GetJobStore().GetPointNaming(nullptr),
                          CString(std::to_wstring(std::stoi(names.back())).c_str()))
                    << context;
            }

            // Space freed: the next point takes the name that was not stored, in every file, whole.
            m_frame->m_systemParam.nSaveType = korvel::kSaveNormal;
            StoreByHand(second);
            ASSERT_NO_FATAL_FAILURE(ExpectTheSamePointsInEveryFile(names, context + ", freed"));
            ASSERT_EQ(names.size(), storedBefore + 1) << context;
            if (nextName > 0) {
                EXPECT_EQ(std::stoi(names.back()), nextName) << context;
            }
            EXPECT_EQ(storeFailures(), 1) << context;
        }
    }
}

// The child of the test below: Korvel on the device root it is given, storing automatically as fast as
// it can (the job store's automatic store, epoch after epoch) until it is killed.
TEST_F(KorvelFullCard, StoresUntilKilled) {
    const char *root = std::getenv("KORVEL_KILLED_STORE_ROOT");
    if (!root)
        GTEST_SKIP() << "run by KorvelKilledWhileStoring";
    Close();
    platform::SetDeviceRoot(root);
    Start();
    StartAutomaticStorage();
    CJobStore &store = m_frame->GetJobStore();
    store.SetRecordOptions(korvel::kSaveAutomatic, 2, 0, CString(), 0, 1.0, CString());
    for (int second = 0;; ++second) {
        CStoredPoint stored;
        store.StoreAutoPoint(Epoch(second % 3600), &stored);
    }
}

// Korvel killed (SIGKILL) while it stores points, at random moments: the next start finds the store cut
// short and takes it back, so that the record file, the point file and the library hold the same points.
TEST_F(KorvelFullCard, KilledWhileStoringTheNextStartLeavesEveryPointInAllThreeFilesOrInNone) {
    Close();
    std::mt19937 random(9);
    for (int round = 0; round < 12; ++round) {
        const std::string context = "round " + std::to_string(round);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KORVEL_KILLED_STORE_ROOT", QString::fromStdString(m_root.Path().string()));
        child.setProcessEnvironment(env);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                    {"--gtest_filter=KorvelFullCard.StoresUntilKilled"});
        ASSERT_TRUE(child.waitForStarted(10000)) << context;
        const std::size_t before = Lines(m_root.ReadFile(kPointFile)).size();
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return Lines(m_root.ReadFile(kPointFile)).size() > before + 2; }, 30000))
            << context << ": the child stores nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0) << context;
        ASSERT_TRUE(child.waitForFinished(10000)) << context;

        Start();
        std::vector<std::string> names;
        ASSERT_NO_FATAL_FAILURE(ExpectTheSamePointsInEveryFile(names, context));
        Close();
    }
}

} // namespace
