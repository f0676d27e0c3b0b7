// Korvel's parameter computations opened from the running program's menu (工具 → 参数计算): the pairs come
// from Korvel's pair files, the solution is reviewed in Korvel's own dialogs, and the parameter file on
// disk holds what the surveyor accepted.
#include "KorvelProgramBase.h"
#include "KorvelToolTesting.h"

#include "geodesy/ui/CParamEntryDlgs.h"
#include "korvel/coordsys/CCoordSysDlgs.h"
#include "korvel/coordsys/KorvelParamCalc.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/DialogInput.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
namespace param_calc_program_test {

using platform::testing::Click;
using platform::testing::TypeText;

// All three paths are relative to m_root, the folder tree the program under test works in, so a
// test writes a pair file before the menu command and reads the results back after it.
constexpr const char *kFourPairs = "SystemCF/Jobs/vemla/CalFour.fou";
constexpr const char *kSevenPairs = "SystemCF/Jobs/vemla/CalSeven.sev";
constexpr const char *kParamFile = "SystemCF/Jobs/vemla/vemla.kva";

// A pair in Korvel's ".sev" form whose local grid is PROJ's (cct): the WGS84 position (packed b, l as the
// file holds them; lat, lon in degrees) moved by (100, -50, 20) m onto a Krassovsky grid of the projection.
std::string SevenPairLine(const char *name, const char *b, const char *l, double lat, double lon, double h,
                          const char *projection) {
    char command[600];
    // cct takes longitude before latitude, then height and a time of 0. The steps turn degrees
    // into radians, go to earth-centred metres on WGS84, add the shift there, come back to
    // latitude and longitude on Krassovsky and project. The shift has to stand between the two
    // cart steps, because it is in earth-centred metres and not in grid metres.
    std::snprintf(command, sizeof command,
                  "echo '%.6f %.6f %.3f 0' | cct -d 6 +proj=pipeline +step +proj=unitconvert "
                  "+xy_in=deg +xy_out=rad +step +proj=cart +ellps=WGS84 +step +proj=helmert +x=100 "
                  "+y=-50 +z=20 +step +inv +proj=cart +ellps=krass +step %s +ellps=krass",
                  lon, lat, h, projection);
    // The command runs through the shell, so echo and cct must both be found on the machine's
    // path.
    FILE *pipe = popen(command, "r");
    double east = 0, north = 0, height = 0;
    // The first three numbers are east, north and height; the time that cct prints after them is
    // not read. A null pipe ends the test of the condition before fscanf is reached.
    const bool read = pipe && std::fscanf(pipe, "%lf %lf %lf", &east, &north, &height) == 3;
    if (pipe)
        pclose(pipe);
    // EXPECT does not stop the function: when cct gives nothing, the line is still built with
    // zeros for the grid place, and the failure prints the command so that it can be run by hand.
    EXPECT_TRUE(read) << command;
    char line[200];
    // The leading 1 marks the line as a pair to be used. The file wants north before east, the
    // reverse of the order cct prints, so the two change places here.
    std::snprintf(line, sizeof line, "1,%s,%s,%s,%.3f,%.6f,%.6f,%.6f,\r\n", name, b, l, h, north, east,
                  height);
    return line;
}

class KorvelParamCalc : public korvel_test::KorvelProgramBase {
protected:
    // The file is read again at each call, so a check sees what the program last wrote. The line
    // end is part of the search: szdCk1=1.0001000000 is not found in a line that carries further
    // digits.
    bool ParamFileHas(const std::string &line) {
        return m_root.ReadFile(kParamFile).find(line + "\r\n") != std::string::npos;
    }
    // 工具 → 参数计算 → the command, from the command bar's menus.
    bool Choose(UINT id) {
        // The dialogs open while this call runs, so the driver's handlers must be registered
        // before it, and the files are checked only after it returns.
        return menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, id);
    }
};

// Worked by hand: the after points are the before points scaled by 1.0001, not turned, and moved by
// (1000, 2000).
TEST_F(KorvelParamCalc, FourParametersAreSolvedFromThePairFileReviewedAndWrittenWithTheCorrection) {
    // With scale 1.0001, B at (100, 0) goes to 1000 + 100.01 = 1100.01 and 2000, and C at (0, 100)
    // goes to 1000 and 2000 + 100.01 = 2100.01. The second line starts with 0 and would spoil the
    // solution if it were used.
    m_root.WriteFile(kFourPairs, "1,A,0,0,1000,2000,\r\n"
                                 "0,not a pair,5,5,9,9,\r\n"
                                 "1,B,100,0,1100.01,2000,\r\n"
                                 "1,C,0,100,1000,2100.01,\r\n");
    platform::testing::ModalDriver driver;
    driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) {
        auto &dlg = static_cast<CKorvelCalcFourParamDlg &>(d);
        korvel_test::ExpectWholeOnScreen(dlg, CCalcFourParamDlg::IDD);
        EXPECT_EQ(dlg.Rows().size(), 3u);
        // Adding opens the point dialog, which the next handler fills in and accepts before this
        // click returns; the OK that follows therefore computes with four pairs.
        Click(dlg, CCalcPairsDlg::IDC_ADD);
        Click(dlg, IDOK);
    });
    driver.When(CFourParamPointDlg::IDD, [](CDialog &d) {
        using P = CFourParamPointDlg;
        korvel_test::ExpectWholeOnScreen(d, CFourParamPointDlg::IDD);
        EXPECT_FALSE(d.GetDlgItem(P::IDC_BEFORE_MAP)->IsWindowVisible());
        // The name is not ASCII so that the encoding of the saved file is tested too: 点 is
        // expected there as the GBK bytes B5 E3. The expected text breaks its literal after those
        // bytes, or the D would be read as one more hex digit of the escape.
        TypeText(d, P::IDC_NAME, L"点D");
        TypeText(d, P::IDC_BEFORE_NORTH, L"100");
        TypeText(d, P::IDC_BEFORE_EAST, L"100");
        // D follows the same rule as the other pairs, 1000 + 100.01 and 2000 + 100.01, so the
        // fourth pair leaves the solution as it was.
        TypeText(d, P::IDC_AFTER_NORTH, L"1100.01");
        TypeText(d, P::IDC_AFTER_EAST, L"2100.01");
        Click(d, IDOK);
    });
    driver.When(IDD_SET_FOUR_PARAM, [](CDialog &d) {
        auto &dlg = static_cast<CSetFourParamDlg &>(d);
        korvel_test::ExpectWholeOnScreen(dlg, IDD_SET_FOUR_PARAM);
        EXPECT_NEAR(dlg.m_dDx, 1000.0, 1e-6);
        EXPECT_NEAR(dlg.m_dDy, 2000.0, 1e-6);
        EXPECT_NEAR(dlg.m_dRotation, 0.0, 1e-9);
        EXPECT_NEAR(dlg.m_dScale, 1.0001, 1e-10);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_SF_SCALE)->IsWindowEnabled());
        // The correction is not part of the solution. It can reach the parameter file only by way
        // of this dialog, which shows that OK writes what was typed in the review.
        TypeText(dlg, IDC_SF_CORRECTION_X, L"0.25");
        Click(dlg, IDOK);
    });
    EXPECT_TRUE(Choose(ID_FOUR_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());

    // The line that is no pair is left out of the list and kept in the file, after the pairs.
    EXPECT_EQ(m_root.ReadFile(kFourPairs), "1,A,0,0,1000,2000,\r\n"
                                           "1,B,100,0,1100.01,2000,\r\n"
                                           "1,C,0,100,1000,2100.01,\r\n"
                                           "1,\xb5\xe3"
                                           "D,100,100,1100.01,2100.01,\r\n"
                                           "0,not a pair,5,5,9,9,\r\n");
    // These lines hold the solved values with ten decimals, so 1.0001 is looked for as
    // 1.0001000000.
    EXPECT_TRUE(ParamFileHas("nDifang=1"));
    EXPECT_TRUE(ParamFileHas("szdCx1=1000.0000000000"));
    EXPECT_TRUE(ParamFileHas("szdCy1=2000.0000000000"));
    EXPECT_TRUE(ParamFileHas("szdCk1=1.0001000000"));
    EXPECT_TRUE(ParamFileHas("szdAdjustX=0.2500000000"));
}

TEST_F(KorvelParamCalc, ACancelledReviewStillKeepsTheSolutionAndOnePairIsRefused) {
    // Two pairs are the fewest that fix four parameters. Here both points move by (10, 20), and
    // the distance of 100 between them stays 100, so the scale is 1 and there is no turn.
    m_root.WriteFile(kFourPairs, "1,A,0,0,10,20,\r\n1,B,100,0,110,20,\r\n");
    platform::testing::ModalDriver driver;
    driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    // Cancel closes only the review: the checks below expect the solution to be on disk and in the
    // frame's parameters all the same.
    driver.When(IDD_SET_FOUR_PARAM, [](CDialog &d) { Click(d, IDCANCEL); });
    EXPECT_TRUE(Choose(ID_FOUR_PARAMS));
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_TRUE(ParamFileHas("nDifang=1"));
    EXPECT_TRUE(ParamFileHas("szdCx1=10.0000000000"));
    EXPECT_EQ(m_frame->m_coordParam.nDifang, 1);

    // One pair gives two equations for four unknowns, so the computation must stop with a message.
    m_root.WriteFile(kFourPairs, "1,A,0,0,10,20,\r\n");
    driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    EXPECT_TRUE(Choose(ID_FOUR_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    // ASSERT is needed here because back() on an empty list is undefined.
    ASSERT_FALSE(m_boxes->Shown().empty());
    EXPECT_EQ(m_boxes->Shown().back().text, CString(L"至少两个公共点方可计算四参数!"));
}

// The local points are PROJ's (cct): WGS84 positions moved by (100, -50, 20) m, with no turn or scale, onto
// a Krassovsky grid of the job's projection kind (Gauss-Krueger at 114°, and the two stereographic kinds
// south of the equator, east and west); the solution must give that shift back.
TEST_F(KorvelParamCalc, SevenParametersFromKorvelsPairFileMatchProjsDatumShift) {
    struct Point {
        // Packed means degrees, then two digits of minutes and two of seconds after the point:
        // 30.0600 is 30°06'00", or 30.1 degrees, and -34.2400 is -34.4. The decimal values in lat
        // and lon must name the same place, since cct gets those and the program gets the packed
        // ones.
        const char *name, *b, *l; // packed, as the pair file holds them
        double lat, lon, h;
    };
    const struct {
        const char *what;
        int kind;
        double meridian, originLatitude, scale;
        // How these two pair with PROJ's offsets depends on the kind. In the Gauss-Krueger job ty
        // equals x_0, the 500000 added to east; in both stereographic jobs tx equals x_0 and ty
        // equals y_0.
        int tx, ty;
        const char *projection; // PROJ's, on the Krassovsky ellipsoid
        Point points[4];
    } jobs[] = {
        {"Gauss-Krueger",
         0,
         114.0,
         0.0,
         1.0,
         0,
         500000,
         "+proj=tmerc +lon_0=114 +k=1 +x_0=500000",
         {{"P1", "30.0000", "114.0000", 30.0, 114.0, 50.0},
          {"P2", "30.0600", "114.1200", 30.1, 114.2, 60.0},
          {"P3", "30.1200", "113.5400", 30.2, 113.9, 70.0},
          {"P4", "29.5400", "113.4800", 29.9, 113.8, 40.0}}},
        {"double stereographic south-west",
         4,
         -58.5,
         -34.5,
         0.9999,
         500000,
         1000000,
         "+proj=sterea +lat_0=-34.5 +lon_0=-58.5 +k_0=0.9999 +x_0=500000 +y_0=1000000",
         {{"P1", "-34.3000", "-58.3000", -34.5, -58.5, 50.0},
          {"P2", "-34.2400", "-58.1800", -34.4, -58.3, 60.0},
          {"P3", "-34.4200", "-58.4200", -34.7, -58.7, 70.0},
          {"P4", "-34.3600", "-58.2400", -34.6, -58.4, 40.0}}},
        {"stereographic south-east",
         3,
         151.0,
         -34.0,
         1.0,
         300000,
         600000,
         "+proj=stere +lat_0=-34 +lon_0=151 +k_0=1 +x_0=300000 +y_0=600000",
         {{"P1", "-34.0000", "151.0000", -34.0, 151.0, 50.0},
          {"P2", "-33.5400", "151.1200", -33.9, 151.2, 60.0},
          {"P3", "-34.1200", "150.5400", -34.2, 150.9, 70.0},
          {"P4", "-33.4800", "150.4800", -33.8, 150.8, 40.0}}},
    };
    for (const auto &job : jobs) {
        SCOPED_TRACE(job.what);
        // All jobs run in the same frame, so each starts again from the common grid before its own
        // projection is set over it.
        korvel_test::UseKrassovskyGridAt114(*m_frame);
        // This is a reference to the frame's own parameters: the settings below go straight into
        // the program, and the checks at the end of the loop read the solution through it.
        korvel::CCoordSysParam &p = m_frame->m_coordParam;
        p.nTouYin = job.kind;
        p.szdCenter = job.meridian;
        p.szdProjectLat = job.originLatitude;
        p.szdTk = job.scale;
        p.szlTx = job.tx;
        p.szlTy = job.ty;
        // The shift solved for the previous job is cleared, otherwise the last checks could pass
        // on values left over from it.
        p.nSevenPar = 0;
        p.szddx = p.szddy = p.szddz = 0.0;
        m_frame->ApplyCoordSysParams();
        std::string file = "0,far,10,10,0,1,1,1,\r\n"; // not marked "1": left out
        for (const Point &pt : job.points)
            file += SevenPairLine(pt.name, pt.b, pt.l, pt.lat, pt.lon, pt.h, job.projection);
        m_root.WriteFile(kSevenPairs, file);

        // A new driver for each job keeps its reports of unexpected and unclosed dialogs to that
        // job alone.
        platform::testing::ModalDriver driver;
        driver.When(CCalcSevenParamDlg::IDD, [](CDialog &d) {
            EXPECT_EQ(static_cast<CKorvelCalcSevenParamDlg &>(d).Rows().size(), 4u);
            korvel_test::ExpectWholeOnScreen(d, CCalcSevenParamDlg::IDD);
            // The point dialog is opened to look at its layout and then cancelled, so the four
            // rows from the file are what OK computes with.
            Click(d, CCalcPairsDlg::IDC_ADD);
            Click(d, IDOK);
        });
        driver.When(CSevenParamPointDlg::IDD, [](CDialog &d) {
            korvel_test::ExpectWholeOnScreen(d, CSevenParamPointDlg::IDD);
            EXPECT_FALSE(d.GetDlgItem(CSevenParamPointDlg::IDC_MAP)->IsWindowVisible());
            Click(d, IDCANCEL);
        });
        driver.When(IDD_SEVEN_PARAM, [](CDialog &d) {
            auto &dlg = static_cast<CSevenParamDlg &>(d);
            korvel_test::ExpectWholeOnScreen(dlg, IDD_SEVEN_PARAM);
            EXPECT_EQ(dlg.m_nEnable, 1);
            EXPECT_NEAR(dlg.m_dDx, 100.0, 0.01);
            EXPECT_NEAR(dlg.m_dDy, -50.0, 0.01);
            EXPECT_NEAR(dlg.m_dDz, 20.0, 0.01);
            // A turn of 0.01 second moves a point 6378 km from the earth's centre by about 0.3 m,
            // so the limits of 0.01 m on the shift are much the stricter ones.
            for (double seconds : {dlg.m_dWx, dlg.m_dWy, dlg.m_dWz})
                EXPECT_NEAR(seconds, 0.0, 0.01);
            EXPECT_NEAR(dlg.m_dK, 0.0, 0.01);
            Click(d, IDOK);
        });
        EXPECT_TRUE(Choose(ID_SEVEN_PARAMS));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_TRUE(ParamFileHas("nSevenPar=1"));
        EXPECT_NEAR(p.szddx, 100.0, 0.01);
        EXPECT_NEAR(p.szddz, 20.0, 0.01);
    }
}

TEST_F(KorvelParamCalc, RepeatedPairsShowKorvelsSingularMatrixMessage) {
    // Three copies of one pair give nine equations of which only three differ, too few for seven
    // unknowns, so the matrix to be inverted is singular.
    const std::string row = "1,P1,30.0000,114.0000,50.000,3320000.000,500000.000,30.000,\r\n";
    m_root.WriteFile(kSevenPairs, row + row + row);
    // Kept to show at the end that a failed computation leaves the parameter file untouched, byte
    // for byte.
    const std::string before = m_root.ReadFile(kParamFile);
    platform::testing::ModalDriver driver;
    driver.When(CCalcSevenParamDlg::IDD, [](CDialog &d) {
        Click(d, IDOK);
        // After the failure the pair dialog is still open and has to be closed by hand. No handler
        // is registered for the review, which must not appear.
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(Choose(ID_SEVEN_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_FALSE(m_boxes->Shown().empty());
    EXPECT_EQ(m_boxes->Shown().back().text, CString(L"生错误，不能正确计算该矩阵的逆阵!"));
    EXPECT_EQ(m_boxes->Shown().back().caption, CString(L"矩阵运算提示"));
    EXPECT_EQ(m_boxes->Shown().back().Icon(), UINT(MB_ICONINFORMATION));
    EXPECT_EQ(m_root.ReadFile(kParamFile), before);
}

// A pair whose coordinates are numbers no place can have (a latitude beyond the pole, a grid place beyond
// any map) is listed as the pair file holds it, but named at 计算 and left out of the solution, which is
// that of the other pairs: the hand-worked four parameters above, PROJ's shift of (100, -50, 20) m.
TEST_F(KorvelParamCalc, APairWhoseNumbersNoPlaceCanHaveIsNamedAndTakesNoPart) {
    using dialog_input::TapControl;
    korvel_test::UseKrassovskyGridAt114(*m_frame);
    const char *gk = "+proj=tmerc +lon_0=114 +k=1 +x_0=500000";
    const struct {
        const char *what;
        // Chooses the pair file, the pair dialog, the menu command and the set of final checks
        // together.
        bool seven;
        std::string file;
        UINT review;
        // Counts the bad pair as well, since it stays in the list: three good and one bad for four
        // parameters, four good and one bad for seven.
        std::size_t rows;
    } cases[] = {
        {"four, a grid beyond any map", false,
         "1,A,0,0,1000,2000,\r\n1,B,100,0,1100.01,2000,\r\n1,D,100,100,1100.01,5e9,\r\n1,C,0,100,1000,2100."
         "01,\r\n",
         IDD_SET_FOUR_PARAM, 4},
        {"seven, a latitude beyond the pole", true,
         SevenPairLine("P1", "30.0000", "114.0000", 30.0, 114.0, 50.0, gk) +
             SevenPairLine("P2", "30.0600", "114.1200", 30.1, 114.2, 60.0, gk) +
             "1,K9,95.0000,114.0000,50.000,3320000.000,500000.000,30.000,\r\n" +
             SevenPairLine("P3", "30.1200", "113.5400", 30.2, 113.9, 70.0, gk) +
             SevenPairLine("P4", "29.5400", "113.4800", 29.9, 113.8, 40.0, gk),
         IDD_SEVEN_PARAM, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile(c.seven ? kSevenPairs : kFourPairs, c.file);
        // The list of messages grows through the whole test, so each case looks only at those
        // added after this count.
        const std::size_t earlier = m_boxes->Shown().size();
        platform::testing::ModalDriver driver;
        driver.When(c.seven ? CCalcSevenParamDlg::IDD : CCalcFourParamDlg::IDD, [&](CDialog &d) {
            // The cast goes to the base class that both pair dialogs share, so one handler serves
            // both cases.
            EXPECT_EQ(static_cast<CCalcPairsDlg &>(d).Rows().size(), c.rows);
            EXPECT_TRUE(TapControl(d, IDOK));
        });
        driver.When(c.review, [](CDialog &d) { EXPECT_TRUE(TapControl(d, IDOK)); });
        EXPECT_TRUE(Choose(c.seven ? ID_SEVEN_PARAMS : ID_FOUR_PARAMS));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
        std::vector<CString> shown;
        for (std::size_t i = earlier; i < m_boxes->Shown().size(); ++i)
            shown.push_back(m_boxes->Shown()[i].text);
        // The bad pair stands third in both files, D after A and B, K9 after P1 and P2, so one
        // text fits both. Comparing the whole list also proves that no other message was shown.
        EXPECT_EQ(shown, std::vector<CString>{L"第3行坐标超出范围,未参与计算!"});
        const korvel::CCoordSysParam &p = m_frame->m_coordParam;
        if (c.seven) {
            EXPECT_TRUE(ParamFileHas("nSevenPar=1"));
            EXPECT_NEAR(p.szddx, 100.0, 0.01);
            EXPECT_NEAR(p.szddy, -50.0, 0.01);
            EXPECT_NEAR(p.szddz, 20.0, 0.01);
        } else {
            // These are the values A, B and C give by themselves. Had D taken part, its east of
            // 5e9 would have pulled the shift and the scale far away from them.
            EXPECT_TRUE(ParamFileHas("nDifang=1"));
            EXPECT_TRUE(ParamFileHas("szdCx1=1000.0000000000"));
            EXPECT_TRUE(ParamFileHas("szdCy1=2000.0000000000"));
            EXPECT_TRUE(ParamFileHas("szdCk1=1.0001000000"));
        }
    }
}

} // namespace param_calc_program_test
} // namespace
