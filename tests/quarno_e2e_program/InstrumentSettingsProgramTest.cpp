// Quarno's receiver set-up as the surveyor runs it: the program in this process, the simulated receiver
// on its receiver port. "仪器设置" makes the receiver a base station on typed coordinates, then a rover
// on the radio link; the simulator records every byte, compared with the bytes written by hand.
#include "common/CProfileFile.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/QtUiRuntime.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "receiver/CReceiverLink.h"
#include "receiver/CReceiverParser.h"
#include "receiver/ui/CInstrumentSetupDlgs.h"
#include "receiver/ui/ReceiverSetupTexts.h"
#include "tests/MenuRoad.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::TypeText;

namespace {

// A base-capable receiver (type number T4800, OEM-V board, so receiver type 1) reporting itself as an
// external rover on the radio link.
const char kIdent[] = "$GPXXX,R500H0820T4800,1.0,2026,R500-2,OEM-V,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00";

std::string Frame(int id, const std::string &payload) {
    std::string f = {char(0x24), char(id), char(~id & 0xFF), char(payload.size() & 0xFF),
                     char(payload.size() >> 8)};
    f += payload;
    char x = 0;
    for (char c : f)
        x = char(x ^ c);
    return f + x;
}

// A BESTPOSA log with its CRC: position type, latitude, longitude, height above the geoid, separation.
CString BestPos(const char *type, double lat, double lon, double height, double undulation) {
    char body[320];
    std::snprintf(
        body, sizeof body,
        "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,%s,%.11f,"
        "%.11f,%.4f,%.4f,WGS84,0.0010,0.0010,0.0010,\"0000\",0.000,0.000,18,18,18,0,00,02,11,01",
        type, lat, lon, height, undulation);
    const std::string text(body);
    const unsigned crc =
        CReceiverParser::Crc32(text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    char crcText[16];
    std::snprintf(crcText, sizeof crcText, "*%08x", crc);
    return CString(("#" + text + crcText).c_str());
}

std::string Line(const std::string &text) {
    return text + "\r\n";
}

class InstrumentSettingsProgram : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        m_runtime = std::make_unique<platform::QtUiRuntime>();
        m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(grantpt(m_master), 0);
        ASSERT_EQ(unlockpt(m_master), 0);
        setenv("HANDHELD_COM1", ptsname(m_master), 1); // a new job's receiver port
        // The receiver keeps talking while it is set up, so the reader thread serves module requests.
        receiversim::SimOptions options;
        ASSERT_TRUE(receiversim::LoadCapture(QUARNO_E2E_CAPTURE, options.captureLines));
        options.loop = true;
        options.baud = 115200;
        options.identLine = kIdent;
        options.module = m_module;
        options.channel = 6;
        m_sim = std::make_unique<receiversim::CReceiverSim>(m_master, options);
        m_sim->Start();

        m_app = std::make_unique<CQuarnoApp>();
        platform::AppOptions appOptions;
        appOptions.showSplash = false;
        m_app->SetOptions(appOptions);
        m_app->InstallKeyTranslation();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame *>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_doc = dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument());
        ASSERT_NE(m_doc, nullptr);
        // The identification line has told the program what receiver it talks to.
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return m_doc->m_strReceiverType == L"R500H0820T4800"; }, 15000));
        ASSERT_EQ(m_doc->m_nWorkMode, 2);
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_sim->LinesSent() > 10; }, 15000));
        ASSERT_EQ(m_doc->m_systemRecord.nGPSOEMType, 1);
    }

    void TearDown() override {
        if (m_app && m_frame && m_frame->GetSafeHwnd()) {
            m_boxes->Answer(IDYES);
            Choose(ID_APP_EXIT);
            platform::testing::ProcessEvents();
        }
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        if (m_sim)
            m_sim->Stop();
        if (m_master >= 0)
            close(m_master);
        unsetenv("HANDHELD_COM1");
        m_boxes.reset();
        m_runtime.reset();
    }

    // The command chosen from the command bar's menus with the stylus and the menu keys; false when the
    // menus hold no such command or its item cannot be taken.
    bool Choose(UINT command) {
        return menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, command);
    }

    // Waits until the bytes received since `from` hold every chunk, in order.
    ::testing::AssertionResult ArrivedInOrder(std::size_t from, const std::vector<std::string> &chunks) {
        std::size_t missing = 0;
        const bool all = platform::testing::WaitUntil(
            [&] {
                const std::string got = m_sim->Received().substr(from);
                std::size_t at = 0;
                for (missing = 0; missing < chunks.size(); ++missing) {
                    const std::size_t found = got.find(chunks[missing], at);
                    if (found == std::string::npos)
                        return false;
                    at = found + chunks[missing].size();
                }
                return true;
            },
            15000);
        if (all)
            return ::testing::AssertionSuccess();
        std::string hex;
        char buffer[4];
        for (unsigned char c : m_sim->Received().substr(from)) {
            std::snprintf(buffer, sizeof buffer, "%02X ", c);
            hex += buffer;
        }
        return ::testing::AssertionFailure() << "chunk " << missing << " did not arrive; received " << hex;
    }

    CSystemParam StoredParams() {
        CProfileFile profile;
        CSystemParam param;
        EXPECT_TRUE(profile.LoadSystemPar(m_doc->m_strJobFolder, m_doc->m_strIniFile, param));
        return param;
    }

    receiversim::ModuleKind m_module = receiversim::ModuleKind::Radio; // the receiver's data-link module
    platform::testing::TempDeviceRoot m_root;
    platform::testing::ModalDriver m_driver;
    std::unique_ptr<platform::QtUiRuntime> m_runtime;
    std::unique_ptr<platform::testing::ScriptedMessageBox> m_boxes;
    int m_master = -1;
    std::unique_ptr<receiversim::CReceiverSim> m_sim;
    std::unique_ptr<CQuarnoApp> m_app;
    CMainFrame *m_frame = nullptr;
    CQuarnoDoc *m_doc = nullptr;
};

// The same receiver with a network module on its data link.
class NetworkModuleProgram : public InstrumentSettingsProgram {
protected:
    NetworkModuleProgram() { m_module = receiversim::ModuleKind::Network; }
};

// The same receiver with a GSM modem on its data link.
class GsmModemProgram : public InstrumentSettingsProgram {
protected:
    GsmModemProgram() { m_module = receiversim::ModuleKind::Gsm; }
};

} // namespace

TEST_F(InstrumentSettingsProgram, BaseOnTypedCoordinatesThenRoverOnTheRadio) {
    ASSERT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(ID_RECEIVER_SETTINGS));
    const std::size_t start = m_sim->Received().size();
    // The receiver's last epoch off Boston, where the geoid lies 33.320 m below the ellipsoid, decoded as
    // the program decodes it. The receiver takes its fixed height above the geoid, as it reports heights:
    // the antenna's ellipsoidal height less the separation.
    CReceiverParser decoder{*m_doc};
    decoder.ParseBESTPOSA(BestPos("SINGLE", 42.36, -71.03, 10.835, -33.32), m_doc->m_solution);
    const double undulation = m_doc->m_solution.dUndulation;
    ASSERT_DOUBLE_EQ(undulation, -33.32);
    char position[128];
    std::snprintf(position, sizeof position, "fix,position,30.5000000000,114.2500000000,%.3f\r\n",
                  52.0 - undulation);

    // Base station on 30 30' N, 114 15' E, 50 m, RTCM3 every 2 s, mask 15, PDOP 4.
    m_driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &dlg) { Click(dlg, IDOK); });
    m_driver.When(IDD_WORK_MODE, [](CDialog &dlg) {
        Click(dlg, IDC_MODE_BASE);
        Click(dlg, IDOK);
    });
    m_driver.When(IDD_BASE_START_CHOICE, [](CDialog &dlg) { Click(dlg, IDC_BASE_TYPED); });
    m_driver.When(IDD_BASE_SETUP, [](CDialog &dlg) {
        TypeText(dlg, IDC_BASE_X, L"30.3");
        TypeText(dlg, IDC_BASE_Y, L"114.15");
        TypeText(dlg, IDC_BASE_H, L"50.5");
        TypeText(dlg, IDC_BASE_INTERVAL, L"2");
        ChooseItem(dlg, IDC_BASE_FORMAT, 3);
        TypeText(dlg, IDC_BASE_MASK, L"15");
        TypeText(dlg, IDC_BASE_PDOP, L"4");
        TypeText(dlg, IDC_BASE_ENTERED_ANTENNA, L"1.5");
        Click(dlg, IDC_BASE_VERTICAL);
        Click(dlg, IDOK);
    });
    m_boxes->Answer(IDYES); // "是否基准站自动发送?"
    m_boxes->Answer(IDOK);  // "基站设置成功!"
    ASSERT_TRUE(Choose(ID_RECEIVER_SETTINGS));
    EXPECT_TRUE(m_driver.Unexpected().empty());
    EXPECT_TRUE(m_driver.LeftOpen().empty());
    EXPECT_TRUE(ArrivedInOrder(start, {
                                          Frame(0x3D, std::string(1, '\x02')),
                                          Line("fix,none\r\n"),
                                          Line("fix,none\r\n"),
                                          Frame(0x39, std::string("\x04\x02\x28\x0F", 4)),
                                          Line("interfacemode,com2,none,rtcmv3,off\r\n"),
                                          // 50.5 m typed and 1.5 m antenna
                                          Line(position),
                                          Line("dgpstxid,rtcmv3,100"),
                                          Line("log,com2,rtcm1002,ontime,10\r\n"),
                                          Line("log,com2,rtcm1006,ontime,10\r\n"),
                                          Line("log,com2,rtcm1007,ontime,10\r\n"),
                                          Line("log,com2,rtcm1012,ontime,1\r\n"),
                                          Line("log,com2,rtcm1003,ontime,2\r\n"),
                                          Frame(0x3A, std::string(1, '\x00')),
                                      }));
    EXPECT_EQ(m_boxes->Shown().back().text, CString(setuptext::kBaseSetOk));
    // The base then reports the position it was given, above the geoid with the same separation; the
    // program's decoder reads it back as the antenna's ellipsoidal height, 50.5 m + 1.5 m.
    const std::string sent = m_sim->Received().substr(start);
    const std::size_t at = sent.find("fix,position,");
    ASSERT_NE(at, std::string::npos);
    double lat = 0, lon = 0, height = 0;
    ASSERT_EQ(std::sscanf(sent.c_str() + at, "fix,position,%lf,%lf,%lf", &lat, &lon, &height), 3);
    CGnssSolution reply;
    decoder.ParseBESTPOSA(BestPos("FIXEDPOS", lat, lon, height, undulation), reply);
    EXPECT_NEAR(reply.dHgt, 50.5 + 1.5, 0.0006);
    EXPECT_NEAR(reply.dLat, 30.5, 1e-10);
    // The job keeps the format and the antenna height.
    const CSystemParam base = StoredParams();
    EXPECT_EQ(base.nRadioFormat, 3);
    EXPECT_DOUBLE_EQ(base.szdSourceAntHgt, 1.5);
    EXPECT_EQ(base.nAntHgtType, 0);

    // Rover, then the radio as its data link.
    const std::size_t rover = m_sim->Received().size();
    m_driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &dlg) { Click(dlg, IDOK); });
    m_driver.When(IDD_WORK_MODE, [](CDialog &dlg) {
        Click(dlg, IDC_MODE_ROVER);
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_RECEIVER_SETTINGS));
    m_driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &dlg) {
        Click(dlg, IDC_SETUP_DATA_LINK);
        Click(dlg, IDOK);
    });
    m_driver.When(IDD_DATA_LINK, [](CDialog &dlg) {
        Click(dlg, IDC_SETUP_DATA_LINK);
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_RECEIVER_SETTINGS));
    EXPECT_TRUE(m_driver.Unexpected().empty());
    // The reader thread then switches over to the radio and reads its channel.
    EXPECT_TRUE(ArrivedInOrder(rover, {
                                          Frame(0x3D, std::string(1, '\x03')),
                                          Frame(0x3B, std::string(1, '\x03')),
                                          Frame(0x3B, std::string(1, '\x03')),
                                          Frame(0x35, std::string(1, '\x01')),
                                          std::string("\x55\xAA\x03\x24\x00\x00\x27", 7),
                                          Frame(0x35, std::string(1, '\x00')),
                                      }));
    EXPECT_TRUE(
        platform::testing::WaitUntil([] { return QuarnoReceiverLink().m_nCurChannel.load() == 6; }, 15000));
    EXPECT_EQ(StoredParams().GSMMODE, 0);
    EXPECT_STREQ(m_frame->GetCommandBar().GetMenuItemText(ID_RADIO_SETTINGS).GetString(), L"电台设置");
}

TEST_F(InstrumentSettingsProgram, SettingsMenuCommandsReachTheReceiverAndTheJob) {
    CCommandBar &bar = m_frame->GetCommandBar();
    std::size_t from = m_sim->Received().size();
    m_driver.When(IDD_ELEVATION_MASK, [](CDialog &dlg) {
        TypeText(dlg, IDC_MASK_ANGLE, L"15");
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_ELEVATION_MASK));
    EXPECT_TRUE(ArrivedInOrder(from, {Line("ecutoff,15\r\n")}));

    m_driver.When(IDD_TIME_ZONE, [](CDialog &dlg) {
        TypeText(dlg, IDC_TIME_ZONE, L"-5.5");
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_TIME_ZONE));

    from = m_sim->Received().size();
    m_driver.When(IDD_ROVER_SETUP, [](CDialog &dlg) {
        ChooseItem(dlg, IDC_ROVER_FORMAT, 2);
        ChooseItem(dlg, IDC_ROVER_FIX_LEVEL, 1);
        TypeText(dlg, IDC_ROVER_RMSH, L"0.03");
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_ROVER_SETTINGS));
    EXPECT_TRUE(ArrivedInOrder(
        from, {Line("interfacemode,com2,cmr,novatel,off\r\n"), Line("RTKQUALITYLEVEL NORMAL")}));
    EXPECT_TRUE(m_driver.Unexpected().empty());

    // What the job's ".ini" holds now reads back equal.
    const CSystemParam stored = StoredParams();
    EXPECT_EQ(stored.nGAngle, 15);
    EXPECT_DOUBLE_EQ(stored.dTimeZone, -5.5);
    EXPECT_EQ(stored.nRadioFormat, 2);
    EXPECT_EQ(stored.nFixLevel, 1);
    EXPECT_DOUBLE_EQ(stored.dRmshLimit, 0.03);

    // The data-link item is titled by the job's data link.
    m_doc->m_systemParam.GSMMODE = 1;
    EXPECT_STREQ(bar.GetMenuItemText(ID_RADIO_SETTINGS).GetString(), L"GSM设置");
    m_doc->m_systemParam.GSMMODE = 2;
    EXPECT_STREQ(bar.GetMenuItemText(ID_RADIO_SETTINGS).GetString(), L"网络连接");

    // Switching the receiver off asks first.
    from = m_sim->Received().size();
    m_boxes->Answer(IDNO);
    ASSERT_TRUE(Choose(ID_RECEIVER_POWER_OFF));
    m_boxes->Answer(IDYES);
    ASSERT_TRUE(Choose(ID_RECEIVER_POWER_OFF));
    const std::string off = Frame(0x51, "POWEROFF");
    EXPECT_TRUE(ArrivedInOrder(from, {off, off, off, off}));
    EXPECT_EQ(m_sim->Received().substr(from).find(off + off + off + off + off), std::string::npos);
}

// Each number of the base start frame (automatic base start) and of the static frame, typed into its
// dialog through the program: a value its bytes can carry goes out as typed (the frame packed here by
// hand: format + 1, interval, PDOP in tenths, mask), one they cannot is refused in the dialog with its
// message and nothing is sent. The typed base's antenna height, which the job keeps, is refused beyond
// what the job's file takes back. Static frames that go out end the program (another test has them).
TEST_F(InstrumentSettingsProgram, TheSetUpFramesCarryWhatIsTypedOrTheDialogRefusesIt) {
    const auto bytes = [](std::initializer_list<int> values) {
        std::string s;
        for (int v : values)
            s.push_back(char(v));
        return s;
    };
    const struct Row {
        UINT dialog;
        UINT field;
        const wchar_t *typed;
        std::string payload;    // of the frame sent; empty when refused
        const wchar_t *refusal; // the dialog's message
    } rows[] = {
        {IDD_BASE_AUTO_START, IDC_BASE_INTERVAL, L"255", bytes({1, 255, 30, 10}), nullptr},
        {IDD_BASE_AUTO_START, IDC_BASE_INTERVAL, L"300", "", L"请输入一个介于 0 和 255 之间的整数。"},
        {IDD_BASE_AUTO_START, IDC_BASE_INTERVAL, L"-5", "", L"请输入一个介于 0 和 255 之间的整数。"},
        {IDD_BASE_AUTO_START, IDC_BASE_MASK, L"89", bytes({1, 1, 30, 89}), nullptr},
        {IDD_BASE_AUTO_START, IDC_BASE_MASK, L"300", "", L"请输入一个介于 0 和 89 之间的整数。"},
        {IDD_BASE_AUTO_START, IDC_BASE_PDOP, L"25.5", bytes({1, 1, 255, 10}), nullptr},
        {IDD_BASE_AUTO_START, IDC_BASE_PDOP, L"2.3", bytes({1, 1, 23, 10}), nullptr},
        {IDD_BASE_AUTO_START, IDC_BASE_PDOP, L"30", "", L"请输入一个介于 0 和 25.5 之间的数。"},
        {IDD_STATIC_MODE, IDC_STATIC_ANTENNA, L"70", "", L"请输入一个介于 0 和 65.535 之间的数。"},
        {IDD_STATIC_MODE, IDC_STATIC_INTERVAL, L"256", "", L"请输入一个介于 1 和 255 之间的整数。"},
        {IDD_STATIC_MODE, IDC_STATIC_INTERVAL, L"0", "", L"请输入一个介于 1 和 255 之间的整数。"},
        {IDD_STATIC_MODE, IDC_STATIC_MASK, L"90", "", L"请输入一个介于 0 和 89 之间的整数。"},
        {IDD_STATIC_MODE, IDC_STATIC_PDOP, L"25.6", "", L"请输入一个介于 0 和 25.5 之间的数。"},
        {IDD_BASE_SETUP, IDC_BASE_ENTERED_ANTENNA, L"150", "", L"请输入一个介于 -100 和 100 之间的数。"},
        {IDD_BASE_SETUP, IDC_BASE_MASK, L"300", "", L"请输入一个介于 0 和 89 之间的整数。"},
    };
    const double antennaBefore = StoredParams().szdSourceAntHgt;
    for (const Row &row : rows) {
        SCOPED_TRACE(platform::ToUtf8(row.typed));
        m_driver.When(IDD_INSTRUMENT_SETUP, [&row](CDialog &dlg) {
            if (row.dialog == IDD_STATIC_MODE)
                Click(dlg, IDC_SETUP_STATIC);
            Click(dlg, IDOK);
        });
        if (row.dialog != IDD_STATIC_MODE) { // the base's road: work mode, then how it starts
            m_driver.When(IDD_WORK_MODE, [](CDialog &dlg) {
                Click(dlg, IDC_MODE_BASE);
                Click(dlg, IDOK);
            });
            m_driver.When(IDD_BASE_START_CHOICE, [&row](CDialog &dlg) {
                Click(dlg, row.dialog == IDD_BASE_SETUP ? IDC_BASE_TYPED : IDC_BASE_AUTO);
            });
        }
        m_driver.When(row.dialog, [&row](CDialog &dlg) {
            if (row.dialog == IDD_BASE_SETUP) {
                TypeText(dlg, IDC_BASE_X, L"30.3");
                TypeText(dlg, IDC_BASE_Y, L"114.15");
                TypeText(dlg, IDC_BASE_H, L"50.5");
            }
            EXPECT_TRUE(TypeText(dlg, row.field, row.typed));
            EXPECT_TRUE(Click(dlg, IDOK));
            if (row.payload.empty()) // refused: the dialog is still open
                EXPECT_TRUE(Click(dlg, IDCANCEL));
        });
        m_boxes->Clear();
        m_boxes->Answer(IDOK);
        const std::size_t from = m_sim->Received().size();
        ASSERT_TRUE(Choose(ID_RECEIVER_SETTINGS));
        EXPECT_TRUE(m_driver.LeftOpen().empty());
        if (!row.payload.empty()) {
            EXPECT_TRUE(ArrivedInOrder(from, {Frame(0x39, row.payload)}));
            continue;
        }
        platform::testing::WaitUntil([] { return false; }, 300);
        for (int id : {0x39, 0x29})
            EXPECT_EQ(m_sim->Received().substr(from).find(Frame(id, "").substr(0, 3)), std::string::npos)
                << id;
        ASSERT_FALSE(m_boxes->Shown().empty());
        EXPECT_EQ(m_boxes->Shown().front().text, CString(row.refusal));
    }
    EXPECT_EQ(StoredParams().szdSourceAntHgt, antennaBefore);
}

// The sending intervals of 网络连接 → 设置 and of the GSM dialog, typed through the program: a value the
// job's file does not take back at the next start (or, for the GSM dialog's time, beyond its 0 to 1000 s)
// is refused where it is typed, with its message; the value then typed is what the job's file holds.
TEST_F(InstrumentSettingsProgram, TheSendingIntervalsAreRefusedBeyondWhatTheJobsFileTakesBack) {
    const struct Row {
        int gsmMode; // 2 the network module, 1 the GSM modem
        UINT field;
        const wchar_t *refused;
        const wchar_t *message;
        const wchar_t *typed;
    } rows[] = {
        {2, IDC_NET_DISTANCE_INTERVAL, L"2000000", L"请输入一个介于 0 和 1000000 之间的数。", L"1500"},
        {2, IDC_NET_TIME_INTERVAL, L"-5", L"请输入一个介于 0 和 86400 之间的整数。", L"30"},
        {1, IDC_GSM_DISTANCE_INTERVAL, L"2000000", L"请输入一个介于 0 和 1000000 之间的数。", L"800"},
        {1, IDC_GSM_TIME_INTERVAL, L"-5", L"请输入一个介于 0 和 1000 之间的整数。", L"45"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(platform::ToUtf8(row.refused));
        m_doc->m_systemParam.GSMMODE = row.gsmMode;
        const UINT exit = row.gsmMode == 2 ? UINT(IDOK) : UINT(IDCANCEL);
        const auto type = [&row, exit](CDialog &dlg) {
            if (row.gsmMode == 2) // VRS: the intervals are open to typing
                EXPECT_TRUE(ChooseItem(dlg, IDC_NET_SERVER_MODE, 1));
            EXPECT_TRUE(TypeText(dlg, row.field, row.refused));
            EXPECT_TRUE(Click(dlg, exit)); // refused: the dialog stays
            EXPECT_TRUE(TypeText(dlg, row.field, row.typed));
            EXPECT_TRUE(Click(dlg, exit));
        };
        if (row.gsmMode == 2) {
            m_driver.When(IDD_NET_CONNECT, [](CDialog &dlg) {
                EXPECT_TRUE(Click(dlg, IDC_NET_SETTINGS));
                EXPECT_TRUE(Click(dlg, IDOK)); // 退出
            });
            m_driver.When(IDD_NET_SETTINGS, type);
        } else {
            m_driver.When(IDD_GSM_SETUP, type);
        }
        m_boxes->Clear();
        m_boxes->Answer(IDOK);
        ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
        EXPECT_TRUE(m_driver.LeftOpen().empty());
        ASSERT_FALSE(m_boxes->Shown().empty());
        EXPECT_EQ(m_boxes->Shown().front().text, CString(row.message));
        const CSystemParam stored = StoredParams();
        const double kept = row.field == IDC_NET_TIME_INTERVAL || row.field == IDC_GSM_TIME_INTERVAL
                                ? double(stored.GSMSendTimeInterval)
                                : stored.GSMSendDisInterval;
        EXPECT_EQ(kept, std::wcstod(row.typed, nullptr));
    }
}

// 网络连接 on a GPRS network module: a set-up or a disconnection ends in its success text only when the
// module acknowledged each command whose answer counts, each by its own word. A command the module refuses
// ("TALMO,<word>,ERROR") ends in the time-out text, also when the acknowledgement of the close sent just
// before the server address arrives while the program waits for the server address's.
TEST_F(NetworkModuleProgram, ASetUpSucceedsOnlyWhenTheModuleAcknowledgedEachCommand) {
    m_doc->m_systemParam.GSMMODE = 2;
    m_doc->m_systemParam.nLinkMode = 1;
    m_doc->m_systemParam.nWorkMode = 2;
    const struct Row {
        const char *refused; // the word the module refuses, "" none
        bool disconnect;     // 断开 instead of 设置
        const wchar_t *status;
    } rows[] = {
        {"", false, L"GPRS模式设置成功!"},        {"IPSET", false, L"GPSR模式设置超时!"},
        {"SETGPRS", false, L"GPSR模式设置超时!"}, {"SETGSM", false, L"GPSR模式设置超时!"},
        {"USER", false, L"GPSR模式设置超时!"},    {"", true, L"断开成功!"},
        {"CLOSE", true, L"断开超时！"},
    };
    // The status line once the module's answer (or its time-out) has been shown.
    const auto result = [](CDialog &dlg, const wchar_t *waiting) {
        CString status;
        platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                dlg.GetDlgItemText(IDC_NET_STATUS, status);
                return status != waiting;
            },
            30000);
        return status;
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.refused) + (row.disconnect ? " (断开)" : " (设置)"));
        m_sim->SetRefusedWords(*row.refused ? std::vector<std::string>{row.refused}
                                            : std::vector<std::string>{});
        CString shown;
        m_driver.When(IDD_NET_CONNECT, [&](CDialog &dlg) {
            if (row.disconnect) {
                EXPECT_TRUE(Click(dlg, IDC_NET_DISCONNECT));
                shown = result(dlg, L"断开连接");
            } else {
                EXPECT_TRUE(Click(dlg, IDC_NET_SETTINGS));
            }
            EXPECT_TRUE(Click(dlg, IDOK)); // 退出
        });
        m_driver.When(IDD_NET_SETTINGS, [&](CDialog &dlg) {
            EXPECT_TRUE(TypeText(dlg, IDC_NET_ADDRESS, L"192.168.1.10"));
            EXPECT_TRUE(Click(dlg, IDC_NET_SETTINGS));
            shown = result(dlg, L"读取GPRS，请等待");
            EXPECT_TRUE(Click(dlg, IDOK));
        });
        ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
        EXPECT_TRUE(m_driver.LeftOpen().empty());
        EXPECT_STREQ(shown.GetString(), row.status);
    }
}

// GSM设置 → 读取: the base station's number is the one of the modem's phone-book entry when the entry comes
// whole ("+CPBR: 1,"<number>",129,..."); an entry that lost a quote on the way is no answer: the read ends
// in its time-out text and the number shown before stays.
TEST_F(GsmModemProgram, TheNumberReadIsTheOneOfAWholePhoneBookEntry) {
    m_doc->m_systemParam.GSMMODE = 1;
    const struct Row {
        const char *entry; // what follows "+CPBR: "; "" the modem's entry as stored
        const wchar_t *status, *number;
    } rows[] = {
        {"", L"读取GSM成功!", L"13800000000"},
        {"1,\"13912345678,129,\"TALMO\"", L"连接超时", L"13800000000"}, // the number's closing quote lost
        {"1,13912345678,129,TALMO", L"连接超时", L"13800000000"},       // every quote lost
    };
    CString status, number;
    m_driver.When(IDD_GSM_SETUP, [&](CDialog &dlg) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.entry);
            m_sim->SetPhoneBookEntry(row.entry);
            EXPECT_TRUE(Click(dlg, IDC_MODULE_READ));
            platform::testing::WaitUntil(
                [&] {
                    platform::testing::ProcessEvents();
                    dlg.GetDlgItemText(IDC_MODULE_STATUS, status);
                    return status != L"读取GSM";
                },
                30000);
            dlg.GetDlgItemText(IDC_GSM_NUMBER, number);
            EXPECT_STREQ(status.GetString(), row.status);
            EXPECT_STREQ(number.GetString(), row.number);
        }
        EXPECT_TRUE(Click(dlg, IDCANCEL)); // 退出
    });
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    EXPECT_TRUE(m_driver.LeftOpen().empty());
}
