// Korvel's power-line survey screen in the running program: opened from 测量 > 电力线勘测, a line of the
// survey line library chosen, the guidance values of each epoch (shown one epoch later, as on the
// handheld) against the hand-worked figures, the band and interval tones (fake device), the store keys
// writing the job's point file and the line file's result file ".kcr", stepping along the route; taps on
// the canvas selecting line ends with an inverted box (pixels), the measuring tools between tapped ends,
// and the survey line library's own add dialog.
#include "FakeHandheldDevice.h"
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "KorvelStoring.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CommonResource.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/CodePage.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "tests/FileDialogInput.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace line_survey_test {

using platform::testing::ChooseItem;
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

// In 偏移存储(线方向): the first line of the library through 勘测库, then 5 m beyond its end ("终点前"),
// 1 m up, 确定.
void OffsetFromTheFirstLine(ModalDriver &driver, CDialog &offset) {
    using O = OffsetAlongLineDlgIds;
    driver.When(LibIds::IDD, [](CDialog &lib) {
        ASSERT_TRUE(ChooseItem(lib, LibIds::IDC_LIST, 0));
        Click(lib, IDOK);
    });
    Click(offset, O::IDC_LIBRARY);
    TypeText(offset, O::IDC_DISTANCE, L"5");
    TypeText(offset, O::IDC_HEIGHT_DIFF, L"1");
    Click(offset, IDOK);
}

// Chooses row (or none for -1) in the survey line library and closes it with OK.
void ChooseLine(ModalDriver &driver, CDialog &screen, int row) {
    driver.When(LibIds::IDD, [row](CDialog &lib) {
        if (row >= 0)
            ASSERT_TRUE(ChooseItem(lib, LibIds::IDC_LIST, row));
        Click(lib, IDOK);
    });
    ASSERT_TRUE(Click(screen, Ids::IDC_LIBRARY));
}

// 设 on the screen: the settings entered by set, then OK.
void EditSettings(ModalDriver &driver, CDialog &screen, const std::function<void(CDialog &)> &set) {
    driver.When(SurveySettingsDlgIds::IDD, [set](CDialog &settings) {
        set(settings);
        EXPECT_TRUE(Click(settings, IDOK));
    });
    ASSERT_TRUE(Click(screen, Ids::IDC_SETTINGS));
}

// A check box of a dialog tapped until it shows on (or off).
void Tick(CDialog &dlg, int id, bool on) {
    if ((dlg.IsDlgButtonChecked(id) != 0) != on)
        EXPECT_TRUE(Click(dlg, id));
}

class LineSurvey : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        // The epochs lie at 114 degrees east: the job's central meridian is there.
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelProgram::SetUp();
        korvel_test::TypePrecisionLimits(*m_frame, L"100", L"100");
    }

    static constexpr int kBaihe = 6; // the design format of 百荷
    // 电力线勘测 in a design format on a route of one line: the line chosen, a fixed epoch, the 'A' key with
    // the storage dialogs scripted on the driver, the screen closed. What the key added to the point file.
    std::string StoreOnTheRoute(int format, const std::function<void(ModalDriver &)> &script) {
        m_root.WriteFile(kLines, "A,0.0000,0.0000,10.0000,J1,B,100.0000,0.0000,11.0000,J2,0.0000\r\n");
        m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto",
                         "[KVRecSaveFormat]" + std::to_string(format) + "\r\n");
        constexpr const char *kPoints = "SystemCF/Jobs/vemla/data/vemla.xyh";
        std::string before;
        ModalDriver driver;
        driver.When(Ids::IDD, [&](CDialog &dlg) {
            ChooseLine(driver, dlg, 0);
            Send(dlg, Epoch(30, -1, 21.5));
            before = m_root.ReadFile(kPoints);
            script(driver);
            EXPECT_TRUE(PressHostKey(dlg, Qt::Key_A));
            Click(dlg, Ids::IDC_CLOSE);
        });
        EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
        return m_root.ReadFile(kPoints).substr(before.size());
    }

    // A text too long for the point's lines typed into a field and confirmed, then as many characters as the
    // refusal named (of two bytes each: twice as many letters of one) typed and confirmed.
    struct TooLongTyped {
        bool keptOpen = false, focused = false;
        std::vector<CString> refusal;
        int room = -1;
    };
    void TypeTooLongThenTheRoom(CDialog &d, int field, wchar_t letter, TooLongTyped &typed) {
        EXPECT_TRUE(hand::TypeIntoControl(d, field, CString(std::wstring(1000, letter).c_str())));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
        typed.keptOpen = d.IsWindowVisible() != FALSE;
        typed.focused = CWnd::GetFocus() == d.GetDlgItem(field);
        for (const auto &box : m_boxes->Shown())
            typed.refusal.push_back(box.text);
        if (typed.refusal.size() == 1u)
            std::swscanf(typed.refusal[0].GetString(), L"请输入不超过 %d 个字符。", &typed.room);
        if (!typed.keptOpen)
            return;
        m_boxes->Clear();
        EXPECT_TRUE(hand::TypeIntoControl(
            d, field, CString(std::wstring(std::size_t(std::max(typed.room, 0)) * 2, letter).c_str())));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
        if (d.IsWindowVisible())
            EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
    }
    // The too-long text was refused in its own field with one message naming a room, and the room was taken
    // with no message.
    void ExpectNamedWhereTyped(const TooLongTyped &typed) {
        EXPECT_TRUE(typed.keptOpen);
        EXPECT_TRUE(typed.focused);
        ASSERT_EQ(typed.refusal.size(), 1u);
        ASSERT_GT(typed.room, 0) << typed.refusal[0].GetString();
        EXPECT_TRUE(m_boxes->Shown().empty());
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
    std::string restart;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        EXPECT_EQ(g_pMainFrame->GetPositionWindow(), dlg.GetSafeHwnd());
        EXPECT_EQ(screen.m_nSaveFormat, 4);
        // A settings file without a key reads it as 0: the prompts as a surveyor sets them.
        EXPECT_EQ(screen.m_nSoundPrompt, 0);
        EditSettings(driver, dlg, [](CDialog &settings) {
            EXPECT_TRUE(TypeText(settings, SurveySettingsDlgIds::IDC_MIN, L"0.3"));
            EXPECT_TRUE(TypeText(settings, SurveySettingsDlgIds::IDC_MAX, L"1.5"));
            EXPECT_TRUE(TypeText(settings, SurveySettingsDlgIds::IDC_INTERVAL, L"50"));
        });
        ChooseLine(driver, dlg, 0);
        ASSERT_TRUE(screen.HasLine());
        ASSERT_EQ(screen.Lines().size(), 2u);

        // The hand-worked positions: beside the line, and before its start (the foot outside keeps Dx, Dy).
        const struct {
            double x, y;
            int plumb;
        } positions[] = {{50, -2, 0}, {50, -2, 1}, {-10, 0, 0}, {50, 0, 0}};
        for (const auto &p : positions) {
            EditSettings(driver, dlg, [&](CDialog &settings) {
                Tick(settings, SurveySettingsDlgIds::IDC_PLUMB, p.plumb != 0);
            });
            Send(dlg, Epoch(p.x, p.y));
            Send(dlg, Epoch(p.x, p.y)); // the texts show the epoch before
            Shown s{Epoch(p.x, p.y), p.plumb, {}};
            for (F::ValueField f :
                 {F::kLineName, F::kOffset, F::kMileage, F::kDx, F::kDy, F::kStartDistance, F::kEndDistance})
                s.texts.push_back(screen.ValueText(f).GetString());
            shown.push_back(s);
        }
        // The band: entering gives one tone, staying none, leaving two.
        Send(dlg, Epoch(50, -3));
        EditSettings(driver, dlg, [](CDialog &settings) {
            Tick(settings, SurveySettingsDlgIds::IDC_PLUMB, false);
            Tick(settings, SurveySettingsDlgIds::IDC_SOUND, true);
        });
        const int before = korvel_test::ToneCount();
        for (double y : {-3.0, -1.2, -0.5, -2.0}) {
            Send(dlg, Epoch(50, y));
            tones.push_back(korvel_test::ToneCount() - before);
            if (y == -0.5)
                band = screen.BandSegmentsDrawn();
        }
        // The interval tone at a whole 50 m of mileage, once: 1049.9, 1050.2, 1050.8, 1051.1.
        EditSettings(driver, dlg, [](CDialog &settings) {
            Tick(settings, SurveySettingsDlgIds::IDC_INTERVAL_PROMPT, true);
        });
        for (double x : {49.9, 50.2, 50.8, 51.1})
            Send(dlg, Epoch(x, -3));
        tones.push_back(korvel_test::ToneCount() - before);
        EditSettings(driver, dlg, [](CDialog &settings) {
            Tick(settings, SurveySettingsDlgIds::IDC_INTERVAL_PROMPT, false);
        });

        // 'A': the design store of the settings' format, named by the surveyor.
        driver.When(IDD_GENERIC_STORE, [](CDialog &store) {
            TypeText(store, IDC_STORE_NAME, L"G1");
            Click(store, IDOK);
        });
        Send(dlg, Epoch(30, -1, 21.5));
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
        ASSERT_EQ(screen.StoredPoints().size(), 1u);
        // 'C': a terrain point (the plain point dialog), not the last stored point.
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &store) {
            TypeText(store, IDC_STORE_NAME, L"T1");
            Click(store, IDOK);
        });
        Send(dlg, Epoch(60, 5, 25.0));
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_C));
        ASSERT_EQ(screen.StoredPoints().size(), 2u);
        m_frame->m_systemParam.szdRoverAntH = 1.5; // (the store dialogs keep the height they were given)
        // The distance and height difference to the last stored point (G1 at 30, -1, 21.5).
        Send(dlg, Epoch(33, 3, 23.5));
        Send(dlg, Epoch(33, 3, 23.5));
        interval = screen.ValueText(F::kInterval).GetString();
        heightDiff = screen.ValueText(F::kHeightDiff).GetString();

        // 'A' in automatic storage mode is refused with the screen's message; 'C' then does nothing.
        m_frame->m_systemParam.nSaveType = 3;
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_C));
        m_frame->m_systemParam.nSaveType = 0;
        EXPECT_EQ(screen.StoredPoints().size(), 2u);

        // Key 132 ('[' on the keypad): the receiver drops its satellites and takes them again.
        m_receiverPort.Receive(4096, 300); // what the start wrote
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_BracketLeft));
        restart = m_receiverPort.Receive(4096, 500);

        // '8' on the first line, '2' after the confirmation, '2' on the last line.
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_8));
        CString prompt, start, azimuth, length;
        driver.When(StakeNextLineDlgIds::IDD, [&](CDialog &next) {
            next.GetDlgItemText(StakeNextLineDlgIds::IDC_MESSAGE, prompt);
            next.GetDlgItemText(StakeNextLineDlgIds::IDC_START_NAME, start);
            next.GetDlgItemText(StakeNextLineDlgIds::IDC_AZIMUTH, azimuth);
            next.GetDlgItemText(StakeNextLineDlgIds::IDC_LENGTH, length);
            Click(next, IDOK);
        });
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_2));
        EXPECT_EQ(prompt, CString(L"确实要放下一条线吗?"));
        EXPECT_EQ(start, CString(L"B"));
        EXPECT_EQ(azimuth, CString(L"90°00′00″"));
        EXPECT_EQ(length, CString(L"100.000"));
        EXPECT_EQ(screen.LineIndex(), 1);
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_2));
        EXPECT_EQ(screen.LineIndex(), 1);

        // Near the second line, inside the band, for a person to look at.
        Send(dlg, Epoch(100.8, 40));
        Send(dlg, Epoch(100.6, 42));
        status = screen.ValueText(F::kStatus).GetString();
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-line-survey.png").IsEmpty());
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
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
    EXPECT_EQ(restart, "ecutoff,89\r\necutoff,0\r\n");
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

TEST_F(LineSurvey, TapsSelectLineEndsAndTheToolsMeasureBetweenThem) {
    // The route (0,0)→(10,0)→(10,10)→(20,10) (x north), start mileages 0, 10, 20; one stored point.
    m_root.WriteFile(kLines, "P0,0.0000,0.0000,10.0000,,P1,10.0000,0.0000,7.5000,,0.0000\r\n"
                             "P1,10.0000,0.0000,7.5000,,P2,10.0000,10.0000,8.0000,,10.0000\r\n"
                             "P2,10.0000,10.0000,8.0000,,P3,20.0000,10.0000,9.0000,,20.0000\r\n");
    m_root.WriteFile(kResults, "S1,5.0000,5.0000,0.0000,\r\n");
    ModalDriver driver;
    std::vector<std::vector<CString>> results;
    const auto takeResult = [&] {
        driver.When(CalcResultDlgIds::IDD, [&](CDialog &shown) {
            std::vector<CString> lines;
            for (int k = 0; k < CalcResultDlgIds::kLines; ++k) {
                CString text;
                shown.GetDlgItemText(CalcResultDlgIds::IDC_LINE_FIRST + k, text);
                lines.push_back(text);
            }
            results.push_back(lines);
            Click(shown, IDOK);
        });
    };
    COLORREF before = 0, selected = 0, cleared = 0;
    RECT box{};
    std::vector<CString> tapped;
    CString preset, presetX, presetMileage, status;
    std::vector<CString> refusals;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        EditSettings(driver, dlg, [](CDialog &settings) {
            Tick(settings, SurveySettingsDlgIds::IDC_SHOW_ALL_LINES, true);
            Tick(settings, SurveySettingsDlgIds::IDC_SHOW_RECORDED, true);
            EXPECT_TRUE(TypeText(settings, SurveySettingsDlgIds::IDC_COUNT, L"全部"));
        });
        ChooseLine(driver, dlg, 0);
        Click(dlg, Ids::IDC_ZOOM_OUT); // the route's ends away from the canvas's edges
        platform::testing::ProcessEvents();
        ASSERT_EQ(screen.DrawnLines().size(), 3u);
        ASSERT_EQ(screen.StoredLabels().size(), 1u);
        CWnd &drawing = *dlg.GetDlgItem(Ids::IDC_DRAWING);
        const auto endOf = [&](int line, int end) {
            const CLineLabel &l = screen.DrawnLines()[std::size_t(line)];
            return end == 0 ? CPoint(l.start.x, l.start.y) : CPoint(l.end.x, l.end.y);
        };
        const auto tap = [&](CPoint at) { platform::testing::Tap(drawing, at); };

        // A tap on the first line's start: the inverted box around it, the point's figures in the texts.
        const CPoint p0 = endOf(0, 0);
        before = platform::testing::ShownPixel(drawing, CPoint(p0.x - 4, p0.y));
        tap(CPoint(p0.x + 2, p0.y + 1));
        selected = platform::testing::ShownPixel(drawing, CPoint(p0.x - 4, p0.y));
        box = screen.SelectionBox();
        for (F::ValueField f : {F::kLineName, F::kDx, F::kDy, F::kMileage})
            tapped.push_back(screen.ValueText(f));
        // A tap on nothing takes the box away.
        tap(CPoint(p0.x + 60, p0.y - 30));
        cleared = platform::testing::ShownPixel(drawing, CPoint(p0.x - 4, p0.y));
        EXPECT_EQ(screen.SelectionBox().left, -1);

        // Distance and height difference between the route's first two points.
        takeResult();
        Click(dlg, Ids::IDC_TOOL_DISTANCE);
        status = screen.ValueText(F::kStatus);
        tap(endOf(0, 0));
        tap(endOf(0, 1));
        // The deflection angle at P1 from P0 to P2; the chain length from the first start to the last end.
        takeResult();
        Click(dlg, Ids::IDC_TOOL_DEFLECTION);
        for (CPoint at : {endOf(0, 0), endOf(0, 1), endOf(1, 1)})
            tap(at);
        takeResult();
        Click(dlg, Ids::IDC_TOOL_CHAIN);
        tap(endOf(0, 0));
        const CPointLabel &stored = screen.StoredLabels()[0];
        tap(CPoint(stored.x, stored.y)); // not a line end: refused, the tool stays
        EXPECT_EQ(screen.ActiveTool(), F::kChainTool);
        tap(endOf(2, 1));
        EXPECT_EQ(screen.ActiveTool(), F::kNoTool);
        // The offset of P3 from the line P0-P1 (any line: "否").
        m_boxes->Answer(IDNO);
        takeResult();
        Click(dlg, Ids::IDC_TOOL_OFFSET);
        for (CPoint at : {endOf(0, 0), endOf(0, 1), endOf(2, 1)})
            tap(at);

        // The survey library's add offers the last line's end and its running mileage.
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            driver.When(SurveyLineEditDlgIds::IDD, [&](CDialog &add) {
                add.GetDlgItemText(SurveyLineEditDlgIds::IDC_START_NAME, preset);
                add.GetDlgItemText(SurveyLineEditDlgIds::IDC_START_X, presetX);
                add.GetDlgItemText(SurveyLineEditDlgIds::IDC_MILEAGE, presetMileage);
                Click(add, IDCANCEL);
            });
            Click(lib, LibIds::IDC_ADD);
            Click(lib, IDCANCEL);
        });
        Click(dlg, Ids::IDC_LIBRARY);

        // The bisectors at P1 of P0 and P2: the inner one joins the line list and the line file.
        driver.When(BisectorDlgIds::IDD, [&](CDialog &bisector) {
            Click(bisector, BisectorDlgIds::IDC_INNER);
            Click(bisector, IDOK);
        });
        Click(dlg, Ids::IDC_TOOL_BISECTOR);
        for (CPoint at : {endOf(0, 0), endOf(0, 1), endOf(1, 1)})
            tap(at);
        EXPECT_EQ(screen.Lines().size(), 4u);

        // The settings refuse a maximum below the minimum and negative distances, then keep the choices.
        driver.When(SurveySettingsDlgIds::IDD, [&](CDialog &settings) {
            using S = SurveySettingsDlgIds;
            const std::pair<const wchar_t *, const wchar_t *> tries[] = {{L"0.6", L"0.5"}, {L"-0.1", L"9"}};
            for (const auto &[minimum, maximum] : tries) {
                TypeText(settings, S::IDC_MIN, minimum);
                TypeText(settings, S::IDC_MAX, maximum);
                Click(settings, IDOK);
            }
            TypeText(settings, S::IDC_MIN, L"0.5");
            TypeText(settings, S::IDC_MAX, L"0.5");
            TypeText(settings, S::IDC_COUNT, L"全部");
            Click(settings, S::IDC_FORMAT + 1); // 思维
            Click(settings, IDOK);
        });
        Click(dlg, Ids::IDC_SETTINGS);
        EXPECT_EQ(screen.m_dMinPrompt, 0.5);
        EXPECT_EQ(screen.m_dMaxPrompt, 0.5);
        EXPECT_EQ(screen.m_nShowSurveyPoint, -1);
        EXPECT_EQ(screen.m_nSaveFormat, 1);
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());

    EXPECT_EQ(before, RGB(255, 255, 255));
    EXPECT_EQ(selected, RGB(0, 0, 0)); // white inverted
    EXPECT_EQ(cleared, RGB(255, 255, 255));
    EXPECT_EQ(box.right - box.left, 8);
    EXPECT_EQ(tapped, (std::vector<CString>{L"P0", L"0.000", L"0.000", L"10.000"}));
    EXPECT_EQ(status, CString(L"请选择第一点"));
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0][0], CString(L"计算平距高差:"));
    EXPECT_EQ(results[0][1], CString(L"第一点: P0        编码: "));
    EXPECT_EQ(results[0][4], CString(L"x:     10.000  y:      0.000"));
    EXPECT_EQ(results[0][6], CString(L"平距: 10.000      高差: -2.500    "));
    // P0 → P1 runs north, P1 → P2 east: a right turn of 90°.
    EXPECT_EQ(results[1][8], CString(L"偏角:  右偏90°00′00″"));
    EXPECT_EQ(results[1][9], CString(L"距离1: 10.000      距离2: 10.000    "));
    EXPECT_EQ(results[2][6], CString(L"总长:  30.000"));
    // P3 (20, 10) lies 10 m east, to the right, of the line P0 → P1.
    EXPECT_EQ(results[3][8], CString(L"偏距:  右偏10.000"));
    EXPECT_EQ(preset, CString(L"P3"));
    EXPECT_EQ(presetX, CString(L"20.000"));
    EXPECT_EQ(presetMileage, CString(L"30.000"));
    std::vector<CString> texts;
    for (const auto &b : m_boxes->Shown())
        texts.push_back(b.text);
    EXPECT_EQ(texts, (std::vector<CString>{L"选中的不是直线点，请选择直线点计算线长!",
                                           L"选择'是'与当前直线的垂距,选择'否'任意点与任意直线的垂距",
                                           L"最大值不能小于最小值!", L"最大值和最小值不能小于0!"}));
    // The inner bisector at P1 (270° from the direction of P0 clockwise to P2) at 10 m, written with
    // the route into the line file.
    EXPECT_EQ(m_root.ReadFile(kLines), "P0,0.0000,0.0000,10.0000,,P1,10.0000,0.0000,7.5000,,0.0000\r\n"
                                       "P1,10.0000,0.0000,7.5000,,P2,10.0000,10.0000,8.0000,,10.0000\r\n"
                                       "P2,10.0000,10.0000,8.0000,,P3,20.0000,10.0000,9.0000,,20.0000\r\n"
                                       "P1,10.0000,0.0000,7.5000,,N,17.0711,-7.0711,0.0000,LEND,0.0000\r\n");
    EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/vemla/kvrecauto").find("[KVRecSaveFormat]1\r\n"),
              std::string::npos);
}

// The bisector tool's line (内角 or 外角, from the vertex) joins the route's line file: a length that puts
// its end beyond any map, or a name whose line the file cannot keep whole (at most 509 bytes), is refused
// where it is typed, the text kept and the file unchanged; a line of that many characters is written whole.
TEST_F(LineSurvey, ABisectorLineTheLineFileCannotKeepIsRefusedWhereItIsTyped) {
    m_root.WriteFile(kLines, "P0,0.0000,0.0000,10.0000,,P1,10.0000,0.0000,7.5000,,0.0000\r\n"
                             "P1,10.0000,0.0000,7.5000,,P2,10.0000,10.0000,8.0000,,10.0000\r\n");
    const std::string lines = m_root.ReadFile(kLines);
    const struct {
        int check, name, length;
        CString typedName, typedLength;
    } rows[] = {
        {BisectorDlgIds::IDC_INNER, BisectorDlgIds::IDC_INNER_NAME, BisectorDlgIds::IDC_INNER_LENGTH, L"B1",
         L"1e39"},
        {BisectorDlgIds::IDC_OUTER, BisectorDlgIds::IDC_OUTER_NAME, BisectorDlgIds::IDC_OUTER_LENGTH, L"B2",
         L"2e9"},
        {BisectorDlgIds::IDC_INNER, BisectorDlgIds::IDC_INNER_NAME, BisectorDlgIds::IDC_INNER_LENGTH,
         CString(std::wstring(600, L'b').c_str()), L"5"},
    };
    std::vector<std::vector<CString>> shown;
    std::vector<bool> open;
    int room = -1;
    ModalDriver driver;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        ChooseLine(driver, dlg, 0);
        Click(dlg, Ids::IDC_ZOOM_OUT);
        platform::testing::ProcessEvents();
        ASSERT_EQ(screen.DrawnLines().size(), 2u);
        CWnd &drawing = *dlg.GetDlgItem(Ids::IDC_DRAWING);
        const auto endOf = [&](int line, int end) {
            const CLineLabel &l = screen.DrawnLines()[std::size_t(line)];
            return end == 0 ? CPoint(l.start.x, l.start.y) : CPoint(l.end.x, l.end.y);
        };
        const auto bisector = [&](const std::function<void(CDialog &)> &typed) {
            driver.When(BisectorDlgIds::IDD, [&](CDialog &b) {
                typed(b);
                EXPECT_TRUE(hand::TapControl(b, IDOK));
                open.push_back(b.IsWindowVisible() != FALSE);
                if (open.back())
                    EXPECT_TRUE(hand::TapControl(b, IDCANCEL));
            });
            Click(dlg, Ids::IDC_TOOL_BISECTOR);
            for (CPoint at : {endOf(0, 0), endOf(0, 1), endOf(1, 1)})
                platform::testing::Tap(drawing, at);
        };
        for (const auto &row : rows) {
            m_boxes->Clear();
            bisector([&](CDialog &b) {
                EXPECT_TRUE(hand::TapControl(b, row.check));
                EXPECT_TRUE(hand::TypeIntoControl(b, row.name, row.typedName));
                EXPECT_TRUE(hand::TypeIntoControl(b, row.length, row.typedLength));
            });
            std::vector<CString> texts;
            for (const auto &box : m_boxes->Shown())
                texts.push_back(box.text);
            shown.push_back(texts);
        }
        EXPECT_EQ(screen.Lines().size(), 2u);
        if (shown.back().size() == 1u)
            std::swscanf(shown.back()[0].GetString(), L"请输入不超过 %d 个字符。", &room);
        // As many characters (of two bytes) as named: the line is added and written whole.
        if (room > 0) {
            m_boxes->Clear();
            bisector([&](CDialog &b) {
                EXPECT_TRUE(hand::TapControl(b, BisectorDlgIds::IDC_INNER));
                EXPECT_TRUE(
                    hand::TypeIntoControl(b, BisectorDlgIds::IDC_INNER_NAME,
                                          CString(std::wstring(std::size_t(room) * 2, L'b').c_str())));
                EXPECT_TRUE(hand::TypeIntoControl(b, BisectorDlgIds::IDC_INNER_LENGTH, L"5"));
            });
            EXPECT_TRUE(m_boxes->Shown().empty());
            EXPECT_EQ(screen.Lines().size(), 3u);
        }
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    ASSERT_EQ(shown.size(), 3u);
    const CString offMap(L"计算点超出图形范围！");
    EXPECT_EQ(shown[0], std::vector<CString>{offMap});
    EXPECT_EQ(shown[1], std::vector<CString>{offMap});
    EXPECT_EQ(open, (std::vector<bool>{true, true, true, false}));
    ASSERT_GT(room, 0);
    const std::string written = m_root.ReadFile(kLines);
    EXPECT_EQ(written.substr(0, lines.size()), lines);
    const std::string added = written.substr(lines.size());
    EXPECT_EQ(std::count(added.begin(), added.end(), ','), 10) << added;
    EXPECT_NE(added.find(std::string(std::size_t(room) * 2, 'b') + ","), std::string::npos) << added;
    EXPECT_EQ(added.substr(added.size() - 2), "\r\n");
}

// 思维's geology list takes a text typed in place of its entries, and the text goes into the point's lines:
// one whose lines the job's files cannot keep whole is refused where it is typed, naming the characters it
// may have, and nothing is written; a geology of that many characters is stored whole.
TEST_F(LineSurvey, ATypedGeologyWhoseLineTheFilesCannotKeepIsRefusedWhereItIsTyped) {
    m_root.WriteFile(kLines, "A,0.0000,0.0000,10.0000,J1,B,100.0000,0.0000,11.0000,J2,0.0000\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]1\r\n");
    const char *const files[] = {"SystemCF/Jobs/vemla/data/vemla.blh", "SystemCF/Jobs/vemla/data/vemla.xyh",
                                 "SystemCF/Jobs/vemla/vemla.lib", kResults};
    const auto contents = [&] {
        std::vector<std::string> all;
        for (const char *file : files)
            all.push_back(m_root.ReadFile(file));
        return all;
    };
    const CString tooLong(std::wstring(1000, L'g').c_str());
    std::vector<std::string> before, refused;
    std::vector<CString> messages;
    bool keptOpen = false;
    CString kept;
    int room = -1;
    ModalDriver driver;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        ChooseLine(driver, dlg, 0);
        Send(dlg, Epoch(30, -1, 21.5));
        before = contents();
        driver.When(IDD_SIWEI_STORE, [&](CDialog &store) {
            EXPECT_TRUE(hand::TypeIntoControl(store, IDC_STORE_LIST_B, tooLong));
            EXPECT_TRUE(hand::TapControl(store, IDOK));
            keptOpen = store.IsWindowVisible() != FALSE;
            store.GetDlgItemText(IDC_STORE_LIST_B, kept);
            if (keptOpen)
                EXPECT_TRUE(hand::TapControl(store, IDCANCEL));
        });
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
        refused = contents();
        for (const auto &box : m_boxes->Shown())
            messages.push_back(box.text);
        if (messages.size() == 1u)
            std::swscanf(messages[0].GetString(), L"请输入不超过 %d 个字符。", &room);
        // As many characters (of two bytes) as named: stored, every line whole.
        if (room > 0) {
            m_boxes->Clear();
            driver.When(IDD_SIWEI_STORE, [&](CDialog &store) {
                EXPECT_TRUE(hand::TypeIntoControl(
                    store, IDC_STORE_LIST_B, CString(std::wstring(std::size_t(room) * 2, L'g').c_str())));
                EXPECT_TRUE(hand::TapControl(store, IDOK));
            });
            ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
            EXPECT_TRUE(m_boxes->Shown().empty());
        }
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(kept, tooLong);
    EXPECT_EQ(refused, before);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_GT(room, 0) << messages[0].GetString();
    const std::string geology(std::size_t(room) * 2, 'g');
    const std::vector<std::string> after = contents();
    // The new lines (the record file starts with its two header lines).
    const std::string record = korvel_test::Lines(after[0]).back() + "\n",
                      point = korvel_test::Lines(after[1].substr(before[1].size())).back() + "\n";
    EXPECT_EQ(korvel_test::Lines(after[1].substr(before[1].size())).size(), 1u);
    // The record file's 31st field and the point file's 32nd hold the geology; the remark follows it.
    EXPECT_EQ(korvel_test::Field(record, 30), geology);
    EXPECT_EQ(korvel_test::Field(point, 31), geology);
    for (const std::string &line : {record, point}) {
        EXPECT_EQ(line.substr(line.size() - 3), ",\r\n") << line;
        EXPECT_LE(line.size(), std::size_t(1000) + 2);
    }
}

// The figures of 斯贝达's measured value and of 百荷's house take what the package's other lengths and angles
// take: one beyond is refused where it is typed with the range named, the dialog kept open and nothing
// written; the ends are taken and written into the point's line.
TEST_F(LineSurvey, AMeasuredValueOrAHouseFigureBeyondItsRangeIsRefusedWhereItIsTyped) {
    m_root.WriteFile(kLines, "A,0.0000,0.0000,10.0000,J1,B,100.0000,0.0000,11.0000,J2,0.0000\r\n");
    constexpr const char *kPoints = "SystemCF/Jobs/vemla/data/vemla.xyh";
    constexpr int kSibeida = 5, kBaihe = 6;
    constexpr int kBrickHouse = 69; // 民房 in 百荷's type list
    struct Typed {
        UINT field;
        const wchar_t *text;
    };
    const struct {
        int format;
        std::vector<Typed> typed;
        bool taken;
        int field;        // of the point-file line, from 0
        const char *kept; // what it holds when taken
    } rows[] = {
        {kSibeida, {{IDC_STORE_VALUE, L"-1"}}, false, 0, ""},
        {kSibeida, {{IDC_STORE_VALUE, L"100001"}}, false, 0, ""},
        {kSibeida, {{IDC_STORE_VALUE, L"1e39"}}, false, 0, ""},
        {kSibeida, {{IDC_STORE_VALUE, L"100000"}}, true, 32, "TXX/100000.00"},
        {kBaihe, {{IDC_HOUSE_WIDTH, L"100001"}}, false, 0, ""},
        {kBaihe, {{IDC_HOUSE_WIDTH, L"-100001"}}, false, 0, ""},
        {kBaihe, {{IDC_HOUSE_HEIGHT, L"-1e39"}}, false, 0, ""},
        {kBaihe, {{IDC_HOUSE_LEFT, L"-1"}}, false, 0, ""},
        {kBaihe, {{IDC_HOUSE_RIGHT, L"1e6"}}, false, 0, ""},
        {kBaihe, {{IDC_HOUSE_ANGLE, L"361"}}, false, 0, ""},
        {kBaihe,
         {{IDC_HOUSE_WIDTH, L"-100000"},
          {IDC_HOUSE_HEIGHT, L"-1.5"},
          {IDC_HOUSE_LEFT, L"100000"},
          {IDC_HOUSE_RIGHT, L"0"},
          {IDC_HOUSE_ANGLE, L"-360"}},
         true,
         4,
         "109-100000.00-1.50+100000.00+0.00-360.00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.format << " " << CString(row.typed[0].text).GetString());
        m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto",
                         "[KVRecSaveFormat]" + std::to_string(row.format) + "\r\n");
        const std::string before = m_root.ReadFile(kPoints);
        m_boxes->Clear();
        bool keptOpen = false;
        ModalDriver driver;
        // The figures typed into the dialog they belong to, then OK: whether it stayed open.
        const auto typeAndConfirm = [&](CDialog &d) {
            for (const Typed &t : row.typed)
                EXPECT_TRUE(hand::TypeIntoControl(d, int(t.field), t.text));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
            keptOpen = d.IsWindowVisible() != FALSE;
            if (keptOpen)
                EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
        };
        driver.When(Ids::IDD, [&](CDialog &dlg) {
            ChooseLine(driver, dlg, 0);
            Send(dlg, Epoch(30, -1, 21.5));
            if (row.format == kSibeida) {
                driver.When(IDD_SIBEIDA_STORE, typeAndConfirm);
            } else {
                driver.When(IDD_BAIHE_STORE, [&](CDialog &store) {
                    driver.When(IDD_HOUSE, typeAndConfirm);
                    EXPECT_TRUE(ChooseItem(store, IDC_STORE_LIST_A, kBrickHouse));
                    EXPECT_TRUE(hand::TapControl(store, row.taken ? IDOK : IDCANCEL));
                });
            }
            ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
            Click(dlg, Ids::IDC_CLOSE);
        });
        ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
        const std::string after = m_root.ReadFile(kPoints);
        if (!row.taken) {
            EXPECT_TRUE(keptOpen);
            EXPECT_EQ(after, before);
            const auto shown = m_boxes->Shown();
            EXPECT_EQ(shown.size(), 1u);
            if (!shown.empty())
                EXPECT_EQ(shown[0].text.Left(7), CString(L"请输入一个介于")) << shown[0].text.GetString();
            continue;
        }
        EXPECT_FALSE(keptOpen);
        ASSERT_GT(after.size(), before.size());
        EXPECT_EQ(korvel_test::Field(after.substr(before.size()), row.field), row.kept);
    }
}

// 百荷's point number goes into the code, which the dialog builds and does not take typing: a point number
// whose lines the job's files cannot keep is refused with the focus on it, naming the characters it may
// have, and a point number of that many characters is stored whole in the code.
TEST_F(LineSurvey, APointNumberWhoseLineTheFilesCannotKeepIsNamedWhereItIsTyped) {
    constexpr int kLine10kV = 17; // 线路10kV in 百荷's type list: code 22, with a point number
    TooLongTyped typed;
    const std::string added = StoreOnTheRoute(kBaihe, [&](ModalDriver &driver) {
        driver.When(IDD_BAIHE_STORE, [&](CDialog &store) {
            EXPECT_TRUE(ChooseItem(store, IDC_STORE_LIST_A, kLine10kV));
            TypeTooLongThenTheRoom(store, IDC_STORE_POINT_NUMBER, L'n', typed);
        });
    });
    ASSERT_NO_FATAL_FAILURE(ExpectNamedWhereTyped(typed));
    EXPECT_EQ(korvel_test::Field(added, 4), "22+0.00-" + std::string(std::size_t(typed.room) * 2, 'n'));
    EXPECT_EQ(added.substr(added.size() - 3), ",\r\n");
}

// 百荷's house code takes the known point typed in 房: one whose lines the job's files cannot keep is refused
// in 房 itself, naming the characters it may have, and a known point of that many characters is stored whole.
TEST_F(LineSurvey, AHousesKnownPointWhoseLineTheFilesCannotKeepIsRefusedWhereItIsTyped) {
    constexpr int kBrickHouse = 69; // 民房, code 109
    TooLongTyped typed;
    const std::string added = StoreOnTheRoute(kBaihe, [&](ModalDriver &driver) {
        driver.When(IDD_BAIHE_STORE, [&](CDialog &store) {
            driver.When(IDD_HOUSE, [&](CDialog &house) {
                TypeTooLongThenTheRoom(house, IDC_HOUSE_KNOWN_1, L'k', typed);
            });
            EXPECT_TRUE(ChooseItem(store, IDC_STORE_LIST_A, kBrickHouse));
            m_boxes->Clear(); // 房's OK shows the known point
            EXPECT_TRUE(hand::TapControl(store, IDOK));
            if (store.IsWindowVisible())
                EXPECT_TRUE(hand::TapControl(store, IDCANCEL));
        });
    });
    ASSERT_NO_FATAL_FAILURE(ExpectNamedWhereTyped(typed));
    // Known point 1 alone: the code, "+", the known point, then the width and the height with their signs.
    EXPECT_EQ(korvel_test::Field(added, 4),
              "109+" + std::string(std::size_t(typed.room) * 2, 'k') + "+0.00+0.00");
    EXPECT_EQ(added.substr(added.size() - 3), ",\r\n");
}

TEST_F(LineSurvey, OffsetStoresAndOverlaysFromTheScreensButtons) {
    // A line due north from (0, 0) to (100, 0) (x north), start mileage 0.
    m_root.WriteFile(kLines, "A,0.0000,0.0000,10.0000,J1,B,100.0000,0.0000,11.0000,J2,0.0000\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]4\r\n");
    ModalDriver driver;
    CString azimuth, overlayDistance, overlayHeight, overlayHeightAntenna, overlayAngle;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        // 1138 without a line: the screen's message.
        Click(dlg, Ids::IDC_OFFSET_DIRECTION);
        ChooseLine(driver, dlg, 0);
        Send(dlg, Epoch(10, 5, 20));
        // Along the line's direction from the position: 10 m forward, 0.5 m up.
        driver.When(DirOffsetDlgIds::IDD, [&](CDialog &offset) {
            offset.GetDlgItemText(DirOffsetDlgIds::IDC_AZIMUTH, azimuth);
            TypeText(offset, DirOffsetDlgIds::IDC_DISTANCE, L"10");
            TypeText(offset, DirOffsetDlgIds::IDC_HEIGHT_DIFF, L"0.5");
            Click(offset, IDOK);
        });
        driver.When(IDD_GENERIC_STORE, [](CDialog &store) {
            TypeText(store, IDC_STORE_NAME, L"D1");
            Click(store, IDOK);
        });
        Click(dlg, Ids::IDC_OFFSET_DIRECTION);
        // Along a line of the library from its end: 5 m beyond B ("终点前"), 1 m up.
        driver.When(OffsetAlongLineDlgIds::IDD, [&](CDialog &offset) {
            Click(offset, IDOK); // no coordinates yet
            OffsetFromTheFirstLine(driver, offset);
        });
        driver.When(IDD_GENERIC_STORE, [](CDialog &store) {
            TypeText(store, IDC_STORE_NAME, L"D2");
            Click(store, IDOK);
        });
        Click(dlg, Ids::IDC_OFFSET_LINE);
        EXPECT_EQ(screen.StoredPoints().size(), 2u);

        // The overlays: the specified point (3, 4, 10) from (0, 0, 12.5); the deflection at the line's end.
        EditSettings(driver, dlg, [&](CDialog &settings) {
            Tick(settings, SurveySettingsDlgIds::IDC_SPECIFIED_SHOW, true);
            driver.When(SpecifiedPointDlgIds::IDD, [](CDialog &point) {
                EXPECT_TRUE(TypeText(point, SpecifiedPointDlgIds::IDC_NORTH, L"3"));
                EXPECT_TRUE(TypeText(point, SpecifiedPointDlgIds::IDC_EAST, L"4"));
                EXPECT_TRUE(TypeText(point, SpecifiedPointDlgIds::IDC_HEIGHT, L"10"));
                EXPECT_TRUE(Click(point, IDOK));
            });
            EXPECT_TRUE(Click(settings, SurveySettingsDlgIds::IDC_SPECIFIED));
        });
        Send(dlg, Epoch(0, 0, 12.5));
        overlayDistance = screen.OverlayText(0);
        overlayHeight = screen.OverlayText(1);
        m_frame->m_systemParam.nUseAntHgt = 1;
        m_frame->m_systemParam.szdRoverAntH = 1.8;
        Send(dlg, Epoch(0, 0, 12.5));
        overlayHeightAntenna = screen.OverlayText(1);
        EditSettings(driver, dlg,
                     [](CDialog &settings) { Tick(settings, SurveySettingsDlgIds::IDC_SHOW_ANGLE, true); });
        Send(dlg, Epoch(200, 50, 12.5));
        overlayAngle = screen.OverlayText(2);
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(azimuth, CString(L"360")); // due north, packed d.mmss
    std::vector<CString> texts;
    for (const auto &b : m_boxes->Shown())
        texts.push_back(b.text);
    EXPECT_EQ(texts, (std::vector<CString>{L"请先进入勘测库,选择当前放样线", L"请输入起点的xyh坐标"}));
    EXPECT_EQ(m_root.ReadFile(kResults), "D1,20.0000,5.0000,20.5000,0\r\n"
                                         "D2,105.0000,0.0000,12.0000,0\r\n");
    EXPECT_EQ(overlayDistance, CString(L"5.000m"));
    EXPECT_EQ(overlayHeight, CString(L"2.500m"));
    EXPECT_EQ(overlayHeightAntenna, CString(L"0.700m"));
    // (0,0) → (100,0) on to (200, 50): a right turn of atan(50/100) = 26°33′54″.
    EXPECT_EQ(overlayAngle, CString(L"右偏26°33′54″"));
}

// The two offset stores with an antenna height of 2 m entered in the storage dialog. Along the current
// direction the point is reckoned from the antenna (at 20 m, 0.5 m up): the ground under it lies the
// antenna height lower, 18.5. Along a line of the library the point is reckoned from the line's end B, a
// ground point at 11 m, 1 m up: it lies at 12 whatever antenna the surveyor carries.
TEST_F(LineSurvey, AnOffsetPointReckonedFromALineOfTheLibraryKeepsItsOwnHeight) {
    m_root.WriteFile(kLines, "A,0.0000,0.0000,10.0000,J1,B,100.0000,0.0000,11.0000,J2,0.0000\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]4\r\n");
    ModalDriver driver;
    const auto store = [&](const wchar_t *name) {
        driver.When(IDD_GENERIC_STORE, [name](CDialog &dlg) {
            TypeText(dlg, IDC_STORE_NAME, name);
            Click(dlg, IDC_STORE_ANT_VERTICAL);
            TypeText(dlg, IDC_STORE_ANT_HEIGHT, L"2");
            Click(dlg, IDOK);
        });
    };
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        ChooseLine(driver, dlg, 0);
        Send(dlg, Epoch(10, 5, 20));
        driver.When(DirOffsetDlgIds::IDD, [&](CDialog &offset) {
            TypeText(offset, DirOffsetDlgIds::IDC_DISTANCE, L"10");
            TypeText(offset, DirOffsetDlgIds::IDC_HEIGHT_DIFF, L"0.5");
            Click(offset, IDOK);
        });
        store(L"D1");
        Click(dlg, Ids::IDC_OFFSET_DIRECTION);
        driver.When(OffsetAlongLineDlgIds::IDD,
                    [&](CDialog &offset) { OffsetFromTheFirstLine(driver, offset); });
        store(L"D2");
        Click(dlg, Ids::IDC_OFFSET_LINE);
        // The next point measured at the antenna is reduced by its height as before.
        store(L"D3");
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(m_root.ReadFile(kResults), "D1,20.0000,5.0000,18.5000,0\r\n"
                                         "D2,105.0000,0.0000,12.0000,0\r\n"
                                         "D3,10.0000,5.0000,18.0000,0\r\n");
    // The point file: name, x, y, h, code, antenna height.
    const std::string points = m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh");
    EXPECT_NE(points.find("D1,20.000,5.000,18.500,0,2.000,"), std::string::npos) << points;
    EXPECT_NE(points.find("D2,105.000,0.000,12.000,0,2.000,"), std::string::npos) << points;
    EXPECT_NE(points.find("D3,10.000,5.000,18.000,0,2.000,"), std::string::npos) << points;
}

// A store right after the current line changed, before the next epoch: the point's mileage and offset
// are those against the line it is stored with. At (102, 40): 40 m along B-C (east, start mileage 1100)
// and 2 m to its left (north); against A-B it would be mileage 1102 and 40 m to the right.
TEST_F(LineSurvey, APointStoredJustAfterTheLineChangedTakesItsPlaceOnTheNewLine) {
    m_root.WriteFile(kLines, "A,0.0000,0.0000,10.0000,J1,B,100.0000,0.0000,11.0000,J2,1000.0000\r\n"
                             "B,100.0000,0.0000,11.0000,J2,C,100.0000,100.0000,12.0000,J3,1100.0000\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]4\r\n");
    const struct {
        const wchar_t *name;
        const char *inFile;
        bool byKey; // '2' with its confirmation, else the line chosen in the library
    } cases[] = {{L"G1", "G1", true}, {L"G2", "G2", false}};
    std::vector<std::wstring> mileages;
    ModalDriver driver;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        for (const auto &c : cases) {
            ChooseLine(driver, dlg, 0);
            Send(dlg, Epoch(102, 40));
            if (c.byKey) {
                driver.When(StakeNextLineDlgIds::IDD, [](CDialog &next) { Click(next, IDOK); });
                ASSERT_TRUE(PressHostKey(dlg, Qt::Key_2));
            } else {
                // The library opens on the current line: the surveyor picks the second row instead.
                driver.When(LibIds::IDD, [](CDialog &lib) {
                    ASSERT_TRUE(ChooseItem(lib, LibIds::IDC_LIST, 1));
                    Click(lib, IDOK);
                });
                ASSERT_TRUE(Click(dlg, Ids::IDC_LIBRARY));
            }
            driver.When(IDD_GENERIC_STORE, [&](CDialog &store) {
                CString mileage;
                store.GetDlgItemText(IDC_STORE_MILEAGE, mileage);
                mileages.push_back(mileage.GetString());
                TypeText(store, IDC_STORE_NAME, c.name);
                Click(store, IDOK);
            });
            ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
        }
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(mileages, (std::vector<std::wstring>{L"1140.000", L"1140.000"}));
    // The record file: name, ..., 17 mileage, ..., 26 and 27 the line's ends, 28 the offset.
    const std::string record = m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh");
    for (const auto &c : cases) {
        const std::size_t start = record.find("\n" + std::string(c.inFile) + ",");
        ASSERT_NE(start, std::string::npos) << record;
        const std::string line = record.substr(start + 1, record.find('\n', start + 1) - start - 1);
        std::vector<std::string> fields;
        for (std::size_t from = 0, comma; (comma = line.find(',', from)) != std::string::npos;
             from = comma + 1)
            fields.push_back(line.substr(from, comma - from));
        ASSERT_GE(fields.size(), 28u) << line;
        EXPECT_EQ(fields[16], "1140.00") << line;
        EXPECT_EQ(fields[25], "B") << line;
        EXPECT_EQ(fields[26], "C") << line;
        EXPECT_EQ(fields[27], "2.000") << line;
    }
}

TEST_F(LineSurvey, FitSpansTheRouteOverTheWholeCanvasAndAFarViewDrawsNoBandOverIt) {
    // A route of 4 km running north.
    m_root.WriteFile(kLines, "A,0.0000,0.0000,10.0000,J1,B,4000.0000,0.0000,11.0000,J2,0.0000\r\n");
    ModalDriver driver;
    CRect canvas;
    POINT start{}, end{};
    int band = -1;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        EditSettings(driver, dlg, [](CDialog &settings) {
            EXPECT_TRUE(TypeText(settings, SurveySettingsDlgIds::IDC_MIN, L"0.3"));
            EXPECT_TRUE(TypeText(settings, SurveySettingsDlgIds::IDC_MAX, L"1.5"));
            Tick(settings, SurveySettingsDlgIds::IDC_VIEW_MODE, true); // the view stays where 全 put it
        });
        ChooseLine(driver, dlg, 0);
        ASSERT_TRUE(Click(dlg, Ids::IDC_FIT));
        canvas = CRect(screen.Canvas().m_rcClient);
        screen.Canvas().WorldToScreen(0.0, 0.0, 0.0, &start);
        screen.Canvas().WorldToScreen(4000.0, 0.0, 0.0, &end);
        // Standing on the route, inside the band: at this scale its parallels would all fall on the line.
        Send(dlg, Epoch(2000, -0.5));
        Send(dlg, Epoch(2000, -0.4));
        band = screen.BandSegmentsDrawn();
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    // 全 fits the box to the canvas without a margin: the route runs from its bottom edge to its top edge,
    // down the middle.
    EXPECT_NEAR(start.y - end.y, canvas.Height(), 1.0);
    EXPECT_NEAR(start.x, canvas.Width() / 2.0, 1.0);
    EXPECT_EQ(band, 0);
}

TEST_F(LineSurvey, KeysTypedIntoAMessageBoxOverTheScreenAnswerTheBoxAlone) {
    // The real message box: in automatic storage mode 'A' on the screen is refused with a box; the
    // screen's keys typed into that box ('A', 'C' store, '2' next line) do nothing, Esc closes it.
    m_boxes.reset();
    m_frame->m_systemParam.nSaveType = korvel::kSaveAutomatic;
    ModalDriver driver;
    std::vector<CString> texts;
    int leftOpen = -1;
    std::size_t stored = 99;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        Send(dlg, Epoch(30, -1, 21.5));
        {
            platform::testing::MessageBoxKeys keys({{Qt::Key_A, Qt::Key_C, Qt::Key_2, Qt::Key_Escape}});
            ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
            platform::testing::ProcessEvents();
            texts = keys.Texts();
            leftOpen = keys.LeftOpen();
        }
        stored = screen.StoredPoints().size();
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_EQ(texts, std::vector<CString>{CString(L"只有在主界面下才能自动存储，请选择其他存储方式！")});
    EXPECT_EQ(leftOpen, 0);
    EXPECT_EQ(stored, 0u);
    EXPECT_TRUE(driver.Unexpected().empty());
    m_frame->m_systemParam.nSaveType = 0;
    m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
}

// The survey line library from the screen's 库 button: 清除 answered 否 keeps the lines yet counts as a
// change, 打开 with 追加 puts a file's lines after them without taking its path, 删除 without a row does
// nothing, and OK without a chosen line asks, then writes the library's own file with every line.
TEST_F(LineSurvey, TheLibraryAppendsAFileAndWritesItsOwnAfterAClearAnsweredNo) {
    const std::string five = "A,0.0000,0.0000,1.0000,J1,B,10.0000,0.0000,1.0000,J2,0.0000\r\n"
                             "B,10.0000,0.0000,1.0000,J2,C,10.0000,10.0000,1.0000,J3,10.0000\r\n"
                             "C,10.0000,10.0000,1.0000,J3,D,20.0000,10.0000,1.0000,J4,20.0000\r\n"
                             "D,20.0000,10.0000,1.0000,J4,E,20.0000,20.0000,1.0000,J5,30.0000\r\n"
                             "E,20.0000,20.0000,1.0000,J5,F,30.0000,20.0000,1.0000,J6,40.0000\r\n";
    const std::string three = "P,0.0000,0.0000,2.0000,K1,Q,0.0000,5.0000,2.0000,K2,0.0000\r\n"
                              "Q,0.0000,5.0000,2.0000,K2,R,0.0000,9.0000,2.0000,K3,5.0000\r\n"
                              "R,0.0000,9.0000,2.0000,K3,S,3.0000,13.0000,2.0000,K4,9.0000\r\n";
    m_root.WriteFile(kLines, five);
    m_root.WriteFile("SystemCF/Jobs/vemla/other.rnb", three);
    ModalDriver driver;
    int afterClear = -1, afterAppend = -1, afterDelete = -1;
    CString path, appendedName, appendedLength;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            m_boxes->Answer(IDNO);
            Click(lib, LibIds::IDC_CLEAR);
            afterClear = list->GetItemCount();
            driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
                EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, L"\\SystemCF\\Jobs\\vemla\\other.rnb"));
                Click(open, IDOK);
            });
            driver.When(IDD_KORVEL_FILE_OPEN_MODE,
                        [](CDialog &mode) { Click(mode, IDC_KORVEL_OPEN_MODE_APPEND); });
            m_boxes->Answer(IDOK);
            Click(lib, LibIds::IDC_OPEN);
            afterAppend = list->GetItemCount();
            appendedName = list->GetItemText(7, 0);
            appendedLength = list->GetItemText(7, 2);
            lib.GetDlgItemText(LibIds::IDC_PATH, path);
            // No row chosen: the library opened on no line, and the append chooses none.
            EXPECT_EQ(list->GetSelectedCount(), 0u);
            Click(lib, LibIds::IDC_DELETE);
            afterDelete = list->GetItemCount();
            m_boxes->Answer(IDYES);
            Click(lib, IDOK);
        });
        Click(dlg, Ids::IDC_LIBRARY);
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(afterClear, 5);
    EXPECT_EQ(afterAppend, 8);
    EXPECT_EQ(afterDelete, 8);
    EXPECT_EQ(appendedName, CString(L"R-S"));
    EXPECT_EQ(appendedLength, CString(L"5.0000"));
    EXPECT_EQ(path, CString(L"\\SystemCF\\Jobs\\vemla\\vemla.rnb"));
    EXPECT_EQ(m_root.ReadFile(kLines), five + three);
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/other.rnb"), three);
    std::vector<CString> texts;
    for (const auto &box : m_boxes->Shown())
        texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<CString>{L"确实要清除所有数据吗?", L"确实要追加吗?",
                                           L"没有选中任何线，确定退出吗?", L"保存成功"}));
}

} // namespace line_survey_test
} // namespace
