#include "quarno/shell/QuarnoStartup.h"

#include "common/SaveFailedText.h"
#include "common/StartJobPath.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Registry.h"
#include "platform/Shortcut.h"
#include "points/PointStoreCheck.h"
#include "points/ui/PointNameEntry.h"

#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocumentTexts.h"
#include "quarno/shell/JobPaths.h"
#include <algorithm>
#include <string>

namespace {

constexpr const wchar_t *kSystemFileName = L"esystem.sys";
constexpr int kStartupBaud = 57600;
constexpr int kKind2Baud = 9600; // connection kind 2 always talks at 9600 baud
constexpr int kKind2 = 2;

constexpr const wchar_t *kCreateSystemError = L"创建esystem.sys文件错误,请检查!";
constexpr const wchar_t *kReadSystemError = L"读esystem.sys文件错误,请检查!";
constexpr const wchar_t *kCreateIniError = L"创建Ini文件错误,请检查错误!";
constexpr const wchar_t *kReadIniError = L"读取Ini文件错误,请检查错误!";
constexpr const wchar_t *kCreateParError = L"创建参数文件错误!";
constexpr const wchar_t *kReadParError = L"读par文件错误,请检查错误!";
constexpr const wchar_t *kCreateGraphError = L"创建图形配置文件错误!";
constexpr const wchar_t *kReadGraphError = L"读取图形参数文件错误!";
constexpr const wchar_t *kSystemFileEmpty = L"esystem.sys文件为空,已按默认设置打开默认工程!";
constexpr const wchar_t *kJobPathUnusable = L"esystem.sys中的工程路径无法识别,已打开默认工程!";
constexpr const wchar_t *kJobNotFound = L"未找到工程%s,已新建该工程!";
constexpr const wchar_t *kJobFileDamaged = L"工程文件%s已损坏,工程暂用默认设置,原文件未改动,请检查!";

void InformAtStart(const wchar_t *text) {
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

CString WithoutTrailingBackslash(const CString &folder) {
    CString path = folder;
    path.TrimRight(L'\\');
    return path;
}

void CreateMissingFolder(const CString &folder) {
    const CString path = WithoutTrailingBackslash(folder);
    if (!platform::FolderExists(path))
        platform::CreateFolders(path);
}

// The job's ".ini": created from defaults, or read over the map path and data file name. Only a read (or
// a failed one) gives the document its working storage settings; a file made here leaves them as the
// document started.
// Something at a file's place that is no file (a folder, a pipe): the file is damaged, not missing.
bool NoFileThere(const CString &path) {
    return !platform::FileExists(path) && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// What the start may do with the job the system record names.
StartJobPath NamedJob(const CQuarnoDoc &doc) {
    return JudgeStartJobPath(doc.m_systemRecord.szIniFile, L".ini", doc.m_strProgramFolder + L"Project\\");
}

void LoadJobIni(CQuarnoDoc &doc, const JobNames &names) {
    CSystemParam &param = doc.m_systemParam;
    if (NoFileThere(names.jobFolder + names.iniName)) {
        // Neither made anew nor written over: the job runs on the defaults and the surveyor is told.
        doc.SetDefaultSystemParams(param);
        param.strMapPath = names.mapPath;
        param.strDataPath = names.dataFileName;
        InformAtStart(FormatString(kJobFileDamaged, names.jobFolder + names.iniName).GetString());
        return;
    }
    if (!platform::FileExists(names.jobFolder + names.iniName)) {
        doc.SetDefaultSystemParams(param);
        param.strMapPath = names.mapPath;
        param.strDataPath = names.dataFileName;
        if (!doc.m_profile.SaveSystemPar(names.jobFolder, names.iniName, param))
            InformAtStart(kCreateIniError);
        return;
    }
    param.strMapPath = names.mapPath;
    param.strDataPath = names.dataFileName;
    if (!doc.m_profile.LoadSystemPar(names.jobFolder, names.iniName, param))
        InformAtStart(kReadIniError);
    // As when the job is opened: the job's map is a ".map" file in its folder, never another file.
    const CString mapProblem = JobMapPathProblem(param.strMapPath, names.jobFolder);
    if (!mapProblem.IsEmpty()) {
        InformAtStart(mapProblem);
        param.strMapPath = names.mapPath;
    }
    doc.ApplyStorageSettings();
    doc.m_strMapPath = param.strMapPath;
    // The job keeps the survey data file's name only: the file is always in the job's data folder. A
    // whole path written by an earlier version is cut to its name instead of being put after the data
    // folder a second time.
    const int slash = std::max(param.strDataPath.ReverseFind(L'\\'), param.strDataPath.ReverseFind(L'/'));
    if (slash >= 0)
        param.strDataPath = param.strDataPath.Mid(slash + 1);
    doc.m_strDataFile = param.strDataPath;
}

void LoadJobPar(CQuarnoDoc &doc, const JobNames &names) {
    if (GetFileAttributes(names.jobFolder + names.parName) == INVALID_FILE_ATTRIBUTES) {
        doc.SetDefaultCoordParams(doc.m_coordParam);
        if (!doc.m_profile.SaveCoordPar(names.jobFolder, names.parName, doc.m_coordParam))
            InformAtStart(kCreateParError);
        return;
    }
    if (!doc.ReadJobCoordPar())
        InformAtStart(kReadParError);
}

void LoadJobGraph(CQuarnoDoc &doc, const JobNames &names) {
    if (!platform::FileExists(names.jobFolder + names.sysName)) {
        doc.ResetDisplayDefaults();
        if (!doc.m_profile.SaveGraphPar(names.jobFolder, names.sysName, doc.m_graph))
            InformAtStart(kCreateGraphError);
        return;
    }
    if (!doc.m_profile.LoadGraphPar(names.jobFolder, names.sysName, doc.m_graph))
        InformAtStart(kReadGraphError);
}

} // namespace

JobNames JobNamesFromIni(const CString &iniPath) {
    JobNames names;
    const int slash = iniPath.ReverseFind(L'\\');
    names.jobFolder = iniPath.Left(slash + 1);
    names.iniName = iniPath.Mid(slash + 1);
    const int baseLength = names.iniName.GetLength() - 3;
    names.baseName = names.iniName.Left(baseLength > 0 ? baseLength : 0);
    names.dataFolder = names.jobFolder + L"data\\";
    names.resultFolder = names.jobFolder + L"result\\";
    names.graphFolder = names.jobFolder + L"Graph\\";
    names.dataFileName = names.baseName + L"dat";
    names.mapPath = names.graphFolder + names.baseName + L"map";
    names.parName = names.baseName + L"par";
    names.sysName = names.baseName + L"sys";
    return names;
}

ReceiverPortChoice StartupPortChoice(const CSystemRecord &record) {
    if (record.nComMode != 0)
        return {1, record.nInputCom, kStartupBaud};
    if (record.Port == kKind2)
        return {0, kKind2, kKind2Baud};
    return {0, record.Port, kStartupBaud};
}

ReceiverPortChoice ConnectPortChoice(const CSystemRecord &record) {
    const int baud = _wtoi(record.BaudNum);
    if (record.nComMode != 0)
        return {1, record.nInputCom, baud};
    if (record.Port == kKind2)
        return {0, kKind2, kKind2Baud};
    return {0, record.Port, baud};
}

void SaveLastPointName(CQuarnoDoc &doc, bool onlyWhenChanged) {
    doc.m_systemRecord.szLastSaveName = doc.m_strPointName;
    const BOOL saved =
        onlyWhenChanged
            ? doc.m_profile.SaveSystemIfChanged(doc.m_strProgramFolder, kSystemFileName, doc.m_systemRecord)
            : doc.m_profile.SaveSystem(doc.m_strProgramFolder, kSystemFileName, doc.m_systemRecord);
    if (!saved)
        InformAtStart(SaveFailedText(doc.m_strProgramFolder + kSystemFileName, kCreateSystemError,
                                     doctext::kEsystemFileWriteError));
    doc.m_strNextPointName = AdvancePointName(doc.m_strPointName);
}

void PrepareDeviceDesktop(const CString &programFolder) {
    const CString windows = L"\\windows\\";
    const CString desktop = windows + L"桌面\\";
    const CString shortcut = desktop + L"Quarno2.0.lnk";
    if (!platform::FileExists(shortcut))
        SHCreateShortcut(shortcut, L"\"" + programFolder + L"quarno.exe\"");

    HKEY layout = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Layouts\\e0020804", 0,
                     KEY_ALL_ACCESS, &layout) == ERROR_SUCCESS) {
        BYTE old[512];
        DWORD type = 0, size = sizeof old;
        RegQueryValueEx(layout, L"Ime File", nullptr, &type, old, &size);
        const BYTE empty[2] = {0, 0}; // "" as UTF-16: the terminator alone
        RegSetValueEx(layout, L"Ime File", 0, REG_SZ, empty, sizeof empty);
        RegCloseKey(layout);
    }

    const CString connect = desktop + L"Direct.lnk";
    const CString programs = platform::FolderExists(windows + L"programs") ? L"programs\\" : L"程序\\";
    if (!platform::FileExists(connect))
        ::CopyFile(windows + programs + L"ActiveSync\\Direct.lnk", connect, FALSE);
}

void LoadJobAtStartup(CQuarnoDoc &doc) {
    const CString &program = doc.m_strProgramFolder;
    // A fresh device root has no program folder yet (the handheld's installer made it there).
    CreateMissingFolder(program);
    bool jobNamedByFile = platform::FileExists(program + kSystemFileName);
    std::string bytes;
    if (!jobNamedByFile) {
        doc.SetDefaultSystemRecord();
        if (!doc.m_profile.SaveSystem(program, kSystemFileName, doc.m_systemRecord))
            InformAtStart(kCreateSystemError);
    } else if (platform::ReadWholeFile(program + kSystemFileName, bytes) && bytes.empty()) {
        // An empty file names no job and no port: the program's defaults, and the surveyor is told.
        doc.SetDefaultSystemRecord();
        InformAtStart(kSystemFileEmpty);
        jobNamedByFile = false; // it named nothing
    } else if (!doc.m_profile.LoadSystem(program, kSystemFileName, doc.m_systemRecord)) {
        InformAtStart(kReadSystemError);
    }
    // The last name goes on counting into the name the storage dialog offers, which refuses a name no
    // stored point can have ('[', ',', '"', a blank): such a name, from a file edited by hand or damaged,
    // is read as a missing one (no point stored yet) and the start says so.
    CString &lastName = doc.m_systemRecord.szLastSaveName;
    if (PointNameRefusal(lastName)) {
        CProfileFile::ReportRefusedValues(program + kSystemFileName,
                                          {{L"szLastSaveName", lastName, CString()}});
        lastName.Empty();
    }
    // A job path that no folder of the device root can have (bytes not in code page 936 read as '?', a
    // name with characters a file name cannot hold, a path out of the root, none at all), that names no
    // job's ".ini" (a file cut inside the path), or that names a job not there which no new job could be
    // (another job's folder, a folder tree that is not there, a folder not named after the job: a byte
    // damaged inside the path) names no job: nothing is made there, the default job opens instead.
    const StartJobPath namedJob = NamedJob(doc);
    const bool namedJobUsable = namedJob != StartJobPath::Unusable;
    if (!namedJobUsable) {
        // The file names the job that opens from now on, whatever else it could not say.
        doc.m_profile.Hold(program + kSystemFileName, false);
        doc.m_systemRecord.szIniFile = doc.DefaultIniFile();
        if (jobNamedByFile)
            InformAtStart(kJobPathUnusable);
    }

    const JobNames names = JobNamesFromIni(doc.m_systemRecord.szIniFile);
    // A job named by the file and not there is made anew, as the handheld does; the surveyor is told.
    const bool namedJobMissing = jobNamedByFile && namedJob == StartJobPath::New;
    doc.m_strJobFolder = names.jobFolder;
    doc.m_strJobName = names.baseName;
    doc.m_strDataFolder = names.dataFolder;
    doc.m_strResultFolder = names.resultFolder;
    doc.m_strGraphFolder = names.graphFolder;
    doc.m_strDataFile = names.dataFileName;
    doc.m_strMapPath = names.mapPath;
    doc.m_strIniFile = names.iniName;
    doc.m_strParFile = names.parName;
    doc.m_strSysFile = names.sysName;
    doc.m_systemRecord.szGraphFile = names.mapPath;
    doc.m_systemRecord.szDataFile = names.dataFolder + names.dataFileName;

    for (const CString &folder :
         {program + L"Project", names.jobFolder, names.dataFolder, names.resultFolder, names.graphFolder})
        CreateMissingFolder(folder);

    LoadJobIni(doc, names);
    LoadJobPar(doc, names);
    doc.CopyCoordParams(doc.m_coordParam);
    LoadJobGraph(doc, names);
    doc.ApplyGraphSettings();
    if (namedJobMissing)
        AfxMessageBox(FormatString(kJobNotFound, WithoutTrailingBackslash(names.jobFolder)),
                      MB_OK | MB_ICONINFORMATION);

    doc.m_strPointName = doc.m_systemRecord.szLastSaveName;
    doc.m_strNextPointName = doc.m_systemRecord.szLastSaveName;
    // Usually the record read above, written back unchanged: then the file is left as it is, and so is a
    // file that was not read whole.
    {
        const CProfileFile::SparingHeldFiles sparing(doc.m_profile);
        SaveLastPointName(doc, true);
    }
    // No last name (none kept, or one refused above): the name offered goes past the names the job's survey
    // data file already holds, as every store's does, so that the information bar names the point the
    // next store offers.
    if (doc.m_strPointName.IsEmpty())
        doc.ProposedPointName();

    doc.m_strMapPath = doc.m_systemParam.strMapPath;
    doc.OpenJobMap();
    doc.RecoverKeptEdits();
    doc.TitleWithJobMap();
    // The first document was made before the program folder existed on a fresh device root and before the
    // view could take the autosave timer: start both now.
    doc.ResetUndoLog();
    doc.StartAutoSaveTimer();
}

void ApplyJobDisplay(CMainFrame &frame, const CQuarnoDoc &doc) {
    frame.LoadBackground(doc.m_systemParam.szBackBmpfile);
    const CGraphSettings &graph = doc.m_graph;
    frame.m_infoColour = COLORREF(graph.GpsBarColor);
    frame.m_bInfoBold = graph.GpsBarFont;
    frame.LayoutBars(graph.ToolBarOperation, graph.ToolBarDraw, graph.ToolBarEdit, graph.ToolBarGps);
    frame.GetInfoBar().ShowWindow(graph.bInformation ? SW_SHOW : SW_HIDE);
    frame.RecalcLayout();
    frame.RecolourInfoBar();
}

void SaveSettingsOnClose(CQuarnoDoc &doc) {
    doc.m_graph.dstartx = g_dMapLeft;
    doc.m_graph.dstarty = g_dMapTop;
    doc.m_graph.fscale = g_dMapScale;
    // A settings file not read whole at its opening, and not written since with a setting the surveyor
    // changed, stays as it is.
    const CProfileFile::SparingHeldFiles sparing(doc.m_profile);
    if (!doc.m_profile.SaveGraphPar(doc.m_strJobFolder, doc.m_strSysFile, doc.m_graph))
        InformAtStart(doctext::kGraphFileWriteError);
    if (!doc.m_profile.SaveSystem(doc.m_strProgramFolder, kSystemFileName, doc.m_systemRecord))
        InformAtStart(doctext::kSystemFileWriteError);
    if (!doc.m_profile.SaveSystemPar(doc.m_strJobFolder, doc.m_strIniFile, doc.m_systemParam))
        InformAtStart(doctext::kIniFileWriteError);
}

void SaveInfoBarSettings(CQuarnoDoc &doc, COLORREF colour, int bold) {
    doc.m_graph.GpsBarColor = int(colour);
    doc.m_graph.GpsBarFont = bold;
    SaveGraphSettings(doc);
}

bool SaveGraphSettings(CQuarnoDoc &doc) {
    if (doc.m_profile.SaveGraphPar(doc.m_strJobFolder, doc.m_strSysFile, doc.m_graph))
        return true;
    InformAtStart(doctext::kGraphFileWriteError);
    return false;
}
