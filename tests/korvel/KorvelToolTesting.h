// What the tests of Korvel's tools share: a dialog lies whole on the 320 x 240 screen, and the job on a
// grid PROJ can reproduce.
#pragma once

#include "korvel/frame/CMainFrame.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/DialogTemplate.h"

#include <gtest/gtest.h>

namespace korvel_test {

// The dialog's template controls fit in its client area, and a dialog not shown maximised lies on the
// screen with its caption.
inline void ExpectWholeOnScreen(CWnd &wnd, UINT templateId) {
    const platform::DialogTemplate *t = platform::DialogResources::Find(templateId);
    ASSERT_NE(t, nullptr) << templateId;
    const CSize screen = platform::DeviceScreen::Size();
    CRect client;
    wnd.GetClientRect(&client);
    const CRect needed = platform::DialogResources::ToPixels(0, 0, t->cx, t->cy);
    EXPECT_TRUE(needed.Width() <= client.Width() && needed.Height() <= client.Height())
        << templateId << ": needs " << needed.Width() << " x " << needed.Height() << ", has "
        << client.Width() << " x " << client.Height();
    EXPECT_TRUE(client.Width() <= screen.cx && client.Height() <= screen.cy) << templateId;
    if (client.Width() == screen.cx) // shown maximised: the client area is the screen below the caption
        return;
    CRect r;
    wnd.GetWindowRect(&r);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.cx && r.bottom <= screen.cy)
        << templateId << ": " << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
}

// The job's grid: Gauss-Krueger at 114° on Krassovsky (false easting 500 km), no datum parameters.
inline void UseKrassovskyGridAt114(CMainFrame &frame) {
    korvel::CCoordSysParam &p = frame.m_coordParam;
    p.nTouYin = 0;
    p.szdCenter = 114.0;
    p.szlTx = 0;
    p.szlTy = 500000;
    p.szdTk = 1.0;
    p.szdDa = 6378245.0;
    p.szdDf = 298.3;
    frame.ApplyCoordSysParams();
}

} // namespace korvel_test
