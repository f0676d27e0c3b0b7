// A code typed into 测量点存储 (the store key on the main screen) whose point line the job's files cannot
// keep whole is refused where it is typed, naming the characters it may have, and nothing is written; a
// code of that many characters is stored and read back whole from every file of the store.
#include "KorvelStoring.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cwchar>
#include <string>

namespace {
namespace store_long_code_test {

using korvel_test::Field;
using platform::testing::ModalDriver;

constexpr const char *kRecordFile = "SystemCF/Jobs/vemla/data/vemla.blh";
constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
constexpr const char *kLibrary = "SystemCF/Jobs/vemla/vemla.lib";

class StoreLongCode : public korvel_test::KorvelStoring {};

TEST_F(StoreLongCode, ACodeWhoseLineTheFilesCannotKeepIsRefusedWhereItIsTyped) {
    ASSERT_NO_FATAL_FAILURE(StoreByHand(0));
    const std::string records = m_root.ReadFile(kRecordFile), points = m_root.ReadFile(kPointFile),
                      library = m_root.ReadFile(kLibrary);
    m_boxes->Clear();
    Send(Epoch(1));
    const CString tooLong(std::wstring(990, L'c').c_str());
    int room = -1;
    bool refusedOpen = false;
    CString kept;
    ModalDriver driver;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
        EXPECT_TRUE(hand::TypeIntoControl(d, IDC_STORE_CODE, tooLong));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
        refusedOpen = d.IsWindowVisible() != FALSE;
        d.GetDlgItemText(IDC_STORE_CODE, kept);
        EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_TRUE(refusedOpen);
    EXPECT_EQ(kept, tooLong);
    const auto shown = m_boxes->Shown();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(std::swscanf(shown[0].text.GetString(), L"请输入不超过 %d 个字符。", &room), 1);
    EXPECT_EQ(m_root.ReadFile(kRecordFile), records);
    EXPECT_EQ(m_root.ReadFile(kPointFile), points);
    EXPECT_EQ(m_root.ReadFile(kLibrary), library);

    // As many characters (of two bytes) as it may have: stored, every line whole.
    ASSERT_GT(room, 0);
    const CString fits(std::wstring(std::size_t(room) * 2, L'c').c_str());
    m_boxes->Clear();
    Send(Epoch(2));
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
        EXPECT_TRUE(hand::TypeIntoControl(d, IDC_STORE_CODE, fits));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_TRUE(m_boxes->Shown().empty());
    const std::string code(std::size_t(room) * 2, 'c');
    const std::string addedRecord = m_root.ReadFile(kRecordFile).substr(records.size());
    const std::string addedPoint = m_root.ReadFile(kPointFile).substr(points.size());
    const std::string addedLibrary = m_root.ReadFile(kLibrary).substr(library.size());
    EXPECT_EQ(Field(addedRecord, 4), code);
    EXPECT_EQ(Field(addedPoint, 4), code);
    EXPECT_EQ(addedLibrary.substr(addedLibrary.size() - code.size() - 2), code + "\r\n");
    // The fields after the code are there: the solution state, RMSH and RMSV of the fix.
    EXPECT_EQ(Field(addedPoint, 6), "10");
    EXPECT_EQ(Field(addedPoint, 7), "0.012");
    EXPECT_EQ(Field(addedPoint, 8), "0.025");
    EXPECT_EQ(addedPoint.substr(addedPoint.size() - 2), "\r\n");
    EXPECT_LE(addedPoint.size(), std::size_t(1000) + 2);
}

} // namespace store_long_code_test
} // namespace
