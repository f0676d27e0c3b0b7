// Quarno started inside a benchmark's process as its program tests start it: offscreen, on a temporary
// device root, with a receiver port and message boxes answered by script. Closed, unsaved changes
// discarded, when the object goes.
#pragma once

#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/QtUiRuntime.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"

#include <functional>
#include <memory>

namespace bench {

struct RunningQuarno {
    platform::QtUiRuntime runtime;
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair receiverPort;
    platform::testing::ScriptedMessageBox boxes;
    std::unique_ptr<CQuarnoApp> app;
    CMainFrame *frame = nullptr;
    CQuarnoDoc *doc = nullptr;
    CQuarnoView *view = nullptr;

    // prepare, when given, writes onto the device root before the program starts.
    explicit RunningQuarno(const std::function<void(platform::testing::TempDeviceRoot &)> &prepare = {}) {
        platform::testing::EnsureOffscreenApp();
        receiverPort.MapAs(1);
        if (prepare)
            prepare(root);
        app = std::make_unique<CQuarnoApp>();
        platform::AppOptions options;
        options.showSplash = false;
        app->SetOptions(options);
        app->InstallKeyTranslation();
        if (!app->InitInstance())
            return;
        frame = dynamic_cast<CMainFrame *>(app->m_pMainWnd);
        doc = dynamic_cast<CQuarnoDoc *>(frame->GetActiveDocument());
        view = dynamic_cast<CQuarnoView *>(frame->GetActiveView());
    }
    ~RunningQuarno() {
        if (frame && frame->GetSafeHwnd()) {
            boxes.Answer(IDNO);
            boxes.Answer(IDYES);
            frame->SendMessage(WM_CLOSE);
        }
        if (app)
            app->ExitInstance();
    }
    RunningQuarno(const RunningQuarno &) = delete;
    RunningQuarno &operator=(const RunningQuarno &) = delete;
    bool Started() const { return doc != nullptr; }
};

} // namespace bench
