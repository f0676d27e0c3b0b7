// Korvel's storage settings and rover antenna height from the 设置 menu: the values reach the project
// file; the antenna phase centre's height by kind (by hand from the antenna figures); a slant height
// shorter than the antenna radius is refused.
#include "KorvelSimTest.h"
#include "korvel/record/CStorageDlgs.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

using KorvelStorage = korvel_test::KorvelTicked;

// Kinds 1 and 2 come out rounded to the millimetre: 1.58866 gives 1.589 and 2.0131 gives 2.013.
// Kind 0 keeps all its digits, as 1.23456 shows. EXPECT_DOUBLE_EQ allows only a few units in the
// last place, so an unrounded result would fail.
TEST(KorvelAntenna, ThePhaseCentreHeightByKind) {
    const struct {
        double entered;
        int kind;
        double expected;
    } cases[] = {
        {1.5, 0, 1.5},   {1.23456, 0, 1.23456}, // a vertical height is taken as it is
        {1.5, 1, 1.589},                        // sqrt(1.5² - 0.1²) + 0.092 = 1.58866
        {0.1, 1, 0.092},                        // the slant height equal to the radius
        {2.0, 2, 2.013},                        // 2.0 + 0.0131
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(CMainFrame::RoverAntennaHeight(c.entered, c.kind, 0.1, 0.092, 0.0131), c.expected)
            << c.entered << " kind " << c.kind;
}

TEST_F(KorvelStorage, StorageSettingsReachTheProjectFile) {
    platform::testing::ModalDriver driver;
    // The handler is registered before the menu command, because a modal dialog holds its caller
    // until it closes; each handler therefore has to end with an OK that the dialog accepts.
    driver.When(IDD_KORVEL_STORE_TYPE, [](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_KST_SMOOTH);
        platform::testing::TypeText(dlg, IDC_KST_SMOOTH_COUNT, L"5");
        platform::testing::Click(dlg, IDC_KST_BY_DISTANCE);
        platform::testing::TypeText(dlg, IDC_KST_DISTANCE, L"2.5");
        platform::testing::ChooseItem(dlg, IDC_KST_CONDITION, 3);
        // The first entry is stored as -1, not as a count; a number typed into the same box, like
        // the 20 below, is stored as it is.
        platform::testing::ChooseItem(dlg, IDC_KST_SHOW_COUNT, 0);
        platform::testing::Click(dlg, IDC_KST_CODE_NAME);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_STORAGE_SETTINGS));
    std::string kvs = Project();
    // The line ends keep a 5 from matching 50. The distance is searched without one, so 2.5 may be
    // followed by further zeros.
    for (const char *line :
         {"nSaveType=2\r\n", "nSmoothSecond=5\r\n", "szdAutoSaveDis=2.5", "nAsCondition=3\r\n",
          "nAsMode=1\r\n", "nShowSurveyPoint=-1\r\n", "nCodeSaveType=1\r\n"})
        EXPECT_NE(kvs.find(line), std::string::npos) << line;

    driver.When(IDD_KORVEL_STORE_TYPE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_KST_SHOW_COUNT, L"20");
        platform::testing::TypeText(dlg, IDC_KST_SMOOTH_COUNT, L"five");
        // The answer is queued first, since the message box opens inside the click on OK.
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK); // refused: not a number
        platform::testing::TypeText(dlg, IDC_KST_SMOOTH_COUNT, L"6");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_STORAGE_SETTINGS));
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
    kvs = Project();
    // The 20 was typed before the refused OK, so this also shows that a refusal keeps the other
    // entries.
    EXPECT_NE(kvs.find("nShowSurveyPoint=20\r\n"), std::string::npos);
    EXPECT_NE(kvs.find("nSmoothSecond=6\r\n"), std::string::npos);
}

TEST_F(KorvelStorage, TheRoverAntennaHeightIsStoredAndAShortSlantIsRefused) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_ROVER_ANTENNA, [](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_RA_HEIGHT, L"2.0");
        platform::testing::Click(dlg, IDC_RA_POLE);
        platform::testing::Click(dlg, IDC_RA_SHOW_ACTUAL);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_ROVER_ANTENNA));
    const korvel::CSystemParam &p = m_frame->m_systemParam;
    EXPECT_EQ(p.nAntHgtType, 2);
    EXPECT_EQ(p.nUseAntHgt, 1);
    EXPECT_DOUBLE_EQ(p.szdSourceAntHgt, 2.0);
    // The entered height and the phase centre height are kept apart; the latter is expected from
    // the connected model's own figures, not from fixed numbers.
    EXPECT_DOUBLE_EQ(p.szdRoverAntH,
                     CMainFrame::RoverAntennaHeight(2.0, 2, m_frame->GetModelFigures().dRadius,
                                                    m_frame->GetModelFigures().dAntenna1,
                                                    m_frame->GetModelFigures().dAntenna2));
    const std::string kvs = Project();
    EXPECT_NE(kvs.find("nAntHgtType=2\r\n"), std::string::npos);
    EXPECT_NE(kvs.find("nUseAntHgt=1\r\n"), std::string::npos);

    // A receiver whose antenna radius is 0.1 m: a slant height of 0.05 m has no vertical height.
    driver.When(IDD_ROVER_ANTENNA, [&](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_RA_SLANT);
        // Under the root this gives 0.05² - 0.1² = -0.0075, while the 1.5 typed next gives 2.24
        // and passes.
        platform::testing::TypeText(dlg, IDC_RA_HEIGHT, L"0.05");
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK);
        platform::testing::TypeText(dlg, IDC_RA_HEIGHT, L"1.5");
        platform::testing::Click(dlg, IDOK);
    });
    // Built directly, so the radius is fixed at 0.1 whatever the model, and the member can be read
    // after closing.
    CRoverAntHeightDlg dlg(0.1, m_frame);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    // The dialog hands back the slant height as typed, not the 1.589 derived from it.
    EXPECT_DOUBLE_EQ(dlg.m_dHeight, 1.5);
}

} // namespace
