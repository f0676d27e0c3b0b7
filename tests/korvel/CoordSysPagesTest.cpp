// Korvel's coordinate-system pages and the parameter warning tips: the parameter view from 坐标系统, its
// projection entry for each of the five kinds checked against PROJ's cs2cs (a point within 1 mm), the
// seven-parameter entry with its units and the base station recomputed into its grid fields; the ellipsoid
// table as ruled; the tips' conditions at their boundaries, each shown once until confirmed.
#include "KorvelSimTest.h"
#include "korvel/shell/CCoordSysDlgs.h"
#include "korvel/shell/CKorvelParamViewDlg.h"
#include "korvel/shell/CWarnTipDlgs.h"
#include "korvel/shell/EllipsoidTable.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using KorvelPages = korvel_test::KorvelTicked;

// East and north of a point by PROJ (cs2cs from geographic on the same ellipsoid).
bool Proj(const std::string &projection, double a, double rf, double lon, double lat, double *east,
          double *north) {
    // Both sides name the same ellipsoid through a and rf, so no datum shift enters and only the
    // projection is compared. cs2cs reads the longitude first, and the doubled percent sign leaves
    // a plain %.5f for its own output format.
    char command[768];
    std::snprintf(
        command, sizeof command,
        "echo '%.10f %.10f' | cs2cs -f %%.5f +proj=longlat +a=%.4f +rf=%.10f +no_defs +to %s +a=%.4f "
        "+rf=%.10f +units=m +no_defs",
        lon, lat, a, rf, projection.c_str(), a, rf);
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return false;
    // popen succeeds as soon as the shell starts, even where cs2cs isn't installed. In that case
    // nothing arrives on the pipe, fgets returns null and the function reports false.
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    // Both numbers must parse. An error word from cs2cs in place of a figure also gives false, so
    // callers assert the result before they use east and north.
    return read && std::sscanf(line, "%lf %lf", east, north) == 2;
}

TEST(KorvelEllipsoids, OneTableWithThePublishedFiguresWhereTheListsDiffer) {
    const auto &table = korvel::BuildEllipsoidTable();
    ASSERT_EQ(table.size(), 45u);
    // Rows are picked by index, so inserting or reordering ellipsoids breaks this test. Row 44,
    // the last of the 45, is the user-defined one and starts with the same figures as row 0.
    const struct {
        int row;
        const wchar_t *name;
        double a, rf;
    } rows[] = {
        {0, L"北京-54", 6378245.0, 298.3},          {2, L"WGS-84", 6378137.0, 298.257223563},
        {7, L"clarke-1880", 6378249.145, 293.4663}, {24, L"delamber", 6376428.0, 311.5},
        {38, L"maupertius", 6397300.0, 191.0},      {40, L"plessis", 6376523.0, 308.6409971},
        {43, L"sphere", 6370997.0, 298.257},        {44, L"用户自定义", 6378245.0, 298.3},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(CString(table[std::size_t(r.row)].name), CString(r.name)) << r.row;
        // Exact comparison is intended: the table must hold the same decimal figures, not values
        // recomputed from another axis or rounded.
        EXPECT_EQ(table[std::size_t(r.row)].a, r.a) << r.row;
        EXPECT_EQ(table[std::size_t(r.row)].invFlat, r.rf) << r.row;
    }
    // Plessis: b 6355863 m.
    EXPECT_NEAR(6376523.0 * (1.0 - 1.0 / 308.6409971), 6355863.0, 0.001);
}

// One row holds what is typed on the page and, separately, what must come out of it. Packed "2.12"
// means 2 degrees 12 minutes and is expected as lon0 2.2; "48.30" is expected as lat0 48.5.
struct ProjectionCase {
    int ellipsoid;
    const wchar_t *axis, *flattening; // typed for the user-defined row only
    int kind;
    const wchar_t *meridian, *latitude; // packed
    // The meaning depends on the kind: for 0 to 2, tx is added to the northing and ty to the
    // easting; for 3 and 4, tx belongs to the easting and ty to the northing.
    int tx, ty;
    double a, rf, lon0, lat0, k;
    double lon, lat;
};

// Each case goes through the menu, the parameter view and the setup dialog, then checks three
// results: the stored parameters, the job file and a projected point. The handlers are registered
// before Choose, because the dialogs open and close inside that call.
TEST_F(KorvelPages, EachProjectionKindSetOnThePageProjectsAsProjDoes) {
    const ProjectionCase cases[] = {
        {0, nullptr, nullptr, 0, L"117", L"0", 0, 500000, 6378245.0, 298.3, 117.0, 0.0, 1.0, 116.4, 39.9},
        {2, nullptr, nullptr, 1, L"123", L"0", 0, 500000, 6378137.0, 298.257223563, 123.0, 0.0, 0.9996, 121.5,
         31.2},
        {7, nullptr, nullptr, 2, L"30", L"0", 100, 200000, 6378249.145, 293.4663, 30.0, 0.0, 1.0, 31.25,
         -26.2},
        {24, nullptr, nullptr, 0, L"3", L"0", 0, 500000, 6376428.0, 311.5, 3.0, 0.0, 1.0, 2.0, 45.0},
        {40, nullptr, nullptr, 3, L"2.12", L"48.30", 600000, 200000, 6376523.0, 308.6409971, 2.2, 48.5,
         0.99975, 2.35, 48.8},
        {44, L"6378137", L"298.257223563", 4, L"-114", L"51", 500000, 1000000, 6378137.0, 298.257223563,
         -114.0, 51.0, 0.99975, -114.03, 51.15},
    };
    for (const ProjectionCase &c : cases) {
        platform::testing::ModalDriver driver;
        CString kindShown, datumShown;
        driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
            auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
            // The setup dialog opens from this click and is answered by the other handler. The
            // labels are read afterwards, so they must already show the new entry.
            platform::testing::Click(view.m_projectionPage, IDC_KPV_SET);
            view.m_projectionPage.GetDlgItemText(1044, kindShown);
            view.m_projectionPage.GetDlgItemText(1033, datumShown);
            // The view is cancelled, yet the parameters are expected in the frame and in the file:
            // confirming the setup dialog is what stores them.
            platform::testing::Click(dlg, IDCANCEL);
        });
        driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
            platform::testing::ChooseItem(dlg, IDC_PS_ELLIPSOID, c.ellipsoid);
            // Only the user-defined row opens the axis and flattening for typing. Its typed
            // figures differ from the table's defaults for that row, so the projected point would
            // be off if they were ignored.
            if (c.axis) {
                EXPECT_TRUE(dlg.GetDlgItem(IDC_PS_AXIS)->IsWindowEnabled());
                platform::testing::TypeText(dlg, IDC_PS_AXIS, c.axis);
                platform::testing::TypeText(dlg, IDC_PS_FLATTENING, c.flattening);
            } else {
                EXPECT_FALSE(dlg.GetDlgItem(IDC_PS_AXIS)->IsWindowEnabled());
            }
            platform::testing::ChooseItem(dlg, IDC_PS_KIND, c.kind);
            // Kinds 0 and 1 have no latitude to enter. The comparison with FALSE turns the BOOL
            // into a bool, so that it can be compared with the condition.
            EXPECT_EQ(dlg.GetDlgItem(IDC_PS_LATITUDE)->IsWindowEnabled() != FALSE, c.kind >= 2);
            platform::testing::TypeText(dlg, IDC_PS_MERIDIAN, c.meridian);
            platform::testing::TypeText(dlg, IDC_PS_LATITUDE, c.latitude);
            platform::testing::TypeText(dlg, IDC_PS_TX, CString(std::to_wstring(c.tx).c_str()));
            platform::testing::TypeText(dlg, IDC_PS_TY, CString(std::to_wstring(c.ty).c_str()));
            platform::testing::Click(dlg, IDOK);
        });
        ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
        EXPECT_TRUE(driver.Unexpected().empty());
        const korvel::CCoordSysParam &p = m_frame->m_coordParam;
        EXPECT_EQ(p.nTouYin, c.kind);
        EXPECT_EQ(p.szDatum, CString(korvel::BuildEllipsoidTable()[std::size_t(c.ellipsoid)].name));
        EXPECT_EQ(datumShown, p.szDatum);
        EXPECT_EQ(kindShown, CString(korvel::ProjectionKindText(c.kind)));
        // No case types a scale, so k shows what the chosen kind sets by itself: 1 for kinds 0 and
        // 2, 0.9996 for kind 1, 0.99975 for kinds 3 and 4.
        EXPECT_NEAR(p.szdTk, c.k, 1e-12);
        EXPECT_NEAR(p.szdCenter, c.lon0, 1e-9);
        EXPECT_NEAR(p.szdProjectLat, c.lat0, 1e-9);
        EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva").find("nTouYin=" + std::to_string(c.kind)),
                  std::string::npos);

        double x = 0, y = 0, east = 0, north = 0;
        // The latitude goes in before the longitude, both in decimal degrees, unlike the packed
        // text typed on the page.
        m_frame->m_transform.ProjectForward(c.kind, c.lat, c.lon, x, y);
        char projection[256];
        if (c.kind <= 2) {
            // PROJ's x_0 is the false easting, so ty goes there and tx goes to y_0. In the third
            // case that is x_0=200000 and y_0=100. The results cross over in the same way: x is
            // compared with north and y with east.
            std::snprintf(projection, sizeof projection,
                          "+proj=tmerc +lat_0=0 +lon_0=%.9f +k=%.6f +x_0=%d +y_0=%d", c.lon0, c.k, c.ty,
                          c.tx);
            ASSERT_TRUE(Proj(projection, c.a, c.rf, c.lon, c.lat, &east, &north));
            EXPECT_NEAR(x, north, 0.001) << c.kind;
            EXPECT_NEAR(y, east, 0.001) << c.kind;
        } else {
            // Here nothing crosses over: tx is x_0 and x is the easting. Kind 3 matches PROJ's
            // stere and kind 4 its sterea; the two differ on an ellipsoid, so swapping them would
            // fail the 1 mm check.
            std::snprintf(projection, sizeof projection,
                          "+proj=%s +lat_0=%.9f +lon_0=%.9f +k_0=%.6f +x_0=%d +y_0=%d",
                          c.kind == 3 ? "stere" : "sterea", c.lat0, c.lon0, c.k, c.tx, c.ty);
            ASSERT_TRUE(Proj(projection, c.a, c.rf, c.lon, c.lat, &east, &north));
            EXPECT_NEAR(x, east, 0.001) << c.kind;
            EXPECT_NEAR(y, north, 0.001) << c.kind;
        }
    }
}

TEST_F(KorvelPages, AnUnknownEllipsoidKeepsItsFiguresAndCancelChangesNothing) {
    // This name is not in the ellipsoid table, so the dialog cannot find a row for it. It stays on
    // row 0 but must show the job's own axis, 6378388, and not that row's 6378245.
    m_frame->m_coordParam.szDatum = L"Hayford-local";
    m_frame->m_coordParam.szdDa = 6378388.0;
    m_frame->m_coordParam.szdDf = 297.0;
    const std::string before = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    platform::testing::ModalDriver driver;
    int row = -1;
    CString axis, scale;
    driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
        row = dynamic_cast<CProjectionSetupDlg &>(dlg).m_nEllipsoid;
        dlg.GetDlgItemText(IDC_PS_AXIS, axis);
        // Changing the kind fills in the scale 0.9996, which also gives Cancel something to
        // discard before the job file is compared.
        platform::testing::ChooseItem(dlg, IDC_PS_KIND, 1);
        dlg.GetDlgItemText(IDC_PS_SCALE, scale);
        platform::testing::Click(dlg, IDCANCEL);
    });
    CProjectionSetupDlg dlg(m_frame->m_coordParam, m_frame);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(axis, CString(L"6378388"));
    EXPECT_EQ(scale, CString(L"0.9996"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva"), before);
}

TEST_F(KorvelPages, SevenParametersAreStoredInRadiansAndTheBaseGoesToItsGridFields) {
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
    // Packed figures again: 31.12 is 31 degrees 12 minutes, and 121.30 below is 121 degrees 30
    // minutes, or 121.5. PROJ is given the decimal values further down.
    p.szdBaseLat = 31.12; // packed: 31.2 degrees
    p.szdBaseLon = 121.30;
    p.szdBaseHgt = 10.0;
    p.szdBasePX = -2850000.0; // earth-centred, not touched
    p.nTouYin = 0;
    p.szdCenter = 120.0;
    p.szdTk = 1.0;
    p.szlTx = 0;
    p.szlTy = 500000;
    m_frame->ApplyCoordSysParams();
    m_frame->ClearTipAcknowledged(CMainFrame::TipRotation);
    platform::testing::ModalDriver driver;
    CString shown;
    driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
        auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
        platform::testing::Click(view.m_sevenParamPage, IDC_KPV_SET);
        // The page shows the rotation in seconds again, 2.500000, although the parameter behind it
        // is kept in radians.
        view.m_sevenParamPage.GetDlgItemText(1055, shown);
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_SEVEN_PARAM, [&](CDialog &dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(IDC_SP_DX)->IsWindowEnabled());
        platform::testing::Click(dlg, IDC_SP_ENABLE);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_SP_DX)->IsWindowEnabled());
        platform::testing::TypeText(dlg, IDC_SP_DX, L"0");
        platform::testing::TypeText(dlg, IDC_SP_WX, L"2.5");
        platform::testing::TypeText(dlg, IDC_SP_DK, L"3");
        platform::testing::TypeText(dlg, IDC_SP_DY, L"x");
        // The answer must be queued before the click that raises the message box. The dialog then
        // stays open, so the corrected DY and the second OK go to the same dialog; exactly one box
        // is expected in all.
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK); // refused: not a number
        platform::testing::TypeText(dlg, IDC_SP_DY, L"0");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(p.nSevenPar, 1);
    // Seconds become radians through pi / 648000, so 2.5 is stored as about 1.212e-5. The scale is
    // typed in parts per million, so 3 is stored as 3e-6.
    EXPECT_DOUBLE_EQ(p.szdWx, 2.5 * 4.848136811095216e-06);
    EXPECT_DOUBLE_EQ(p.szddK, 3e-6);
    EXPECT_EQ(shown, CString(L"2.500000"));
    EXPECT_EQ(p.szdBasePX, -2850000.0);

    // A shift alone: the base's grid position is WGS84 31.2 N 121.5 E, 10 m, moved by the shift onto the
    // job's ellipsoid and projected: PROJ's datum shift and Gauss-Krueger within 1 mm (cs2cs passes the
    // height through unchanged, so only x and y are compared).
    driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
        platform::testing::Click(dynamic_cast<CKorvelParamViewDlg &>(dlg).m_sevenParamPage, IDC_KPV_SET);
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_SEVEN_PARAM, [&](CDialog &dlg) {
        // The enable box is not clicked again, since the parameters are already on. The rotation
        // of 2.5 and the scale of 3 from the first entry have to be overwritten with zero, or the
        // result would not be a pure shift.
        for (auto [id, text] : {std::pair{IDC_SP_DX, L"100"},
                                {IDC_SP_DY, L"-50"},
                                {IDC_SP_DZ, L"20"},
                                {IDC_SP_WX, L"0"},
                                {IDC_SP_WY, L"0"},
                                {IDC_SP_WZ, L"0"},
                                {IDC_SP_DK, L"0"}})
            platform::testing::TypeText(dlg, int(id), text);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    char command[512];
    // The signs are opposite to the typed 100, -50, 20: the job's shift leads from WGS84 to its
    // own ellipsoid, while towgs84 describes the way back to WGS84.
    std::snprintf(
        command, sizeof command,
        "echo '121.5 31.2 10' | cs2cs -f %%.5f +proj=longlat +ellps=WGS84 +towgs84=0,0,0 +no_defs +to "
        "+proj=tmerc +lat_0=0 +lon_0=120 +k=1 +x_0=500000 +y_0=0 +a=%.4f +rf=%.10f "
        "+towgs84=-100,50,-20 +units=m +no_defs",
        p.szdDa, p.szdDf);
    FILE *pipe = popen(command, "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    double east = 0, north = 0, height = 0;
    ASSERT_TRUE(read && std::sscanf(line, "%lf %lf %lf", &east, &north, &height) == 3) << line;
    EXPECT_NEAR(p.szdBaseX, north, 0.001);
    EXPECT_NEAR(p.szdBaseY, east, 0.001);
    EXPECT_EQ(p.szdSx0, p.szdBaseX);
}

// The tips: each case sets the job's parameters and the live state, ticks once and looks for the tip.
TEST_F(KorvelPages, TheTipsAreDueAtTheirBoundariesAndShownOnceUntilConfirmed) {
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
    // Ticks once and reports whether the tip of this kind opened. An open tip is confirmed and its
    // acknowledgement cleared again; otherwise a confirmed tip would stay away and the next case
    // that expects one would fail.
    auto due = [&](int kind) {
        Tick();
        CWnd *tip = m_frame->GetTip(kind);
        if (!tip)
            return false;
        platform::testing::Click(*tip, IDOK);
        EXPECT_EQ(m_frame->GetTip(kind), nullptr);
        m_frame->ClearTipAcknowledged(kind);
        return true;
    };
    // The scale may lie from 0.95 to 1.05, limits included; 0.9499 and 1.0501 are outside. Zero
    // raises the tip but -1 does not, and with the switch off even 2.0 passes.
    const struct {
        int on;
        double scale;
        bool tip;
    } scales[] = {{1, 0.95, false}, {1, 1.05, false}, {1, 0.9499, true}, {1, 1.0501, true},
                  {1, -1.0, false}, {0, 2.0, false},  {1, 0.0, true}};
    for (const auto &c : scales) {
        p.nDifang = c.on;
        p.szdCk1 = c.scale;
        EXPECT_EQ(due(CMainFrame::TipScale), c.tip) << c.scale;
    }
    p.nDifang = 0;
    // The limit of 0.00028 radians, about 58 seconds, is itself still allowed. The size counts and
    // not the sign, and one axis beyond the limit is enough.
    const struct {
        int on;
        double wx, wz;
        bool tip;
    } rotations[] = {
        {1, 0.00028, 0, false}, {1, 0.000281, 0, true}, {1, 0, -0.000281, true}, {0, 0.01, 0, false}};
    for (const auto &c : rotations) {
        p.nSevenPar = c.on;
        p.szdWx = c.wx;
        p.szdWz = c.wz;
        EXPECT_EQ(due(CMainFrame::TipRotation), c.tip) << c.wx << " " << c.wz;
    }
    p.nSevenPar = 0;
    CReceiverState &s = m_frame->GetReceiverState();
    // A difference of exactly 5 degrees is allowed and 5.1 is not, on either side of the meridian:
    // 105 against 111 also counts. Solution 1 raises no tip, nor does the western longitude -120
    // against -114.
    const struct {
        double lon, center;
        int solution;
        bool tip;
    } meridians[] = {{120.0, 115.0, 2, false},
                     {120.0, 114.9, 2, true},
                     {120.0, 114.9, 1, false},
                     {-120.0, -114.0, 5, false},
                     {105.0, 111.0, 5, true}};
    for (const auto &c : meridians) {
        s.dLon = c.lon;
        p.szdCenter = c.center;
        s.nSolution = c.solution;
        EXPECT_EQ(due(CMainFrame::TipMeridian), c.tip) << c.lon << " " << c.center;
    }

    // Shown once: a second tick opens no second tip; confirmed, it stays away until its parameters are
    // stored again.
    Tick();
    // The last meridian case left its values in place and its acknowledgement cleared, so the tick
    // just before opens this tip without further setup.
    CWnd *first = m_frame->GetTip(CMainFrame::TipMeridian);
    ASSERT_NE(first, nullptr);
    Tick();
    EXPECT_EQ(m_frame->GetTip(CMainFrame::TipMeridian), first);
    platform::testing::Click(*first, IDOK);
    Tick();
    EXPECT_EQ(m_frame->GetTip(CMainFrame::TipMeridian), nullptr);
    EXPECT_TRUE(m_frame->IsTipAcknowledged(CMainFrame::TipMeridian));
    // Clearing the acknowledgement by hand takes the place of storing the parameters anew. The
    // condition itself has not changed, so the next tick must open the tip again.
    m_frame->ClearTipAcknowledged(CMainFrame::TipMeridian);
    Tick();
    EXPECT_NE(m_frame->GetTip(CMainFrame::TipMeridian), nullptr);
    platform::testing::Click(*m_frame->GetTip(CMainFrame::TipMeridian), IDOK);
    s.dLon = 0.0;
    Tick();

    // The base tips: the identifier first (its text names the change), the move after it; none while the
    // network module works with a VRS or NTRIP server.
    const struct {
        int moduleType, workMode;
        bool tip;
    } links[] = {{0, 1, true}, {1, 0, true}, {1, 1, false}, {1, 2, false}};
    // Only module type 1 together with work mode 1 or 2 holds the tips back. Type 0 with mode 1
    // and type 1 with mode 0 still show them, so both settings have to be considered together.
    for (const auto &c : links) {
        m_frame->m_systemParam.nModuleType = c.moduleType;
        m_frame->m_systemParam.moduleSettings.nWorkMode = c.workMode;
        // Reports both changes at once, afresh for each row. This brings the identifier tip back
        // in the second row although it was confirmed in the first.
        m_frame->SetBaseChange(TRUE, TRUE, L"新旧基站距离:12.345");
        Tick();
        CWnd *idTip = m_frame->GetTip(CMainFrame::TipBaseId);
        EXPECT_EQ(idTip != nullptr, c.tip) << c.moduleType << " " << c.workMode;
        // While the identifier tip is open the move must wait, and in the rows without tips
        // neither may appear, so this holds for every row.
        EXPECT_EQ(m_frame->GetTip(CMainFrame::TipBaseMoved), nullptr);
        if (!idTip)
            continue;
        CString text;
        idTip->GetDlgItemText(IDC_BASE_ID_TEXT, text);
        EXPECT_EQ(text, CString(L"新旧基站距离:12.345"));
        platform::testing::Click(*idTip, IDOK);
        // Confirming the identifier tip does not open the next one by itself; the move tip comes
        // with the following tick. One more tick after its confirmation must open nothing.
        Tick();
        CWnd *movedTip = m_frame->GetTip(CMainFrame::TipBaseMoved);
        ASSERT_NE(movedTip, nullptr);
        platform::testing::Click(*movedTip, IDOK);
        Tick();
        EXPECT_EQ(m_frame->GetTip(CMainFrame::TipBaseMoved), nullptr);
    }
}

} // namespace
