// The surveyor computes four and seven parameters from common points in the running program: the job's
// point-pair file, the list, the review of the solved set and what reaches the job's ".par". The pair
// files are those made with PROJ in tests/data/geodesy.
#include "calc/CalcReports.h"
#include "calc/ui/CGraphicPickDlg.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/CCalcParamDlgs.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CListCtrl.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/DialogInput.h"
#include "tests/quarno_program/KeyedEntry.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace quarno_test;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;

namespace {
namespace param_computation_program_test {

constexpr const char *kJob = "Program Files/Quarno/Project/ngraph/";

std::string Fixture(const char *name) {
    std::ifstream in(std::string(SUITE_TEST_DATA) + "/geodesy/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fixture's lines, each with its CR LF.
std::vector<std::string> LinesOf(const std::string &text) {
    std::vector<std::string> v;
    for (std::size_t start = 0, end; start < text.size(); start = end + 2) {
        end = text.find("\r\n", start);
        v.push_back(text.substr(start, end - start + 2));
    }
    return v;
}

int ListRows(CDialog &d) {
    auto *list = dynamic_cast<CListCtrl *>(d.GetDlgItem(CCalcPairsDlg::IDC_LIST));
    return list ? list->GetItemCount() : -1;
}

CString Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

class ParamComputationProgram : public QuarnoProgram {
protected:
    void Choose(UINT command) { EXPECT_TRUE(ChooseFromMenu(command)); }
    std::string Job(const std::string &name) { return m_root.ReadFile(kJob + name); }
};

TEST_F(ParamComputationProgram, FourParametersFromTheJobsPairFileAfterReview) {
    m_root.WriteFile(std::string(kJob) + "CalFour.fou", Fixture("helmert4.fou"));
    ModalDriver driver;
    ScriptedMessageBox boxes;
    boxes.Answer(IDNO); // the map entities are not transformed
    driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) {
        EXPECT_EQ(ListRows(d), 8);
        EXPECT_EQ(Text(d, CCalcPairsDlg::IDC_PATH), L"\\Program Files\\Quarno\\Project\\ngraph\\CalFour.fou");
        Click(d, IDOK);
    });
    driver.When(CSetFourParamDlg::IDD, [](CDialog &d) {
        // PROJ's 83.456 arc-seconds, shown as packed degrees.
        EXPECT_NEAR(_wtof(Text(d, CSetFourParamDlg::IDC_ROTATION)), 0.0123456, 1e-6);
        EXPECT_NEAR(_wtof(Text(d, CSetFourParamDlg::IDC_SCALE)), 1.0000123, 1e-9);
        Click(d, IDOK);
    });
    Choose(ID_CALC_FOUR_PARAMS);
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"参数将改变，是否需要更新实体数据？");
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_EQ(p.nDifang, 1);
    EXPECT_NEAR(p.szdCa1 * geodesy::kArcSecPerRad, 83.456, 0.001);
    EXPECT_NE(Job("ngraph.par").find("nDifang=1\r\n"), std::string::npos);
    // The list was not changed, so the pair file stays as it was.
    EXPECT_EQ(Job("CalFour.fou"), Fixture("helmert4.fou"));
}

TEST_F(ParamComputationProgram, CancellingTheReviewLeavesTheProjectAsItWas) {
    m_root.WriteFile(std::string(kJob) + "CalFour.fou", Fixture("helmert4.fou"));
    const std::string par = Job("ngraph.par");
    const CCoordSysParam before = m_doc->m_coordParam;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    driver.When(CSetFourParamDlg::IDD, [](CDialog &d) { Click(d, IDCANCEL); });
    Choose(ID_CALC_FOUR_PARAMS);
    EXPECT_TRUE(m_doc->m_coordParam == before);
    EXPECT_EQ(Job("ngraph.par"), par);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ParamComputationProgram, SevenParametersPredictProjsGridForTheLivePosition) {
    m_root.WriteFile(std::string(kJob) + "CalSeven.sev", Fixture("helmert7.sev"));
    m_doc->m_coordParam.szdCenter = 114.0; // the fixture's grid: Krassovsky, central meridian 114
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CCalcSevenParamDlg::IDD, [](CDialog &d) {
        EXPECT_EQ(ListRows(d), 10);
        Click(d, IDOK);
    });
    driver.When(CSetSevenParamDlg::IDD, [](CDialog &d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CSetSevenParamDlg::IDC_ENABLE), 1u);
        Click(d, IDOK);
    });
    Choose(ID_CALC_SEVEN_PARAMS);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(m_doc->m_coordParam.nSevenPar, 1);
    EXPECT_NE(Job("ngraph.par").find("nSevenPar=1\r\n"), std::string::npos);
    // P1 of the fixture (30°34'57", 114°12'01", 55.522 m) as the receiver would report it.
    double x = 0, y = 0, h = 0;
    ASSERT_TRUE(m_doc->m_transform.BlhToXyh(30.0 + 34.0 / 60 + 57.0 / 3600, 114.0 + 12.0 / 60 + 1.0 / 3600,
                                            55.522, m_doc->m_coordParam, x, y, h));
    EXPECT_NEAR(x, 3384728.37694, 0.002);
    EXPECT_NEAR(y, 519173.33461, 0.002);
    EXPECT_NEAR(h, 81.15155, 0.002);
}

TEST_F(ParamComputationProgram, RepeatedPairsMeetASingularMatrixAndKeepTheJobsParameters) {
    // Three pairs of one point: the seven-parameter normal matrix cannot be inverted.
    const std::string row = "1,P1,30.3457,114.1201,55.522,3384728.37694,519173.33461,81.15155,\r\n";
    m_root.WriteFile(std::string(kJob) + "CalSeven.sev", row + row + row);
    const std::string par = Job("ngraph.par");
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CCalcSevenParamDlg::IDD, [](CDialog &d) {
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    Choose(ID_CALC_SEVEN_PARAMS);
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Quarno's singular-matrix box: no text, no caption, the information icon.
    EXPECT_EQ(boxes.Shown()[0].text, CString());
    EXPECT_EQ(boxes.Shown()[0].caption, CString());
    EXPECT_EQ(boxes.Shown()[0].type, UINT(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(m_doc->m_coordParam.nSevenPar, 0);
    EXPECT_EQ(Job("ngraph.par"), par);
}

// Common points whose "after" grids were all typed as one (the first point's copied down the list) fit
// only a scale of 0: every point of the job would go to one spot. The computation refuses them as it
// refuses coinciding "before" points, and the review never offers such a set.
TEST_F(ParamComputationProgram, FourParameterPointsWithOneAfterGridAreRefused) {
    m_root.WriteFile(std::string(kJob) + "CalFour.fou",
                     "1,K1,3379012.818,514682.317,3378858.2021,516010.1135,\r\n"
                     "1,K2,3381732.990,516029.279,3378858.2021,516010.1135,\r\n"
                     "1,K3,3376130.757,522441.366,3378858.2021,516010.1135,\r\n");
    const std::string par = Job("ngraph.par");
    const CCoordSysParam before = m_doc->m_coordParam;
    ModalDriver driver;
    ScriptedMessageBox boxes;
    bool stayed = false;
    driver.When(CCalcFourParamDlg::IDD, [&](CDialog &d) {
        Click(d, IDOK);
        stayed = d.IsWindowVisible();
        Click(d, IDCANCEL);
    });
    Choose(ID_CALC_FOUR_PARAMS);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(driver.Unexpected(), std::vector<UINT>{});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"公共点重合,无法计算四参数,请检查公共点!");
    EXPECT_TRUE(m_doc->m_coordParam == before);
    EXPECT_EQ(Job("ngraph.par"), par);
}

// A pair file kept or touched up on a desktop: a blank line between pairs, a line of something else, and
// the last pair without its line end. Every pair of the file reaches the list, a line that holds none and
// is not blank is named, and the file stays as it is until the surveyor saves the list.
TEST_F(ParamComputationProgram, EveryPairOfAHandEditedPairFileIsListedAndOtherLinesNamed) {
    const std::string four = Fixture("helmert4.fou");
    const std::string seven = Fixture("helmert7.sev");
    const std::vector<std::string> f = LinesOf(four), s = LinesOf(seven);
    ASSERT_GE(f.size(), 4u);
    ASSERT_GE(s.size(), 3u);
    auto cut = [](const std::string &line) { return line.substr(0, line.size() - 2); };
    struct Case {
        const char *what;
        UINT command, dialog;
        std::string name, text;
        int rows;
        std::vector<CString> messages;
    };
    const Case cases[] = {
        {"four",
         ID_CALC_FOUR_PARAMS,
         CCalcFourParamDlg::IDD,
         "CalFour.fou",
         f[0] + f[1] + "\r\n" + f[2] + "note: K3 checked twice\r\n" + cut(f[3]),
         4,
         {L"文件第5行不是完整的点对,已略过!"}},
        {"seven",
         ID_CALC_SEVEN_PARAMS,
         CCalcSevenParamDlg::IDD,
         "CalSeven.sev",
         s[0] + s[1] + cut(s[2]),
         3,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile(std::string(kJob) + c.name, c.text);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        int rows = -1;
        driver.When(c.dialog, [&](CDialog &d) {
            rows = ListRows(d);
            Click(d, IDCANCEL);
        });
        Choose(c.command);
        EXPECT_EQ(rows, c.rows);
        std::vector<CString> shown;
        for (const auto &box : boxes.Shown())
            shown.push_back(box.text);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(Job(c.name), c.text);
    }
}

// A pair typed into a point page goes into the pair file as one line of comma-separated columns: a name
// or a coordinate holding a comma would shift the columns of the line when the file is read again, and a
// coordinate that is no number of a place on a map would leave the pair out. Each is refused where it is
// typed, the page stays open with the text kept, and the pair file is left as it was.
TEST_F(ParamComputationProgram, APointPageRefusesWhatWouldShiftOrLoseItsPairLine) {
    using F = CFourParamPointDlg;
    using S = CSevenParamPointDlg;
    const CString kNumber = L"请输入一个数字。", kComma = L"点名不可含有逗号，请重新输入!",
                  kGrid = L"请输入一个介于 -1000000000 和 1000000000 之间的数。";
    struct Field {
        int id;
        const wchar_t *text;
    };
    const std::vector<Field> four = {{F::IDC_NAME, L"k1"},
                                     {F::IDC_BEFORE_NORTH, L"3379012.818"},
                                     {F::IDC_BEFORE_EAST, L"514682.317"},
                                     {F::IDC_AFTER_NORTH, L"3378858.2021"},
                                     {F::IDC_AFTER_EAST, L"516010.1135"}};
    const std::vector<Field> seven = {{S::IDC_NAME, L"k1"},   {S::IDC_B, L"23.3"},    {S::IDC_L, L"113.15"},
                                      {S::IDC_H, L"20"},      {S::IDC_X, L"2600000"}, {S::IDC_Y, L"423000"},
                                      {S::IDC_LOCAL_H, L"25"}};
    struct Case {
        const char *what;
        UINT command, dialog, page;
        const std::vector<Field> &fields;
        const char *file;
        int id;
        const wchar_t *typed;
        CString refusal;
    } cases[] = {
        {"four, north with a comma", ID_CALC_FOUR_PARAMS, CCalcFourParamDlg::IDD, F::IDD, four, "CalFour.fou",
         F::IDC_BEFORE_NORTH, L"4418500,123", kNumber},
        {"four, name with a comma", ID_CALC_FOUR_PARAMS, CCalcFourParamDlg::IDD, F::IDD, four, "CalFour.fou",
         F::IDC_NAME, L"s,1", kComma},
        {"four, nan", ID_CALC_FOUR_PARAMS, CCalcFourParamDlg::IDD, F::IDD, four, "CalFour.fou",
         F::IDC_AFTER_NORTH, L"nan", kNumber},
        {"four, hexadecimal", ID_CALC_FOUR_PARAMS, CCalcFourParamDlg::IDD, F::IDD, four, "CalFour.fou",
         F::IDC_BEFORE_EAST, L"0x10", kNumber},
        {"four, beyond any map", ID_CALC_FOUR_PARAMS, CCalcFourParamDlg::IDD, F::IDD, four, "CalFour.fou",
         F::IDC_AFTER_EAST, L"1e39", kGrid},
        {"seven, name with a comma", ID_CALC_SEVEN_PARAMS, CCalcSevenParamDlg::IDD, S::IDD, seven,
         "CalSeven.sev", S::IDC_NAME, L"s,1", kComma},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Job(c.file);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        bool stayedOpen = false;
        CString kept;
        driver.When(c.dialog, [&](CDialog &d) {
            quarno_test::TapButton(d, CCalcPairsDlg::IDC_ADD);
            quarno_test::TapButton(d, IDCANCEL);
        });
        driver.When(c.page, [&](CDialog &d) {
            for (const Field &f : c.fields)
                quarno_test::TypeKeys(d, f.id, f.id == c.id ? c.typed : f.text);
            quarno_test::TapButton(d, IDOK);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            kept = Text(d, c.id);
            if (stayedOpen)
                quarno_test::TapButton(d, IDCANCEL);
        });
        Choose(c.command);
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, CString(c.typed));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.refusal);
        EXPECT_EQ(Job(c.file), before);
    }
}

// Dark pixels of the label right of a point of the picker's drawing, from 15 pixels right of the point on:
// a name of two letters ends before that, a code of eight digits does not.
int LongLabelPixels(CGraphicPickDlg &pick, int index) {
    CWnd &map = *pick.GetDlgItem(CGraphicPickDlg::IDC_MAP);
    const CPoint p = pick.m_plan.m_ptClient[std::size_t(index)];
    int dark = 0;
    for (int x = p.x + 15; x < p.x + 30; ++x)
        for (int y = p.y - 5; y < p.y + 5; ++y) {
            const COLORREF c = platform::testing::ShownPixel(map, {x, y});
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
        }
    return dark;
}

TEST_F(ParamComputationProgram, TheMapPickOfAPointPageLabelsThePointsAsTheJobSays) {
    ASSERT_TRUE(platform::AppendToFile(JobLibraryPath(m_doc->m_strJobFolder, m_doc->m_strIniFile),
                                       "0,T1,3000,500,12,87654321\r\n0,T2,3100,600,12,87654321\r\n"));
    const struct {
        int displayType;
        bool longLabel;
    } cases[] = {{0, false}, {1, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.displayType);
        m_doc->m_systemParam.nDisplayType = c.displayType;
        ModalDriver driver;
        ScriptedMessageBox boxes;
        driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) {
            Click(d, CCalcPairsDlg::IDC_ADD);
            Click(d, IDCANCEL);
        });
        driver.When(CFourParamPointDlg::IDD, [](CDialog &d) {
            Click(d, CFourParamPointDlg::IDC_BEFORE_MAP);
            EXPECT_EQ(Text(d, CFourParamPointDlg::IDC_NAME), CString(L"T1"));
            Click(d, IDCANCEL);
        });
        int dark = -1;
        driver.When(CGraphicPickDlg::IDD, [&](CDialog &d) {
            auto &pick = static_cast<CGraphicPickDlg &>(d);
            platform::testing::ProcessEvents();
            ASSERT_EQ(pick.m_plan.GetCount(), 2);
            dark = LongLabelPixels(pick, 0);
            platform::testing::TapAt(*pick.GetDlgItem(CGraphicPickDlg::IDC_MAP), pick.m_plan.m_ptClient[0]);
            Click(pick, IDOK);
        });
        Choose(ID_CALC_FOUR_PARAMS);
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_EQ(dark > 0, c.longLabel) << dark;
    }
}

// A point picked on the map goes into the pair as "%.4f" text; a coordinate that rounds to zero (here a
// library row written with a signed zero) goes in as zero without a sign, on the page and in the file.
TEST_F(ParamComputationProgram, AMapPickedZeroEntersThePairWithoutASign) {
    ASSERT_TRUE(platform::AppendToFile(JobLibraryPath(m_doc->m_strJobFolder, m_doc->m_strIniFile),
                                       "0,T1,-0.0000,-0.00004,12,1\r\n0,T2,3100,600,12,1\r\n"));
    ModalDriver driver;
    ScriptedMessageBox boxes;
    boxes.Answer(IDYES); // save the list on cancel
    driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) {
        Click(d, CCalcPairsDlg::IDC_ADD);
        Click(d, IDCANCEL);
    });
    driver.When(CFourParamPointDlg::IDD, [](CDialog &d) {
        Click(d, CFourParamPointDlg::IDC_BEFORE_MAP);
        EXPECT_EQ(Text(d, CFourParamPointDlg::IDC_BEFORE_NORTH), CString(L"0.0000"));
        EXPECT_EQ(Text(d, CFourParamPointDlg::IDC_BEFORE_EAST), CString(L"0.0000"));
        Click(d, IDOK);
    });
    driver.When(CGraphicPickDlg::IDD, [&](CDialog &d) {
        auto &pick = static_cast<CGraphicPickDlg &>(d);
        platform::testing::ProcessEvents();
        ASSERT_EQ(pick.m_plan.GetCount(), 2);
        platform::testing::TapAt(*pick.GetDlgItem(CGraphicPickDlg::IDC_MAP), pick.m_plan.m_ptClient[0]);
        Click(pick, IDOK);
    });
    Choose(ID_CALC_FOUR_PARAMS);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(Job("CalFour.fou"), "1,T1,0.0000,0.0000,,,\r\n");
}

TEST_F(ParamComputationProgram, TypedPairsAreSavedAndBadOnesReportedNotSolvedAsZeros) {
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) {
        EXPECT_EQ(ListRows(d), 0);
        Click(d, CCalcPairsDlg::IDC_ADD);
        Click(d, CCalcPairsDlg::IDC_ADD);
        EXPECT_EQ(ListRows(d), 2);
        Click(d, IDOK);
    });
    driver.When(CFourParamPointDlg::IDD, [](CDialog &d) {
        TypeText(d, CFourParamPointDlg::IDC_NAME, L"甲");
        TypeText(d, CFourParamPointDlg::IDC_BEFORE_NORTH, L"100");
        TypeText(d, CFourParamPointDlg::IDC_BEFORE_EAST, L"200");
        TypeText(d, CFourParamPointDlg::IDC_AFTER_NORTH, L"110");
        TypeText(d, CFourParamPointDlg::IDC_AFTER_EAST, L"210");
        Click(d, IDOK);
    });
    // A place typed with a letter o for a zero is refused where it is typed; the pair is kept half typed.
    driver.When(CFourParamPointDlg::IDD, [](CDialog &d) {
        TypeText(d, CFourParamPointDlg::IDC_NAME, L"乙");
        TypeText(d, CFourParamPointDlg::IDC_BEFORE_NORTH, L"1o0");
        Click(d, IDOK);
        TypeText(d, CFourParamPointDlg::IDC_BEFORE_NORTH, L"100");
        Click(d, IDOK);
    });
    const CCoordSysParam before = m_doc->m_coordParam;
    Choose(ID_CALC_FOUR_PARAMS);
    EXPECT_EQ(Job("CalFour.fou"), "1,\xBC\xD7,100,200,110,210,\r\n1,\xD2\xD2,100,,,,\r\n");
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, L"请输入一个数字。");
    EXPECT_EQ(boxes.Shown()[1].text, L"第2行坐标不是数字,未参与计算!");
    EXPECT_EQ(boxes.Shown()[2].text, L"至少两个公共点方可计算四参数!");
    EXPECT_TRUE(m_doc->m_coordParam == before);
}

TEST_F(ParamComputationProgram, ClearingMarksTheListChangedSoCancelAsksToSave) {
    m_root.WriteFile(std::string(kJob) + "CalFour.fou", Fixture("helmert4.fou"));
    ModalDriver driver;
    ScriptedMessageBox boxes;
    boxes.Answer(IDNO);  // keep the rows
    boxes.Answer(IDYES); // save on cancel
    driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) {
        Click(d, CCalcPairsDlg::IDC_CLEAR);
        EXPECT_EQ(ListRows(d), 8);
        Click(d, IDCANCEL);
    });
    Choose(ID_CALC_FOUR_PARAMS);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, L"确实要清除所有数据吗?");
    EXPECT_EQ(boxes.Shown()[1].text, L"保存修改过的文件吗?");
    EXPECT_EQ(Job("CalFour.fou"), Fixture("helmert4.fou"));
}

// A line of a pair file that its read leaves out (named when the list opens) stays in the file when the
// list is saved: written again as it stood, after the pairs, so that a pair the surveyor can still mend by
// hand is not lost with the next save. Four parameters (lines not marked "1") and seven (a coordinate that
// is no number), a line of other text, and one in code page 936.
TEST_F(ParamComputationProgram, ALineThePairFileReadLeftOutIsKeptWhenTheListIsSaved) {
    const std::vector<std::string> f = LinesOf(Fixture("helmert4.fou")), s = LinesOf(Fixture("helmert7.sev"));
    ASSERT_GE(f.size(), 3u);
    ASSERT_GE(s.size(), 3u);
    const std::string chinese = platform::ToGbk(L"1,甲,3O.3000,114.2000,50,3000,500,40,");
    const struct {
        const char *what;
        UINT command, dialog;
        std::string name, leftOut;
        const std::vector<std::string> &pairs;
    } cases[] = {
        {"four, a pair not marked 1", ID_CALC_FOUR_PARAMS, CCalcFourParamDlg::IDD, "CalFour.fou",
         "0,K9,100,200,110,210,", f},
        {"four, other text", ID_CALC_FOUR_PARAMS, CCalcFourParamDlg::IDD, "CalFour.fou",
         "note: K3 checked twice", f},
        {"seven, a letter O for a zero", ID_CALC_SEVEN_PARAMS, CCalcSevenParamDlg::IDD, "CalSeven.sev",
         "1,K9,3O.3000,114.2000,50,3000,500,40,", s},
        {"seven, in code page 936", ID_CALC_SEVEN_PARAMS, CCalcSevenParamDlg::IDD, "CalSeven.sev", chinese,
         s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string pairs;
        for (const std::string &line : c.pairs)
            pairs += line;
        m_root.WriteFile(std::string(kJob) + c.name,
                         c.pairs[0] + c.leftOut + "\r\n" + pairs.substr(c.pairs[0].size()));
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDOK);  // the line left out, named
        boxes.Answer(IDNO);  // keep the rows
        boxes.Answer(IDYES); // save on cancel
        driver.When(c.dialog, [](CDialog &d) {
            Click(d, CCalcPairsDlg::IDC_CLEAR);
            Click(d, IDCANCEL);
        });
        Choose(c.command);
        EXPECT_TRUE(driver.Unexpected().empty());
        ASSERT_EQ(boxes.Shown().size(), 3u);
        EXPECT_EQ(platform::ToUtf8(boxes.Shown()[0].text.str()), "文件第2行不是完整的点对,已略过!");
        EXPECT_EQ(Job(c.name), pairs + c.leftOut + "\r\n");
    }
}

// A pair whose coordinates are numbers that no place can have (a latitude beyond the pole, a longitude
// beyond half a turn, 75 minutes in a packed angle, a grid place beyond any map), as a desktop edit of the
// pair file may leave one, is refused as its point page refuses it: it is named and takes no part, and the
// parameters solved from the file's other pairs are PROJ's (the fixtures of tests/data/geodesy). 计算 and
// the review's 确定 are tapped.
TEST_F(ParamComputationProgram, APairWhoseNumbersNoPlaceCanHaveIsNamedAndTakesNoPart) {
    using dialog_input::TapControl;
    const struct {
        const char *what;
        bool seven;
        const char *line; // appended to the fixture's pairs
        const wchar_t *named;
    } cases[] = {
        {"seven, a latitude beyond the pole", true,
         "1,K9,95.3457,114.1201,55.522,3384728.37694,519173.33461,81.15155,",
         L"文件第11行不是完整的点对,已略过!"},
        {"seven, a longitude beyond half a turn", true,
         "1,K9,30.3457,214.1201,55.522,3384728.37694,519173.33461,81.15155,",
         L"文件第11行不是完整的点对,已略过!"},
        {"seven, 75 minutes", true, "1,K9,30.7557,114.1201,55.522,3384728.37694,519173.33461,81.15155,",
         L"文件第11行不是完整的点对,已略过!"},
        {"seven, a grid beyond any map", true, "1,K9,30.3457,114.1201,55.522,3384728.37694,5e9,81.15155,",
         L"文件第11行不是完整的点对,已略过!"},
        {"four, a grid beyond any map", false, "1,K9,3379012.818,5e9,3378858.2021,516010.1135,",
         L"第9行坐标超出范围,未参与计算!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->m_coordParam.nSevenPar = 0;
        m_doc->m_coordParam.nDifang = 0;
        m_doc->m_coordParam.szdCenter = 114.0; // the seven-parameter fixture's grid: Krassovsky, meridian 114
        const std::string file = Fixture(c.seven ? "helmert7.sev" : "helmert4.fou") + c.line + "\r\n";
        m_root.WriteFile(std::string(kJob) + (c.seven ? "CalSeven.sev" : "CalFour.fou"), file);
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDOK); // the pair named
        boxes.Answer(IDNO); // the map entities are not transformed
        const UINT list = c.seven ? CCalcSevenParamDlg::IDD : CCalcFourParamDlg::IDD;
        const UINT review = c.seven ? CSetSevenParamDlg::IDD : CSetFourParamDlg::IDD;
        driver.When(list, [](CDialog &d) { EXPECT_TRUE(TapControl(d, IDOK)); });
        driver.When(review, [](CDialog &d) { EXPECT_TRUE(TapControl(d, IDOK)); });
        Choose(c.seven ? ID_CALC_SEVEN_PARAMS : ID_CALC_FOUR_PARAMS);
        EXPECT_EQ(driver.Opened(), (std::vector<UINT>{list, review}));
        EXPECT_EQ(boxes.Shown().empty() ? CString() : boxes.Shown()[0].text, CString(c.named));
        const CCoordSysParam &p = m_doc->m_coordParam;
        if (c.seven) {
            // P1 of the fixture (30°34'57", 114°12'01", 55.522 m) as the receiver would report it.
            EXPECT_EQ(p.nSevenPar, 1);
            double x = 0, y = 0, h = 0;
            ASSERT_TRUE(m_doc->m_transform.BlhToXyh(30.0 + 34.0 / 60 + 57.0 / 3600,
                                                    114.0 + 12.0 / 60 + 1.0 / 3600, 55.522, p, x, y, h));
            EXPECT_NEAR(x, 3384728.37694, 0.002);
            EXPECT_NEAR(y, 519173.33461, 0.002);
            EXPECT_NEAR(h, 81.15155, 0.002);
        } else {
            EXPECT_EQ(p.nDifang, 1);
            EXPECT_NEAR(p.szdCa1 * geodesy::kArcSecPerRad, 83.456, 0.001);
            EXPECT_NEAR(p.szdCk1, 1.0000123, 1e-9);
        }
        // The file is left as it was: nothing in the list was changed.
        EXPECT_EQ(Job(c.seven ? "CalSeven.sev" : "CalFour.fou"), file);
    }
}

} // namespace param_computation_program_test
} // namespace
