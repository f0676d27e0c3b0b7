// Korvel's storage settings and rover antenna height from the 设置 menu: the values reach the project
// file; the antenna phase centre's height by kind (by hand from the antenna figures); a slant height
// shorter than the antenna radius is refused.
#include "KorvelSimTest.h"
#include "korvel/record/CJobStore.h"
#include "korvel/record/CStorageDlgs.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/AntennaModelCases.h"

#include <gtest/gtest.h>

#include <Qt>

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
    for (const AntennaModelCase &c : kAntennaModelCases) {
        SCOPED_TRACE(c.model);
        Close();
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

        // A point stored with a pole height: its antenna column.
        platform::testing::ModalDriver driver;
        driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
            platform::testing::Click(d, IDC_STORE_ANT_POLE);
            platform::testing::TypeText(d, IDC_STORE_ANT_HEIGHT, L"2.000");
            platform::testing::Click(d, IDOK);
        });
        CReceiverState fixed;
        fixed.nValid = 1;
        fixed.nSolution = 10;
        fixed.dLat = 51.0;
        fixed.dLon = -114.0;
        fixed.dX = 1000000.0;
        fixed.dY = 500000.0;
        fixed.dH = 1050.0;
        fixed.dLatSigma = 0.01;
        fixed.dHgtSigma = 0.02;
        fixed.nSatUsed = 9;
        fixed.dPdop = 1.5;
        m_frame->m_coordParam.szdCenter = -114.0; // the job's meridian where the epoch lies
        CJobStore &store = m_frame->GetJobStore();
        store.SetRecordOptions(0, 2, 0, CString(), 0, 0.0, CString());
        CStoredPoint stored;
        ASSERT_TRUE(store.RecordPoint(fixed, &stored));
        EXPECT_NEAR(stored.dH, 1050.0 - c.pole, 1e-9);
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
        platform::testing::PressHostKey(dlg, Qt::Key_Right);
        focus = CWnd::GetFocus();
        EXPECT_EQ(focus, dlg.GetDlgItem(IDC_KST_BY_TIME));
        platform::testing::PressHostKey(dlg, Qt::Key_Space);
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

    // A receiver whose antenna radius is 0.1 m: a slant height of 0.05 m has no vertical height.
    driver.When(IDD_ROVER_ANTENNA, [&](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_RA_SLANT);
        platform::testing::TypeText(dlg, IDC_RA_HEIGHT, L"0.05");
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK);
        platform::testing::TypeText(dlg, IDC_RA_HEIGHT, L"1.5");
        platform::testing::Click(dlg, IDOK);
    });
    CRoverAntHeightDlg dlg(0.1, m_frame);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_DOUBLE_EQ(dlg.m_dHeight, 1.5);
}

// A vertical or pole height beyond what the job's file holds (-100 to 100 m) is refused where it is typed.
TEST_F(KorvelStorage, ARoverAntennaHeightNoFileCanHoldIsRefused) {
    platform::testing::ModalDriver driver;
    for (const auto &[kind, text] :
         {std::pair{IDC_RA_VERTICAL, L"1e12"}, std::pair{IDC_RA_VERTICAL, L"-100.5"},
          std::pair{IDC_RA_POLE, L"1e300"}}) {
        SCOPED_TRACE(platform::ToUtf8(text));
        m_boxes->Clear();
        m_boxes->Answer(IDOK);
        driver.When(IDD_ROVER_ANTENNA, [&](CDialog &dlg) {
            platform::testing::Click(dlg, kind);
            platform::testing::TypeText(dlg, IDC_RA_HEIGHT, text);
            platform::testing::Click(dlg, IDOK); // refused: the dialog stays
            platform::testing::TypeText(dlg, IDC_RA_HEIGHT, L"100");
            platform::testing::Click(dlg, IDOK);
        });
        CRoverAntHeightDlg dlg(0.1, m_frame);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_DOUBLE_EQ(dlg.m_dHeight, 100.0);
    }
}

} // namespace
