// A new job made by the wizard with parameters its pages take at their limits (X常数 and the four
// parameters' ΔX at the end of their range, the seven parameters' ΔK at 1e39): a fix the job's parameters
// put beyond any map is refused by the store key's plain store with the offset store's message naming the
// entry of those parameters, and the job's point file gets no point; with nothing typed but the zone's
// meridian, or the height surface's A0 at the end of its range, the same fix is stored. Korvel reads the real
// BESTPOSA capture recorded near Calgary.
#include "KorvelSimTest.h"
#include "PrecisionLimits.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/record/CPlainPointStoreDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "points/PointStoreTexts.h"
#include "tests/WizardWalk.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>
#include <vector>

namespace {
namespace wizard_limits_store_test {

class KorvelWizardLimitsStore : public korvel_test::KorvelOnCapture {
protected:
    KorvelWizardLimitsStore() : KorvelOnCapture("/korvel_e2e/bestpos.log", 115200) {}

    // 新建工程 by the wizard: the job named, the zone's meridian typed on the projection page and the
    // case's fields on theirs; every question answered Yes.
    void NewJobWith(const CString &name, std::vector<wizard_walk::Typed> typed) {
        typed.insert(typed.begin(), {1, 0, int(IDC_KW_MERIDIAN), L"-114"});
        field_walk::YesToEveryQuestion boxes;
        bool finished = false;
        EXPECT_TRUE(wizard_walk::NewJobByWizard(
            [&] { return Choose(ID_NEW_PROJECT); }, {IDD_NEW_JOB, IDC_NEW_JOB_NAME, IDC_NEW_JOB_WIZARD}, name,
            [&](CWizardPagesDlg &w) { finished = TypeAndFinish(w, IDC_KW_NEXT, typed); }));
        EXPECT_TRUE(finished) << "the wizard refused the case's values";
        EXPECT_TRUE(boxes.m_messages.empty());
    }
    void StoreByKey() {
        platform::testing::ModalDriver driver;
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &dlg) { dialog_input::TapControl(dlg, IDOK); });
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
};

TEST_F(KorvelWizardLimitsStore, APlainStoreRefusesAFixTheWizardsParametersPutBeyondAnyMap) {
    constexpr int kSwitch = int(IDC_KW_SWITCH);
    const wizard_walk::StoreCase cases[] = {
        {"nothing typed", {}, nullptr},
        {"X constant at its end", {{1, 0, int(IDC_KW_TX), L"1000000000"}}, L"投影参数"},
        {"four-parameter shift at its end",
         {{2, kSwitch, int(IDC_KW_FOUR_SCALE), L"1"}, {2, kSwitch, int(IDC_KW_DX), L"1000000000"}},
         L"四参数"},
        {"seven-parameter scale", {{3, kSwitch, int(IDC_KW_DK), L"1e39"}}, L"七参数"},
        {"height surface at its end", {{4, kSwitch, int(IDC_KW_A0), L"10000"}}, nullptr},
    };
    int job = 0;
    for (const wizard_walk::StoreCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "lim" + std::to_string(++job);
        ASSERT_NO_FATAL_FAILURE(NewJobWith(CString(name.c_str()), c.typed));
        ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
        const std::string points = "SystemCF/Jobs/" + name + "/data/" + name + ".xyh";
        const std::string before = m_root.ReadFile(points);
        m_boxes->Clear();
        ASSERT_NO_FATAL_FAILURE(StoreByKey());
        if (!c.entry) {
            EXPECT_TRUE(m_boxes->Shown().empty());
            EXPECT_NE(m_root.ReadFile(points), before);
            continue;
        }
        ASSERT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_EQ(m_boxes->Shown()[0].text, FormatString(storetext::kPointOffAnyMapBy, c.entry));
        EXPECT_EQ(m_root.ReadFile(points), before);
    }
}

} // namespace wizard_limits_store_test
} // namespace
