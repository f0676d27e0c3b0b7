// A device context on the screen, in device-screen coordinates (those of GetWindowRect). A program on
// this host cannot draw over other programs, so the screen it reaches is what lies under one of its own
// windows: while the DC lives, a picture of that window is laid over it and the drawing goes onto that
// picture; drawing elsewhere on the screen is clipped away. Flush shows the drawing at once, for callers
// that keep the event loop waiting (animations). The window looks as before when the DC goes.
#pragma once

#include "platform/ui/CDC.h"

#include <memory>

class CWnd;

class CScreenDC : public CDC {
public:
    explicit CScreenDC(CWnd *over);
    ~CScreenDC() override;
    void Flush();

private:
    struct Overlay;
    std::unique_ptr<Overlay> m_overlay;
};
