// The survey point library and the antenna height tool opened from the running program: the 'B' key
// pressed twice on a fake clock, and the menu commands.
#include "QuarnoProgramTest.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/CSurveyPointLibDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "receiver/ui/CAntennaHeightDlg.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::ModalDriver;

class SurveyToolLaunch : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        auto *view = dynamic_cast<CQuarnoView *>(m_frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        m_doc = view->GetDocument();
        ASSERT_NE(m_doc, nullptr);
        m_doc->m_strDataFolder = L"\\job\\data\\";
        m_doc->m_strDataFile = L"job.dat";
        m_root.MakeFolder("job/data");
        m_root.WriteFile("job/data/job.dat", "P1,1,2,3,c,10,,,,,,,,1.8,\r\nP2,1,2,3,c,10,,,,,,,,1.8,\r\n");
    }

    // The 'B' key pressed on the keyboard, the map having the focus the program gives it.
    void PressB() { EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_B)); }

    // The survey point library has no button to leave it: its title bar's close box.
    static void Leave(CDialog &d) {
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        platform::testing::ProcessEvents();
    }

    // Sets the fake clock to 10:minute:second local time.
    void At(int minute, int second) {
        SYSTEMTIME t;
        t.wYear = 2026;
        t.wMonth = 6;
        t.wDay = 15;
        t.wHour = 10;
        t.wMinute = WORD(minute);
        t.wSecond = WORD(second);
        m_clock.SetUtcMilliseconds(platform::MillisecondsFromSystemTime(t));
    }

    platform::testing::FakeClock m_clock{1767254400000, 0}; // local time = UTC
    CQuarnoDoc *m_doc = nullptr;
};

TEST_F(SurveyToolLaunch, KeyBTwiceWithinTheSameMinuteAndTwoSecondsOpensTheJobsSurveyPoints) {
    ModalDriver driver;
    int shown = -1;
    driver.When(IDD_SURVEY_POINT_LIB, [&](CDialog &d) {
        shown = static_cast<CListCtrl *>(d.GetDlgItem(IDC_LIB_LIST))->GetItemCount();
        Leave(d);
    });
    At(15, 58);
    PressB();
    At(16, 0); // the minute changed
    PressB();
    EXPECT_TRUE(driver.Opened().empty());

    At(15, 58);
    PressB();
    EXPECT_TRUE(driver.Opened().empty());
    At(15, 59);
    PressB();
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_SURVEY_POINT_LIB});
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(shown, 2);

    PressB(); // the kept time was reset on opening
    EXPECT_EQ(driver.Opened().size(), 1u);
}

TEST_F(SurveyToolLaunch, TheMenuOpensTheSurveyPointLibrary) {
    ModalDriver driver;
    driver.When(IDD_SURVEY_POINT_LIB, Leave);
    EXPECT_TRUE(ChooseFromMenu(ID_VIEW_SURVEY_POINTS));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_SURVEY_POINT_LIB});
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(SurveyToolLaunch, TheAntennaToolWorksWithTheConnectedReceiversConstants) {
    // As an identification line leaves them: the type code the receiver sent and the model it names.
    m_doc->m_dPoleOffset = 0.2;
    m_doc->m_strReceiverType = L"T480H00820";
    m_doc->m_strModelName = L"R500N";
    ModalDriver driver;
    CString receiver;
    CString vertical;
    driver.When(IDD_ANTENNA_HEIGHT, [&](CDialog &d) {
        d.GetDlgItemText(IDC_ANT_RECEIVER_TYPE, receiver);
        platform::testing::TypeText(d, IDC_ANT_INPUT, L"1.5");
        platform::testing::Click(d, IDC_ANT_POLE);
        platform::testing::Click(d, IDC_ANT_CALCULATE);
        d.GetDlgItemText(IDC_ANT_VERTICAL, vertical);
        platform::testing::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_ANTENNA_HEIGHT));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_ANTENNA_HEIGHT});
    EXPECT_EQ(receiver, CString(L"R500N")) << "the receiver is named by its model, not by its type code";
    EXPECT_EQ(vertical, CString(L"1.7"));
}

// 查看测量点 on a job of 20 000 stored points: the list holds every point, newest first, each row with its
// name, north, east, height and code as the job's survey data file has them (the file written here in its
// layout, its fields read back by splitting the lines at their commas).
TEST_F(SurveyToolLaunch, TheSurveyPointLibraryOfALongJobHoldsEveryPointNewestFirst) {
    constexpr int kPoints = 20000;
    std::string bytes;
    std::vector<std::vector<std::string>> fields;
    for (int i = 0; i < kPoints; ++i) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "K%d,%.3f,%.3f,%.3f,C%d,10,0.012,0.020,12,0.90,02:15:05.25,0.0000,0.0000,1.800", i + 1,
                      2600000.0 + i * 0.731, 423000.0 + (i % 977) * 1.25, 20.0 + (i % 50) * 0.1, i % 7);
        bytes += std::string(line) + "\r\n";
        std::vector<std::string> f;
        std::string field;
        for (const char *c = line;; ++c) {
            if (*c == ',' || *c == '\0') {
                f.push_back(field);
                field.clear();
                if (*c == '\0')
                    break;
            } else {
                field += *c;
            }
        }
        fields.push_back(f);
    }
    ASSERT_TRUE(platform::SaveFileAtomically(m_doc->m_strDataFolder + m_doc->m_strDataFile, bytes));
    ModalDriver driver;
    int rows = -1;
    std::vector<std::pair<int, std::vector<std::wstring>>> shown; // list row, cells 0 to 4
    driver.When(IDD_SURVEY_POINT_LIB, [&](CDialog &d) {
        auto &list = *static_cast<CListCtrl *>(d.GetDlgItem(IDC_LIB_LIST));
        rows = list.GetItemCount();
        for (int row : {0, 1, kPoints / 2, kPoints - 1}) {
            std::vector<std::wstring> cells;
            for (int c = 0; c < 5; ++c)
                cells.push_back(list.GetItemText(row, c).str());
            shown.emplace_back(row, cells);
        }
        Leave(d);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_VIEW_SURVEY_POINTS));
    ASSERT_EQ(rows, kPoints);
    // The list's columns: name, north, east, height, code; the file's fields 0 to 4 in that order.
    for (const auto &[row, cells] : shown) {
        const std::vector<std::string> &f = fields[std::size_t(kPoints - 1 - row)];
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(platform::ToUtf8(cells[std::size_t(c)]), f[std::size_t(c)])
                << "row " << row << " column " << c;
    }
}

// The survey point list as the coordinate library's: a column is moved by dragging its header, which
// changes no row's selection (the newest point stays selected).
TEST_F(SurveyToolLaunch, TheSurveyPointListsColumnsAreDraggedByTheirHeaders) {
    ModalDriver driver;
    int selected = -1;
    int order[2] = {};
    driver.When(IDD_SURVEY_POINT_LIB, [&](CDialog &d) {
        auto &list = *static_cast<CListCtrl *>(d.GetDlgItem(IDC_LIB_LIST));
        CRect first;
        ASSERT_TRUE(list.GetItemRect(0, first, LVIR_BOUNDS));
        // The name column's header dragged past the middle of the north column's: shown second.
        const int header = first.top / 2;
        const int pastNorth = list.GetColumnWidth(0) + list.GetColumnWidth(1) * 3 / 4;
        platform::testing::DragAt(list, {10, header}, {pastNorth, header});
        list.GetColumnOrderArray(order, 2);
        selected = list.GetNextItem(-1, LVNI_SELECTED);
        Leave(d);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_VIEW_SURVEY_POINTS));
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(selected, 0);
}

// The buttons act on the row tapped: the newer point (the list shows the newest first) tapped, the pointer
// resting on the older one on its way to "删除", Yes takes the tapped point, and only it, out of the job's
// survey data file.
TEST_F(SurveyToolLaunch, TheSurveyPointListsButtonsActOnTheRowTapped) {
    ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    CString tapped;
    std::vector<int> selected;
    driver.When(IDD_SURVEY_POINT_LIB, [&](CDialog &d) {
        auto &list = *static_cast<CListCtrl *>(d.GetDlgItem(IDC_LIB_LIST));
        ASSERT_EQ(list.GetItemCount(), 2);
        CRect first, second;
        ASSERT_TRUE(list.GetItemRect(0, first, LVIR_BOUNDS));
        ASSERT_TRUE(list.GetItemRect(1, second, LVIR_BOUNDS));
        tapped = list.GetItemText(0, 0);
        platform::testing::TapAt(list, CPoint(first.left + 10, first.CenterPoint().y));
        platform::testing::HoverAt(list, CPoint(second.left + 10, second.CenterPoint().y));
        for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0;
             item = list.GetNextItem(item, LVNI_SELECTED))
            selected.push_back(item);
        platform::testing::Click(d, IDC_LIB_DELETE);
        Leave(d);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_VIEW_SURVEY_POINTS));
    EXPECT_EQ(tapped, CString(L"P2"));
    EXPECT_EQ(selected, std::vector<int>{0});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(m_root.ReadFile("job/data/job.dat"), "P1,1,2,3,c,10,,,,,,,,1.8,\r\n");
}

} // namespace
