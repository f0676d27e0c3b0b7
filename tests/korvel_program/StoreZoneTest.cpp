// A position beyond the central meridian's zone is no point of the job: its grid, worked out from a
// meridian set wrongly, lies hundreds of kilometres or, 129 degrees off, hundreds of thousands of
// kilometres away. The store says so with the central-meridian warning's text and writes nothing; within
// the zone the point is stored. Automatic storage stops there and says so once.
#include "CalgaryJobWithSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace store_zone_test {

constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
const CString kMeridianWarning(L"中央子午线设置错误\r\n请重新设置!");

class KorvelStoreZone : public korvel_test::KorvelStandingAtCalgary {
protected:
    std::size_t MeridianWarnings() const {
        const auto &shown = m_boxes->Shown();
        return std::size_t(std::count_if(shown.begin(), shown.end(),
                                         [](const auto &box) { return box.text == kMeridianWarning; }));
    }
};

TEST_F(KorvelStoreZone, APositionBeyondTheMeridiansZoneIsRefusedWithTheMeridianWarning) {
    const struct {
        double centralMeridian;
        bool stored;
    } table[] = {
        {15.0, false},   // 129.03 degrees east of the position
        {-119.1, false}, // 5.07 degrees west
        {-109.1, true},  // 4.93 degrees east: within the zone
        {-114.0, true},
    };
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;
    int n = 0;
    for (const auto &c : table) {
        SCOPED_TRACE(c.centralMeridian);
        m_frame->m_coordParam.szdCenter = c.centralMeridian;
        const std::string before = m_root.ReadFile(kPointFile);
        const std::size_t boxes = m_boxes->Shown().size();
        platform::testing::ModalDriver driver;
        StoreWithA(driver, CString(("M" + std::to_string(++n)).c_str()));
        if (c.stored) {
            EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});
            EXPECT_NE(m_root.ReadFile(kPointFile), before);
        } else {
            EXPECT_EQ(driver.Opened(), std::vector<UINT>{});
            ASSERT_EQ(m_boxes->Shown().size(), boxes + 1);
            EXPECT_EQ(m_boxes->Shown().back().text, kMeridianWarning);
            EXPECT_EQ(m_root.ReadFile(kPointFile), before);
        }
    }
}

// Automatic storage every second from the live receiver: beyond the zone nothing reaches the point file,
// the warning comes once and the storage stops; with the meridian set right the same storage stores.
TEST_F(KorvelStoreZone, AutomaticStorageBeyondTheMeridiansZoneStopsWithOneWarning) {
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    korvel::CSystemParam &p = m_frame->m_systemParam;
    p.nSaveType = korvel::kSaveAutomatic;
    p.nAsMode = 0; // by time
    p.nAutoSaveTime = 1;
    p.nAsCondition = 0; // a single solution and better
    const std::string before = m_root.ReadFile(kPointFile);

    m_frame->m_coordParam.szdCenter = 15.0;
    m_frame->m_nAutoStore = 1;
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return MeridianWarnings() > 0; }, 10000));
    const int shown = m_view->EpochsShown();
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() >= shown + 3; }, 10000));
    EXPECT_EQ(MeridianWarnings(), 1u);
    EXPECT_EQ(m_frame->m_nAutoStore, 0);
    EXPECT_EQ(m_frame->m_nAutoStoreCount, 0);
    EXPECT_EQ(m_root.ReadFile(kPointFile), before);

    m_frame->m_coordParam.szdCenter = -114.0;
    m_frame->m_nAutoStore = 1;
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_frame->m_nAutoStoreCount >= 2; }, 10000));
    EXPECT_NE(m_root.ReadFile(kPointFile), before);
    EXPECT_EQ(MeridianWarnings(), 1u);
}

} // namespace store_zone_test
} // namespace
