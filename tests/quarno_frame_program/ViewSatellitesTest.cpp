// The main frame's "查看卫星图" command in the running program: the receiver information dialog opens
// with the key help on its last page, receives the frame's solutions while it is open, and is no longer
// the frame's information window once closed.
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/DeviceServices.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "receiver/ui/CReceiverInfoDlg.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

namespace {

CString Text(CDialog &page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

using ViewSatellites = quarno_test::QuarnoProgram;

TEST_F(ViewSatellites, MenuCommandOpensTheDialogThatFollowsTheFrameUntilClosed) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
        auto &dlg = static_cast<CReceiverInfoDlg &>(d);
        EXPECT_NE(m_frame->GetInfoWindow(), nullptr);
        CGnssSolution solution;
        solution.nSatUsed = 8;
        solution.nGlonassUsed = 5;
        solution.strStatus = L"固定解";
        m_frame->SendStatus(solution, 1); // as the frame's line dispatch hands on each solution
        EXPECT_EQ(Text(dlg.m_positionPage, IDC_POS_SATELLITES), L"8+5");
        EXPECT_EQ(Text(dlg.m_positionPage, IDC_POS_STATUS), L"固定解");
        EXPECT_EQ(Text(dlg.m_receiverPage, int(kInfoReceiverLineIds[0])), L"快捷键提示:");
        EXPECT_EQ(Text(dlg.m_receiverPage, int(kInfoReceiverLineIds[1])), L"按'0'GPS工具栏开关");
        EXPECT_EQ(Text(dlg.m_receiverPage, int(kInfoReceiverLineIds[14])),
                  L"按'E'电子平板开关"); // the last of fifteen lines
        platform::testing::Click(d, IDOK);
    });
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_SATELLITES, 0), 0);
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_RECEIVER_INFO});
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(m_frame->GetInfoWindow(), nullptr);
    m_frame->SendStatus(CGnssSolution(), 1); // goes nowhere
}

} // namespace
