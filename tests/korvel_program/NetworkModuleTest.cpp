// Korvel's network module dialog: a rover set up on an NTRIP caster through the menu against the simulated
// receiver (the source table listed, a mount point picked, the login with separators typed into it,
// connect), compared byte for byte with what the module must receive; the step engine's re-sends and
// time-outs on its timer with a silent module; a malformed and huge source table kept within bounds.
#include "KorvelSimTest.h"
#include "korvel/link/CGprsModuleDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "receiver/ISerialOwner.h"
#include "tests/DialogInput.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
namespace network_module_test {

using dialog_input::KeyIn;
using dialog_input::TapControl;
using korvel_test::Bytes;
using korvel_test::Count;

const std::string ToModule = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x02, 0xD8});
const std::string ToReceiver = Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA});
const std::string NetIdent = "$GPXXX,T4860H0001,1.0,2026,R500-2,OEM-V,1,1,1,VRSROVER,GPRS,1,120,250,880*00";

CString StatusOf(CDialog &dlg) {
    CString text;
    dlg.GetDlgItemText(IDC_GPRS_STATUS, text);
    return text;
}

bool WaitForStatus(CDialog &dlg, const wchar_t *text, int ms = 8000) {
    return platform::testing::WaitUntil([&] { return StatusOf(dlg) == CString(text); }, ms);
}

class KorvelNetwork : public korvel_test::KorvelWithSim {
protected:
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options;
        options.identLine = NetIdent;
        options.module = receiversim::ModuleKind::Network;
        options.baud = 0;
        return options;
    }
    // The command chosen from the command bar's menus with the stylus and the menu keys.
    bool Choose(UINT id) {
        return menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, id);
    }
};

TEST_F(KorvelNetwork, ARoverIsSetUpOnACasterAndTheModuleReceivesExactlyItsCommands) {
    // The identification follow-up reads the module's settings and makes the data link the network.
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->HasModuleInfo() && m_frame->GetModuleMode() == 0 && !m_sim->ModuleHasPort(); },
        10000));
    EXPECT_EQ(m_frame->m_systemParam.nModuleType, 1);
    EXPECT_EQ(m_frame->m_systemParam.moduleSettings.strDomain, CString(L"example.org"));
    const std::size_t before = m_sim->Received().size();

    platform::testing::ModalDriver driver;
    CString domainAfterList, afterSet, afterConnect, refused;
    std::size_t sentOnRefusal = 0;
    int entries = 0;
    bool passwordHidden = false;
    driver.When(IDD_GPRS_MODULE, [&](CDialog &dlg) {
        // The opener's settings are shown: GPRS, VRS.
        auto &module = dynamic_cast<CGprsModuleDlg &>(dlg);
        EXPECT_EQ(module.m_nLinkKind, 1);
        EXPECT_EQ(module.m_nWorkMode, 1);
        passwordHidden = (dlg.GetDlgItem(IDC_GPRS_PASSWORD)->GetStyle() & ES_PASSWORD) != 0;
        platform::testing::ChooseItem(dlg, IDC_GPRS_MODE, 2);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_GPRS_USER)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_GPRS_BASE_NUMBER)->IsWindowEnabled());
        platform::testing::TypeText(dlg, IDC_GPRS_IP, L"203.0.113.5");
        platform::testing::TypeText(dlg, IDC_GPRS_PORT, L"2101");
        // 列表, confirmed.
        m_boxes->Answer(IDYES);
        platform::testing::Click(dlg, IDC_GPRS_LIST);
        EXPECT_TRUE(WaitForStatus(dlg, L"读取域名列表完毕!"));
        auto *domain = dynamic_cast<CComboBox *>(dlg.GetDlgItem(IDC_GPRS_DOMAIN));
        entries = domain->GetCount();
        dlg.GetDlgItemText(IDC_GPRS_DOMAIN, domainAfterList);
        platform::testing::ChooseItem(dlg, IDC_GPRS_DOMAIN, 1);
        // Commas would split the module's command into further commands, and a character left out would
        // send another password than the one typed: such a text is refused where it is typed, by keys and
        // the stylus, and nothing goes to the module (a Return typed here is the dialog's default button,
        // never part of the text).
        EXPECT_TRUE(KeyIn(dlg, IDC_GPRS_USER, L"surveyor"));
        EXPECT_TRUE(KeyIn(dlg, IDC_GPRS_PASSWORD, L"p,wTALMO,RESET"));
        const std::size_t beforeSet = m_sim->Received().size();
        m_boxes->Clear();
        EXPECT_TRUE(TapControl(dlg, IDC_GPRS_SET));
        refused = m_boxes->Shown().empty() ? CString() : m_boxes->Shown()[0].text;
        sentOnRefusal = m_sim->Received().size() - beforeSet;
        EXPECT_TRUE(KeyIn(dlg, IDC_GPRS_PASSWORD, L"pwTALMORESET"));
        EXPECT_TRUE(TapControl(dlg, IDC_GPRS_SET));
        WaitForStatus(dlg, L"设置所有参数完毕!");
        afterSet = StatusOf(dlg);
        platform::testing::Click(dlg, IDC_GPRS_CONNECT);
        WaitForStatus(dlg, L"连接成功!", 10000);
        afterConnect = StatusOf(dlg);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_GPRS_MODULE});
    EXPECT_TRUE(passwordHidden);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(domainAfterList, CString(L"CMRX/CMR+"));
    EXPECT_EQ(refused, CString(L"不能输入字符“,”,请重新输入!"));
    EXPECT_EQ(sentOnRefusal, 0u);
    EXPECT_EQ(afterSet, CString(L"设置所有参数完毕!"));
    EXPECT_EQ(afterConnect, CString(L"连接成功!"));
    EXPECT_TRUE(m_sim->NetworkOpen());
    EXPECT_EQ(m_sim->MountPoint(), "RTCM32");

    // Written by hand: each action switches the port over twice, then its steps; every command ends in
    // CR LF and the port adds one more; leaving switches the port back.
    const std::string crlf2 = "\r\n\r\n";
    const std::string expected = ToModule + ToModule + "TALMO,IPSET,,," + crlf2 + "TALMO,CLOSE" + crlf2 +
                                 "TALMO,RESET,ON" + crlf2 + ToModule + ToModule + "TALMO,CLOSE" + crlf2 +
                                 "TALMO,MODEGPRS" + crlf2 + "TALMO,IPSET,203.0.113.5,2101,RTCM32" + crlf2 +
                                 "TALMO,MODENTRIP" + crlf2 + "TALMO,USER,surveyor:pwTALMORESET" + crlf2 +
                                 "TALMO,SAVECONFIG," + crlf2 + ToModule + ToModule + "TALMO,CLOSE" + crlf2 +
                                 "TALMO,OPEN" + crlf2 + ToReceiver;
    platform::testing::WaitUntil([&] { return m_sim->Received().size() >= before + expected.size(); }, 3000);
    EXPECT_EQ(m_sim->Received().substr(before), expected);
    // The opener keeps what the module accepted (connect emptied the texts until a read fills them).
    EXPECT_EQ(m_frame->m_systemParam.moduleSettings.nWorkMode, 2);
}

TEST_F(KorvelNetwork, AReadAfterASetShowsWhatWasSet) {
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->HasModuleInfo() && m_frame->GetModuleMode() == 0 && !m_sim->ModuleHasPort(); },
        10000));
    platform::testing::ModalDriver driver;
    CString ip, port, user, afterRead;
    int mode = -1;
    driver.When(IDD_GPRS_MODULE, [&](CDialog &dlg) {
        auto &module = dynamic_cast<CGprsModuleDlg &>(dlg);
        platform::testing::ChooseItem(dlg, IDC_GPRS_MODE, 2); // NTRIP
        platform::testing::TypeText(dlg, IDC_GPRS_IP, L"203.0.113.7");
        platform::testing::TypeText(dlg, IDC_GPRS_PORT, L"9903");
        platform::testing::TypeText(dlg, IDC_GPRS_USER, L"surveyor");
        platform::testing::Click(dlg, IDC_GPRS_SET);
        EXPECT_TRUE(WaitForStatus(dlg, L"设置所有参数完毕!"));
        platform::testing::Click(dlg, IDC_GPRS_READ);
        EXPECT_TRUE(WaitForStatus(dlg, L"读取所有参数完毕!"));
        afterRead = StatusOf(dlg);
        dlg.GetDlgItemText(IDC_GPRS_IP, ip);
        dlg.GetDlgItemText(IDC_GPRS_PORT, port);
        dlg.GetDlgItemText(IDC_GPRS_USER, user);
        mode = module.m_nWorkMode;
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    EXPECT_EQ(afterRead, CString(L"读取所有参数完毕!"));
    EXPECT_EQ(ip, CString(L"203.0.113.7"));
    EXPECT_EQ(port, CString(L"9903"));
    EXPECT_EQ(user, CString(L"surveyor"));
    EXPECT_EQ(mode, 2);
}

// The module's settings reply handed on in two pieces 300 ms apart, as a slow line hands it on; the
// parameter is the text the first piece ends with: inside the password, right after the domain's comma
// (no login yet), inside the domain.
class KorvelSlowSettingsReply : public KorvelNetwork, public ::testing::WithParamInterface<const char *> {
protected:
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = KorvelNetwork::Options();
        options.settingsReplySplit = options.settingsReply.find(GetParam()) + std::strlen(GetParam());
        return options;
    }
};

// The settings that the identification follow-up reads are the module's whole reply, as the network
// module dialog then shows them: never those of a reply cut short.
TEST_P(KorvelSlowSettingsReply, TheDialogShowsTheSettingsOfTheWholeReply) {
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->HasModuleInfo() && m_frame->GetModuleMode() == 0 && !m_sim->ModuleHasPort(); },
        10000));
    platform::testing::ModalDriver driver;
    CString ip, domain, user, password;
    driver.When(IDD_GPRS_MODULE, [&](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_GPRS_IP, ip);
        dlg.GetDlgItemText(IDC_GPRS_DOMAIN, domain);
        dlg.GetDlgItemText(IDC_GPRS_USER, user);
        dlg.GetDlgItemText(IDC_GPRS_PASSWORD, password);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_GPRS_MODULE});
    // The simulated module's settings reply: "...,192.168.1.10,9902,example.org,user:secret,...".
    EXPECT_STREQ(ip.GetString(), L"192.168.1.10");
    EXPECT_STREQ(domain.GetString(), L"example.org");
    EXPECT_STREQ(user.GetString(), L"user");
    EXPECT_STREQ(password.GetString(), L"secret");
}

INSTANTIATE_TEST_SUITE_P(Pieces, KorvelSlowSettingsReply,
                         ::testing::Values("user:se", "example.org,", "exam"));

// A module that refuses to open or close its connection: it answers "TALMO,OPEN,ERROR" and
// "TALMO,CLOSE,ERROR", which hold the texts the steps wait for.
class KorvelRefusingModule : public KorvelNetwork {
protected:
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = KorvelNetwork::Options();
        options.refusedWords = {"CLOSE", "OPEN"};
        return options;
    }
};

TEST_F(KorvelRefusingModule, ARefusalIsNoSuccessAndTheStepTimesOut) {
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->HasModuleInfo() && m_frame->GetModuleMode() == 0 && !m_sim->ModuleHasPort(); },
        10000));
    platform::testing::ModalDriver driver;
    CString afterCloseRefused, afterCloseTicks, afterOpenRefused, afterOpenTicks;
    driver.When(IDD_GPRS_MODULE, [&](CDialog &dlg) {
        dlg.SetTimer(CGprsModuleDlg::TimerId, 100000000);
        auto tick = [&](int ticks) {
            for (int i = 0; i < ticks; ++i)
                platform::testing::FireTimer(dlg, CGprsModuleDlg::TimerId);
        };
        const std::size_t sent = m_sim->Received().size();
        platform::testing::Click(dlg, IDC_GPRS_CONNECT);
        // The module's refusal comes back at once; give the dialog time to see it.
        platform::testing::WaitUntil([&] { return StatusOf(dlg) != CString(L"断开连接..."); }, 1500);
        afterCloseRefused = StatusOf(dlg);
        // The close (retry count 10) times out on the twelfth tick; the open goes out and is refused too.
        tick(12);
        afterCloseTicks = StatusOf(dlg);
        platform::testing::WaitUntil(
            [&] { return m_sim->Received().find("TALMO,OPEN", sent) != std::string::npos; }, 2000);
        platform::testing::WaitUntil([&] { return StatusOf(dlg) != CString(L"进行连接..."); }, 1500);
        afterOpenRefused = StatusOf(dlg);
        tick(22); // the open's retry count is 20
        afterOpenTicks = StatusOf(dlg);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    EXPECT_EQ(afterCloseRefused, CString(L"断开连接..."));
    EXPECT_EQ(afterCloseTicks, CString(L"进行连接..."));
    EXPECT_EQ(afterOpenRefused, CString(L"进行连接..."));
    EXPECT_EQ(afterOpenTicks, CString(L"连接超时!"));
    EXPECT_FALSE(m_sim->NetworkOpen());
}

class KorvelSilentModule : public korvel_test::KorvelTicked {
protected:
    void SetUp() override {
        KorvelTicked::SetUp();
        if (HasFatalFailure())
            return;
        m_frame->m_systemParam.nModuleType = 1;
        m_frame->GetReceiverState().strReceiverId[0] = L"T4860H0001";
    }
};

TEST_F(KorvelSilentModule, AStepIsSentSixTimesAndTimesOutOnTheTwelfthTick) {
    platform::testing::ModalDriver driver;
    std::string sent;
    CString timedOut, final;
    bool buttonsBack = false;
    driver.When(IDD_GPRS_MODULE, [&](CDialog &dlg) {
        m_frame->GetReceiverState().strReceiverId[0] = L"T4860H0001";
        dlg.SetTimer(CGprsModuleDlg::TimerId, 100000000);
        platform::testing::Click(dlg, IDC_GPRS_READ);
        sent = Written();
        for (int tick = 1; tick <= 11; ++tick) {
            platform::testing::FireTimer(dlg, CGprsModuleDlg::TimerId);
            sent += Written(50);
        }
        EXPECT_FALSE(dlg.GetDlgItem(IDC_GPRS_READ)->IsWindowEnabled());
        platform::testing::FireTimer(dlg, CGprsModuleDlg::TimerId);
        final = StatusOf(dlg);
        buttonsBack = dlg.GetDlgItem(IDC_GPRS_READ)->IsWindowEnabled() != FALSE;
        // A reply for no current step is ignored.
        const std::string late = "TALMO,ALL,x,1,y,2,MODEGSM,MODETALMO,a,b,c,u:p,e,f\r\n";
        dlg.SendMessage(receiver::WM_SERIAL_DATA, reinterpret_cast<WPARAM>(late.data()), LPARAM(late.size()));
        timedOut = StatusOf(dlg);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    EXPECT_EQ(Count(sent, "TALMO,READALL\r\n\r\n"), 6u);
    EXPECT_EQ(final, CString(L"读取所有参数完毕!"));
    EXPECT_EQ(timedOut, final);
    EXPECT_TRUE(buttonsBack);
    // The read emptied the texts; the late reply changed nothing.
    EXPECT_EQ(m_frame->m_systemParam.moduleSettings.strUser, CString());
}

TEST_F(KorvelSilentModule, AMalformedAndHugeSourceTableIsReadWithinBounds) {
    platform::testing::ModalDriver driver;
    int entries = -1;
    CString first, status;
    driver.When(IDD_GPRS_MODULE, [&](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, IDC_GPRS_MODE, 2);
        m_boxes->Answer(IDYES);
        platform::testing::Click(dlg, IDC_GPRS_LIST);
        auto feed = [&](const std::string &bytes) {
            dlg.SendMessage(receiver::WM_SERIAL_DATA, reinterpret_cast<WPARAM>(bytes.data()),
                            LPARAM(bytes.size()));
        };
        feed("garbage before the table\r\nSOURCETABLE 200 OK\r\n");
        feed("STR;;;\r\nSTR;\r\nSTR\r\n;;;STR;only\r\n");
        feed(std::string(5000, 'x') + "\r\n"); // one line longer than the pending text may grow
        for (int i = 0; i < 2000; ++i)
            feed("STR;M" + std::to_string(i) + ";" + std::string(300, 'i') + ";RTCM;\r\n");
        feed("ENDSOURCETABLE\r\n");
        entries = dynamic_cast<CComboBox *>(dlg.GetDlgItem(IDC_GPRS_DOMAIN))->GetCount();
        dlg.GetDlgItemText(IDC_GPRS_DOMAIN, first);
        status = StatusOf(dlg);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    EXPECT_EQ(entries, CGprsModuleDlg::MaxTableEntries);
    EXPECT_EQ(status, CString(L"读取域名列表完毕!"));
    EXPECT_LE(first.GetLength(), 3 * CGprsModuleDlg::MaxEntryChars + 2);
    EXPECT_FALSE(first.IsEmpty());
}

TEST_F(KorvelSilentModule, CancellingTheListSendsNothing) {
    platform::testing::ModalDriver driver;
    std::string sent = "unset";
    driver.When(IDD_GPRS_MODULE, [&](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, IDC_GPRS_MODE, 1);
        m_boxes->Answer(IDNO);
        platform::testing::Click(dlg, IDC_GPRS_LIST);
        sent = Written();
        EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
    });
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    EXPECT_EQ(sent, "");
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"确定执行\"列表\"操作吗?"));
}

// Opened straight in the mode the module reported, the dialog offers 列表 where a server's table can be
// listed (mode VRS or VRS_NTRIP) and not in mode TALMO, before any mode is chosen by hand; the button
// then asks its question.
TEST_F(KorvelSilentModule, TheListButtonFollowsTheModeTheDialogOpensIn) {
    const struct {
        int link, mode;
        bool listed;
    } cases[] = {
        {1, 1, true},  // GPRS, VRS
        {1, 2, true},  // GPRS, VRS_NTRIP
        {2, 2, true},  // CDMA, VRS_NTRIP
        {1, 0, false}, // GPRS, TALMO: a base by its receiver number
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "link " << c.link << " mode " << c.mode);
        m_frame->m_systemParam.moduleSettings.nLinkKind = c.link;
        m_frame->m_systemParam.moduleSettings.nWorkMode = c.mode;
        platform::testing::ModalDriver driver;
        bool enabled = !c.listed;
        const std::size_t boxes = m_boxes->Shown().size();
        driver.When(IDD_GPRS_MODULE, [&](CDialog &dlg) {
            enabled = dlg.GetDlgItem(IDC_GPRS_LIST)->IsWindowEnabled();
            if (enabled)
                m_boxes->Answer(IDNO);
            platform::testing::Click(dlg, IDC_GPRS_LIST); // a disabled button takes no tap
            EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
        });
        ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
        EXPECT_EQ(enabled, c.listed);
        std::vector<CString> asked;
        for (std::size_t i = boxes; i < m_boxes->Shown().size(); ++i)
            asked.push_back(m_boxes->Shown()[i].text);
        EXPECT_EQ(asked,
                  c.listed ? std::vector<CString>{L"确定执行\"列表\"操作吗?"} : std::vector<CString>{});
        m_boxes->Clear();
    }
}

} // namespace network_module_test
} // namespace
