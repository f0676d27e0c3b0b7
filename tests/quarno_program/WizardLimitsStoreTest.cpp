// A new job made by the wizard with parameters its pages take at their limits (X常数 and the four
// parameters' ΔX at the end of their range, the seven parameters' ΔK at 1e39): a fix the job's parameters
// put beyond any map is refused by the store key's plain store with the offset store's message naming the
// entry of those parameters, and the job's data file gets no point; with nothing typed but the zone's
// meridian, or the four parameters' scale or the height surface's A0 at the end of its range (the scale's
// warning closed first), the same fix is stored.
#include "FieldSurvey.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "points/PointStoreTexts.h"
#include "tests/WizardWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace wizard_limits_store_test {

using quarno_test::Place;

// A place in Beijing, on the zone of 117° E.
const Place kBeijing{39.9, 116.4, 50.0};

class WizardLimitsStore : public quarno_test::FieldSurvey {
protected:
    // 工程 → 新建工程 by the wizard: the job named, the zone's meridian typed on the projection page and the
    // case's fields on theirs; every question answered Yes.
    void NewJobWith(const CString &name, std::vector<wizard_walk::Typed> typed) {
        platform::testing::WaitUntil([] { return false; }, 300); // the lines on their way are taken first
        typed.insert(typed.begin(), {1, 0, CProjectionParamDlg::IDC_MERIDIAN, L"117"});
        field_walk::YesToEveryQuestion boxes;
        bool finished = false;
        EXPECT_TRUE(wizard_walk::NewJobByWizard(
            [&] { return ChooseFromMenu(ID_NEW_PROJECT); },
            {IDD_NEW_JOB, IDC_NEW_JOB_NAME, IDC_NEW_JOB_WIZARD}, name,
            [&](CWizardPagesDlg &w) { finished = TypeAndFinish(w, CParamWizardDlg::IDC_NEXT, typed); }));
        EXPECT_TRUE(finished) << "the wizard refused the case's values";
        EXPECT_TRUE(boxes.m_messages.empty());
    }
};

TEST_F(WizardLimitsStore, APlainStoreRefusesAFixTheWizardsParametersPutBeyondAnyMap) {
    using Four = SetFourParamDlgIds;
    using Seven = SetSevenParamDlgIds;
    using Height = HeightFitParamDlgIds;
    const wizard_walk::StoreCase cases[] = {
        {"nothing typed", {}, nullptr},
        {"X constant at its end", {{1, 0, CProjectionParamDlg::IDC_TX, L"1000000000"}}, L"投影参数"},
        {"four-parameter scale at its end", {{2, Four::IDC_ENABLE, Four::IDC_SCALE, L"1.5"}}, nullptr},
        {"four-parameter shift at its end", {{2, Four::IDC_ENABLE, Four::IDC_DX, L"1000000000"}}, L"四参数"},
        {"seven-parameter scale", {{3, Seven::IDC_PAGE_ENABLE, Seven::IDC_DK, L"1e39"}}, L"七参数"},
        {"height surface at its end", {{4, Height::IDC_ENABLE, Height::IDC_A0, L"10000"}}, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    int job = 0;
    for (const wizard_walk::StoreCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "lim" + std::to_string(++job);
        ASSERT_NO_FATAL_FAILURE(NewJobWith(CString(name.c_str()), c.typed));
        ASSERT_EQ(m_doc->m_strJobFolder,
                  CString(("\\Program Files\\Quarno\\Project\\" + name + "\\").c_str()));
        ASSERT_NO_FATAL_FAILURE(ReportUntilAt(quarno_test::BestposAt(kBeijing), kBeijing));
        // The four parameters' scale far from 1 is warned of on the screen: the surveyor closes the warning.
        for (CParamWarningDlg *warning : ShownWindowsOf<CParamWarningDlg>())
            quarno_test::TapControl(*warning, IDOK);
        platform::testing::ProcessEvents();
        const auto shown = StorePoint();
        const std::string folder = "Program Files/Quarno/Project/" + name + "/";
        const auto rows = std::filesystem::exists(m_root.HostPath(folder + "data/" + name + ".dat"))
                              ? PointRows("data/" + name + ".dat", folder)
                              : std::vector<std::vector<std::string>>();
        if (!c.entry) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(rows.size(), 1u);
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, FormatString(storetext::kPointOffAnyMapBy, c.entry));
        EXPECT_TRUE(rows.empty());
    }
}

} // namespace wizard_limits_store_test
} // namespace
