// The instrument settings command against the simulated receiver: what the receiver receives byte for
// byte for each choice and receiver type, what the job's settings keep, and what the surveyor is told.
#include "SetupTestSupport.h"
#include "tests/HemisphereQuadrants.h"

#include "receiver/ui/CBaseCoordDlgs.h"
#include "receiver/ui/ReceiverSetupTexts.h"

#include "platform/Numbers.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace setup_test;
using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::TypeText;

namespace {

const std::string kFixNone = Line("fix,none\r\n");

// Chooses "设置工作模式" and the work mode, then (for a base) the start choice.
void ScriptWorkMode(platform::testing::ModalDriver &driver, int workModeButton) {
    driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &dlg) { Click(dlg, IDOK); });
    driver.When(IDD_WORK_MODE, [workModeButton](CDialog &dlg) {
        Click(dlg, workModeButton);
        Click(dlg, IDOK);
    });
}

// The typed-coordinate base on 30.5 N (30.3000 packed), 114.25 E (114.1500 packed), height 50 m, RTCA,
// interval 1, mask 10, PDOP 3, vertical antenna height 0.
void ScriptTypedBase(platform::testing::ModalDriver &driver, bool repeat = false) {
    driver.When(IDD_BASE_START_CHOICE, [](CDialog &dlg) { Click(dlg, IDC_BASE_TYPED); });
    driver.When(IDD_BASE_SETUP, [repeat](CDialog &dlg) {
        TypeText(dlg, IDC_BASE_X, L"30.3000");
        TypeText(dlg, IDC_BASE_Y, L"114.1500");
        TypeText(dlg, IDC_BASE_H, L"50");
        ChooseItem(dlg, IDC_BASE_FORMAT, 0);
        TypeText(dlg, IDC_BASE_ENTERED_ANTENNA, L"0");
        if (repeat)
            Click(dlg, IDC_BASE_REPEAT);
        Click(dlg, IDOK);
    });
}

const std::string kRtcaBasePacket =
    Bytes({0x02, 0x00, 0x64, 0x1D, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01,
           0x08, 0x0A, 0x01, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x03, 0x25, 0x00,
           0x00, 0x43, 0x52, 0x45, 0x46, 0x30, 0x30, 0x30, 0x31, 0xA6, 0x03});
const std::string kConfigPacket =
    Bytes({0x02, 0x00, 0x64, 0x11, 0x01, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x07,
           0x08, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x89, 0x03});

// East and north of the job's Gauss-Krueger grid back to longitude and latitude, by PROJ.
bool ProjGeodetic(const CCoordSysParam &p, double east, double north, double *lon, double *lat) {
    char command[512];
    std::snprintf(
        command, sizeof command,
        "echo '%.4f %.4f' | cs2cs -f %%.12f +proj=tmerc +lat_0=%.8f +lon_0=%.8f +k=%.8f +x_0=%d +y_0=%d "
        "+a=%.3f +rf=%.9f +units=m +no_defs +to +proj=longlat +a=%.3f +rf=%.9f +no_defs",
        east, north, p.szdTlon, p.szdCenter, p.szdTk, p.szlTy, p.szlTx, p.szdDa, p.szdDf, p.szdDa, p.szdDf);
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read && std::sscanf(line, "%lf %lf", lon, lat) == 2;
}

} // namespace

class InstrumentSettings : public SetupBench {};

TEST_F(InstrumentSettings, TypedBaseSendsTheCommandsOfEachReceiverType) {
    struct Case {
        int type;
        std::string commands;
    };
    const Case cases[] = {
        {1, Line("interfacemode,com2,none,rtca,off\r\n") +
                Line("fix,position,30.5000000000,114.2500000000,50.000\r\n") +
                Line("dgpstxid,rtca,\"0123\"\r\n") + Line("log,com2,rtcaobs,ontime,1\r\n") +
                Line("log,com2,rtcaref,ontime,10\r\n")},
        {2, ""},
        {4, ""},
        {5, kConfigPacket + kRtcaBasePacket},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        host.type = c.type;
        host.param.nRadioFormat = 2;
        const std::size_t before = sim->Received().size();
        m_mark = before;
        ScriptWorkMode(driver, IDC_MODE_BASE);
        ScriptTypedBase(driver);
        boxes.Answer(IDYES); // "是否基准站自动发送?"
        double sentSeconds = 0.0;
        if (c.type == 5)
            driver.When(IDD_BASE_SENDING, [&](CDialog &dlg) {
                const auto start = std::chrono::steady_clock::now();
                auto &sending = dynamic_cast<CBaseSendingDlg &>(dlg);
                // The window stays alive while the packet goes out: it shows the wait and handles events.
                CString text;
                dlg.GetDlgItemText(IDC_BASE_SENDING_TEXT, text);
                EXPECT_EQ(text, CString(setuptext::kSendingBase));
                ASSERT_TRUE(platform::testing::WaitUntil([&] { return sending.Finished(); }, 15000));
                sentSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                platform::testing::FireTimer(dlg, CBaseSendingDlg::kTimerId);
            });
        CReceiverSetup(host).OnInstrumentSettings();
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
        const std::string expected = Frame(0x3D, Bytes({2})) + kFixNone + kFixNone +
                                     Frame(0x39, Bytes({1, 1, 30, 10})) + c.commands +
                                     Frame(0x3A, Bytes({0}));
        EXPECT_TRUE(ArrivedExactly(expected, 10000));
        EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kBaseSetOk));
        EXPECT_EQ(host.saved.nRadioFormat, 0);
        if (c.type == 5) { // 35 bytes 100 ms apart after half a second
            EXPECT_GE(sentSeconds, 3.9);
        }
    }
}

TEST_F(InstrumentSettings, GridBaseGoesThroughTheJobsCoordinateSystem) {
    CCoordSysParam &p = host.coord;
    p.szdDa = 6378137.0;
    p.szdDf = 298.257223563;
    p.szdCenter = 114.0;
    p.szlTy = 500000;
    p.szlTx = 0;
    p.szdCorrectionX = 1.5;
    p.szdCorrectionY = -2.25;
    p.szdCorrectionH = 0.4;
    p.nNiheMode = 1;
    p.szdNiheA0 = 0.3; // the height surface: 0.3 m everywhere
    host.solution.dLat = 30.5;
    host.solution.dLon = 114.25;
    host.solution.dHgt = 40.0;
    host.solution.dUndulation = -1.25;
    host.antenna = {0.05, 0.1, 0.08};
    ASSERT_NO_FATAL_FAILURE(Start());

    ScriptWorkMode(driver, IDC_MODE_BASE);
    driver.When(IDD_BASE_START_CHOICE, [](CDialog &dlg) { Click(dlg, IDC_BASE_TYPED); });
    driver.When(IDD_BASE_SETUP, [](CDialog &dlg) {
        Click(dlg, IDC_BASE_GRID); // the current position shown as grid coordinates
        CString label;
        dlg.GetDlgItemText(IDC_BASE_LABEL_X, label);
        EXPECT_EQ(label, CString(L"X:"));
        TypeText(dlg, IDC_BASE_X, L"3377654.321");
        TypeText(dlg, IDC_BASE_Y, L"524001.234");
        TypeText(dlg, IDC_BASE_H, L"45.678");
        TypeText(dlg, IDC_BASE_ENTERED_ANTENNA, L"1.8");
        Click(dlg, IDC_BASE_POLE);
        Click(dlg, IDOK);
    });
    boxes.Answer(IDYES);
    CReceiverSetup(host).OnInstrumentSettings();
    ASSERT_TRUE(driver.Unexpected().empty());

    ASSERT_TRUE(
        platform::testing::WaitUntil([&] { return Received().find("dgpstxid") != std::string::npos; }));
    const std::string got = Received();
    const std::size_t at = got.find("fix,position,");
    ASSERT_NE(at, std::string::npos);
    double lat = 0.0, lon = 0.0, height = 0.0;
    ASSERT_EQ(std::sscanf(got.c_str() + at, "fix,position,%lf,%lf,%lf", &lat, &lon, &height), 3);
    double projLon = 0.0, projLat = 0.0;
    ASSERT_TRUE(ProjGeodetic(p, 524001.234 + 2.25, 3377654.321 - 1.5, &projLon, &projLat));
    // Packed degrees with ten decimals keep a millionth of an arc-second.
    EXPECT_NEAR(lat, projLat, 1e-8);
    EXPECT_NEAR(lon, projLon, 1e-8);
    // Height: the typed height is a grid height, the ellipsoidal height less the height surface plus the
    // calibration shift; so the surface goes back on and the shift comes off, then the pole height with its
    // offset is added and the geoid separation taken off (the receiver takes heights above the geoid).
    EXPECT_NEAR(height, 45.678 + 0.3 - 0.4 + (1.8 + 0.1) + 1.25, 0.0011);
    EXPECT_EQ(host.saved.nAntHgtType, 2);
    EXPECT_DOUBLE_EQ(host.saved.szdSourceAntHgt, 1.8);
    EXPECT_DOUBLE_EQ(host.saved.szdRoverAntH, 1.9);
}

TEST_F(InstrumentSettings, AutomaticBaseStartAndTheOtherWorkModes) {
    host.type = 1;
    ASSERT_NO_FATAL_FAILURE(Start());
    // Base, automatic start, CMR every second, PDOP 3, mask 10.
    ScriptWorkMode(driver, IDC_MODE_BASE);
    driver.When(IDD_BASE_START_CHOICE, [](CDialog &dlg) { Click(dlg, IDC_BASE_AUTO); });
    driver.When(IDD_BASE_AUTO_START, [](CDialog &dlg) {
        ChooseItem(dlg, IDC_BASE_FORMAT, 2);
        Click(dlg, IDOK);
    });
    CReceiverSetup(host).OnInstrumentSettings();
    EXPECT_TRUE(
        ArrivedExactly(Frame(0x3D, Bytes({2})) + kFixNone + kFixNone + Frame(0x39, Bytes({3, 1, 30, 10}))));
    EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kBaseParamsSaved));
    EXPECT_EQ(host.saved.nRadioFormat, 2);

    struct Case {
        int receiverMode;
        int button;
        std::string bytes;
    };
    const Case cases[] = {
        {0, IDC_MODE_ROVER, ""}, // a rover set to rover again: nothing
        {0, IDC_SETUP_WORK_MODE, Frame(0x3D, Bytes({1})) + Frame(0x1E, Bytes({1}))},
        {1, IDC_MODE_ROVER, Frame(0x3D, Bytes({3}))},
        {1, IDC_SETUP_STATIC, Frame(0x3D, Bytes({4})) + Frame(0x1E, Bytes({4}))},
    };
    for (const Case &c : cases) {
        m_mark = sim->Received().size();
        host.workMode = c.receiverMode;
        ScriptWorkMode(driver, c.button);
        CReceiverSetup(host).OnInstrumentSettings();
        EXPECT_TRUE(ArrivedExactly(c.bytes)) << c.button;
    }
    // The rover's work-mode dialog said why the base station cannot be chosen.
    EXPECT_TRUE(Shown(setuptext::kRoverOnly));
}

TEST_F(InstrumentSettings, StaticParametersEndTheProgramAndTheDataLinkIsSwitched) {
    ASSERT_NO_FATAL_FAILURE(Start());
    driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &dlg) {
        Click(dlg, IDC_SETUP_STATIC);
        Click(dlg, IDOK);
    });
    driver.When(IDD_STATIC_MODE, [](CDialog &dlg) {
        TypeText(dlg, IDC_STATIC_ANTENNA, L"1.5");
        Click(dlg, IDOK);
    });
    CReceiverSetup(host).OnInstrumentSettings();
    EXPECT_TRUE(ArrivedExactly(Frame(0x29, Bytes({'a', 'b', 'c', 'd', 0xDC, 0x05, 15, 10, 30})) +
                               Frame(0x1E, Bytes({4}))));
    EXPECT_EQ(host.exits, 1);

    // Data link "外置": GSMMODE 3, the frame twice, then the reader thread looks for the data link.
    m_mark = sim->Received().size();
    host.param.GSMMODE = 1;
    driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &dlg) {
        Click(dlg, IDC_SETUP_DATA_LINK);
        Click(dlg, IDOK);
    });
    driver.When(IDD_DATA_LINK, [](CDialog &dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_LINK_MODULE), 1u); // GSMMODE 1 shows "模块"
        Click(dlg, IDC_LINK_EXTERNAL);
        Click(dlg, IDOK);
    });
    CReceiverSetup(host).OnInstrumentSettings();
    EXPECT_EQ(host.saved.GSMMODE, 3);
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return Received().size() >= 14; }));
    EXPECT_EQ(Received().substr(0, 14), Frame(0x3B, Bytes({5})) + Frame(0x3B, Bytes({5})));
}

TEST_F(InstrumentSettings, StaticAntennaHeightReachesTheReceiverInTheMillimetresTyped) {
    // Heights whose decimal millimetres have no exact binary form (2.01 m is 2009.99... mm as a double).
    const struct {
        const wchar_t *typed;
        int millimetres;
    } cases[] = {{L"2.010", 2010}, {L"1.001", 1001}, {L"4.012", 4012}, {L"1.5", 1500}, {L"0", 0}};
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.millimetres);
        m_mark = sim->Received().size();
        driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &dlg) {
            Click(dlg, IDC_SETUP_STATIC);
            Click(dlg, IDOK);
        });
        driver.When(IDD_STATIC_MODE, [&c](CDialog &dlg) {
            TypeText(dlg, IDC_STATIC_ANTENNA, c.typed);
            TypeText(dlg, IDC_STATIC_PDOP, L"2.3");
            Click(dlg, IDOK);
        });
        CReceiverSetup(host).OnInstrumentSettings();
        EXPECT_TRUE(ArrivedExactly(
            Frame(0x29, Bytes({'a', 'b', 'c', 'd', c.millimetres & 0xFF, c.millimetres >> 8, 15, 10, 23})) +
            Frame(0x1E, Bytes({4}))));
    }
}

TEST_F(InstrumentSettings, PortWritesThatFailAreReportedNeverAsSuccess) {
    // No receiver link running: nothing can be written.
    ScriptWorkMode(driver, IDC_MODE_BASE);
    ScriptTypedBase(driver);
    boxes.Answer(IDYES);
    CReceiverSetup(host).OnInstrumentSettings();
    EXPECT_TRUE(Shown(setuptext::kSendFailed));
    EXPECT_FALSE(Shown(setuptext::kBaseSetOk));

    ScriptWorkMode(driver, IDC_MODE_BASE);
    driver.When(IDD_BASE_START_CHOICE, [](CDialog &dlg) { Click(dlg, IDC_BASE_AUTO); });
    driver.When(IDD_BASE_AUTO_START, [](CDialog &dlg) { Click(dlg, IDOK); });
    CReceiverSetup(host).OnInstrumentSettings();
    EXPECT_FALSE(Shown(setuptext::kBaseParamsSaved));

    // A receiver type code of no known type: the message and nothing else.
    host.code = L"R500H0820";
    boxes.Answer(IDOK);
    CReceiverSetup(host).OnInstrumentSettings();
    EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kWrongType));
    EXPECT_EQ(boxes.Shown().back().caption, CString(setuptext::kPrompt));
}

TEST_F(InstrumentSettings, TheBasePacketCanBeCancelledWhileItGoesOut) {
    host.type = 5;
    ASSERT_NO_FATAL_FAILURE(Start());
    ScriptWorkMode(driver, IDC_MODE_BASE);
    ScriptTypedBase(driver, true);
    boxes.Answer(IDOK);  // "是否使用最后基站参数?"
    boxes.Answer(IDYES); // "是否基准站自动发送?"
    driver.When(IDD_BASE_SENDING, [&](CDialog &dlg) {
        platform::testing::WaitUntil([] { return false; }, 1000);
        const auto start = std::chrono::steady_clock::now();
        Click(dlg, IDCANCEL);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    });
    CReceiverSetup(host).OnInstrumentSettings();
    EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kSendCancelled));
    const std::string head =
        Frame(0x3D, Bytes({2})) + kFixNone + kFixNone + Frame(0x39, Bytes({1, 1, 30, 10}));
    platform::testing::WaitUntil([] { return false; }, 300);
    const std::string got = Received();
    ASSERT_GE(got.size(), head.size() + kConfigPacket.size() + 1);
    EXPECT_EQ(got.substr(0, head.size() + kConfigPacket.size()), head + kConfigPacket);
    // Only the first few bytes of the base packet went out, and no repeat frame followed.
    EXPECT_LT(got.size(), head.size() + kConfigPacket.size() + 12);
    EXPECT_EQ(got.substr(head.size() + kConfigPacket.size()),
              kRtcaBasePacket.substr(0, got.size() - head.size() - kConfigPacket.size()));
}

TEST_F(InstrumentSettings, RepeatedBaseHandsThePositionCommandToTheModule) {
    host.type = 1;
    ASSERT_NO_FATAL_FAILURE(Start());
    ScriptWorkMode(driver, IDC_MODE_BASE);
    ScriptTypedBase(driver, true);
    boxes.Answer(IDOK);
    boxes.Answer(IDYES);
    CReceiverSetup(host).OnInstrumentSettings();
    const std::string repeat = "fix,position,30.5000000000,114.2500000000,50.000\r\n";
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return Received().find(Frame(0x3A, repeat)) != std::string::npos; }));
}

TEST_F(InstrumentSettings, DirectBaseOfTheR960FamilyOnTheCoordinateDialog) {
    host.code = L"R960S5-0123";
    host.type = 1;
    host.solution.dLat = 30.5;
    host.solution.dLon = 114.25;
    host.solution.dHgt = 40.0;
    host.coord.szdCenter = 114.0;
    ASSERT_NO_FATAL_FAILURE(Start());
    driver.When(IDD_BASE_COORD, [](CDialog &dlg) {
        CString b, l, h;
        dlg.GetDlgItemText(IDC_BASE_X, b);
        dlg.GetDlgItemText(IDC_BASE_Y, l);
        dlg.GetDlgItemText(IDC_BASE_H, h);
        EXPECT_EQ(b, CString(L"30.3000000000"));
        EXPECT_EQ(l, CString(L"114.1500000000"));
        EXPECT_EQ(h, CString(L"40.0000"));
        // Grid and back: the kind already shown converts nothing; the round trip keeps the shown decimals.
        Click(dlg, IDC_BASE_GRID);
        CString x;
        dlg.GetDlgItemText(IDC_BASE_X, x);
        Click(dlg, IDC_BASE_GRID);
        CString again;
        dlg.GetDlgItemText(IDC_BASE_X, again);
        EXPECT_EQ(again, x);
        Click(dlg, IDC_BASE_GEODETIC);
        dlg.GetDlgItemText(IDC_BASE_X, b);
        dlg.GetDlgItemText(IDC_BASE_Y, l);
        EXPECT_NEAR(_wtof(b), 30.3, 2e-8);
        EXPECT_NEAR(_wtof(l), 114.15, 2e-8);
        // A coordinate that is not a number is refused and the kind stays.
        TypeText(dlg, IDC_BASE_X, L"30.3000000000");
        TypeText(dlg, IDC_BASE_Y, L"114.1500000000");
        TypeText(dlg, IDC_BASE_H, L"4O.5");
        Click(dlg, IDC_BASE_GRID);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_BASE_GEODETIC), 1u);
        TypeText(dlg, IDC_BASE_H, L"40.5");
        TypeText(dlg, IDC_BASE_INTERVAL, L"2");
        TypeText(dlg, IDC_BASE_ANTENNA, L"1.25");
        ChooseItem(dlg, IDC_BASE_MODE, 1);
        Click(dlg, IDOK);
    });
    CReceiverSetup(host).OnInstrumentSettings();
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(ArrivedExactly(Frame(0x1E, Bytes({1})) + Line("interfacemode,com2,none,rtca,off\r\n") +
                               Line("fix,position,30.5000000000,114.2500000000,41.7500000000\r\n") +
                               Line("dgpstxid,rtca,\"0123\"\r\n") + Line("log,com2,rtca1,ontime,2\r\n") +
                               Frame(0x3A, Bytes({0}))));
    EXPECT_EQ(boxes.Shown().front().text, CString(L"请输入一个数字。"));
    EXPECT_EQ(boxes.Shown().back().text, CString(setuptext::kBaseSetOk));
    EXPECT_EQ(boxes.Shown().back().Icon(), 0u);
}

namespace {

// The receiver at the quadrant's position (unsigned angles beside their letters, as the decoders keep them,
// 35.12 m), the job on WGS84 with the quadrant's central meridian.
void PutReceiverAt(TestHost &host, const Quadrant &q) {
    host.solution.dLat = std::fabs(q.B);
    host.solution.dLon = std::fabs(q.L);
    host.solution.strNS = q.ns;
    host.solution.strEW = q.ew;
    host.solution.dHgt = 35.12;
    host.coord.szdDa = 6378137.0;
    host.coord.szdDf = 298.257223563;
    host.coord.szdCenter = q.cm;
}

} // namespace

// Before the receiver has given a position the base dialog offers zero, never "-0.0000000000".
TEST_F(InstrumentSettings, WithoutAPositionTheBaseDialogShowsZeroWithoutASign) {
    host.code = L"R960S5-0123";
    host.type = 1;
    ASSERT_NO_FATAL_FAILURE(Start());
    CString b, l;
    driver.When(IDD_BASE_COORD, [&](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_BASE_X, b);
        dlg.GetDlgItemText(IDC_BASE_Y, l);
        Click(dlg, IDCANCEL);
    });
    CReceiverSetup(host).OnInstrumentSettings();
    ASSERT_FALSE(b.IsEmpty());
    EXPECT_EQ(_wtof(b), 0.0);
    EXPECT_NE(b[0], L'-') << b.GetString();
    EXPECT_NE(l[0], L'-') << l.GetString();
}

// The base set up on the current position in every quadrant: the dialog offers the signed position and its
// grid where PROJ puts it, and the receiver is told the signed position (the decoders keep the angles
// unsigned beside their hemisphere letters).
TEST_F(InstrumentSettings, ABaseOnTheCurrentPositionStaysInItsQuadrant) {
    host.code = L"R960S5-0123";
    host.type = 1;
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const Quadrant &q : kQuadrants) {
        PutReceiverAt(host, q);
        driver.When(IDD_BASE_COORD, [&](CDialog &dlg) {
            CString b, l, x, y;
            dlg.GetDlgItemText(IDC_BASE_X, b);
            dlg.GetDlgItemText(IDC_BASE_Y, l);
            EXPECT_NEAR(_wtof(b), q.packedB, 1e-9) << QuadrantName(q);
            EXPECT_NEAR(_wtof(l), q.packedL, 1e-9) << QuadrantName(q);
            Click(dlg, IDC_BASE_GRID);
            dlg.GetDlgItemText(IDC_BASE_X, x);
            dlg.GetDlgItemText(IDC_BASE_Y, y);
            EXPECT_NEAR(_wtof(x), q.x, 1e-3) << QuadrantName(q);
            EXPECT_NEAR(_wtof(y), q.y, 1e-3) << QuadrantName(q);
            Click(dlg, IDC_BASE_GEODETIC);
            TypeText(dlg, IDC_BASE_ANTENNA, L"0");
            Click(dlg, IDOK);
        });
        const std::size_t before = Received().size();
        CReceiverSetup(host).OnInstrumentSettings();
        EXPECT_TRUE(driver.Unexpected().empty());
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return Received().find("dgpstxid", before) != std::string::npos; }));
        const std::size_t at = Received().find("fix,position,", before);
        ASSERT_NE(at, std::string::npos);
        double lat = 0.0, lon = 0.0;
        ASSERT_EQ(std::sscanf(Received().c_str() + at, "fix,position,%lf,%lf", &lat, &lon), 2);
        EXPECT_NEAR(lat, q.B, 1e-9) << QuadrantName(q);
        EXPECT_NEAR(lon, q.L, 1e-9) << QuadrantName(q);
    }
}

namespace {

// A calibrated job with a height surface (shift 30, -20, 5 m; the surface 1.5 m everywhere), the receiver
// at the quadrant's position.
void UseCalibratedJobAt(TestHost &host, const Quadrant &q) {
    PutReceiverAt(host, q);
    host.solution.dUndulation = 0.0;
    CCoordSysParam &p = host.coord;
    p.szdCorrectionX = 30.0;
    p.szdCorrectionY = -20.0;
    p.szdCorrectionH = 5.0;
    p.nNiheMode = 1;
    p.szdNiheA0 = 1.5;
}

// The quadrant's grid as the program shows a point there in that job: PROJ's grid plus the shift, less the
// surface.
void CalibratedGrid(const Quadrant &q, double &x, double &y, double &h) {
    x = q.x + 30.0;
    y = q.y - 20.0;
    h = 35.12 + 5.0 - 1.5;
}

// The two base dialogs with coordinates: the receiver code that opens each, and its antenna field.
struct BaseDialog {
    const char *name;
    const wchar_t *code;
    UINT idd, antenna;
};
const BaseDialog kBaseDialogs[] = {
    {"typed-coordinate base", L"T4800R5H0820-0123", IDD_BASE_SETUP, IDC_BASE_ENTERED_ANTENNA},
    {"R960 base", L"R960S5-0123", IDD_BASE_COORD, IDC_BASE_ANTENNA}};

// The receiver code of the dialog, and the way to it (the typed base: work mode base, typed coordinates).
void ScriptWayTo(platform::testing::ModalDriver &driver, TestHost &host, const BaseDialog &d) {
    host.code = d.code;
    if (d.idd == IDD_BASE_SETUP) {
        ScriptWorkMode(driver, IDC_MODE_BASE);
        driver.When(IDD_BASE_START_CHOICE, [](CDialog &dlg) { Click(dlg, IDC_BASE_TYPED); });
    }
}

// The first "fix,position," command of what the receiver received puts the base on the quadrant's
// position, at 35.12 m.
void ExpectBaseSentAt(const std::string &received, const Quadrant &q, const char *name) {
    const std::size_t at = received.find("fix,position,");
    double lat = 0.0, lon = 0.0, height = 0.0;
    ASSERT_TRUE(at != std::string::npos &&
                std::sscanf(received.c_str() + at, "fix,position,%lf,%lf,%lf", &lat, &lon, &height) == 3)
        << name;
    EXPECT_NEAR(lat, q.B, 1e-8) << name;
    EXPECT_NEAR(lon, q.L, 1e-8) << name;
    EXPECT_NEAR(height, 35.12, 1e-3) << name;
}

} // namespace

// A calibrated job with a height surface, the receiver at the north-west quadrant's position: both base
// dialogs show its grid as the program shows a point there (PROJ's grid plus the shift, less the surface),
// and that grid taken as it stands puts the base on the receiver's own position.
TEST_F(InstrumentSettings, TheCurrentPositionShownAsGridSetsTheBaseWhereTheReceiverIs) {
    const Quadrant &q = kQuadrants[1];
    UseCalibratedJobAt(host, q);
    double gridX = 0.0, gridY = 0.0, gridH = 0.0;
    CalibratedGrid(q, gridX, gridY, gridH);
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const BaseDialog &d : kBaseDialogs) {
        ScriptWayTo(driver, host, d);
        driver.When(d.idd, [&](CDialog &dlg) {
            Click(dlg, IDC_BASE_GRID);
            CString x, y, h;
            dlg.GetDlgItemText(IDC_BASE_X, x);
            dlg.GetDlgItemText(IDC_BASE_Y, y);
            dlg.GetDlgItemText(IDC_BASE_H, h);
            EXPECT_NEAR(_wtof(x), gridX, 1e-3) << d.name;
            EXPECT_NEAR(_wtof(y), gridY, 1e-3) << d.name;
            EXPECT_NEAR(_wtof(h), gridH, 1e-3) << d.name;
            TypeText(dlg, d.antenna, L"0");
            Click(dlg, IDOK);
        });
        boxes.Answer(IDYES);
        const std::size_t before = Received().size();
        CReceiverSetup(host).OnInstrumentSettings();
        EXPECT_TRUE(driver.Unexpected().empty()) << d.name;
        ASSERT_TRUE(platform::testing::WaitUntil([&] {
            return Received().find("dgpstxid", before) != std::string::npos;
        })) << d.name;
        ExpectBaseSentAt(Received().substr(before), q, d.name);
    }
}

// The receiver has no current position (none yet, no fix, or gone quiet): both base dialogs open with
// empty coordinates instead of a position of before, "单点" says so and leaves them empty, and the
// surveyor can still switch to grid coordinates and type the base's known grid, which puts the base where
// the receiver would stand.
TEST_F(InstrumentSettings, WithoutACurrentPositionTheBaseIsTypedNotTakenFromBefore) {
    const Quadrant &q = kQuadrants[1];
    UseCalibratedJobAt(host, q); // the position of before
    host.current = false;
    double gridX = 0.0, gridY = 0.0, gridH = 0.0;
    CalibratedGrid(q, gridX, gridY, gridH);
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const BaseDialog &d : kBaseDialogs) {
        ScriptWayTo(driver, host, d);
        boxes.Clear();
        CString opened[3], afterSingle[3], labelX;
        std::size_t boxesAfterGrid = 0;
        driver.When(d.idd, [&](CDialog &dlg) {
            const int ids[3] = {IDC_BASE_X, IDC_BASE_Y, IDC_BASE_H};
            for (int i = 0; i < 3; ++i)
                dlg.GetDlgItemText(ids[i], opened[i]);
            Click(dlg, IDC_BASE_SINGLE);
            for (int i = 0; i < 3; ++i)
                dlg.GetDlgItemText(ids[i], afterSingle[i]);
            const std::size_t shown = boxes.Shown().size();
            Click(dlg, IDC_BASE_GRID);
            boxesAfterGrid = boxes.Shown().size() - shown;
            dlg.GetDlgItemText(IDC_BASE_LABEL_X, labelX);
            TypeText(dlg, IDC_BASE_X, FormatString(L"%.4f", gridX));
            TypeText(dlg, IDC_BASE_Y, FormatString(L"%.4f", gridY));
            TypeText(dlg, IDC_BASE_H, FormatString(L"%.4f", gridH));
            TypeText(dlg, d.antenna, L"0");
            Click(dlg, IDOK);
        });
        boxes.Answer(IDOK);  // "当前没有接收到数据,不能存储数据"
        boxes.Answer(IDYES); // "是否基准站自动发送?" of the typed-coordinate base
        const std::size_t before = Received().size();
        CReceiverSetup(host).OnInstrumentSettings();
        EXPECT_TRUE(driver.Unexpected().empty()) << d.name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(std::wstring(opened[i].GetString()), L"") << d.name;
            EXPECT_EQ(std::wstring(afterSingle[i].GetString()), L"") << d.name;
        }
        ASSERT_FALSE(boxes.Shown().empty()) << d.name;
        EXPECT_EQ(boxes.Shown().front().text, CString(L"当前没有接收到数据,不能存储数据")) << d.name;
        EXPECT_EQ(boxesAfterGrid, 0u) << d.name << ": empty fields switched to grid with a message";
        EXPECT_EQ(labelX, CString(L"X:")) << d.name;
        ASSERT_TRUE(platform::testing::WaitUntil([&] {
            return Received().find("dgpstxid", before) != std::string::npos;
        })) << d.name;
        ExpectBaseSentAt(Received().substr(before), q, d.name);
    }
}
