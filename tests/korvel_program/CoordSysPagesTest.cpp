// Korvel's coordinate-system pages and the parameter warning tips: the parameter view from 坐标系统, its
// projection entry for each of the five kinds checked against PROJ's cs2cs (a point within 1 mm), the
// seven-parameter entry with its units and the base station recomputed into its grid fields; the ellipsoid
// table as ruled; the tips' conditions at their boundaries, each shown once until confirmed.
#include "KorvelSimTest.h"
#include "WalkCapture.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/coordsys/CCoordSysDlgs.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/frame/CNewJobDlg.h"
#include "korvel/frame/CWarnTipDlgs.h"
#include "korvel/job/EllipsoidTable.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/DialogInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using KorvelPages = korvel_test::KorvelTicked;

// The parameter view closed as the surveyor closes it: the close box of its title bar.
void CloseByItsTitleBar(CDialog &view) {
    EXPECT_TRUE(platform::testing::TapTitleBarClose(view));
    platform::testing::ProcessEvents();
}

// East and north of a point by PROJ (cs2cs from geographic on the same ellipsoid).
bool Proj(const std::string &projection, double a, double rf, double lon, double lat, double *east,
          double *north) {
    char command[768];
    std::snprintf(
        command, sizeof command,
        "echo '%.10f %.10f' | cs2cs -f %%.5f +proj=longlat +a=%.4f +rf=%.10f +no_defs +to %s +a=%.4f "
        "+rf=%.10f +units=m +no_defs",
        lon, lat, a, rf, projection.c_str(), a, rf);
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read && std::sscanf(line, "%lf %lf", east, north) == 2;
}

TEST(KorvelEllipsoids, OneTableWithThePublishedFiguresWhereTheListsDiffer) {
    const auto &table = korvel::BuildEllipsoidTable();
    ASSERT_EQ(table.size(), 45u);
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
        EXPECT_EQ(table[std::size_t(r.row)].a, r.a) << r.row;
        EXPECT_EQ(table[std::size_t(r.row)].invFlat, r.rf) << r.row;
    }
    // Plessis: b 6355863 m.
    EXPECT_NEAR(6376523.0 * (1.0 - 1.0 / 308.6409971), 6355863.0, 0.001);
}

struct ProjectionCase {
    int ellipsoid;
    const wchar_t *axis, *flattening; // typed for the user-defined row only
    int kind;
    const wchar_t *meridian, *latitude; // packed
    int tx, ty;
    double a, rf, lon0, lat0, k;
    double lon, lat;
};

// The frame's projection of the case's point against PROJ's, within 1 mm: x the northing and y the
// easting for every kind. The X constant is the false northing of the Gauss-Krueger kinds and the false
// easting of the stereographic ones.
void ExpectProjectsAsProj(CMainFrame &frame, const ProjectionCase &c) {
    double x = 0, y = 0, east = 0, north = 0;
    frame.m_transform.ProjectForward(c.kind, c.lat, c.lon, x, y);
    char projection[256];
    if (c.kind <= 2)
        std::snprintf(projection, sizeof projection,
                      "+proj=tmerc +lat_0=%.9f +lon_0=%.9f +k=%.6f +x_0=%d +y_0=%d", c.lat0, c.lon0, c.k,
                      c.ty, c.tx);
    else
        std::snprintf(projection, sizeof projection,
                      "+proj=%s +lat_0=%.9f +lon_0=%.9f +k_0=%.6f +x_0=%d +y_0=%d",
                      c.kind == 3 ? "stere" : "sterea", c.lat0, c.lon0, c.k, c.tx, c.ty);
    ASSERT_TRUE(Proj(projection, c.a, c.rf, c.lon, c.lat, &east, &north));
    EXPECT_NEAR(x, north, 0.001) << c.kind;
    EXPECT_NEAR(y, east, 0.001) << c.kind;
}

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
            platform::testing::Click(view.m_projectionPage, IDC_KPV_SET);
            view.m_projectionPage.GetDlgItemText(1044, kindShown);
            view.m_projectionPage.GetDlgItemText(1033, datumShown);
            CloseByItsTitleBar(dlg);
        });
        driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
            platform::testing::ChooseItem(dlg, IDC_PS_ELLIPSOID, c.ellipsoid);
            if (c.axis) {
                EXPECT_TRUE(dlg.GetDlgItem(IDC_PS_AXIS)->IsWindowEnabled());
                platform::testing::TypeText(dlg, IDC_PS_AXIS, c.axis);
                platform::testing::TypeText(dlg, IDC_PS_FLATTENING, c.flattening);
            } else {
                EXPECT_FALSE(dlg.GetDlgItem(IDC_PS_AXIS)->IsWindowEnabled());
            }
            platform::testing::ChooseItem(dlg, IDC_PS_KIND, c.kind);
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
        EXPECT_NEAR(p.szdTk, c.k, 1e-12);
        EXPECT_NEAR(p.szdCenter, c.lon0, 1e-9);
        EXPECT_NEAR(p.szdProjectLat, c.lat0, 1e-9);
        EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva").find("nTouYin=" + std::to_string(c.kind)),
                  std::string::npos);

        ExpectProjectsAsProj(*m_frame, c);
    }
}

// "设置" on the projection page: the base the job keeps (here the new job's fixed station near Guangzhou,
// 2 558 000 / 435 000 in the job as made) takes its grid position in the projection set, as PROJ gives it,
// in the record and the parameter file.
TEST_F(KorvelPages, TheProjectionSetOnThePageGivesTheKeptBaseItsGridPosition) {
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    ASSERT_NEAR(p.szdBaseLat, kNewJobBaseLat, 1e-12);
    ASSERT_EQ(p.szdBaseX, 2558000.0);
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
        auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
        platform::testing::Click(view.m_projectionPage, IDC_KPV_SET);
        CloseByItsTitleBar(dlg);
    });
    driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, IDC_PS_ELLIPSOID, 0); // 北京-54
        platform::testing::ChooseItem(dlg, IDC_PS_KIND, 0);
        platform::testing::TypeText(dlg, IDC_PS_MERIDIAN, L"117");
        platform::testing::TypeText(dlg, IDC_PS_TX, L"0");
        platform::testing::TypeText(dlg, IDC_PS_TY, L"500000");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    EXPECT_TRUE(driver.Unexpected().empty());
    double east = 0, north = 0;
    ASSERT_TRUE(Proj("+proj=tmerc +lat_0=0 +lon_0=117 +k=1 +x_0=500000 +y_0=0", 6378245.0, 298.3,
                     113.0 + 21.0 / 60 + 55.6238 / 3600, 23.0 + 7.0 / 60 + 11.5488 / 3600, &east, &north));
    EXPECT_NEAR(north, 2562501.712, 0.001);
    EXPECT_NEAR(p.szdBaseX, north, 0.001);
    EXPECT_NEAR(p.szdBaseY, east, 0.001);
    EXPECT_EQ(p.szdSx0, p.szdBaseX);
    const std::string kva = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    EXPECT_NE(kva.find("szdBaseX=2562501.71"), std::string::npos) << kva;
}

TEST_F(KorvelPages, TheNewJobWizardSetsEachProjectionKindAsProjProjects) {
    // Other rows than the entry dialog's cases: Bessel, Airy, GRS80, Maupertuis and typed figures.
    const ProjectionCase cases[] = {
        {9, nullptr, nullptr, 0, L"117", L"0", 0, 500000, 6377397.155, 299.1528128, 117.0, 0.0, 1.0, 116.4,
         39.9},
        {14, nullptr, nullptr, 1, L"-3", L"0", 0, 500000, 6377563.396, 299.324975315, -3.0, 0.0, 0.9996, -2.1,
         53.4},
        {12, nullptr, nullptr, 2, L"114.30", L"22.3", 1000, 300000, 6378137.0, 298.257222101, 114.5, 22.5,
         1.0, 114.2, 22.3},
        {38, nullptr, nullptr, 3, L"25.3", L"60.1", 500000, 500000, 6397300.0, 191.0, 25.5, 60 + 10.0 / 60,
         0.99975, 24.9, 60.2},
        {44, L"6378388", L"297", 4, L"5.232", L"52.0922", 155000, 463000, 6378388.0, 297.0,
         5 + 23.0 / 60 + 20.0 / 3600, 52 + 9.0 / 60 + 22.0 / 3600, 0.99975, 4.9, 52.37},
    };
    int job = 0;
    for (const ProjectionCase &c : cases) {
        const std::string jobName = "wiz" + std::to_string(job++);
        const CString name(std::wstring(jobName.begin(), jobName.end()).c_str());
        platform::testing::ModalDriver driver;
        driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
            platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, name);
            platform::testing::Click(dlg, IDOK);
        });
        CString scaleShown;
        driver.When(IDD_KORVEL_WIZARD, [&](CDialog &d) {
            auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
            platform::testing::ChooseItem(w.m_ellipsoidPage, IDC_KW_ELLIPSOID, c.ellipsoid);
            EXPECT_EQ(w.m_ellipsoidPage.GetDlgItem(IDC_KW_AXIS)->IsWindowEnabled() != FALSE,
                      c.axis != nullptr);
            if (c.axis) {
                platform::testing::TypeText(w.m_ellipsoidPage, IDC_KW_AXIS, c.axis);
                platform::testing::TypeText(w.m_ellipsoidPage, IDC_KW_FLATTENING, c.flattening);
            }
            platform::testing::Click(d, IDC_KW_NEXT);
            platform::testing::ChooseItem(w.m_projectionPage, IDC_KW_KIND, c.kind);
            w.m_projectionPage.GetDlgItemText(IDC_KW_SCALE, scaleShown);
            EXPECT_EQ(w.m_projectionPage.GetDlgItem(IDC_KW_LATITUDE)->IsWindowEnabled() != FALSE,
                      c.kind >= 2);
            platform::testing::TypeText(w.m_projectionPage, IDC_KW_MERIDIAN, c.meridian);
            platform::testing::TypeText(w.m_projectionPage, IDC_KW_LATITUDE, c.latitude);
            platform::testing::TypeText(w.m_projectionPage, IDC_KW_TX,
                                        CString(std::to_wstring(c.tx).c_str()));
            platform::testing::TypeText(w.m_projectionPage, IDC_KW_TY,
                                        CString(std::to_wstring(c.ty).c_str()));
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(Choose(ID_NEW_PROJECT));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_NEAR(std::wcstod(scaleShown.GetString(), nullptr), c.k, 1e-12) << c.kind;
        const korvel::CCoordSysParam &p = m_frame->m_coordParam;
        EXPECT_EQ(p.nTouYin, c.kind);
        EXPECT_EQ(p.szDatum, CString(korvel::BuildEllipsoidTable()[std::size_t(c.ellipsoid)].name));
        EXPECT_EQ(p.szdDa, c.a);
        EXPECT_EQ(p.szdDf, c.rf);
        EXPECT_NEAR(p.szdCenter, c.lon0, 1e-9);
        EXPECT_NEAR(p.szdProjectLat, c.lat0, 1e-9);
        const std::string kva = m_root.ReadFile("SystemCF/Jobs/" + jobName + "/" + jobName + ".kva");
        EXPECT_NE(kva.find("nTouYin=" + std::to_string(c.kind) + "\r\n"), std::string::npos) << kva;
        ExpectProjectsAsProj(*m_frame, c);
    }
    // The last job's system read back on the next start.
    Close();
    Start();
    EXPECT_EQ(m_frame->m_coordParam.nTouYin, 4);
    EXPECT_EQ(m_frame->m_coordParam.szDatum, CString(korvel::UserEllipsoid));
    EXPECT_EQ(m_frame->m_coordParam.szdDa, 6378388.0);
    ExpectProjectsAsProj(*m_frame, cases[4]);
}

// A 基准纬度 typed for the transverse Mercator kind and left behind, greyed out, when the surveyor goes on
// to Gauss-Krueger or UTM takes no part in the grid: the live x and y on the main screen are PROJ's
// projection from the equator, through the new-job wizard and through 参数查看 alike.
TEST_F(KorvelPages, ALatitudeGreyedOutForTheKindChosenLeavesTheLiveGridAsProjGivesIt) {
    const struct {
        bool wizard;
        int kind;
        const wchar_t *meridian;
        const char *projection; // PROJ's, on WGS84
    } cases[] = {
        {true, 1, L"-117", "+proj=utm +zone=11"},
        {true, 0, L"-114", "+proj=tmerc +lon_0=-114 +k=1 +x_0=500000 +y_0=0"},
        {false, 1, L"-117", "+proj=utm +zone=11"},
        {false, 0, L"-114", "+proj=tmerc +lon_0=-114 +k=1 +x_0=500000 +y_0=0"},
    };
    const double lat = 51.1504, lon = -114.03066788586;
    int job = 0;
    for (const auto &c : cases) {
        platform::testing::ModalDriver driver;
        if (c.wizard) {
            const std::string jobName = "grey" + std::to_string(job++);
            driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
                platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME,
                                            CString(std::wstring(jobName.begin(), jobName.end()).c_str()));
                platform::testing::Click(dlg, IDOK);
            });
            driver.When(IDD_KORVEL_WIZARD, [&](CDialog &d) {
                auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
                platform::testing::ChooseItem(w.m_ellipsoidPage, IDC_KW_ELLIPSOID, 2);
                platform::testing::Click(d, IDC_KW_NEXT);
                platform::testing::ChooseItem(w.m_projectionPage, IDC_KW_KIND, 2);
                platform::testing::TypeText(w.m_projectionPage, IDC_KW_LATITUDE, L"50.3");
                platform::testing::ChooseItem(w.m_projectionPage, IDC_KW_KIND, c.kind);
                EXPECT_FALSE(w.m_projectionPage.GetDlgItem(IDC_KW_LATITUDE)->IsWindowEnabled());
                platform::testing::TypeText(w.m_projectionPage, IDC_KW_MERIDIAN, c.meridian);
                platform::testing::TypeText(w.m_projectionPage, IDC_KW_TX, L"0");
                platform::testing::TypeText(w.m_projectionPage, IDC_KW_TY, L"500000");
                platform::testing::Click(d, IDOK);
            });
            ASSERT_TRUE(Choose(ID_NEW_PROJECT));
        } else {
            driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
                auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
                platform::testing::Click(view.m_projectionPage, IDC_KPV_SET);
                CloseByItsTitleBar(dlg);
            });
            driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
                platform::testing::ChooseItem(dlg, IDC_PS_ELLIPSOID, 2);
                platform::testing::ChooseItem(dlg, IDC_PS_KIND, 3);
                platform::testing::TypeText(dlg, IDC_PS_LATITUDE, L"50.3");
                platform::testing::ChooseItem(dlg, IDC_PS_KIND, c.kind);
                EXPECT_FALSE(dlg.GetDlgItem(IDC_PS_LATITUDE)->IsWindowEnabled());
                platform::testing::TypeText(dlg, IDC_PS_MERIDIAN, c.meridian);
                platform::testing::TypeText(dlg, IDC_PS_TX, L"0");
                platform::testing::TypeText(dlg, IDC_PS_TY, L"500000");
                platform::testing::Click(dlg, IDOK);
            });
            ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
        }
        EXPECT_TRUE(driver.Unexpected().empty());
        ASSERT_EQ(m_frame->m_coordParam.nTouYin, c.kind);
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(korvel_test::WalkLine(0, lat) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 5000));
        double east = 0, north = 0;
        ASSERT_TRUE(Proj(std::string(c.projection), 6378137.0, 298.257223563, lon, lat, &east, &north));
        EXPECT_NEAR(std::wcstod(m_view->PanelText(CFrmGraphView::kX), nullptr), north, 0.0011)
            << c.wizard << " " << c.kind;
        EXPECT_NEAR(std::wcstod(m_view->PanelText(CFrmGraphView::kY), nullptr), east, 0.0011)
            << c.wizard << " " << c.kind;
    }
}

// A kind chosen from the dropped list of box id on page as the stylus chooses it: the box tapped open, the
// row of the kind's name tapped a moment later, as a hand moves there (the list takes no release that comes
// hard on the press that opened it).
void ChooseKindShown(CWnd &page, int id, int kind) {
    dialog_input::TapControl(page, id);
    platform::testing::WaitUntil([] { return false; }, 600);
    const CRect row = platform::testing::ShownListRow(korvel::ProjectionKindText(kind));
    ASSERT_FALSE(row.IsRectEmpty()) << kind;
    ASSERT_TRUE(platform::testing::TapShownPopup(row.CenterPoint())) << kind;
}

// 投影高 raises the Gauss-Krueger kinds' surface and takes no part in the two stereographic kinds: the pages
// grey it out for kinds 3 and 4, as they grey 基准纬度 out for the kinds that count from the equator, both
// in the new-job wizard and in 参数查看's 设置. A height of 500 m typed under Gauss-Krueger and left behind,
// greyed, under the double stereographic kind leaves the live grid on the main screen as PROJ's sterea
// gives it (WGS84, 51° N 114° W, k 0.99975, 500 km and 1000 km).
TEST_F(KorvelPages, TheProjectionHeightIsGreyedOutForTheStereographicKinds) {
    const double lat = 51.1504, lon = -114.03066788586;
    for (const bool wizard : {true, false}) {
        SCOPED_TRACE(wizard ? "新建工程" : "参数查看");
        const UINT kindBox = wizard ? IDC_KW_KIND : IDC_PS_KIND,
                   height = wizard ? IDC_KW_HEIGHT : IDC_PS_HEIGHT;
        std::vector<int> heightEnabled;
        // Every kind in turn, then the height typed under Gauss-Krueger and the double stereographic kind.
        auto work = [&](CWnd &page) {
            for (int kind = 0; kind < korvel::ProjectionKindCount; ++kind) {
                ASSERT_NO_FATAL_FAILURE(ChooseKindShown(page, int(kindBox), kind));
                heightEnabled.push_back(page.GetDlgItem(int(height))->IsWindowEnabled() != FALSE);
            }
            ASSERT_NO_FATAL_FAILURE(ChooseKindShown(page, int(kindBox), 0));
            EXPECT_TRUE(dialog_input::KeyIn(page, int(height), L"500"));
            ASSERT_NO_FATAL_FAILURE(ChooseKindShown(page, int(kindBox), 4));
            const struct {
                UINT wizardId, pageId;
                const wchar_t *text;
            } fields[] = {{IDC_KW_MERIDIAN, IDC_PS_MERIDIAN, L"-114"},
                          {IDC_KW_LATITUDE, IDC_PS_LATITUDE, L"51"},
                          {IDC_KW_TX, IDC_PS_TX, L"500000"},
                          {IDC_KW_TY, IDC_PS_TY, L"1000000"}};
            for (const auto &f : fields)
                EXPECT_TRUE(dialog_input::KeyIn(page, int(wizard ? f.wizardId : f.pageId), f.text))
                    << f.wizardId;
        };
        platform::testing::ModalDriver driver;
        if (wizard) {
            driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
                EXPECT_TRUE(dialog_input::KeyIn(dlg, IDC_NEW_JOB_NAME, L"stereo"));
                dialog_input::TapControl(dlg, IDOK);
            });
            driver.When(IDD_KORVEL_WIZARD, [&](CDialog &d) {
                auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
                platform::testing::ChooseItem(w.m_ellipsoidPage, IDC_KW_ELLIPSOID, 2);
                dialog_input::TapControl(d, IDC_KW_NEXT);
                work(w.m_projectionPage);
                dialog_input::TapControl(d, IDOK);
            });
            ASSERT_TRUE(Choose(ID_NEW_PROJECT));
        } else {
            driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
                auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
                dialog_input::TapControl(view.m_projectionPage, IDC_KPV_SET);
                platform::testing::Click(dlg, IDCANCEL);
            });
            driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
                platform::testing::ChooseItem(dlg, IDC_PS_ELLIPSOID, 2);
                work(dlg);
                dialog_input::TapControl(dlg, IDOK);
            });
            ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
        }
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_EQ(heightEnabled, (std::vector<int>{1, 1, 1, 0, 0}));
        ASSERT_EQ(m_frame->m_coordParam.nTouYin, 4);
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(korvel_test::WalkLine(0, lat) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 5000));
        double east = 0, north = 0;
        ASSERT_TRUE(Proj("+proj=sterea +lat_0=51 +lon_0=-114 +k_0=0.99975 +x_0=500000 +y_0=1000000",
                         6378137.0, 298.257223563, lon, lat, &east, &north));
        EXPECT_NEAR(std::wcstod(m_view->PanelText(CFrmGraphView::kX), nullptr), north, 0.0011);
        EXPECT_NEAR(std::wcstod(m_view->PanelText(CFrmGraphView::kY), nullptr), east, 0.0011);
    }
}

TEST_F(KorvelPages, TheWizardPagesStartFromTheTemplateAndFollowTheirRules) {
    korvel::CCoordSysParam t;
    t.szDatum = L"Hayford-local"; // no row of the table
    t.szdDa = 6378388.0;
    t.szdDf = 297.0;
    t.nTouYin = 1;
    t.szdCenter = 114.5;
    t.szdTk = 0.9996;
    t.nDifang = 1;
    t.szdCa1 = 0.5 * 0.01745329251994278; // 0°30'
    t.szdCk1 = 1.000002;
    t.nSevenPar = 0;
    t.szdWx = 2.0 / 206264.8062471025;
    t.szddK = 3e-6;
    t.nNiheMode = 1;
    t.szdNiheA5 = 0.25;
    t.szdNiheX0 = 100.0; // the height surface's origin is not the wizard's
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_WIZARD, [&](CDialog &d) {
        auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
        auto text = [](CWnd &page, UINT id) {
            CString shown;
            page.GetDlgItemText(int(id), shown);
            return shown;
        };
        auto enabled = [](CWnd &page, UINT id) {
            return page.GetDlgItem(int(id))->IsWindowEnabled() != FALSE;
        };
        // Ellipsoid: the first row, the template's own figures, not typed.
        EXPECT_EQ(w.m_ellipsoidPage.m_nEllipsoid, 0);
        EXPECT_EQ(text(w.m_ellipsoidPage, IDC_KW_AXIS), CString(L"6378388"));
        EXPECT_FALSE(enabled(w.m_ellipsoidPage, IDC_KW_AXIS));
        platform::testing::ChooseItem(w.m_ellipsoidPage, IDC_KW_ELLIPSOID, 44);
        EXPECT_EQ(text(w.m_ellipsoidPage, IDC_KW_AXIS), CString(L"6378245"));
        EXPECT_EQ(text(w.m_ellipsoidPage, IDC_KW_FLATTENING), CString(L"298.3"));
        EXPECT_TRUE(enabled(w.m_ellipsoidPage, IDC_KW_FLATTENING));
        // Buttons: no way back from the first page, none on from the last.
        EXPECT_FALSE(enabled(d, IDC_KW_PREVIOUS));
        for (int i = 0; i < 4; ++i)
            platform::testing::Click(d, IDC_KW_NEXT);
        EXPECT_EQ(w.CurrentPage(), 4);
        EXPECT_FALSE(enabled(d, IDC_KW_NEXT));
        EXPECT_TRUE(enabled(d, IDC_KW_PREVIOUS));
        platform::testing::Click(d, IDC_KW_PREVIOUS);
        EXPECT_TRUE(enabled(d, IDC_KW_NEXT));
        // Projection: packed angles; the kind's scale and the base latitude rule.
        platform::testing::Click(d, IDC_KW_PREVIOUS);
        platform::testing::Click(d, IDC_KW_PREVIOUS);
        EXPECT_EQ(w.CurrentPage(), 1);
        EXPECT_EQ(text(w.m_projectionPage, IDC_KW_MERIDIAN), CString(L"114.3"));
        EXPECT_FALSE(enabled(w.m_projectionPage, IDC_KW_LATITUDE));
        const struct {
            int kind;
            const wchar_t *scale;
            bool latitude;
        } kinds[] = {{2, L"1", true}, {1, L"0.9996", false}, {3, L"0.99975", true}, {0, L"1", false}};
        for (const auto &k : kinds) {
            platform::testing::ChooseItem(w.m_projectionPage, IDC_KW_KIND, k.kind);
            EXPECT_EQ(text(w.m_projectionPage, IDC_KW_SCALE), CString(k.scale)) << k.kind;
            EXPECT_EQ(enabled(w.m_projectionPage, IDC_KW_LATITUDE), k.latitude) << k.kind;
        }
        // A value that is not a number, typed here and left behind.
        EXPECT_TRUE(platform::testing::TypeText(w.m_projectionPage, IDC_KW_TX, L"12a"));
        // Four parameters on, seven off, height on; the switch turns its fields off and on.
        platform::testing::Click(d, IDC_KW_NEXT);
        EXPECT_EQ(text(w.m_fourPage, IDC_KW_ROTATION), CString(L"0.3"));
        EXPECT_TRUE(enabled(w.m_fourPage, IDC_KW_DX));
        platform::testing::Click(d, IDC_KW_NEXT);
        EXPECT_FALSE(enabled(w.m_sevenPage, IDC_KW_WX));
        EXPECT_EQ(text(w.m_sevenPage, IDC_KW_WX), CString(L"2"));
        EXPECT_EQ(text(w.m_sevenPage, IDC_KW_DK), CString(L"3"));
        EXPECT_TRUE(platform::testing::Click(w.m_sevenPage, IDC_KW_SWITCH));
        for (UINT id : {IDC_KW_DX, IDC_KW_DY, IDC_KW_DZ, IDC_KW_WX, IDC_KW_WY, IDC_KW_WZ, IDC_KW_DK})
            EXPECT_TRUE(enabled(w.m_sevenPage, id)) << id;
        platform::testing::Click(d, IDC_KW_NEXT);
        EXPECT_EQ(text(w.m_heightPage, IDC_KW_A5), CString(L"0.25"));
        EXPECT_TRUE(platform::testing::Click(w.m_heightPage, IDC_KW_SWITCH));
        EXPECT_FALSE(enabled(w.m_heightPage, IDC_KW_A0 + 4));
        // The value that is not a number keeps the wizard open on its page.
        platform::testing::Click(d, IDC_KW_PREVIOUS);
        platform::testing::Click(d, IDC_KW_PREVIOUS); // the four-parameter page
        EXPECT_EQ(w.CurrentPage(), 2);
        m_boxes->Answer(IDOK);
        platform::testing::Click(d, IDOK);
        EXPECT_EQ(w.CurrentPage(), 1);
        EXPECT_TRUE(platform::testing::TypeText(w.m_projectionPage, IDC_KW_TX, L"0"));
        platform::testing::Click(d, IDC_KW_NEXT);
        platform::testing::Click(d, IDC_KW_NEXT);
        EXPECT_TRUE(platform::testing::TypeText(w.m_sevenPage, IDC_KW_WX, L"1.5"));
        platform::testing::Click(d, IDOK);
    });
    CKorvelParamWizardDlg wizard(t, m_frame);
    ASSERT_EQ(wizard.DoModal(), IDOK);
    korvel::CCoordSysParam r = t;
    wizard.StoreInto(r);
    EXPECT_EQ(r.szDatum, CString(L"用户自定义"));
    EXPECT_EQ(r.szdDa, 6378245.0);
    EXPECT_EQ(r.nTouYin, 0);
    EXPECT_EQ(r.szdTk, 1.0);
    EXPECT_NEAR(r.szdCenter, 114.5, 1e-12);
    EXPECT_NEAR(r.szdCa1, t.szdCa1, 1e-15);
    EXPECT_EQ(r.szdCk1, 1.000002);
    EXPECT_EQ(r.nSevenPar, 1);
    EXPECT_NEAR(r.szdWx, 1.5 * 4.848136811095216e-06, 1e-15);
    EXPECT_NEAR(r.szddK, 3e-6, 1e-18);
    EXPECT_EQ(r.nNiheMode, 0);
    EXPECT_EQ(r.szdNiheA5, 0.25);
    EXPECT_EQ(r.szdNiheX0, 100.0);
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(KorvelPages, ANewJobIsNotMadeOnATypedEllipsoidOrAScaleNoPositionCanBeProjectedWith) {
    // A typed ellipsoid of axis 0, or a scale of 0, would make a job whose every grid value is lost; the
    // wizard names the range on the page that holds the value and takes what is typed after.
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"typed");
        platform::testing::Click(dlg, IDOK);
    });
    std::vector<int> refusedOn;
    driver.When(IDD_KORVEL_WIZARD, [&](CDialog &d) {
        auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
        platform::testing::ChooseItem(w.m_ellipsoidPage, IDC_KW_ELLIPSOID, 44); // 用户自定义
        platform::testing::TypeText(w.m_ellipsoidPage, IDC_KW_AXIS, L"0");
        platform::testing::Click(d, IDC_KW_NEXT);
        platform::testing::ChooseItem(w.m_projectionPage, IDC_KW_KIND, 1);
        platform::testing::TypeText(w.m_projectionPage, IDC_KW_SCALE, L"0");
        platform::testing::Click(d, IDOK);
        refusedOn.push_back(w.CurrentPage());
        platform::testing::TypeText(w.m_ellipsoidPage, IDC_KW_AXIS, L"6378388");
        platform::testing::TypeText(w.m_ellipsoidPage, IDC_KW_FLATTENING, L"297");
        platform::testing::Click(d, IDOK);
        refusedOn.push_back(w.CurrentPage());
        platform::testing::TypeText(w.m_projectionPage, IDC_KW_SCALE, L"0.9996");
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(Choose(ID_NEW_PROJECT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(refusedOn, (std::vector<int>{0, 1}));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"请输入一个介于 6000000 和 7000000 之间的数。"));
    EXPECT_EQ(boxes.Shown()[1].text, CString(L"请输入一个介于 0.5 和 1.5 之间的数。"));
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    EXPECT_EQ(p.szdDa, 6378388.0);
    EXPECT_EQ(p.szdDf, 297.0);
    EXPECT_EQ(p.szdTk, 0.9996);
    const std::string kva = m_root.ReadFile("SystemCF/Jobs/typed/typed.kva");
    EXPECT_NE(kva.find("szdTk=0.9996"), std::string::npos) << kva;
}

TEST_F(KorvelPages, TheProjectionEntryRefusesATypedEllipsoidOrAScaleNoPositionCanBeProjectedWith) {
    // The entry of 坐标系统 holds to the wizard's ranges: each bad value is named and stays in its field,
    // the job's settings are untouched until every value is sound.
    const std::string before = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    const struct {
        const wchar_t *axis, *flattening, *scale, *message;
    } refused[] = {
        {L"0", L"298.257223563", L"0.9996", L"请输入一个介于 6000000 和 7000000 之间的数。"},
        {L"6378137", L"0", L"0.9996", L"请输入一个介于 100 和 1000 之间的数。"},
        {L"6378137", L"298.257223563", L"0", L"请输入一个介于 0.5 和 1.5 之间的数。"},
        {L"6378137", L"298.257223563", L"2", L"请输入一个介于 0.5 和 1.5 之间的数。"},
    };
    for (const auto &r : refused) {
        platform::testing::ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        bool stillOpen = false;
        driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
            auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
            platform::testing::Click(view.m_projectionPage, IDC_KPV_SET);
            CloseByItsTitleBar(dlg);
        });
        driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
            platform::testing::ChooseItem(dlg, IDC_PS_ELLIPSOID, 44); // 用户自定义
            platform::testing::TypeText(dlg, IDC_PS_AXIS, r.axis);
            platform::testing::TypeText(dlg, IDC_PS_FLATTENING, r.flattening);
            platform::testing::TypeText(dlg, IDC_PS_SCALE, r.scale);
            platform::testing::Click(dlg, IDOK);
            stillOpen = dlg.IsWindowVisible() != FALSE;
            platform::testing::Click(dlg, IDCANCEL);
        });
        ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(stillOpen) << r.scale;
        ASSERT_EQ(boxes.Shown().size(), 1u) << r.scale;
        EXPECT_EQ(boxes.Shown()[0].text, CString(r.message));
        EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva"), before);
    }
    // A sound typed ellipsoid and scale are taken.
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
        auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
        platform::testing::Click(view.m_projectionPage, IDC_KPV_SET);
        CloseByItsTitleBar(dlg);
    });
    driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, IDC_PS_ELLIPSOID, 44);
        platform::testing::TypeText(dlg, IDC_PS_AXIS, L"6378388");
        platform::testing::TypeText(dlg, IDC_PS_FLATTENING, L"297");
        platform::testing::TypeText(dlg, IDC_PS_SCALE, L"0.9996");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(m_frame->m_coordParam.szdDa, 6378388.0);
    EXPECT_EQ(m_frame->m_coordParam.szdTk, 0.9996);
    const std::string kva = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    EXPECT_NE(kva.find("szdTk=0.9996"), std::string::npos) << kva;
}

// The angles of Korvel's projection and seven-parameter entries are refused outside their range where they
// are typed (a central meridian of 1e39 or 1e9, a latitude of 1e9, a rotation of 1e39 arc seconds), and the
// job's settings stay as they were; an angle within it is taken into the record and the job's file.
TEST_F(KorvelPages, AnAngleOutsideItsRangeIsRefusedWhereItIsTyped) {
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
    const struct {
        const char *what;
        UINT dialog;
        UINT page; // the parameter view's page that opens it: 0 the projection page, 1 the seven
        int field;
        const wchar_t *typed;
        const wchar_t *refusal; // nullptr: taken
        std::function<double()> taken;
        double value;
    } cases[] = {
        {"meridian 1e39", IDD_PROJECTION_SETUP, 0, IDC_PS_MERIDIAN, L"1e39",
         L"请输入一个介于 -180 和 180 之间的数。", nullptr, 0},
        {"meridian 1e9", IDD_PROJECTION_SETUP, 0, IDC_PS_MERIDIAN, L"1e9",
         L"请输入一个介于 -180 和 180 之间的数。", nullptr, 0},
        {"meridian empty", IDD_PROJECTION_SETUP, 0, IDC_PS_MERIDIAN, L"", L"请输入一个数字。", nullptr, 0},
        {"meridian 114.75", IDD_PROJECTION_SETUP, 0, IDC_PS_MERIDIAN, L"-114.75", L"输入格式:dd.mmssssss",
         nullptr, 0},
        {"latitude 1e9", IDD_PROJECTION_SETUP, 0, IDC_PS_LATITUDE, L"1e9",
         L"请输入一个介于 -90 和 90 之间的数。", nullptr, 0},
        {"rotation 1e39", IDD_SEVEN_PARAM, 1, IDC_SP_WX, L"1e39",
         L"请输入一个介于 -1296000 和 1296000 之间的数。", nullptr, 0},
        {"meridian -5", IDD_PROJECTION_SETUP, 0, IDC_PS_MERIDIAN, L"-5", nullptr, [&] { return p.szdCenter; },
         -5},
        {"latitude -5", IDD_PROJECTION_SETUP, 0, IDC_PS_LATITUDE, L"-5", nullptr,
         [&] { return p.szdProjectLat; }, -5},
        {"rotation -5", IDD_SEVEN_PARAM, 1, IDC_SP_WX, L"-5", nullptr,
         [&] { return p.szdWx * geodesy::kKorvelArcSecPerRad; }, -5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
        platform::testing::ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
            auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
            if (c.page == 1) { // the seven parameters' page, the fourth tab
                EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, 3));
            }
            EXPECT_TRUE(platform::testing::Click(c.page == 0 ? static_cast<CWnd &>(view.m_projectionPage)
                                                             : static_cast<CWnd &>(view.m_sevenParamPage),
                                                 IDC_KPV_SET));
            CloseByItsTitleBar(dlg);
        });
        driver.When(c.dialog, [&](CDialog &dlg) {
            // The seven parameters are typed once they are switched on; an origin latitude once a
            // projection that has one is chosen (横轴墨卡托投影).
            if (c.dialog == IDD_SEVEN_PARAM && !dlg.GetDlgItem(IDC_SP_WX)->IsWindowEnabled()) {
                EXPECT_TRUE(platform::testing::Click(dlg, IDC_SP_ENABLE));
            }
            if (c.field == IDC_PS_LATITUDE && !dlg.GetDlgItem(IDC_PS_LATITUDE)->IsWindowEnabled()) {
                EXPECT_TRUE(platform::testing::ChooseItem(dlg, IDC_PS_KIND, 2));
            }
            EXPECT_TRUE(platform::testing::TypeText(dlg, c.field, c.typed));
            EXPECT_TRUE(platform::testing::Click(dlg, IDOK));
            if (dlg.IsWindowVisible()) {
                EXPECT_TRUE(platform::testing::Click(dlg, IDCANCEL));
            }
        });
        ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
        EXPECT_TRUE(driver.Unexpected().empty());
        if (c.refusal) {
            ASSERT_GE(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, CString(c.refusal));
            EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva"), before);
        } else {
            EXPECT_NEAR(c.taken(), c.value, 1e-6);
            EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva"), before);
        }
    }
}

TEST_F(KorvelPages, AnUnknownEllipsoidKeepsItsFiguresAndCancelChangesNothing) {
    // The job's file names an ellipsoid of no row of the table; the program started on it.
    Close();
    ASSERT_TRUE(korvel_test::WriteVemlaJob(m_root, [](korvel::CCoordSysParam &coord) {
        coord.szDatum = L"Hayford-local";
        coord.szdDa = 6378388.0;
        coord.szdDf = 297.0;
    }));
    Start();
    ASSERT_EQ(m_frame->m_coordParam.szDatum, CString(L"Hayford-local"));
    const std::string before = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    platform::testing::ModalDriver driver;
    int row = -1;
    CString axis, scale;
    driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
        row = dynamic_cast<CProjectionSetupDlg &>(dlg).m_nEllipsoid;
        dlg.GetDlgItemText(IDC_PS_AXIS, axis);
        platform::testing::ChooseItem(dlg, IDC_PS_KIND, 1);
        dlg.GetDlgItemText(IDC_PS_SCALE, scale);
        platform::testing::Click(dlg, IDCANCEL);
    });
    driver.When(IDD_KORVEL_PARAM_VIEW, [](CDialog &dlg) {
        EXPECT_TRUE(
            platform::testing::Click(dynamic_cast<CKorvelParamViewDlg &>(dlg).m_projectionPage, IDC_KPV_SET));
        CloseByItsTitleBar(dlg);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_KORVEL_PARAM_VIEW, IDD_PROJECTION_SETUP}));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(axis, CString(L"6378388"));
    EXPECT_EQ(scale, CString(L"0.9996"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva"), before);
}

TEST_F(KorvelPages, SevenParametersAreStoredInRadiansAndTheBaseGoesToItsGridFields) {
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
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
        EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, 3)); // 七参
        EXPECT_TRUE(platform::testing::Click(view.m_sevenParamPage, IDC_KPV_SET));
        view.m_sevenParamPage.GetDlgItemText(1055, shown);
        CloseByItsTitleBar(dlg);
    });
    driver.When(IDD_SEVEN_PARAM, [&](CDialog &dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(IDC_SP_DX)->IsWindowEnabled());
        platform::testing::Click(dlg, IDC_SP_ENABLE);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_SP_DX)->IsWindowEnabled());
        platform::testing::TypeText(dlg, IDC_SP_DX, L"0");
        platform::testing::TypeText(dlg, IDC_SP_WX, L"2.5");
        platform::testing::TypeText(dlg, IDC_SP_DK, L"3");
        platform::testing::TypeText(dlg, IDC_SP_DY, L"x");
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK); // refused: not a number
        platform::testing::TypeText(dlg, IDC_SP_DY, L"0");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(p.nSevenPar, 1);
    EXPECT_DOUBLE_EQ(p.szdWx, 2.5 * 4.848136811095216e-06);
    EXPECT_DOUBLE_EQ(p.szddK, 3e-6);
    EXPECT_EQ(shown, CString(L"2.500000"));
    EXPECT_EQ(p.szdBasePX, -2850000.0);

    // A shift alone: the base's grid position is WGS84 31.2 N 121.5 E, 10 m, moved by the shift onto the
    // job's ellipsoid and projected: PROJ's datum shift and Gauss-Krueger within 1 mm (cs2cs passes the
    // height through unchanged, so only x and y are compared).
    driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &dlg) {
        auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
        EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, 3));
        EXPECT_TRUE(platform::testing::Click(view.m_sevenParamPage, IDC_KPV_SET));
        CloseByItsTitleBar(dlg);
    });
    driver.When(IDD_SEVEN_PARAM, [&](CDialog &dlg) {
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
    const struct {
        double lon, center;
        int solution;
        bool tip;
    } meridians[] = {{120.0, 115.0, 2, false},
                     {120.0, 114.9, 2, true},
                     {120.0, 114.9, 1, false},
                     // West of Greenwich as east of it; a job left on an east meridian in the west. (The
                     // next row's tick is the watch's no-data tick, which clears the position.)
                     {-120.0, -115.0, 5, false},
                     {105.0, 111.0, 5, true},
                     {-120.0, -114.9, 5, true},
                     {-114.03, 117.0, 5, true}};
    for (const auto &c : meridians) {
        s.dLon = c.lon;
        p.szdCenter = c.center;
        s.nSolution = c.solution;
        EXPECT_EQ(due(CMainFrame::TipMeridian), c.tip) << c.lon << " " << c.center;
    }

    // Shown once: a second tick opens no second tip; confirmed, it stays away until its parameters are
    // stored again.
    Tick();
    CWnd *first = m_frame->GetTip(CMainFrame::TipMeridian);
    ASSERT_NE(first, nullptr);
    Tick();
    EXPECT_EQ(m_frame->GetTip(CMainFrame::TipMeridian), first);
    platform::testing::Click(*first, IDOK);
    Tick();
    EXPECT_EQ(m_frame->GetTip(CMainFrame::TipMeridian), nullptr);
    EXPECT_TRUE(m_frame->IsTipAcknowledged(CMainFrame::TipMeridian));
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
    for (const auto &c : links) {
        m_frame->m_systemParam.nModuleType = c.moduleType;
        m_frame->m_systemParam.moduleSettings.nWorkMode = c.workMode;
        m_frame->SetBaseChange(TRUE, TRUE, L"新旧基站距离:12.345");
        Tick();
        CWnd *idTip = m_frame->GetTip(CMainFrame::TipBaseId);
        EXPECT_EQ(idTip != nullptr, c.tip) << c.moduleType << " " << c.workMode;
        EXPECT_EQ(m_frame->GetTip(CMainFrame::TipBaseMoved), nullptr);
        if (!idTip)
            continue;
        CString text;
        idTip->GetDlgItemText(IDC_BASE_ID_TEXT, text);
        EXPECT_EQ(text, CString(L"新旧基站距离:12.345"));
        platform::testing::Click(*idTip, IDOK);
        Tick();
        CWnd *movedTip = m_frame->GetTip(CMainFrame::TipBaseMoved);
        ASSERT_NE(movedTip, nullptr);
        platform::testing::Click(*movedTip, IDOK);
        Tick();
        EXPECT_EQ(m_frame->GetTip(CMainFrame::TipBaseMoved), nullptr);
    }
}

} // namespace
