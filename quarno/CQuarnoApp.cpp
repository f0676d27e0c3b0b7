/*
 * Starts the program and answers its menu commands for opening a file and for the about box.
 * InitInstance first registers the dialogs' templates, then claims the single instance and clears
 * up after interrupted saves, and only then lets the shell command create document, frame and
 * view. With the window painted it loads the job into the document, applies it to the display and
 * starts the receiver. Both InitInstance and OnFileOpen reach the document through the main
 * window, so it can be found only once the frame exists.
 */
#include "quarno/CQuarnoApp.h"

#include "calc/ui/CalcDialogs.h"
#include "common/ui/CSplashWindow.h"
#include "common/ui/CommonDialogs.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CCalcParamDlgs.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "geodesy/ui/CPostProcDlgs.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "geodesy/ui/CoordToolDialogs.h"
#include "geodesy/ui/ParamToolDialogs.h"
#include "mapmodel/ui/CBackgroundDlg.h"
#include "mapmodel/ui/CLineAttrDlg.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileAppend.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMessageFilter.h"
#include "platform/ui/CRuntimeClass.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/DeviceServices.h"
#include "points/ui/CControlPointDlgs.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/CSurveyPointLibDlg.h"
#include "quarno/exchange/CFormatConvertDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/res/QuarnoResources.h"
#include "quarno/shell/BackgroundFileChooser.h"
#include "quarno/shell/CGraphParamDlg.h"
#include "quarno/shell/CJobDlgs.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CNaviTargetDlg.h"
#include "quarno/shell/CPlanLineParamDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/CRoverAntHeightDlg.h"
#include "quarno/shell/QuarnoStartup.h"
#include "quarno/view/CAreaMeasureDlg.h"
#include "quarno/view/CCoordInputDlg.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CSlopeDlg.h"
#include "quarno/view/DisplaySettingsDialogs.h"
#include "quarno/view/EntityPropDialogs.h"
#include "quarno/view/LayoutPointDialogs.h"
#include "quarno/view/MapEditDialogs.h"
#include "quarno/view/MeasureDialogs.h"
#include "receiver/ui/CAntennaHeightDlg.h"
#include "receiver/ui/CConnectSetupDlg.h"
#include "receiver/ui/CInstrumentSetupDlgs.h"
#include "receiver/ui/ReceiverInfoDialogs.h"

namespace {

// The document is made for the program folder, which the template's plain creation cannot pass.
const CRuntimeClass QuarnoDocClass{
    "CQuarnoDoc", []() -> CCmdTarget * { return new CQuarnoDoc(CQuarnoApp::ProgramFolder()); }};

// Pixels, upright: the screen that the dialog templates are laid out for.
constexpr int QuarnoScreenWidth = 240;
constexpr int QuarnoScreenHeight = 320;
constexpr UINT RecentFileCount = 4;

} // namespace

// A command without an entry here goes on to the map of CWinApp.
BEGIN_MESSAGE_MAP(CQuarnoApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CQuarnoApp::CQuarnoApp() : CWinApp(L"Quarno") {}

// A path without a drive letter, as Windows CE has them, ending in a backslash. It is a literal,
// so the pointer stays valid for the whole run.
const wchar_t *CQuarnoApp::ProgramFolder() {
    return L"\\Program Files\\Quarno\\";
}

BOOL CQuarnoApp::InitInstance() {
    // Templates come first: a dialog can be opened only after its template is registered, and the
    // steps from ProcessShellCommand on may already need one. A new dialog's registration belongs
    // in this block.
    quarno::RegisterResources();
    common_ui::RegisterCommonDialogs();
    common::RegisterFileDialogTemplates(common::QuarnoFileDialogs());
    RegisterPointStoreDialogs();
    RegisterSurveyPointLibDialogs();
    RegisterPointLibraryDialogs();
    RegisterControlPointDialogs();
    RegisterJobDialogs();
    RegisterAntennaHeightDialogs();
    RegisterCoordToolDialogs();
    RegisterCalcDialogs();
    RegisterParamToolDialogs();
    RegisterParamEntryDialogs();
    RegisterCalcParamDialogs();
    RegisterCalibWizardDialogs();
    RegisterParamWizardDialogs();
    RegisterSolveParamDialogs();
    RegisterPostProcDialogs();
    RegisterExchangeDialogs();
    RegisterReceiverInfoDialogs();
    RegisterConnectSetupDialogs();
    RegisterReceiverSetupDialogs();
    RegisterBackgroundDialog();
    RegisterNaviTargetDialog();
    RegisterPlanLineParamDialog();
    RegisterMapEditDialogs();
    RegisterEntityPropDialogs();
    RegisterDisplaySettingsDialogs();
    RegisterGraphParamDialog();
    RegisterLineAttrDialog();
    RegisterSlopeDialog();
    RegisterCoordInputDialog();
    RegisterRoverAntHeightDialog();
    RegisterMeasureDialogs();
    RegisterAreaMeasureDialog();
    RegisterLayoutPointDialogs();
    RegisterFeatureSurveyDialogs();
    InstallBackgroundFileChooser();
    platform::DeviceScreen::SetSize(QuarnoScreenWidth, QuarnoScreenHeight);
    // Set before the steps below that may show a message, so that their boxes carry the caption
    // too.
    platform::SetAppMessageCaption(L"Quarno");

    // Has to precede LoadStdProfileSettings, which reads the recent files from the place this key
    // sets.
    SetRegistryKey(L"Quarno 2.0");
    LoadStdProfileSettings(RecentFileCount);

    // FALSE ends the program before its message loop. The claim stands ahead of the clean-up,
    // which would otherwise take away the temporary files of an instance that is still saving.
    if (!ClaimSingleInstance(L"quarno"))
        return FALSE;
    // No other instance can be saving now: what saves cut short by a crash or a power loss left behind goes,
    // and a point whose store was cut short is taken back from the files that have it.
    platform::FinishInterruptedAppends(ProgramFolder());
    platform::AtomicFileWriter::RemoveStaleTemporaries(ProgramFolder());

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Set before ProcessShellCommand creates the frame; the same cmdInfo then serves both.
    CSplashWindow::EnableSplash(cmdInfo.m_bShowSplash);

    // The application owns the template from here on and deletes it at its end, as in MFC.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, &QuarnoDocClass, RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CQuarnoView)));
    // Creates the window: m_pMainWnd is of use only after this. With an empty command line the
    // default command is a new file.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    // The device's locale becomes Chinese (PRC); on the host these calls change nothing.
    SetThreadLocale(ProgramLocale);
    SetUserDefaultLCID(ProgramLocale);
    SetSystemDefaultLCID(ProgramLocale);
    // Posted, not sent, so the start does not wait for other programs' windows to answer.
    PostMessageBroadcast(HWND_BROADCAST, WM_WININICHANGE, 0, 1);

    // The window is on the screen, painted, before the job's files are read (a slow card, a large map):
    // the job then shows in it, and its messages stand over it.
    auto *frame = dynamic_cast<CFrameWnd *>(m_pMainWnd);
    if (frame) {
        frame->ShowWindow(SW_SHOW);
        // Paints at once. A paint message would otherwise wait for the message loop, which runs
        // only after InitInstance returns.
        frame->UpdateWindow();
    }
    PrepareDeviceDesktop(ProgramFolder());
    auto *mainFrame = dynamic_cast<CMainFrame *>(m_pMainWnd);
    // Null when the frame or document is of another class; the job and the receiver are then left
    // out and the program still starts.
    auto *doc = mainFrame ? dynamic_cast<CQuarnoDoc *>(mainFrame->GetActiveDocument()) : nullptr;
    if (doc) {
        // The order counts: the display is set from the document that has just been loaded, and
        // the receiver starts when both are done.
        LoadJobAtStartup(*doc);
        ApplyJobDisplay(*mainFrame, *doc);
        mainFrame->StartReceiver(*doc);
    }
    // The handle is looked at again because messages shown during loading let the window be closed
    // meanwhile.
    if (frame && frame->GetSafeHwnd())
        frame->ActivateFrame(SW_SHOW);
    return TRUE;
}

void CQuarnoApp::OnAppAbout() {
    CDialog about(IDD_ABOUTBOX, m_pMainWnd);
    about.DoModal();
}

void CQuarnoApp::OnFileOpen() {
    auto *frame = dynamic_cast<CMainFrame *>(m_pMainWnd);
    auto *doc = frame ? dynamic_cast<CQuarnoDoc *>(frame->GetActiveDocument()) : nullptr;
    CFileDialog dlg(TRUE, L"map", L"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                    L"Map Files (*.map)|*.map|All Files (*.*)|*.*||", m_pMainWnd);
    // A named variable, because lpstrInitialDir only points into its text and has to stay valid
    // until DoModal returns. Without a document the folder is empty.
    const CString folder = doc ? doc->m_strDataFolder : CString();
    dlg.m_ofn.lpstrInitialDir = folder;
    // Cancel leaves the open document as it is.
    if (dlg.DoModal() == IDOK)
        OpenDocumentFile(dlg.GetPathName());
}
