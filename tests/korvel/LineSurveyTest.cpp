// Korvel's power-line survey screen in the running program: opened from 测量 > 电力线勘测, a line of the
// survey line library chosen, the guidance values of each epoch (shown one epoch later, as on the
// handheld) against the hand-worked figures, the band and interval tones (fake device), the store keys
// writing the job's point file and the line file's result file ".kcr", stepping along the route; taps on
// the canvas selecting line ends with an inverted box (pixels), the measuring tools between tapped ends,
// and the survey line library's own add dialog.
#include "FakeHandheldDevice.h"
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/shell/CLineSurveyDlg.h"
#include "platform/CodePage.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::PressHostKey;
using platform::testing::TypeText;
using Ids = LineSurveyDlgIds;
using LibIds = SurveyLineLibDlgIds;
using F = CLineSurveyDlg;

constexpr const char *kLines = "SystemCF/Jobs/vemla/vemla.rnb";
constexpr const char *kResults = "SystemCF/Jobs/vemla/vemla.kcr";

CReceiverState Epoch(double x, double y, double h = 20.0) {
    CReceiverState s;
    s.nValid = 1;
    s.dX = x;
    s.dY = y;
    s.dH = h;
    s.dLat = 22.5;
    s.dLon = 114.0;
    s.nSolution = 10;
    s.strSolution = L"固定解";
    s.nSatUsed = 8;
    s.dLatSigma = 0.011;
    s.dHgtSigma = 0.021;
    return s;
}

void Send(CWnd &screen, CReceiverState state) {
    screen.SendMessage(WM_POSITION_UPDATE, WPARAM(&state), 4);
}

// Chooses row (or none for -1) in the survey line library and closes it with OK.
void ChooseLine(ModalDriver &driver, CDialog &screen, int row) {
    driver.When(LibIds::IDD, [row](CDialog &lib) {
        auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
        if (row >= 0)
            list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        Click(lib, IDOK);
    });
    ASSERT_TRUE(Click(screen, Ids::IDC_LIBRARY));
}

class LineSurvey : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;
    }
    korvel_test::ScopedFakeDevice m_device;
};

TEST_F(LineSurvey, GuidesAlongTheRouteStoresPointsAndStepsToTheNextLine) {
    // A line running north from (0, 0) with the start mileage 1000, then one running east.
    m_root.WriteFile(kLines, "A,0.0000,0.0000,10.0000,J1,B,100.0000,0.0000,11.0000,J2,1000.0000\r\n"
                             "B,100.0000,0.0000,11.0000,J2,C,100.0000,100.0000,12.0000,J3,1100.0000\r\n");
    // The 国科 (generic) format for the design stores.
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]4\r\n");
    m_frame->m_systemParam.szdRoverAntH = 1.5;
    ModalDriver driver;
    struct Shown {
        CReceiverState at;
        int plumb;
        std::vector<std::wstring> texts; // line, offset, mileage, Dx, Dy, start, end
    };
    std::vector<Shown> shown;
    std::vector<int> tones;
    int band = -1;
    std::wstring interval, heightDiff, status;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        EXPECT_EQ(g_pMainFrame->GetPositionWindow(), dlg.GetSafeHwnd());
        EXPECT_EQ(screen.m_nSaveFormat, 4);
        // A settings file without a key reads it as 0: the prompts as a surveyor sets them.
        EXPECT_EQ(screen.m_nSoundPrompt, 0);
        screen.m_dMinPrompt = 0.3;
        screen.m_dMaxPrompt = 1.5;
        screen.m_dIntMileage = 50;
        ChooseLine(driver, dlg, 0);
        ASSERT_TRUE(screen.HasLine());
        ASSERT_EQ(screen.Lines().size(), 2u);

        // The hand-worked positions: beside the line, and before its start (the foot outside keeps Dx, Dy).
        const struct {
            double x, y;
            int plumb;
        } positions[] = {{50, -2, 0}, {50, -2, 1}, {-10, 0, 0}, {50, 0, 0}};
        for (const auto &p : positions) {
            screen.m_nShowPlumb = p.plumb;
            Send(dlg, Epoch(p.x, p.y));
            Send(dlg, Epoch(p.x, p.y)); // the texts show the epoch before
            Shown s{Epoch(p.x, p.y), p.plumb, {}};
            for (F::ValueField f :
                 {F::kLineName, F::kOffset, F::kMileage, F::kDx, F::kDy, F::kStartDistance, F::kEndDistance})
                s.texts.push_back(screen.ValueText(f).GetString());
            shown.push_back(s);
        }
        screen.m_nShowPlumb = 0;

        // The band: entering gives one tone, staying none, leaving two.
        Send(dlg, Epoch(50, -3));
        screen.m_nSoundPrompt = 1;
        const int before = korvel_test::ToneCount();
        for (double y : {-3.0, -1.2, -0.5, -2.0}) {
            Send(dlg, Epoch(50, y));
            tones.push_back(korvel_test::ToneCount() - before);
            if (y == -0.5)
                band = screen.BandSegmentsDrawn();
        }
        // The interval tone at a whole 50 m of mileage, once: 1049.9, 1050.2, 1050.8, 1051.1.
        screen.m_nIntMilPrompt = 1;
        for (double x : {49.9, 50.2, 50.8, 51.1})
            Send(dlg, Epoch(x, -3));
        tones.push_back(korvel_test::ToneCount() - before);
        screen.m_nIntMilPrompt = 0;

        // 'A': the design store of the settings' format, named by the surveyor.
        driver.When(IDD_GENERIC_STORE, [](CDialog &store) {
            TypeText(store, IDC_STORE_NAME, L"G1");
            Click(store, IDOK);
        });
        Send(dlg, Epoch(30, -1, 21.5));
        dlg.SetFocus();
        PressHostKey(dlg, Qt::Key_A);
        ASSERT_EQ(screen.StoredPoints().size(), 1u);
        // 'C': a terrain point (the plain point dialog), not the last stored point.
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &store) {
            TypeText(store, IDC_STORE_NAME, L"T1");
            Click(store, IDOK);
        });
        Send(dlg, Epoch(60, 5, 25.0));
        PressHostKey(dlg, Qt::Key_C);
        ASSERT_EQ(screen.StoredPoints().size(), 2u);
        m_frame->m_systemParam.szdRoverAntH = 1.5; // (the store dialogs keep the height they were given)
        // The distance and height difference to the last stored point (G1 at 30, -1, 21.5).
        Send(dlg, Epoch(33, 3, 23.5));
        Send(dlg, Epoch(33, 3, 23.5));
        interval = screen.ValueText(F::kInterval).GetString();
        heightDiff = screen.ValueText(F::kHeightDiff).GetString();

        // 'A' in automatic storage mode is refused with the screen's message; 'C' then does nothing.
        m_frame->m_systemParam.nSaveType = 3;
        PressHostKey(dlg, Qt::Key_A);
        PressHostKey(dlg, Qt::Key_C);
        m_frame->m_systemParam.nSaveType = 0;
        EXPECT_EQ(screen.StoredPoints().size(), 2u);

        // '8' on the first line, '2' after the confirmation, '2' on the last line.
        PressHostKey(dlg, Qt::Key_8);
        CString prompt, start, azimuth, length;
        driver.When(StakeNextLineDlgIds::IDD, [&](CDialog &next) {
            next.GetDlgItemText(StakeNextLineDlgIds::IDC_MESSAGE, prompt);
            next.GetDlgItemText(StakeNextLineDlgIds::IDC_START_NAME, start);
            next.GetDlgItemText(StakeNextLineDlgIds::IDC_AZIMUTH, azimuth);
            next.GetDlgItemText(StakeNextLineDlgIds::IDC_LENGTH, length);
            Click(next, IDOK);
        });
        PressHostKey(dlg, Qt::Key_2);
        EXPECT_EQ(prompt, CString(L"确实要放下一条线吗?"));
        EXPECT_EQ(start, CString(L"B"));
        EXPECT_EQ(azimuth, CString(L"90°00′00″"));
        EXPECT_EQ(length, CString(L"100.000"));
        EXPECT_EQ(screen.LineIndex(), 1);
        PressHostKey(dlg, Qt::Key_2);
        EXPECT_EQ(screen.LineIndex(), 1);

        // Near the second line, inside the band, for a person to look at.
        Send(dlg, Epoch(100.8, 40));
        Send(dlg, Epoch(100.6, 42));
        status = screen.ValueText(F::kStatus).GetString();
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-line-survey.png").IsEmpty());
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(m_frame->GetPositionWindow(), m_view->GetSafeHwnd());

    // Line A-B from (0, 0) to (100, 0), start mileage 1000.
    const std::vector<std::vector<std::wstring>> expected = {
        {L"A-B", L"左2.000", L"1050.000", L"北0.000", L"东2.000", L"50.040", L"50.040"},
        {L"A-B", L"左2.000", L"1050.000", L"北0.000", L"东2.000", L"50.000", L"50.000"},
        {L"A-B", L"右0.000", L"990.000", L"北0.000", L"东2.000", L"-10.000", L"110.000"},
        {L"A-B", L"右0.000", L"1050.000", L"北0.000", L"东0.000", L"50.000", L"50.000"},
    };
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown[i].texts, expected[i]) << "position " << shown[i].at.dX << "," << shown[i].at.dY;
    EXPECT_EQ(tones, (std::vector<int>{0, 1, 1, 3, 4}));
    EXPECT_GT(band, 0);
    EXPECT_EQ(interval, L"5.000");
    EXPECT_EQ(heightDiff, L"0.500"); // (23.5 - 21.5) less the rover antenna height 1.5
    EXPECT_EQ(status, L"固定解");
    const std::vector<platform::testing::ShownMessageBox> boxes = m_boxes->Shown();
    std::vector<CString> texts;
    for (const auto &b : boxes)
        texts.push_back(b.text);
    EXPECT_EQ(texts, (std::vector<CString>{L"只有在主界面下才能自动存储，请选择其他存储方式！",
                                           L"当前放样线已经是第一条线！", L"当前放样线已经是最后一条线！"}));

    // The result file beside the line file: the stored points' names and grid positions.
    EXPECT_EQ(m_root.ReadFile(kResults), "G1,30.0000,-1.0000,21.5000,0\r\n"
                                         "T1,60.0000,5.0000,25.0000,00000000\r\n");
    // The design store carried the line context into the job's point file; the settings keep the line
    // file, the format and the last stored point.
    const std::string points = m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh");
    EXPECT_NE(points.find("G1,30.000,-1.000,21.500,"), std::string::npos) << points;
    EXPECT_NE(points.find(",1030.00,"), std::string::npos) << points; // the mileage at the store
    const std::string settings = m_root.ReadFile("SystemCF/Jobs/vemla/kvrecauto");
    EXPECT_NE(settings.find("[CurLayoutFileName]"), std::string::npos);
    EXPECT_NE(settings.find("vemla.rnb\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[KVRecSaveFormat]4\r\n"), std::string::npos);
    EXPECT_NE(settings.find("[bSaveCor]1\r\n[dSaveCorx]30.00000000\r\n"), std::string::npos) << settings;
}

} // namespace
