// "移动站天线高" of the running program: the dialog shows the job's antenna height, kind and ground-height
// switch; what the surveyor enters is kept in the job's ".ini" (the vertical height worked out for a pole
// height: the pole offset 0.106 m plus the pole) and shown again after the program is started anew.
#include "common/CProfileFile.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CRoverAntHeightDlg.h"
#include "receiver/ui/CAntennaHeightDlg.h"
#include "tests/AntennaModelCases.h"
#include "tests/HandInput.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string_view>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TypeText;
using D = CRoverAntHeightDlg;

class RoverAntennaHeight : public quarno_test::QuarnoProgram {
protected:
    CSystemParam Stored() { return StoredSystemParam(); }
    static bool Checked(CDialog &dlg, int id) {
        return static_cast<CButton *>(dlg.GetDlgItem(id))->GetCheck() == BST_CHECKED;
    }
    // "移动站天线高": the kind chosen, the height typed, the ground height shown on the bar when asked, OK.
    void EnterHeight(int kind, const wchar_t *height, bool showGround = false) {
        ModalDriver driver;
        driver.When(D::IDD, [&](CDialog &dlg) {
            Click(dlg, kind);
            TypeText(dlg, D::IDC_HEIGHT, height);
            if (showGround && !Checked(dlg, D::IDC_SHOW_GROUND))
                Click(dlg, D::IDC_SHOW_GROUND);
            Click(dlg, IDOK);
        });
        ASSERT_TRUE(ChooseFromMenu(ID_ROVER_ANTENNA_HEIGHT));
        ASSERT_EQ(driver.Opened().size(), 1u);
    }
    // The program started anew, and the receiver of the case (none for the first) identified on the port.
    void StartWithReceiver(const AntennaModelCase &c) {
        Quit();
        Start();
        if (!*c.typeCode)
            return;
        ASSERT_TRUE(m_receiverPort.Send(AntennaModelIdentLine(c)));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return m_doc->m_strReceiverType == CString(c.typeCode); }, 5000));
    }
    static double Height(CDialog &dlg) {
        CString text;
        dlg.GetDlgItemText(D::IDC_HEIGHT, text);
        return std::wcstod(text.GetString(), nullptr);
    }
};

TEST_F(RoverAntennaHeight, ThePoleHeightIsKeptInTheJobAndShownAgainAfterARestart) {
    ModalDriver driver;
    ScriptedMessageBox boxes;
    driver.When(D::IDD, [&](CDialog &dlg) {
        TypeText(dlg, D::IDC_HEIGHT, L"两米");
        Click(dlg, IDOK);
        EXPECT_EQ(boxes.Shown().size(), 1u) << "text that is not a number is refused";
        TypeText(dlg, D::IDC_HEIGHT, L"2.000");
        Click(dlg, D::IDC_POLE);
        Click(dlg, D::IDC_SHOW_GROUND);
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(ChooseFromMenu(ID_ROVER_ANTENNA_HEIGHT));
    ASSERT_EQ(driver.Opened().size(), 1u);
    EXPECT_TRUE(driver.Unexpected().empty());
    const CSystemParam stored = Stored();
    EXPECT_EQ(stored.nAntHgtType, 2);
    EXPECT_DOUBLE_EQ(stored.szdSourceAntHgt, 2.0);
    EXPECT_NEAR(stored.szdRoverAntH, 2.106, 1e-9);
    EXPECT_EQ(stored.nUseAntHgt, 1);

    Quit();
    Start();
    ModalDriver again;
    again.When(D::IDD, [](CDialog &dlg) {
        EXPECT_EQ(Height(dlg), 2.0);
        EXPECT_TRUE(Checked(dlg, D::IDC_POLE));
        EXPECT_FALSE(Checked(dlg, D::IDC_VERTICAL));
        EXPECT_TRUE(Checked(dlg, D::IDC_SHOW_GROUND));
        Click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(ChooseFromMenu(ID_ROVER_ANTENNA_HEIGHT));
    EXPECT_EQ(again.Opened().size(), 1u);
}

// A slant and a pole height reduced with the constants of the receiver that identified itself on the
// port, the same as Korvel's for the same line (hand values in the table).
TEST_F(RoverAntennaHeight, SlantAndPoleHeightsFollowTheIdentifiedReceiver) {
    for (const AntennaModelCase &c : kAntennaModelCases) {
        SCOPED_TRACE(c.model);
        ASSERT_NO_FATAL_FAILURE(StartWithReceiver(c));
        const struct {
            int kind;
            const wchar_t *height;
            double vertical;
        } entries[] = {{D::IDC_SLANT, L"1.500", c.slant},
                       {D::IDC_POLE, L"2.000", c.pole},
                       {D::IDC_VERTICAL, L"1.234", 1.234}};
        for (const auto &e : entries) {
            ASSERT_NO_FATAL_FAILURE(EnterHeight(e.kind, e.height));
            // Quarno keeps the height unrounded; the table's are to the millimetre.
            EXPECT_NEAR(Stored().szdRoverAntH, e.vertical, 0.0005) << CString(e.height).GetString();
        }
    }
}

// A height entered before the receiver has identified itself (the program started, the pole or slant
// measured and typed) is reduced with the receiver's own constants once it has: the information bar's
// ground height is the antenna's less the vertical height of that receiver (the table's hand values), as
// the point stored there will be.
TEST_F(RoverAntennaHeight, AHeightEnteredBeforeTheReceiverIdentifiesIsReducedWithItsModel) {
    const struct {
        int kindCase; // index into kAntennaModelCases
        int kind;
        const wchar_t *height;
        bool pole;
    } rows[] = {{2, D::IDC_POLE, L"2.000", true},
                {4, D::IDC_SLANT, L"1.500", false},
                {5, D::IDC_POLE, L"2.000", true},
                {3, D::IDC_SLANT, L"1.500", false}};
    for (const auto &row : rows) {
        const AntennaModelCase &c = kAntennaModelCases[row.kindCase];
        SCOPED_TRACE(c.model);
        Quit();
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterHeight(row.kind, row.height, true)); // the bar shows the ground height
        ASSERT_EQ(m_doc->m_systemParam.nUseAntHgt, 1);

        // The same line as the model table's, on a board that reports positions by GGA.
        std::string ident = AntennaModelIdentLine(c);
        ident.replace(ident.find(",OEM-V,"), 7, ",ECLIPSE,");
        ASSERT_TRUE(m_receiverPort.Send(ident));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] { return m_doc->m_strReceiverType == CString(c.typeCode); }, 5000));
        ASSERT_NO_FATAL_FAILURE(WaitForFix());
        platform::testing::ProcessEvents();

        const double antenna = m_view->GetSolution().dH;
        CString shown;
        m_frame->GetInfoBar().GetDlgItem(IDC_INFO_H)->GetWindowText(shown);
        EXPECT_NEAR(std::wcstod(shown.Trim().GetString(), nullptr), antenna - (row.pole ? c.pole : c.slant),
                    0.0011)
            << CString(row.height).GetString();
    }
}

// 工具 → 天线高计算 after the receiver identified itself on the port: the tool names the receiver by its
// model as the identification worked it out (not by the type code the line carried), shows the antenna
// type code, and reduces a pole height with that model's constants (hand values in the table). A line of
// family 8 names no model.
TEST_F(RoverAntennaHeight, TheAntennaToolNamesTheIdentifiedModelAndReducesWithItsConstants) {
    for (const AntennaModelCase &c : kAntennaModelCases) {
        SCOPED_TRACE(c.model);
        ASSERT_NO_FATAL_FAILURE(StartWithReceiver(c));
        const std::string_view model(c.model);
        const CString named =
            model == "family 8" || model == "before identification" ? CString() : platform::FromUtf8(model);
        ModalDriver driver;
        CString receiver, antenna, vertical;
        driver.When(IDD_ANTENNA_HEIGHT, [&](CDialog &d) {
            d.GetDlgItemText(IDC_ANT_RECEIVER_TYPE, receiver);
            d.GetDlgItemText(IDC_ANT_ANTENNA_TYPE, antenna);
            EXPECT_TRUE(hand::TypeIntoControl(d, IDC_ANT_INPUT, L"2.000"));
            EXPECT_TRUE(hand::TapControl(d, IDC_ANT_POLE));
            EXPECT_TRUE(hand::TapControl(d, IDC_ANT_CALCULATE));
            d.GetDlgItemText(IDC_ANT_VERTICAL, vertical);
            EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
        });
        ASSERT_TRUE(hand::ChooseMenuItemByKeys(*m_frame, L"工具", L"天线高计算"));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_ANTENNA_HEIGHT});
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_EQ(receiver, named) << platform::ToUtf8(receiver.GetString());
        EXPECT_EQ(antenna, platform::FromUtf8(c.antenna));
        EXPECT_NEAR(std::wcstod(vertical.GetString(), nullptr), c.pole, 0.0005);
    }
}

} // namespace
