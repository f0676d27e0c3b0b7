#include "korvel/app/CKorvelApp.h"

#include "common/ui/CSplashWindow.h"
#include "common/ui/CommonDialogs.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/app/CKorvelDoc.h"
#include "korvel/coordsys/CCoordConvertToolDlg.h"
#include "korvel/coordsys/CCoordSysDlgs.h"
#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/coordsys/CPointFilterDlg.h"
#include "korvel/coordsys/CalibWizardTemplates.h"
#include "korvel/coordsys/KorvelCalculators.h"
#include "korvel/coordsys/KorvelControlPoints.h"
#include "korvel/coordsys/KorvelCoordTools.h"
#include "korvel/coordsys/KorvelParamCalc.h"
#include "korvel/coordsys/KorvelParamEntry.h"
#include "korvel/coordsys/KorvelSolveParam.h"
#include "korvel/frame/CFrmGraphView.h"
#include "korvel/frame/CNewJobDlg.h"
#include "korvel/frame/CParamSourceDlg.h"
#include "korvel/frame/CWarnTipDlgs.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/link/CDataVerifyDlg.h"
#include "korvel/link/CGprsModuleDlg.h"
#include "korvel/link/CRadioDlg.h"
#include "korvel/link/KorvelReceiverSettingDlgs.h"
#include "korvel/output/CBlhOutputDlg.h"
#include "korvel/output/CPointViewDlg.h"
#include "korvel/output/CRecordEditDlg.h"
#include "korvel/output/CResultOutputDlg.h"
#include "korvel/record/CKorvelOffsetStoreDlg.h"
#include "korvel/record/CPlainPointStoreDlg.h"
#include "korvel/record/CStorageDlgs.h"
#include "korvel/res/KorvelPictures.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelResources.h"
#include "korvel/screen/LandscapeDialogs.h"
#include "korvel/stakeout/CAreaCalcDlg.h"
#include "korvel/stakeout/CMiniGraphDlg.h"
#include "korvel/stakeout/StakeoutTemplates.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileAppend.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Shortcut.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CRuntimeClass.h"
#include "platform/ui/DeviceScreen.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "receiver/ui/ReceiverInfoDialogs.h"

// The shared point-storage templates (points/ui/CPointStoreDlg.h, whose control names Korvel's plain-point
// dialog uses too): the automatic-storage dialog among them.
void RegisterPointStoreDialogs();

namespace {

constexpr int KorvelScreenWidth = 320;
constexpr int KorvelScreenHeight = 240;
constexpr UINT RecentFileCount = 4;
constexpr UINT SplashMs = 2000;

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd *parent) : CDialog(IDD_ABOUTBOX, parent) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_ABOUT_VERSION, CMainFrame::VersionText);
        return TRUE;
    }
};

CString Text(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The handheld desktop's shortcuts: the program's (to its copy in the storage root's setup folder) and the
// connection to a PC (copied from the programs menu); each only when the desktop has none yet.
void MakeDesktopShortcuts(const CString &storageRoot) {
    const CString desktop = L"\\windows\\" + Text(IDS_DESKTOP);
    // A handheld without that desktop gets no shortcut.
    if (Text(IDS_DESKTOP).IsEmpty() || !platform::FolderExists(desktop))
        return;
    const CString program = desktop + L"\\" + Text(IDS_SHORTCUT_NAME);
    if (!platform::FileExists(program))
        SHCreateShortcut(program, storageRoot + L"\\setup\\Korvel1.0.exe");
    const CString connect = desktop + L"\\" + Text(IDS_CONNECT_SHORTCUT);
    if (!platform::FileExists(connect))
        ::CopyFile(L"\\windows\\" + Text(IDS_PROGRAMS) + L"\\" + Text(IDS_COMMUNICATION) + L"\\" +
                       Text(IDS_CONNECT_SHORTCUT),
                   connect, FALSE);
}

// The programs menu loses its Obex tool shortcut at every start.
void RemoveObexShortcut() {
    const CString obex = L"\\windows\\" + Text(IDS_PROGRAMS) + L"\\" + Text(IDS_COMMUNICATION) + L"\\" +
                         Text(IDS_OBEX_SHORTCUT);
    if (platform::FileExists(obex))
        ::DeleteFile(obex);
}

// What saves cut short by a crash or a power loss left behind goes, and a point whose store was cut short
// is taken back from the files that have it. It walks the whole card, so it runs once the window is on the
// screen, and before the job is opened or anything is saved (no other instance can be saving: the device
// root is this one's).
void FinishInterruptedSaves(const CString &storageRoot) {
    platform::FinishInterruptedAppends(storageRoot);
    // Only this program's own folders: the storage root, which holds the system file, and the jobs below
    // "Jobs". The setup folder beside them is the installer's, and a temporary there may be its copy in
    // progress.
    using platform::AtomicFileWriter;
    AtomicFileWriter::RemoveStaleTemporaries(storageRoot, AtomicFileWriter::Depth::FolderOnly);
    AtomicFileWriter::RemoveStaleTemporaries(storageRoot + L"\\Jobs");
}

} // namespace

BEGIN_MESSAGE_MAP(CKorvelApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

CKorvelApp::CKorvelApp() : CWinApp(L"Korvel") {}

BOOL CKorvelApp::InitInstance() {
    korvel::RegisterResources();
    RegisterStoreDialogs();
    RegisterNewJobDialog();
    RegisterPointFilterDialog();
    RegisterAreaCalcDialog();
    RegisterCoordConvertToolDialog();
    RegisterRadioDialog();
    RegisterReceiverSettingDialogs();
    RegisterGprsModuleDialog();
    RegisterWarnTipDialogs();
    RegisterParamEntryDialogs();
    RegisterKorvelParamEntryDialogs();
    RegisterCoordSysDialogs();
    RegisterKorvelParamViewDialogs();
    RegisterStorageDialogs();
    RegisterKorvelWizardDialogs();
    RegisterKorvelCalibDialogs();
    RegisterReceiverInfoDialogs();
    RegisterSolveParamDialogs();
    RegisterKorvelSolveParamDialogs();
    RegisterPointLibraryDialogs();
    RegisterKorvelCoordLibraryDialog();
    RegisterKorvelGeoLibraryDialogs();
    RegisterKorvelCalcDialogs();
    RegisterKorvelParamCalcDialogs();
    RegisterKorvelCoordToolDialogs();
    RegisterKorvelControlPointDialogs();
    RegisterPointStoreDialogs();
    RegisterKorvelOffsetStoreDialog(); // after the shared template of the same number
    RegisterMainFormTemplate();
    RegisterMiniGraphDialog();
    RegisterStakeoutDialogs();
    RegisterLineSurveyDialogs();
    RegisterParamSourceDialog();
    RegisterResultOutputDialog();
    RegisterBlhOutputDialog();
    RegisterDataVerifyDialog();
    RegisterPointViewDialog();
    RegisterRecordEditDialog();
    RegisterLandscapeDialogs(); // after the shared templates it replaces
    korvel::RegisterPictures();
    CSplashWindow::SetPicture(IDB_SPLASH, SplashMs);
    CCoordTransform::SetProgramFlavour(ProjectionFlavour::Korvel);
    common::SetFileDialogFlavour(common::KorvelFileDialogs());
    common::RegisterFileDialogTemplates(common::KorvelFileDialogs());
    platform::DeviceScreen::SetSize(KorvelScreenWidth, KorvelScreenHeight);
    platform::SetAppMessageCaption(L"Korvel");

    if (!ClaimSingleInstance(L"korvel"))
        return FALSE;
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(RecentFileCount);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    CSplashWindow::EnableSplash(cmdInfo.m_bShowSplash);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CKorvelDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CFrmGraphView)));
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    auto *frame = dynamic_cast<CMainFrame *>(m_pMainWnd);
    if (!frame)
        return FALSE;
    MakeDesktopShortcuts(frame->GetStorageRoot());
    RemoveObexShortcut();
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    frame->ActivateFrame(SW_SHOW);
    FinishInterruptedSaves(frame->GetStorageRoot());
    frame->StartUp();
    return TRUE;
}

void CKorvelApp::OnAppAbout() {
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}
