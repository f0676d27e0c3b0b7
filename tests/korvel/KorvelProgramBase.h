// Korvel started in this process on the offscreen platform, for the program tests: a fresh device root,
// a pseudo-terminal as the receiver port, CKorvelApp::InitInstance as main runs it; closed at the end.
// This base knows the frame only, so a test may use headers whose resource names would clash with
// Korvel's resource header (KorvelProgram adds the main screen).
#pragma once

#include "korvel/app/CKorvelApp.h"
#include "korvel/frame/CMainFrame.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/QtUiRuntime.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvel_test {

class KorvelProgramBase : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        // The receiver's reader hands its bytes to the user-interface thread through the runtime's queue.
        m_runtime = std::make_unique<platform::QtUiRuntime>();
        // Message boxes answer from the script (installed after the runtime's own service).
        m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        // A new job's receiver port (preset 1: COM3) is a pseudo-terminal with no receiver behind it.
        m_receiverPort.MapAs(3);
        Start();
    }

    virtual void Start() {
        m_app = std::make_unique<CKorvelApp>();
        platform::AppOptions options;
        options.showSplash = false;
        m_app->SetOptions(options);
        m_app->InstallKeyTranslation();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame *>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
    }

    virtual void Close() {
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->SendMessage(WM_CLOSE);
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        m_frame = nullptr;
    }

    void TearDown() override {
        Close();
        m_boxes.reset();
        m_runtime.reset();
    }

    std::unique_ptr<platform::QtUiRuntime> m_runtime;
    platform::testing::TempDeviceRoot m_root;
    platform::testing::PtyPair m_receiverPort;
    std::unique_ptr<platform::testing::ScriptedMessageBox> m_boxes;
    std::unique_ptr<CKorvelApp> m_app;
    CMainFrame *m_frame = nullptr;
};

} // namespace korvel_test
