// Korvel's receiver link: the port's frames and commands as they arrive at the far end of the cable, the
// received lines into the live state and out to the main form, the watch-dog's re-sends on a fake clock,
// and a reader that stops within its 500 ms while the user-interface thread is busy.
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "WalkCapture.h"
#include "korvel/link/CCommPort.h"
#include "korvel/link/CKorvelConnectDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DeviceServices.h"
#include "receiver/ui/ReceiverResource.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {
namespace korvel_receiver_link_test {

using korvel_test::KorvelProgram;

// A BESTPOSA log of the bundled capture: single solution at 51.15043874397 N, 114.03066788586 W.
const std::string Epoch =
    "#BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
    "51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,"
    "0,"
    "00,02,11,01*c3194e35";

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

TEST(KorvelCommPort, BinaryFramesCarryTheirTokensAndChecksum) {
    const struct {
        BYTE command;
        const wchar_t *args;
        std::string frame;
    } cases[] = {
        {0x34, L"", Bytes({0x24, 0x34, 0xCB, 0x00, 0x00, 0xDB})},
        {0x35, L"C0", Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA})},
        {0x35, L"C1", Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x01, 0xDB})},
        {0x40, L"i300",
         Bytes({0x24, 0x40, 0xBF, 0x02, 0x00, 0x2C, 0x01, 0x24 ^ 0x40 ^ 0xBF ^ 0x02 ^ 0x2C ^ 0x01})},
        {0x40, L"l258",
         Bytes({0x24, 0x40, 0xBF, 0x04, 0x00, 0x01, 0x02, 0x00, 0x00,
                0x24 ^ 0x40 ^ 0xBF ^ 0x04 ^ 0x01 ^ 0x02})},
        {0x40, L"aG x9", Bytes({0x24, 0x40, 0xBF, 0x01, 0x00, 0x47, 0x24 ^ 0x40 ^ 0xBF ^ 0x01 ^ 0x47})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CCommPort::BuildBinaryFrame(c.command, c.args), c.frame) << int(c.command);
}

TEST(KorvelCommPort, AClosedPortSendsNothing) {
    CCommPort port;
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.SendBinaryCommand(0x34, CString()), 0);
    EXPECT_FALSE(port.SendCommand(L"log,gpgga,ontime,3"));
    EXPECT_TRUE(port.Close());
}

TEST_F(KorvelProgram, StartUpSendsTheReceiverSetUpByteForByte) {
    std::string expected =
        Bytes({0x24, 0x34, 0xCB, 0x00, 0x00, 0xDB, 0x24, 0x34, 0xCB, 0x00, 0x00, 0xDB, 0x24,
               0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA, 0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA});
    // Each text already ends in CR LF and gets one more.
    for (const char *text :
         {"dgpstimeout,60", "DGPSTIMEOUT,60", "nmeatalker auto", "NMEATALKER AUTO", "ecutoff,0",
          "interfacemode,com2,rtca,novatel", "log,gpgga,ontime,3", "log,gpgsa,ontime,3", "log,gpgsv,ontime,1",
          "log,gpzda,ontime,1", "log,refstationa,onchanged", "log,refstationa,ontime,10",
          "log,bestposa,ontime,1"})
        expected += std::string(text) + "\r\n\r\n";
    EXPECT_EQ(m_receiverPort.Receive(expected.size(), 3000), expected);
    EXPECT_TRUE(m_frame->GetCommPort().IsOpen());
    EXPECT_EQ(m_frame->GetCommPort().GetPortNumber(), 3);
}

TEST_F(KorvelProgram, TheConnectButtonStartsTheReceiverOnTheTypedPortAndKeepsOnlyAPortThatOpens) {
    m_receiverPort.Receive(4096, 500); // the start-up set-up
    platform::testing::PtyPair other;
    other.MapAs(6);
    const std::string projectFile = "SystemCF/Jobs/vemla/vemla.kvs";
    CString typed;
    platform::testing::ModalDriver driver;
    const auto connect = [&](CDialog &d) {
        CRect shown;
        d.GetWindowRect(&shown);
        EXPECT_LE(shown.Height(), 240); // the whole dialog on the landscape screen
        EXPECT_TRUE(platform::testing::Click(d, IDC_CONNECT_TYPED_PORT));
        EXPECT_TRUE(platform::testing::TypeText(d, IDC_CONNECT_PORT, typed));
        platform::testing::Click(d, IDOK);
    };

    // A port that names no device does not open: the surveyor is told that no receiver is configured
    // there and how to name one; the project file keeps the last working settings.
    const std::string before = m_root.ReadFile(projectFile);
    typed = L"9";
    driver.When(IDD_KORVEL_CONNECT, connect);
    m_boxes->Clear();
    EXPECT_TRUE(platform::testing::Click(*m_view, IDC_MAIN_CONNECT));
    ASSERT_FALSE(m_boxes->Shown().empty());
    const CString told = m_boxes->Shown().front().text;
    EXPECT_EQ(told.Find(L"没有配置接收机"), 0) << platform::ToUtf8(told.GetString());
    EXPECT_GE(told.Find(L"comports.txt"), 0);
    EXPECT_GE(told.Find(L"COM9=设备"), 0);
    EXPECT_GE(told.Find(L"HANDHELD_COM9"), 0);
    EXPECT_EQ(m_root.ReadFile(projectFile), before);
    EXPECT_EQ(m_frame->m_systemParam.nComMode, 0);

    typed = L"6";
    driver.When(IDD_KORVEL_CONNECT, connect);
    platform::testing::Click(*m_view, IDC_MAIN_CONNECT);
    EXPECT_EQ(driver.Opened().size(), 2u);
    EXPECT_TRUE(m_frame->GetCommPort().IsOpen());
    EXPECT_EQ(m_frame->GetCommPort().GetPortNumber(), 6);
    const std::string setUp = other.Receive(4096, 1000);
    EXPECT_NE(setUp.find("log,bestposa,ontime,1"), std::string::npos);
    const std::string after = m_root.ReadFile(projectFile);
    EXPECT_NE(after.find("nComMode=1"), std::string::npos);
    EXPECT_NE(after.find("nInputCom=6"), std::string::npos);
}

// The baud rate is offered for the cable alone (greyed for the other kinds); a job whose project file holds a
// rate the list does not offer (the file reads any rate from 1 baud on) keeps it when 连接仪器 connects by
// another kind: the rate the list cannot show is no rate the surveyor chose, and what the project file
// then holds reads back at the next start without a word.
TEST_F(KorvelProgram, ARateTheListDoesNotOfferIsKeptWhenTheReceiverIsConnectedByAnotherKind) {
    const std::string projectFile = "SystemCF/Jobs/vemla/vemla.kvs";
    Close();
    std::string kvs = m_root.ReadFile(projectFile);
    const std::size_t at = kvs.find("nComBaud=57600");
    ASSERT_NE(at, std::string::npos) << kvs;
    kvs.replace(at, 14, "nComBaud=2400");
    m_root.WriteFile(projectFile, kvs);
    m_boxes->Clear();
    Start();
    ASSERT_TRUE(m_boxes->Shown().empty());
    ASSERT_EQ(m_frame->m_systemParam.nComBaud, 2400);
    m_receiverPort.Receive(4096, 500); // the start-up set-up
    platform::testing::ModalDriver driver;
    CString shown;
    driver.When(IDD_KORVEL_CONNECT, [&](CDialog &d) {
        d.GetDlgItemText(IDC_CONNECT_BAUD, shown);
        EXPECT_FALSE(d.GetDlgItem(IDC_CONNECT_BAUD)->IsWindowEnabled());
        EXPECT_TRUE(platform::testing::Click(d, IDOK));
    });
    EXPECT_TRUE(platform::testing::Click(*m_view, IDC_MAIN_CONNECT));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_KORVEL_CONNECT});
    EXPECT_TRUE(m_frame->GetCommPort().IsOpen());
    EXPECT_EQ(m_frame->m_systemParam.nComBaud, 2400) << platform::ToUtf8(shown.GetString());
    EXPECT_NE(m_root.ReadFile(projectFile).find("nComBaud=2400\r\n"), std::string::npos);
    Close();
    m_boxes->Clear();
    Start();
    EXPECT_TRUE(m_boxes->Shown().empty());
    EXPECT_EQ(m_frame->m_systemParam.nComBaud, 2400);
}

// 连接仪器 with the built-in Bluetooth module answering on COM2: the hosts of the last scan offered at
// once, the baud rate only for the cable, a scan through the receiver's port reopened as COM2 whose hosts
// replace the host file, and "连接" ending the dialog as soon as the bind command is written.
TEST_F(KorvelProgram, TheBluetoothScanKeepsItsHostsAndConnectBindsTheChosenOne) {
    m_receiverPort.Receive(4096, 500); // the start-up set-up
    m_root.WriteFile("SystemCF/BluetoothList", "00:11:22,OLD-RX\r\n");
    platform::testing::PtyPair module;
    module.MapAs(CKorvelConnectDlg::kModulePort);
    std::vector<std::string> written;
    CString status, firstShown;
    bool baudForCable = false, baudForBluetooth = true;
    int rates = 0;
    // The module's next line, the program's events handled while it waits (its reader delivers there).
    std::string pending;
    const auto nextLine = [&] {
        std::string line;
        platform::testing::WaitUntil(
            [&] {
                pending += module.Receive(256, 10);
                const std::size_t end = pending.find("\r\n");
                if (end == std::string::npos)
                    return false;
                line = pending.substr(0, end + 2);
                pending.erase(0, end + 2);
                return true;
            },
            3000);
        return line;
    };
    const auto answer = [&](const char *reply) {
        written.push_back(nextLine());
        module.Send(reply);
    };
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_CONNECT, [&](CDialog &d) {
        auto *hosts = dynamic_cast<CListBox *>(d.GetDlgItem(IDC_CONNECT_HOSTS));
        ASSERT_NE(hosts, nullptr);
        if (hosts->GetCount() > 0)
            hosts->GetText(0, firstShown);
        rates = dynamic_cast<CComboBox *>(d.GetDlgItem(IDC_CONNECT_BAUD))->GetCount();
        platform::testing::ChooseItem(d, IDC_CONNECT_KIND, CConnectSetupDlg::KindCable);
        baudForCable = d.GetDlgItem(IDC_CONNECT_BAUD)->IsWindowEnabled() != FALSE;
        platform::testing::ChooseItem(d, IDC_CONNECT_KIND, CConnectSetupDlg::KindBuiltInBluetooth);
        baudForBluetooth = d.GetDlgItem(IDC_CONNECT_BAUD)->IsWindowEnabled() != FALSE;
        platform::testing::Click(d, IDC_CONNECT_SCAN);
        answer("OK\r\n");
        answer("OK\r\n");
        answer("OK\r\n+INQRESU:12:34:56,RX-A\r\n+INQRESU:AB:CD:EF,RX-B\r\n+INQCOMP\r\n");
        platform::testing::WaitUntil(
            [&] {
                d.GetDlgItemText(IDC_CONNECT_STATUS, status);
                return status == L"搜索蓝牙成功!";
            },
            3000);
        platform::testing::ChooseItem(d, IDC_CONNECT_HOSTS, 1);
        platform::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(platform::testing::Click(*m_view, IDC_MAIN_CONNECT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(firstShown, CString(L"OLD-RX"));
    EXPECT_EQ(rates, 6);
    EXPECT_TRUE(baudForCable);
    EXPECT_FALSE(baudForBluetooth);
    EXPECT_EQ(written, (std::vector<std::string>{"AT\r\n", "AT+ROLE=1\r\n", "AT+INQ\r\n"}));
    EXPECT_EQ(status, CString(L"搜索蓝牙成功!"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/BluetoothList"), "12:34:56,RX-A\r\nAB:CD:EF,RX-B\r\n");
    EXPECT_EQ(pending + module.ReceiveUntil("\r\n", 3000), "AT+RADDR=AB:CD:EF\r\n");
}

TEST_F(KorvelProgram, PowerOffAsksFirstThenSendsTheGuardedFrameTwiceBeforeAndAfterASecond) {
    m_receiverPort.Receive(4096, 500); // the start-up set-up
    platform::testing::FakeClock clock;
    m_boxes->Answer(IDNO);
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_RECEIVER_POWER_OFF));
    EXPECT_EQ(m_receiverPort.Receive(4096, 300), "");
    m_boxes->Answer(IDYES);
    const DWORD before = GetTickCount();
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_RECEIVER_POWER_OFF));
    // '$', command 0x51 and its complement, 8 payload bytes (the guard word), the XOR of all before.
    const std::string frame = Bytes({0x24, 0x51, 0xAE, 0x08, 0x00}) + "POWEROFF" + Bytes({0xC3});
    EXPECT_EQ(m_receiverPort.Receive(4 * frame.size(), 1000), frame + frame + frame + frame);
    EXPECT_GE(GetTickCount() - before, 1000u);
    ASSERT_EQ(m_boxes->Shown().size(), 2u);
    EXPECT_EQ(m_boxes->Shown()[1].text, CString(L"确实要关闭GPS主机吗?"));
    EXPECT_EQ(m_boxes->Shown()[1].caption, CString(L"信息提示"));
}

TEST_F(KorvelProgram, APositionEpochReachesTheMainFormWithItsStatusTextAndGrid) {
    m_receiverPort.Receive(4096, 500); // the set-up
    // The line comes in two chunks that split between its CR and its LF, after a line of only a CR.
    ASSERT_TRUE(m_receiverPort.Send("\r\n" + Epoch + "\r"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() == 1; }, 5000));
    ASSERT_TRUE(m_receiverPort.Send("\n"));
    const CReceiverState &shown = m_view->GetState();
    EXPECT_EQ(shown.nValid, 1); // the copy keeps the epoch's flag
    EXPECT_EQ(m_frame->GetReceiverState().nValid, 0);
    EXPECT_EQ(shown.strSolution, CString(L"单点解"));
    EXPECT_EQ(shown.nSolution, 5);
    EXPECT_NEAR(shown.dLat, 51.15043874397, 1e-11);
    EXPECT_NEAR(shown.dLon, -114.03066788586, 1e-11);
    EXPECT_NEAR(shown.dHgt, 1097.6822 - 17.0, 1e-6);
    EXPECT_NE(shown.dX, 0.0);
    // The identification request follows an epoch while the receiver is not known.
    EXPECT_NE(m_receiverPort.Receive(64, 1000).find(Bytes({0x24, 0x34, 0xCB, 0x00, 0x00, 0xDB})),
              std::string::npos);

    // Two epochs in one chunk: two updates, in order.
    ASSERT_TRUE(m_receiverPort.Send(Epoch + "\r\n" + Epoch + "\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() == 3; }, 5000));
    platform::testing::ProcessEvents();
    EXPECT_EQ(m_view->EpochsShown(), 3);
}

// However the receiver ends its lines, and whatever comes between its logs, every whole log reaches the
// main form: each case sends three epochs through the port, in one write.
TEST_F(KorvelProgram, EveryLogIsDecodedWhateverEndsTheLinesAndWhateverComesBetween) {
    m_receiverPort.Receive(4096, 500); // the set-up
    const std::string cutLog = Epoch.substr(0, 60);
    const struct {
        const char *what;
        std::string stream;
    } cases[] = {
        {"CR LF", Epoch + "\r\n" + Epoch + "\r\n" + Epoch + "\r\n"},
        {"LF alone", Epoch + "\n" + Epoch + "\n" + Epoch + "\n"},
        {"CR alone", Epoch + "\r" + Epoch + "\r" + Epoch + "\r"},
        {"a stray line ended by LF between logs", Epoch + "\r\nx\n" + Epoch + "\r\nx\n" + Epoch + "\r\n"},
        {"noise holding a '#' before each log on its line",
         "Q#Z" + Epoch + "\r\n#" + Epoch + "\r\n" + cutLog + Epoch + "\r\n"},
        {"noise lines of every byte but the line ends, longer than a log",
         std::string(1500, '\x7F') + "\r\n" + Epoch + "\r\n" + std::string(3000, '#') + "\n" + Epoch +
             "\r\n" + std::string("\xB0\xFF\0\r\n", 5) + Epoch + "\r\n"},
        {"a line that never ends before the logs",
         std::string(10000, 'A') + "\n" + Epoch + "\n" + Epoch + "\n" + Epoch + "\n"},
    };
    int shown = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        shown += 3;
        ASSERT_TRUE(m_receiverPort.Send(c.stream));
        EXPECT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() >= shown; }, 5000));
        platform::testing::ProcessEvents();
        EXPECT_EQ(m_view->EpochsShown(), shown);
        shown = m_view->EpochsShown();
        EXPECT_NEAR(m_view->GetState().dLat, 51.15043874397, 1e-11);
        // Each case starts on a line of its own.
        ASSERT_TRUE(m_receiverPort.Send("\r\n"));
    }
}

// The heap in use (bytes), as the allocator counts it.
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Epochs each at a new place and time (every coordinate and time text on the main form new), as a day
// brings them: the program's memory does not grow with them. The program that kept the pixels of every
// text drawn grew by about 4 KB an epoch here, 10 MB over these 2 500.
TEST_F(KorvelProgram, EpochsAtNewPlacesAndTimesLeaveTheMemoryFlat) {
    m_receiverPort.Receive(4096, 500);
    int step = 0;
    const auto feed = [&](int epochs) {
        constexpr int kBatch = 25;
        for (int sent = 0; sent < epochs; sent += kBatch) {
            std::string batch;
            for (int i = 0; i < kBatch; ++i, ++step)
                batch += korvel_test::WalkLineAt(step, 51.15 + 1e-7 * step, -114.03 - 1e-7 * step) + "\r\n";
            ASSERT_TRUE(m_receiverPort.Send(batch));
            ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() >= step; }, 10000));
            m_receiverPort.Receive(1 << 16, 0); // what the program asks of the receiver, read and dropped
        }
    };
    feed(500); // what the screens keep of any epoch, made once
    const std::size_t before = HeapInUse();
    feed(2500);
    const std::size_t after = HeapInUse();
    EXPECT_EQ(m_view->EpochsShown(), 3000);
    EXPECT_LT(double(after) - double(before), 2e6) << before << " -> " << after;
}

TEST_F(KorvelProgram, EpochsLightTheLedsWithoutKeepingARecordOfThem) {
    m_receiverPort.Receive(4096, 500);
    // Each epoch sets the LEDs; the running program keeps no record of it (its memory stays flat under
    // any feed), only a test that asks for the device calls sees them.
    std::string feed;
    for (int i = 0; i < 40; ++i)
        feed += Epoch + "\r\n";
    ASSERT_TRUE(m_receiverPort.Send(feed));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() == 40; }, 5000));
    const platform::KeptDeviceCalls kept;
    EXPECT_EQ(kept.Calls(), std::vector<CString>{});
    ASSERT_TRUE(m_receiverPort.Send(Epoch + "\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() == 41; }, 5000));
    const std::vector<CString> calls = kept.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), CString(L"LedUpdate(4,1)")), calls.end());
}

TEST_F(KorvelProgram, ALineWithABadCrcIsDroppedAndAnEmptyLineIsConsumed) {
    m_receiverPort.Receive(4096, 500);
    std::string bad = Epoch;
    bad[bad.find("SINGLE")] = 'T';
    ASSERT_TRUE(m_receiverPort.Send(bad + "\r\n\r\n" + Epoch + "\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() == 1; }, 5000));
    platform::testing::ProcessEvents();
    EXPECT_EQ(m_view->EpochsShown(), 1);
}

TEST_F(KorvelProgram, TheWatchDogResendsTheLogsAfter15TicksWithoutAPositionAndThenEvery9) {
    platform::testing::FakeClock clock; // the 500 ms pause of the re-send passes at once
    m_receiverPort.Receive(4096, 500);
    const std::string resend =
        Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA}) +
        "log bestposa ontime 1\r\n\r\nlog gpgga ontime 3\r\n\r\nlog gpgsa ontime 3\r\n\r\n"
        "log gpzda ontime 1\r\n\r\n";
    // (The frame's real timer may have ticked during the start: count on from where it stands.)
    ASSERT_LT(m_frame->GetWatchTicks(), 14);
    while (m_frame->GetWatchTicks() < 14)
        platform::testing::FireTimer(*m_frame, TIMER_RECEIVER_WATCH);
    EXPECT_EQ(m_receiverPort.Receive(resend.size(), 300), "");
    platform::testing::FireTimer(*m_frame, TIMER_RECEIVER_WATCH); // the 15th tick without a position
    EXPECT_EQ(m_receiverPort.Receive(resend.size(), 2000), resend);
    EXPECT_EQ(m_view->GetState().strSolution, CString(L"无数据"));
    EXPECT_EQ(clock.SleptMilliseconds(), 500);
    for (int tick = 0; tick < 8; ++tick)
        platform::testing::FireTimer(*m_frame, TIMER_RECEIVER_WATCH);
    EXPECT_EQ(m_receiverPort.Receive(resend.size(), 300), "");
    platform::testing::FireTimer(*m_frame, TIMER_RECEIVER_WATCH);
    EXPECT_EQ(m_receiverPort.Receive(resend.size(), 2000), resend);
    // A position epoch starts the count again.
    ASSERT_TRUE(m_receiverPort.Send(Epoch + "\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() == 1; }, 5000));
    EXPECT_EQ(m_frame->GetWatchTicks(), 0);
}

// The reader's window: counts the chunks it is handed.
class ChunkCounter : public CWnd {
public:
    int chunks = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 0x7E7)
            ++chunks;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(KorvelProgram, TheReaderStopsWithinItsWaitWhileTheUserInterfaceThreadIsBusy) {
    platform::testing::PtyPair pty;
    pty.MapAs(6);
    ChunkCounter owner;
    ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 1, 1), m_frame, 1));
    CCommPort port;
    port.SetOwnerWindow(owner.GetSafeHwnd());
    ASSERT_TRUE(port.OpenComPort(6, 115200));
    ASSERT_TRUE(pty.Send("$GPGGA,1\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return owner.chunks > 0; }, 3000));
    // Now the user-interface thread stops handling events: the reader waits in its send.
    ASSERT_TRUE(pty.Send("$GPGGA,2\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(port.StopReader());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(CCommPort::StopWaitMs));
    EXPECT_FALSE(port.IsOpen());
    port.Close();
}

} // namespace korvel_receiver_link_test
} // namespace
