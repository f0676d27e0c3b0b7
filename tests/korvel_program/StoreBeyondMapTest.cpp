// A fix that the job's parameters put beyond any map (a calibration shift of 999 000 km, an X constant of
// -1 000 000 km, four parameters shifting 999 000 km, each within what its key of the job's file takes) is
// refused by the store key and by automatic storage with the offset store's message, naming the entry of
// the parameters that put it there: nothing is written that the map would leave out at its next opening.
// Korvel reads the real BESTPOSA capture recorded near Calgary; with the same job and no such parameter the
// store goes through.
#include "KorvelSimTest.h"
#include "PrecisionLimits.h"
#include "korvel/record/CPlainPointStoreDlg.h"
#include "platform/testing/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <Qt>

#include <functional>
#include <ostream>
#include <string>

namespace {
namespace store_beyond_map_test {

constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";

class StoreBeyondMap : public korvel_test::KorvelOnCapture {
protected:
    StoreBeyondMap() : KorvelOnCapture("/korvel_e2e/bestpos.log", 115200) {}
    void WaitForFix() {
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    }
    std::string Points() const { return m_root.ReadFile(kPointFile); }
    void StoreByKey() {
        platform::testing::ModalDriver driver;
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
        ASSERT_NO_FATAL_FAILURE(WaitForFix());
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
};

struct Case {
    const char *name;
    std::function<void(korvel::CCoordSysParam &)> set;
    const wchar_t *refusal; // none: stored
};
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class StoreBeyondMapCases : public StoreBeyondMap, public ::testing::WithParamInterface<Case> {
protected:
    // The job about Calgary with the case's parameter on top, written before the program starts (in place
    // of the capture fixture's own job).
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root, 0.0, 0.0, 0.0, GetParam().set));
        KorvelWithSim::SetUp();
    }
};

TEST_P(StoreBeyondMapCases, TheStoreKeyAndAutomaticStorageRefuseAFixBeyondAnyMap) {
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
    const std::string before = Points();
    m_boxes->Clear();
    ASSERT_NO_FATAL_FAILURE(StoreByKey());
    if (!GetParam().refusal) {
        EXPECT_NE(Points(), before);
        EXPECT_TRUE(m_boxes->Shown().empty());
        return;
    }
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(GetParam().refusal));
    EXPECT_EQ(Points(), before);

    // Automatic storage at every second: it stops at the first such fix, said once, and writes nothing.
    m_boxes->Clear();
    korvel::CSystemParam &p = m_frame->m_systemParam;
    p.nSaveType = korvel::kSaveAutomatic;
    p.nAsMode = 0;
    p.nAutoSaveTime = 1;
    p.nAsCondition = 0;
    m_frame->m_nAutoStore = 1;
    platform::testing::WaitUntil([&] { return m_frame->m_nAutoStore == 0; }, 5000);
    platform::testing::WaitUntil([] { return false; }, 1500);
    EXPECT_EQ(m_frame->m_nAutoStore, 0);
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(GetParam().refusal));
    EXPECT_EQ(Points(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, StoreBeyondMapCases,
    ::testing::Values(Case{"none", [](korvel::CCoordSysParam &) {}, nullptr},
                      Case{"calibration_shift", [](korvel::CCoordSysParam &c) { c.szdAdjustX = 999.5e6; },
                           L"计算点超出图形范围！\r\n请检查校正参数。"},
                      Case{"x_constant", [](korvel::CCoordSysParam &c) { c.szlTx = -1000000000; },
                           L"计算点超出图形范围！\r\n请检查投影参数。"},
                      Case{"four_parameters",
                           [](korvel::CCoordSysParam &c) {
                               c.nDifang = 1;
                               c.szdCk1 = 1.0;
                               c.szdCx1 = 999.5e6;
                           },
                           L"计算点超出图形范围！\r\n请检查四参数。"}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace store_beyond_map_test
} // namespace
