// A base station set up on typed coordinates (仪器设置 → 基准站 → 手工输入坐标) in a job with seven
// parameters and a calibration shift: the position the program sends the receiver ("fix,position,B,L,H",
// decimal degrees) is read on the receiver's end of the cable and put through PROJ's forward chain (cct);
// it must land on the typed grid point, or on the current position for "单点", to 0.1 mm.
#include "platform/Numbers.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "quarno/res/QuarnoResource.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/DialogInput.h"
#include "tests/ShownWhole.h"
#include "tests/quarno_e2e_program/ProjGrid.h"
#include "tests/quarno_program/FixedPositionLog.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace quarno_test;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;
using platform::testing::WaitUntil;

namespace {
namespace typed_base_program_test {

// A base-capable receiver on the OEM-V board, taking its set-up as text lines.
const char kIdent[] =
    "$GPXXX,R500H0820T4800,1.0,2026,R500-2,OEM-V,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n";

// The receiver's position: decimal degrees, height above the ellipsoid (separation 0).
constexpr double kLat = 39.91234567891, kLon = 116.40987654321, kHeight = 48.765;

std::string BestPos(double lat = kLat, double lon = kLon, double height = kHeight) {
    return FixedPositionLog(lat, lon, height);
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

    // 仪器设置 → 基准站 → 手工输入坐标.
    static void ScriptWayToTypedBase(ModalDriver &driver) {
        driver.When(IDD_INSTRUMENT_SETUP, [](CDialog &d) { Click(d, IDOK); });
        driver.When(IDD_WORK_MODE, [](CDialog &d) {
            Click(d, IDC_MODE_BASE);
            Click(d, IDOK);
        });
        driver.When(IDD_BASE_START_CHOICE, [](CDialog &d) { Click(d, IDC_BASE_TYPED); });
    }

    // The base set up through the menu, the dialog filled by `fill`; the position sent, in decimal degrees
    // and metres, read from the receiver's end.
    void SetUpBase(const std::function<void(CDialog &)> &fill, double sent[3]) {
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES); // "是否基准站自动发送?"
        boxes.Answer(IDOK);
        ScriptWayToTypedBase(driver);
        driver.When(IDD_BASE_SETUP, [&](CDialog &d) {
            TypeText(d, IDC_BASE_ENTERED_ANTENNA, L"0");
            Click(d, IDC_BASE_VERTICAL);
            fill(d);
            Click(d, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_RECEIVER_SETTINGS));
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

// The receiver goes quiet ("无数据") before the base is set up on typed coordinates: the dialog opens with
// empty coordinates instead of the position from before, "单点" says there is no current position and
// leaves them empty, and OK refuses empty fields, so nothing is sent. Once the receiver reports again,
// "单点" takes the new position, not the old one.
TEST_F(TypedBase, AReceiverGoneQuietGivesTheBaseFieldsNoPositionOfBefore) {
    ASSERT_NO_FATAL_FAILURE(LetTheReceiverGoQuiet());
    m_receiverPort.Receive(1 << 16, 100);

    // The receiver's position moved by about 0.01' north and east while it was quiet.
    constexpr double lat2 = kLat + 0.0002, lon2 = kLon + 0.0003;
    CString opened[3], afterSingle[3], afterReturn[3];
    bool okRefused = false;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    ScriptWayToTypedBase(driver);
    driver.When(IDD_BASE_SETUP, [&](CDialog &d) {
        const int ids[3] = {IDC_BASE_X, IDC_BASE_Y, IDC_BASE_H};
        for (int i = 0; i < 3; ++i)
            d.GetDlgItemText(ids[i], opened[i]);
        Click(d, IDC_BASE_SINGLE);
        for (int i = 0; i < 3; ++i)
            d.GetDlgItemText(ids[i], afterSingle[i]);
        Click(d, IDOK);
        okRefused = d.GetSafeHwnd() && d.IsWindowVisible();
        // The receiver reports again, from where it stands now.
        WaitUntil(
            [&] {
                m_receiverPort.Send(BestPos(lat2, lon2, kHeight));
                platform::testing::ProcessEvents();
                return m_doc->m_bPositionLost == 0 && std::fabs(m_doc->m_solution.dLat - lat2) < 1e-9;
            },
            20000);
        Click(d, IDC_BASE_SINGLE);
        for (int i = 0; i < 3; ++i)
            d.GetDlgItemText(ids[i], afterReturn[i]);
        if (d.GetSafeHwnd())
            Click(d, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_RECEIVER_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(opened[i].GetString()), L"");
        EXPECT_EQ(std::wstring(afterSingle[i].GetString()), L"");
    }
    bool toldNoData = false;
    for (const auto &box : boxes.Shown())
        toldNoData = toldNoData || box.text == CString(L"当前没有接收到数据,不能存储数据");
    EXPECT_TRUE(toldNoData);
    EXPECT_TRUE(okRefused) << "OK took empty coordinates";
    // B and L as packed dd.mmss of the new position: degrees, then minutes and seconds as decimals (to
    // 1e-8 of a packed degree, well under a millimetre).
    const auto packed = [](double degrees) {
        const double d = std::floor(degrees);
        const double minutes = (degrees - d) * 60.0;
        const double m = std::floor(minutes);
        return d + m / 100.0 + (minutes - m) * 60.0 / 10000.0;
    };
    EXPECT_NEAR(_wtof(afterReturn[0]), packed(lat2), 2e-8);
    EXPECT_NEAR(_wtof(afterReturn[1]), packed(lon2), 2e-8);
    EXPECT_NEAR(_wtof(afterReturn[2]), kHeight, 1e-3);
    const std::string said = m_receiverPort.Receive(1 << 16, 200);
    EXPECT_EQ(said.find("fix,position,"), std::string::npos) << said;
}

// Coordinates typed on the keypad convert where the kind changes, to the grid the program shows (PROJ's
// seven-parameter chain by cct, plus the shift) and back: 39°55' N 116°25' E 50 m typed as B, L, H shows
// that mark's grid under 平面坐标 and the figures typed again under 大地坐标; the grid of 39.8° N 116.6° E
// typed under 平面坐标 shows that position's packed degrees under 大地坐标.
TEST_F(TypedBase, TypedCoordinatesOfEitherKindConvertWhenTheKindChanges) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    const CCoordSysParam &p = m_doc->m_coordParam;
    double first[3] = {}, second[3] = {}; // east, north, local height
    if (!ProjSevenParamGrid(p, 116.0 + 25.0 / 60, 39.0 + 55.0 / 60, 50.0, first) ||
        !ProjSevenParamGrid(p, 116.6, 39.8, 50.0, second))
        GTEST_SKIP() << "PROJ's cct did not run";
    // 39.8° and 116.6° packed by hand: 39°48', 116°36'.
    const double packedLat = 39.48, packedLon = 116.36;
    CString grid[3], back[3], geodetic[2];
    ModalDriver driver;
    ScriptedMessageBox boxes;
    ScriptWayToTypedBase(driver);
    driver.When(IDD_BASE_SETUP, [&](CDialog &d) {
        const int ids[3] = {IDC_BASE_X, IDC_BASE_Y, IDC_BASE_H};
        EXPECT_TRUE(KeyIn(d, IDC_BASE_X, L"39.5500"));
        EXPECT_TRUE(KeyIn(d, IDC_BASE_Y, L"116.2500"));
        EXPECT_TRUE(KeyIn(d, IDC_BASE_H, L"50.000"));
        TapControl(d, IDC_BASE_GRID);
        for (int i = 0; i < 3; ++i)
            d.GetDlgItemText(ids[i], grid[i]);
        TapControl(d, IDC_BASE_GEODETIC);
        for (int i = 0; i < 3; ++i)
            d.GetDlgItemText(ids[i], back[i]);
        TapControl(d, IDC_BASE_GRID);
        EXPECT_TRUE(KeyIn(d, IDC_BASE_X, FormatString(L"%.4f", second[1] + p.szdCorrectionX)));
        EXPECT_TRUE(KeyIn(d, IDC_BASE_Y, FormatString(L"%.4f", second[0] + p.szdCorrectionY)));
        EXPECT_TRUE(KeyIn(d, IDC_BASE_H, L"50.000"));
        TapControl(d, IDC_BASE_GEODETIC);
        d.GetDlgItemText(IDC_BASE_X, geodetic[0]);
        d.GetDlgItemText(IDC_BASE_Y, geodetic[1]);
        TapControl(d, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_RECEIVER_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_NEAR(_wtof(grid[0]), first[1] + p.szdCorrectionX, 0.001) << grid[0].GetString();
    EXPECT_NEAR(_wtof(grid[1]), first[0] + p.szdCorrectionY, 0.001) << grid[1].GetString();
    EXPECT_NEAR(_wtof(grid[2]), first[2] + p.szdCorrectionH, 0.001) << grid[2].GetString();
    EXPECT_NEAR(_wtof(back[0]), 39.55, 1e-8) << back[0].GetString();
    EXPECT_NEAR(_wtof(back[1]), 116.25, 1e-8) << back[1].GetString();
    EXPECT_NEAR(_wtof(back[2]), 50.0, 0.001) << back[2].GetString();
    // Eight decimals of packed degrees: 3 mm.
    EXPECT_NEAR(_wtof(geodetic[0]), packedLat, 2e-8) << geodetic[0].GetString();
    EXPECT_NEAR(_wtof(geodetic[1]), packedLon, 2e-8) << geodetic[1].GetString();
}

// Grid coordinates 600 km east of the central meridian (117° E) at 40° N, about 7° away, lie beyond the
// job's zone: OK refuses them with the central-meridian message and the dialog stays open; a change to
// 大地坐标 then empties the fields under B:, L:, H: instead of showing that far position; nothing reaches
// the receiver.
TEST_F(TypedBase, GridCoordinatesBeyondTheJobsZoneAreRefusedAndNotConverted) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    bool openAfterOk = false;
    CString labelB, fields[3];
    ModalDriver driver;
    ScriptedMessageBox boxes;
    ScriptWayToTypedBase(driver);
    driver.When(IDD_BASE_SETUP, [&](CDialog &d) {
        TapControl(d, IDC_BASE_GRID);
        EXPECT_TRUE(KeyIn(d, IDC_BASE_X, L"4430000.000"));
        EXPECT_TRUE(KeyIn(d, IDC_BASE_Y, L"1100000.000"));
        EXPECT_TRUE(KeyIn(d, IDC_BASE_H, L"50.000"));
        TapControl(d, IDOK);
        openAfterOk = d.GetSafeHwnd() && d.IsWindowVisible();
        TapControl(d, IDC_BASE_GEODETIC);
        d.GetDlgItemText(IDC_BASE_LABEL_X, labelB);
        const int ids[3] = {IDC_BASE_X, IDC_BASE_Y, IDC_BASE_H};
        for (int i = 0; i < 3; ++i)
            d.GetDlgItemText(ids[i], fields[i]);
        TapControl(d, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_RECEIVER_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(openAfterOk);
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"中央子午线设置错误\r\n请重新设置!"));
    EXPECT_EQ(labelB, CString(L"B:"));
    for (const CString &field : fields)
        EXPECT_EQ(std::wstring(field.GetString()), L"");
    const std::string said = m_receiverPort.Receive(1 << 16, 200);
    EXPECT_EQ(said.find("fix,position,"), std::string::npos) << said;
}

// The dialog opens whole on the handheld's screen: its frame inside the program's main window, every
// control inside its client area.
TEST_F(TypedBase, TheTypedBaseDialogOpensWholeOnTheScreen) {
    ModalDriver driver;
    ScriptWayToTypedBase(driver);
    CRect dialog, screen;
    std::vector<std::string> outside;
    driver.When(IDD_BASE_SETUP, [&](CDialog &d) {
        d.GetWindowRect(&dialog);
        m_frame->GetWindowRect(&screen);
        outside = shown::ControlsOutsideTheClientArea(d);
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_RECEIVER_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_GE(dialog.top, screen.top) << dialog.top << " " << screen.top;
    EXPECT_LE(dialog.bottom, screen.bottom) << dialog.bottom << " " << screen.bottom;
    EXPECT_GE(dialog.left, screen.left);
    EXPECT_LE(dialog.right, screen.right);
    EXPECT_EQ(outside, std::vector<std::string>{});
}

} // namespace typed_base_program_test
} // namespace
