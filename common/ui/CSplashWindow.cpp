#include "common/ui/CSplashWindow.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/RunLater.h"
#include "platform/ui/WhenOnScreen.h"

namespace {
bool g_enabled = false;
UINT g_bitmapId = CSplashWindow::IDB_SPLASH;
UINT g_showMs = CSplashWindow::ShowMs;
CSplashWindow *g_instance = nullptr;
} // namespace

BEGIN_MESSAGE_MAP(CSplashWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

void CSplashWindow::EnableSplash(BOOL enable) {
    g_enabled = enable != FALSE;
}

void CSplashWindow::SetPicture(UINT bitmapId, UINT showMs) {
    g_bitmapId = bitmapId;
    g_showMs = showMs;
}

CSplashWindow *CSplashWindow::Instance() {
    return g_instance;
}

void CSplashWindow::ShowSplash(CWnd *mainWnd) {
    if (!g_enabled || g_instance)
        return;
    auto *splash = new CSplashWindow;
    g_instance = splash;
    if (splash->Create(mainWnd))
        splash->UpdateWindow();
    else
        delete splash;
}

CSplashWindow::~CSplashWindow() {
    if (g_instance == this)
        g_instance = nullptr;
}

BOOL CSplashWindow::Create(CWnd *mainWnd) {
    if (!m_bitmap.LoadBitmap(g_bitmapId))
        return FALSE;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    m_pMainWnd = mainWnd;
    // A window of its own that the frame owns: it stays above the frame, which is shown after it.
    return CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, bm.bmWidth, bm.bmHeight), mainWnd,
                    0);
}

int CSplashWindow::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    // Centred on the screen, not over the frame, which is still being made.
    const CSize screen = platform::DeviceScreen::Size();
    CRect place;
    GetWindowRect(&place);
    MoveWindow((screen.cx - place.Width()) / 2, (screen.cy - place.Height()) / 2, place.Width(),
               place.Height());
    // The picture's time counts from when it is on the screen: until the program's start lets the window
    // system show it, it is not seen, and a time counted from here would end soon after it first shows.
    // (Counted from here as well, so that a splash the window system never shows still goes.)
    SetTimer(TimerId, g_showMs);
    platform::WhenOnScreen(*this, [this] { SetTimer(TimerId, g_showMs); });
    return 0;
}

void CSplashWindow::OnPaint() {
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap *old = memory.SelectObject(&m_bitmap);
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CSplashWindow::OnTimer(UINT_PTR) {
    HideSplash();
}

void CSplashWindow::HideSplash() {
    if (m_hiding)
        return;
    m_hiding = true;
    DestroyWindow();
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->UpdateWindow();
    if (g_instance == this)
        g_instance = nullptr;
    platform::RunLater([this] { delete this; });
}
