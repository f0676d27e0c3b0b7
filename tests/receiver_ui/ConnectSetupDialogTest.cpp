#include "receiver/ui/CConnectSetupDlg.h"

#include "FakeBluetoothModule.h"
#include "platform/UiCallQueue.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::FireTimer;

namespace {

const CString kInquiryDone = L"设置连接蓝牙地址成功";
constexpr int kWaitMs = 3000;

class ConnectSetup : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterConnectSetupDialogs();
        m_previousQueue = platform::SetUiCallQueue(&queue);
    }
    void TearDown() override {
        queue.Shutdown();
        platform::SetUiCallQueue(m_previousQueue);
    }

    // Runs the module's replies through the dialog until done() holds or the wait runs out.
    bool PumpUntil(const std::function<bool()> &done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            queue.Pump(20);
        }
        return true;
    }

    // Runs script in the dialog (a scan with the kind "内置蓝牙" at 38400 baud unless the values are
    // changed) and returns how the dialog ended.
    INT_PTR Run(CConnectSetupDlg &dlg, const std::function<void(CConnectSetupDlg &)> &script) {
        driver.When(IDD_CONNECT_SETUP, [&](CDialog &d) { script(static_cast<CConnectSetupDlg &>(d)); });
        return dlg.DoModal();
    }

    static void SetBuiltInBluetooth(CConnectSetupDlg &dlg) {
        dlg.m_nPort = CConnectSetupDlg::KindBuiltInBluetooth;
        dlg.m_nComMode = 0;
        dlg.m_strBaud = L"38400";
    }

    // "扫描", then the module's replies until its inquiry has completed.
    bool ScanUntilInquiryDone(CConnectSetupDlg &dlg) {
        return Click(dlg, IDC_CONNECT_SCAN) && PumpUntil([&] { return Status(dlg) == kInquiryDone; });
    }

    static CString Status(CConnectSetupDlg &dlg) {
        CString text;
        dlg.GetDlgItemText(IDC_CONNECT_STATUS, text);
        return text;
    }
    static int Progress(CConnectSetupDlg &dlg) {
        return static_cast<CProgressCtrl *>(dlg.GetDlgItem(IDC_CONNECT_PROGRESS))->GetPos();
    }
    static bool Enabled(CConnectSetupDlg &dlg, int id) {
        return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE;
    }
    static void Deliver(CConnectSetupDlg &dlg, const std::string &bytes) {
        dlg.SendMessage(receiver::WM_SERIAL_DATA, reinterpret_cast<WPARAM>(bytes.data()),
                        LPARAM(bytes.size()));
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::FakeClock clock;
    platform::testing::ScriptedMessageBox boxes;
    platform::PumpedCallQueue queue;
    platform::testing::ModalDriver driver;

private:
    platform::UiCallQueue *m_previousQueue = nullptr;
};

} // namespace

TEST_F(ConnectSetup, ScanListsTheHostsFoundAndBindingTheChosenOneEndsWithOk) {
    FakeBluetoothModule module({"12:34:56:78:9A:BC,R700N-0815", "00:11:22:33:44:55,P300 Rover"});
    CConnectSetupDlg dlg;
    SetBuiltInBluetooth(dlg);
    const INT_PTR result = Run(dlg, [&](CConnectSetupDlg &c) {
        ASSERT_TRUE(Click(c, IDC_CONNECT_SCAN));
        EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 38400u) << "the rate chosen in the list";
        EXPECT_TRUE(Enabled(c, IDC_CONNECT_STOP));
        EXPECT_FALSE(Enabled(c, IDC_CONNECT_SCAN));
        ASSERT_TRUE(PumpUntil([&] { return Status(c) == kInquiryDone; }));

        EXPECT_EQ(module.Received(), (std::vector<std::string>{"AT", "AT+ROLE=1", "AT+INQ"}));
        ASSERT_EQ(c.Hosts().size(), 2u);
        EXPECT_EQ(c.Hosts()[0].first, CString(L"12:34:56:78:9A:BC"));
        EXPECT_EQ(c.Hosts()[0].second, CString(L"R700N-0815"));
        EXPECT_EQ(c.Hosts()[1].second, CString(L"P300 Rover"));
        auto *list = static_cast<CListBox *>(c.GetDlgItem(IDC_CONNECT_HOSTS));
        ASSERT_EQ(list->GetCount(), 2);
        CString shown;
        list->GetText(1, shown);
        EXPECT_EQ(shown, CString(L"P300 Rover"));
        EXPECT_EQ(Progress(c), 80);
        EXPECT_TRUE(Enabled(c, IDC_CONNECT_SCAN));
        EXPECT_FALSE(Enabled(c, IDC_CONNECT_STOP));
        platform::testing::SaveSnapshot(c, L"connect_setup.png");

        ASSERT_TRUE(Click(c, IDOK));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"请选择需要连接的主机！"));
        EXPECT_TRUE(c.IsWindowVisible());

        ASSERT_TRUE(ChooseItem(c, IDC_CONNECT_HOSTS, 1));
        ASSERT_TRUE(Click(c, IDOK));
        EXPECT_TRUE(PumpUntil([&] { return !c.IsWindowVisible(); }));
        EXPECT_EQ(module.Received().back(), "AT+RADDR=00:11:22:33:44:55");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nPort, 2);
    EXPECT_EQ(dlg.m_strBaud, CString(L"38400"));
    EXPECT_EQ(dlg.m_strStatus, CString(L"设置连接蓝牙地址成功!"));
    EXPECT_NE(receiver::CSerialPort::SharedBaudRate(), 0u)
        << "the bound module's port stays open with the dialog";
}

TEST_F(ConnectSetup, ACommandWithTenRepeatsIsWrittenTwelveTimesThenTheNextStarts) {
    FakeBluetoothModule module;
    module.Silence("AT");
    CConnectSetupDlg dlg;
    SetBuiltInBluetooth(dlg);
    Run(dlg, [&](CConnectSetupDlg &c) {
        ASSERT_TRUE(Click(c, IDC_CONNECT_SCAN));
        for (int tick = 0; tick < 11; ++tick)
            ASSERT_TRUE(FireTimer(c, CConnectSetupDlg::kTimerId));
        EXPECT_EQ(module.WaitFor("AT", 12, kWaitMs), 12);
        EXPECT_EQ(Status(c), CString(L"检查内置蓝牙..."));

        ASSERT_TRUE(FireTimer(c, CConnectSetupDlg::kTimerId));
        EXPECT_EQ(module.WaitFor("AT+ROLE=1", 1, kWaitMs), 1);
        EXPECT_EQ(module.Count("AT"), 12);
        EXPECT_EQ(Status(c), CString(L"设为主蓝牙模式..."));
        ASSERT_TRUE(Click(c, IDCANCEL));
    });
}

TEST_F(ConnectSetup, ABindNeverAnsweredShowsItsTimeOutAfterTwelveWritesAndEndsWithOk) {
    FakeBluetoothModule module({"00:11:22:33:44:55,P300"});
    module.Silence("AT+RADDR=");
    CConnectSetupDlg dlg;
    SetBuiltInBluetooth(dlg);
    const INT_PTR result = Run(dlg, [&](CConnectSetupDlg &c) {
        ASSERT_TRUE(ScanUntilInquiryDone(c));
        ASSERT_TRUE(ChooseItem(c, IDC_CONNECT_HOSTS, 0));
        ASSERT_TRUE(Click(c, IDOK));
        for (int tick = 0; tick < 11; ++tick)
            ASSERT_TRUE(FireTimer(c, CConnectSetupDlg::kTimerId));
        EXPECT_EQ(module.WaitFor("AT+RADDR=00:11:22:33:44:55", 12, kWaitMs), 12);
        EXPECT_TRUE(c.IsWindowVisible());
        ASSERT_TRUE(FireTimer(c, CConnectSetupDlg::kTimerId));
        EXPECT_FALSE(c.IsWindowVisible());
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strStatus, CString(L"设置连接蓝牙地址超时!"));
    EXPECT_EQ(module.Count("AT+RADDR=00:11:22:33:44:55"), 12);
    EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 0u) << "the module port is closed after the time-out";
}

TEST_F(ConnectSetup, AReplySplitAcrossChunksIsHandledOnceItsLineHasEnded) {
    FakeBluetoothModule module;
    for (const char *command : {"AT", "AT+ROLE=1", "AT+INQ"})
        module.Silence(command);
    const std::vector<std::string> splits[] = {
        {"O", "K\r\n"}, {"OK", "\r\n"}, {"OK\r", "\n"}, {"\r\nO", "K\r\n\r\n"}};
    for (const std::vector<std::string> &chunks : splits) {
        CConnectSetupDlg dlg;
        SetBuiltInBluetooth(dlg);
        Run(dlg, [&](CConnectSetupDlg &c) {
            ASSERT_TRUE(Click(c, IDC_CONNECT_SCAN));
            for (const std::string &chunk : chunks)
                Deliver(c, chunk);
            EXPECT_EQ(c.CurrentCommand().m_strCommand, CString(L"AT+ROLE=1\r\n")) << chunks[0];
            EXPECT_EQ(Progress(c), 12) << "checked (10), then the next command written (+2)";
            ASSERT_TRUE(Click(c, IDCANCEL));
        });
    }
}

TEST_F(ConnectSetup, OkWhileCancelIsCurrentMovesNoProgressAndShowsNoText) {
    FakeBluetoothModule module;
    for (const char *command : {"AT", "AT+CANCEL"})
        module.Silence(command);
    CConnectSetupDlg dlg;
    SetBuiltInBluetooth(dlg);
    Run(dlg, [&](CConnectSetupDlg &c) {
        ASSERT_TRUE(Click(c, IDC_CONNECT_SCAN));
        ASSERT_TRUE(Click(c, IDC_CONNECT_STOP));
        EXPECT_EQ(c.CurrentCommand().m_strCommand, CString(L"AT+CANCEL\r\n"));
        EXPECT_EQ(Status(c), CString(L"停止搜索!"));
        EXPECT_TRUE(Enabled(c, IDC_CONNECT_SCAN));
        const int progress = Progress(c);
        Deliver(c, "OK\r\n");
        EXPECT_FALSE(c.CurrentCommand().IsHeld());
        EXPECT_EQ(Progress(c), progress);
        EXPECT_EQ(Status(c), CString(L"停止搜索!"));
        EXPECT_EQ(module.WaitFor("AT+CANCEL", 1, kWaitMs), 1);
        ASSERT_TRUE(Click(c, IDCANCEL));
    });
}

TEST_F(ConnectSetup, AnInquiryWithoutHostsLeavesConnectAskingForAnotherWay) {
    FakeBluetoothModule module;
    CConnectSetupDlg dlg;
    SetBuiltInBluetooth(dlg);
    const INT_PTR result = Run(dlg, [&](CConnectSetupDlg &c) {
        ASSERT_TRUE(ScanUntilInquiryDone(c));
        EXPECT_TRUE(c.Hosts().empty());
        ASSERT_TRUE(Click(c, IDOK));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"没有搜索到主机，请选择其他方式进行连接！"));
        EXPECT_TRUE(c.IsWindowVisible());
        ASSERT_TRUE(Click(c, IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 0u) << "cancel closes the module port";
}

TEST_F(ConnectSetup, CableOrCfBluetoothConnectsAtOnceWithoutTouchingTheModule) {
    FakeBluetoothModule module;
    for (int kind : {0, 1}) {
        CConnectSetupDlg dlg;
        dlg.m_nPort = kind;
        dlg.m_nComMode = 0;
        dlg.m_nInputCom = 3;
        dlg.m_strBaud = L"115200";
        const INT_PTR result = Run(dlg, [&](CConnectSetupDlg &c) {
            EXPECT_FALSE(Enabled(c, IDC_CONNECT_SCAN));
            EXPECT_FALSE(Enabled(c, IDC_CONNECT_PORT));
            ASSERT_TRUE(Click(c, IDOK));
        });
        EXPECT_EQ(result, IDOK) << kind;
        EXPECT_EQ(dlg.m_nPort, kind);
        EXPECT_EQ(dlg.m_nComMode, 0);
        EXPECT_EQ(dlg.m_nInputCom, 3);
        EXPECT_EQ(dlg.m_strBaud, CString(L"115200"));
    }
    EXPECT_TRUE(module.Received().empty());
    EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 0u);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ConnectSetup, SwitchingToCableAfterAScanClosesTheModulePortOnConnect) {
    FakeBluetoothModule module;
    CConnectSetupDlg dlg;
    SetBuiltInBluetooth(dlg);
    const INT_PTR result = Run(dlg, [&](CConnectSetupDlg &c) {
        ASSERT_TRUE(ScanUntilInquiryDone(c));
        ASSERT_TRUE(ChooseItem(c, IDC_CONNECT_KIND, CConnectSetupDlg::KindCable));
        EXPECT_FALSE(Enabled(c, IDC_CONNECT_SCAN));
        ASSERT_TRUE(Click(c, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nPort, int(CConnectSetupDlg::KindCable));
    EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 0u);
    EXPECT_EQ(clock.SleptMilliseconds(), 100) << "the module settles after its port is closed";
}

TEST_F(ConnectSetup, AnInquiryThatNeverCompletesEndsAtTheProgressLimitAndClosesThePort) {
    FakeBluetoothModule module({"00:11:22:33:44:55,P300"});
    module.NeverCompleteInquiry();
    CConnectSetupDlg dlg;
    SetBuiltInBluetooth(dlg);
    Run(dlg, [&](CConnectSetupDlg &c) {
        ASSERT_TRUE(Click(c, IDC_CONNECT_SCAN));
        ASSERT_TRUE(PumpUntil([&] { return c.Hosts().size() == 1; }));
        const CString timedOut = L"搜索蓝牙超时!";
        int ticks = 0;
        while (Status(c) != timedOut && ticks < 60) {
            EXPECT_NE(receiver::CSerialPort::SharedBaudRate(), 0u) << "open until the limit, tick " << ticks;
            const int before = Progress(c);
            ASSERT_TRUE(FireTimer(c, CConnectSetupDlg::kTimerId));
            ++ticks;
            if (Status(c) != timedOut) {
                EXPECT_EQ(Progress(c), before + 2) << "tick " << ticks;
            }
        }
        EXPECT_EQ(Status(c), timedOut);
        EXPECT_GT(ticks, 20);
        EXPECT_EQ(Progress(c), 80);
        EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 0u);
        EXPECT_TRUE(Enabled(c, IDC_CONNECT_SCAN));
        EXPECT_FALSE(Enabled(c, IDC_CONNECT_STOP));
        EXPECT_EQ(c.Hosts().size(), 1u) << "the hosts found so far stay for connecting";
        ASSERT_TRUE(Click(c, IDCANCEL));
    });
}
