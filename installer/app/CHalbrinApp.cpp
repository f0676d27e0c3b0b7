#include "installer/app/CHalbrinApp.h"

#include "installer/app/CHalbrinDlg.h"
#include "installer/app/InstallThread.h"
#include "installer/res/HalbrinResources.h"
#include "platform/MessageBox.h"
#include "platform/ui/DeviceScreen.h"

// The desktop the installer's window is placed on (and its opening animation spans).
constexpr int kDesktopWidth = 800;
constexpr int kDesktopHeight = 600;

CHalbrinApp::CHalbrinApp() : CWinApp(L"Halbrin") {}

BOOL CHalbrinApp::InitInstance() {
    halbrin::RegisterResources();
    platform::SetAppMessageCaption(m_pszAppName);
    platform::DeviceScreen::SetSize(kDesktopWidth, kDesktopHeight);
    CColourLabel::SetProgramFlavour(ColourLabelFlavour::Desktop);
    RemoveInterruptedCopies();
    CHalbrinDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    g_copyProgress.state = COPY_IDLE;
    return FALSE;
}
