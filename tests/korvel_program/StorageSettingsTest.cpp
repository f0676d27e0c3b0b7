// Korvel's storage settings and rover antenna height from the 设置 menu: the values reach the project
// file; the antenna phase centre's height by kind (by hand from the antenna figures); a slant height
// shorter than the antenna radius is refused.
#include "KorvelSimTest.h"
#include "WalkCapture.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/job/PointFile.h"
#include "korvel/record/CStorageDlgs.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/AntennaModelCases.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cwchar>

namespace {

using KorvelStorage = korvel_test::KorvelTicked;

TEST(KorvelAntenna, ThePhaseCentreHeightByKind) {
    // The constants until a receiver identifies itself: the phase centre 0.014 m above the antenna's rim
    // and 0.106 m above the pole top; here with a radius of 0.1 m.
    const ReceiverModelFigures start;
    const struct {
        double entered;
        int kind;
        double expected;
    } cases[] = {
        {1.5, 0, 1.5},   {1.23456, 0, 1.23456}, // a vertical height is taken as it is
        {1.5, 1, 1.511},                        // sqrt(1.5² - 0.1²) + 0.014 = 1.510663
        {0.1, 1, 0.014},                        // the slant height equal to the radius
        {2.0, 2, 2.106},                        // 2.0 + 0.106
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(
            CMainFrame::RoverAntennaHeight(c.entered, c.kind, 0.1, start.dAntenna1, start.dAntenna2),
            c.expected)
            << c.entered << " kind " << c.kind;
}

// 移动站天线高 and the point store reduce a slant and a pole height with the constants of the receiver that
// identified itself on the port, the same as Quarno's for the same line (hand values in the table).
TEST_F(KorvelStorage, AntennaHeightsFollowTheIdentifiedReceiver) {
    std::size_t stored = 0; // points in the job's point file
    for (const AntennaModelCase &c : kAntennaModelCases) {
        SCOPED_TRACE(c.model);
        Close();
        // The walk's position lies at 114 degrees west: the job's central meridian is there.
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, -114.0));
        Start();
        ASSERT_NE(m_frame, nullptr);
        m_frame->SetTimer(TIMER_RECEIVER_WATCH, 100000000);
        if (*c.typeCode) {
            ASSERT_TRUE(m_receiverPort.Send(AntennaModelIdentLine(c)));
            ASSERT_TRUE(platform::testing::WaitUntil(
                [&] { return m_frame->GetReceiverState().strReceiverId[0] == CString(c.typeCode); }, 3000));
        }
        const struct {
            UINT kind;
            const wchar_t *height;
            double vertical;
        } entries[] = {{IDC_RA_SLANT, L"1.500", c.slant},
                       {IDC_RA_POLE, L"2.000", c.pole},
                       {IDC_RA_VERTICAL, L"1.234", 1.234}};
        for (const auto &e : entries) {
            platform::testing::ModalDriver driver;
            driver.When(IDD_ROVER_ANTENNA, [&](CDialog &dlg) {
                platform::testing::Click(dlg, e.kind);
                platform::testing::TypeText(dlg, IDC_RA_HEIGHT, e.height);
                platform::testing::Click(dlg, IDOK);
            });
            ASSERT_TRUE(Choose(ID_ROVER_ANTENNA));
            EXPECT_NEAR(m_frame->m_systemParam.szdRoverAntH, e.vertical, 1e-9)
                << CString(e.height).GetString();
        }

        // A point stored with the store key at the receiver's position, a pole height typed in the storage
        // dialog: the point file's height is the epoch's less the pole's vertical height.
        // (An identified receiver's data link module is read first, the receiver's lines held back until
        // then: this one has no module that answers, and the reads time out on the watch timer.)
        for (int tick = 0; tick < 500 && m_frame->GetModuleMode() != 0; ++tick)
            Tick();
        ASSERT_EQ(m_frame->GetModuleMode(), 0);
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(korvel_test::WalkLine(0, 51.15) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 3000));
        const double epochHeight = m_view->GetState().dH;
        platform::testing::ModalDriver driver;
        driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
            platform::testing::Click(d, IDC_STORE_ANT_POLE);
            platform::testing::TypeText(d, IDC_STORE_ANT_HEIGHT, L"2.000");
            m_boxes->Answer(IDYES); // a single solution, over the precision limits: stored all the same
            platform::testing::Click(d, IDOK);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});
        EXPECT_TRUE(driver.LeftOpen().empty());
        const std::vector<CString> lines =
            korvel::RecordFileLines(platform::FromGbk(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh")));
        ASSERT_EQ(lines.size(), stored + 1);
        EXPECT_NEAR(korvel::ParsePointFileLine(lines.back()).dH, epochHeight - c.pole, 0.0006);
        ++stored;
    }
}

TEST_F(KorvelStorage, StorageSettingsReachTheProjectFile) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_STORE_TYPE, [](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_KST_SMOOTH);
        platform::testing::TypeText(dlg, IDC_KST_SMOOTH_COUNT, L"5");
        platform::testing::Click(dlg, IDC_KST_BY_DISTANCE);
        platform::testing::TypeText(dlg, IDC_KST_DISTANCE, L"2.5");
        platform::testing::ChooseItem(dlg, IDC_KST_CONDITION, 3);
        platform::testing::ChooseItem(dlg, IDC_KST_SHOW_COUNT, 0);
        platform::testing::Click(dlg, IDC_KST_CODE_NAME);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_STORAGE_SETTINGS));
    std::string kvs = Project();
    for (const char *line :
         {"nSaveType=2\r\n", "nSmoothSecond=5\r\n", "szdAutoSaveDis=2.5", "nAsCondition=3\r\n",
          "nAsMode=1\r\n", "nShowSurveyPoint=-1\r\n", "nCodeSaveType=1\r\n"})
        EXPECT_NE(kvs.find(line), std::string::npos) << line;

    driver.When(IDD_KORVEL_STORE_TYPE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_KST_SHOW_COUNT, L"20");
        platform::testing::TypeText(dlg, IDC_KST_SMOOTH_COUNT, L"five");
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK); // refused: not a number
        platform::testing::TypeText(dlg, IDC_KST_SMOOTH_COUNT, L"6");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_STORAGE_SETTINGS));
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
    kvs = Project();
    EXPECT_NE(kvs.find("nShowSurveyPoint=20\r\n"), std::string::npos);
    EXPECT_NE(kvs.find("nSmoothSecond=6\r\n"), std::string::npos);
}

// The arrow keys keep to the radio group that has the focus: from 按距离, Right wraps round to 按时间 and
// checks it, and Space there leaves the time interval typed beside it alone (the focus never went into
// its field).
TEST_F(KorvelStorage, TheArrowKeysKeepToTheRadioGroupWithTheFocus) {
    platform::testing::ModalDriver driver;
    CWnd *focus = nullptr;
    driver.When(IDD_KORVEL_STORE_TYPE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_KST_TIME, L"7");
        platform::testing::Click(dlg, IDC_KST_BY_DISTANCE);
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Right));
        focus = CWnd::GetFocus();
        EXPECT_EQ(focus, dlg.GetDlgItem(IDC_KST_BY_TIME));
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Space));
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_STORAGE_SETTINGS));
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_TRUE(m_boxes->Shown().empty());
    const std::string kvs = Project();
    EXPECT_NE(kvs.find("nAsMode=0\r\n"), std::string::npos) << "按时间 chosen with the keys";
    EXPECT_NE(kvs.find("nAutoSaveTime=7\r\n"), std::string::npos);
}

// A distance interval the job's file would refuse at the next start is refused where it is typed.
TEST_F(KorvelStorage, ADistanceIntervalTheJobFileCannotHoldIsRefused) {
    platform::testing::ModalDriver driver;
    const double before = m_frame->m_systemParam.szdAutoSaveDis;
    for (const wchar_t *text : {L"1000001", L"1e12", L"1e300", L"-1"}) {
        SCOPED_TRACE(platform::ToUtf8(text));
        m_boxes->Clear();
        m_boxes->Answer(IDOK);
        driver.When(IDD_KORVEL_STORE_TYPE, [&](CDialog &dlg) {
            platform::testing::Click(dlg, IDC_KST_BY_DISTANCE);
            platform::testing::TypeText(dlg, IDC_KST_DISTANCE, text);
            platform::testing::Click(dlg, IDOK); // refused: the dialog stays
            platform::testing::Click(dlg, IDCANCEL);
        });
        ASSERT_TRUE(Choose(ID_STORAGE_SETTINGS));
        EXPECT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_EQ(m_frame->m_systemParam.szdAutoSaveDis, before);
    }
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
    EXPECT_DOUBLE_EQ(p.szdRoverAntH,
                     CMainFrame::RoverAntennaHeight(2.0, 2, m_frame->GetModelFigures().dRadius,
                                                    m_frame->GetModelFigures().dAntenna1,
                                                    m_frame->GetModelFigures().dAntenna2));
    const std::string kvs = Project();
    EXPECT_NE(kvs.find("nAntHgtType=2\r\n"), std::string::npos);
    EXPECT_NE(kvs.find("nUseAntHgt=1\r\n"), std::string::npos);

    // An R400 identified on the port, its antenna radius 0.0975 m: a slant height of 0.05 m has no
    // vertical height.
    const AntennaModelCase &r400 = kAntennaModelCases[1];
    ASSERT_TRUE(m_receiverPort.Send(AntennaModelIdentLine(r400)));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_frame->GetReceiverState().strReceiverId[0] == CString(r400.typeCode); }, 3000));
    ASSERT_DOUBLE_EQ(m_frame->GetModelFigures().dRadius, 0.0975);
    driver.When(IDD_ROVER_ANTENNA, [&](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_RA_SLANT);
        platform::testing::TypeText(dlg, IDC_RA_HEIGHT, L"0.05");
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK);
        platform::testing::TypeText(dlg, IDC_RA_HEIGHT, L"1.5");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_ROVER_ANTENNA));
    EXPECT_TRUE(driver.LeftOpen().empty());
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(p.nAntHgtType, 1);
    EXPECT_DOUBLE_EQ(p.szdSourceAntHgt, 1.5);
    EXPECT_NE(Project().find("nAntHgtType=1\r\n"), std::string::npos);
}

// A vertical or pole height beyond what the job's file holds (-100 to 100 m) is refused where it is typed; a
// pole's vertical height has the pole constant added (0.106 m before a receiver identifies itself), so the
// longest pole taken is 99.894 m.
TEST_F(KorvelStorage, ARoverAntennaHeightNoFileCanHoldIsRefused) {
    platform::testing::ModalDriver driver;
    const struct {
        int kind;
        const wchar_t *refused, *taken;
    } rows[] = {{IDC_RA_VERTICAL, L"1e12", L"100"},
                {IDC_RA_VERTICAL, L"-100.5", L"100"},
                {IDC_RA_POLE, L"1e300", L"99.894"},
                {IDC_RA_POLE, L"100", L"99.894"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(platform::ToUtf8(row.refused));
        m_boxes->Clear();
        m_boxes->Answer(IDOK);
        driver.When(IDD_ROVER_ANTENNA, [&](CDialog &dlg) {
            platform::testing::Click(dlg, row.kind);
            platform::testing::TypeText(dlg, IDC_RA_HEIGHT, row.refused);
            platform::testing::Click(dlg, IDOK); // refused: the dialog stays
            platform::testing::TypeText(dlg, IDC_RA_HEIGHT, row.taken);
            platform::testing::Click(dlg, IDOK);
        });
        ASSERT_TRUE(Choose(ID_ROVER_ANTENNA));
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_DOUBLE_EQ(m_frame->m_systemParam.szdSourceAntHgt, std::wcstod(row.taken, nullptr));
        EXPECT_LE(m_frame->m_systemParam.szdRoverAntH, 100.0);
    }
}

} // namespace
