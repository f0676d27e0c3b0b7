// Quarno as a whole: started in this process on the offscreen platform, driven through its command bar
// and keys, closed; and as two processes on one device root.
#include "QuarnoProgramTest.h"
#include "common/ui/CColourPicker.h"
#include "common/ui/CColourPickerPopup.h"
#include "common/ui/CSystemInfoDlg.h"
#include "geodesy/ui/CCoordConvertDlg.h"
#include "geodesy/ui/CMapConvertDlg.h"
#include "geodesy/ui/CParamViewDlg.h"
#include "geodesy/ui/CSpaceDistDlg.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ReadOnlyRoot.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/DeviceServices.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CInfoBarSetDlg.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "receiver/CReceiverLink.h"
#include "tests/DialogInput.h"
#include "tests/HemisphereQuadrants.h"
#include "tests/quarno_e2e_program/ProjGrid.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVariant>
#include <QWidget>

#include <Qt>

#include <cmath>
#include <memory>
#include <set>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using quarno_test::QuarnoProgram;

// A dialog without a button to leave it, closed with its title bar's close box.
void LeaveByTitleBar(CDialog &dlg) {
    EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
    platform::testing::ProcessEvents();
}

TEST_F(QuarnoProgram, StartsWithCommandBarBarsAndAnEmptyMapViewOnThePortraitScreen) {
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 240, 320));
    CQuarnoView *view = m_view;
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetDocument(), nullptr);
    EXPECT_TRUE(m_frame->GetCommandBar().IsWindowVisible());
    ASSERT_NE(m_frame->GetFeatureClassCombo(), nullptr);
    EXPECT_EQ(m_frame->GetFeatureClassCombo()->GetDlgCtrlID(), int(IDC_FEATURE_CLASS));
    EXPECT_TRUE(m_frame->IsTimerSet(IDT_BASE_WARNING));
    // The feature-class combo of the command bar: a drop-down list of strings whose list always shows
    // its scroll bar.
    const DWORD comboStyle = m_frame->GetFeatureClassCombo()->GetStyle();
    EXPECT_EQ(comboStyle & 0x3, CBS_DROPDOWNLIST);
    EXPECT_EQ(comboStyle & (CBS_HASSTRINGS | CBS_DISABLENOSCROLL), CBS_HASSTRINGS | CBS_DISABLENOSCROLL);
    // The receiver tool bar waits for the job's settings; the other three show.
    EXPECT_EQ(m_frame->GetReBar().GetBandCount(), 3u);
    CRect viewRect;
    view->GetWindowRect(&viewRect);
    m_frame->ScreenToClient(&viewRect);
    EXPECT_GT(viewRect.Height(), 100);
    EXPECT_EQ(viewRect.Width(), 240);
    // A start asks for the device's locale, and nothing on the host changes.
    Quit();
    const platform::KeptDeviceCalls kept;
    Start();
    const std::vector<CString> calls = kept.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), CString(L"SetSystemDefaultLCID(2052)")), calls.end());
}

TEST_F(QuarnoProgram, RunsAMenuCommandOfTheCommandBar) {
    platform::testing::ModalDriver driver;
    CString total;
    driver.When(CSystemInfoDlg::IDD, [&](CDialog &dlg) {
        dlg.GetDlgItemText(CSystemInfoDlg::IDC_PROGRAM_TOTAL, total);
        LeaveByTitleBar(dlg);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_SYSTEM_INFO));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{CSystemInfoDlg::IDD});
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_FALSE(total.IsEmpty());
    // A command the frame handles is enabled in the menu.
    EXPECT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(ID_FORWARD_CALC));
}

// 坐标转换 on a WGS84 job with a 3-degree zone in each quadrant of the earth: south latitudes and west
// longitudes typed with their minus sign give PROJ's grid (no false northing, so a negative north in the
// south), and that grid typed back gives the position again.
TEST_F(QuarnoProgram, TheConversionToolAgreesWithProjInEveryQuadrant) {
    using platform::testing::Click;
    using platform::testing::TypeText;
    for (const Quadrant &q : kQuadrants) {
        SCOPED_TRACE(QuadrantName(q));
        CCoordSysParam &p = m_doc->m_coordParam;
        p.szdDa = 6378137.0;
        p.szdDf = 298.257223563;
        p.szdCenter = q.cm;
        p.szlTx = 0;
        p.szlTy = 500000;
        platform::testing::ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        CString x, y, B, L;
        driver.When(CCoordConvertDlg::IDD, [&](CDialog &dlg) {
            Click(dlg, CCoordConvertDlg::IDC_GEODETIC_INPUT);
            TypeText(dlg, CCoordConvertDlg::IDC_INPUT_FIRST, FormatString(L"%.4f", q.packedB));
            TypeText(dlg, CCoordConvertDlg::IDC_INPUT_SECOND, FormatString(L"%.4f", q.packedL));
            TypeText(dlg, CCoordConvertDlg::IDC_INPUT_HEIGHT, L"35.12");
            Click(dlg, CCoordConvertDlg::IDC_CONVERT);
            dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_FIRST, x);
            dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_SECOND, y);
            Click(dlg, CCoordConvertDlg::IDC_PLANE_INPUT);
            TypeText(dlg, CCoordConvertDlg::IDC_INPUT_FIRST, FormatString(L"%.4f", q.x));
            TypeText(dlg, CCoordConvertDlg::IDC_INPUT_SECOND, FormatString(L"%.4f", q.y));
            Click(dlg, CCoordConvertDlg::IDC_CONVERT);
            dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_FIRST, B);
            dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_SECOND, L);
            Click(dlg, IDCANCEL);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_COORD_CONVERT));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_NEAR(_wtof(x), q.x, 0.0011);
        EXPECT_NEAR(_wtof(y), q.y, 0.0011);
        // Packed degrees: 1e-8 is a ten-thousandth of an arc second.
        EXPECT_NEAR(_wtof(B), q.packedB, 2e-8);
        EXPECT_NEAR(_wtof(L), q.packedL, 2e-8);
    }
}

// A packed angle with a figure of exactly 60 (a whole minute or second as another program rounds it) is the
// angle it names and converts as such; beyond 60, or 60 minutes and 60 seconds together, the conversion's
// carry would drop what it names, and the field refuses it with the form the dialog shows. The grid of the
// new job's coordinate system (Krassovsky, central meridian 0, 500 km false easting) by PROJ:
// echo "0.31666666666666667 30.5" | proj -f %.4f +proj=tmerc +lat_0=0 +lon_0=0 +k=1 +x_0=500000 +y_0=0
//      +a=6378245 +rf=298.3   ->   530400.2469 3375644.3517   (30° 30′ 00″, 0° 19′ 00″)
// echo "0.3169444444444444 30.516666666666667" | proj ...   ->   530421.7250 3377492.1569   (30° 31′, 0° 19′
// 01″)
TEST_F(QuarnoProgram, APackedAngleWithAFigureOfSixtyIsTheWholeMinuteItNames) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    const struct {
        const wchar_t *b, *l;
        const wchar_t *x, *y; // nullptr: refused
    } cases[] = {
        {L"30.2960", L"0.1860", L"3375644.352", L"530400.247"},
        {L"30.3060", L"0.1901", L"3377492.157", L"530421.725"},
        {L"30.2961", L"0.1860", nullptr, nullptr},
        {L"30.30", L"0.1861", nullptr, nullptr},
        {L"29.6060", L"0.19", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.b) + " " + platform::ToUtf8(c.l));
        platform::testing::ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        CString x, y;
        driver.When(CCoordConvertDlg::IDD, [&](CDialog &dlg) {
            TapControl(dlg, CCoordConvertDlg::IDC_GEODETIC_INPUT);
            KeyIn(dlg, CCoordConvertDlg::IDC_INPUT_FIRST, c.b);
            KeyIn(dlg, CCoordConvertDlg::IDC_INPUT_SECOND, c.l);
            KeyIn(dlg, CCoordConvertDlg::IDC_INPUT_HEIGHT, L"0");
            TapControl(dlg, CCoordConvertDlg::IDC_CONVERT);
            dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_FIRST, x);
            dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_SECOND, y);
            TapControl(dlg, IDCANCEL);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_COORD_CONVERT));
        EXPECT_TRUE(driver.Unexpected().empty());
        if (c.x) {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, L"输入格式:dd.mmssssss");
            EXPECT_EQ(x, L"");
        }
    }
}

TEST_F(QuarnoProgram, CoordinateToolsWorkOnTheJobsCoordinateSystemAndFiles) {
    using platform::testing::Click;
    using platform::testing::TypeText;
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    CString x, y, distance;
    driver.When(CCoordConvertDlg::IDD, [&](CDialog &dlg) {
        Click(dlg, CCoordConvertDlg::IDC_GEODETIC_INPUT);
        TypeText(dlg, CCoordConvertDlg::IDC_INPUT_FIRST, L"30.3528123");
        TypeText(dlg, CCoordConvertDlg::IDC_INPUT_SECOND, L"0.18555");
        Click(dlg, CCoordConvertDlg::IDC_CONVERT);
        dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_FIRST, x);
        dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_SECOND, y);
        Click(dlg, CCoordConvertDlg::IDC_SAVE_RESULT);
        Click(dlg, IDCANCEL);
    });
    driver.When(CSpaceDistDlg::IDD, [&](CDialog &dlg) {
        TypeText(dlg, CSpaceDistDlg::IDC_START_FIRST, L"30.0000");
        TypeText(dlg, CSpaceDistDlg::IDC_START_SECOND, L"114.0000");
        TypeText(dlg, CSpaceDistDlg::IDC_START_HEIGHT, L"0"); // an empty height is no 0: it is refused
        TypeText(dlg, CSpaceDistDlg::IDC_END_FIRST, L"31.0000");
        TypeText(dlg, CSpaceDistDlg::IDC_END_SECOND, L"114.0000");
        TypeText(dlg, CSpaceDistDlg::IDC_END_HEIGHT, L"0");
        Click(dlg, CSpaceDistDlg::IDC_COMPUTE);
        dlg.GetDlgItemText(CSpaceDistDlg::IDC_DISTANCE, distance);
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_COORD_CONVERT));
    EXPECT_TRUE(ChooseFromMenu(ID_SPACE_DISTANCE));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{CCoordConvertDlg::IDD, CSpaceDistDlg::IDD}));
    EXPECT_TRUE(driver.Unexpected().empty());

    // The new job's coordinate system: Krassovsky, central meridian 0, 500 km false easting.
    // echo "0.31541666666667 30.591145277777778" | proj -f %.4f +proj=tmerc +lat_0=0 +lon_0=0 +k=1
    //      +x_0=500000 +y_0=0 +a=6378245 +rf=298.3   ->   530251.9739 3385748.7867
    EXPECT_EQ(x, L"3385748.787");
    EXPECT_EQ(y, L"530251.974");
    const std::string line = "EndP,3385748.787,530251.974,0.0,00000000\r\n";
    EXPECT_EQ(m_root.ReadFile("Program Files/Quarno/Project/ngraph/result/calcoord.dat"), line);
    EXPECT_EQ(m_root.ReadFile("Program Files/Quarno/Project/ngraph/ngraph.lib"), "0," + line);

    EXPECT_EQ(distance, L"110859.5185");
    // The document's transform is back on the project's ellipsoid.
    auto *doc = dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    double a = 0.0, invf = 0.0;
    doc->m_transform.GetEllipsoid(a, invf);
    EXPECT_EQ(a, doc->m_coordParam.szdDa);
    EXPECT_EQ(invf, doc->m_coordParam.szdDf);
}

TEST_F(QuarnoProgram, ParameterViewAndMapConversionWorkOnTheOpenJob) {
    auto *doc = dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    platform::testing::ScriptedMessageBox boxes;
    platform::testing::ModalDriver driver;
    CString meridian, latitude, rotation;
    // A new job's zero angles read as zeros, without a minus sign.
    driver.When(IDD_PARAM_VIEW, [&](CDialog &dlg) {
        auto &view = static_cast<CParamViewDlg &>(dlg);
        view.m_ellipsoidPage.GetDlgItemText(IDC_VIEW_CENTRAL_MERIDIAN, meridian);
        view.m_ellipsoidPage.GetDlgItemText(IDC_VIEW_BASE_LATITUDE, latitude);
        rotation = view.m_fourParamPage.m_strRotation;
        LeaveByTitleBar(dlg);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_VIEW_PARAMS));
    EXPECT_EQ(meridian, CString(L"0.000000"));
    EXPECT_EQ(latitude, CString(L"0.000000"));
    EXPECT_EQ(rotation, CString(L"0.0000000000"));

    doc->m_coordParam.szdCenter = 114.0;
    driver.When(IDD_PARAM_VIEW, [&](CDialog &dlg) {
        static_cast<CParamViewDlg &>(dlg).m_ellipsoidPage.GetDlgItemText(IDC_VIEW_CENTRAL_MERIDIAN, meridian);
        LeaveByTitleBar(dlg);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_VIEW_PARAMS));
    EXPECT_EQ(meridian, CString(L"114.000000"));

    // 30°N on the central meridian; PROJ: echo "114 30" | cs2cs +proj=longlat +a=6378245 +rf=298.3 +to
    // +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3 gives 500000.0000 3320172.4067.
    driver.When(IDD_MAP_CONVERT, [&](CDialog &dlg) {
        const struct {
            UINT id;
            const wchar_t *text;
        } typed[] = {{IDC_MAP_LAT_SCALE_MM, L"1"}, {IDC_MAP_LAT_SCALE_SECONDS, L"3"},
                     {IDC_MAP_LON_SCALE_MM, L"1"}, {IDC_MAP_LON_SCALE_SECONDS, L"3"},
                     {IDC_MAP_LAT_DM, L"30"},      {IDC_MAP_LON_DM, L"114"}};
        for (const auto &t : typed)
            platform::testing::TypeText(dlg, int(t.id), t.text);
        platform::testing::Click(dlg, IDC_MAP_CONVERT);
        platform::testing::Click(dlg, IDC_MAP_STORE);
        platform::testing::Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_MAP_CONVERT));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_PARAM_VIEW, IDD_PARAM_VIEW, IDD_MAP_CONVERT}));
    EXPECT_TRUE(driver.Unexpected().empty());
    const std::string job = "Program Files/Quarno/Project/ngraph/";
    EXPECT_EQ(m_root.ReadFile(job + "ngraph.lib"), "0,MAP,3320172.407,500000.000,0.0,\r\n");
    EXPECT_EQ(m_root.ReadFile(job + "result/calcoord.dat"), "MAP,3320172.407,500000.000,0.0,\r\n");
    EXPECT_NE(m_root.ReadFile(job + "maptrans").find("[strInputLDM]114\r\n"), std::string::npos);
}

// One point, 30°25′30″ N 114° E, through both conversion tools of a job with a calibration shift and a
// height surface: each gives the grid the information bar shows a receiver there on, PROJ's grid plus the
// shift. PROJ: echo "114 30.425" | cs2cs +proj=longlat +a=6378245 +rf=298.3 +to +proj=tmerc +lon_0=114
// +k=1 +x_0=500000 +a=6378245 +rf=298.3 (ProjGrid).
TEST_F(QuarnoProgram, CoordinateAndMapConversionPutAPointOnTheGridTheBarShows) {
    auto *doc = dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    CCoordSysParam &p = doc->m_coordParam;
    p.szdCenter = 114.0;
    p.szdCorrectionX = 10.0;
    p.szdCorrectionY = -4.0;
    p.szdCorrectionH = 0.5;
    p.nNiheMode = 1;
    p.szdNiheA0 = 0.2;
    double east = 0.0, north = 0.0;
    ASSERT_TRUE(ProjGrid(p, 114.0, 30.425, &east, &north)) << "cs2cs did not run";

    platform::testing::ScriptedMessageBox boxes;
    platform::testing::ModalDriver driver;
    using platform::testing::Click;
    using platform::testing::TypeText;
    CString mapX, mapY, coordX, coordY;
    driver.When(IDD_MAP_CONVERT, [&](CDialog &dlg) {
        const struct {
            UINT id;
            const wchar_t *text;
        } typed[] = {{IDC_MAP_LAT_SCALE_MM, L"1"}, {IDC_MAP_LAT_SCALE_SECONDS, L"3"},
                     {IDC_MAP_LON_SCALE_MM, L"1"}, {IDC_MAP_LON_SCALE_SECONDS, L"3"},
                     {IDC_MAP_LAT_DM, L"30.25"},   {IDC_MAP_LAT_OFFSET_MM, L"10"},
                     {IDC_MAP_LON_DM, L"114"},     {IDC_MAP_LON_OFFSET_MM, L"0"}};
        for (const auto &t : typed)
            TypeText(dlg, int(t.id), t.text);
        Click(dlg, IDC_MAP_CONVERT);
        dlg.GetDlgItemText(IDC_MAP_X, mapX);
        dlg.GetDlgItemText(IDC_MAP_Y, mapY);
        Click(dlg, IDCANCEL);
    });
    driver.When(CCoordConvertDlg::IDD, [&](CDialog &dlg) {
        Click(dlg, CCoordConvertDlg::IDC_GEODETIC_INPUT);
        TypeText(dlg, CCoordConvertDlg::IDC_INPUT_FIRST, L"30.2530");
        TypeText(dlg, CCoordConvertDlg::IDC_INPUT_SECOND, L"114");
        Click(dlg, CCoordConvertDlg::IDC_CONVERT);
        dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_FIRST, coordX);
        dlg.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_SECOND, coordY);
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_MAP_CONVERT));
    EXPECT_TRUE(ChooseFromMenu(ID_COORD_CONVERT));
    EXPECT_TRUE(driver.Unexpected().empty());
    const struct {
        const char *tool;
        const CString &x, &y;
    } results[] = {{"地图转换", mapX, mapY}, {"坐标转换", coordX, coordY}};
    for (const auto &r : results) {
        EXPECT_NEAR(std::wcstod(r.x.GetString(), nullptr), north + 10.0, 0.001) << r.tool;
        EXPECT_NEAR(std::wcstod(r.y.GetString(), nullptr), east - 4.0, 0.001) << r.tool;
    }
}

// The map sheet's reference lines are typed in degrees and minutes: minutes of 60 and more in either field
// are refused with the form the field takes and leave no result shown, where they were read as a degree
// more (30.75 as 31°15′); minutes just below 60, decimals of a minute and a southern or western line are
// taken. The grid of a line taken is PROJ's for it (ProjGrid, as above).
TEST_F(QuarnoProgram, AMapSheetLineOfSixtyMinutesOrMoreIsRefused) {
    auto *doc = dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    doc->m_coordParam.szdCenter = 114.0;
    const struct {
        UINT field;
        const wchar_t *typed;
        double latitude, longitude; // what is taken, degrees; NAN for refused
    } cases[] = {
        {IDC_MAP_LAT_DM, L"30.75", NAN, 0},
        {IDC_MAP_LAT_DM, L"30.60", NAN, 0},
        {IDC_MAP_LAT_DM, L"30.6", NAN, 0},
        {IDC_MAP_LAT_DM, L"-30.605", NAN, 0},
        {IDC_MAP_LON_DM, L"114.60", NAN, 0},
        {IDC_MAP_LON_DM, L"113.999", NAN, 0},
        {IDC_MAP_LAT_DM, L"30.5999", 30.0 + 59.99 / 60.0, 114.0},
        {IDC_MAP_LAT_DM, L"30.255", 30.0 + 25.5 / 60.0, 114.0},
        {IDC_MAP_LON_DM, L"113.59", 30.0, 113.0 + 59.0 / 60.0},
        {IDC_MAP_LAT_DM, L"-0.30", -0.5, 114.0},
    };
    platform::testing::ScriptedMessageBox boxes;
    platform::testing::ModalDriver driver;
    using platform::testing::Click;
    using platform::testing::TypeText;
    driver.When(IDD_MAP_CONVERT, [&](CDialog &dlg) {
        const struct {
            UINT id;
            const wchar_t *text;
        } sheet[] = {{IDC_MAP_LAT_SCALE_MM, L"1"},  {IDC_MAP_LAT_SCALE_SECONDS, L"3"},
                     {IDC_MAP_LON_SCALE_MM, L"1"},  {IDC_MAP_LON_SCALE_SECONDS, L"3"},
                     {IDC_MAP_LAT_OFFSET_MM, L"0"}, {IDC_MAP_LON_OFFSET_MM, L"0"}};
        for (const auto &t : sheet)
            TypeText(dlg, int(t.id), t.text);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.field == IDC_MAP_LAT_DM ? "纬度 " : "经度 ") +
                         platform::ToUtf8(c.typed));
            TypeText(dlg, IDC_MAP_LAT_DM, L"30");
            TypeText(dlg, IDC_MAP_LON_DM, L"114");
            // A result of the line before, which a refused line must not leave shown.
            Click(dlg, IDC_MAP_CONVERT);
            TypeText(dlg, int(c.field), c.typed);
            boxes.Clear();
            Click(dlg, IDC_MAP_CONVERT);
            CString x, y;
            dlg.GetDlgItemText(IDC_MAP_X, x);
            dlg.GetDlgItemText(IDC_MAP_Y, y);
            std::vector<CString> shown;
            for (const auto &box : boxes.Shown())
                shown.push_back(box.text);
            if (std::isnan(c.latitude)) {
                EXPECT_EQ(shown, std::vector<CString>{L"输入格式:dd.mm"});
                EXPECT_EQ(x, CString());
                EXPECT_EQ(y, CString());
                continue;
            }
            EXPECT_TRUE(shown.empty());
            double east = 0.0, north = 0.0;
            ASSERT_TRUE(ProjGrid(doc->m_coordParam, c.longitude, c.latitude, &east, &north));
            EXPECT_NEAR(std::wcstod(x.GetString(), nullptr), north, 0.001);
            EXPECT_NEAR(std::wcstod(y.GetString(), nullptr), east, 0.001);
        }
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_MAP_CONVERT));
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(QuarnoProgram, InformationBarSettingsRecolourTheValuesAndReachTheJobsGraphFile) {
    platform::testing::ModalDriver driver;
    const COLORREF before = m_frame->m_infoColour;
    COLORREF chosen = before;
    driver.When(CInfoBarSetDlg::IDD, [&](CDialog &dlg) {
        // The picker tapped, and a cell of its popup tapped.
        CColourPicker &picker = static_cast<CInfoBarSetDlg &>(dlg).Picker();
        CColourPickerPopup *popup = quarno_test::TapColourPicker(picker);
        ASSERT_NE(popup, nullptr);
        CRect cell;
        ASSERT_TRUE(popup->GetCellRect(4, 2, cell));
        platform::testing::TapAt(*popup, cell.CenterPoint());
        chosen = picker.GetBkColour();
        platform::testing::Click(dlg, CInfoBarSetDlg::IDC_BOLD); // the new job's values are bold
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_INFOBAR_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_NE(chosen, before);
    EXPECT_EQ(m_frame->m_infoColour, chosen);
    EXPECT_EQ(m_frame->m_bInfoBold, 0);
    auto *doc = dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    CGraphSettings saved;
    ASSERT_TRUE(doc->m_profile.LoadGraphPar(doc->m_strJobFolder, doc->m_strSysFile, saved));
    EXPECT_EQ(COLORREF(saved.GpsBarColor), chosen);
    EXPECT_EQ(saved.GpsBarFont, 0);
}

TEST_F(QuarnoProgram, ClearMapReachesTheViewAndMarksTheMapEditedOnlyOnYes) {
    auto *doc = dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(doc->IsModified());
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDNO);
    ASSERT_TRUE(ChooseFromMenu(ID_CLEAR_MAP));
    EXPECT_FALSE(doc->IsModified());
    boxes.Answer(IDYES);
    ASSERT_TRUE(ChooseFromMenu(ID_CLEAR_MAP));
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].caption, CString(L"信息提示"));
}

TEST_F(QuarnoProgram, HardwareKeysBecomeCommandsAndXClosesAfterTheQuestion) {
    CDialogBar &infoBar = m_frame->GetInfoBar();
    ASSERT_TRUE(infoBar.IsWindowVisible());
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_D));
    EXPECT_FALSE(infoBar.IsWindowVisible());
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_D));
    EXPECT_TRUE(infoBar.IsWindowVisible());

    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDNO);
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_Escape));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"确认退出Quarno?"));
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L"提示"));
    EXPECT_NE(m_frame->GetSafeHwnd(), nullptr);

    boxes.Answer(IDYES);
    platform::testing::FakeClock clock;
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_X));
    EXPECT_EQ(m_frame->GetSafeHwnd(), nullptr);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    // The receiver port is closed, and the program waits a second before it goes on ending.
    EXPECT_FALSE(QuarnoReceiverLink().IsOpen());
    EXPECT_GE(clock.SleptMilliseconds(), 1000u);
}

TEST_F(QuarnoProgram, PressToolButtonShowsOneActiveToolOfAGroup) {
    m_frame->PressToolButton(2, 3, TRUE);
    EXPECT_TRUE(m_frame->GetDrawBar().IsButtonPressed(32809));
    m_frame->PressToolButton(2, 20, TRUE); // the command bar's drawing button; the rest are released
    EXPECT_TRUE(m_frame->GetCommandBar().IsButtonPressed(ID_DRAW_TOOL_BUTTON));
    EXPECT_FALSE(m_frame->GetDrawBar().IsButtonPressed(32809));
    m_frame->PressToolButton(2, 12, TRUE);
    EXPECT_TRUE(m_frame->GetEditBar().IsButtonPressed(32816));
    m_frame->PressToolButton(4, 0, 0);
    EXPECT_FALSE(m_frame->GetEditBar().IsButtonPressed(32816));
    m_frame->PressToolButton(1, 2, TRUE);
    EXPECT_TRUE(m_frame->GetOperationBar().IsButtonPressed(32795));
    m_frame->PressToolButton(3, 0, 0);
    EXPECT_FALSE(m_frame->GetOperationBar().IsButtonPressed(32795));
}

TEST_F(QuarnoProgram, EveryBarButtonShowsItsOwnImage) {
    struct BarCase {
        CToolBar *bar;
        UINT strip;
        int buttons;
    };
    const BarCase bars[] = {{&m_frame->GetOperationBar(), IDR_TOOLBAR_OPERATION, 10},
                            {&m_frame->GetDrawBar(), IDR_TOOLBAR_DRAW, 10},
                            {&m_frame->GetEditBar(), IDR_TOOLBAR_EDIT, 10},
                            {&m_frame->GetReceiverBar(), IDR_TOOLBAR_GPS, 9}};
    std::set<QByteArray> seen;
    auto imageOf = [&](CToolBar &bar, UINT id) {
        QWidget *w = bar.GetButtonWidget(id);
        const QImage img = w ? w->property("icon").value<QIcon>().pixmap(16, 16).toImage() : QImage();
        return QByteArray(reinterpret_cast<const char *>(img.constBits()), int(img.sizeInBytes()));
    };
    for (const BarCase &c : bars) {
        CBitmap strip;
        ASSERT_TRUE(strip.LoadBitmap(c.strip)) << c.strip;
        EXPECT_EQ(strip.GetSize(), CSize(16 * c.buttons, 16)) << c.strip;
        ASSERT_EQ(c.bar->GetCount(), c.buttons) << c.strip;
        for (int i = 0; i < c.buttons; ++i) {
            const UINT id = c.bar->GetItemID(i);
            EXPECT_TRUE(c.bar->HasButtonImage(id)) << id;
            EXPECT_TRUE(seen.insert(imageOf(*c.bar, id)).second) << id << " looks like another button";
        }
    }
    CCommandBar &command = m_frame->GetCommandBar();
    for (UINT id : {ID_DRAW_TOOL_BUTTON, ID_TOGGLE_INFOBAR}) {
        EXPECT_TRUE(command.HasButtonImage(id)) << id;
        EXPECT_TRUE(seen.insert(imageOf(command, id)).second) << id << " looks like another button";
    }
}

TEST_F(QuarnoProgram, ScreenshotOfTheMainWindowIsTheDeviceScreen) {
    platform::testing::ProcessEvents();
    const CString path = platform::testing::SaveSnapshot(*m_frame, L"quarno-main-window.png");
    ASSERT_FALSE(path.IsEmpty());
    const QImage shot(QString::fromWCharArray(path));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), 240);
    EXPECT_EQ(shot.height(), 320);
}

TEST_F(QuarnoProgram, TranslateKeyMessageReadsEscAsXOnlyForPlainKeyDowns) {
    const struct {
        UINT message;
        WPARAM key;
        UINT expected;
    } cases[] = {{WM_KEYDOWN, VK_ESCAPE, 'X'}, {WM_KEYDOWN, '7', '7'}, {WM_SYSKEYDOWN, VK_ESCAPE, VK_ESCAPE},
                 {WM_SYSKEYDOWN, 'A', 'A'},    {WM_KEYUP, 'A', 0},     {WM_CHAR, 'A', 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TranslateKeyMessage(c.message, c.key), c.expected) << c.message << " " << c.key;
}

#ifdef QUARNO_EXE
// Starts quarno on a device root, offscreen.
QProcess *StartQuarno(QObject *parent, const QString &root) {
    auto *process = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->start(QUARNO_EXE, {"--root", root, "--nosplash"});
    return process;
}

// A device root that cannot be written (a write-protected card): without a display Quarno says so on the
// error output and ends with a failure, at once, instead of waiting for an instance that is not there.
TEST(QuarnoInstances, ARootThatCannotBeWrittenIsSaidAndEndsWithAFailure) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::ReadOnlyRoot root;
    const std::vector<std::string> command = root.Command(QUARNO_EXE, {"--nosplash"});
    QStringList args;
    for (std::size_t i = 1; i < command.size(); ++i)
        args << QString::fromStdString(command[i]);
    QProcess quarno;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    quarno.setProcessEnvironment(env);
    quarno.start(QString::fromStdString(command[0]), args);
    ASSERT_TRUE(quarno.waitForFinished(30000));
    const std::string error = quarno.readAllStandardError().toStdString();
    EXPECT_EQ(quarno.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(quarno.exitCode(), 0) << error;
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_EQ(error.find("does not answer"), std::string::npos) << error;
}

// Saves cut short by a power loss left their temporaries beside the job's files; the next start removes
// them and keeps everything else.
class QuarnoAfterPowerLoss : public QuarnoProgram {
protected:
    void PrepareRoot() override {
        m_root.WriteFile(kJob + "ngraph.ini.~a1B2c3", "[Sys");
        m_root.WriteFile(kJob + "Graph/ngraph.map.~Q9w8E7", "half a map");
        m_root.WriteFile(kJob + "data/notes.~txt", "a surveyor's file");
    }
    const std::string kJob = "Program Files/Quarno/Project/ngraph/";
};

TEST_F(QuarnoAfterPowerLoss, StartRemovesTheTemporariesOfInterruptedSaves) {
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kJob + "ngraph.ini.~a1B2c3")));
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kJob + "Graph/ngraph.map.~Q9w8E7")));
    EXPECT_EQ(m_root.ReadFile(kJob + "data/notes.~txt"), "a surveyor's file");
    EXPECT_TRUE(std::filesystem::exists(m_root.HostPath(kJob + "ngraph.ini")));
}

TEST(QuarnoInstances, SecondStartOnTheSameDeviceRootHandsOverAndEnds) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    const QString rootPath = QString::fromStdString(root.Path().string());
    QObject owner;
    QProcess *first = StartQuarno(&owner, rootPath);
    ASSERT_TRUE(first->waitForStarted(10000));
    // The first instance holds the lock once it runs.
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return std::filesystem::exists(root.Path() / ".quarno.lock"); }, 20000));

    // A save of the first instance under way (after its start wrote the job's files): the second start
    // leaves its temporary alone.
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return std::filesystem::exists(root.HostPath("Program Files/Quarno/esystem.sys")); }, 20000));
    const std::filesystem::path saving = root.WriteFile("Program Files/Quarno/esystem.sys.~Sav1ng", "half");
    QElapsedTimer clock;
    clock.start();
    QProcess *second = StartQuarno(&owner, rootPath);
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(std::filesystem::exists(saving));

    // Another device root is another instance.
    platform::testing::TempDeviceRoot other;
    QProcess *third = StartQuarno(&owner, QString::fromStdString(other.Path().string()));
    EXPECT_FALSE(third->waitForFinished(1500));
    EXPECT_EQ(third->state(), QProcess::Running);

    for (QProcess *p : {first, third}) {
        p->terminate();
        if (!p->waitForFinished(5000))
            p->kill();
        p->waitForFinished(2000);
    }
}

TEST(QuarnoInstances, RefusesABadCommandLine) {
    platform::testing::EnsureOffscreenApp();
    QObject owner;
    auto *process = new QProcess(&owner);
    process->start(QUARNO_EXE, {"--scale", "50"});
    ASSERT_TRUE(process->waitForFinished(10000));
    EXPECT_EQ(process->exitCode(), 2);
    EXPECT_TRUE(process->readAllStandardError().contains("--scale"));
}
#endif

} // namespace
