// A receiver that sends positions faster than the status window takes them: what waits for the window is
// bounded (the oldest positions give way), and the window still gets the newest one.
#include "QuarnoProgramTest.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/shell/IReceiverStatusWindow.h"

#include <vector>

namespace {

struct StatusWindow : IReceiverStatusWindow {
    void OnReceiverStatus(const CGnssSolution &copy, LPARAM) override { satellites.push_back(copy.nSatUsed); }
    std::vector<int> satellites;
};

using QuarnoStatusFlood = quarno_test::QuarnoProgram;

TEST_F(QuarnoStatusFlood, PositionsWaitingForTheStatusWindowAreBoundedAndTheNewestArrives) {
    StatusWindow window;
    m_frame->SetStatusWindow(&window);
    constexpr int kPositions = 100000;
    CGnssSolution solution;
    for (int i = 1; i <= kPositions; ++i) {
        solution.nSatUsed = i;
        m_frame->PostStatus(solution, 1);
        ASSERT_LE(m_frame->QueuedStatusCount(), CMainFrame::kMaxQueuedStatus);
    }
    platform::testing::WaitUntil([&] { return m_frame->QueuedStatusCount() == 0; }, 5000);
    m_frame->SetStatusWindow(nullptr);
    ASSERT_FALSE(window.satellites.empty());
    EXPECT_LE(window.satellites.size(), CMainFrame::kMaxQueuedStatus);
    EXPECT_EQ(window.satellites.back(), kPositions);
    // In the order they came.
    for (std::size_t i = 1; i < window.satellites.size(); ++i)
        EXPECT_LT(window.satellites[i - 1], window.satellites[i]);
}

} // namespace
