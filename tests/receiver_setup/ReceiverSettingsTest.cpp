// The rover, elevation mask, time zone and power-off commands and the data-link module dialogs against
// the simulated receiver and its module.
#include "SetupTestSupport.h"

#include "receiver/ui/CModuleDlgs.h"
#include "receiver/ui/ReceiverSetupTexts.h"

#include "platform/Numbers.h"
#include "platform/Utf8.h"

using namespace setup_test;
using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::FireTimer;
using platform::testing::TypeText;

namespace {

CString ItemText(CDialog &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

bool Enabled(CDialog &dlg, int id) {
    CWnd *w = dlg.GetDlgItem(id);
    return w && w->IsWindowEnabled();
}

// Leaves the dialog's one-second timer to the test: it ticks only when fired, however slow the machine.
void HoldTimer(CDialog &dlg, UINT_PTR timer) {
    dlg.KillTimer(timer);
    dlg.SetTimer(timer, 3600000);
}

// Waits for the reader thread to finish the request, then lets the dialog's timer see it.
bool ServeRequest(receiver::CReceiverLink &link, CDialog &dlg, UINT_PTR timer) {
    const bool served = platform::testing::WaitUntil([&] { return link.m_bModuleMode.load() == 0; }, 30000);
    FireTimer(dlg, timer);
    return served;
}

// A button of a module dialog pressed, its request served, the status line it ends with.
CString Press(receiver::CReceiverLink &link, CDialog &dlg, int button, UINT_PTR timer, int status) {
    Click(dlg, button);
    EXPECT_TRUE(ServeRequest(link, dlg, timer));
    return ItemText(dlg, status);
}

} // namespace

class ReceiverSettings : public SetupBench {
protected:
    // 电台设置 on the radio data link: 读取 must find the channel; `then` goes on in the open dialog.
    void ReadTheRadio(const wchar_t *channel, const std::function<void(CDialog &)> &then = {}) {
        host.param.GSMMODE = 0;
        driver.When(IDD_RADIO_CHANNEL, [&](CDialog &dlg) {
            HoldTimer(dlg, CRadioChannelDlg::kTimerId);
            EXPECT_EQ(Press(link, dlg, IDC_MODULE_READ, CRadioChannelDlg::kTimerId, IDC_MODULE_STATUS),
                      CString(L"读取电台成功!"));
            EXPECT_EQ(ItemText(dlg, IDC_RADIO_CURRENT), CString(channel));
            if (then)
                then(dlg);
            Click(dlg, IDCANCEL);
        });
        CReceiverSetup(host).OnRadioSettings();
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
};

TEST_F(ReceiverSettings, RoverSettingsAreStoredAndSent) {
    host.param.nRadioFormat = 1;
    host.param.dPDOPLimit = 5.0;
    ASSERT_NO_FATAL_FAILURE(Start());
    driver.When(IDD_ROVER_SETUP, [](CDialog &dlg) {
        ChooseItem(dlg, IDC_ROVER_FORMAT, 3);
        ChooseItem(dlg, IDC_ROVER_RTK_MODE, 1);
        ChooseItem(dlg, IDC_ROVER_FIX_LEVEL, 1);
        TypeText(dlg, IDC_ROVER_RMSH, L"0.05");
        TypeText(dlg, IDC_ROVER_RMSV, L"x");
        Click(dlg, IDOK); // refused: not a number
        TypeText(dlg, IDC_ROVER_RMSV, L"0.08");
        Click(dlg, IDC_ROVER_USE_PDOP);
        Click(dlg, IDOK);
    });
    CReceiverSetup(host).OnRoverSettings();
    EXPECT_EQ(boxes.Shown().at(0).text, CString(L"请输入一个数字。"));
    EXPECT_TRUE(ArrivedExactly(Line("interfacemode,com2,rtcmv3,novatel,off\r\n") +
                               Line("RTKQUALITYLEVEL EXTRA_SAFE")));
    EXPECT_EQ(host.saved.nRadioFormat, 3);
    EXPECT_EQ(host.saved.nFixLevel, 1);
    EXPECT_DOUBLE_EQ(host.saved.dRmshLimit, 0.05);
    EXPECT_DOUBLE_EQ(host.saved.dRmsvLimit, 0.08);
    EXPECT_EQ(host.saved.nPDOPLimit, 1);
    EXPECT_DOUBLE_EQ(host.saved.dPDOPLimit, 5.0);

    // The RTK mode is not kept: the next opening starts on NORMAL again; Cancel changes nothing.
    m_mark = sim->Received().size();
    driver.When(IDD_ROVER_SETUP, [](CDialog &dlg) { Click(dlg, IDOK); });
    CReceiverSetup(host).OnRoverSettings();
    EXPECT_TRUE(
        ArrivedExactly(Line("interfacemode,com2,rtcmv3,novatel,off\r\n") + Line("RTKQUALITYLEVEL NORMAL")));
    const int saves = host.saves;
    driver.When(IDD_ROVER_SETUP, [](CDialog &dlg) { Click(dlg, IDCANCEL); });
    CReceiverSetup(host).OnRoverSettings();
    EXPECT_EQ(host.saves, saves);
}

// A precision limit the job's ".ini" would refuse at the next start (0 to 1000) is refused where it is
// typed; Cancel then leaves the settings as they were.
TEST_F(ReceiverSettings, RoverLimitsTheJobFileCannotHoldAreRefused) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct {
        int field;
        const wchar_t *text;
    } refused[] = {{IDC_ROVER_RMSH, L"1e12"},  {IDC_ROVER_RMSH, L"-0.01"}, {IDC_ROVER_RMSV, L"1000.5"},
                   {IDC_ROVER_RMSV, L"1e300"}, {IDC_ROVER_PDOP, L"1e12"},  {IDC_ROVER_PDOP, L"-1"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.text);
        boxes.Clear();
        const int saves = host.saves;
        bool stayedOpen = false;
        driver.When(IDD_ROVER_SETUP, [&](CDialog &dlg) {
            TypeText(dlg, c.field, c.text);
            Click(dlg, IDOK);
            stayedOpen = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
            Click(dlg, IDCANCEL);
        });
        CReceiverSetup(host).OnRoverSettings();
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(host.saves, saves);
    }
}

TEST_F(ReceiverSettings, ElevationMaskByReceiverTypeAndItsRange) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string mask10 = Bytes({0x02, 0x00, 0x64, 0x11, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01,
                                      0x08, 0x0A, 0x01, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x91, 0x03});
    struct Case {
        int type;
        const wchar_t *angle;
        std::string bytes;
    };
    const Case cases[] = {
        {1, L"60", Line("ecutoff,60\r\n")},
        {2, L"15", Line("ecutoff,15\r\n") + Line("$JMASK,15") + Line("$JMASK,15")},
        {4, L"0", Line("ecutoff,0\r\n")},
        {5, L"10", Line("ecutoff,10\r\n") + mask10 + mask10},
    };
    for (const Case &c : cases) {
        m_mark = sim->Received().size();
        host.type = c.type;
        driver.When(IDD_ELEVATION_MASK, [&c](CDialog &dlg) {
            TypeText(dlg, IDC_MASK_ANGLE, c.angle);
            Click(dlg, IDOK);
        });
        CReceiverSetup(host).OnElevationMask();
        EXPECT_TRUE(ArrivedExactly(c.bytes)) << c.type;
        EXPECT_EQ(host.saved.nGAngle, _wtoi(c.angle));
    }

    m_mark = sim->Received().size();
    driver.When(IDD_ELEVATION_MASK, [](CDialog &dlg) {
        TypeText(dlg, IDC_MASK_ANGLE, L"61");
        Click(dlg, IDOK);
        TypeText(dlg, IDC_MASK_ANGLE, L"abc");
        Click(dlg, IDOK);
        Click(dlg, IDCANCEL);
    });
    const std::size_t shown = boxes.Shown().size();
    CReceiverSetup(host).OnElevationMask();
    ASSERT_EQ(boxes.Shown().size(), shown + 2);
    EXPECT_EQ(boxes.Shown()[shown].text, CString(setuptext::kMaskWrong));
    EXPECT_EQ(boxes.Shown()[shown + 1].text, CString(L"请输入一个整数。"));
    EXPECT_TRUE(ArrivedExactly(""));
    EXPECT_EQ(host.param.nGAngle, 10);
}

TEST_F(ReceiverSettings, TimeZoneKeepsFractionsAndRefusesText) {
    driver.When(IDD_TIME_ZONE, [](CDialog &dlg) {
        EXPECT_EQ(ItemText(dlg, IDC_TIME_ZONE), CString(L"8"));
        TypeText(dlg, IDC_TIME_ZONE, L"东八");
        Click(dlg, IDOK);
        TypeText(dlg, IDC_TIME_ZONE, L"-5.5");
        Click(dlg, IDOK);
    });
    host.param.dTimeZone = 8.0;
    CReceiverSetup(host).OnTimeZone();
    EXPECT_EQ(boxes.Shown().at(0).text, CString(L"请输入一个数字。"));
    EXPECT_DOUBLE_EQ(host.saved.dTimeZone, -5.5);
    EXPECT_EQ(host.saves, 1);
}

TEST_F(ReceiverSettings, PowerOffAsksFirstAndSendsItsFrameFourTimes) {
    ASSERT_NO_FATAL_FAILURE(Start());
    boxes.Answer(IDNO);
    CReceiverSetup(host).OnReceiverPowerOff();
    EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kConfirmPowerOff));
    EXPECT_EQ(boxes.Shown().back().caption, CString(setuptext::kInfoPrompt));
    EXPECT_TRUE(ArrivedExactly(""));
    boxes.Answer(IDYES);
    CReceiverSetup(host).OnReceiverPowerOff();
    const std::string frame = Frame(0x51, "POWEROFF");
    EXPECT_TRUE(ArrivedExactly(frame + frame + frame + frame));
    EXPECT_EQ(CReceiverSetup::RadioMenuText(1), CString(L"GSM设置"));
    EXPECT_EQ(CReceiverSetup::RadioMenuText(2), CString(L"网络连接"));
    EXPECT_EQ(CReceiverSetup::RadioMenuText(3), CString(L"电台设置"));
}

TEST_F(ReceiverSettings, RadioChannelIsReadAndSwitched) {
    receiversim::SimOptions options;
    options.module = receiversim::ModuleKind::Radio;
    options.channel = 2;
    ASSERT_NO_FATAL_FAILURE(Start(options));
    host.param.GSMMODE = 0;
    driver.When(IDD_RADIO_CHANNEL, [&](CDialog &dlg) {
        HoldTimer(dlg, CRadioChannelDlg::kTimerId);
        EXPECT_EQ(ItemText(dlg, IDC_RADIO_CURRENT), CString(L"通道未知"));
        Click(dlg, IDC_MODULE_READ);
        EXPECT_FALSE(Enabled(dlg, IDC_MODULE_SET));
        ASSERT_TRUE(ServeRequest(link, dlg, CRadioChannelDlg::kTimerId));
        EXPECT_EQ(ItemText(dlg, IDC_MODULE_STATUS), CString(L"读取电台成功!"));
        EXPECT_EQ(ItemText(dlg, IDC_RADIO_CURRENT), CString(L"2"));
        ChooseItem(dlg, IDC_RADIO_CHANNEL, 4);
        Click(dlg, IDC_MODULE_SET);
        ASSERT_TRUE(ServeRequest(link, dlg, CRadioChannelDlg::kTimerId));
        EXPECT_EQ(ItemText(dlg, IDC_MODULE_STATUS), CString(L"切换通道成功!"));
        EXPECT_EQ(ItemText(dlg, IDC_RADIO_CURRENT), CString(L"5"));
        Click(dlg, IDCANCEL);
    });
    CReceiverSetup(host).OnRadioSettings();
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(sim->Channel(), 5);
    const std::string set5 = Bytes({0x55, 0xAA, 0x06, 0x07, 5, 0, 0, 0, 0, 0x12});
    EXPECT_NE(Received().find(set5), std::string::npos);

    // A receiver without a known type number, or without a model code the dialogs can set.
    host.code = L"R500H0820";
    CReceiverSetup(host).OnRadioSettings();
    EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kWrongType));
    host.code = L"T4800-0123";
    CReceiverSetup(host).OnRadioSettings();
    EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kCannotSetBase));
}

// The data link changed while connected: the network dialogs used first (a settings read, which the radio
// on this receiver does not answer), then the link set to the radio. Its channel is read and switched as
// on a link that never saw the network dialogs; the network request, once served, does not stand before
// every later one.
TEST_F(ReceiverSettings, TheRadioIsServedAfterTheNetworkDialogsWereUsed) {
    receiversim::SimOptions options;
    options.module = receiversim::ModuleKind::Radio;
    options.channel = 3;
    ASSERT_NO_FATAL_FAILURE(Start(options));
    host.param.GSMMODE = 2;
    host.param.nLinkMode = 1;
    driver.When(IDD_NET_CONNECT, [&](CDialog &dlg) {
        Click(dlg, IDC_NET_SETTINGS);
        Click(dlg, IDOK);
    });
    driver.When(IDD_NET_SETTINGS, [&](CDialog &dlg) {
        HoldTimer(dlg, CNetSettingsDlg::kTimerId);
        EXPECT_EQ(Press(link, dlg, IDC_NET_READ, CNetSettingsDlg::kTimerId, IDC_NET_STATUS),
                  CString(L"GPRS读取超时!"));
        Click(dlg, IDOK);
    });
    CReceiverSetup(host).OnRadioSettings();
    EXPECT_TRUE(driver.LeftOpen().empty());

    ReadTheRadio(L"3", [&](CDialog &dlg) {
        ChooseItem(dlg, IDC_RADIO_CHANNEL, 6);
        EXPECT_EQ(Press(link, dlg, IDC_MODULE_SET, CRadioChannelDlg::kTimerId, IDC_MODULE_STATUS),
                  CString(L"切换通道成功!"));
    });
    EXPECT_EQ(sim->Channel(), 7);
}

// 拨号 pressed while the receiver does not hand its port to the module, then 退出: the dial the module
// never heard is withdrawn with the dialog. When a module answers later (here the radio, asked for its
// channel), it is not dialled first and the radio is served.
TEST_F(ReceiverSettings, ADialLeftByTheClosedGsmDialogIsNeverServedLater) {
    receiversim::SimOptions options;
    options.module = receiversim::ModuleKind::None;
    ASSERT_NO_FATAL_FAILURE(Start(options));
    host.param.GSMMODE = 1;
    driver.When(IDD_GSM_SETUP, [&](CDialog &dlg) {
        HoldTimer(dlg, CGsmSetupDlg::kTimerId);
        Click(dlg, IDC_GSM_DIAL);
        platform::testing::WaitUntil([] { return false; }, 500);
        Click(dlg, IDCANCEL);
    });
    CReceiverSetup(host).OnRadioSettings();
    EXPECT_TRUE(driver.LeftOpen().empty());
    // The handshake the reader thread was waiting for ends; then the receiver has a radio that answers.
    platform::testing::WaitUntil([] { return false; }, 4000);
    sim->Stop();
    receiversim::SimOptions radio;
    radio.module = receiversim::ModuleKind::Radio;
    radio.identLine.clear();
    radio.channel = 6;
    sim = std::make_unique<receiversim::CReceiverSim>(pty.PeerFd(), radio);
    sim->Start();

    ReadTheRadio(L"6");
    EXPECT_EQ(sim->Received().find("$R\r\n"), std::string::npos) << "the modem was told to dial";
}

// Once the read is given up, the port is the receiver's again: the reader asks it nothing meant for a
// modem or a network module.
TEST_F(ReceiverSettings, RadioReadGivesUpOnTheNinthTickWhenTheModuleIsSilent) {
    receiversim::SimOptions options;
    options.module = receiversim::ModuleKind::Silent;
    ASSERT_NO_FATAL_FAILURE(Start(options));
    m_mark = sim->Received().size();
    driver.When(IDD_RADIO_CHANNEL, [&](CDialog &dlg) {
        Click(dlg, IDC_MODULE_READ);
        // The module took the port and is asked for its channel, which it never gives.
        const std::string readChannel("\x55\xAA\x03\x24\x00\x00\x27", 7);
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return sim->Received().find(readChannel, m_mark) != std::string::npos; }, 10000));
        for (int tick = 0; tick < 8; ++tick)
            FireTimer(dlg, CRadioChannelDlg::kTimerId);
        EXPECT_EQ(ItemText(dlg, IDC_MODULE_STATUS), CString(L"读取电台通道..."));
        FireTimer(dlg, CRadioChannelDlg::kTimerId);
        EXPECT_EQ(ItemText(dlg, IDC_MODULE_STATUS), CString(setuptext::kReadTimeoutTip));
        EXPECT_EQ(link.m_bModuleMode.load(), 0);
        EXPECT_TRUE(Enabled(dlg, IDC_MODULE_READ));
        EXPECT_FALSE(Enabled(dlg, IDC_RADIO_STOP_SEARCH));
        Click(dlg, IDCANCEL);
    });
    CReceiverSetup(host).OnRadioSettings();
    EXPECT_TRUE(driver.LeftOpen().empty());
    platform::testing::WaitUntil([] { return false; }, 2000);
    const std::string after = sim->Received().substr(m_mark);
    for (const char *request : {"$R\r\n", "TALMO,READSET", "TALMO,READALL"})
        EXPECT_EQ(after.find(request), std::string::npos) << request;
}

TEST_F(ReceiverSettings, GsmNumberIsStoredCleanAndReadBack) {
    receiversim::SimOptions options;
    options.module = receiversim::ModuleKind::Gsm;
    ASSERT_NO_FATAL_FAILURE(Start(options));
    host.param.GSMMODE = 1;
    host.param.GSMSendTimeInterval = 5;
    driver.When(IDD_GSM_SETUP, [&](CDialog &dlg) {
        HoldTimer(dlg, CGsmSetupDlg::kTimerId);
        // A comma, a semicolon or a quotation mark typed into the number cannot reach the modem as typed:
        // refused where it is typed, naming the character, and nothing asked of the module.
        for (const wchar_t *typed : {L"139,01AT", L"139;01AT", L"139\"01AT"}) {
            boxes.Clear();
            TypeText(dlg, IDC_GSM_NUMBER, typed);
            Click(dlg, IDC_MODULE_SET);
            ASSERT_EQ(boxes.Shown().size(), 1u) << platform::ToUtf8(typed);
            EXPECT_EQ(boxes.Shown()[0].text, FormatString(setuptext::kUncarriedCharacter, typed[3]));
            EXPECT_TRUE(Enabled(dlg, IDC_MODULE_SET));
        }
        TypeText(dlg, IDC_GSM_NUMBER, L"13901AT");
        Click(dlg, IDC_MODULE_SET);
        ASSERT_TRUE(ServeRequest(link, dlg, CGsmSetupDlg::kTimerId));
        EXPECT_EQ(ItemText(dlg, IDC_MODULE_STATUS), CString(L"设置成功"));
        TypeText(dlg, IDC_GSM_NUMBER, L"");
        Click(dlg, IDC_MODULE_READ);
        ASSERT_TRUE(ServeRequest(link, dlg, CGsmSetupDlg::kTimerId));
        EXPECT_EQ(ItemText(dlg, IDC_MODULE_STATUS), CString(L"读取GSM成功!"));
        EXPECT_EQ(ItemText(dlg, IDC_GSM_STATE), CString(L"准备连接GSM"));
        EXPECT_EQ(ItemText(dlg, IDC_GSM_NUMBER), CString(L"13901AT"));
        TypeText(dlg, IDC_GSM_TIME_INTERVAL, L"1001");
        Click(dlg, IDCANCEL); // refused: the interval is 0 to 1000
        TypeText(dlg, IDC_GSM_TIME_INTERVAL, L"30");
        Click(dlg, IDCANCEL);
    });
    CReceiverSetup(host).OnRadioSettings();
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(sim->PhoneBook(), "13901AT");
    EXPECT_NE(Received().find(Line("AT+CPBW=1,13901AT,129,TALMO\r\n")), std::string::npos);
    EXPECT_EQ(host.saved.GSMSendTimeInterval, 30);
    // Leaving switches the port back to the receiver twice.
    const std::string back = Frame(0x35, Bytes({0}));
    EXPECT_TRUE(platform::testing::WaitUntil([&] {
        const std::string got = Received();
        return got.size() >= 2 * back.size() && got.substr(got.size() - 2 * back.size()) == back + back;
    }));
}

TEST_F(ReceiverSettings, NetworkModuleIsReadConnectedAndTimesOut) {
    receiversim::SimOptions options;
    options.module = receiversim::ModuleKind::Network;
    ASSERT_NO_FATAL_FAILURE(Start(options));
    host.param.GSMMODE = 2;
    host.param.nLinkMode = 1;
    host.param.nWorkMode = 2;
    driver.When(IDD_NET_CONNECT, [&](CDialog &dlg) {
        HoldTimer(dlg, CNetConnectDlg::kTimerId);
        EXPECT_EQ(ItemText(dlg, IDC_NET_CONNECTION), CString(L"GPRS"));
        EXPECT_EQ(ItemText(dlg, IDC_NET_SERVER_MODE_TEXT), CString(L"VRS-NTRIP"));
        Click(dlg, IDC_NET_SETTINGS);
        Click(dlg, IDC_NET_CONNECT);
        ASSERT_TRUE(ServeRequest(link, dlg, CNetConnectDlg::kTimerId));
        EXPECT_EQ(ItemText(dlg, IDC_NET_STATUS), CString(L"连接成功!"));
        EXPECT_TRUE(sim->NetworkOpen());
        Click(dlg, IDC_NET_DISCONNECT);
        ASSERT_TRUE(ServeRequest(link, dlg, CNetConnectDlg::kTimerId));
        EXPECT_EQ(ItemText(dlg, IDC_NET_STATUS), CString(L"断开成功!"));
        EXPECT_FALSE(sim->NetworkOpen());
        Click(dlg, IDOK); // "退出"
    });
    driver.When(IDD_NET_SETTINGS, [&](CDialog &dlg) {
        HoldTimer(dlg, CNetSettingsDlg::kTimerId);
        EXPECT_TRUE(Enabled(dlg, IDC_NET_USER));
        EXPECT_FALSE(Enabled(dlg, IDC_NET_BASE_ID));
        Click(dlg, IDC_NET_READ);
        ASSERT_TRUE(ServeRequest(link, dlg, CNetSettingsDlg::kTimerId));
        EXPECT_EQ(ItemText(dlg, IDC_NET_STATUS), CString(L"GPRS读取成功!"));
        EXPECT_EQ(ItemText(dlg, IDC_NET_ADDRESS), CString(L"192.168.1.10"));
        EXPECT_EQ(ItemText(dlg, IDC_NET_PORT), CString(L"9902"));
        // The password is in its field only, and shown there as dots.
        EXPECT_EQ(ItemText(dlg, IDC_NET_PASSWORD), CString(L"secret"));
        EXPECT_NE(dlg.GetDlgItem(IDC_NET_PASSWORD)->GetStyle() & ES_PASSWORD, 0u);
        EXPECT_EQ(ItemText(dlg, IDC_NET_STATUS).Find(L"secret"), -1);
        // GSM with the maker's server: only the connection number.
        ChooseItem(dlg, IDC_NET_KIND, 0);
        ChooseItem(dlg, IDC_NET_SERVER_MODE, 0);
        EXPECT_TRUE(Enabled(dlg, IDC_NET_NUMBER));
        EXPECT_FALSE(Enabled(dlg, IDC_NET_ADDRESS));
        EXPECT_FALSE(Enabled(dlg, IDC_NET_TIME_INTERVAL));
        ChooseItem(dlg, IDC_NET_KIND, 1);
        ChooseItem(dlg, IDC_NET_SERVER_MODE, 2);
        // Separators typed into the account, password and domain cannot add fields to the commands: such a
        // text is refused where it is typed, naming the character, and nothing is asked of the module.
        const struct {
            int id;
            const wchar_t *typed;
            wchar_t named;
        } separators[] = {{IDC_NET_USER, L"us,erx", L','},
                          {IDC_NET_USER, L"us:erx", L':'},
                          {IDC_NET_PASSWORD, L"se,cr\"et", L','},
                          {IDC_NET_DOMAIN, L"ex,ample.org", L','}};
        for (const auto &row : separators) {
            TypeText(dlg, IDC_NET_USER, L"userx");
            TypeText(dlg, IDC_NET_PASSWORD, L"secr\"et");
            TypeText(dlg, IDC_NET_DOMAIN, L"example.org");
            TypeText(dlg, row.id, row.typed);
            boxes.Clear();
            Click(dlg, IDC_NET_SETTINGS);
            ASSERT_EQ(boxes.Shown().size(), 1u) << platform::ToUtf8(row.typed);
            EXPECT_EQ(boxes.Shown()[0].text, FormatString(setuptext::kUncarriedCharacter, row.named));
        }
        TypeText(dlg, IDC_NET_USER, L"userx");
        TypeText(dlg, IDC_NET_PASSWORD, L"secr\"et");
        TypeText(dlg, IDC_NET_DOMAIN, L"example.org");
        Click(dlg, IDC_NET_SETTINGS);
        ASSERT_TRUE(ServeRequest(link, dlg, CNetSettingsDlg::kTimerId));
        EXPECT_EQ(ItemText(dlg, IDC_NET_STATUS), CString(L"GPRS模式设置成功!"));
        Click(dlg, IDOK);
    });
    CReceiverSetup(host).OnRadioSettings();
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(host.netModule, 1);
    EXPECT_NE(Received().find(Line("TALMO,IPSET,192.168.1.10,9902,example.org\r\n")), std::string::npos);
    EXPECT_NE(Received().find(Line("TALMO,USER,userx:secr\"et,\r\n")), std::string::npos);
    EXPECT_EQ(Received().find("us,er"), std::string::npos);
    EXPECT_EQ(host.saved.nLinkMode, 1);
    EXPECT_EQ(host.saved.nWorkMode, 2);
}

TEST_F(ReceiverSettings, SilentNetworkModuleEndsInTheTimeOutText) {
    receiversim::SimOptions options;
    options.module = receiversim::ModuleKind::Silent;
    ASSERT_NO_FATAL_FAILURE(Start(options));
    host.param.nLinkMode = 1;
    ModuleDlgContext context{link, host.param, [this] { return host.SaveSetupSystemParam(); }, host.code, 0,
                             {},   {}};
    driver.When(IDD_NET_SETTINGS, [&](CDialog &dlg) {
        TypeText(dlg, IDC_NET_ADDRESS, L"10.0.0.1");
        Click(dlg, IDC_NET_READ);
        EXPECT_FALSE(Enabled(dlg, IDC_NET_READ));
        for (int tick = 1; tick < kModuleWaitTicks; ++tick)
            FireTimer(dlg, CNetSettingsDlg::kTimerId);
        EXPECT_EQ(ItemText(dlg, IDC_NET_STATUS), CString(L"读取GPRS状态"));
        FireTimer(dlg, CNetSettingsDlg::kTimerId);
        EXPECT_EQ(ItemText(dlg, IDC_NET_STATUS), CString(L"GPRS读取超时!"));
        EXPECT_EQ(link.m_bModuleMode.load(), 0);
        EXPECT_TRUE(Enabled(dlg, IDC_NET_READ));
        Click(dlg, IDOK); // " 退出"
    });
    CNetSettingsDlg dlg(context);
    dlg.DoModal();
    EXPECT_TRUE(driver.LeftOpen().empty());
    // Closing wrote the job's ".ini" even after a failed read.
    EXPECT_EQ(host.saves, 1);
}

TEST_F(ReceiverSettings, TheModeReadDecidesFromTheModulesFreshReply) {
    // The settings reply names GPRS and VRS; the mode reply that follows names GSM and the maker's server.
    receiversim::SimOptions options;
    options.module = receiversim::ModuleKind::Network;
    options.modeReply = "TALMO,MODEGSM,MODETALMO";
    ASSERT_NO_FATAL_FAILURE(Start(options));
    host.param.GSMMODE = 2;
    host.param.nLinkMode = 2;
    host.param.nWorkMode = 2;
    link.m_request.nRadioRead = 1;
    link.m_bModuleMode = 1;
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return link.m_bModuleMode.load() == 0; }, 30000));
    EXPECT_EQ(host.param.nLinkMode, 0);
    EXPECT_EQ(host.param.nWorkMode, 0);
}

TEST_F(ReceiverSettings, NetworkSettingsOfABaseCopyTheNumberAndTheStationText) {
    struct Case {
        const wchar_t *code;
        const wchar_t *station;
    };
    const Case cases[] = {{L"R5T4800AB12", L"AB12"}, {L"R500H0820", L"R500H0820"}};
    for (const Case &c : cases) {
        host.param.nLinkMode = 0;
        host.param.nWorkMode = 0;
        ModuleDlgContext context{link, host.param, {}, c.code, 1, {}, {}};
        driver.When(IDD_NET_SETTINGS, [&](CDialog &dlg) {
            HoldTimer(dlg, CNetSettingsDlg::kTimerId);
            // GSM with the maker's server: an empty number is refused before anything is asked of the module.
            TypeText(dlg, IDC_NET_NUMBER, L"  ");
            Click(dlg, IDC_NET_SETTINGS);
            EXPECT_EQ(link.m_bModuleMode.load(), 0);
            TypeText(dlg, IDC_NET_NUMBER, L" 13912345678");
            Click(dlg, IDC_NET_SETTINGS);
            EXPECT_EQ(link.m_bModuleMode.load(), 1);
            EXPECT_EQ(link.m_request.nSet.load(), 1);
            Click(dlg, IDOK);
        });
        CNetSettingsDlg dlg(context);
        dlg.DoModal();
        const receiver::ModuleSettings &s = link.m_moduleSettings;
        EXPECT_EQ(s[receiver::kSettingStationId], CString(c.station));
        EXPECT_EQ(s[receiver::kSettingBaseStationId], CString(c.station));
        EXPECT_EQ(s[receiver::kSettingGsmNumberA], CString(L"13912345678"));
        EXPECT_EQ(s[receiver::kSettingConnectionNumber], CString(L"13912345678"));
        EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kNoConnectionNumber));
        link.m_bModuleMode = 0;
    }
}
