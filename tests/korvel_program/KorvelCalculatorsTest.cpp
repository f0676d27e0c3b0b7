// Korvel's calculators opened from the running program's menu: each computes a case worked by hand, points
// come from Korvel's coordinate library, and stored points land in the job's library and in
// "result\calcoord.xyh".
#include "KorvelLibraryTesting.h"
#include "KorvelProgramBase.h"

#include "calc/ui/CAngleCalcDlg.h"
#include "calc/ui/CCogoCalcDlgs.h"
#include "korvel/coordsys/KorvelCalculators.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/PointsResource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::TypeText;

constexpr const char *kCalculatorLibrary = "SystemCF/Jobs/vemla/vemla.lib";
constexpr const char *kResult = "SystemCF/Jobs/vemla/result/calcoord.xyh";

class KorvelCalculators : public korvel_test::KorvelProgramBase {
protected:
    // Chooses the calculator's menu item; the script runs in the calculator, which is then closed with its
    // title bar's close box.
    // Further dialogs it opens have their scripts queued by more.
    template <class Dlg>
    void Open(KorvelCalculator calculator, const std::function<void(Dlg &)> &script,
              const std::function<void(platform::testing::ModalDriver &)> &more = {}) {
        platform::testing::ModalDriver driver;
        if (more)
            more(driver);
        driver.When(Dlg::IDD, [&](CDialog &d) {
            script(static_cast<Dlg &>(d));
            // Closed with the close box of its title bar.
            EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
            platform::testing::ProcessEvents();
        });
        EXPECT_TRUE(korvel_test::ChooseFromKorvelMenu(*m_frame, KorvelCalculatorCommand(calculator)));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    static void TypePoint(CWnd &page, int xId, int yId, const wchar_t *x, const wchar_t *y) {
        EXPECT_TRUE(TypeText(page, xId, x));
        EXPECT_TRUE(TypeText(page, yId, y));
    }
    static CString Line(CCogoResultPage &page, int line) {
        CString text;
        page.GetDlgItemText(CCogoResultPage::kLineIds[line], text);
        return text.TrimRight(); // the report's lines keep their carriage returns
    }
};

TEST_F(KorvelCalculators, PointsComeFromKorvelsLibraryAndStoredPointsGoToCalcoordXyh) {
    m_root.WriteFile(kCalculatorLibrary, "0,A,1000,2000,10,\r\n5,B,1030,2040,16,pole\r\n");
    // Inverse from A to B, both picked from the library: 50 m at 53°07'48.37", 6 m up.
    Open<CInverseCalcDlg>(
        KorvelCalculator::Inverse,
        [](CInverseCalcDlg &dlg) {
            using P = CInversePage;
            CWnd *graphic = dlg.m_pageInput.GetDlgItem(P::IDC_START_GRAPH);
            EXPECT_TRUE(graphic && !graphic->IsWindowVisible()); // no drawing to pick from in Korvel
            EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_START_LIB));
            EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_END_LIB));
            EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_COMPUTE));
            EXPECT_DOUBLE_EQ(dlg.m_pageInput.m_dDistance, 50.0);
            EXPECT_DOUBLE_EQ(dlg.m_pageInput.m_dHeightDiff, 6.0);
            EXPECT_EQ(Line(dlg.m_pageResult, 0), CString(L"坐标反算——计算成功"));
        },
        [](platform::testing::ModalDriver &driver) {
            driver.When(IDD_COORD_LIBRARY, [](CDialog &d) { korvel_test::PickLibraryRow(d, 0); });
            driver.When(IDD_COORD_LIBRARY, [](CDialog &d) { korvel_test::PickLibraryRow(d, 1); });
        });

    // Forward from (1000, 2000) at 90° for 25 m gives (1000, 2025).
    Open<CForwardCalcDlg>(KorvelCalculator::Forward, [](CForwardCalcDlg &dlg) {
        using P = CForwardPage;
        TypePoint(dlg.m_pageInput, P::IDC_START_X, P::IDC_START_Y, L"1000", L"2000");
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_AZIMUTH, L"90"));
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_DISTANCE, L"25"));
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_RESULT_NAME, L"F1"));
        EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_COMPUTE));
        EXPECT_EQ(Line(dlg.m_pageResult, 0), CString(L"坐标正算——计算成功"));
        EXPECT_TRUE(Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE));
    });
    // The intersection of the diagonals of a 10 m square, with Korvel's height: the mean of the four.
    Open<CIntersectCalcDlg>(KorvelCalculator::Intersection, [](CIntersectCalcDlg &dlg) {
        using P = CIntersectPage;
        const wchar_t *xyh[4][3] = {
            {L"0", L"0", L"1"}, {L"10", L"10", L"2"}, {L"0", L"10", L"3"}, {L"10", L"0", L"6"}};
        for (int i = 0; i < 4; ++i) {
            TypePoint(dlg.m_pageInput, P::kXIds[i], P::kYIds[i], xyh[i][0], xyh[i][1]);
            EXPECT_TRUE(TypeText(dlg.m_pageInput, P::kHIds[i], xyh[i][2]));
        }
        EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_COMPUTE));
        EXPECT_EQ(Line(dlg.m_pageResult, 4), CString(L"交点坐标h:"));
        EXPECT_EQ(Line(dlg.m_pageResult, 5), CString(L"h:3.0000"));
        EXPECT_TRUE(Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE));
    });
    EXPECT_EQ(m_root.ReadFile(kResult),
              "F1,1000.0000,2025.0000,0.0000,00000000\r\nJD,5.0000,5.0000,3.0000,00000000\r\n");
    const std::string library = m_root.ReadFile(kCalculatorLibrary);
    EXPECT_NE(library.find("0,F1,1000.0000,2025.0000,0.0000,00000000\r\n"), std::string::npos) << library;
    const auto shown = m_boxes->Shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back().text, CString(L"保存成功"));
}

TEST_F(KorvelCalculators, TheDistanceIntersectionRefusesWhatCannotMeetWithItsMessages) {
    struct Case {
        const wchar_t *startDist, *endDist, *endX;
        const wchar_t *message; // nullptr: computed
    };
    const Case cases[] = {
        {L"0", L"5", L"10", L"起点距不能为负，请重新输入!"},
        {L"5", L"0", L"10", L"终点距不能为负，请重新输入!"},
        {L"5", L"5", L"0", L"起点和终点距不能为同一个点，请重新输入!"},
        {L"4", L"5", L"10", L"起点和终点距之和不能小于两点间距离，请重新输入!"},
        {L"20", L"5", L"10", L"起点和终点距之差不能大于两点间距离，请重新输入!"},
        {L"7.0710678", L"7.0710678", L"10", nullptr},
    };
    for (const Case &c : cases) {
        m_boxes->Clear();
        Open<CDistIntersectDlg>(KorvelCalculator::DistanceIntersection, [&](CDistIntersectDlg &dlg) {
            using P = CDistIntersectPage;
            TypePoint(dlg.m_pageInput, P::IDC_START_X, P::IDC_START_Y, L"0", L"0");
            TypePoint(dlg.m_pageInput, P::IDC_END_X, P::IDC_END_Y, c.endX, L"0");
            EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_START_DIST, c.startDist));
            EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_END_DIST, c.endDist));
            EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_COMPUTE));
            EXPECT_EQ(dlg.m_pageInput.m_bResult, c.message ? 0 : 1);
            if (!c.message) {
                EXPECT_NEAR(dlg.m_pageInput.m_dResultX, 5.0, 1e-6);
                EXPECT_NEAR(std::abs(dlg.m_pageInput.m_dResultY), 5.0, 1e-6);
            }
        });
        const auto shown = m_boxes->Shown();
        if (c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, CString(c.message));
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
}

// A refused input ends the computation in Korvel's calculators too: after a good computation, a number
// with a decimal comma or a result name that would break the rows leaves the input page in front, the
// result page without a result, and 存入坐标库 answers as after a failed computation; nothing is stored.
TEST_F(KorvelCalculators, ARefusedInputLeavesNoResultToShowOrStore) {
    // A result's name longer than a field of the job's library keeps (64 bytes): stored, the library would
    // cut it at its next save.
    const std::wstring longName(600, L'n');
    const wchar_t *const tooLong = L"点名或编码过长，测量数据文件的一行存不下，请缩短!";
    const struct Case {
        KorvelCalculator calculator;
        int field;
        const wchar_t *text, *message;
    } cases[] = {
        {KorvelCalculator::Forward, CForwardPage::IDC_START_X, L"260,5", L"请输入一个数字。"},
        // An azimuth whose minutes or seconds reach 60: the conversion would turn 45.75 by 46 degrees.
        {KorvelCalculator::Forward, CForwardPage::IDC_AZIMUTH, L"45.75", L"输入格式:dd.mmssssss"},
        {KorvelCalculator::Forward, CForwardPage::IDC_AZIMUTH, L"45.3061", L"输入格式:dd.mmssssss"},
        {KorvelCalculator::Forward, CForwardPage::IDC_RESULT_NAME, L"F,2\"q",
         L"点名不可含有逗号、引号或空格，请重新输入!"},
        {KorvelCalculator::Intersection, CIntersectPage::kHIds[3], L"abc", L"请输入一个数字。"},
        {KorvelCalculator::Intersection, CIntersectPage::IDC_RESULT_NAME, L"J D",
         L"点名不可含有逗号、引号或空格，请重新输入!"},
        {KorvelCalculator::DistanceIntersection, CDistIntersectPage::IDC_END_DIST, L"7,07",
         L"请输入一个数字。"},
        {KorvelCalculator::OffsetPoint, COffsetPointPage::IDC_OFFSET, L"3,0", L"请输入一个数字。"},
        {KorvelCalculator::Inverse, CInversePage::IDC_END_H, L"abc", L"请输入一个数字。"},
        {KorvelCalculator::Forward, CForwardPage::IDC_RESULT_NAME, longName.c_str(), tooLong},
        {KorvelCalculator::Intersection, CIntersectPage::IDC_RESULT_NAME, longName.c_str(), tooLong},
        {KorvelCalculator::DistanceIntersection, CDistIntersectPage::IDC_RESULT_NAME, longName.c_str(),
         tooLong},
        {KorvelCalculator::OffsetPoint, COffsetPointPage::IDC_RESULT_NAME, longName.c_str(), tooLong},
        {KorvelCalculator::DeflectionOffset, CDeflectOffsetPage::IDC_POINT_X, L"", L"请输入一个数字。"},
    };
    // One good computation for each: the diagonals of a 10 m square, the distance intersection and the
    // offset point of the manual, an inverse and a deflection with distinct points.
    auto run = [&](auto &dlg, auto &page, int compute, const Case &c,
                   std::initializer_list<std::pair<int, const wchar_t *>> good) {
        for (const auto &[id, text] : good)
            EXPECT_TRUE(TypeText(page, id, text));
        EXPECT_TRUE(Click(page, compute));
        ASSERT_EQ(dlg.m_tab.GetActivePage(), 1);
        EXPECT_NE(Line(dlg.m_pageResult, 0).Find(L"计算成功"), -1);
        EXPECT_TRUE(platform::testing::ChooseTab(dlg.m_tab, 0));
        EXPECT_TRUE(TypeText(page, c.field, c.text));
        EXPECT_TRUE(Click(page, compute));
        EXPECT_EQ(dlg.m_tab.GetActivePage(), 0);
        EXPECT_EQ(Line(dlg.m_pageResult, 0), CString(L"请输入正确数据"));
        if (dlg.m_pageResult.m_bShowStore) {
            // The surveyor turns to the result page and taps its store button there.
            EXPECT_TRUE(platform::testing::ChooseTab(dlg.m_tab, 1));
            EXPECT_TRUE(Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE));
        }
    };
    for (const Case &c : cases) {
        m_boxes->Clear();
        bool stores = true;
        switch (c.calculator) {
        case KorvelCalculator::Forward:
            Open<CForwardCalcDlg>(c.calculator, [&](CForwardCalcDlg &dlg) {
                using P = CForwardPage;
                run(dlg, dlg.m_pageInput, P::IDC_COMPUTE, c,
                    {{P::IDC_START_X, L"1000"}, {P::IDC_DISTANCE, L"25"}});
            });
            break;
        case KorvelCalculator::Intersection:
            Open<CIntersectCalcDlg>(c.calculator, [&](CIntersectCalcDlg &dlg) {
                using P = CIntersectPage;
                run(dlg, dlg.m_pageInput, P::IDC_COMPUTE, c,
                    {{P::kXIds[1], L"10"}, {P::kYIds[1], L"10"}, {P::kYIds[2], L"10"}, {P::kXIds[3], L"10"}});
            });
            break;
        case KorvelCalculator::DistanceIntersection:
            Open<CDistIntersectDlg>(c.calculator, [&](CDistIntersectDlg &dlg) {
                using P = CDistIntersectPage;
                run(dlg, dlg.m_pageInput, P::IDC_COMPUTE, c,
                    {{P::IDC_END_X, L"10"},
                     {P::IDC_START_DIST, L"7.0710678"},
                     {P::IDC_END_DIST, L"7.0710678"}});
            });
            break;
        case KorvelCalculator::OffsetPoint:
            Open<COffsetPointDlg>(c.calculator, [&](COffsetPointDlg &dlg) {
                using P = COffsetPointPage;
                run(dlg, dlg.m_pageInput, P::IDC_COMPUTE, c,
                    {{P::IDC_END_X, L"10"}, {P::IDC_START_DIST, L"4"}, {P::IDC_OFFSET, L"3"}});
            });
            break;
        case KorvelCalculator::Inverse:
            stores = false;
            Open<CInverseCalcDlg>(c.calculator, [&](CInverseCalcDlg &dlg) {
                using P = CInversePage;
                run(dlg, dlg.m_pageInput, P::IDC_COMPUTE, c, {{P::IDC_END_X, L"3"}, {P::IDC_END_Y, L"4"}});
            });
            break;
        default:
            stores = false;
            Open<CDeflectOffsetDlg>(c.calculator, [&](CDeflectOffsetDlg &dlg) {
                using P = CDeflectOffsetPage;
                run(dlg, dlg.m_pageInput, P::IDC_COMPUTE, c,
                    {{P::IDC_END_X, L"10"}, {P::IDC_POINT_X, L"15"}, {P::IDC_POINT_Y, L"5"}});
            });
            break;
        }
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        std::vector<CString> expected{c.message};
        if (stores) {
            // The tap on the result tab takes the input again and refuses the field again; the store
            // then finds no result.
            expected.push_back(c.message);
            expected.push_back(L"请计算后再保存坐标!");
        }
        EXPECT_EQ(texts, expected) << platform::ToUtf8(c.text);
    }
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kResult)));
}

TEST_F(KorvelCalculators, TheMidpointIsStoredWithKorvelsMessagesAndAFailedStoreIsReported) {
    Open<CLineMidpointDlg>(KorvelCalculator::LineMidpoint, [](CLineMidpointDlg &dlg) {
        using M = CLineMidpointDlg;
        Click(dlg, M::IDC_STORE); // nothing computed
        TypePoint(dlg, M::IDC_START_X, M::IDC_START_Y, L"0", L"0");
        TypePoint(dlg, M::IDC_END_X, M::IDC_END_Y, L"20", L"40");
        EXPECT_TRUE(Click(dlg, M::IDC_COMPUTE));
        Click(dlg, M::IDC_STORE); // no name
        EXPECT_TRUE(TypeText(dlg, M::IDC_MID_NAME, L"M1"));
        EXPECT_TRUE(Click(dlg, M::IDC_STORE));
    });
    EXPECT_EQ(m_root.ReadFile(kResult), "M1,10.000,20.000,0.0,00000000\r\n");
    // The result folder made a file: the store cannot write and says so.
    std::filesystem::remove(m_root.HostPath(kResult));
    std::filesystem::remove_all(m_root.HostPath("SystemCF/Jobs/vemla/result"));
    m_root.WriteFile("SystemCF/Jobs/vemla/result", "not a folder");
    Open<CLineMidpointDlg>(KorvelCalculator::LineMidpoint, [](CLineMidpointDlg &dlg) {
        using M = CLineMidpointDlg;
        TypePoint(dlg, M::IDC_END_X, M::IDC_END_Y, L"2", L"2");
        EXPECT_TRUE(Click(dlg, M::IDC_COMPUTE));
        EXPECT_TRUE(TypeText(dlg, M::IDC_MID_NAME, L"M2"));
        EXPECT_TRUE(Click(dlg, M::IDC_STORE));
    });
    const auto shown = m_boxes->Shown();
    std::vector<CString> texts;
    for (const auto &box : shown)
        texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<CString>{L"请计算后再存储", L"中点点名为空,请输入点名后再存储", L"保存成功",
                                           L"保存失败,请检查存储卡!"}));
    EXPECT_EQ(shown[0].caption, CString(L"信息提示"));
}

} // namespace

// A value changed after "计算" and stored without computing again: Korvel's calculators show and store
// nothing of the earlier input; computed again, the new point is stored. By hand: 25 m at 90° from
// (5000, 2000) is (5000, 2025); the midpoint of (0,0)-(30,40) is (15, 20).
// A result point no map or library can hold is no result in Korvel's calculators either: the distance of
// 1e12 m of 坐标正算, Korvel's intersection height (the mean of the four, one of them typed 4e12 m) and a
// midpoint of a start 1e12 m out say "计算点超出图形范围！" and store nothing.
TEST_F(KorvelCalculators, AResultNoMapCanHoldIsRefusedAndNothingIsStored) {
    Open<CForwardCalcDlg>(KorvelCalculator::Forward, [](CForwardCalcDlg &dlg) {
        using P = CForwardPage;
        TypePoint(dlg.m_pageInput, P::IDC_START_X, P::IDC_START_Y, L"1000", L"2000");
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_AZIMUTH, L"90"));
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_DISTANCE, L"1e12"));
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_RESULT_NAME, L"F1"));
        EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_COMPUTE));
        EXPECT_EQ(dlg.m_tab.GetActivePage(), 0);
        // The surveyor goes to the result page and stores what is not there.
        EXPECT_TRUE(platform::testing::ChooseTab(dlg.m_tab, 1));
        EXPECT_TRUE(Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE));
    });
    Open<CIntersectCalcDlg>(KorvelCalculator::Intersection, [](CIntersectCalcDlg &dlg) {
        using P = CIntersectPage;
        const wchar_t *xy[4][2] = {{L"0", L"0"}, {L"10", L"10"}, {L"0", L"10"}, {L"10", L"0"}};
        for (int i = 0; i < 4; ++i)
            TypePoint(dlg.m_pageInput, P::kXIds[i], P::kYIds[i], xy[i][0], xy[i][1]);
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::kHIds[2], L"4e12"));
        EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_COMPUTE));
        EXPECT_EQ(dlg.m_tab.GetActivePage(), 0);
        // The surveyor goes to the result page and stores what is not there.
        EXPECT_TRUE(platform::testing::ChooseTab(dlg.m_tab, 1));
        EXPECT_TRUE(Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE));
    });
    Open<CLineMidpointDlg>(KorvelCalculator::LineMidpoint, [](CLineMidpointDlg &dlg) {
        using M = CLineMidpointDlg;
        TypePoint(dlg, M::IDC_START_X, M::IDC_START_Y, L"1e12", L"0");
        TypePoint(dlg, M::IDC_END_X, M::IDC_END_Y, L"20", L"40");
        EXPECT_TRUE(TypeText(dlg, M::IDC_MID_NAME, L"M1"));
        EXPECT_TRUE(Click(dlg, M::IDC_COMPUTE));
        EXPECT_TRUE(Click(dlg, M::IDC_STORE));
    });
    std::vector<CString> shown;
    for (const auto &box : m_boxes->Shown())
        shown.push_back(box.text);
    EXPECT_EQ(shown,
              (std::vector<CString>{L"计算点超出图形范围！", L"请计算后再保存坐标!", L"计算点超出图形范围！",
                                    L"请计算后再保存坐标!", L"计算点超出图形范围！", L"请计算后再存储"}));
    EXPECT_EQ(m_root.ReadFile(kResult), "");
}

TEST_F(KorvelCalculators, AChangedInputIsNotStoredWithTheEarlierResult) {
    Open<CForwardCalcDlg>(KorvelCalculator::Forward, [](CForwardCalcDlg &dlg) {
        using P = CForwardPage;
        TypePoint(dlg.m_pageInput, P::IDC_START_X, P::IDC_START_Y, L"1000", L"2000");
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_AZIMUTH, L"90"));
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_DISTANCE, L"25"));
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_RESULT_NAME, L"F1"));
        EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_COMPUTE));
        EXPECT_TRUE(platform::testing::ChooseTab(dlg.m_tab, 0));
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_START_X, L"5000"));
        EXPECT_TRUE(TypeText(dlg.m_pageInput, P::IDC_RESULT_NAME, L"F2"));
        EXPECT_TRUE(platform::testing::ChooseTab(dlg.m_tab, 1));
        EXPECT_EQ(Line(dlg.m_pageResult, 0), CString(L"请输入正确数据"));
        EXPECT_TRUE(Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE));
        EXPECT_TRUE(platform::testing::ChooseTab(dlg.m_tab, 0));
        EXPECT_TRUE(Click(dlg.m_pageInput, P::IDC_COMPUTE));
        EXPECT_TRUE(Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE));
    });
    Open<CLineMidpointDlg>(KorvelCalculator::LineMidpoint, [](CLineMidpointDlg &dlg) {
        using M = CLineMidpointDlg;
        TypePoint(dlg, M::IDC_END_X, M::IDC_END_Y, L"20", L"40");
        EXPECT_TRUE(TypeText(dlg, M::IDC_MID_NAME, L"M1"));
        EXPECT_TRUE(Click(dlg, M::IDC_COMPUTE));
        EXPECT_TRUE(TypeText(dlg, M::IDC_END_X, L"30"));
        EXPECT_TRUE(Click(dlg, M::IDC_STORE));
        EXPECT_TRUE(Click(dlg, M::IDC_COMPUTE));
        EXPECT_TRUE(Click(dlg, M::IDC_STORE));
    });
    std::vector<CString> shown;
    for (const auto &box : m_boxes->Shown())
        shown.push_back(box.text);
    EXPECT_EQ(shown,
              (std::vector<CString>{L"请计算后再保存坐标!", L"保存成功", L"请计算后再存储", L"保存成功"}));
    EXPECT_EQ(m_root.ReadFile(kResult), "F2,5000.0000,2025.0000,0.0000,00000000\r\n"
                                        "M1,15.000,20.000,0.0,00000000\r\n");
}
