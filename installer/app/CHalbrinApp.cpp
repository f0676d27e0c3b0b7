/*
 * Prepares resources, message caption and screen size, then runs the whole program inside one
 * modal dialog. The resources come first because the dialog is built from them.
 */
#include "installer/app/CHalbrinApp.h"

#include "installer/app/CHalbrinDlg.h"
#include "installer/app/InstallThread.h"
#include "installer/res/HalbrinResources.h"
#include "platform/MessageBox.h"
#include "platform/ui/DeviceScreen.h"

CHalbrinApp::CHalbrinApp() : CWinApp(L"Halbrin") {}

BOOL CHalbrinApp::InitInstance() {
    halbrin::RegisterResources();
    platform::SetAppMessageCaption(m_pszAppName);
    // The desktop the installer's window is centred on (and its opening animation spans): the display.
    const CSize desktop = platform::DeviceScreen::DisplaySize();
    platform::DeviceScreen::SetSize(desktop.cx, desktop.cy);
    CColourLabel::SetProgramFlavour(ColourLabelFlavour::Desktop);
    RemoveInterruptedCopies();
    CHalbrinDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog is a local object, so the pointer must not outlive it.
    m_pMainWnd = nullptr;
    g_copyProgress.state = COPY_IDLE;
    // FALSE ends the program without entering a main message loop.
    return FALSE;
}
