// Korvel's line stake-out screen in the running program: opened from 测量 > 线放样, a line chosen in the
// line library, the values of each epoch (shown one epoch later, as on the handheld), the band tones and
// the interval-mileage tone (fake device), the store key writing the line file's result file, stepping
// to the next line after the confirmation; and the line library's add, insert and edit dialogs with the
// file they write.
#include "FakeHandheldDevice.h"
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "StakeScreenEpochs.h"
#include "korvel/record/CPlainPointStoreDlg.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/stakeout/CLineStakeoutDlg.h"
#include "korvel/stakeout/CPointStakeoutDlg.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>
#include <vector>

namespace {
namespace line_stakeout_test {

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::PressHostKey;
using platform::testing::TypeText;
using Ids = LineStakeoutDlgIds;
using LibIds = StakeLineLibDlgIds;
using EditIds = StakeLineEditDlgIds;
using F = CLineStakeoutDlg;

constexpr const char *kLines = "SystemCF/Jobs/vemla/vemla.lnb";

CReceiverState Epoch(double x, double y) {
    return korvel_test::FixedEpoch(x, y, 20.0);
}

void Send(CWnd &screen, CReceiverState state) {
    korvel_test::SendEpoch(screen, state);
}

class LineStakeout : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        // The epochs (FixedEpoch) lie at 114 degrees east: the job's central meridian is there.
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelProgram::SetUp();
        // A line running north from (0, 0) with the start mileage 1000, then one running east.
        m_root.WriteFile(
            kLines, "A,0.0000,0.0000,10.0000,00000000,B,100.0000,0.0000,11.0000,00000000,1000.0000\r\n"
                    "B,100.0000,0.0000,11.0000,00000000,C,100.0000,100.0000,12.0000,00000000,1100.0000\r\n");
    }
    korvel_test::ScopedFakeDevice m_device;
};

TEST_F(LineStakeout, GuidesOntoALineStoresAPointAndStepsToTheNextLine) {
    ModalDriver driver;
    std::vector<CString> shown;
    std::vector<int> tones;
    int band = -1;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineStakeoutDlg &>(dlg);
        EXPECT_EQ(g_pMainFrame->GetPositionWindow(), dlg.GetSafeHwnd());
        driver.When(LibIds::IDD, [](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            ASSERT_EQ(list->GetItemCount(), 2);
            EXPECT_EQ(list->GetItemText(0, 0), CString(L"A-B"));
            EXPECT_EQ(list->GetItemText(0, 1), CString(L"1000.0000"));
            EXPECT_EQ(list->GetItemText(0, 2), CString(L"100.0000"));
            ASSERT_TRUE(ChooseItem(lib, LibIds::IDC_LIST, 0));
            Click(lib, IDOK);
        });
        ASSERT_TRUE(Click(dlg, Ids::IDC_LIBRARY));
        ASSERT_TRUE(screen.HasLine());
        EXPECT_EQ(screen.Lines().size(), 2u);

        // 2 m west of the line, half way: the texts follow one epoch later.
        Send(dlg, Epoch(50, -2));
        EXPECT_EQ(screen.ValueText(F::kOffset), CString());
        Send(dlg, Epoch(50, -2));
        for (F::ValueField f : {F::kLineName, F::kOffset, F::kMileage, F::kDx, F::kDy, F::kStartDistance,
                                F::kEndDistance, F::kStatus})
            shown.push_back(screen.ValueText(f));

        // The band: entering gives one tone, staying none, leaving two.
        for (double y : {-3.0, -1.2, -0.5, -2.0}) {
            Send(dlg, Epoch(50, y));
            tones.push_back(korvel_test::ToneCount());
            if (y == -0.5)
                band = screen.BandSegmentsDrawn();
        }
        // The interval tone at a whole 50 m of mileage, once, its prompt ticked in 设.
        driver.When(LineStakeoutSettingsDlgIds::IDD, [](CDialog &settings) {
            EXPECT_TRUE(Click(settings, LineStakeoutSettingsDlgIds::IDC_INTERVAL_PROMPT));
            EXPECT_TRUE(Click(settings, IDOK));
        });
        ASSERT_TRUE(Click(dlg, Ids::IDC_SETTINGS));
        for (double x : {49.9, 50.2, 50.8, 51.1})
            Send(dlg, Epoch(x, -3));
        tones.push_back(korvel_test::ToneCount());

        // Store: the plain point dialog, then the result file.
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &store) {
            TypeText(store, IDC_STORE_NAME, L"S1");
            Click(store, IDOK);
        });
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_A));
        EXPECT_EQ(screen.StoredPoints().size(), 1u);

        // '2': the next line after the confirmation; on the last line the confirmation changes nothing.
        CString message, start, mileage;
        driver.When(LineStakeoutPromptDlgIds::IDD, [&](CDialog &prompt) {
            prompt.GetDlgItemText(LineStakeoutPromptDlgIds::IDC_MESSAGE, message);
            prompt.GetDlgItemText(LineStakeoutPromptDlgIds::IDC_START_NAME, start);
            prompt.GetDlgItemText(LineStakeoutPromptDlgIds::IDC_MILEAGE, mileage);
            Click(prompt, IDOK);
        });
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_2));
        EXPECT_EQ(message, CString(L"确定放样下一条线吗?下一条线为:"));
        EXPECT_EQ(start, CString(L"B"));
        EXPECT_EQ(mileage, CString(L"1100"));
        EXPECT_EQ(screen.LineIndex(), 1);
        driver.When(LineStakeoutPromptDlgIds::IDD, [&](CDialog &prompt) {
            prompt.GetDlgItemText(LineStakeoutPromptDlgIds::IDC_MESSAGE, message);
            Click(prompt, IDOK);
        });
        ASSERT_TRUE(PressHostKey(dlg, Qt::Key_2));
        EXPECT_EQ(message, CString(L"已经是最后一条线,最后一条线为:"));
        EXPECT_EQ(screen.LineIndex(), 1);

        // Near the second line, inside the band, for a person to look at.
        Send(dlg, Epoch(100.8, 40));
        Send(dlg, Epoch(100.6, 42));
        EXPECT_EQ(screen.ValueText(F::kOffset), CString(L"左0.800"));
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-line-stakeout.png").IsEmpty());
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_STAKEOUT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(m_frame->GetPositionWindow(), m_view->GetSafeHwnd());

    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], CString(L"A-B"));
    EXPECT_EQ(shown[1], CString(L"左2.000"));
    EXPECT_EQ(shown[2], CString(L"1050.000"));
    EXPECT_EQ(shown[3], CString(L"北0.000"));
    EXPECT_EQ(shown[4], CString(L"东2.000"));
    EXPECT_EQ(shown[5], CString(L"50.040"));
    EXPECT_EQ(shown[6], CString(L"50.040"));
    EXPECT_EQ(shown[7], CString(L"(8)固定解"));
    EXPECT_EQ(tones, (std::vector<int>{0, 1, 1, 3, 4}));
    EXPECT_GT(band, 0);
    const std::string result = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lnr");
    EXPECT_EQ(result.rfind("S1,51.1000,-3.0000,", 0), 0u) << result;
    EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/vemla/lnlayauto").find("[CurLayoutFileName]"),
              std::string::npos);
}

TEST_F(LineStakeout, TheLineLibraryAddsInsertsAndEditsAndWritesItsFile) {
    ModalDriver driver;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineStakeoutDlg &>(dlg);
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            // Edit with no row selected opens nothing.
            Click(lib, LibIds::IDC_EDIT);
            // Add: empty names, codes "00000000", mileage "0.0".
            CString code, mileage;
            driver.When(EditIds::IDD_ADD, [&](CDialog &add) {
                add.GetDlgItemText(EditIds::IDC_START_CODE, code);
                add.GetDlgItemText(EditIds::IDC_MILEAGE, mileage);
                TypeText(add, EditIds::IDC_START_NAME, L"C");
                TypeText(add, EditIds::IDC_START_X, L"100");
                TypeText(add, EditIds::IDC_START_Y, L"100");
                TypeText(add, EditIds::IDC_START_H, L"12");
                TypeText(add, EditIds::IDC_END_NAME, L"D");
                TypeText(add, EditIds::IDC_END_X, L"130");
                TypeText(add, EditIds::IDC_END_Y, L"140");
                TypeText(add, EditIds::IDC_END_H, L"x"); // not a number: asked again
                TypeText(add, EditIds::IDC_MILEAGE, L"1200.5");
                Click(add, IDOK);
                TypeText(add, EditIds::IDC_END_H, L"13");
                Click(add, IDOK);
            });
            Click(lib, LibIds::IDC_ADD);
            EXPECT_EQ(code, CString(L"00000000"));
            EXPECT_EQ(mileage, CString(L"0.0"));
            ASSERT_EQ(list->GetItemCount(), 3);
            EXPECT_EQ(list->GetItemText(2, 1), CString(L"1200.5"));
            EXPECT_EQ(list->GetItemText(2, 2), CString(L"50.000"));
            // Insert with row 0 chosen puts the new line first.
            ASSERT_TRUE(ChooseItem(lib, LibIds::IDC_LIST, 0));
            driver.When(EditIds::IDD_ADD, [](CDialog &add) {
                TypeText(add, EditIds::IDC_START_NAME, L"O");
                for (int id : {EditIds::IDC_START_X, EditIds::IDC_START_Y, EditIds::IDC_START_H,
                               EditIds::IDC_END_X, EditIds::IDC_END_Y, EditIds::IDC_END_H})
                    TypeText(add, id, L"0");
                TypeText(add, EditIds::IDC_END_NAME, L"A");
                Click(add, IDOK);
            });
            Click(lib, LibIds::IDC_INSERT);
            EXPECT_EQ(list->GetItemText(0, 0), CString(L"O-A"));
            // Edit the first row: its texts with three decimals.
            ASSERT_TRUE(ChooseItem(lib, LibIds::IDC_LIST, 0));
            CString x;
            driver.When(EditIds::IDD_EDIT, [&](CDialog &edit) {
                edit.GetDlgItemText(EditIds::IDC_END_X, x);
                TypeText(edit, EditIds::IDC_START_X, L"-10");
                Click(edit, IDOK);
            });
            Click(lib, LibIds::IDC_EDIT);
            EXPECT_EQ(x, CString(L"0.000"));
            EXPECT_EQ(list->GetItemText(0, 2), CString(L"10.0000"));
            const std::size_t boxes = m_boxes->Shown().size();
            Click(lib, IDOK);
            // Only the message for the typed "x": writing shows nothing.
            EXPECT_EQ(m_boxes->Shown().size(), boxes) << m_boxes->Shown().back().text.GetString();
        });
        Click(dlg, Ids::IDC_LIBRARY);
        EXPECT_EQ(screen.Lines().size(), 4u);
        EXPECT_EQ(screen.LineIndex(), 0);
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_STAKEOUT));
    EXPECT_EQ(m_root.ReadFile(kLines),
              "O,-10.0000,0.0000,0.0000,00000000,A,0.0000,0.0000,0.0000,00000000,0.0000\r\n"
              "A,0.0000,0.0000,10.0000,00000000,B,100.0000,0.0000,11.0000,00000000,1000.0000\r\n"
              "B,100.0000,0.0000,11.0000,00000000,C,100.0000,100.0000,12.0000,00000000,1100.0000\r\n"
              "C,100.0000,100.0000,12.0000,00000000,D,130.0000,140.0000,13.0000,00000000,1200.5000\r\n");
}

// The receiver silent or gone: the frame's state carries no position and the status text "无数据". The
// line screen empties its texts on such an update and its status shows only the two brackets; the point
// screen shows the state's status text alone (each as its own screen's rule has it).
TEST_F(LineStakeout, WithoutAPositionTheStatusShowsOnlyItsBracketsAndThePointScreenTheStatusText) {
    CReceiverState silent = Epoch(50, -2);
    silent.nValid = 0;
    silent.strSolution = L"无数据";
    ModalDriver driver;
    std::vector<CString> line, point;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineStakeoutDlg &>(dlg);
        Send(dlg, Epoch(50, -2));
        Send(dlg, Epoch(50, -2));
        Send(dlg, silent);
        for (F::ValueField f : {F::kStatus, F::kHr, F::kVr})
            line.push_back(screen.ValueText(f));
        Click(dlg, Ids::IDC_CLOSE);
    });
    driver.When(PointStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        Send(dlg, Epoch(50, -2));
        Send(dlg, silent);
        using P = CPointStakeoutDlg;
        for (P::ValueField f : {P::kStatus, P::kHr, P::kVr})
            point.push_back(screen.ValueText(f));
        Click(dlg, PointStakeoutDlgIds::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_STAKEOUT));
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_POINT_STAKEOUT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(line, (std::vector<CString>{L"()", L"", L""}));
    EXPECT_EQ(point, (std::vector<CString>{L"无数据", L"", L""}));
}

// A value no grid holds (1e308 for 1e3, an exponent typed or stored wrong) makes no line to stake out:
// typed in the line dialog, any of the seven numbers gets the message for a number that is not one and the
// dialog stays open; in the line file its line is named as one that cannot be read and left out.
TEST_F(LineStakeout, AValueBeyondAnyGridMakesNoLine) {
    m_root.WriteFile(kLines,
                     "A,0.0000,0.0000,10.0000,00000000,B,100.0000,0.0000,11.0000,00000000,1000.0000\r\n"
                     "F,1e308,0,10,00000000,G,100,0,11,00000000,1000\r\n");
    const int fields[] = {EditIds::IDC_START_X, EditIds::IDC_START_Y, EditIds::IDC_START_H,
                          EditIds::IDC_END_X,   EditIds::IDC_END_Y,   EditIds::IDC_END_H,
                          EditIds::IDC_MILEAGE};
    ModalDriver driver;
    std::vector<CString> opening, typing;
    driver.When(Ids::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineStakeoutDlg &>(dlg);
        driver.When(LibIds::IDD, [&](CDialog &lib) {
            for (const auto &box : m_boxes->Shown())
                opening.push_back(box.text);
            m_boxes->Clear();
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(LibIds::IDC_LIST));
            ASSERT_EQ(list->GetItemCount(), 1);
            driver.When(EditIds::IDD_ADD, [&](CDialog &add) {
                TypeText(add, EditIds::IDC_START_NAME, L"C");
                TypeText(add, EditIds::IDC_END_NAME, L"D");
                for (int bad : fields) {
                    for (int id : fields)
                        TypeText(add, id, L"5");
                    TypeText(add, bad, L"-1e308");
                    Click(add, IDOK); // refused: the dialog stays
                }
                for (const auto &box : m_boxes->Shown())
                    typing.push_back(box.text);
                for (int id : fields)
                    TypeText(add, id, L"5");
                TypeText(add, EditIds::IDC_END_X, L"35");
                Click(add, IDOK);
            });
            Click(lib, LibIds::IDC_ADD);
            ASSERT_EQ(list->GetItemCount(), 2);
            ASSERT_TRUE(ChooseItem(lib, LibIds::IDC_LIST, 1));
            Click(lib, IDOK);
        });
        Click(dlg, Ids::IDC_LIBRARY);
        EXPECT_EQ(screen.Lines().size(), 2u);
        EXPECT_EQ(screen.LineIndex(), 1);
        Click(dlg, Ids::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_STAKEOUT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(opening, std::vector<CString>{L"文件第2行格式错误,未读入!"});
    EXPECT_EQ(typing, std::vector<CString>(std::size(fields), L"请输入一个数字。"));
    EXPECT_EQ(m_root.ReadFile(kLines),
              "A,0.0000,0.0000,10.0000,00000000,B,100.0000,0.0000,11.0000,00000000,1000.0000\r\n"
              "C,5.0000,5.0000,5.0000,00000000,D,35.0000,5.0000,5.0000,00000000,5.0000\r\n"
              "F,1e308,0,10,00000000,G,100,0,11,00000000,1000\r\n");
}

} // namespace line_stakeout_test
} // namespace
