// A base station set up on typed coordinates (仪器设置 → 基准站 → 手工输入坐标) in a job with seven
// parameters and a calibration shift: the position the program sends the receiver ("fix,position,B,L,H",
// decimal degrees) is read on the receiver's end of the cable and put through PROJ's forward chain (cct);
// it must land on the typed grid point, or on the current position for "单点", to 0.1 mm.
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "quarno/res/QuarnoResource.h"
#include "receiver/CReceiverParser.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/quarno_e2e_program/ProjGrid.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace quarno_test;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

namespace {

// A base-capable receiver on the OEM-V board, taking its set-up as text lines.
const char kIdent[] =
    "$GPXXX,R500H0820T4800,1.0,2026,R500-2,OEM-V,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n";

// The receiver's position: decimal degrees, height above the ellipsoid (separation 0).
constexpr double kLat = 39.91234567891, kLon = 116.40987654321, kHeight = 48.765;

std::string BestPos() {
    char body[320];
    std::snprintf(body, sizeof body,
                  "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,"
                  "NARROW_INT,%.11f,%.11f,%.4f,0.0000,WGS84,0.0100,0.0100,0.0200,\"0001\",1.000,0.000,18,"
                  "18,18,18,00,02,11,01",
                  kLat, kLon, kHeight);
    const std::string text(body);
    const unsigned crc =
        CReceiverParser::Crc32(text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x\r\n", crc);
    return "#" + text + tail;
}

// Seven parameters of the size a Beijing 1954 job has, on its ellipsoid and 3-degree zone, and a
// calibration shift.
void UseSevenParameterJob(CCoordSysParam &p) {
    constexpr double radiansPerArcSecond = 1.0 / 206264.80624709636;
    p.szdCenter = 117.0;
    p.nSevenPar = 1;
    p.szddx = -112.5;
    p.szddy = 45.2;
    p.szddz = 60.1;
    p.szdWx = 2.1 * radiansPerArcSecond;
    p.szdWy = -1.4 * radiansPerArcSecond;
    p.szdWz = 3.3 * radiansPerArcSecond;
    p.szddK = 4.5e-6;
    p.szdCorrectionX = 10.0;
    p.szdCorrectionY = -5.0;
    p.szdCorrectionH = 0.5;
}

class TypedBase : public QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        UseSevenParameterJob(m_doc->m_coordParam);
        ASSERT_TRUE(m_doc->SaveCoordPar());
        ASSERT_TRUE(m_receiverPort.Send(kIdent));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(BestPos());
                platform::testing::ProcessEvents();
                return m_doc->m_systemRecord.nGPSOEMType == 1 && m_doc->m_solution.nState == 10;
            },
            20000));
        m_receiverPort.Receive(1 << 16, 200); // what the program said so far
    }

    // The base set up through the menu, the dialog filled by `fill`; the position sent, in decimal degrees
    // and metres, read from the receiver's end.
    void SetUpBase(const std::function<void(CDialog &)> &fill, double sent[3]) {
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES); // "是否基准站自动发送?"
        boxes.Answer(IDOK);
        driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &d) { Click(d, IDOK); });
        driver.When(IDD_WORK_MODE, [](CDialog &d) {
            Click(d, IDC_MODE_BASE);
            Click(d, IDOK);
        });
        driver.When(IDD_BASE_START_CHOICE, [](CDialog &d) { Click(d, IDC_BASE_TYPED); });
        driver.When(IDD_BASE_SETUP, [&](CDialog &d) {
            TypeText(d, IDC_BASE_ENTERED_ANTENNA, L"0");
            Click(d, IDC_BASE_VERTICAL);
            fill(d);
            Click(d, IDOK);
        });
        EXPECT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_RECEIVER_SETTINGS));
        EXPECT_TRUE(driver.Unexpected().empty());
        std::string got;
        std::size_t at = std::string::npos;
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                got += m_receiverPort.Receive(1 << 16, 50);
                at = got.find("fix,position,");
                return at != std::string::npos && got.find("\r\n", at) != std::string::npos;
            },
            10000))
            << got;
        ASSERT_EQ(std::sscanf(got.c_str() + at, "fix,position,%lf,%lf,%lf", &sent[0], &sent[1], &sent[2]), 3);
    }
};

// Typed grid coordinates: the grid as the program shows it, calibration shift included. PROJ's forward
// chain of the position sent, plus the shift, gives them back.
TEST_F(TypedBase, ATypedGridPointIsSentWherePROJPutsIt) {
    const double x = 4418765.4321, y = 535678.9012, h = 60.125;
    double sent[3] = {};
    ASSERT_NO_FATAL_FAILURE(SetUpBase(
        [&](CDialog &d) {
            Click(d, IDC_BASE_GRID);
            TypeText(d, IDC_BASE_X, FormatString(L"%.4f", x));
            TypeText(d, IDC_BASE_Y, FormatString(L"%.4f", y));
            TypeText(d, IDC_BASE_H, FormatString(L"%.3f", h));
        },
        sent));
    const CCoordSysParam &p = m_doc->m_coordParam;
    double grid[3] = {}; // east, north, local height
    if (!ProjSevenParamGrid(p, sent[1], sent[0], sent[2], grid))
        GTEST_SKIP() << "PROJ's cct did not run";
    EXPECT_NEAR(grid[1] + p.szdCorrectionX, x, 1e-4);
    EXPECT_NEAR(grid[0] + p.szdCorrectionY, y, 1e-4);
    EXPECT_NEAR(grid[2] + p.szdCorrectionH, h, 6e-4); // the height is sent to the millimetre
}

// "单点": the receiver's own position, sent as it came (1e-9 degrees is 0.1 mm).
TEST_F(TypedBase, TheCurrentPositionIsSentAtFullPrecision) {
    double sent[3] = {};
    ASSERT_NO_FATAL_FAILURE(SetUpBase([](CDialog &d) { Click(d, IDC_BASE_SINGLE); }, sent));
    EXPECT_NEAR(sent[0], kLat, 1e-9);
    EXPECT_NEAR(sent[1], kLon, 1e-9);
    EXPECT_NEAR(sent[2], kHeight, 6e-4);
}

} // namespace
