// Korvel's receiver line hung up and given back: the simulated receiver behind a link name that is removed
// (the cable pulled) and put back (plugged in again), as the surveyor meets it in the running program.
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CKorvelReceiverInfoDlg.h"
#include "platform/testing/ThreadCpu.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DeviceServices.h"

#include "CReceiverSim.h"
#include "receiver/ui/ReceiverResource.h"

#include <gtest/gtest.h>

#include <Qt>
#include <chrono>
#include <functional>
#include <vector>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

class KorvelUnplug : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        m_runtime = std::make_unique<platform::QtUiRuntime>();
        m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        m_cable = m_root.HostPath("receiver-cable");
        setenv("HANDHELD_COM3", m_cable.c_str(), 1); // a new job's port preset is COM3
        ASSERT_NO_FATAL_FAILURE(PlugIn());
        // The capture was made at 114 degrees west: the job's central meridian is there.
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, -114.0));
        Start();
    }

    // A receiver on a fresh pseudo-terminal, reached through the cable's name.
    void PlugIn() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(grantpt(m_master), 0);
        ASSERT_EQ(unlockpt(m_master), 0);
        std::filesystem::remove(m_cable);
        std::filesystem::create_symlink(ptsname(m_master), m_cable);
        receiversim::SimOptions options;
        ASSERT_TRUE(receiversim::LoadLoopingReplay(SUITE_TEST_DATA "/korvel_e2e/bestpos.log", options));
        // Every epoch with a position, so that each is one the store key takes.
        std::erase_if(options.captureLines, [](const std::string &line) {
            return line.find(";INSUFFICIENT_OBS,NONE,") != std::string::npos;
        });
        m_sim = std::make_unique<receiversim::CReceiverSim>(m_master, options);
        m_sim->Start();
    }

    // The receiver goes away with its terminal and the cable's name.
    void Unplug() {
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        if (m_master >= 0)
            close(m_master);
        m_master = -1;
        std::filesystem::remove(m_cable);
    }

    void TearDown() override {
        Close();
        Unplug();
        unsetenv("HANDHELD_COM3");
        m_boxes.reset();
        m_runtime.reset();
    }

    bool EpochsArrive(int after, int timeoutMs) {
        return platform::testing::WaitUntil([&] { return m_view->EpochsShown() > after; }, timeoutMs);
    }

    // The two ways the receiver's position stops being current: the cable pulled (the port's message
    // shown, well before the last epoch is 5 s old) and the receiver silent on the line for 6 s.
    struct Departure {
        const char *what;
        std::function<void()> leave;
    };
    std::vector<Departure> Departures() {
        return {
            {"the cable pulled",
             [this] {
                 const auto pulled = std::chrono::steady_clock::now();
                 m_boxes->Clear();
                 Unplug();
                 ASSERT_TRUE(platform::testing::WaitUntil([&] { return !m_boxes->Shown().empty(); }, 5000));
                 EXPECT_EQ(m_boxes->Shown()[0].text,
                           CString(L"与接收机的连接已断开！请检查接收机是否已连接。"));
                 EXPECT_LT(std::chrono::steady_clock::now() - pulled, std::chrono::milliseconds(3000));
             }},
            {"the receiver silent on the line",
             [this] {
                 m_sim->Stop();
                 platform::testing::WaitUntil([] { return false; }, 6000);
             }},
        };
    }

    // The receiver back on the line, positions coming again.
    void GiveBack() {
        Unplug();
        ASSERT_NO_FATAL_FAILURE(PlugIn());
        ASSERT_TRUE(EpochsArrive(m_view->EpochsShown(), 15000));
    }

    std::filesystem::path m_cable;
    int m_master = -1;
    std::unique_ptr<receiversim::CReceiverSim> m_sim;
};

TEST_F(KorvelUnplug, AHungUpReceiverIsReportedOnceWaitsQuietlyAndIsTakenBackWhenPluggedInAgain) {
    ASSERT_TRUE(EpochsArrive(0, 30000));

    // The cable is pulled: the surveyor is told once with the port's message, and the reader waits
    // without using the processor.
    Unplug();
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return !m_boxes->Shown().empty(); }, 5000));
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"与接收机的连接已断开！请检查接收机是否已连接。"));
    const long long cpuBefore = platform::testing::OtherThreadsCpuMilliseconds();
    platform::testing::WaitUntil([] { return false; }, 3000);
    EXPECT_LT(platform::testing::OtherThreadsCpuMilliseconds() - cpuBefore, 300);
    EXPECT_EQ(m_boxes->Shown().size(), 1u);

    // Plugged in again: the start-up commands go out again by themselves and positions come back, with
    // nothing more asked.
    const int shownBefore = m_view->EpochsShown();
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    EXPECT_TRUE(EpochsArrive(shownBefore, 15000));
    EXPECT_TRUE(m_frame->GetCommPort().IsOpen());
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
}

// Korvel started with the receiver's cable out: the port leads to no device, and the surveyor is told that
// no receiver is there, not that another program holds the port.
TEST_F(KorvelUnplug, AStartWithTheCableOutSaysNoReceiverIsThere) {
    Close();
    Unplug();
    m_boxes->Clear();
    Start();
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return !m_boxes->Shown().empty(); }, 5000));
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"端口上没有接收机！请检查接收机是否已连接。"));
}

// The store key 'A' of the main screen takes a point only while the last epoch stands for where the
// antenna is: at once after the cable is pulled (the port's message shown), and after 5 s without a
// position from a receiver still on the line, it refuses with the message and opens no dialog, long before
// the 30 s watch-dog clears the screen; with positions coming again it opens the storage dialog again.
TEST_F(KorvelUnplug, TheStoreKeyRefusesALastPositionOnceTheReceiverIsGoneOrSilent) {
    ASSERT_TRUE(EpochsArrive(0, 30000));
    auto storeKey = [&](bool opens) {
        m_boxes->Clear();
        platform::testing::ModalDriver driver;
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDCANCEL); });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        platform::testing::ProcessEvents();
        if (opens) {
            EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});
            EXPECT_TRUE(m_boxes->Shown().empty());
            return;
        }
        EXPECT_TRUE(driver.Opened().empty());
        ASSERT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"当前没有接收到数据,不能存储数据"));
    };
    for (const Departure &departure : Departures()) {
        SCOPED_TRACE(departure.what);
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(EpochsArrive(shown, 15000));
        storeKey(true);
        departure.leave();
        storeKey(false);
        EXPECT_LT(m_frame->GetWatchTicks(), 15) << "the 30 s watch-dog has not run";
        // The receiver back on the line: positions come and the key stores again.
        ASSERT_NO_FATAL_FAILURE(GiveBack());
        storeKey(true);
    }
}

// The main screen says what the store key says: once the cable is pulled (at once, before the port's
// message) or the receiver has sent no position for 5 s, it shows 无数据 and no coordinates, long before
// the 30 s watch-dog; with positions coming again it shows them again.
TEST_F(KorvelUnplug, TheMainScreenDropsTheLastPositionOnceTheReceiverIsGoneOrSilent) {
    ASSERT_TRUE(EpochsArrive(0, 30000));
    using F = CFrmGraphView;
    for (const Departure &departure : Departures()) {
        SCOPED_TRACE(departure.what);
        ASSERT_TRUE(EpochsArrive(m_view->EpochsShown(), 15000));
        EXPECT_NE(m_view->PanelText(F::kX), CString());
        EXPECT_NE(m_view->PanelText(F::kStatus), CString(L"无数据"));
        departure.leave();
        platform::testing::ProcessEvents();
        EXPECT_EQ(m_view->PanelText(F::kStatus), CString(L"无数据"));
        for (F::PanelField field : {F::kX, F::kY, F::kH, F::kPdop, F::kHrms, F::kVrms})
            EXPECT_EQ(m_view->PanelText(field), CString()) << field;
        EXPECT_LT(m_frame->GetWatchTicks(), 15) << "the 30 s watch-dog has not run";
        ASSERT_NO_FATAL_FAILURE(GiveBack());
        EXPECT_NE(m_view->PanelText(F::kX), CString());
    }
}

// The receiver information dialog, open while the receiver goes, says what the screens say: 无数据 and no
// coordinates or precision left from the last position, and the LEDs go off with it, long
// before the 30 s watch-dog; with positions coming again it shows them again.
TEST_F(KorvelUnplug, TheReceiverInformationAndTheLedsDropTheLastPositionOnceTheReceiverIsGoneOrSilent) {
    ASSERT_TRUE(EpochsArrive(0, 30000));
    // The LEDs last set, by number: 0 blinks with fresh corrections, 4 is the status LED.
    const auto lastLed = [](const std::vector<CString> &calls, int led) {
        const CString prefix = FormatString(L"LedUpdate(%d,", led);
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->Find(prefix) == 0)
                return *it;
        return CString();
    };
    for (const Departure &departure : Departures()) {
        SCOPED_TRACE(departure.what);
        ASSERT_TRUE(EpochsArrive(m_view->EpochsShown(), 15000));
        platform::testing::ModalDriver driver;
        std::vector<std::pair<UINT, CString>> before, after;
        std::vector<CString> leds;
        driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
            auto &info = dynamic_cast<CKorvelReceiverInfoDlg &>(d);
            CInfoPositionPage &page = info.m_positionPage;
            const auto texts = [&] {
                std::vector<std::pair<UINT, CString>> shown;
                for (UINT id : {IDC_POS_STATUS, IDC_POS_LAT, IDC_POS_LON, IDC_POS_HGT, IDC_POS_GRID_X,
                                IDC_POS_GRID_Y, IDC_POS_GRID_H, IDC_POS_PDOP, IDC_POS_SATELLITES,
                                IDC_POS_HRMS, IDC_POS_VRMS, IDC_POS_TIME}) {
                    CString text;
                    page.GetDlgItemText(int(id), text);
                    shown.emplace_back(id, text);
                }
                return shown;
            };
            // A position reaches the open dialog first.
            EXPECT_TRUE(platform::testing::WaitUntil(
                [&] {
                    CString north;
                    page.GetDlgItemText(IDC_POS_GRID_X, north);
                    return !north.IsEmpty();
                },
                15000));
            before = texts();
            const platform::KeptDeviceCalls kept;
            departure.leave();
            platform::testing::ProcessEvents();
            after = texts();
            leds = kept.Calls();
            platform::testing::Click(d, IDOK);
        });
        platform::testing::Click(*m_view, IDC_MAIN_RECEIVER_INFO);
        EXPECT_TRUE(driver.Unexpected().empty());
        ASSERT_EQ(before.size(), after.size());
        EXPECT_NE(before[0].second, CString(L"无数据"));
        EXPECT_EQ(after[0].second, CString(L"无数据")) << after[0].second.GetString();
        for (std::size_t i = 1; i < after.size(); ++i) {
            EXPECT_NE(before[i].second, CString()) << "control " << before[i].first;
            EXPECT_EQ(after[i].second, CString())
                << "control " << after[i].first << " shows " << after[i].second.GetString();
        }
        EXPECT_EQ(lastLed(leds, 0), CString(L"LedUpdate(0,0)")) << lastLed(leds, 0).GetString();
        EXPECT_EQ(lastLed(leds, 4), CString(L"LedUpdate(4,0)")) << lastLed(leds, 4).GetString();
        EXPECT_LT(m_frame->GetWatchTicks(), 15) << "the 30 s watch-dog has not run";
        ASSERT_NO_FATAL_FAILURE(GiveBack());
    }
}

} // namespace
