// 新建工程 and 打开工程 while another job is open: nothing of the job before shows or is stored in the new
// one. Its last position raises no central-meridian warning against the new job's zone (a date or
// satellite line carries no position), the information bar names the new job's own last point and no
// figure on the grid of the job before, and the raw file's lines carry the storage mark of the job's own
// storage setting from its first point on. Grid positions by PROJ's cs2cs.
#include "platform/Utf8.h"
#include "quarno/shell/CParamWarningDlg.h"
#include "tests/quarno_program/FieldSurvey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarno_test;

namespace {

constexpr Place kBeijing = {39.905, 116.91, 52.0};
constexpr Place kIowa = {41.59, -93.62, 270.0};
const CString kProjectFolder = L"\\Program Files\\Quarno\\Project\\";

class JobChange : public FieldSurvey {
protected:
    // Whether the central-meridian warning is on the screen.
    bool MeridianWarningShown() {
        for (CParamWarningDlg *warning : ShownWindowsOf<CParamWarningDlg>()) {
            CString text;
            warning->GetDlgItemText(1201, text);
            if (text.Find(L"中央子午线设置错误") == 0)
                return true;
        }
        return false;
    }

    // The bar names the point after the next position comes.
    bool BarNamesAfterAPosition(const Place &p, const wchar_t *name) {
        return platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(BestposAt(p));
                platform::testing::ProcessEvents();
                return InfoBarText(IDC_INFO_NAME) == name;
            },
            5000);
    }

    // Lines of the receiver that carry no position: a date and the satellites used.
    void SendDateAndSatellites() {
        for (int i = 0; i < 5; ++i) {
            m_receiverPort.Send(ZdaAt("2026-03-16", "031500") +
                                Sentence("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,0.9,1.5"));
            platform::testing::WaitUntil([] { return false; }, 100);
        }
    }
};

// Job A in Beijing, its receiver then silent; job B made for Iowa (central meridian 93° W). Date and
// satellite lines speak for no position: no warning. The receiver in Iowa then reports its position on B's
// grid: no warning either, the bar shows it, and a point stored lands where PROJ puts it.
TEST_F(JobChange, TheLastPositionOfTheJobBeforeRaisesNoMeridianWarningInTheNewJob) {
    m_doc->m_coordParam.szdCenter = 117.0;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kBeijing), kBeijing));
    EXPECT_FALSE(MeridianWarningShown());

    ASSERT_NO_FATAL_FAILURE(NewJob(L"Iowa", L"-93"));
    ASSERT_EQ(m_doc->m_coordParam.szdCenter, -93.0);
    // Before any position on B's grid the bar shows none of A's figures.
    EXPECT_EQ(InfoBarText(IDC_INFO_X), CString());
    EXPECT_EQ(InfoBarText(IDC_INFO_Y), CString());
    SendDateAndSatellites();
    EXPECT_FALSE(MeridianWarningShown()) << "a date or satellite line spoke for the position of before";
    // The receiver in Iowa before its first fix: its sentences keep no position of the job before to show.
    for (int i = 0; i < 5; ++i) {
        m_receiverPort.Send(Sentence("GPGGA,150000.00,,,,,0,00,99.9,,M,,M,,"));
        platform::testing::WaitUntil([] { return false; }, 100);
    }
    for (const int id : {IDC_INFO_X, IDC_INFO_Y}) {
        const CString shown = InfoBarText(id);
        EXPECT_TRUE(shown.IsEmpty() || std::stod(platform::ToUtf8(shown.str())) == 0.0)
            << platform::ToUtf8(shown.str());
    }
    EXPECT_FALSE(MeridianWarningShown());

    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kIowa), kIowa));
    SendDateAndSatellites();
    EXPECT_FALSE(MeridianWarningShown());
    double north = 0, east = 0;
    ASSERT_NO_FATAL_FAILURE(Grid(kIowa, north, east));
    EXPECT_NEAR(std::stod(platform::ToUtf8(InfoBarText(IDC_INFO_X).str())), north, 1.5e-3);
    StorePoint();
    const auto rows = PointRows("data/Iowa.dat", "Program Files/Quarno/Project/Iowa/");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(std::stod(rows[0][1]), north, 2e-3);
    EXPECT_NEAR(std::stod(rows[0][2]), east, 2e-3);
}

// The information bar names the point of the job open: the last one stored in it, or a new job's first
// name; the next point stored goes on from there, not from the job before.
TEST_F(JobChange, TheInformationBarNamesTheLastPointOfTheJobOpen) {
    m_doc->m_coordParam.szdCenter = 117.0;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    ASSERT_NO_FATAL_FAILURE(NewJob(L"B", L"117"));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kBeijing), kBeijing));
    StorePoint(L"B3");
    EXPECT_TRUE(BarNamesAfterAPosition(kBeijing, L"B3"));

    ASSERT_NO_FATAL_FAILURE(OpenJob(kProjectFolder + L"ngraph\\ngraph.ini"));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kBeijing), kBeijing));
    StorePoint(L"A7");
    EXPECT_TRUE(BarNamesAfterAPosition(kBeijing, L"A7"));

    // The receiver silent from here: the bar changes with the job, not with a position.
    platform::testing::WaitUntil([] { return false; }, 300);
    ASSERT_NO_FATAL_FAILURE(OpenJob(kProjectFolder + L"B\\B.ini"));
    EXPECT_EQ(InfoBarText(IDC_INFO_NAME), CString(L"B3"));
    ASSERT_NO_FATAL_FAILURE(NewJob(L"C", L"117"));
    EXPECT_EQ(InfoBarText(IDC_INFO_NAME), CString(L"PT"));

    // Back in B the next point is named after B's last.
    ASSERT_NO_FATAL_FAILURE(OpenJob(kProjectFolder + L"B\\B.ini"));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kBeijing), kBeijing));
    StorePoint();
    const auto rows = PointRows("data/B.dat", "Program Files/Quarno/Project/B/");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "B4");
}

// Normal storage, the job's setting: the raw line ends in the mark 1 from the first point of a run on.
// After 存储设置 chose offset storage in job A, job B (normal storage) still marks its points 1.
TEST_F(JobChange, EveryRawLineCarriesTheMarkOfTheJobsOwnStorageSetting) {
    m_doc->m_coordParam.szdCenter = 117.0;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    ASSERT_NO_FATAL_FAILURE(NewJob(L"B", L"117"));
    ASSERT_NO_FATAL_FAILURE(OpenJob(kProjectFolder + L"ngraph\\ngraph.ini"));
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kBeijing), kBeijing));
    StorePoint(L"A1");
    auto raw = PointRows("data/ngraph.RTK");
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].back(), "1") << "a normal point's raw line ends in its mark";

    {
        platform::testing::ModalDriver driver;
        driver.When(IDD_STORE_TYPE, [](CDialog &d) {
            TapControl(d, int(IDC_TYPE_OFFSET));
            TapControl(d, IDOK);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_STORAGE_SETTINGS));
    }
    ASSERT_NO_FATAL_FAILURE(OpenJob(kProjectFolder + L"B\\B.ini"));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kBeijing), kBeijing));
    StorePoint(L"B1");
    raw = PointRows("data/B.RTK", "Program Files/Quarno/Project/B/");
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].back(), "1");
}

// The base's grid that 存储基站 (key ]) writes to the job's "RightBase.dat": the base a receiver reported in
// job A, on A's grid, is no base of job B opened after it, which has none yet.
TEST_F(JobChange, TheBaseStoredInAJobOpenedAfterAnotherIsNotTheOthers) {
    ASSERT_NO_FATAL_FAILURE(NewJob(L"B", L"114"));
    ASSERT_NO_FATAL_FAILURE(OpenJob(kProjectFolder + L"ngraph\\ngraph.ini"));
    m_doc->m_coordParam.szdCenter = 117.0;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            m_receiverPort.Send("$PCPD,0,POS,3954.0000,N,11654.0000,E,+50.0000*00\r\n");
            platform::testing::ProcessEvents();
            return m_doc->m_dBaseGrid[1] != 0.0;
        },
        20000));
    ASSERT_NO_FATAL_FAILURE(OpenJob(kProjectFolder + L"B\\B.ini"));
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDOK);
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_BracketRight));
    platform::testing::ProcessEvents();
    std::vector<CString> asked;
    for (const auto &box : boxes.Shown())
        asked.push_back(box.text);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], CString(L"基准站已知坐标为零,确定要存储吗?"));
    EXPECT_EQ(m_root.ReadFile("Program Files/Quarno/Project/B/result/RightBase.dat"),
              "RightBase,0.000,0.000,0.000,00000000\r\n");
}

} // namespace
