// The whole program started in this process on the offscreen platform, for the program tests: a fresh
// device root, a pseudo-terminal as the receiver port, CQuarnoApp::InitInstance as main runs it; closed
// with Yes to the closing questions.
#pragma once

#include "common/CProfileFile.h"
#include "common/ui/CColourPicker.h"
#include "common/ui/CColourPickerPopup.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/QtUiRuntime.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "tests/MenuRoad.h"
#include "tests/ReceiverLineFramings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace quarno_test {

// The stylus on a colour picker's face: the popup of colour cells it opens, null when none opened.
inline CColourPickerPopup *TapColourPicker(CColourPicker &picker) {
    CRect face;
    picker.GetClientRect(&face);
    platform::testing::TapAt(picker, face.CenterPoint());
    return picker.Popup();
}

class QuarnoProgram : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        // The receiver port of a new job (COM1) is a pseudo-terminal with no receiver behind it, so the
        // link opens it quietly instead of reporting a missing port.
        m_receiverPort.MapAs(1);
        PrepareRoot();
        Start();
    }

    // Files a test puts on the device root before the first start.
    virtual void PrepareRoot() {}

    // Started as with --nosplash unless a test says otherwise.
    bool m_showSplash = false;

    // Starts the program on the fixture's device root, as a surveyor starts it again after quitting.
    void Start() {
        m_app = std::make_unique<CQuarnoApp>();
        platform::AppOptions options;
        options.showSplash = m_showSplash;
        m_app->SetOptions(options);
        m_app->InstallKeyTranslation();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame *>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_doc = dynamic_cast<CQuarnoDoc *>(m_frame->GetActiveDocument());
        m_view = dynamic_cast<CQuarnoView *>(m_frame->GetActiveView());
        ASSERT_NE(m_doc, nullptr);
        ASSERT_NE(m_view, nullptr);
    }

    void TearDown() override { Quit(); }

    // The "[System Par]" record as the job's ".ini" on disk holds it (read as the next start reads it).
    CSystemParam StoredSystemParam() {
        CProfileFile profile;
        CSystemParam param;
        EXPECT_TRUE(profile.LoadSystemPar(m_doc->m_strJobFolder, m_doc->m_strIniFile, param));
        return param;
    }
    // The bytes of the job's ".ini" on the device root (empty when missing).
    std::string IniOnDisk() {
        std::string relative = platform::ToUtf8((m_doc->m_strJobFolder + m_doc->m_strIniFile).GetString());
        std::replace(relative.begin(), relative.end(), '\\', '/');
        return m_root.ReadFile(relative.substr(relative.find_first_not_of('/')));
    }

    // Ends the program: the close questions answered Yes when the window is still there.
    void Quit() {
        if (!m_app)
            return;
        if (m_frame && m_frame->GetSafeHwnd()) {
            platform::testing::ScriptedMessageBox boxes;
            boxes.Answer(IDYES);
            boxes.Answer(IDYES);
            // The frame's wait after closing the receiver port passes at once.
            platform::testing::FakeClock clock;
            m_frame->SendMessage(WM_CLOSE);
        }
        m_app->ExitInstance();
        m_app.reset();
        m_frame = nullptr;
        m_doc = nullptr;
        m_view = nullptr;
    }

    // The command chosen from the command bar's menus with the stylus and the menu keys.
    bool ChooseFromMenu(UINT command) {
        return menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, command);
    }
    // The command's button tapped on the tool bar or command bar that shows it.
    bool TapBarButton(UINT command) {
        return menu_road::TapBarButton(*m_frame,
                                       {&m_frame->GetOperationBar(), &m_frame->GetDrawBar(),
                                        &m_frame->GetEditBar(), &m_frame->GetReceiverBar(),
                                        &m_frame->GetCommandBar()},
                                       command);
    }

    // The command from the menus when they hold it, else from its button.
    bool ChooseCommand(UINT command) {
        std::vector<const platform::MenuItemTemplate *> way;
        const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(IDR_MAINFRAME);
        return menu && menu_road::FindWay(menu->items, command, way) ? ChooseFromMenu(command)
                                                                     : TapBarButton(command);
    }

    // The receiver on the job's port reports a fixed RTK position near 113.25° E until the view shows it;
    // the job's central meridian is first set to that zone's (114°), as a surveyor sets it before storing.
    void WaitForFix() {
        m_doc->m_coordParam.szdCenter = 114.0;
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(
                    "$GPGGA,021505.25,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,"
                    "1.0,0001*63\r\n");
                platform::testing::ProcessEvents();
                return m_view->HasValidFix();
            },
            20000));
        m_doc->m_nPositionAge = 0;
    }

    // The receiver sends the text, then an epoch without a fix one second after the last such epoch;
    // returns once the program has taken that epoch, so the text before it has been handled too. The
    // position kept stays what it was.
    void SendThenAnEpoch(const std::string &text) {
        const int t = 2 * 3600 + 16 * 60 + ++m_epochsSent; // UTC seconds of the day
        char body[128];
        std::snprintf(body, sizeof body,
                      "GPGGA,%02d%02d%02d.00,2330.0000000,N,11315.0000000,E,0,12,0.9,25.000,M,"
                      "-5.000,M,1.0,0001",
                      t / 3600, t / 60 % 60, t % 60);
        ASSERT_TRUE(m_receiverPort.Send(text + "\r\n" + receiver_framings::Sentence(body) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                const CGnssSolution &s = m_frame->GetDispatcher()->Solution();
                return s.nMinute == t / 60 % 60 && int(s.dSecond) == t % 60;
            },
            5000))
            << text;
    }

    // The receiver goes quiet: the positions still on their way are taken first, then five seconds of the
    // view's half-second ticks pass without one; the program then holds no current position ("无数据").
    void LetTheReceiverGoQuiet() {
        platform::testing::WaitUntil(
            [] {
                platform::testing::ProcessEvents();
                return false;
            },
            500);
        for (int tick = 0; tick < 10; ++tick)
            ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_POSITION_AGE));
        ASSERT_EQ(m_doc->m_bPositionLost, 1);
    }

    // As in the running program, what the receiver's reader thread hands to the program (its lines, its
    // questions to the document) runs on this thread when the event loop comes round, never on the reader
    // thread beside the test. Made before the message boxes below, which stay in front of its own.
    platform::QtUiRuntime m_runtime;
    platform::testing::TempDeviceRoot m_root;
    platform::testing::PtyPair m_receiverPort;
    int m_epochsSent = 0; // SendThenAnEpoch's epochs
    platform::testing::ScriptedMessageBox m_startBoxes;
    std::unique_ptr<CQuarnoApp> m_app;
    CMainFrame *m_frame = nullptr;
    CQuarnoDoc *m_doc = nullptr;
    CQuarnoView *m_view = nullptr;
};

} // namespace quarno_test
