// The control-point entry dialogs run in the solver's order through the modal driver: where each way
// of obtaining the source coordinates takes them from, and the antenna height's reduction.
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/CControlPointDlgs.h"
#include "points/ui/CCoordLibraryDlg.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// Gives the dialogs a fixed job, projection and antenna, so the expected figures can be worked out
// independently. record and solution are public: a test that needs a current position fills
// solution before it opens a dialog.
class FakeControlPointHost : public IControlPointHost {
public:
    // Resolved under the fixture's TempDeviceRoot, so the job/job.lib a test writes there is the
    // library the dialogs open.
    CString JobFolder() const override { return L"\\job\\"; }
    CString IniFileName() const override { return L"job.ini"; }
    CString DataFolder() const override { return L"\\job\\data\\"; }
    CCoordSysParam CoordSystem() const override { return record; }
    CCoordTransform &Transform() override { return transform; }
    void SetDialogContext(int) override {}
    bool HasGraphicPick() const override { return true; }
    bool PickOnGraphic(CWnd *, CCoordPoint &point) override {
        point = {L"G1", 10.12345, 20.5, 3.0, L"C"};
        return true;
    }
    bool CurrentSolution(CGnssSolution &current) override {
        current = solution;
        return true;
    }
    double PhaseCentreOffset() const override { return 0.05; }
    double PoleOffset() const override { return 0.1; }
    double AntennaRadius() const override { return 0.1; }

    // Krassovsky ellipsoid, central meridian 114, false easting 500 km.
    CCoordSysParam record = [] {
        CCoordSysParam p;
        p.szdDa = 6378245.0;
        p.szdDf = 298.3;
        p.szdCenter = 114.0;
        p.szlTy = 500000;
        p.szdTk = 1.0;
        p.szdBaseX = 2558000.125;
        p.szdBaseY = 435000.5;
        p.szdBaseH = 35.25;
        return p;
    }();
    CCoordTransform transform;
    CGnssSolution solution;
};

// AddControlPoint opens its dialogs one after another and returns only when the last has closed,
// so a test scripts each step beforehand: Known, Source, an input dialog where the source needs
// one, then Antenna. Scripts are matched to dialogs by ID.
class ControlPointDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterControlPointDialogs();
        RegisterPointLibraryDialogs();
        root.MakeFolder("job/data");
        // The program's screen the dialogs open over (a library fills it).
        screen.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0);
    }
    // The known point typed, then the source button, then the antenna entry.
    void Known() {
        driver.When(IDD_ADD_KNOWN_POINT, [](CDialog &d) {
            TypeText(d, IDC_CP_NAME, L"K1");
            TypeText(d, IDC_CP_KNOWN_X, L"2558100");
            TypeText(d, IDC_CP_KNOWN_Y, L"435100");
            TypeText(d, IDC_CP_KNOWN_H, L"36");
            Click(d, IDOK);
        });
    }
    void Source(UINT button) {
        // button is captured by value because the script runs after this method has returned.
        driver.When(IDD_ADD_SOURCE_POINT, [=](CDialog &d) { Click(d, button); });
    }
    // enabled, if given, receives whether the antenna box accepts input. The pointer is written
    // later, while the dialog runs, so its target has to live until then.
    void Antenna(const wchar_t *height, UINT kind, bool *enabled = nullptr) {
        driver.When(IDD_SOURCE_COORD, [=](CDialog &d) {
            if (enabled)
                *enabled = d.GetDlgItem(IDC_SC_ANTENNA)->IsWindowEnabled() != FALSE;
            // With typed coordinates the box is disabled, and the script then only confirms.
            if (d.GetDlgItem(IDC_SC_ANTENNA)->IsWindowEnabled()) {
                Click(d, kind);
                TypeText(d, IDC_SC_ANTENNA, height);
            }
            Click(d, IDOK);
        });
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
    FakeControlPointHost host;
    CWnd screen;
};

TEST_F(ControlPointDialogTest, TheBaseStationGivesTheRecordsCoordinatesLessTheVerticalAntennaHeight) {
    Known();
    Source(IDC_SOURCE_BASE);
    // Starts at the opposite of the expected value, so a script that did not run would fail the
    // check.
    bool enabled = false;
    Antenna(L"1.500", IDC_SC_VERTICAL, &enabled);
    ControlPointRow row;
    ASSERT_TRUE(AddControlPoint(host, nullptr, row));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(row.name, CString(L"K1"));
    // The known point is carried over as typed, without added decimals.
    EXPECT_EQ(row.knownX, CString(L"2558100"));
    EXPECT_EQ(row.sourceX, CString(L"2558000.125"));
    EXPECT_EQ(row.sourceY, CString(L"435000.500"));
    // 35.25 - 1.5 = 33.75: the antenna height lowers H and leaves X and Y alone.
    EXPECT_EQ(row.sourceH, CString(L"33.750"));
}

TEST_F(ControlPointDialogTest, TypedLatitudeAndLongitudeAreProjectedOnTheProjectToTheMillimetre) {
    Known();
    Source(IDC_SOURCE_GEODETIC);
    driver.When(IDD_GEODETIC_INPUT, [](CDialog &d) {
        // Angles are typed as degrees, then two digits of minutes, then the seconds: 23.07591234
        // is 23°07'59.1234".
        TypeText(d, IDC_GEO_INPUT_B, L"23.07591234");
        // This is 113°30', half a degree west of the central meridian 114, which puts Y about 51
        // km below the false easting of 500000.
        TypeText(d, IDC_GEO_INPUT_L, L"113.30000000");
        TypeText(d, IDC_GEO_INPUT_H, L"50.5");
        Click(d, IDOK);
    });
    bool enabled = true;
    // The antenna dialog opens for typed coordinates too and has to be confirmed.
    Antenna(L"", IDC_SC_VERTICAL, &enabled);
    ControlPointRow row;
    ASSERT_TRUE(AddControlPoint(host, nullptr, row));
    EXPECT_FALSE(enabled); // typed coordinates carry no antenna
    // cs2cs +proj=tmerc +a=6378245 +rf=298.3 +lon_0=114 +k=1 +x_0=500000: 2559410.0058 448787.8104.
    EXPECT_EQ(row.sourceX, CString(L"2559410.006"));
    EXPECT_EQ(row.sourceY, CString(L"448787.810"));
    EXPECT_EQ(row.sourceH, CString(L"50.500"));
}

TEST_F(ControlPointDialogTest, EarthCentredCoordinatesAreProjectedWithoutADatumShift) {
    Known();
    Source(IDC_SOURCE_CARTESIAN);
    driver.When(IDD_CARTESIAN_INPUT, [](CDialog &d) {
        // cs2cs +proj=geocent +datum=WGS84 of 22.5 N 114 E, 50 m.
        TypeText(d, IDC_XYZ_X, L"-2397943.1412");
        TypeText(d, IDC_XYZ_Y, L"5385868.4770");
        TypeText(d, IDC_XYZ_Z, L"2425676.1128");
        Click(d, IDOK);
    });
    Antenna(L"", IDC_SC_VERTICAL);
    ControlPointRow row;
    ASSERT_TRUE(AddControlPoint(host, nullptr, row));
    EXPECT_TRUE(boxes.Shown().empty()); // all three non-zero: no question
    // cs2cs +proj=tmerc +a=6378245 +rf=298.3 +lon_0=114 of 22.5 N 114 E: 2489211.6830 500000.0000.
    EXPECT_EQ(row.sourceX, CString(L"2489211.683"));
    // 114 E is the central meridian itself, so Y is just the false easting.
    EXPECT_EQ(row.sourceY, CString(L"500000.000"));
    // The height above the WGS84 ellipsoid is taken over as it is; a shift to the project's
    // ellipsoid would alter it.
    EXPECT_EQ(row.sourceH, CString(L"50.000"));
}

TEST_F(ControlPointDialogTest, SlantAndPoleHeightsBecomeVerticalWithTheAntennaConstants) {
    struct Case {
        UINT kind;
        const wchar_t *typed;
        double vertical;
    } const cases[] = {
        // sqrt(1.2² - 0.1²) + 0.05; 2.0 + the pole offset 0.1 (the phase centre's height above the pole top)
        {IDC_SC_SLANT, L"1.2", 1.246},
        {IDC_SC_POLE, L"2.0", 2.100},
        {IDC_SC_VERTICAL, L"1.5", 1.5}};
    for (const Case &c : cases) {
        driver.When(IDD_SOURCE_COORD, [&](CDialog &d) {
            Click(d, c.kind);
            TypeText(d, IDC_SC_ANTENNA, c.typed);
            Click(d, IDOK);
        });
        CSourceCoordDlg dlg(host);
        // The source kind has to be set before DoModal, because it decides whether the antenna box
        // accepts input.
        dlg.SetInputKind(kSourceFromCurrent);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // For the slant case sqrt(1.44 - 0.01) + 0.05 = 1.245826, so the member already holds the
        // value rounded to the millimetre.
        EXPECT_DOUBLE_EQ(dlg.m_dAntennaHeight, c.vertical) << c.typed;
    }
    // A slant height within the antenna's radius has no vertical height: refused.
    driver.When(IDD_SOURCE_COORD, [&](CDialog &d) {
        Click(d, IDC_SC_SLANT);
        TypeText(d, IDC_SC_ANTENNA, L"0.05");
        Click(d, IDOK);
        // The refused height keeps the dialog open, so the script has to cancel it.
        Click(d, IDCANCEL);
    });
    CSourceCoordDlg dlg(host);
    dlg.SetInputKind(kSourceFromBase);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Shown().back().text, CString(L"数据错误！"));
}

TEST_F(ControlPointDialogTest, AZeroCoordinateIsQuestionedAndNoKeepsTheInputOpen) {
    driver.When(IDD_GEODETIC_INPUT, [&](CDialog &d) {
        TypeText(d, IDC_GEO_INPUT_L, L"113.3");
        // The answer is queued before the click, because the box comes up and is answered inside
        // Click.
        boxes.Answer(IDNO);
        Click(d, IDOK); // latitude 0: asked, No keeps it open
        boxes.Answer(IDYES);
        Click(d, IDOK);
    });
    CGeodeticInputDlg dlg(host);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"数据错误！"));
}

TEST_F(ControlPointDialogTest, TheCurrentSolutionAndTheLibraryGiveSourceCoordinates) {
    host.solution.dGaussX = 2558001.5;
    host.solution.dGaussY = 435001.25;
    host.solution.dGaussH = 30.0;
    Source(IDC_SOURCE_CURRENT);
    // Run on its own, this dialog hands over the solution's Gauss coordinates unchanged; no
    // antenna height is taken off at this step.
    CAddSourcePointDlg current(host);
    ASSERT_EQ(current.DoModal(), IDOK);
    EXPECT_EQ(current.m_nSourceKind, kSourceFromCurrent);
    EXPECT_DOUBLE_EQ(current.m_dX, 2558001.5);

    // A line starts with the point kind, 1 for a source point and 0 for a known one, followed by
    // name, x, y, h and code.
    root.WriteFile("job/job.lib", "1,S1,100.5,200.25,3.5,C\r\n0,K1,1,2,3,D\r\n");
    driver.When(IDD_COORD_LIBRARY, [](CDialog &d) {
        auto *list = static_cast<CListCtrl *>(d.GetDlgItem(IDC_POINT_LIB_LIST));
        EXPECT_EQ(list->GetItemCount(), 1); // source points only
        EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_POINT_LIB_LIST, 0));
        Click(d, IDOK);
    });
    Source(IDC_CP_PICK_LIBRARY);
    CAddSourcePointDlg library(host, &screen);
    ASSERT_EQ(library.DoModal(), IDOK);
    EXPECT_EQ(library.m_nSourceKind, kSourceFromLibrary);
    EXPECT_DOUBLE_EQ(library.m_dY, 200.25);
    EXPECT_DOUBLE_EQ(library.m_dH, 3.5);
}

TEST_F(ControlPointDialogTest, EditingTakesKnownAndSourcePointsFromTheLibrary) {
    root.WriteFile("job/job.lib", "1,S1,100.5,200.25,3.5,C\r\n0,K9,1,2,3,D\r\n");
    int opened = 0;
    // The library opens twice, once for each pick button, so it is scripted twice.
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        ++opened;
        EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_POINT_LIB_LIST, 0));
        Click(d, IDOK);
    });
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        ++opened;
        // Item 0 is a different point this time, since the list holds one kind of point: K9 for
        // the known pick, S1 for the source pick.
        EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_POINT_LIB_LIST, 0));
        Click(d, IDOK);
    });
    driver.When(IDD_EDIT_CONTROL_POINT, [](CDialog &d) {
        Click(d, IDC_CP_PICK_KNOWN);
        Click(d, IDC_CP_PICK_LIBRARY);
        Click(d, IDOK);
    });
    // Old values throughout, so each field checked below shows that a pick replaced it.
    ControlPointRow row{L"OLD", L"0", L"0", L"0", L"0", L"0", L"0"};
    ASSERT_TRUE(EditControlPoint(host, &screen, row));
    EXPECT_EQ(opened, 2);
    // The name follows the known point, not the source point S1 picked after it.
    EXPECT_EQ(row.name, CString(L"K9"));
    // Library values are written with three decimals, unlike the typed ones in the add dialog.
    EXPECT_EQ(row.knownX, CString(L"1.000"));
    EXPECT_EQ(row.sourceX, CString(L"100.500"));
    EXPECT_EQ(row.sourceH, CString(L"3.500"));
}

} // namespace
