// Korvel's data-link module protocol, byte for byte at the far end of the receiver cable: the follow-up of
// the first identification (radio channel or network settings), its re-sends, time-outs and fall-backs on
// the watch timer ticked by hand, and the radio dialog through the menu against the simulated receiver.
#include "KorvelMenuRoad.h"
#include "KorvelSimTest.h"
#include "WalkCapture.h"
#include "korvel/link/CRadioDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

namespace {
namespace module_protocol_test {

using korvel_test::Bytes;
using korvel_test::Count;

// The frames, as the module protocol writes them.
const std::string OpenRadio = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x01, 0xDB});
const std::string OpenRadioNet = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x02, 0xD8});
const std::string CloseRadio = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA});
const std::string ReadRadio = Bytes({0x55, 0xAA, 0x03, 0x24, 0x00, 0x00, 0x27});
const std::string ReadGprs = "TALMO,READALL\r\n\r\n";
const std::string AutoSearch = Bytes({0x24, 0x36, 0xC9, 0x01, 0x00, 0x01, 0xDB});
const std::string StopSearch = Bytes({0x24, 0x36, 0xC9, 0x01, 0x00, 0x00, 0xDA});
// The replies: the pass-through switch answered, and what a radio says.
const std::string Opened = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x01, 0xDB});
const std::string Closed = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x00, 0xDA});

const std::string RadioIdent = "$GPXXX,T4800H0820,1.0,2026,R500-2,OEM-V,1,1,1,ROVER,RADIO,1,120,250,880*00";
const std::string NetIdent = "$GPXXX,T4860H0001,1.0,2026,R500-2,OEM-V,1,1,1,VRSROVER,GPRS,1,120,250,880*00";

using KorvelModule = korvel_test::KorvelTicked;

TEST_F(KorvelModule, TheFirstIdentificationReadsTheRadioChannelThroughTheModule) {
    ASSERT_TRUE(m_receiverPort.Send(RadioIdent + "\r\n"));
    EXPECT_EQ(Expect(OpenRadio), OpenRadio);
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return m_frame->GetModuleMode() == 1; }, 2000));
    // A reply counts only once a byte follows it.
    ASSERT_TRUE(m_receiverPort.Send(Opened));
    EXPECT_EQ(Written(), "");
    ASSERT_TRUE(m_receiverPort.Send("\r\n"));
    EXPECT_EQ(Expect(ReadRadio), ReadRadio);
    ASSERT_TRUE(m_receiverPort.Send(Bytes({0x55, 0xAB, 0x03, 0x24, 0x05, 0x00, 0x2C})));
    EXPECT_EQ(Expect(CloseRadio), CloseRadio);
    platform::testing::ProcessEvents();
    EXPECT_EQ(m_frame->m_systemParam.nRadioChannel, 5);
    EXPECT_EQ(m_frame->m_systemParam.nModuleType, 0);
    EXPECT_TRUE(m_frame->HasModuleInfo());
    ASSERT_TRUE(m_receiverPort.Send(Closed + "\r\n"));
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return m_frame->GetModuleMode() == 0; }, 2000));
    EXPECT_EQ(m_frame->GetReceiverState().strSolution, CString(L"搜索完毕"));
    EXPECT_EQ(Written(), "");
}

TEST_F(KorvelModule, ANetworkModuleHandsOverItsSettingsAndTheJobKeepsTheKind) {
    ASSERT_TRUE(m_receiverPort.Send(NetIdent + "\r\n"));
    // A VRS rover with a network module switches over with payload 2.
    EXPECT_EQ(Expect(OpenRadioNet), OpenRadioNet);
    ASSERT_TRUE(m_receiverPort.Send(Opened + "\r\n"));
    EXPECT_EQ(Expect(ReadGprs), ReadGprs);
    // The reply comes in two pieces.
    ASSERT_TRUE(m_receiverPort.Send("TALMO,ALL,T4860H0001,0007,13800000000,13912345678,MODECDMA,"));
    EXPECT_EQ(Written(), "");
    ASSERT_TRUE(m_receiverPort.Send("MODENTRIP,203.0.113.5,2101,RTCM32,surveyor:pw1,SN9,V2.0\r\n"));
    EXPECT_EQ(Expect(CloseRadio), CloseRadio);
    platform::testing::ProcessEvents();
    const korvel::CModuleSettings &s = m_frame->m_systemParam.moduleSettings;
    EXPECT_EQ(s.nLinkKind, 2);
    EXPECT_EQ(s.nWorkMode, 2);
    EXPECT_EQ(s.strBaseNumber, CString(L"0007"));
    EXPECT_EQ(s.strBasePhone, CString(L"13912345678"));
    EXPECT_EQ(s.strIp, CString(L"203.0.113.5"));
    EXPECT_EQ(s.strPort, CString(L"2101"));
    EXPECT_EQ(s.strDomain, CString(L"RTCM32"));
    EXPECT_EQ(s.strUser, CString(L"surveyor"));
    EXPECT_EQ(s.strPassword, CString(L"pw1"));
    EXPECT_EQ(s.strExtra1, CString(L"SN9"));
    EXPECT_EQ(s.strExtra2, CString(L"V2.0"));
    EXPECT_EQ(m_frame->m_systemParam.nModuleType, 1);
    const std::string project = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs");
    EXPECT_NE(project.find("nModuleType=1\r\n"), std::string::npos);
    // The password is nowhere in the project file.
    EXPECT_EQ(project.find("pw1"), std::string::npos);
}

TEST_F(KorvelModule, WithoutAModuleTheReadsFallBackAndTimeOutOnTheWatchTimer) {
    ASSERT_TRUE(m_receiverPort.Send(RadioIdent + "\r\n"));
    ASSERT_EQ(Expect(OpenRadio), OpenRadio);
    ASSERT_TRUE(m_receiverPort.Send(Opened + "\r\n"));
    ASSERT_EQ(Expect(ReadRadio), ReadRadio);
    m_frame->m_systemParam.nRadioChannel = 7;
    // A channel above 8 is no channel: the reply is ignored and the read runs into its time-out.
    ASSERT_TRUE(m_receiverPort.Send(Bytes({0x55, 0xAB, 0x03, 0x24, 0x09, 0x00, 0x30})));
    EXPECT_EQ(Written(), "");
    // Every 2 s tick takes 2 s from the budget (16 for a read) and sends the command again; once it has
    // dropped below 10 (the fourth tick, 8 s) the radio read gives way to the settings read, which gives
    // way to the close in the same way.
    std::string sent;
    for (int tick = 1; tick <= 4; ++tick) {
        Tick();
        sent += Written(150);
    }
    EXPECT_EQ(Count(sent, ReadRadio), 4u);
    EXPECT_EQ(Count(sent, ReadGprs), 1u);
    sent.clear();
    for (int tick = 5; tick <= 8; ++tick) {
        Tick();

        sent += Written(150);
    }
    EXPECT_EQ(Count(sent, ReadGprs), 4u);
    EXPECT_EQ(Count(sent, CloseRadio), 1u);
    EXPECT_EQ(m_frame->GetModuleMode(), 1);
    // The close (budget 10) goes out again on six ticks; the tick after it finds the budget spent.
    sent.clear();
    for (int tick = 9; tick <= 14; ++tick) {
        Tick();
        sent += Written(150);
    }
    EXPECT_EQ(Count(sent, CloseRadio), 6u);
    EXPECT_EQ(m_frame->GetModuleMode(), 1);
    Tick();
    EXPECT_EQ(m_frame->GetModuleMode(), 0);
    EXPECT_EQ(m_frame->GetModuleCommand().nBudget, -1);
    EXPECT_EQ(m_frame->GetModuleQueueLength(), 0u);
    // The channel and kind stay as they were.
    EXPECT_EQ(m_frame->m_systemParam.nRadioChannel, 7);
    EXPECT_EQ(m_frame->m_systemParam.nModuleType, 0);
    EXPECT_FALSE(m_frame->HasModuleInfo());
}

// A radio that takes the pass-through but never answers "GPOK": the search command runs out of its budget
// and the dialog says so and gives its controls back (it would otherwise wait with them greyed for good).
TEST_F(KorvelModule, ASearchWithoutItsAnswerTimesOutInTheRadioDialog) {
    const struct {
        UINT button;
        std::string frame;
        const wchar_t *timedOut;
    } cases[] = {
        {IDC_RADIO_AUTO_SEARCH, AutoSearch, L"电台自动搜索超时!"},
        {IDC_RADIO_STOP_SCAN, StopSearch, L"停止自动搜索超时!"},
    };
    m_frame->GetReceiverState().strReceiverId[0] = L"T4800H0820";
    m_frame->m_systemParam.nModuleType = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        platform::testing::ModalDriver driver;
        CString waiting, status;
        bool enabledBack = false;
        std::string sent;
        driver.When(IDD_RADIO, [&](CDialog &dlg) {
            platform::testing::Click(dlg, c.button);
            sent = Expect(OpenRadio);
            m_receiverPort.Send(Opened + "\r\n");
            sent += Expect(c.frame);
            dlg.GetDlgItemText(IDC_RADIO_STATUS, waiting);
            for (int tick = 0; tick < 8 && !dlg.GetDlgItem(IDC_RADIO_READ)->IsWindowEnabled(); ++tick) {
                Tick();
                sent += Written(50);
            }
            dlg.GetDlgItemText(IDC_RADIO_STATUS, status);
            enabledBack = dlg.GetDlgItem(IDC_RADIO_READ)->IsWindowEnabled() &&
                          dlg.GetDlgItem(IDC_RADIO_CHANNEL_LIST)->IsWindowEnabled();
            platform::testing::Click(dlg, IDOK);
        });
        ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
        EXPECT_NE(waiting, CString(c.timedOut));
        EXPECT_EQ(status, CString(c.timedOut));
        EXPECT_TRUE(enabledBack);
        // The search went out again on the ticks, then the port was switched back to the receiver.
        EXPECT_EQ(sent.substr(0, OpenRadio.size() + c.frame.size()), OpenRadio + c.frame);
        EXPECT_GE(Count(sent, c.frame), 2u);
        EXPECT_EQ(Count(sent, CloseRadio), 1u);
        EXPECT_EQ(m_frame->GetModuleMode(), 0);
    }
}

TEST(KorvelModuleSettings, TheReadAllReplyIsTakenApartWithinBounds) {
    const struct {
        const wchar_t *text;
        BOOL frameAccepts;
        const wchar_t *user, *password, *extra2;
    } cases[] = {
        {L"TALMO,ALL,a,1,b,139,MODEGSM,MODETALMO,ip,80,dom,u:p,x,y\r\n", TRUE, L"u", L"p", L"y"},
        {L"noise TALMO,ALL,a,1,b,139,MODEGSM,MODETALMO,ip,80,dom,nopass\n", TRUE, L"nopass", L"", L""},
        // Before its line end the reply may still be on its way: nothing of it is taken yet.
        {L"noise TALMO,ALL,a,1,b,139,MODEGSM,MODETALMO,ip,80,dom,nopass", FALSE, L"", L"", L""},
        {L"TALMO,ALL,a,1,b,139,MODEGSM,MODETALMO,ip,80,dom", FALSE, L"", L"", L""},
        {L"TALMO,READALL", FALSE, L"", L"", L""},
    };
    for (const auto &c : cases) {
        korvel::CModuleSettings s;
        EXPECT_EQ(CMainFrame::ParseModuleSettings(c.text, &s), c.frameAccepts) << CString(c.text).str();
        EXPECT_EQ(s.strUser, CString(c.user));
        EXPECT_EQ(s.strPassword, CString(c.password));
        EXPECT_EQ(s.strExtra2, CString(c.extra2));
    }
    // A huge reply is looked at only as far as the bound.
    korvel::CModuleSettings s;
    CString huge(L"TALMO,ALL,");
    for (int i = 0; i < 100000; ++i)
        huge += L",";
    EXPECT_FALSE(CMainFrame::ParseModuleSettings(huge, &s) && s.strUser.GetLength() > 0);
    EXPECT_EQ(s.ParseReadAll(huge), korvel::CModuleSettings::kMaxReplyChars - 10 + 1);
}

// Korvel against the simulated receiver with a radio module on channel 2.
class KorvelRadio : public korvel_test::KorvelWithSim {
protected:
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options;
        options.identLine = RadioIdent;
        options.module = receiversim::ModuleKind::Radio;
        options.channel = 2;
        options.baud = 0;
        return options;
    }
};

TEST_F(KorvelRadio, TheRadioDialogSwitchesAndReadsTheChannelFromTheMenu) {
    // The identification follow-up reads the channel and gives the port back.
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->HasModuleInfo() && m_frame->GetModuleMode() == 0 && !m_sim->ModuleHasPort(); },
        10000));
    EXPECT_EQ(m_frame->m_systemParam.nRadioChannel, 2);
    const std::size_t before = m_sim->Received().size();

    platform::testing::ModalDriver driver;
    CString afterTurn, afterRead, refused;
    int shownChannel = -1;
    driver.When(IDD_RADIO, [&](CDialog &dlg) {
        auto &radio = dynamic_cast<CRadioDlg &>(dlg);
        shownChannel = radio.m_nChannel;
        // No channel chosen: refused, nothing sent.
        platform::testing::ChooseItem(dlg, IDC_RADIO_CHANNEL_LIST, 0);
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDC_RADIO_TURN);
        if (!m_boxes->Shown().empty())
            refused = m_boxes->Shown().back().text;
        platform::testing::ChooseItem(dlg, IDC_RADIO_CHANNEL_LIST, 3);
        platform::testing::Click(dlg, IDC_RADIO_TURN);
        EXPECT_FALSE(dlg.GetDlgItem(IDC_RADIO_READ)->IsWindowEnabled());
        platform::testing::WaitUntil(
            [&] { return dlg.GetDlgItem(IDC_RADIO_READ)->IsWindowEnabled() != FALSE; }, 8000);
        dlg.GetDlgItemText(IDC_RADIO_STATUS, afterTurn);
        platform::testing::WaitUntil([&] { return m_frame->GetModuleMode() == 0; }, 8000);
        platform::testing::Click(dlg, IDC_RADIO_READ);
        platform::testing::WaitUntil(
            [&] { return dlg.GetDlgItem(IDC_RADIO_READ)->IsWindowEnabled() != FALSE; }, 8000);
        dlg.GetDlgItemText(IDC_RADIO_STATUS, afterRead);
        platform::testing::WaitUntil([&] { return m_frame->GetModuleMode() == 0; }, 8000);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_RADIO_SETTINGS));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_RADIO});
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(shownChannel, 2);
    EXPECT_EQ(refused, CString(L"没有选择通道号，请选择正确的通道号！"));
    EXPECT_EQ(afterTurn, CString(L"电台通道切换成功!"));
    EXPECT_EQ(afterRead, CString(L"读取通道成功!"));
    EXPECT_EQ(m_sim->Channel(), 3);
    EXPECT_EQ(m_frame->m_systemParam.nRadioChannel, 3);
    // What the handheld wrote: pass-through, switch to 3, back; pass-through, read, back.
    const std::string turn3 = Bytes({0x55, 0xAA, 0x06, 0x07, 0x03, 0x00, 0x00, 0x00, 0x00, 0x10});
    EXPECT_EQ(m_sim->Received().substr(before),
              OpenRadio + turn3 + CloseRadio + OpenRadio + ReadRadio + CloseRadio);
}

// Korvel walking near Calgary with the radio module on channel 2 behind the receiver.
class KorvelRadioWalking : public KorvelRadio {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        KorvelRadio::SetUp();
    }
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = KorvelRadio::Options();
        options.captureLines = korvel_test::NorthwardWalk();
        options.loop = true;
        options.baud = 38400;
        return options;
    }
    // Whether the main screen shows a figure in the data link's box at the drawing's top left (the channel
    // of a radio link), beside the antenna.
    bool ChannelShown() {
        CWnd *drawing = m_view->GetDlgItem(IDC_MAIN_DRAWING);
        if (!drawing)
            return false;
        int width = 0, height = 0;
        const std::vector<COLORREF> pixels = platform::testing::ShownPixels(*drawing, &width, &height);
        for (int y = 2; y < 14 && y < height; ++y)
            for (int x = 1; x < 9 && x < width; ++x)
                if (pixels[std::size_t(y * width + x)] == RGB(0, 0, 0))
                    return true;
        return false;
    }
};

// The channel the module reported belongs to the receiver, not to the job: a new job made from 工程 (menu
// keys, the name typed, the wizard's OK tapped) keeps it beside the antenna on the main screen, also once the
// screen is drawn anew.
TEST_F(KorvelRadioWalking, ANewJobKeepsTheRadioChannelBesideTheAntenna) {
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->HasModuleInfo() && m_frame->GetModuleMode() == 0 && ChannelShown(); }, 20000))
        << "channel " << m_frame->m_systemParam.nRadioChannel;
    platform::testing::SaveSnapshot(*m_view, L"channel-before-new-job.png");
    platform::testing::ModalDriver driver;
    driver.When(IDD_NEW_JOB, [](CDialog &dlg) {
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_NEW_JOB_NAME, L"line2"));
        EXPECT_TRUE(hand::TapControl(dlg, IDOK));
    });
    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) { EXPECT_TRUE(hand::TapControl(d, IDOK)); });
    ASSERT_TRUE(hand::ChooseMenuItemByKeys(*m_frame, L"工程F", L"1新建工程"));
    ASSERT_EQ(driver.Opened(), (std::vector<UINT>{IDD_NEW_JOB, IDD_KORVEL_WIZARD}));
    ASSERT_EQ(m_frame->GetJobStore().GetPointFilePath(),
              CString(L"\\SystemCF\\Jobs\\line2\\data\\line2.xyh"));
    EXPECT_EQ(m_frame->m_systemParam.nRadioChannel, 2);
    // 放 tapped: the map is drawn anew at its new scale, and the next epoch shows the channel again.
    EXPECT_TRUE(hand::TapControl(*m_view, IDC_MAIN_ZOOM_IN));
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return ChannelShown(); }, 10000))
        << "the channel left the screen with the new job";
    platform::testing::SaveSnapshot(*m_view, L"channel-after-new-job.png");
}

TEST_F(KorvelRadio, AutomaticSearchAndItsStopAnswerGpokAndLeavingTheDialogDropsTheQueue) {
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->HasModuleInfo() && m_frame->GetModuleMode() == 0; }, 10000));
    const std::size_t before = m_sim->Received().size();
    platform::testing::ModalDriver driver;
    CString afterSearch, afterStop;
    driver.When(IDD_RADIO, [&](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_RADIO_AUTO_SEARCH);
        platform::testing::WaitUntil(
            [&] { return dlg.GetDlgItem(IDC_RADIO_READ)->IsWindowEnabled() != FALSE; }, 8000);
        dlg.GetDlgItemText(IDC_RADIO_STATUS, afterSearch);
        platform::testing::WaitUntil([&] { return m_frame->GetModuleMode() == 0; }, 8000);
        platform::testing::Click(dlg, IDC_RADIO_STOP_SCAN);
        platform::testing::WaitUntil(
            [&] { return dlg.GetDlgItem(IDC_RADIO_READ)->IsWindowEnabled() != FALSE; }, 8000);
        dlg.GetDlgItemText(IDC_RADIO_STATUS, afterStop);
        platform::testing::WaitUntil([&] { return m_frame->GetModuleMode() == 0; }, 8000);
        // A read left pending when the dialog closes (the receiver has gone silent): queue dropped, module
        // mode left.
        m_frame->KillTimer(TIMER_RECEIVER_WATCH);
        m_sim->Stop();
        platform::testing::Click(dlg, IDC_RADIO_READ);
        EXPECT_EQ(m_frame->GetModuleMode(), 2);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_RADIO_SETTINGS));
    EXPECT_EQ(afterSearch, CString(L"电台自动搜索成功!"));
    EXPECT_EQ(afterStop, CString(L"停止自动搜索成功!"));
    EXPECT_EQ(m_frame->GetModuleMode(), 0);
    EXPECT_EQ(m_frame->GetModuleQueueLength(), 0u);
    EXPECT_EQ(m_sim->Received().substr(before),
              OpenRadio + AutoSearch + CloseRadio + OpenRadio + StopSearch + CloseRadio);
}

} // namespace module_protocol_test
} // namespace
