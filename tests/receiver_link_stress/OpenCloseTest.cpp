// The receiver link started and closed a thousand times against the simulated receiver: every Close
// returns promptly with the reader thread gone and the port closed, whatever the thread was doing.
#include "CReceiverSim.h"
#include "platform/UiCallQueue.h"
#include "platform/testing/PtyPair.h"
#include "receiver/CReceiverLink.h"
#include "receiver/IReceiverShell.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

class CountingShell : public receiver::IReceiverShell {
public:
    void OnReceiverLine(const CString &) override { ++lines; }
    int ReceiverType() override { return 4; }
    int ElevationMask() override { return 10; }
    int ReceiverWorkMode() override { return 2; }
    int ReceiverModelClass() override { return 0; }
    int GsmMode() override { return 0; }
    void SetGsmMode(int) override {}
    int LinkMode() override { return 1; }
    void SetLinkMode(int) override {}
    int ServerMode() override { return 0; }
    void SetServerMode(int) override {}
    void SetGsmModuleFlag(bool) override {}
    void SetNetModuleFlag(bool) override {}
    bool SaveSystemParam() override { return true; }
    std::atomic<int> lines{0};
};

TEST(ReceiverLinkStress, OpensAndClosesAThousandTimes) {
    constexpr int kPort = 6;
    platform::testing::PtyPair pty;
    pty.MapAs(kPort);
    receiversim::SimOptions options;
    ASSERT_TRUE(
        receiversim::LoadCapture(SUITE_TEST_DATA "/receiver_link/hemi-head.log", options.captureLines));
    options.module = receiversim::ModuleKind::None;
    options.baud = 0;
    options.loop = true;
    receiversim::CReceiverSim sim(pty.PeerFd(), options);
    sim.Start();
    platform::PumpedCallQueue ui;
    platform::SetUiCallQueue(&ui);
    CountingShell shell;
    receiver::CReceiverLink link;
    link.SetNotifyWindow(&shell);
    link.SetPortConfig(1, kPort, 115200, 'N', 8, 1);

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
        link.StartThread();
        // Sometimes the user-interface thread handles lines first, sometimes it closes at once.
        if (i % 50 == 0) {
            const int before = shell.lines.load();
            for (int slice = 0; slice < 100 && shell.lines.load() == before; ++slice)
                ui.Pump(20);
        } else if (i % 4 == 0) {
            ui.Pump(i % 8 == 0 ? 30 : 1);
        }
        link.Close();
        ASSERT_FALSE(link.ThreadRunning()) << i;
        ASSERT_EQ(link.IsOpen(), 0) << i;
        ui.Pump(0);
    }
    EXPECT_GT(shell.lines.load(), 0);
    // Resetting a running link is refused; a closed link takes it.
    link.StartThread();
    link.Reset();
    EXPECT_EQ(link.PortNumber(), kPort);
    link.Close();
    link.Reset();
    EXPECT_NE(link.PortNumber(), kPort);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(3));
    sim.Stop();
    platform::SetUiCallQueue(nullptr);
}

} // namespace
