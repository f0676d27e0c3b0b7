// The README's run as scripts/run-quarno makes it: the demo job of scripts/demo/quarno on a new device
// root and the simulator started with the script's capture, identification and data-link module. The
// live position is PROJ's grid of the receiver's position on the job's 3-degree zone, a stored point is
// labelled on the map, and every receiver dialog of the menu opens.
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"
#include "receiver/ui/ReceiverSetupTexts.h"
#include "tests/quarno_e2e_program/ProjGrid.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <Qt>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace {

// What scripts/run-quarno gives the simulator: the value of NAME='...' or NAME=..., and the capture.
struct RunScript {
    std::string ident, module, capture;
};

RunScript ReadRunScript() {
    std::ifstream in(std::string(QUARNO_SOURCE_DIR) + "/scripts/run-quarno");
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    RunScript run;
    std::smatch m;
    if (std::regex_search(script, m, std::regex("SIM_IDENT='([^']*)'")))
        run.ident = m[1];
    if (std::regex_search(script, m, std::regex("SIM_MODULE=([a-z]+)")))
        run.module = m[1];
    if (std::regex_search(script, m, std::regex("run-program\" quarno ([^ ]+)")))
        run.capture = m[1];
    return run;
}

class ReadmeRun : public quarno_test::QuarnoProgram {
protected:
    // The demo job on the new device root, the simulator on the receiver port as the script starts it.
    void PrepareRoot() override {
        std::filesystem::copy(QUARNO_DEMO_ROOT, m_root.Path(), std::filesystem::copy_options::recursive);
        const RunScript run = ReadRunScript();
        ASSERT_FALSE(run.ident.empty());
        ASSERT_EQ(run.module, "radio");
        receiversim::SimOptions options;
        ASSERT_TRUE(receiversim::LoadCapture(std::string(QUARNO_SOURCE_DIR) + "/" + run.capture,
                                             options.captureLines));
        options.identLine = run.ident;
        options.module = receiversim::ModuleKind::Radio;
        options.loop = true;
        options.baud = 115200;
        m_sim = std::make_unique<receiversim::CReceiverSim>(m_receiverPort.PeerFd(), options);
        m_sim->Start();
    }

    void TearDown() override {
        m_boxes.Answer(IDYES); // save the map
        QuarnoProgram::TearDown();
        if (m_sim)
            m_sim->Stop();
        g_surveyPoints.SetSize(0);
    }

    // The receiver has said what it is and a position is shown.
    void WaitForTheReceiver() {
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return m_view->HasValidFix() && m_view->GetSolution().dX > 1.0 &&
                       m_doc->m_strReceiverType == L"R500H0820T4800";
            },
            30000));
    }

    CString BarText(UINT id) {
        CString text;
        m_frame->GetInfoBar().GetDlgItemText(int(id), text);
        return text.Trim();
    }

    platform::testing::ScriptedMessageBox m_boxes;
    std::unique_ptr<receiversim::CReceiverSim> m_sim;
};

} // namespace

TEST_F(ReadmeRun, TheDemoJobShowsPROJsGridOnItsZoneAndLabelsAStoredPoint) {
    ASSERT_NO_FATAL_FAILURE(WaitForTheReceiver());
    EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdCenter, 117.0);
    const CGnssSolution shown = m_view->GetSolution();
    EXPECT_NEAR(shown.dLat, 39.9, 0.01);
    EXPECT_NEAR(SignedLongitude(shown), 117.05, 0.01);
    double east = 0.0, north = 0.0;
    ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, SignedLongitude(shown), shown.dLat, &east, &north));
    EXPECT_NEAR(std::wcstod(BarText(IDC_INFO_X).GetString(), nullptr), north, 0.002);
    EXPECT_NEAR(std::wcstod(BarText(IDC_INFO_Y).GetString(), nullptr), east, 0.002);

    // A point stored with 'A' is labelled with its name on the map (the demo's display setting).
    for (int i = 0; i < 4; ++i)
        m_boxes.Answer(IDYES);
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_STORE, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(g_nPointLabelMode, 4);

    // A second start of the same device root: the job, its display setting and the point are there.
    const CString name = g_surveyPoints[0].name;
    m_boxes.Answer(IDYES); // save the map
    Quit();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WaitForTheReceiver());
    EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdCenter, 117.0);
    EXPECT_EQ(g_nPointLabelMode, 4);
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(g_surveyPoints[0].name, name);
}

TEST_F(ReadmeRun, EveryReceiverDialogOfTheMenuOpens) {
    ASSERT_NO_FATAL_FAILURE(WaitForTheReceiver());
    const UINT commands[] = {ID_RECEIVER_SETTINGS, ID_ROVER_SETTINGS,       ID_ELEVATION_MASK,
                             ID_TIME_ZONE,         ID_ROVER_ANTENNA_HEIGHT, ID_RADIO_SETTINGS};
    for (UINT command : commands) {
        platform::testing::ModalDriver driver; // each dialog is cancelled as it opens
        m_boxes.Clear();
        EXPECT_TRUE(ChooseFromMenu(command)) << command;
        platform::testing::ProcessEvents();
        EXPECT_FALSE(driver.Opened().empty()) << "command " << command << " opened no dialog";
        for (const auto &box : m_boxes.Shown())
            EXPECT_NE(box.text, CString(setuptext::kWrongType)) << command;
    }
}
