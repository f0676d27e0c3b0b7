// The foundation dialog (153) driven by typed lengths and clicks in the running program: the refused
// lengths, the rows of four and of eight points against values worked out by hand, and the question when
// leaving without a computation.
#include "KorvelProgramTest.h"

#include "korvel/stakeout/CTowerCalcDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"

#include <numbers>
#include <vector>

namespace {
namespace tower_calc_test {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;
using Ids = TowerCalcDlgIds;

class TowerCalc : public korvel_test::KorvelProgram {
protected:
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &b : m_boxes->Shown())
            texts.push_back(b.text);
        return texts;
    }
    static std::vector<CString> Column(CDialog &d, int column) {
        auto *list = dynamic_cast<CListCtrl *>(d.GetDlgItem(Ids::IDC_POINTS));
        std::vector<CString> texts;
        for (int r = 0; r < list->GetItemCount(); ++r)
            texts.push_back(list->GetItemText(r, column));
        return texts;
    }
    ModalDriver driver;
};

CTowerRecord Centre(double direction) {
    CTowerRecord tower;
    tower.centre = {{L"Z7", 1000.0, 2000.0, 35.25, L"塔"}, 321.5};
    tower.dDirection = direction;
    return tower;
}

TEST_F(TowerCalc, RefusesLengthsBelowAMicrometreAndListsTheCorners) {
    CTowerCalcDlg dlg(m_frame);
    dlg.m_tower = Centre(0.0);
    driver.When(Ids::IDD, [&](CDialog &d) {
        CString name, x, h, code;
        d.GetDlgItemText(Ids::IDC_CENTRE_NAME, name);
        d.GetDlgItemText(Ids::IDC_CENTRE_X, x);
        d.GetDlgItemText(Ids::IDC_CENTRE_H, h);
        d.GetDlgItemText(Ids::IDC_CENTRE_CODE, code);
        EXPECT_EQ(name, CString(L"Z7"));
        EXPECT_EQ(x, CString(L"1000.000"));
        EXPECT_EQ(h, CString(L"35.250"));
        EXPECT_EQ(code, CString(L"塔"));
        for (const wchar_t *bad : {L"0", L"-5", L"0.0000009"}) {
            m_boxes->Clear();
            TypeText(d, Ids::IDC_LENGTH, bad);
            Click(d, Ids::IDC_COMPUTE);
            EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"长度必须大于0，请重新输入计算长度!"})) << bad;
            EXPECT_TRUE(Column(d, 0).empty()) << bad;
        }
        // Not a number: the data exchange refuses it, nothing is computed.
        m_boxes->Clear();
        TypeText(d, Ids::IDC_LENGTH, L"ten");
        Click(d, Ids::IDC_COMPUTE);
        EXPECT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_TRUE(Column(d, 0).empty());

        TypeText(d, Ids::IDC_LENGTH, L"0.000001"); // the shortest accepted
        Click(d, Ids::IDC_COMPUTE);
        EXPECT_EQ(Column(d, 0).size(), 4u);
        // L = 10 at direction 0: the corners 10 / sqrt(2) = 7.0711 off on both axes.
        TypeText(d, Ids::IDC_LENGTH, L"10");
        Click(d, Ids::IDC_COMPUTE);
        EXPECT_EQ(Column(d, 0), (std::vector<CString>{L"A", L"B", L"C", L"D"}));
        EXPECT_EQ(Column(d, 1), (std::vector<CString>{L"1007.071", L"992.929", L"992.929", L"1007.071"}));
        EXPECT_EQ(Column(d, 2), (std::vector<CString>{L"2007.071", L"2007.071", L"1992.929", L"1992.929"}));
        EXPECT_EQ(Column(d, 3), (std::vector<CString>{L"0.000", L"0.000", L"0.000", L"0.000"}));
        EXPECT_EQ(Column(d, 4), (std::vector<CString>{L"塔", L"塔", L"塔", L"塔"}));
        // A refused length afterwards keeps the rows of the last computation.
        TypeText(d, Ids::IDC_LENGTH, L"-5");
        Click(d, Ids::IDC_COMPUTE);
        EXPECT_EQ(Column(d, 1), (std::vector<CString>{L"1007.071", L"992.929", L"992.929", L"1007.071"}));
        TypeText(d, Ids::IDC_LENGTH, L"10");
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bComputed);
    EXPECT_EQ(dlg.m_tower.dLength, 10.0);
    EXPECT_EQ(dlg.m_tower.centre.dMileage, 321.5);
    EXPECT_TRUE(dlg.m_tower.points[4].name.IsEmpty()); // four-corner mode
}

TEST_F(TowerCalc, EightSectionsAtABendAndLeavingWithoutComputing) {
    CTowerCalcDlg dlg(m_frame);
    dlg.m_tower = Centre(5 * std::numbers::pi / 4); // the right-angle bend of a line
    dlg.m_bEightMode = TRUE;
    driver.When(Ids::IDD, [&](CDialog &d) {
        TypeText(d, Ids::IDC_LENGTH, L"10");
        Click(d, Ids::IDC_COMPUTE);
        // The base direction points south-west: 8 lies 7.071 south and west of the centre, A (45° on) due
        // west.
        EXPECT_EQ(Column(d, 0), (std::vector<CString>{L"A", L"B", L"C", L"D", L"5", L"6", L"7", L"8"}));
        EXPECT_EQ(Column(d, 1)[0], CString(L"1000.000"));
        EXPECT_EQ(Column(d, 2)[0], CString(L"1990.000"));
        EXPECT_EQ(Column(d, 1)[7], CString(L"992.929"));
        EXPECT_EQ(Column(d, 2)[7], CString(L"1992.929"));
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_tower.points[7].name, CString(L"8"));

    // OK before computing asks; No stays, Yes leaves with the flag unset.
    CTowerCalcDlg empty(m_frame);
    empty.m_tower = Centre(0.0);
    driver.When(Ids::IDD, [&](CDialog &d) {
        m_boxes->Answer(IDNO);
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        m_boxes->Answer(IDYES);
        Click(d, IDOK);
    });
    m_boxes->Clear();
    ASSERT_EQ(empty.DoModal(), IDOK);
    EXPECT_FALSE(empty.m_bComputed);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>(2, L"还没有计算塔基，确定退出吗?")));
    EXPECT_EQ(m_boxes->Shown()[0].caption, CString(L"提示"));
}

} // namespace tower_calc_test
} // namespace
