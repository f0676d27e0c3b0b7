// A code typed into 测量点存储 (the store key on the main screen) whose point line the job's files cannot
// keep whole is refused where it is typed, naming the characters it may have, and nothing is written; a
// code of that many characters is stored and read back whole from every file of the store.
#include "KorvelMenuRoad.h"
#include "KorvelStoring.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <Qt>

#include <array>
#include <cwchar>
#include <functional>
#include <string>

namespace {
namespace store_long_code_test {

using korvel_test::Field;
using platform::testing::ModalDriver;

constexpr const char *kRecordFile = "SystemCF/Jobs/vemla/data/vemla.blh";
constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
constexpr const char *kLibrary = "SystemCF/Jobs/vemla/vemla.lib";

class StoreLongCode : public korvel_test::KorvelStoring {
protected:
    // The three files a store writes, as they stand.
    std::array<std::string, 3> Files() const {
        return {m_root.ReadFile(kRecordFile), m_root.ReadFile(kPointFile), m_root.ReadFile(kLibrary)};
    }
    // A text too long for the lines of a store (a 990-character code unless given) typed into the dialog
    // the store key opens and confirmed with the button confirm, the dialog then left by leave: the dialog
    // stayed open with the text, one message named the characters a text may have (returned; -1 when there
    // was none), and no file changed.
    int RoomNamedForATooLongCode(UINT dialog, int codeField, int confirm,
                                 const std::function<void(CDialog &)> &leave,
                                 const CString &tooLong = CString(std::wstring(990, L'c').c_str())) {
        const std::array<std::string, 3> before = Files();
        m_boxes->Clear();
        bool refusedOpen = false;
        CString kept;
        ModalDriver driver;
        driver.When(dialog, [&](CDialog &d) {
            EXPECT_TRUE(hand::TypeIntoControl(d, codeField, tooLong));
            EXPECT_TRUE(hand::TapControl(d, confirm));
            refusedOpen = d.IsWindowVisible() != FALSE;
            d.GetDlgItemText(codeField, kept);
            leave(d);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        EXPECT_TRUE(refusedOpen);
        EXPECT_EQ(kept, tooLong);
        EXPECT_EQ(Files(), before);
        const auto shown = m_boxes->Shown();
        int room = -1;
        if (shown.size() != 1u ||
            std::swscanf(shown[0].text.GetString(), L"请输入不超过 %d 个字符。", &room) != 1)
            ADD_FAILURE() << shown.size() << " messages";
        return room;
    }
};

TEST_F(StoreLongCode, ACodeWhoseLineTheFilesCannotKeepIsRefusedWhereItIsTyped) {
    ASSERT_NO_FATAL_FAILURE(StoreByHand(0));
    const std::string records = m_root.ReadFile(kRecordFile), points = m_root.ReadFile(kPointFile),
                      library = m_root.ReadFile(kLibrary);
    Send(Epoch(1));
    const auto cancel = [](CDialog &d) { EXPECT_TRUE(hand::TapControl(d, IDCANCEL)); };
    const int room = RoomNamedForATooLongCode(IDD_PLAIN_POINT_STORE, IDC_STORE_CODE, IDOK, cancel);
    // A name the point file keeps whole but the stored-point list cannot keep with its position (its line
    // is 200 bytes): refused as well, so that the next start does not find the list's line without one.
    EXPECT_GT(RoomNamedForATooLongCode(IDD_PLAIN_POINT_STORE, IDC_STORE_NAME, IDOK, cancel,
                                       CString(std::wstring(170, L'n').c_str())),
              0);
    ModalDriver driver;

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

// The automatic storage dialog's code takes the same check where it is typed: 开始存储 with a code whose
// point line the files cannot keep says so and starts nothing, and a code of the characters named
// starts recording whole points.
TEST_F(StoreLongCode, TheAutomaticStoresCodeWhoseLineTheFilesCannotKeepIsRefusedWhereItIsTyped) {
    ASSERT_NO_FATAL_FAILURE(StoreByHand(0));
    korvel_test::EditStorageSettings(*m_frame, [](CDialog &d) {
        EXPECT_TRUE(platform::testing::Click(d, IDC_KST_AUTO));
        EXPECT_TRUE(platform::testing::Click(d, IDC_KST_BY_TIME));
        EXPECT_TRUE(platform::testing::TypeText(d, IDC_KST_TIME, L"1"));
        EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_KST_CONDITION, 3));
    });
    const std::string records = m_root.ReadFile(kRecordFile), points = m_root.ReadFile(kPointFile);
    Send(Epoch(1));
    const int room =
        RoomNamedForATooLongCode(IDD_KORVEL_AUTO_STORE, IDC_KAS_CODE, IDC_KAS_START, [](CDialog &d) {
            EXPECT_TRUE(platform::testing::PressHostKey(d, Qt::Key_Escape));
        });
    EXPECT_EQ(m_frame->m_nAutoStore, 0);
    const std::array<std::string, 3> before = Files();
    Send(Epoch(2));
    EXPECT_EQ(Files(), before);

    ModalDriver driver;
    ASSERT_GT(room, 0);
    const CString fits(std::wstring(std::size_t(room) * 2, L'c').c_str());
    m_boxes->Clear();
    Send(Epoch(3));
    driver.When(IDD_KORVEL_AUTO_STORE, [&](CDialog &d) {
        EXPECT_TRUE(hand::TypeIntoControl(d, IDC_KAS_CODE, fits));
        EXPECT_TRUE(hand::TapControl(d, IDC_KAS_START));
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_EQ(m_frame->m_nAutoStore, 1);
    Send(Epoch(4));
    EXPECT_TRUE(m_boxes->Shown().empty());
    const std::string code(std::size_t(room) * 2, 'c');
    const std::string addedPoint = m_root.ReadFile(kPointFile).substr(points.size());
    ASSERT_FALSE(addedPoint.empty());
    EXPECT_EQ(Field(addedPoint, 4), code);
    EXPECT_EQ(Field(addedPoint, 6), "10");
    EXPECT_EQ(addedPoint.substr(addedPoint.size() - 2), "\r\n");
    EXPECT_EQ(Field(m_root.ReadFile(kRecordFile).substr(records.size()), 4), code);
}

} // namespace store_long_code_test
} // namespace
