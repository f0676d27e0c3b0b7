// Taps a command's button on the main frame's tool bars as the stylus does.
#pragma once

#include "platform/testing/ui/WindowTesting.h"
#include "quarno/shell/CMainFrame.h"

// False when no bar has the button.
inline bool TapToolBarButton(CMainFrame &frame, UINT id) {
    CToolBar *bars[] = {&frame.GetDrawBar(), &frame.GetEditBar(), &frame.GetCommandBar(),
                        &frame.GetOperationBar()};
    for (CToolBar *bar : bars) {
        for (int i = 0; i < bar->GetCount(); ++i) {
            if (bar->GetItemID(i) != id)
                continue;
            frame.UpdateControlBars();
            CRect r;
            bar->GetItemRect(i, &r);
            bar->ClientToScreen(&r);
            frame.ScreenToClient(&r);
            platform::testing::TapAt(frame, r.CenterPoint());
            return true;
        }
    }
    return false;
}
