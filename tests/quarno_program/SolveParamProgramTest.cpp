// "求转换参数" in the running program: the job's control-point file listed with its residuals, the use of
// a pair switched, the list saved and the solution made the job's parameters.
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CCalcParamDlgs.h"
#include "geodesy/ui/CCoordConvertDlg.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CListCtrl.h"
#include "points/SolutionState.h"
#include "points/ui/CControlPointDlgs.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CParamWarningDlg.h"
#include "quarno/shell/CReceiverLineDispatcher.h"
#include "tests/HandInput.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

using namespace quarno_test;
using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

namespace {
namespace solve_param_program_test {

constexpr const char *kJob = "Program Files/Quarno/Project/ngraph/";
// Two pairs on Krassovsky, central meridian 114 (the raw latitudes and longitudes are PROJ's inverse
// projection of 3381000 N 523000 E and 3381200 N 523500 E): known = raw + (10, -5, 2).
constexpr const char *kCot = "A,3381010,522995,42,30.3254501436,114.1422922108,40,0,0,Y,Y,\r\n"
                             "B,3381210,523495,43,30.3300960939,114.1441697444,41,0,0,Y,Y,\r\n";

CListCtrl *List(CDialog &d) {
    return dynamic_cast<CListCtrl *>(d.GetDlgItem(CSolveParamDlg::IDC_LIST));
}

// The first entry step of a pair: the known point C, typed.
void TypeKnownPointC(CDialog &d) {
    TypeText(d, IDC_CP_NAME, L"C");
    TypeText(d, IDC_CP_KNOWN_X, L"3381010");
    TypeText(d, IDC_CP_KNOWN_Y, L"522995");
    TypeText(d, IDC_CP_KNOWN_H, L"42");
    Click(d, IDOK);
}

class SolveParamProgram : public QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_doc->m_coordParam.szdCenter = 114.0;
        m_root.WriteFile(std::string(kJob) + "ctl.cot", kCot);
        m_doc->m_coordParam.szConF = L"\\Program Files\\Quarno\\Project\\ngraph\\ctl.cot";
    }
    std::string Job(const std::string &name) { return m_root.ReadFile(kJob + name); }
    // "求转换参数" with B's plane left out (list row 1), A's plane alone and both heights solved, the list
    // saved as "saved.cot" (or the name given); check, when given, looks at the list before.
    void SolveOnAsPlaneAlone(ModalDriver &driver, std::function<void(CListCtrl &)> check = {},
                             const wchar_t *savedAs = L"saved") {
        driver.When(CSolveParamDlg::IDD, [check](CDialog &d) {
            CListCtrl *list = List(d);
            ASSERT_NE(list, nullptr);
            if (check)
                check(*list);
            EXPECT_TRUE(ChooseItem(d, CSolveParamDlg::IDC_LIST, 1));
            Click(d, CSolveParamDlg::IDC_TOGGLE_USE);
            EXPECT_EQ(list->GetItemText(1, 9), L"N");
            Click(d, IDOK);
        });
        driver.When(CPointUseDlg::IDD, [](CDialog &d) {
            Click(d, CPointUseDlg::IDC_PLANE);
            Click(d, IDOK);
        });
        driver.When(common::IDD_FILE_SAVE, [savedAs](CDialog &d) {
            TypeText(d, 1389, savedAs);
            Click(d, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    }
};

TEST_F(SolveParamProgram, TheJobsPairsAreSolvedAndTheShiftBecomesTheJobs) {
    ModalDriver driver;
    ScriptedMessageBox boxes;
    // Only A takes part in the plane: a shift.
    SolveOnAsPlaneAlone(driver, [](CListCtrl &list) {
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(1, 4), L"3381200.000");
        EXPECT_EQ(list.GetItemText(1, 7), L"0.000");
    });
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"数据保存完毕！");
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_EQ(p.nDifang, 0);
    EXPECT_NEAR(p.szdCorrectionX, 10.0, 0.001);
    EXPECT_NEAR(p.szdCorrectionY, -5.0, 0.001);
    EXPECT_NEAR(p.szdCorrectionH, 2.0, 1e-9);
    EXPECT_EQ(p.nNiheMode, 0);
    EXPECT_EQ(p.szConF, L"\\Program Files\\Quarno\\Project\\ngraph\\saved.cot");
    const std::string saved = Job("saved.cot");
    EXPECT_EQ(saved.rfind("A,3381010,522995,42,30.3254501", 0), 0u) << saved;
    EXPECT_NE(saved.find(",41,0.000,0.000,N,Y,\r\n"), std::string::npos) << saved;
    EXPECT_NE(Job("ngraph.par").find("szdCorrectionH=2.0000000000\r\n"), std::string::npos);
}

// A line of the control-point file that its read leaves out (named when the list opens) stays in the file
// when the list is saved over it: written again as it stood, after the pairs, so that a pair the surveyor
// can still mend by hand is not lost with the save.
TEST_F(SolveParamProgram, ALineTheControlFileReadLeftOutIsKeptWhenTheListIsSavedOverIt) {
    const std::string leftOut[] = {
        "X,3381110,523245,42,3O.3277,114.1432,40,0,0,Y,Y,",             // a letter O for a zero
        "X,3381110,523245,42,95.0000000000,114.1432,40,0,0,Y,Y,",       // beyond the pole
        "X,3381110,523245,42,30.7557000000,114.1432,40,0,0,Y,Y,",       // 75 minutes
        "X,3381110,523245,42,30.3277000000,114.1475000000,40,0,0,Y,Y,", // 75 seconds
        platform::ToGbk(L"甲,3381110,523245,42,30.3277,,40,0,0,Y,Y,"),  // no longitude, code page 936
    };
    const std::string a = std::string(kCot).substr(0, std::string(kCot).find('\n') + 1);
    for (const std::string &line : leftOut) {
        SCOPED_TRACE(line);
        m_root.WriteFile(std::string(kJob) + "ctl.cot",
                         a + line + "\r\n" + std::string(kCot).substr(a.size()));
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDOK); // the line left out, named
        boxes.Answer(IDOK); // the file is there: saved over
        SolveOnAsPlaneAlone(driver, {}, L"ctl");
        EXPECT_TRUE(driver.Unexpected().empty());
        ASSERT_FALSE(boxes.Shown().empty());
        EXPECT_EQ(platform::ToUtf8(boxes.Shown()[0].text.str()), "文件第2行不是完整的控制点,已略过!");
        EXPECT_EQ(platform::ToUtf8(boxes.Shown().back().text.str()), "数据保存完毕！");
        const std::string saved = Job("ctl.cot");
        EXPECT_EQ(saved.rfind("A,3381010,522995,42,30.3254501", 0), 0u) << saved;
        EXPECT_NE(saved.find("\r\nB,3381210,523495,43,30.3300960"), std::string::npos) << saved;
        ASSERT_GE(saved.size(), line.size() + 2);
        EXPECT_EQ(saved.substr(saved.size() - line.size() - 2), line + "\r\n") << saved;
    }
}

// The surveyor solves on point A alone (its plane; both heights), which makes the job's parameters a shift
// of (10, -5) and a height shift of 2, then refreshes the job's data file from its raw file with the same
// control points: A's own raw position lands on A's known grid and height, the shift taken once.
TEST_F(SolveParamProgram, TheDataRefreshAfterASolutionOnOnePointPutsThatPointOnItsKnownGrid) {
    ModalDriver driver;
    ScriptedMessageBox boxes;
    SolveOnAsPlaneAlone(driver);
    ASSERT_NEAR(m_doc->m_coordParam.szdCorrectionX, 10.0, 0.001);

    // A measured with a vertical antenna of 1.500 m: its antenna 41.5 m above the ellipsoid.
    const CString data = m_doc->m_strDataFile;
    m_root.WriteFile(
        std::string(kJob) + "data/" + platform::ToUtf8(data.Left(data.GetLength() - 3).GetString()) + "rtk",
        "A,30.3254501436,114.1422922108,41.500,tree,1.500,10,0.012,0.020,12,1.500,10:15:05.25,1\r\n");
    boxes.Answer(IDYES);
    EXPECT_TRUE(ChooseFromMenu(ID_DATA_REFRESH));
    EXPECT_TRUE(driver.Unexpected().empty());
    const std::string refreshed = Job("data/" + platform::ToUtf8(data.GetString()));
    double x = 0.0, y = 0.0, h = 0.0;
    ASSERT_EQ(std::sscanf(refreshed.c_str(), "A,%lf,%lf,%lf", &x, &y, &h), 3) << refreshed;
    EXPECT_NEAR(x, 3381010.0, 0.002) << refreshed;
    EXPECT_NEAR(y, 522995.0, 0.002) << refreshed;
    EXPECT_NEAR(h, 42.0, 0.002) << refreshed;
}

TEST_F(SolveParamProgram, APairIsAddedThroughTheControlPointEntryDialogs) {
    ModalDriver driver;
    ScriptedMessageBox boxes;
    int rows = 0;
    CString name, knownX, rawX;
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        ASSERT_TRUE(d.GetDlgItem(CSolveParamDlg::IDC_ADD)->IsWindowEnabled());
        Click(d, CSolveParamDlg::IDC_ADD);
        CListCtrl *list = List(d);
        rows = list->GetItemCount();
        name = list->GetItemText(rows - 1, 0);
        knownX = list->GetItemText(rows - 1, 1);
        rawX = list->GetItemText(rows - 1, 4);
        Click(d, IDCANCEL);
    });
    driver.When(IDD_ADD_KNOWN_POINT, TypeKnownPointC);
    driver.When(IDD_ADD_SOURCE_POINT, [](CDialog &d) { Click(d, IDC_SOURCE_GEODETIC); });
    // A's raw position (3381000 N 523000 E on the job's projection) typed as latitude and longitude.
    driver.When(IDD_GEODETIC_INPUT, [](CDialog &d) {
        TypeText(d, IDC_GEO_INPUT_B, L"30.3254501436");
        TypeText(d, IDC_GEO_INPUT_L, L"114.1422922108");
        TypeText(d, IDC_GEO_INPUT_H, L"40");
        Click(d, IDOK);
    });
    driver.When(IDD_SOURCE_COORD, [](CDialog &d) { Click(d, IDOK); });
    boxes.Answer(IDNO); // leave without saving the changed list
    const CCoordSysParam before = m_doc->m_coordParam;
    EXPECT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(name, L"C");
    EXPECT_EQ(knownX, L"3381010");
    EXPECT_NEAR(std::wcstod(rawX.GetString(), nullptr), 3381000.0, 0.002);
    EXPECT_TRUE(m_doc->m_coordParam == before);
}

// The known point of a new pair is refused where it is typed while its name is empty or a coordinate is
// not a number (an empty field would be read as 0), with the message the other entry dialogs give.
TEST_F(SolveParamProgram, AnEmptyNameOrCoordinateIsRefusedWhereItIsTyped) {
    ModalDriver driver;
    ScriptedMessageBox boxes;
    int rows = 0;
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        Click(d, CSolveParamDlg::IDC_ADD);
        rows = List(d)->GetItemCount();
        Click(d, IDCANCEL);
    });
    struct Typed {
        const wchar_t *name, *x, *y, *h;
    };
    const Typed refused[] = {
        {L"", L"3381010", L"522995", L"42"}, {L"  ", L"3381010", L"522995", L"42"},
        {L"C", L"", L"522995", L"42"},       {L"C", L"3381010", L"", L"42"},
        {L"C", L"3381010", L"522995", L""},  {L"C", L"3381010", L"52299S", L"42"},
    };
    bool stayedOpen = true;
    driver.When(IDD_ADD_KNOWN_POINT, [&](CDialog &d) {
        for (const Typed &t : refused) {
            TypeText(d, IDC_CP_NAME, t.name);
            TypeText(d, IDC_CP_KNOWN_X, t.x);
            TypeText(d, IDC_CP_KNOWN_Y, t.y);
            TypeText(d, IDC_CP_KNOWN_H, t.h);
            Click(d, IDOK);
            stayedOpen = stayedOpen && d.IsWindowVisible();
        }
        Click(d, IDCANCEL);
    });
    boxes.Answer(IDNO);
    ASSERT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rows, 2) << "a refused point made a pair";
    std::vector<std::wstring> texts;
    for (const auto &b : boxes.Shown())
        texts.push_back(b.text.str());
    const std::vector<std::wstring> expected = {L"点名不可为空",     L"点名不可为空",
                                                L"请输入一个数字。", L"请输入一个数字。",
                                                L"请输入一个数字。", L"请输入一个数字。"};
    EXPECT_EQ(texts, expected);
}

// The base station's antenna height typed in the last step of a new pair takes what the job's other
// antenna entries take by its kind (at most 100 m of vertical height): one beyond is refused with the range
// message and the dialog stays open, instead of a source height lowered by it (or by "inf") entering the
// list. A vertical 1.500 then lowers the base's height by 1.500. Worked with the stylus and the keypad.
TEST_F(SolveParamProgram, TheBasesAntennaHeightOfANewPairTakesWhatTheOtherAntennaEntriesTake) {
    m_doc->m_coordParam.szdBaseH = 50.0;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    CString sourceH;
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        EXPECT_TRUE(hand::TapControl(d, CSolveParamDlg::IDC_ADD));
        CListCtrl *list = List(d);
        sourceH = list->GetItemText(list->GetItemCount() - 1, 6);
        boxes.Answer(IDNO); // leave without saving the changed list
        EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
    });
    driver.When(IDD_ADD_KNOWN_POINT, [](CDialog &d) {
        EXPECT_TRUE(hand::TypeIntoControl(d, IDC_CP_NAME, L"C"));
        EXPECT_TRUE(hand::TypeIntoControl(d, IDC_CP_KNOWN_X, L"3381010"));
        EXPECT_TRUE(hand::TypeIntoControl(d, IDC_CP_KNOWN_Y, L"522995"));
        EXPECT_TRUE(hand::TypeIntoControl(d, IDC_CP_KNOWN_H, L"42"));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    driver.When(IDD_ADD_SOURCE_POINT, [](CDialog &d) { EXPECT_TRUE(hand::TapControl(d, IDC_SOURCE_BASE)); });
    const struct {
        int kind;
        const wchar_t *height;
    } refused[] = {{IDC_SC_VERTICAL, L"150"},
                   {IDC_SC_VERTICAL, L"-100.5"},
                   {IDC_SC_POLE, L"100"},
                   {IDC_SC_SLANT, L"1e300"}};
    std::size_t shown = 0;
    driver.When(IDD_SOURCE_COORD, [&](CDialog &d) {
        for (const auto &r : refused) {
            EXPECT_TRUE(hand::TapControl(d, r.kind));
            EXPECT_TRUE(hand::TypeIntoControl(d, IDC_SC_ANTENNA, r.height));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
            EXPECT_TRUE(d.IsWindowVisible()) << platform::ToUtf8(r.height);
            ASSERT_EQ(boxes.Shown().size(), ++shown) << platform::ToUtf8(r.height);
            EXPECT_EQ(platform::ToUtf8(boxes.Shown().back().text.Left(7).str()), "请输入一个介于")
                << platform::ToUtf8(boxes.Shown().back().text.str());
        }
        EXPECT_TRUE(hand::TapControl(d, IDC_SC_VERTICAL));
        EXPECT_TRUE(hand::TypeIntoControl(d, IDC_SC_ANTENNA, L"1.5"));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    ASSERT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(sourceH, CString(L"48.500"));
}

TEST_F(SolveParamProgram, NoPairUsedMeansNothingSolvedNotTheLastSolution) {
    // The job had four parameters from an earlier solution.
    m_doc->m_coordParam.nDifang = 1;
    m_doc->m_coordParam.szdCx1 = 99.0;
    m_doc->m_coordParam.nNiheMode = 1;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    boxes.Answer(IDYES); // delete A
    boxes.Answer(IDYES); // delete B
    driver.When(CSolveParamDlg::IDD, [](CDialog &d) {
        CListCtrl *list = List(d);
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(ChooseItem(d, CSolveParamDlg::IDC_LIST, 0));
            Click(d, CSolveParamDlg::IDC_DELETE);
        }
        EXPECT_EQ(list->GetItemCount(), 0);
        Click(d, IDOK);
    });
    driver.When(common::IDD_FILE_SAVE, [](CDialog &d) {
        TypeText(d, 1389, L"empty");
        Click(d, IDOK);
    });
    boxes.Answer(IDOK);  // saved
    boxes.Answer(IDYES); // "选点个数为零!"
    EXPECT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_EQ(p.nDifang, 0);
    EXPECT_EQ(p.szdCx1, 0.0);
    EXPECT_EQ(p.szdCk1, 1.0);
    EXPECT_EQ(p.nNiheMode, 0);
    EXPECT_EQ(Job("empty.cot"), "");
}

// Four pairs about 2 km apart on the fixture's Krassovsky grid, CM 114: raw latitudes and longitudes
// from PROJ's inverse of chosen raw grid points; known = a similarity of the raw grid (scale 1.0000123,
// rotation 2.5e-5 rad, shift about (15, -8) m) plus a centimetre of noise, known height = raw height minus
// the plane 1.5 + 2e-4 dx - 1e-4 dy plus noise. The references are a least-squares solution written
// apart from the program (python, normal equations of x' = tx + p dx - q dy, y' = ty + q dx + p dy about
// the raw centroid, the raw grid as PROJ projects the file's latitudes and longitudes back and the list
// shows it, to the millimetre; of raw h - known h = A0 + A1 dX + A2 dY about the known centroid), and
// PROJ's forward projection of a fifth point carried through that solution:
//   residuals plane K1..K4 0.0147 0.0061 0.0071 0.0155, height -0.0070 0.0070 -0.0070 0.0070;
//   scale 1.0000156862, rotation 2.6551493e-5 rad;
//   30.3300988921 N 114.1426689941 E (dd.mmss), H 44.321 -> x 3381214.9992, y 523092.0032, h 42.8098.
TEST_F(SolveParamProgram, FourPairsSolveAsLeastSquaresAndTheConversionToolTakesTheSolution) {
    m_root.WriteFile(std::string(kJob) + "ctl.cot",
                     "K1,3380015.024,521991.951,38.625,30.3222096910,114.1345327722,40.000,0,0,Y,Y,\r\n"
                     "K2,3380114.948,524191.995,39.808,30.3225191603,114.1507868242,41.000,0,0,Y,Y,\r\n"
                     "K3,3382314.997,523992.052,40.867,30.3336644451,114.1500548418,42.500,0,0,Y,Y,\r\n"
                     "K4,3382115.031,521892.002,37.185,30.3330294804,114.1341735782,39.000,0,0,Y,Y,\r\n");
    const double plane[] = {0.0147, 0.0061, 0.0071, 0.0155};
    const double height[] = {-0.0070, 0.0070, -0.0070, 0.0070};
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        CListCtrl *list = List(d);
        ASSERT_EQ(list->GetItemCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(_wtof(list->GetItemText(i, 7)), plane[i], 0.0015) << i;
            EXPECT_NEAR(_wtof(list->GetItemText(i, 8)), height[i], 0.0015) << i;
        }
        Click(d, IDOK);
    });
    ASSERT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    EXPECT_TRUE(boxes.Shown().empty());
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_EQ(p.nDifang, 1);
    EXPECT_NEAR(p.szdCk1, 1.0000156862, 2e-10);
    EXPECT_NEAR(p.szdCa1, 2.6551493e-5, 2e-12);
    EXPECT_EQ(p.nNiheMode, 1);

    double x = 0.0, y = 0.0, h = 0.0;
    driver.When(CCoordConvertDlg::IDD, [&](CDialog &d) {
        Click(d, CCoordConvertDlg::IDC_GEODETIC_INPUT);
        TypeText(d, CCoordConvertDlg::IDC_INPUT_FIRST, L"30.3300988921");
        TypeText(d, CCoordConvertDlg::IDC_INPUT_SECOND, L"114.1426689941");
        TypeText(d, CCoordConvertDlg::IDC_INPUT_HEIGHT, L"44.321");
        Click(d, CCoordConvertDlg::IDC_CONVERT);
        CString text;
        d.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_FIRST, text);
        x = _wtof(text);
        d.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_SECOND, text);
        y = _wtof(text);
        d.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_HEIGHT, text);
        h = _wtof(text);
        Click(d, IDCANCEL);
    });
    ASSERT_TRUE(ChooseFromMenu(ID_COORD_CONVERT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_NEAR(x, 3381214.9992, 0.0015);
    EXPECT_NEAR(y, 523092.0032, 0.0015);
    EXPECT_NEAR(h, 42.8098, 0.0015);
}

// The scale warning after the surveyor closed it once: a new four-parameter set with an implausible
// scale, typed in 设置四参数 or solved by 求转换参数 from two pairs of which one known grid has a wrong digit
// (B's north 3381310 for 3381210: scale 1.083, both residuals 0.000), raises it again at the next
// position; it is the one sign of such a set.
TEST_F(SolveParamProgram, AnImplausibleScaleStoredAfterTheWarningWasClosedIsWarnedAgain) {
    // The position of the lines, 42.36 N 71.03 W, lies off the fixture's meridian: the first one raises that
    // warning, which the surveyor closes.
    const char *lines[] = {
        "$GPGGA,194049.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*6A",
        "$GPGGA,194050.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*62",
        "$GPGGA,194051.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*63",
        "$GPGGA,194052.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*60",
        "$GPGGA,194053.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*61",
    };
    int line = 0;
    auto receive = [&] {
        const int before = m_view->PositionsShown();
        ASSERT_TRUE(m_receiverPort.Send(std::string(lines[line++]) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] {
            platform::testing::ProcessEvents();
            return m_view->PositionsShown() > before;
        }));
        platform::testing::ProcessEvents();
    };
    auto warnings = [] {
        std::vector<CParamWarningDlg *> shown;
        for (CWnd *wnd : platform::testing::ShownTopLevelWindows())
            if (auto *tip = dynamic_cast<CParamWarningDlg *>(wnd))
                shown.push_back(tip);
        return shown;
    };
    auto closeWarning = [&] {
        std::vector<CParamWarningDlg *> shown = warnings();
        ASSERT_EQ(shown.size(), 1u);
        Click(*shown[0], IDOK);
        platform::testing::ProcessEvents();
        ASSERT_TRUE(warnings().empty());
    };

    receive();
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0]->GetTemplateId(), UINT(CParamWarningDlg::IDD_MERIDIAN));
    closeWarning();

    // A first implausible set, typed in 设置四参数; its warning closed too.
    {
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES); // the unusual scale is meant
        driver.When(CSetFourParamDlg::IDD, [](CDialog &d) {
            EXPECT_TRUE(Click(d, CSetFourParamDlg::IDC_ENABLE));
            EXPECT_TRUE(TypeText(d, CSetFourParamDlg::IDC_SCALE, L"1.2"));
            Click(d, IDOK);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_FOUR_PARAMS));
        ASSERT_EQ(m_doc->m_coordParam.nDifang, 1);
        ASSERT_EQ(m_doc->m_coordParam.szdCk1, 1.2);
    }
    receive();
    closeWarning();

    m_root.WriteFile(std::string(kJob) + "ctl.cot",
                     "A,3381010,522995,42,30.3254501436,114.1422922108,40,0,0,Y,Y,\r\n"
                     "B,3381310,523495,43,30.3300960939,114.1441697444,41,0,0,Y,Y,\r\n");
    // 计算四参数 on two common points, the second's "after" north 1 km off: scale 1.30.
    m_root.WriteFile(std::string(kJob) + "CalFour.fou",
                     "1,K1,3379012.818,514682.317,3378858.2021,516010.1135,\r\n"
                     "1,K2,3381732.990,516029.279,3382577.8623,517358.1925,\r\n");
    struct Case {
        const char *what;
        UINT command;
        double scale;
        std::function<void(ModalDriver &, ScriptedMessageBox &)> script;
    };
    const Case cases[] = {
        {"typed", ID_FOUR_PARAMS, 1.3,
         [](ModalDriver &driver, ScriptedMessageBox &boxes) {
             boxes.Answer(IDYES); // the unusual scale is meant
             driver.When(CSetFourParamDlg::IDD, [](CDialog &d) {
                 TypeText(d, CSetFourParamDlg::IDC_SCALE, L"1.3");
                 Click(d, IDOK);
             });
         }},
        {"solved", ID_SOLVE_PARAMS, 1.083,
         [](ModalDriver &driver, ScriptedMessageBox &) {
             driver.When(CSolveParamDlg::IDD, [](CDialog &d) {
                 EXPECT_EQ(List(d)->GetItemText(1, 7), L"0.000");
                 Click(d, IDOK);
             });
         }},
        {"computed", ID_CALC_FOUR_PARAMS, 1.30,
         [](ModalDriver &driver, ScriptedMessageBox &boxes) {
             boxes.Answer(IDYES); // the unusual scale is meant
             boxes.Answer(IDYES); // the calibration shift of the solution goes with the new parameters
             boxes.Answer(IDNO);  // the map's entities are not transformed
             driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
             driver.When(CSetFourParamDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        c.script(driver, boxes);
        ASSERT_TRUE(ChooseFromMenu(c.command));
        ASSERT_NEAR(m_doc->m_coordParam.szdCk1, c.scale, 0.05);
        receive();
        EXPECT_EQ(warnings().size(), 1u);
        if (!warnings().empty())
            closeWarning();
    }
}

// A solved four-parameter scale beyond its range (a known north with a wrong digit, 1 km or 10 km off) is
// not taken: 求转换参数 and 计算四参数 say so and the job's ".par" keeps every byte.
TEST_F(SolveParamProgram, ASolvedScaleBeyondItsRangeIsNotTaken) {
    m_root.WriteFile(std::string(kJob) + "ctl.cot",
                     "A,3381010,522995,42,30.3254501436,114.1422922108,40,0,0,Y,Y,\r\n"
                     "B,3382210,523495,43,30.3300960939,114.1441697444,41,0,0,Y,Y,\r\n");
    m_root.WriteFile(std::string(kJob) + "CalFour.fou",
                     "1,K1,3379012.818,514682.317,3378858.2021,516010.1135,\r\n"
                     "1,K2,3381732.990,516029.279,3391577.8623,517358.1925,\r\n");
    const std::string before = Job("ngraph.par");
    {
        ModalDriver driver;
        ScriptedMessageBox boxes;
        driver.When(CSolveParamDlg::IDD, [](CDialog &d) { Click(d, IDCANCEL); });
        ASSERT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
        ASSERT_FALSE(boxes.Shown().empty());
        EXPECT_EQ(boxes.Shown()[0].text, CString(geodesy::kFourScaleOutOfRangeText));
    }
    {
        ModalDriver driver;
        ScriptedMessageBox boxes;
        driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) {
            Click(d, IDOK);
            if (d.IsWindowVisible())
                Click(d, IDCANCEL);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_CALC_FOUR_PARAMS));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(geodesy::kFourScaleOutOfRangeText));
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    EXPECT_EQ(Job("ngraph.par"), before);
}

// A third pair whose known north was typed with two digits swapped (3381501 for 3381510): the four
// parameters of the three pairs leave about 3 m at every pair (hand least squares: 3.029, 3.089, 3.263),
// and OK asks before the job takes them; "取消" keeps the dialog and the job as they were.
TEST_F(SolveParamProgram, AKnownGridTypedWrongIsShownAsResidualsOverTheLimitBeforeTheJobTakesIt) {
    m_root.WriteFile(std::string(kJob) + "ctl.cot",
                     std::string(kCot) + "C,3381501,523095,43,30.3310730523,114.1426713982,41,0,0,Y,Y,\r\n");
    const CCoordSysParam before = m_doc->m_coordParam;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    std::vector<CString> prompts;
    bool keptOpen = false;
    for (int answer : {IDCANCEL, IDOK})
        driver.When(COverLimitDlg::IDD, [&prompts, answer](CDialog &d) {
            CString text;
            d.GetDlgItemText(COverLimitDlg::IDC_TEXT, text);
            prompts.push_back(text);
            Click(d, answer);
        });
    driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
        CListCtrl *list = List(d);
        ASSERT_EQ(list->GetItemCount(), 3);
        const double expected[] = {3.029, 3.089, 3.263};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(_wtof(list->GetItemText(i, 7)), expected[i], 0.0015) << i;
        Click(d, IDOK);
        keptOpen = d.IsWindowVisible() && m_doc->m_coordParam == before;
        Click(d, IDOK);
    });
    ASSERT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(keptOpen);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0], L"第1点水平精度超限\r\n第2点水平精度超限\r\n第3点水平精度超限\r\n");
    EXPECT_EQ(m_doc->m_coordParam.nDifang, 1);
}

// Two pairs measured at two places but given one known grid (the second point's known coordinates typed
// as the first's): no four parameters fit them but a scale of 0, which puts every measured point on one
// spot and leaves both residuals at 0.000. The plane solution is refused as for coinciding raw points, and
// the job keeps no such set.
TEST_F(SolveParamProgram, PairsWhoseKnownGridsCoincideSolveNoFourParameters) {
    m_root.WriteFile(std::string(kJob) + "ctl.cot",
                     "A,3381010,522995,42,30.3254501436,114.1422922108,40,0,0,Y,Y,\r\n"
                     "B,3381010,522995,43,30.3300960939,114.1441697444,41,0,0,Y,Y,\r\n");
    m_doc->m_coordParam.nDifang = 1;
    m_doc->m_coordParam.szdCk1 = 1.0000021;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CSolveParamDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    EXPECT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown()[0].text, L"控制点平面坐标重合,无法求解四参数!");
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_EQ(p.nDifang, 0);
    EXPECT_EQ(p.szdCk1, 1.0);
    EXPECT_EQ(Job("ngraph.par").find("szdCk1=0.0"), std::string::npos);
}

TEST_F(SolveParamProgram, CancelWithUnsavedChangesAsksAndChangesNothing) {
    const CCoordSysParam before = m_doc->m_coordParam;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    boxes.Answer(IDYES); // delete
    boxes.Answer(IDNO);  // do not stay to save
    driver.When(CSolveParamDlg::IDD, [](CDialog &d) {
        EXPECT_TRUE(ChooseItem(d, CSolveParamDlg::IDC_LIST, 0));
        Click(d, CSolveParamDlg::IDC_DELETE);
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, L"当前数据进行了修改,请先保存数据");
    EXPECT_TRUE(m_doc->m_coordParam == before);
}

// 增加 with the known point typed and the source point by "读取当前点坐标": a current fix gives the
// solution's grid; with nothing received, the fix lost or the receiver gone quiet (the last fix's figures
// still held) the button shows the stores' message and takes nothing, and so it does for a fix 9 degrees
// from the job's central meridian (114), whose grid is hundreds of kilometres off the job's: its dialog
// stays open (left open here, which cancels it) and no pair joins the list.
TEST_F(SolveParamProgram, TheCurrentPointIsTakenOnlyFromACurrentFixInTheJobsZone) {
    CGnssSolution fixed;
    fixed.nState = 10;
    fixed.dLat = 30.5;
    fixed.dLon = 114.25;
    fixed.dGaussX = 3381000.25;
    fixed.dGaussY = 523000.5;
    fixed.dGaussH = 45.75;
    CGnssSolution kept = fixed;
    kept.nState = kStateNone;
    CGnssSolution farWest = fixed;
    farWest.dLon = 105.0;
    const wchar_t *noData = L"当前没有接收到数据,不能存储数据";
    const wchar_t *meridian = L"中央子午线设置错误\r\n请重新设置!";
    const struct {
        const char *what;
        CGnssSolution solution;
        int lost;
        const wchar_t *refusal; // none when the position is taken
    } cases[] = {{"a current fix", fixed, 0, nullptr},
                 {"nothing received", CGnssSolution{}, 0, noData},
                 {"the fix lost", kept, 0, noData},
                 {"the receiver gone quiet", fixed, 1, noData},
                 {"a fix beyond the meridian's zone", farWest, 0, meridian}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->m_solution = c.solution;
        m_doc->m_bPositionLost = c.lost;
        ModalDriver driver;
        ScriptedMessageBox boxes;
        std::vector<CString> source;
        int rows = -1;
        driver.When(CSolveParamDlg::IDD, [&](CDialog &d) {
            driver.When(IDD_ADD_KNOWN_POINT, TypeKnownPointC);
            driver.When(IDD_ADD_SOURCE_POINT, [](CDialog &from) { Click(from, IDC_SOURCE_CURRENT); });
            driver.When(IDD_SOURCE_COORD, [&](CDialog &coords) {
                for (int id : {IDC_SC_X, IDC_SC_Y, IDC_SC_H}) {
                    CString text;
                    coords.GetDlgItem(id)->GetWindowText(text);
                    source.push_back(text);
                }
                Click(coords, IDOK);
            });
            const int before = List(d)->GetItemCount();
            Click(d, CSolveParamDlg::IDC_ADD);
            rows = List(d)->GetItemCount() - before;
            Click(d, IDCANCEL);
        });
        boxes.Answer(IDNO); // were the changed list to be saved
        EXPECT_TRUE(ChooseFromMenu(ID_SOLVE_PARAMS));
        EXPECT_TRUE(driver.Unexpected().empty());
        std::vector<CString> texts;
        for (const auto &box : boxes.Shown())
            texts.push_back(box.text);
        if (!c.refusal) {
            EXPECT_EQ(std::count(texts.begin(), texts.end(), CString(noData)), 0);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), CString(meridian)), 0);
            EXPECT_EQ(rows, 1);
            ASSERT_EQ(source.size(), 3u);
            EXPECT_DOUBLE_EQ(_wtof(source[0]), 3381000.25);
            EXPECT_DOUBLE_EQ(_wtof(source[1]), 523000.5);
            continue;
        }
        EXPECT_EQ(std::count(texts.begin(), texts.end(), CString(c.refusal)), 1);
        EXPECT_EQ(rows, 0);
        EXPECT_TRUE(source.empty());
        EXPECT_EQ(driver.LeftOpen(), std::vector<UINT>{IDD_ADD_SOURCE_POINT});
    }
}

} // namespace solve_param_program_test
} // namespace
