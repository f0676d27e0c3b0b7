// Korvel's project commands through its menu and the modal driver: a new job with its folders and files
// and the coordinate-system wizard, names that cannot be a job refused, an opened job and point file
// continuing their point names; the parameter solution and the two point libraries.
#include "KorvelProgramTest.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/frame/CNewJobDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CGeoLibraryDlg.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using korvel_test::KorvelProgram;

CString Title(CWnd &frame) {
    CString title;
    frame.GetWindowText(title);
    return title;
}

// A point-file line with its name, field 14 and field 16 (the rest empty or zero).
std::string PointLine(const char *name, int kind, int pointClass) {
    std::string line = name;
    for (int field = 1; field < 33; ++field) {
        line += ',';
        line += field == 14 ? std::to_string(kind) : field == 16 ? std::to_string(pointClass) : "0";
    }
    return line + ",\r\n";
}

TEST_F(KorvelProgram, ANewJobMakesItsFoldersAndFilesAndBecomesTheCurrentJob) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    CString offeredPath;
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_NEW_JOB_PATH, offeredPath);
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"line1");
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(Choose(ID_NEW_PROJECT));
    EXPECT_EQ(offeredPath, CString(L"\\SystemCF\\Jobs\\"));
    for (const char *path : {"SystemCF/Jobs/line1/data", "SystemCF/Jobs/line1/result"})
        EXPECT_TRUE(std::filesystem::is_directory(m_root.HostPath(path))) << path;
    EXPECT_FALSE(m_root.ReadFile("SystemCF/Jobs/line1/line1.kva").empty());
    EXPECT_FALSE(m_root.ReadFile("SystemCF/Jobs/line1/line1.kvs").empty());
    const std::string system = m_root.ReadFile("SystemCF/kvsys.sys");
    EXPECT_NE(system.find("szIniFile=\\SystemCF\\Jobs\\line1\\line1.kvs\r\n"), std::string::npos) << system;
    EXPECT_NE(system.find("szDataFile=line1.xyh\r\n"), std::string::npos);
    // The title names the new point file after its prefix "Korvel <", as at the start.
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel <line1.xyh>"));
    EXPECT_EQ(m_frame->GetJobStore().GetPointFilePath(),
              CString(L"\\SystemCF\\Jobs\\line1\\data\\line1.xyh"));
    // The base station of a new job gets its grid position under the new parameters (below).
    EXPECT_EQ(m_frame->m_coordParam.szdSx0, m_frame->m_coordParam.szdBaseX);
}

// A job whose name holds brackets is carried whole by the system file: the next start opens that job and
// its point file, and makes no other.
TEST_F(KorvelProgram, AJobNameWithBracketsOpensAgainAfterARestart) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"a[1]");
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(Choose(ID_NEW_PROJECT));
    Close();
    m_boxes->Clear();
    Start();
    EXPECT_TRUE(m_boxes->Shown().empty());
    EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\a[1]\\"));
    EXPECT_EQ(m_frame->GetJobStore().GetPointFilePath(), CString(L"\\SystemCF\\Jobs\\a[1]\\data\\a[1].xyh"));
    int jobs = 0;
    for ([[maybe_unused]] const auto &entry :
         std::filesystem::directory_iterator(m_root.HostPath("SystemCF/Jobs")))
        ++jobs;
    EXPECT_EQ(jobs, 2); // vemla and a[1]
}

// A new job made from a job that keeps the base block gets the kept base's grid position in the new
// projection, as PROJ gives it: the fixed station a job starts with (near Guangzhou) on a Gauss-Krueger job
// on Krassovsky's ellipsoid, central meridian 117°; a base a receiver reported (41°17' S, 174°46'40" E,
// 30 m) on a UTM job south of the equator (WGS84, central meridian 174°, scale 0.9996, false northing
// 10 000 km).
TEST_F(KorvelProgram, ANewJobGivesTheKeptBaseItsGridPositionInTheNewProjection) {
    const struct {
        const char *what;
        bool reported;
        int ellipsoid, kind;
        const wchar_t *meridian, *tx, *scale;
        double north, east, height;
    } cases[] = {
        // echo 113.36545105555554 23.11987466666667 | cs2cs +proj=longlat +a=6378245 +rf=298.3 +to
        // +proj=tmerc +lon_0=117 +k=1 +x_0=500000 +y_0=0 +a=6378245 +rf=298.3
        {"the fixed station", false, 0, 0, L"117", L"0", L"1", 2562501.7116, 127526.4441, 35.0},
        // cs2cs +proj=longlat +ellps=WGS84 +to +proj=tmerc +lon_0=174 +k=0.9996 +x_0=500000
        // +y_0=10000000 +ellps=WGS84 of 174.7777777778 -41.2833333333.
        {"a reported base", true, 2, 1, L"174", L"10000000", L"0.9996", 5429497.7918, 565131.6492, 30.0},
    };
    int job = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        if (c.reported) {
            p.szdBaseLat = -41.17;
            p.szdBaseLon = 174.4640;
            p.szdBaseHgt = 30.0;
        } else {
            EXPECT_NEAR(p.szdBaseLat, 23.07115488, 1e-12) << "the job the program started with";
        }
        const CString name = FormatString(L"kept%d", job + 1);
        platform::testing::ModalDriver driver;
        driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
            platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, name);
            platform::testing::Click(dlg, IDOK);
        });
        driver.When(IDD_KORVEL_WIZARD, [&](CDialog &d) {
            auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
            platform::testing::ChooseItem(w.m_ellipsoidPage, IDC_KW_ELLIPSOID, c.ellipsoid);
            platform::testing::Click(d, IDC_KW_NEXT);
            platform::testing::ChooseItem(w.m_projectionPage, IDC_KW_KIND, c.kind);
            platform::testing::TypeText(w.m_projectionPage, IDC_KW_MERIDIAN, c.meridian);
            platform::testing::TypeText(w.m_projectionPage, IDC_KW_TX, c.tx);
            platform::testing::TypeText(w.m_projectionPage, IDC_KW_TY, L"500000");
            platform::testing::TypeText(w.m_projectionPage, IDC_KW_SCALE, c.scale);
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(Choose(ID_NEW_PROJECT));
        ++job;
        ASSERT_EQ(p.nTouYin, c.kind);
        EXPECT_NEAR(p.szdBaseX, c.north, 0.001);
        EXPECT_NEAR(p.szdBaseY, c.east, 0.001);
        EXPECT_EQ(p.szdBaseH, c.height);
        EXPECT_EQ(p.szdSx0, p.szdBaseX);
        EXPECT_EQ(p.szdSy0, p.szdBaseY);
        // The parameter file holds them.
        const std::string kva = m_root.ReadFile("SystemCF/Jobs/kept" + std::to_string(job) + "/kept" +
                                                std::to_string(job) + ".kva");
        const std::size_t at = kva.find("\nszdBaseX=");
        ASSERT_NE(at, std::string::npos);
        EXPECT_NEAR(std::atof(kva.c_str() + at + 10), c.north, 0.001);
    }
}

// A warning the surveyor confirmed in the old job is tested afresh in the new one; a base change still
// waiting for its tip belongs to the old job and goes with it.
TEST_F(KorvelProgram, ANewJobTestsEveryParameterWarningAfresh) {
    CReceiverState &s = m_frame->GetReceiverState();
    s.dLon = 120.0; // far from the job's central meridian
    s.nSolution = 4;
    auto tick = [&] { platform::testing::FireTimer(*m_frame, TIMER_RECEIVER_WATCH); };
    tick();
    CWnd *tip = m_frame->GetTip(CMainFrame::TipMeridian);
    ASSERT_NE(tip, nullptr);
    platform::testing::Click(*tip, IDOK);
    tick();
    ASSERT_TRUE(m_frame->IsTipAcknowledged(CMainFrame::TipMeridian));
    m_frame->m_systemParam.nModuleType = 1;
    m_frame->m_systemParam.moduleSettings.nWorkMode = 1; // VRS: the base tips wait
    m_frame->SetBaseChange(TRUE, TRUE, L"新旧基站距离:12.345");

    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"line4");
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(Choose(ID_NEW_PROJECT));
    EXPECT_FALSE(m_frame->IsTipAcknowledged(CMainFrame::TipMeridian));
    EXPECT_FALSE(m_frame->IsBaseIdPending());
    EXPECT_FALSE(m_frame->IsBaseMovedPending());
    tick();
    EXPECT_NE(m_frame->GetTip(CMainFrame::TipMeridian), nullptr);
}

TEST_F(KorvelProgram, TheWizardSetsTheNewJobsCoordinateSystem) {
    m_frame->m_coordParam.szBaseStationID = L"0042";
    platform::testing::ModalDriver driver;
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"line2");
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) {
        auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
        // WGS-84; transverse Mercator (its origin latitude open to typing) at 114°30', 22°30' as
        // degrees and minutes; seven parameters of 1.5", 2 ppm; four on.
        platform::testing::ChooseItem(w.m_ellipsoidPage, IDC_KW_ELLIPSOID, 2);
        platform::testing::Click(d, IDC_KW_NEXT);
        platform::testing::ChooseItem(w.m_projectionPage, IDC_KW_KIND, 2);
        platform::testing::TypeText(w.m_projectionPage, IDC_KW_MERIDIAN, L"114.3");
        platform::testing::TypeText(w.m_projectionPage, IDC_KW_LATITUDE, L"22.3");
        platform::testing::Click(d, IDC_KW_NEXT);
        platform::testing::Click(w.m_fourPage, IDC_KW_SWITCH);
        platform::testing::TypeText(w.m_fourPage, IDC_KW_DX, L"12.5");
        platform::testing::TypeText(w.m_fourPage, IDC_KW_FOUR_SCALE, L"1.000002");
        platform::testing::Click(d, IDC_KW_NEXT);
        platform::testing::Click(w.m_sevenPage, IDC_KW_SWITCH);
        platform::testing::TypeText(w.m_sevenPage, IDC_KW_WX, L"1.5");
        platform::testing::TypeText(w.m_sevenPage, IDC_KW_DK, L"2");
        platform::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(Choose(ID_NEW_PROJECT));
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    EXPECT_EQ(p.szDatum, CString(L"WGS-84"));
    EXPECT_EQ(p.szdDa, 6378137.0);
    EXPECT_NEAR(p.szdDf, 298.257223563, 1e-9);
    EXPECT_EQ(p.nTouYin, 2);
    EXPECT_NEAR(p.szdCenter, 114.5, 1e-12);
    EXPECT_NEAR(p.szdProjectLat, 22.5, 1e-12);
    EXPECT_EQ(p.nDifang, 1);
    EXPECT_EQ(p.szdCx1, 12.5);
    EXPECT_NEAR(p.szdCk1, 1.000002, 1e-12);
    EXPECT_EQ(p.nSevenPar, 1);
    EXPECT_NEAR(p.szdWx, 1.5 * 4.848136811095216e-06, 1e-15);
    EXPECT_NEAR(p.szddK, 2e-6, 1e-15);
    EXPECT_EQ(p.szBaseStationID, CString(L"0042")); // the base station is kept
    // The parameter file holds them and the next start reads them back.
    const std::string kva = m_root.ReadFile("SystemCF/Jobs/line2/line2.kva");
    EXPECT_NE(kva.find("szdCenter=114.5"), std::string::npos) << kva;
    Close();
    Start();
    EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\line2\\"));
    EXPECT_NEAR(m_frame->m_coordParam.szdCenter, 114.5, 1e-9);
    EXPECT_EQ(m_frame->m_coordParam.szDatum, CString(L"WGS-84"));
}

TEST_F(KorvelProgram, CancellingTheWizardMakesNoJob) {
    const korvel::CCoordSysParam before = m_frame->m_coordParam;
    platform::testing::ModalDriver driver;
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"line3");
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) { platform::testing::Click(d, IDCANCEL); });
    EXPECT_TRUE(Choose(ID_NEW_PROJECT));
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/line3")));
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel<vemla.xyh>")); // as the start titled it
    EXPECT_EQ(m_frame->m_coordParam.szdCenter, before.szdCenter);
    EXPECT_EQ(m_frame->m_coordParam.szDatum, before.szDatum);
}

TEST_F(KorvelProgram, JobNamesThatCannotNameAFolderAreRefused) {
    for (const wchar_t *bad : {L"", L"..", L"a\\b", L"a/b", L"x:y"}) {
        platform::testing::ModalDriver driver;
        m_boxes->Clear();
        driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
            platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, bad);
            platform::testing::Click(dlg, IDOK); // refused: the dialog stays
            EXPECT_TRUE(platform::testing::Click(dlg, IDCANCEL));
        });
        EXPECT_TRUE(Choose(ID_NEW_PROJECT));
        EXPECT_EQ(m_boxes->Shown().size(), 1u) << CString(bad).GetLength();
    }
    EXPECT_FALSE(CNewJobDlg::IsValidJobName(L"."));
    EXPECT_TRUE(CNewJobDlg::IsValidJobName(L"线路1"));
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel<vemla.xyh>")); // as the start titled it
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/a")));
}

TEST_F(KorvelProgram, OpeningAPointFileContinuesItsNames) {
    // First line never examined; then a (class 1), b (class 0, kind 0), c (class 1).
    m_root.WriteFile("SystemCF/Jobs/vemla/data/old.xyh", PointLine("first", 0, 0) + PointLine("a", 0, 1) +
                                                             PointLine("b", 0, 0) + PointLine("c", 0, 1));
    platform::testing::ModalDriver driver;
    driver.When(common::IDD_FILE_OPEN, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, common::KorvelFileDialogs().openPathEdit,
                                    L"\\SystemCF\\Jobs\\vemla\\data\\old.xyh");
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(Choose(ID_OPEN_FILE));
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel <old.xyh>"));
    const CSurveyRecord &r = m_frame->GetJobStore().GetSurveyRecord();
    EXPECT_EQ(r.szPointName, CString(L"c"));
    EXPECT_EQ(r.szNextName, CString(L"c1"));
    EXPECT_EQ(r.lastNames.szLastJName, CString(L"b1"));
    EXPECT_EQ(r.lastNames.szLastZName, CString(L"c1"));
    EXPECT_EQ(r.lastNames.szLastFName, CString(L"1")); // the default "0" advanced
    EXPECT_NE(m_root.ReadFile("SystemCF/kvsys.sys").find("szDataFile=old.xyh\r\n"), std::string::npos);
}

TEST_F(KorvelProgram, PointFileScansFallBackToTheDefaultNames) {
    m_root.WriteFile("SystemCF/Jobs/vemla/data/gap.xyh",
                     PointLine("p1", 0, 0) + "\r\n" + PointLine("p2", 0, 1));
    m_root.WriteFile("SystemCF/Jobs/vemla/data/one.xyh", PointLine("J5", 0, 0));
    const CPointNameScan gap = m_frame->ScanPointNames(L"\\SystemCF\\Jobs\\vemla\\data\\gap.xyh");
    EXPECT_EQ(gap.lastName, CString(L"0"));
    EXPECT_EQ(gap.jName, CString(L"J0"));
    const CPointNameScan one = m_frame->ScanPointNames(L"\\SystemCF\\Jobs\\vemla\\data\\one.xyh");
    EXPECT_EQ(one.lastName, CString(L"J5"));
    EXPECT_EQ(one.jName, CString(L"J0")); // the first line is never examined
    const CPointNameScan missing = m_frame->ScanPointNames(L"\\SystemCF\\Jobs\\vemla\\data\\none.xyh");
    EXPECT_EQ(missing.zName, CString(L"Z0"));
}

TEST_F(KorvelProgram, ANewPointFileRestartsTheNaming) {
    m_frame->AppendRecord(L"old", 2500000.0, 500000.0, 0.0, L"");
    platform::testing::ModalDriver driver;
    driver.When(common::IDD_FILE_SAVE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, common::KorvelFileDialogs().saveNameEdit, L"route2.xyh");
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(Choose(ID_NEW_FILE));
    EXPECT_EQ(Title(*m_frame), CString(L"Korvel <route2.xyh>"));
    EXPECT_TRUE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/data/route2.xyh")));
    EXPECT_TRUE(m_frame->GetRecordedPoints().empty()); // the previous file's points leave the screen
    const CJobStore &store = m_frame->GetJobStore();
    EXPECT_EQ(store.GetPointFilePath(), CString(L"\\SystemCF\\Jobs\\vemla\\data\\route2.xyh"));
    // The files beside it take its name with their own extensions.
    const struct {
        const CString &path;
        const wchar_t *expected;
    } siblings[] = {{store.GetRecordFilePath(), L"route2.blh"},
                    {store.GetLodFilePath(), L"route2.lod"},
                    {store.GetRefFilePath(), L"route2.ref"},
                    {store.GetTowFilePath(), L"route2.tow"},
                    {store.GetVlmFilePath(), L"route2.vlm"}};
    for (const auto &c : siblings)
        EXPECT_EQ(c.path, CString(L"\\SystemCF\\Jobs\\vemla\\data\\") + c.expected);
}

// A point file that cannot be made (a folder holds its name): the surveyor is told, and the job goes on with
// the file it had, so a point stored afterwards and its entry in the stored-point list stay together.
TEST_F(KorvelProgram, ANewPointFileThatCannotBeMadeIsReportedAndTheFileInUseStays) {
    std::filesystem::create_directories(m_root.HostPath("SystemCF/Jobs/vemla/data/route3.xyh"));
    const CString title = Title(*m_frame);
    const CString recordFile = m_frame->GetRecordFilePath();
    const CString pointFile = m_frame->GetJobStore().GetPointFilePath();
    platform::testing::ModalDriver driver;
    driver.When(common::IDD_FILE_SAVE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, common::KorvelFileDialogs().saveNameEdit, L"route3.xyh");
        platform::testing::Click(dlg, IDOK);
    });
    m_boxes->Answer(IDOK);
    EXPECT_TRUE(Choose(ID_NEW_FILE));
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_NE(m_boxes->Shown()[0].text.Find(L"route3.xyh"), -1);
    EXPECT_NE(m_boxes->Shown()[0].text.Find(L"写入失败"), -1);
    EXPECT_EQ(Title(*m_frame), title);
    EXPECT_EQ(m_frame->GetPointFileName(), CString(L"vemla.xyh"));
    EXPECT_EQ(m_frame->GetRecordFilePath(), recordFile);
    EXPECT_EQ(m_frame->GetJobStore().GetPointFilePath(), pointFile);
    EXPECT_EQ(m_root.ReadFile("SystemCF/kvsys.sys").find("route3"), std::string::npos);
}

TEST_F(KorvelProgram, SolvedParametersGoIntoTheJob) {
    // Two pairs (known grid; measured latitude and longitude dd.mmss): four parameters and a height shift.
    m_root.WriteFile("SystemCF/Jobs/vemla/pairs.cot",
                     "A,2500000.000,500000.000,50.500,22.3,0.3,50.000,0,0,Y,Y,\r\n"
                     "B,2501850.000,500850.000,60.500,22.31,0.31,60.000,0,0,Y,Y,\r\n");
    geodesy::ControlSolution solved;
    platform::testing::ModalDriver driver;
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
            platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit,
                                        L"\\SystemCF\\Jobs\\vemla\\pairs.cot");
            platform::testing::Click(open, IDOK);
        });
        platform::testing::Click(d, IDC_KSP_OPEN);
        auto &solve = dynamic_cast<CSolveParamDlg &>(d);
        EXPECT_EQ(solve.Rows().size(), 2u);
        solved = solve.m_solution;
        platform::testing::Click(d, IDC_KSP_APPLY);
    });
    EXPECT_TRUE(Choose(ID_SOLVE_PARAMS));
    ASSERT_EQ(solved.planeKind, geodesy::kControlSolved);
    const korvel::CCoordSysParam &p = m_frame->m_coordParam;
    EXPECT_EQ(p.nDifang, 1);
    EXPECT_EQ(p.szdCx1, solved.four.dx);
    EXPECT_EQ(p.szdCy1, solved.four.dy);
    EXPECT_EQ(p.szdCa1, solved.four.rotation);
    EXPECT_EQ(p.szdCk1, solved.four.scale);
    EXPECT_EQ(p.szdAdjustX, 0.0);
    EXPECT_NEAR(p.szdAdjustH, 0.5, 1e-6);
    EXPECT_EQ(p.szConF, CString(L"\\SystemCF\\Jobs\\vemla\\pairs.cot"));
    const std::string kva = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    EXPECT_NE(kva.find("nDifang=1"), std::string::npos) << kva;
    EXPECT_NE(kva.find("szdAdjustH=0.5000000000\r\n"), std::string::npos) << kva;
}

TEST_F(KorvelProgram, ThePointLibrariesKeepTheirRowsBesideTheProjectFile) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
        EXPECT_EQ(m_frame->m_nDialogContext, kContextCoordLibraryOpen);
        driver.When(IDD_LIBRARY_ADD_POINT, [](CDialog &add) {
            platform::testing::TypeText(add, IDC_LIBRARY_POINT_NAME, L"T1");
            platform::testing::TypeText(add, IDC_LIBRARY_POINT_X, L"2500000.5");
            platform::testing::TypeText(add, IDC_LIBRARY_POINT_Y, L"500000.25");
            platform::testing::TypeText(add, IDC_LIBRARY_POINT_H, L"12");
            platform::testing::Click(add, IDOK);
        });
        platform::testing::Click(d, IDC_NUMLIB_ADD);
        EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_NUMLIB_LIST, 0));
        platform::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(Choose(ID_COORD_LIBRARY));
    EXPECT_EQ(m_frame->m_nDialogContext, kContextCoordLibraryClosed);
    const std::string lib = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib");
    EXPECT_NE(lib.find("T1,2500000.500,500000.250,12.000"), std::string::npos) << lib;

    bool geoShown = false;
    driver.When(IDD_GEO_LIBRARY, [&](CDialog &d) {
        geoShown = true;
        platform::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(Choose(ID_GEODETIC_LIBRARY));
    EXPECT_TRUE(geoShown);
}

} // namespace
