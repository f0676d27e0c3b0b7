// The splash window: bitmap 141 shown centred on the screen, in a popup of exactly its size, for about
// one second from when it is on the screen, while the main frame is created and after (a program may
// name its own bitmap and time). At most one
// exists; it deletes itself after its window is gone. A missing bitmap means no splash, without a message.
#pragma once

#include "common/ui/CommonResource.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CWnd.h"

class CSplashWindow : public CWnd, public SplashWindowIds {
public:
    static constexpr UINT_PTR TimerId = 1;
    static constexpr UINT ShowMs = 1000;

    static void EnableSplash(BOOL enable = TRUE);
    // The program's own picture and how long it shows, milliseconds.
    static void SetPicture(UINT bitmapId, UINT showMs);
    static void ShowSplash(CWnd *mainWnd);
    // The one splash showing now, or nullptr.
    static CSplashWindow *Instance();

    BOOL Create(CWnd *mainWnd);
    void HideSplash();
    ~CSplashWindow() override;

protected:
    CSplashWindow() = default;
    int OnCreate(LPCREATESTRUCT create);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
    CWnd *m_pMainWnd = nullptr;
    bool m_hiding = false;
};
