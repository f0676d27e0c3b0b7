// Control pairs entered in Korvel's parameter solution (设置 → 求转换参数): a source point picked from the
// geodetic library comes out where PROJ projects it (plainly, through switched-on seven parameters but
// not the four parameters, and in the double stereographic projection); through the menu a pair is
// entered with the known point from the coordinate library and the source point from the geodetic
// library, changed with the edit dialog's "B" pick, and saved as the surveyor's control-point file; the
// current point and the base station come from the main frame, less their antenna height.
#include "KorvelLibraryTesting.h"
#include "KorvelProgramTest.h"
#include "KorvelTestJobs.h"
#include "ProjReference.h"
#include "common/ui/CommonResource.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Numbers.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CGeoLibraryDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {
namespace control_point_entry_test {

using korvel_test::KorvelProgram;
using platform::testing::Click;
using platform::testing::TypeText;

constexpr const char *kGeoLibrary = "SystemCF/Jobs/vemla/vemla.WGS";

using korvel_test::GaussJob;
using korvel_test::SevenAndFourParameterJob;

// Double stereographic on WGS84 about Calgary.
void StereographicJob(korvel::CCoordSysParam &p) {
    p.szdDa = 6378137.0;
    p.szdDf = 298.257223563;
    p.nTouYin = 4;
    p.szdCenter = -114.0;
    p.szdProjectLat = 51.0;
    p.szdTk = 0.9999;
    p.szlTx = 500000;
    p.szlTy = 1000000;
    p.nSevenPar = p.nDifang = p.nNiheMode = 0;
}

const char *const kGaussProj = "+proj=tmerc +lon_0=114 +x_0=500000 +a=6378245 +rf=298.3";

struct ProjCase {
    const char *what;
    void (*job)(korvel::CCoordSysParam &);
    const char *row;    // the geodetic library's line (packed latitude and longitude)
    double lat, lon, h; // the same in decimal degrees
    std::string proj;   // PROJ from longitude, latitude and height to the grid
};

const ProjCase kProjCases[] = {
    {"plain Gauss-Krueger", GaussJob, "G1,22.3215,113.5609,45.678,pt,\r\n", 22 + 32 / 60.0 + 15 / 3600.0,
     113 + 56 / 60.0 + 9 / 3600.0, 45.678, kGaussProj},
    {"seven parameters on, four parameters left out", SevenAndFourParameterJob,
     "G1,22.3215,113.5609,45.678,pt,\r\n", 22 + 32 / 60.0 + 15 / 3600.0, 113 + 56 / 60.0 + 9 / 3600.0, 45.678,
     std::string("+proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=helmert +x=-12.5 +y=135.8 "
                 "+z=70.25 +rx=0.8 +ry=-1.6 +rz=2.4 +s=4.5 +convention=coordinate_frame +step +inv "
                 "+proj=cart +a=6378245 +rf=298.3 +step ") +
         kGaussProj},
    {"double stereographic", StereographicJob, "C1,51.0815,-114.0412,1050.2,pt,\r\n",
     51 + 8 / 60.0 + 15 / 3600.0, -(114 + 4 / 60.0 + 12 / 3600.0), 1050.2,
     "+proj=sterea +lat_0=51 +lon_0=-114 +k=0.9999 +x_0=500000 +y_0=1000000 +ellps=WGS84"},
};

// PROJ's easting and northing of a position.
bool ProjGrid(const ProjCase &c, double *east, double *north) {
    char command[768];
    std::snprintf(command, sizeof command, "echo '%.12f %.12f %.4f 0' | cct -d 5 %s", c.lon, c.lat, c.h,
                  c.proj.c_str());
    return korvel_test::RunProj(command, east, north);
}

double Number(const CString &text) {
    return _wtof(text);
}

CString Text(CWnd &dlg, UINT id) {
    CString text;
    dlg.GetDlgItemText(int(id), text);
    return text;
}

// Takes a row of the geodetic library (Korvel's, or any the program opens under its number).
void PickGeoRow(CDialog &library, int row) {
    auto &dlg = dynamic_cast<CGeoLibraryDlg &>(library);
    ASSERT_LT(row, dlg.m_list.GetItemCount());
    ASSERT_TRUE(platform::testing::ChooseItem(dlg, dlg.m_list.GetDlgCtrlID(), row));
    Click(dlg, IDOK);
}

TEST_F(KorvelProgram, AGeodeticLibraryPointBecomesTheSourcePointPROJGives) {
    for (const ProjCase &c : kProjCases) {
        SCOPED_TRACE(c.what);
        c.job(m_frame->m_coordParam);
        m_frame->ApplyCoordSysParams();
        m_root.WriteFile(kGeoLibrary, c.row);
        double east = 0, north = 0;
        ASSERT_TRUE(ProjGrid(c, &east, &north));
        const double x = north, y = east; // for every projection kind

        platform::testing::ModalDriver driver;
        bool antennaEnabled = true;
        driver.When(IDD_KCP_ADD_KNOWN, [](CDialog &d) {
            TypeText(d, IDC_KCP_NAME, L"K1");
            TypeText(d, IDC_KCP_KNOWN_X, L"1000");
            TypeText(d, IDC_KCP_KNOWN_Y, L"2000");
            TypeText(d, IDC_KCP_KNOWN_H, L"30");
            Click(d, IDOK);
        });
        driver.When(IDD_KCP_ADD_SOURCE, [](CDialog &d) { Click(d, IDC_KCP_PICK); });
        driver.When(IDD_KORVEL_GEO_LIBRARY, [](CDialog &d) { PickGeoRow(d, 0); });
        driver.When(IDD_KCP_SOURCE_COORD, [&](CDialog &d) {
            antennaEnabled = d.GetDlgItem(IDC_KCP_SC_ANTENNA)->IsWindowEnabled() != FALSE;
            Click(d, IDOK);
        });
        FrameSolveHost host(*m_frame);
        geodesy::ControlRow row;
        ASSERT_TRUE(host.AddControlPair(m_frame, row));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_FALSE(antennaEnabled); // a library point carries no antenna height
        EXPECT_NEAR(Number(row[4]), x, 0.001) << row[4].GetString();
        EXPECT_NEAR(Number(row[5]), y, 0.001) << row[5].GetString();
        EXPECT_EQ(row[6], CString(FormatString(L"%.3f", c.h)));
    }
}

// The current point and the base station as the main frame holds them, less the antenna height entered
// for them; the antenna constants until a receiver identifies itself: a slant height (radius 0) adds
// 0.014, a pole height 0.106. The frame holds a fixed position (no epoch has come, so none has grown old).
TEST_F(KorvelProgram, TheCurrentPointAndTheBaseAreTheFramesLessTheirAntennaHeight) {
    CReceiverState &state = m_frame->GetReceiverState();
    state.nSolution = 10;
    state.dLat = 22.5;
    state.dLon = 114.0;
    state.dProjX = 2490001.5;
    state.dProjY = 493001.25;
    state.dProjH = 30.25;
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
    p.szdCenter = 114.0; // the job's zone is the position's
    p.szdBaseX = 2490100.125;
    p.szdBaseY = 493100.5;
    p.szdBaseH = 35.25;
    const struct {
        UINT way, kind;
        const wchar_t *antenna;
        const wchar_t *x, *y, *h;
    } cases[] = {
        {IDC_KCP_CURRENT, IDC_KCP_SC_VERTICAL, L"1.5", L"2490001.500", L"493001.250", L"28.750"},
        {IDC_KCP_BASE, IDC_KCP_SC_POLE, L"2.0", L"2490100.125", L"493100.500", L"33.144"},  // 35.25 - 2.106
        {IDC_KCP_BASE, IDC_KCP_SC_SLANT, L"1.2", L"2490100.125", L"493100.500", L"34.036"}, // 35.25 - 1.214
    };
    for (const auto &c : cases) {
        platform::testing::ModalDriver driver;
        driver.When(IDD_KCP_ADD_KNOWN, [](CDialog &d) {
            TypeText(d, IDC_KCP_NAME, L"K2");
            TypeText(d, IDC_KCP_KNOWN_X, L"2490000");
            TypeText(d, IDC_KCP_KNOWN_Y, L"493000");
            TypeText(d, IDC_KCP_KNOWN_H, L"30");
            Click(d, IDOK);
        });
        driver.When(IDD_KCP_ADD_SOURCE, [&](CDialog &d) { Click(d, c.way); });
        driver.When(IDD_KCP_SOURCE_COORD, [&](CDialog &d) {
            Click(d, c.kind);
            TypeText(d, IDC_KCP_SC_ANTENNA, c.antenna);
            Click(d, IDOK);
        });
        FrameSolveHost host(*m_frame);
        geodesy::ControlRow row;
        ASSERT_TRUE(host.AddControlPair(m_frame, row)) << c.antenna;
        EXPECT_EQ(row[4], CString(c.x));
        EXPECT_EQ(row[5], CString(c.y));
        EXPECT_EQ(row[6], CString(c.h)) << c.antenna;
    }
}

TEST_F(KorvelProgram, AControlPairIsEnteredAndEditedByLibraryPicksAndSavedAsTheControlPointFile) {
    GaussJob(m_frame->m_coordParam);
    m_frame->ApplyCoordSysParams();
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.lib", "0,K7,2490000.125,493000.500,12.250,pt\r\n");
    m_root.WriteFile(kGeoLibrary, std::string(kProjCases[0].row) + "G2,22.3300,113.5700,50.5,pt,\r\n");
    double east1 = 0, north1 = 0, east2 = 0, north2 = 0;
    ASSERT_TRUE(ProjGrid(kProjCases[0], &east1, &north1));
    ProjCase second = kProjCases[0];
    second.lat = 22.55;
    second.lon = 113.95;
    ASSERT_TRUE(ProjGrid(second, &east2, &north2));

    platform::testing::ModalDriver driver;
    std::vector<CString> shownSource;
    geodesy::ControlRow added, edited;
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        auto &solve = dynamic_cast<CSolveParamDlg &>(d);
        // Every button of the list lies on the landscape screen.
        CRect screen;
        m_frame->GetClientRect(&screen);
        m_frame->ClientToScreen(&screen);
        for (int id : {IDC_KSP_ADD, IDC_KSP_DELETE, IDC_KSP_EDIT, IDC_KSP_TOGGLE_USE, IDC_KSP_OPEN,
                       IDC_KSP_SAVE, IDC_KSP_SETTINGS, IDC_KSP_APPLY, IDC_KSP_CANCEL}) {
            CRect button;
            d.GetDlgItem(id)->GetWindowRect(&button);
            EXPECT_TRUE(button.left >= screen.left && button.right <= screen.right &&
                        button.top >= screen.top && button.bottom <= screen.bottom)
                << id << ": " << button.top << ".." << button.bottom;
        }
        driver.When(IDD_KCP_ADD_KNOWN, [&](CDialog &known) {
            driver.When(IDD_KORVEL_COORD_LIBRARY,
                        [](CDialog &library) { korvel_test::PickLibraryRow(library, 0); });
            Click(known, IDC_KCP_PICK);
            Click(known, IDOK);
        });
        driver.When(IDD_KCP_ADD_SOURCE, [](CDialog &source) { Click(source, IDC_KCP_PICK); });
        driver.When(IDD_KORVEL_GEO_LIBRARY, [](CDialog &library) { PickGeoRow(library, 0); });
        driver.When(IDD_KCP_SOURCE_COORD, [&](CDialog &coords) {
            shownSource = {Text(coords, IDC_KCP_SC_X), Text(coords, IDC_KCP_SC_Y),
                           Text(coords, IDC_KCP_SC_H)};
            Click(coords, IDOK);
        });
        Click(d, IDC_KSP_ADD);
        ASSERT_EQ(solve.Rows().size(), 1u);
        added = solve.Rows()[0];

        // The edit dialog shows the pair; "B" takes the second geodetic point as its source point.
        driver.When(IDD_KCP_EDIT, [&](CDialog &edit) {
            EXPECT_EQ(Text(edit, IDC_KCP_NAME), CString(L"K7"));
            EXPECT_EQ(Text(edit, IDC_KCP_SOURCE_X), added[4]);
            driver.When(IDD_KORVEL_GEO_LIBRARY, [](CDialog &library) { PickGeoRow(library, 1); });
            Click(edit, IDC_KCP_PICK);
            Click(edit, IDOK);
        });
        ASSERT_TRUE(platform::testing::ChooseItem(d, IDC_KSP_LIST, 0));
        Click(d, IDC_KSP_EDIT);
        edited = solve.Rows()[0];
        // 应用 saves the changed list first and stays; the next 应用 ends.
        driver.When(common::IDD_FILE_SAVE, [](CDialog &save) {
            TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"pairs");
            Click(save, IDOK);
        });
        Click(d, IDC_KSP_APPLY);
        Click(d, IDC_KSP_APPLY);
    });
    ASSERT_TRUE(Choose(ID_SOLVE_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());

    // Added: the known point as the library holds it, the source point where PROJ puts the first
    // geodetic point, its height unchanged.
    ASSERT_EQ(shownSource.size(), 3u);
    EXPECT_NEAR(Number(shownSource[0]), north1, 0.001);
    EXPECT_NEAR(Number(shownSource[1]), east1, 0.001);
    EXPECT_DOUBLE_EQ(Number(shownSource[2]), 45.678);
    EXPECT_EQ(added[0], CString(L"K7"));
    EXPECT_EQ(added[1], CString(L"2490000.125"));
    EXPECT_EQ(added[2], CString(L"493000.500"));
    EXPECT_EQ(added[3], CString(L"12.250"));
    EXPECT_EQ(added[4], shownSource[0]);
    EXPECT_EQ(added[5], shownSource[1]);
    EXPECT_EQ(added[6], CString(L"45.678"));
    // Edited: the second geodetic point, its height taken over.
    EXPECT_EQ(edited[0], CString(L"K7"));
    EXPECT_NEAR(Number(edited[4]), north2, 0.001);
    EXPECT_NEAR(Number(edited[5]), east2, 0.001);
    EXPECT_DOUBLE_EQ(Number(edited[6]), 50.5);

    // The control-point file holds the source point as latitude and longitude again on the job's
    // projection: the second geodetic point (to a millimetre's worth of arc).
    const std::string cot = m_root.ReadFile("SystemCF/Jobs/vemla/pairs.cot");
    char name[16] = {};
    double knownX = 0, knownY = 0, knownH = 0, lat = 0, lon = 0, h = 0;
    ASSERT_EQ(std::sscanf(cot.c_str(), "%15[^,],%lf,%lf,%lf,%lf,%lf,%lf", name, &knownX, &knownY, &knownH,
                          &lat, &lon, &h),
              7)
        << cot;
    EXPECT_STREQ(name, "K7");
    EXPECT_DOUBLE_EQ(knownX, 2490000.125);
    EXPECT_NEAR(lat, 22.33, 1e-8);
    EXPECT_NEAR(lon, 113.57, 1e-8);
    EXPECT_DOUBLE_EQ(h, 50.5);
}

// A control-point file holds its source points as latitude and longitude: on a double stereographic job
// opened into 求转换参数 each lands where PROJ's projection of the job puts it, and saved again it keeps the
// latitude and longitude it had (not those of a Gauss-Krueger grid at the job's meridian).
TEST_F(KorvelProgram, AControlPointFilesLatitudeAndLongitudeAreTheJobsProjectionOfThePlace) {
    const ProjCase &c = kProjCases[2];
    c.job(m_frame->m_coordParam);
    m_frame->ApplyCoordSysParams();
    m_root.WriteFile("SystemCF/Jobs/vemla/pairs.cot", "A,5680000.000,490000.000,1040.000,51.0815,-114.0412,"
                                                      "1050.200,0,0,Y,Y,\r\n");
    double east = 0, north = 0;
    ASSERT_TRUE(ProjGrid(c, &east, &north));
    platform::testing::ModalDriver driver;
    geodesy::ControlRow opened;
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        auto &solve = dynamic_cast<CSolveParamDlg &>(d);
        driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
            TypeText(open, common::KorvelFileDialogs().openPathEdit, L"\\SystemCF\\Jobs\\vemla\\pairs.cot");
            Click(open, IDOK);
        });
        Click(d, IDC_KSP_OPEN);
        ASSERT_EQ(solve.Rows().size(), 1u);
        opened = solve.Rows()[0];
        driver.When(common::IDD_FILE_SAVE, [](CDialog &save) {
            TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"back");
            Click(save, IDOK);
        });
        Click(d, IDC_KSP_SAVE);
        Click(d, IDC_KSP_CANCEL);
    });
    m_boxes->Answer(IDOK);
    ASSERT_TRUE(Choose(ID_SOLVE_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_NEAR(Number(opened[4]), north, 0.001) << opened[4].GetString();
    EXPECT_NEAR(Number(opened[5]), east, 0.001) << opened[5].GetString();
    const std::string cot = m_root.ReadFile("SystemCF/Jobs/vemla/back.cot");
    char name[16] = {};
    double knownX = 0, knownY = 0, knownH = 0, lat = 0, lon = 0, h = 0;
    ASSERT_EQ(std::sscanf(cot.c_str(), "%15[^,],%lf,%lf,%lf,%lf,%lf,%lf", name, &knownX, &knownY, &knownH,
                          &lat, &lon, &h),
              7)
        << cot;
    EXPECT_NEAR(lat, 51.0815, 1e-8) << cot;
    EXPECT_NEAR(lon, -114.0412, 1e-8) << cot;
}

} // namespace control_point_entry_test
} // namespace
