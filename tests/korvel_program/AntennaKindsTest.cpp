// An antenna height is typed with its kind (直高, 斜高, 杆高) in 移动站天线高, the store key's storage dialog
// and 自动存储. What the job keeps is the vertical height the kind gives: a slant reduced to the vertical
// plus the antenna's slant constant, a pole plus its pole constant. A height whose vertical height the
// project file cannot read back (±100 m), or a slant that does not reach beyond the antenna's rim, is refused
// where it is typed, whichever kind it was typed under; the heights at the ends are taken and read back.
#include "KorvelMenuRoad.h"
#include "KorvelStoring.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/AntennaModelCases.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>
#include <vector>

namespace {
namespace antenna_kinds_test {

using platform::testing::ModalDriver;

constexpr const char *kProjectFile = "SystemCF/Jobs/vemla/vemla.kvs";
constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";

// The R500 (kAntennaModelCases): radius 0.0975 m, slant constant 0.063 m, pole constant 0.129 m. By hand:
// a pole of p gives p + 0.129, within 100 m for p up to 99.871; a slant of s gives
// sqrt(s² − 0.0975²) + 0.063, within 100 m for s up to sqrt(99.937² + 0.0975²) = 99.93704756120225,
// named to the whole millimetre below, 99.937 (which gives 99.93695… + 0.063 = 99.99995, kept as 100.000),
// and a vertical height only for s beyond 0.0975.
constexpr const wchar_t *kPoleRange = L"请输入一个介于 -100 和 99.871 之间的数。";
constexpr const wchar_t *kSlantRange = L"请输入一个介于 0.0975 和 99.937 之间的数。";

class AntennaKinds : public korvel_test::KorvelStoring {
protected:
    void SetUp() override {
        KorvelStoring::SetUp();
        if (HasFatalFailure())
            return;
        const AntennaModelCase &r500 = kAntennaModelCases[2];
        ASSERT_TRUE(m_receiverPort.Send(AntennaModelIdentLine(r500)));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return m_frame->GetReceiverState().strReceiverId[0] == CString(r500.typeCode); }, 3000));
        ASSERT_EQ(m_frame->GetModelFigures().dRadius, 0.0975);
    }
};

TEST_F(AntennaKinds, AHeightWhoseVerticalHeightTheJobCannotKeepIsRefusedUnderTheKindItIsTypedWith) {
    // Where an antenna height is typed: the dialog, its height field, its confirming button and its kinds'
    // buttons (直高, 斜高, 杆高); the store key opens the storage dialog of the storage type chosen first.
    struct Place {
        const char *name;
        UINT command; // a menu command, or 0 for the store key
        int storageType;
        UINT dialog;
        int field, confirm, kinds[3];
    };
    const Place rover{"移动站天线高",
                      ID_ROVER_ANTENNA,
                      0,
                      IDD_ROVER_ANTENNA,
                      IDC_RA_HEIGHT,
                      IDOK,
                      {IDC_RA_VERTICAL, IDC_RA_SLANT, IDC_RA_POLE}};
    const Place store{"点存储",
                      0,
                      IDC_KST_NORMAL,
                      IDD_PLAIN_POINT_STORE,
                      IDC_STORE_ANT_HEIGHT,
                      IDOK,
                      {IDC_STORE_ANT_VERTICAL, IDC_STORE_ANT_SLANT, IDC_STORE_ANT_POLE}};
    const Place automatic{"自动存储",
                          0,
                          IDC_KST_AUTO,
                          IDD_KORVEL_AUTO_STORE,
                          IDC_KAS_ANT_HEIGHT,
                          IDC_KAS_START,
                          {IDC_KAS_ANT_VERTICAL, IDC_KAS_ANT_SLANT, IDC_KAS_ANT_POLE}};
    const struct Row {
        const Place &place;
        int kind; // 0 直高, 1 斜高, 2 杆高
        const wchar_t *typed;
        const wchar_t *refusal; // nullptr: taken
    } rows[] = {
        // 100 m is a vertical height the job keeps; under the other kinds it gives one it does not.
        {rover, 0, L"100", nullptr},          {rover, 2, L"100", kPoleRange},
        {rover, 1, L"100", kSlantRange},      {rover, 1, L"0.05", kSlantRange},
        {rover, 2, L"99.871", nullptr},       {rover, 1, L"99.937", nullptr},
        {store, 2, L"100", kPoleRange},       {store, 1, L"100", kSlantRange},
        {store, 1, L"0.05", kSlantRange},     {store, 1, L"99.937", nullptr},
        {automatic, 1, L"0.05", kSlantRange}, {automatic, 1, L"99.937", nullptr},
    };
    int second = 0;
    int storageType = 0;
    for (const Row &row : rows) {
        const Place &p = row.place;
        SCOPED_TRACE(std::string(p.name) + " kind " + std::to_string(row.kind) + " " +
                     platform::ToUtf8(row.typed));
        if (p.storageType && p.storageType != storageType) {
            korvel_test::EditStorageSettings(*m_frame, [&](CDialog &d) {
                EXPECT_TRUE(platform::testing::Click(d, p.storageType));
                if (p.storageType == IDC_KST_AUTO) {
                    EXPECT_TRUE(platform::testing::Click(d, IDC_KST_BY_TIME));
                    EXPECT_TRUE(platform::testing::TypeText(d, IDC_KST_TIME, L"1"));
                    EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_KST_CONDITION, 3));
                }
            });
            storageType = p.storageType;
        }
        const std::string projectFile = m_root.ReadFile(kProjectFile), points = m_root.ReadFile(kPointFile);
        m_boxes->Clear();
        bool open = false;
        CString kept;
        ModalDriver driver;
        driver.When(p.dialog, [&](CDialog &d) {
            EXPECT_TRUE(hand::TapControl(d, p.kinds[row.kind]));
            EXPECT_TRUE(hand::TypeIntoControl(d, p.field, row.typed));
            EXPECT_TRUE(hand::TapControl(d, p.confirm));
            open = d.IsWindowVisible() != FALSE;
            d.GetDlgItemText(p.field, kept);
            if (open)
                EXPECT_TRUE(platform::testing::PressHostKey(d, Qt::Key_Escape));
        });
        if (p.command) {
            ASSERT_TRUE(Choose(p.command));
        } else {
            Send(Epoch(++second));
            ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        }
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{p.dialog});
        if (row.refusal) {
            const auto shown = m_boxes->Shown();
            EXPECT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown.empty() ? CString() : shown[0].text, CString(row.refusal));
            EXPECT_TRUE(open);
            EXPECT_EQ(kept, CString(row.typed));
            EXPECT_EQ(m_root.ReadFile(kProjectFile), projectFile);
            EXPECT_EQ(m_frame->m_nAutoStore, 0);
            Send(Epoch(++second));
            EXPECT_EQ(m_root.ReadFile(kPointFile), points);
            continue;
        }
        EXPECT_TRUE(m_boxes->Shown().empty());
        EXPECT_FALSE(open);
        if (&p == &automatic) {
            // Recording started; it is stopped again by the store key.
            EXPECT_EQ(m_frame->m_nAutoStore, 1);
            ModalDriver stop;
            stop.When(IDD_KORVEL_AUTO_STORE,
                      [](CDialog &d) { EXPECT_TRUE(hand::TapControl(d, IDC_KAS_STOP)); });
            ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
            EXPECT_EQ(m_frame->m_nAutoStore, 0);
        }
    }
    // Every height taken gave a vertical height of 100 m at most, to the millimetre: the project file
    // written at the close reads back at the next start without a word.
    EXPECT_DOUBLE_EQ(m_frame->m_systemParam.szdRoverAntH, 100.0);
    Close();
    m_boxes->Clear();
    Start();
    EXPECT_TRUE(m_boxes->Shown().empty());
    EXPECT_NE(m_root.ReadFile(kProjectFile).find("szdRoverAntH=100.0000000000"), std::string::npos)
        << m_root.ReadFile(kProjectFile);
    EXPECT_DOUBLE_EQ(m_frame->m_systemParam.szdRoverAntH, 100.0);
}

} // namespace antenna_kinds_test
} // namespace
