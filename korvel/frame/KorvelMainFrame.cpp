#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/frame/CWarnTipDlgs.h"
#include "korvel/frame/FrameLibraryHosts.h"

#include "common/StartJobPath.h"
#include "common/ui/CSplashWindow.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/coordsys/CCoordConvertToolDlg.h"
#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/frame/FrameReceiverInfoHost.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/CAreaCalcDlg.h"
#include "korvel/stakeout/CLineStakeoutDlg.h"
#include "korvel/stakeout/CMiniGraphDlg.h"
#include "korvel/stakeout/CPointStakeoutDlg.h"
#include "korvel/stakeout/CTowerStakeoutDlg.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/HardwareKeys.h"
#include "points/ui/PointLibraryPick.h"
#include "receiver/ISerialOwner.h"

#include <cwchar>
#include <iterator>

CMainFrame *g_pMainFrame = nullptr;

namespace {

constexpr int CommandBarImages = 5;

// The storage root: the handheld's built-in storage when it has the folder, else its storage card.
constexpr const wchar_t *BuiltInStorage = L"\\系统存储器";
constexpr const wchar_t *CardStorage = L"\\SystemCF";
// What the start says when "kvsys.sys" names no job that can be opened as named.
constexpr const wchar_t *JobPathUnusable = L"kvsys.sys中的工程路径无法识别,已打开默认工程!";
constexpr const wchar_t *JobNotFound = L"未找到工程%s,已新建该工程!";
constexpr const wchar_t *SystemFileEmpty = L"kvsys.sys文件为空,已按默认设置打开默认工程!";
constexpr const wchar_t *ProjectFileDamaged = L"工程文件%s已损坏,工程暂用默认设置,原文件未改动,请检查!";
// A point file name in "kvsys.sys" that names no point file (cut short, a path, no ".xyh"); the name read
// and the job's own point file follow.
constexpr const wchar_t *PointFileUnusable = L"kvsys.sys中的点文件名\"%s\"无法识别,已改用工程的点文件%s!";

// A name with its last three characters replaced (the extension of "vemla.kvs" to "kva").
CString WithExtension(const CString &name, const wchar_t *extension) {
    if (name.GetLength() < 3)
        return name + extension;
    return name.Left(name.GetLength() - 3) + extension;
}

// A name that can be a point file of the job's data folder: a file name with the extension "xyh" and
// something before it; the point, line and record files are named after it.
bool IsPointFileName(const CString &name) {
    const int length = name.GetLength();
    if (length < 5 || name.Right(4).CompareNoCase(L".xyh") != 0)
        return false;
    for (int i = 0; i < length; ++i)
        if (std::wcschr(L"\\/:*?\"<>|", name[i]) || name[i] < L' ')
            return false;
    return true;
}

// A folder path without its trailing backslash.
CString WithoutBackslash(const CString &folder) {
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\')
        return folder.Left(folder.GetLength() - 1);
    return folder;
}

void CreateFolderWhenMissing(const CString &folder) {
    const CString path = WithoutBackslash(folder);
    if (!platform::FolderExists(path))
        ::CreateDirectory(path);
}

// Key translation of the graph screens: a key-down's virtual key to the program's key code.
struct KeyRow {
    UINT key;
    int code;
};
constexpr int RestartTrackingKeyCode = 132;
constexpr int DataVerifyKeyCode = 133;
constexpr KeyRow KeyDownTable[] = {
    {VK_LEFT, 'A'},
    {VK_DELETE, 'A'},
    {'A', 'A'},
    {VK_UP, 'B'},
    {VK_PRIOR, 'B'},
    {'B', 'B'},
    {VK_NEXT, 'C'},
    {'C', 'C'},
    {VK_RIGHT, 'D'},
    {VK_INSERT, 'D'},
    {'D', 'D'},
    {'S', 'S'},
    {'2', '2'},
    {VK_F2, '2'},
    {'3', '3'},
    {VK_F3, '3'},
    {'5', '5'},
    {VK_F5, '5'},
    {'6', '6'},
    {VK_F6, '6'},
    {'7', '7'},
    {VK_F7, '7'},
    {'8', '8'},
    {VK_F8, '8'},
    {'9', '9'},
    {VK_F9, '9'},
    {221, 221},
    {219, RestartTrackingKeyCode},
    {VK_DOWN, DataVerifyKeyCode},
};

} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_COMMAND(ID_CLOSE_MAIN, OnCloseMain)
ON_COMMAND(ID_TARGET_POINT, OnTargetPoint)
ON_COMMAND(ID_LINE_SURVEY, OnLineSurvey)
ON_COMMAND(ID_NEW_PROJECT, OnNewProject)
ON_COMMAND(ID_OPEN_PROJECT, OnOpenProject)
ON_COMMAND(ID_NEW_FILE, OnNewFile)
ON_COMMAND(ID_OPEN_FILE, OnOpenFile)
ON_COMMAND(ID_SOLVE_PARAMS, OnSolveParams)
ON_COMMAND(ID_CALIBRATION_WIZARD, OnCalibrationWizard)
ON_COMMAND(ID_COORD_LIBRARY, OnCoordLibrary)
ON_COMMAND(ID_GEODETIC_LIBRARY, OnGeodeticLibrary)
ON_COMMAND(ID_AREA_CALC, OnAreaCalc)
ON_COMMAND(ID_MINI_GRAPH, OnMiniGraph)
ON_COMMAND(ID_POINT_STAKEOUT, OnPointStakeout)
ON_COMMAND(ID_LINE_STAKEOUT, OnLineStakeout)
ON_COMMAND(ID_TOWER_STAKEOUT, OnTowerStakeout)
ON_COMMAND(ID_POST_PROCESS, OnPostProcess)
ON_COMMAND(ID_COORD_CONVERT, OnCoordConvert)
ON_COMMAND_RANGE(ID_INVERSE_CALC, ID_ANGLE_CALC, OnCalculator)
ON_COMMAND(ID_FOUR_PARAMS, OnCalcFourParams)
ON_COMMAND(ID_SEVEN_PARAMS, OnCalcSevenParams)
ON_COMMAND(ID_RESULT_OUTPUT, OnResultOutput)
ON_COMMAND(ID_BLH_OUTPUT, OnBlhOutput)
ON_COMMAND(ID_VIEW_POINTS, OnViewPoints)
ON_COMMAND(ID_DATA_VERIFY, ShowDataVerification)
ON_COMMAND(ID_RADIO_SETTINGS, OnRadioSettings)
ON_UPDATE_COMMAND_UI(ID_RADIO_SETTINGS, OnUpdateRadioSettings)
ON_COMMAND(ID_INSTRUMENT_SETTINGS, OnReceiverSettings)
ON_COMMAND(ID_COORD_SYSTEM, OnCoordSystem)
ON_COMMAND(ID_STORAGE_SETTINGS, OnStorageSettings)
ON_COMMAND(ID_ROVER_ANTENNA, OnRoverAntennaHeight)
ON_COMMAND(ID_CONNECT_RECEIVER, OnConnectReceiver)
ON_COMMAND(ID_RECEIVER_POWER_OFF, OnReceiverPowerOff)
ON_COMMAND(ID_ANTENNA_HEIGHT, OnAntennaHeightTool)
ON_COMMAND(ID_SYSTEM_INFO, OnSystemInfo)
ON_COMMAND(ID_SPACE_DISTANCE, OnSpaceDistance)
ON_COMMAND(ID_MAP_CONVERT, OnMapConvert)
ON_COMMAND(ID_ROVER_SETTINGS, OnRoverSettings)
ON_COMMAND(ID_CUTOFF_ANGLE, OnElevationMask)
ON_COMMAND(ID_TIME_ZONE, OnTimeZone)
ON_COMMAND(ID_VRS_MODE, OnVrsMode)
ON_UPDATE_COMMAND_UI(ID_VRS_MODE, OnUpdateVrsMode)
ON_MESSAGE(receiver::WM_SERIAL_DATA, OnSerialData)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() {
    g_pMainFrame = this;
    InstallScreenHost(this);
    m_strStorageRoot = ChooseStorageRoot();
    m_jobStore.SetCoordSysSource(&m_coordParam);
    m_jobStore.SetAutoStoreSwitch(&m_nAutoStore);
    m_jobStore.SetSystemParamSource(&m_systemParam);
    m_jobStore.SetStoreWindowSink([this](HWND window) { SetStoreWindow(window); });
    m_jobStore.SetPositionCurrent([this] { return PositionCurrent(); });
    m_jobStore.SetNamingKeeper([this] { KeepPointNaming(); });
    m_jobStore.SetGridToWgs84([this](double x, double y, double h, double &lat, double &lon, double &height) {
        double Brad = 0, Lrad = 0;
        if (!Wgs84OfGrid(x, y, h, Brad, Lrad, height))
            return false;
        lat = Brad * geodesy::kKorvelRadToDeg;
        lon = Lrad * geodesy::kKorvelRadToDeg;
        return true;
    });
    m_jobStore.SetLibraryPicker(
        [this](CWnd *parent, LibraryPickTexts &pick) { return PickCoordLibraryPoint(parent, pick); });
    m_jobStore.SetAntennaFigures(m_figures.dRadius, m_figures.dAntenna1, m_figures.dAntenna2);
    ResetReceiverState(TRUE);
}

CString CMainFrame::ChooseStorageRoot() {
    return platform::FolderExists(BuiltInStorage) ? BuiltInStorage : CardStorage;
}

CMainFrame::~CMainFrame() {
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
    if (ScreenHost() == this)
        InstallScreenHost(nullptr);
}

void CMainFrame::ShowRecordedPoints() {
    SendMessage(WM_COMMAND, ID_VIEW_POINTS);
}

bool CMainFrame::PickCoordLibraryPoint(CWnd *parent, LibraryPickTexts &pick) {
    FramePointLibraryHost host(*this);
    return PickFromCoordLibrary(host, parent, 0, pick);
}

std::unique_ptr<IReceiverInfoHost> CMainFrame::NewReceiverInfoHost() {
    return std::make_unique<FrameReceiverInfoHost>(*this);
}

int CMainFrame::OnCreate(LPCREATESTRUCT create) {
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    if (!m_wndCommandBar.Create(this, IDC_COMMANDBAR) || !m_wndCommandBar.InsertMenuBar(IDR_MAINFRAME))
        return -1;
    m_device.LedsOff();
    // The buttons beside the menu: images 1 to 4 of the strip (image 0 is not used).
    m_wndCommandBar.AddBitmap(IDB_COMMANDBAR, CommandBarImages);
    const UINT buttons[] = {ID_SOLVE_PARAMS, ID_CALIBRATION_WIZARD, ID_RESULT_OUTPUT, ID_APP_ABOUT};
    for (int i = 0; i < int(std::size(buttons)); ++i)
        m_wndCommandBar.AddButton(buttons[i], nullptr, i + 1);
    SetTimer(TIMER_RECEIVER_WATCH, ReceiverWatchMs);
    RecalcLayout();
    CSplashWindow::ShowSplash(this);
    return 0;
}

void CMainFrame::SetJobPaths(const CString &projectPath) {
    const int slash = projectPath.ReverseFind(L'\\');
    m_strJobFolder = projectPath.Left(slash + 1);
    m_strProjectFile = projectPath.Mid(slash + 1);
    m_strDataFolder = m_strJobFolder + L"data\\";
    m_strResultFolder = m_strJobFolder + L"result\\";
    m_strParamFile = WithExtension(m_strProjectFile, L"kva");
}

void CMainFrame::StartUp() {
    // A host's device root starts empty; the handheld always has its storage.
    CreateFolderWhenMissing(m_strStorageRoot);
    m_jobStore.SetProgramInfo(VersionText, m_strStorageRoot);
    m_jobStore.SetSystemFilePath(m_strStorageRoot + L"\\kvsys.sys");
    const bool jobNamedByFile = platform::FileExists(m_jobStore.GetSystemFilePath());
    // A file that names no job (empty, cut short, other bytes) leaves the path empty: the default job
    // opens, and the surveyor is told, so that no point goes into another job without a word.
    bool empty = false;
    if (!jobNamedByFile) {
        m_jobStore.DefaultSystem(m_systemFiles);
        m_jobStore.SaveSystem(m_systemFiles);
    } else if (std::string bytes;
               platform::ReadWholeFile(m_jobStore.GetSystemFilePath(), bytes) && bytes.empty()) {
        empty = true;
    } else {
        m_jobStore.LoadSystem(m_systemFiles);
    }
    bool told = false;
    // A path that names no project file cannot name a job: the default job stands in with its own point
    // file, nothing is made where the path points, the surveyor is told, and the file names the default
    // job from now on. So it is for a path no file of the device root can have (bytes not in code page 936
    // read as '?', a path out of the root), for one without a folder or without a "*.kvs" file name (a
    // file cut or damaged inside the path), and for a project file that is not there and that no new job
    // could have (in another job's folder, in a folder tree that is not there, in a folder not named after
    // it): a byte damaged inside the path never makes a job inside another or beside the real one.
    const bool usable = JudgeStartJobPath(m_systemFiles.szIniFile, L".kvs", m_strStorageRoot + L"\\Jobs\\") !=
                        StartJobPath::Unusable;
    if (!usable) {
        CSystemFiles defaults;
        m_jobStore.DefaultSystem(defaults);
        m_systemFiles.szIniFile = defaults.szIniFile;
        told = empty || jobNamedByFile;
        if (told) {
            m_systemFiles.szDataFile = defaults.szDataFile;
            platform::ShowMessageBox(empty ? SystemFileEmpty : JobPathUnusable, L"提示",
                                     MB_OK | MB_ICONINFORMATION);
        }
    }
    // A job named by the file and not there is made anew; the surveyor is told after it is made.
    // Something at the project file's place that is no file (a folder, a pipe) is a damaged job, not a
    // missing one: it is neither made anew nor written over.
    const bool projectDamaged = !platform::FileExists(m_systemFiles.szIniFile) &&
                                GetFileAttributes(m_systemFiles.szIniFile) != INVALID_FILE_ATTRIBUTES;
    const bool namedJobMissing =
        jobNamedByFile && !told && !projectDamaged && !platform::FileExists(m_systemFiles.szIniFile);
    SetJobPaths(m_systemFiles.szIniFile);
    // The point file is the job's own unless the file names another that can be one; a name cut short
    // would put the points into files of other names beside the job's.
    if (!IsPointFileName(m_systemFiles.szDataFile)) {
        const CString own = WithExtension(m_strProjectFile, L"xyh");
        if (jobNamedByFile && !empty && !m_systemFiles.szDataFile.IsEmpty()) {
            platform::ShowMessageBox(FormatString(PointFileUnusable, m_systemFiles.szDataFile, own), L"提示",
                                     MB_OK | MB_ICONWARNING);
            told = true;
        }
        m_systemFiles.szDataFile = own;
        // The file names the job's own point file from the close on, whatever else it could not say.
        m_jobStore.Profile().Hold(m_jobStore.GetSystemFilePath(), false);
    }
    m_strPointFile = m_systemFiles.szDataFile;
    // The path that named no job is not kept for the next start, whether or not this one ends in a close.
    if (!usable && jobNamedByFile && !empty)
        m_jobStore.SaveSystem(m_systemFiles);

    m_jobStore.SetDataFile(m_strDataFolder, m_strPointFile);
    m_jobStore.SetProjectFiles(m_strJobFolder + m_strParamFile, m_strJobFolder + m_strProjectFile);

    CreateFolderWhenMissing(m_strStorageRoot + L"\\Jobs");
    CreateFolderWhenMissing(m_strJobFolder);
    CreateFolderWhenMissing(m_strDataFolder);
    CreateFolderWhenMissing(m_strResultFolder);

    if (projectDamaged) {
        m_jobStore.DefaultSystemPar(m_systemParam);
        platform::ShowMessageBox(FormatString(ProjectFileDamaged, m_systemFiles.szIniFile), L"提示",
                                 MB_OK | MB_ICONINFORMATION);
    } else if (!platform::FileExists(m_jobStore.GetProjectFilePath())) {
        m_jobStore.DefaultSystemPar(m_systemParam);
        m_jobStore.SaveSystemPar(m_systemParam);
    } else {
        m_jobStore.OpenSystemPar(m_systemParam);
    }
    // The job's file is read over a new job's coordinate system: the ellipsoid, which the file keeps
    // without a default, stays a new job's when the file lacks it or holds one no entry takes.
    m_jobStore.DefaultCoordPar(m_coordParam);
    if (!m_jobStore.OpenCoordPar(m_coordParam)) {
        m_jobStore.DefaultCoordPar(m_coordParam);
        m_jobStore.SaveCoordPar(m_coordParam);
    }

    if (namedJobMissing) {
        CString folder = m_strJobFolder;
        folder.TrimRight(L'\\');
        platform::ShowMessageBox(FormatString(JobNotFound, folder), L"提示", MB_OK | MB_ICONINFORMATION);
    }

    m_parser.SetTimeZone(m_systemParam.nTimeZone);
    m_parser.SetFixLevel(m_systemParam.nFixLevel);
    ApplyCoordSysParams();
    TurnEarlierAxes();
    m_jobStore.LoadPointNaming(m_systemFiles.names, m_systemFiles.szLastSaveName, m_systemParam.szdRoverAntH,
                               1);
    m_jobStore.SetSessionStrings(m_systemParam.szAfterName, m_systemParam.szBeferName);
    RecalcLayout();
    UpdateTitle(true);
    LoadRecordFile();
    // The screen shows the window painted before the receiver's set-up (its pauses hold the program).
    UpdateWindow();
    StartReceiver(m_systemParam.nPort, m_systemParam.nComMode, m_systemParam.nInputCom,
                  m_systemParam.nComBaud);
}

void CMainFrame::UpdateTitle(bool atStart) {
    // The start builds the title from the program's name, "Korvel<vemla.xyh>"; a change of job or point
    // file from its own prefix, which has a blank before the bracket: "Korvel <line1.xyh>".
    CString prefix;
    if (atStart) {
        prefix.LoadString(IDS_APP_NAME);
        prefix += L"<";
    } else {
        prefix.LoadString(IDS_TITLE_PREFIX);
    }
    SetWindowText(prefix + m_strPointFile + L">");
}

void CMainFrame::ApplyCoordSysParams() {
    korvel::LoadTransform(m_transform, m_coordParam);
    korvel::LoadTransform(m_epochTransform, m_coordParam);
}

void CMainFrame::SetStoreWindow(HWND window) {
    m_hStoreWindow = window;
    m_bStoreFlag = window != nullptr;
}

void CMainFrame::SetVerifyWindow(HWND window) {
    m_hVerifyWindow = window;
    m_bVerifyFlag = window != nullptr;
}

int CMainFrame::TranslateKey(UINT message, UINT key) const {
    if (message == WM_KEYDOWN) {
        for (const KeyRow &row : KeyDownTable)
            if (row.key == key)
                return row.code;
        return 0;
    }
    if (message == WM_SYSKEYDOWN && key >= 'A' && key <= 'D')
        return int(key);
    return 0;
}

void CMainFrame::ResetReceiverState(BOOL full) {
    CReceiverState &s = m_state;
    s.nValid = 0;
    s.dPdop = s.dHdop = s.dVdop = 0.0;
    s.nGpsInView = s.nSatUsed = s.nGlonassInView = s.nGlonassUsed = 0;
    s.dLatSigma = s.dHgtSigma = 0.0;
    s.nDiffAge = 0;
    s.nSolution = 0;
    s.strSolution.Empty();
    s.dLat = s.dLon = s.dHgt = 0.0;
    s.dX = s.dY = s.dH = 0.0;
    s.dProjX = s.dProjY = s.dProjH = 0.0;
    s.dUndulation = 0.0;
    if (!full)
        return;
    s.strBaseType = L"RTCA";
    s.strBaseId = L"0000";
    s.dBaseLat = s.dBaseLon = s.dBaseHgt = 0.0;
    s.dBaseX = s.dBaseY = s.dBaseZ = 0.0;
    for (CString &text : s.strReceiverId)
        text.Empty();
    s.strBoardCode.Empty();
    s.strModelName.Empty();
}

void CMainFrame::ShowStatusText(CString text) {
    ResetReceiverState(FALSE);
    m_state.strSolution = text;
    if (CWnd *window = CWnd::FromHandle(m_hPositionWindow))
        window->SendMessage(WM_POSITION_UPDATE, reinterpret_cast<WPARAM>(&m_state), 0);
}

void CMainFrame::OnTimer(UINT_PTR id) {
    if (id == TIMER_POSITION_CURRENT) {
        CheckPositionCurrent();
        return;
    }
    if (id != TIMER_RECEIVER_WATCH)
        return;
    TickModuleCommand();
    WatchReceiver();
    CheckTips();
}

void CMainFrame::OnTargetPoint() {
    CReceiverState copy = m_state;
    copy.nValid = 1;
    m_jobStore.SetRecordOptions(m_systemParam.nSaveType, 2, 0, CString(), 0, 0.0, CString());
    CStoredPoint stored;
    if (m_jobStore.RecordPoint(copy, &stored))
        AppendRecord(stored.strName, stored.dX, stored.dY, stored.dH, stored.strCode);
}

void CMainFrame::OnAreaCalc() {
    CAreaCalcDlg dlg(m_strDataFolder, m_strStorageRoot, this);
    dlg.DoModal();
}

void CMainFrame::OnCoordConvert() {
    CCoordConvertToolDlg dlg(m_transform, m_coordParam, m_strResultFolder, this);
    dlg.DoModal();
}

void CMainFrame::OnMiniGraph() {
    // The screen takes the position updates while it is open; the window that had them gets them back.
    const HWND positionWindow = GetPositionWindow();
    CMiniGraphDlg dlg(this);
    dlg.DoModal();
    SetPositionWindow(positionWindow);
}

void CMainFrame::OnPointStakeout() {
    const HWND positionWindow = GetPositionWindow();
    CPointStakeoutDlg dlg;
    dlg.DoModal();
    SetPositionWindow(positionWindow);
}

void CMainFrame::OnLineStakeout() {
    const HWND positionWindow = GetPositionWindow();
    CLineStakeoutDlg dlg;
    dlg.DoModal();
    SetPositionWindow(positionWindow);
}

void CMainFrame::OnTowerStakeout() {
    const HWND positionWindow = GetPositionWindow();
    CTowerStakeoutDlg dlg;
    dlg.DoModal();
    SetPositionWindow(positionWindow);
}

void CMainFrame::OnCloseMain() {
    SendMessage(WM_CLOSE);
}

void CMainFrame::KeepPointNaming() {
    m_systemFiles.szLastSaveName = m_jobStore.GetPointNaming(&m_systemFiles.names);
    m_jobStore.SaveSystem(m_systemFiles);
}

void CMainFrame::OnDestroy() {
    KillTimer(TIMER_RECEIVER_WATCH);
    KillTimer(TIMER_POSITION_CURRENT);
    m_device.LedsOff();
    CFrameWnd::OnDestroy();
    // The job's naming and affixes outlive the run in "kvsys.sys" and the project file; a file not read
    // whole at the start, and not written since with a setting the surveyor changed, stays as it is.
    if (!m_jobStore.GetSystemFilePath().IsEmpty()) {
        const CProfileFile::SparingHeldFiles sparing(m_jobStore.Profile());
        KeepPointNaming();
        m_jobStore.GetSessionStrings(m_systemParam.szAfterName, m_systemParam.szBeferName);
        m_jobStore.SaveSystemPar(m_systemParam);
    }
    m_commPort.ClosePort();
}
