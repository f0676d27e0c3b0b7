// Automatic storage of the receiver's epochs as they come through the receiver port: no store waits on the
// disk on the window's thread (the last name's durable save into "kvsys.sys" goes to the writer thread),
// the stores keep their order in the job's files, and once the writer has settled "kvsys.sys" holds the
// last stored name. A save the writer cannot make is told to the surveyor on the window's thread.
#include "KorvelStoring.h"
#include "WalkCapture.h"
#include "platform/AtomicFileWriter.h"
#include "platform/DurableSaves.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
constexpr const char *kSystemFile = "SystemCF/kvsys.sys";

using korvel_test::Field;
using korvel_test::Lines;

class KorvelStoreWriter : public korvel_test::KorvelStoring {
protected:
    void SetUp() override {
        KorvelStoring::SetUp();
        if (HasFatalFailure())
            return;
        m_receiverPort.Receive(4096, 500); // the start-up set-up
        StartAutomaticStorage();
        m_frame->m_systemParam.nAsCondition = 0; // the logs' single solutions
    }
    void TearDown() override {
        platform::SetDiskSyncWatchForTesting({});
        KorvelStoring::TearDown();
    }
    // One log a second of receiver time through the port, shown on the main screen.
    void Log(int step) {
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(
            m_receiverPort.Send(korvel_test::WalkLineAt(step, 51.0 + 0.00002 * step, -114.0) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Receive(65536, 0);
                return m_view->EpochsShown() > shown;
            },
            20000));
    }
};

TEST_F(KorvelStoreWriter, NoStoreWaitsOnTheDiskOnTheWindowsThreadAndTheLastNameIsKeptInTurn) {
    const std::thread::id window = std::this_thread::get_id();
    std::atomic<int> onWindow{0}, elsewhere{0};
    platform::SetDiskSyncWatchForTesting(
        [&] { ++(std::this_thread::get_id() == window ? onWindow : elsewhere); });
    constexpr int kLogs = 8;
    for (int step = 0; step < kLogs; ++step)
        ASSERT_NO_FATAL_FAILURE(Log(step));
    platform::DurableSaves().Settle();
    EXPECT_EQ(onWindow, 0) << "disk flushes on the window's thread while storing";
    EXPECT_GT(elsewhere, 0);
    // Every log stored, in order, and the last name kept.
    const std::vector<std::string> points = Lines(m_root.ReadFile(kPointFile));
    ASSERT_EQ(points.size(), std::size_t(kLogs));
    for (int i = 1; i < kLogs; ++i)
        EXPECT_EQ(std::stoi(Field(points[i], 0)), std::stoi(Field(points[0], 0)) + i);
    EXPECT_NE(m_root.ReadFile(kSystemFile).find("szLastSaveName=" + Field(points.back(), 0) + "\r\n"),
              std::string::npos);

    // "kvsys.sys" that cannot be replaced (a folder in its place): the store goes on, and the surveyor is
    // told on the window's thread.
    std::filesystem::remove(m_root.HostPath(kSystemFile));
    m_root.MakeFolder(kSystemFile);
    m_boxes->Clear();
    ASSERT_NO_FATAL_FAILURE(Log(kLogs));
    EXPECT_EQ(Lines(m_root.ReadFile(kPointFile)).size(), std::size_t(kLogs + 1));
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return !m_boxes->Shown().empty(); }, 5000));
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"创建kvsys.sys文件错误,请检查!"));
    std::filesystem::remove(m_root.HostPath(kSystemFile));
}

} // namespace
