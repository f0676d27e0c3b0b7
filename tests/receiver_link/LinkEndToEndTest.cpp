// The link end to end: its reader thread on a pseudo-terminal, the simulated receiver on the far end, and
// this thread as the user-interface thread that handles the delivered lines.
#include "FakeReceiverShell.h"

#include "CReceiverSim.h"
#include "platform/UiCallQueue.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "receiver/CReceiverLink.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

using receiver::CReceiverLink;
using receiversim::CReceiverSim;
using receiversim::ModuleKind;
using receiversim::SimOptions;

namespace {

constexpr int kComPort = 3;
constexpr int kPumpSliceMs = 20;

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

const std::string kIdentFrame = Bytes({0x24, 0x34, 0xCB, 0x00, 0x00, 0xDB});
const std::string kBackFrame = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA});

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Processor time this process has used so far, in milliseconds.
long long CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000LL +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

class LinkEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        pty.MapAs(kComPort);
        platform::SetUiCallQueue(&ui);
        link.SetNotifyWindow(&shell);
        link.SetPortConfig(1, kComPort, 9600, 'N', 8, 1);
    }
    void TearDown() override {
        link.Close();
        if (sim)
            sim->Stop();
        platform::SetUiCallQueue(nullptr);
    }
    void StartSim(SimOptions options) {
        sim = std::make_unique<CReceiverSim>(pty.PeerFd(), std::move(options));
        sim->Start();
    }
    // Handles delivered lines on this thread until the condition holds or the time is up.
    bool PumpUntil(const std::function<bool()> &done, int timeoutMs) {
        const auto start = Clock::now();
        while (!done()) {
            if (MillisecondsSince(start) > timeoutMs)
                return false;
            ui.Pump(kPumpSliceMs);
        }
        return true;
    }

    platform::testing::PtyPair pty;
    platform::PumpedCallQueue ui;
    FakeReceiverShell shell;
    CReceiverLink link;
    std::unique_ptr<CReceiverSim> sim;
};

TEST_F(LinkEndToEnd, StartupCommandsOfEachReceiverTypeArriveByteExact) {
    const std::string binaryOutput =
        Bytes({0x02, 0x00, 0x64, 0x11, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x07,
               0x08, 0x29, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB7, 0x03});
    const std::string binaryMask15 =
        Bytes({0x02, 0x00, 0x64, 0x11, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01,
               0x08, 0x0F, 0x01, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x96, 0x03});
    struct Case {
        int type;
        int mask;
        std::string commands;
    };
    const Case cases[] = {
        {1, 10,
         "dgpstimeout,10\r\n\r\n"
         "DGPSTIMEOUT,10\r\n\r\n"
         "ecutoff,10\r\n\r\n"
         "log,comconfiga,ontime,10\r\n\r\n"
         "log,gpgga,ontime,3\r\n\r\n"
         "log,gpgsa,ontime,3\r\n\r\n"
         "log,gpzda,ontime,1\r\n\r\n"
         "log,refstationa,onchanged\r\n\r\n"
         "log,refstationa,ontime,10\r\n\r\n"
         "log,bestposa,ontime,1\r\n\r\n"
         "nmeatalker auto\r\n\r\n"},
        {2, 10, "$jasc,gpgsa,1\r\n\r\n"},
        {4, 10, ""},
        {5, 15, binaryOutput + binaryOutput + binaryMask15 + binaryMask15},
    };
    SimOptions options;
    options.identLine.clear();
    options.module = ModuleKind::None;
    StartSim(options);
    for (const Case &c : cases) {
        shell.receiverType = c.type;
        shell.elevationMask = c.mask;
        const std::size_t before = sim->Received().size();
        const std::string expected = kBackFrame + c.commands + kIdentFrame + kIdentFrame;
        link.StartThread();
        ASSERT_TRUE(PumpUntil([&] { return sim->Received().size() >= before + expected.size(); }, 5000))
            << c.type;
        link.Close();
        EXPECT_EQ(sim->Received().substr(before, expected.size()), expected) << "receiver type " << c.type;
    }
}

TEST_F(LinkEndToEnd, LinesComeBackFramedAndInOrder) {
    SimOptions options;
    ASSERT_TRUE(
        receiversim::LoadCapture(SUITE_TEST_DATA "/receiver_link/hemi-head.log", options.captureLines));
    ASSERT_GT(options.captureLines.size(), 20u);
    options.identLine.clear();
    options.module = ModuleKind::None;
    options.baud = 115200;
    StartSim(options);

    // The first line is whole: no line came before it, so its first byte is no lead byte.
    std::vector<CString> expected;
    for (const std::string &line : options.captureLines)
        expected.push_back(CString(std::wstring(line.begin(), line.end())) + L"\r");

    link.StartThread();
    ASSERT_TRUE(PumpUntil([&] { return shell.Lines().size() >= expected.size(); }, 10000))
        << shell.Lines().size() << " lines";
    EXPECT_EQ(shell.Lines(), expected);
}

TEST_F(LinkEndToEnd, ModulePassReadsAndSwitchesTheRadioChannel) {
    SimOptions options;
    options.module = ModuleKind::Radio;
    options.channel = 3;
    StartSim(options); // answers the request with a rover's identification line reporting a radio
    shell.receiverType = 4;
    shell.workMode = 0;
    shell.modelClass = 0;
    shell.gsmMode = 2;

    link.StartThread();
    ASSERT_TRUE(PumpUntil([&] { return link.m_nLastRadioOp == 1 && link.m_bModuleMode == 0; }, 10000));
    EXPECT_EQ(link.m_nRadioResult.load(), 1);
    EXPECT_EQ(link.m_nCurChannel.load(), 3);
    EXPECT_EQ(shell.gsmMode.load(), 0);
    EXPECT_EQ(shell.CountLines(L"FINDRADIO"), 1);
    EXPECT_EQ(shell.CountLines(L"FIND"), 1);
    EXPECT_FALSE(sim->ModuleHasPort());

    // A dialog asks for channel 6: request fields first, the module mode flag last.
    link.m_nLastRadioOp = -1;
    link.m_nReqChannel = 6;
    link.m_request.nRadioSet = 1;
    link.m_bModuleMode = 1;
    ASSERT_TRUE(PumpUntil([&] { return link.m_bModuleMode == 0; }, 10000));
    EXPECT_EQ(link.m_nLastRadioOp.load(), 2);
    EXPECT_EQ(link.m_nRadioResult.load(), 1);
    EXPECT_EQ(link.m_nCurChannel.load(), 6);
    EXPECT_EQ(sim->Channel(), 6);
    EXPECT_FALSE(sim->ModuleHasPort());
    EXPECT_NE(sim->Received().find(Bytes({0x55, 0xAA, 0x06, 0x07, 0x06, 0x00, 0x00, 0x00, 0x00, 0x13})),
              std::string::npos);
}

TEST_F(LinkEndToEnd, ClosingWhileTheUserInterfaceIsBusyReturnsPromptly) {
    SimOptions options;
    ASSERT_TRUE(
        receiversim::LoadCapture(SUITE_TEST_DATA "/receiver_link/hemi-head.log", options.captureLines));
    options.identLine.clear();
    options.module = ModuleKind::None;
    options.baud = 0;
    options.loop = true;
    StartSim(options);

    link.StartThread();
    ASSERT_TRUE(PumpUntil([&] { return shell.Lines().size() >= 3; }, 5000));
    // The user-interface thread stops handling lines: the reader thread is left waiting in its send.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::size_t handled = shell.Lines().size();
    const auto start = Clock::now();
    link.Close();
    EXPECT_LT(MillisecondsSince(start), 1500);
    EXPECT_EQ(link.IsOpen(), 0);
    // Nothing is left queued for the user-interface thread once the link is closed.
    EXPECT_EQ(ui.Pump(100), 0);
    EXPECT_EQ(shell.Lines().size(), handled);
}

TEST_F(LinkEndToEnd, ClosingDuringAModuleHandshakeReturnsPromptly) {
    SimOptions options;
    options.module = ModuleKind::None; // the receiver never answers the switch to its module
    StartSim(options);
    shell.workMode = 0;
    shell.modelClass = 0;

    link.StartThread();
    ASSERT_TRUE(PumpUntil([&] { return shell.CountLines(L"FINDRADIO") >= 1; }, 5000));
    const auto start = Clock::now();
    link.Close();
    EXPECT_LT(MillisecondsSince(start), 1500);
    EXPECT_EQ(link.IsOpen(), 0);
}

TEST_F(LinkEndToEnd, NetworkModuleIsDetectedThenSetUp) {
    SimOptions options;
    options.module = ModuleKind::Network;
    options.identLine = "$GPXXX,R500N0820,1.0,2026,R500-2,OEM-V,1,1,1,ROVER,NET,1,120,250,880*00";
    StartSim(options);
    shell.workMode = 0;
    shell.modelClass = 4;
    shell.gsmMode = 0;
    shell.linkMode = 0;
    shell.serverMode = 0;

    // The identification line reports a network link: the first pass reads the module's settings.
    link.StartThread();
    ASSERT_TRUE(PumpUntil([&] { return shell.saves >= 1 && link.m_bModuleMode == 0; }, 10000));
    EXPECT_EQ(shell.gsmMode.load(), 2);
    EXPECT_TRUE(shell.netModule.load());
    EXPECT_EQ(shell.linkMode.load(), 1);
    EXPECT_EQ(shell.serverMode.load(), 1);
    EXPECT_EQ(link.m_moduleSettings[receiver::kSettingServerAddress], CString(L"192.168.1.10"));
    EXPECT_EQ(link.m_moduleSettings[receiver::kSettingUserAccount], CString(L"user"));
    EXPECT_EQ(link.m_moduleSettings[receiver::kSettingPassword], CString(L"secret"));
    EXPECT_EQ(link.m_moduleSettings[receiver::kSettingVersion], CString(L"V1.5.0"));
    // The module was reached with the second switch kind ("C2").
    EXPECT_NE(sim->Received().find(Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x02, 0xD8})), std::string::npos);

    // A set-up dialog: texts and requests first (clearing the read-all request that detection left
    // set), the module mode flag last.
    link.m_moduleSettings[receiver::kSettingDomain] = L"abcdefghijklmnopqrst";
    link.m_moduleSettings[receiver::kSettingPassword] = L"new,pass\r\n";
    link.m_request.nReadAll = 0;
    link.m_request.nSetResult = 0;
    link.m_request.nSet = 1;
    link.m_request.nModuleCommand = 1;
    link.m_bModuleMode = 1;
    ASSERT_TRUE(PumpUntil([&] { return link.m_bModuleMode == 0; }, 20000));
    EXPECT_EQ(link.m_request.nSetResult.load(), 1);
    // Each of these was answered before the next went out. (Not the unanswered "TALMO,SAVECONFIG,":
    // on a pseudo-terminal the purge of the switch back can take it from the far end's input before the
    // simulator has read it, which no drain can see.)
    const std::string received = sim->Received();
    for (const char *command : {"TALMO,IPSET,192.168.1.10,9902,abcdefghijklmnopqr,st\r\n",
                                "TALMO,SETGPRS,R500H0820,0001,newpass,\r\n", "TALMO,USER,user:newpass,\r\n",
                                "TALMO,MODEGPRS,\r\n", "TALMO,MODEVRS,\r\n"})
        EXPECT_NE(received.find(command), std::string::npos) << command;
}

// The receiver's cable is pulled while it talks (its terminal goes away) and plugged in again later (a new
// terminal behind the same device name, as a USB adapter comes back).
TEST_F(LinkEndToEnd, AnUnpluggedReceiverIsReportedAndTakenBackWhenItComesBack) {
    constexpr int kUnpluggedPort = 4;
    const std::filesystem::path device =
        std::filesystem::temp_directory_path() / ("receiver-" + std::to_string(::getpid()));
    std::filesystem::remove(device);
    auto plugIn = [&](std::unique_ptr<platform::testing::PtyPair> &cable,
                      std::unique_ptr<CReceiverSim> &receiver) {
        cable = std::make_unique<platform::testing::PtyPair>();
        std::filesystem::remove(device);
        std::filesystem::create_symlink(cable->DevicePath(), device);
        SimOptions options;
        ASSERT_TRUE(
            receiversim::LoadCapture(SUITE_TEST_DATA "/receiver_link/hemi-head.log", options.captureLines));
        options.module = ModuleKind::None;
        options.baud = 0;
        options.loop = true;
        receiver = std::make_unique<CReceiverSim>(cable->PeerFd(), options);
        receiver->Start();
    };
    ::setenv("HANDHELD_COM4", device.c_str(), 1);
    platform::testing::ScriptedMessageBox boxes;
    std::unique_ptr<platform::testing::PtyPair> cable;
    std::unique_ptr<CReceiverSim> receiver;
    plugIn(cable, receiver);
    shell.workMode = 2; // no radio search
    link.SetPortConfig(1, kUnpluggedPort, 115200, 'N', 8, 1);
    link.StartThread();
    ASSERT_TRUE(PumpUntil([&] { return shell.Lines().size() >= 5; }, 5000));

    receiver->Stop();
    receiver.reset();
    cable.reset();
    std::filesystem::remove(device); // the device node goes with the device
    // The loss is told once; the port is closed and the thread waits instead of spinning.
    ASSERT_TRUE(PumpUntil([&] { return !boxes.Shown().empty(); }, 3000));
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"与接收机的连接已断开！请检查接收机是否已连接。"));
    EXPECT_EQ(link.IsOpen(), 0);
    const long long cpuBefore = CpuMilliseconds();
    PumpUntil([] { return false; }, 3000);
    EXPECT_LT(CpuMilliseconds() - cpuBefore, 300);
    EXPECT_EQ(boxes.Shown().size(), 1u);

    plugIn(cable, receiver);
    shell.Clear();
    ASSERT_TRUE(PumpUntil([&] { return shell.Lines().size() >= 5; }, 8000));
    EXPECT_EQ(link.IsOpen(), 1);
    // Set up again as after a start: the receiver was asked to identify itself.
    EXPECT_NE(receiver->Received().find(kIdentFrame), std::string::npos);
    EXPECT_EQ(boxes.Shown().size(), 1u);

    link.Close();
    receiver->Stop();
    ::unsetenv("HANDHELD_COM4");
    std::filesystem::remove(device);
}

} // namespace
