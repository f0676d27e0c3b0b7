// The document's job commands: a new job (by the coordinate-system wizard or as a copy of another job's
// settings), opening and deleting a job, and a new or another survey data file for the job.
#include "common/CCoordSysParam.h"
#include "common/SaveFailedText.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "geodesy/Angles.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CWinApp.h"
#include "points/SurveyPointFile.h"
#include "points/ui/PointNameEntry.h"
#include "quarno/shell/CJobDlgs.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocumentTexts.h"
#include "quarno/shell/JobPaths.h"
#include "quarno/shell/MapDocumentNames.h"
#include "quarno/shell/QuarnoStartup.h"

#include "geodesy/GeodesyConstants.h"

#include <cmath>

namespace {

constexpr const wchar_t *kSystemFile = L"esystem.sys";
constexpr const wchar_t *kFileExists = L"文件已存在，是否覆盖?";
constexpr const wchar_t *kReadParFailed = L"读取参数错误!";
constexpr const wchar_t *kReadIniFailed = L"读取配置文件错误!";
constexpr const wchar_t *kReadParFailedOpen = L"读取参数错误";
constexpr const wchar_t *kCreateIniFailed = L"创建配置文件错误!";
constexpr const wchar_t *kWriteIniFailed = L"写入配置文件错误!";
constexpr const wchar_t *kCreateGraphFailed = L"创建图形配置文件错误!";
constexpr const wchar_t *kReadGraphFailed = L"读取图形参数文件错误!";
constexpr const wchar_t *kBadDataFileName = L"文件名不能含有\\ / : * ? \" < > |等字符,数据文件未改变!";
constexpr const wchar_t *kDataFileNotMade = L"创建数据文件%s错误,请检查!";
constexpr const wchar_t *kNoJobFile = L"%s不是工程文件,工程未打开!";
constexpr const wchar_t *kJobFolderFailed = L"创建作业文件夹错误,请检查作业名称和路径!";
constexpr const wchar_t *kFirstPointName = L"PT";

void Inform(const wchar_t *text) {
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The record's fields that the coordinate-system wizard sets.
void TakeWizardFields(CCoordSysParam &to, const CCoordSysParam &from) {
    to.nCoord = from.nCoord;
    to.szdDa = from.szdDa;
    to.szdDf = from.szdDf;
    to.szdCenter = from.szdCenter;
    to.szlTx = from.szlTx;
    to.szlTy = from.szlTy;
    to.szdTHigh = from.szdTHigh;
    to.szdTk = from.szdTk;
    to.szdTlon = from.szdTlon;
    CopyFourParams(to, from);
    CopySevenParams(to, from);
    CopyHeightSurface(to, from);
}

// A map that a new job of the same name would overwrite at its first save is kept beside it under the
// first free name "<job>_old.map", "<job>_old1.map", ...
void KeepOldMap(const CString &mapPath) {
    if (!platform::FileExists(mapPath))
        return;
    const CString stem = mapPath.Left(mapPath.GetLength() - 4) + L"_old";
    CString kept = stem + L".map";
    for (int n = 1; platform::FileExists(kept); ++n)
        kept = FormatString(L"%s%d.map", stem, n);
    MoveFile(mapPath, kept);
    const CString journal = JournalOfMap(mapPath);
    if (platform::FileExists(journal))
        DeleteFile(journal);
}

} // namespace

// ---- Shared steps --------------------------------------------------------------------------------------

void CQuarnoDoc::AskToSaveMap() {
    if (!IsModified())
        return;
    if (platform::ShowMessageBox(doctext::kMapNotSaved, doctext::kPrompt, MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        OnSaveDocument(m_strMapPath);
}

void CQuarnoDoc::ClearMapForJob() {
    DeleteContents();
    m_strPathName.Empty();
    m_strTitle.Empty();
    SetModifiedFlag(FALSE);
    ResetUndoLog();
    RestartJournal();
}

void CQuarnoDoc::TakeJobNames(const CString &jobFolder, const CString &iniName) {
    const JobNames names = JobNamesFromIni(jobFolder + iniName);
    m_strJobFolder = names.jobFolder;
    m_strJobName = names.baseName;
    m_strDataFolder = names.dataFolder;
    m_strResultFolder = names.resultFolder;
    m_strGraphFolder = names.graphFolder;
    m_strDataFile = names.dataFileName;
    m_strMapPath = names.mapPath;
    m_strIniFile = names.iniName;
    m_strParFile = names.parName;
    m_strSysFile = names.sysName;
}

void CQuarnoDoc::NameJobInSystemRecord() {
    m_systemRecord.szIniFile = m_strJobFolder + m_strIniFile;
    m_systemRecord.szGraphFile = m_strMapPath;
    m_systemRecord.szDataFile = m_strDataFolder + m_strDataFile;
}

void CQuarnoDoc::TitleWithJobMap() {
    if (m_strPathName.IsEmpty())
        SetTitle(FileNamePart(m_strMapPath));
}

void CQuarnoDoc::SaveSystemFileReported() {
    NameJobInSystemRecord();
    if (!m_profile.SaveSystem(m_strProgramFolder, kSystemFile, m_systemRecord))
        Inform(doctext::kSystemFileWriteError);
}

// ---- New job -------------------------------------------------------------------------------------------

void CQuarnoDoc::OnNewProject() {
    AskToSaveMap();
    CNewJobDlg dlg(m_strProgramFolder, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    const CString jobFolderText = dlg.m_strJobPath + dlg.m_strJobName;
    const bool exists = platform::FileExists(dlg.m_strJobFile);
    if (exists &&
        platform::ShowMessageBox(kFileExists, doctext::kPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CString iniName = FileNamePart(dlg.m_strJobFile);
    // The open job's settings, for a new job whose folders cannot be made.
    const CSystemParam keptSystem = m_systemParam;
    const CCoordSysParam keptCoord = m_coordParam;

    if (dlg.m_nMode == CNewJobDlg::kWizard) {
        SetDefaultCoordParams(m_wizardParam);
        CCoordSysParam chosen = m_wizardParam;
        if (!RunParamWizard(chosen))
            return;
        const int radioFormat = m_systemParam.nRadioFormat, gsmMode = m_systemParam.GSMMODE;
        SetDefaultSystemParams(m_systemParam);
        m_systemParam.nRadioFormat = radioFormat;
        m_systemParam.GSMMODE = gsmMode;
        SetDefaultCoordParams(m_coordParam);
        TakeWizardFields(m_coordParam, chosen);
    } else {
        CFileOpenDlg open(AfxGetMainWnd());
        open.AddFilter(L"*.ini");
        open.SetInitialPath(m_strJobFolder);
        if (open.DoModal() != IDOK)
            return;
        const CString chosen = open.GetPathName();
        if (!chosen.IsEmpty()) {
            const JobNames source = JobNamesFromIni(chosen);
            if (!m_profile.LoadCoordPar(source.jobFolder, source.parName, m_coordParam))
                Inform(kReadParFailed);
            // The other job's coordinate system, not its base: that belongs to the job its receiver
            // reported it in.
            CopyBaseStation(m_coordParam, CCoordSysParam());
            if (!m_profile.LoadSystemPar(source.jobFolder, source.iniName, m_systemParam))
                Inform(kReadIniFailed);
        }
    }

    // The time zone is where the surveyor is, not a property of a job's file: the new job goes on in the
    // zone of the job open now, whichever values it starts from.
    m_systemParam.dTimeZone = keptSystem.dTimeZone;

    // The job's folders come first: where they cannot be made (a file of the job's name in the way, a
    // storage that refuses them) the open job stays the current one, with its map and its settings, and
    // the system file never names a job that is not there.
    const JobNames job = JobNamesFromIni(jobFolderText + L"\\" + iniName);
    for (const CString &folder : {job.jobFolder, job.dataFolder, job.resultFolder, job.graphFolder}) {
        CString path = folder;
        path.TrimRight(L'\\');
        if (!platform::FolderExists(path) && !platform::CreateFolders(path)) {
            m_systemParam = keptSystem;
            m_coordParam = keptCoord;
            Inform(kJobFolderFailed);
            return;
        }
    }
    ClearMapForJob();
    TakeJobNames(jobFolderText + L"\\", iniName);
    if (exists)
        KeepOldMap(m_strMapPath);

    m_systemParam.strMapPath = m_strMapPath;
    m_systemParam.strDataPath = m_strDataFile;
    ApplyStorageSettings();

    if (m_pHost) {
        m_pHost->ClearParamWarning(ParamWarning::Meridian);
        m_pHost->ClearParamWarning(ParamWarning::Scale);
    }
    m_bBaseChanged = 0;

    // A new job has no base until its receiver reports one: the new job's fixed station, no baseline for
    // its points and no earlier base for the auto-adjust record. Neither the job that was open nor the one
    // whose settings were copied lends it theirs, which lay in another place and on another grid. The
    // station's grid position is the one of the new job's projection.
    const CCoordSysParam &record = m_coordParam;
    ProjectBasePosition(!IsNoBasePosition(record.szdBaseLat, record.szdBaseLon),
                        IsReportedBasePosition(record.szdBaseLat, record.szdBaseLon),
                        geodesy::PackedToDegrees(record.szdBaseLat),
                        geodesy::PackedToDegrees(record.szdBaseLon), record.szdBaseHgt);

    // The new job's files are made, or written over when the job was there and the surveyor said so.
    if (!m_profile.SaveCoordPar(m_strJobFolder, m_strParFile, m_coordParam))
        Inform(SaveFailedText(m_strJobFolder + m_strParFile, doctext::kParFileError,
                              doctext::kParFileWriteError));
    if (!m_profile.SaveSystemPar(m_strJobFolder, m_strIniFile, m_systemParam))
        Inform(SaveFailedText(m_strJobFolder + m_strIniFile, kCreateIniFailed, kWriteIniFailed));
    // Only then does the system file name the new job: a run cut short before this point (the battery,
    // a full card) starts again in the job that was open, never in one without its settings.
    m_systemRecord.szLastSaveName = kFirstPointName;
    SaveSystemFileReported();
    m_strPointName = kFirstPointName;
    m_strNextPointName = kFirstPointName;
    SaveLastPointName();
    LeaveJobBefore();
    TitleWithJobMap();
    if (m_pHost)
        m_pHost->InvalidateView();
}

// ---- Open job ------------------------------------------------------------------------------------------

void CQuarnoDoc::OnOpenProject() {
    AskToSaveMap();
    CFileOpenDlg open(AfxGetMainWnd());
    open.AddFilter(L"*.ini");
    open.SetInitialPath(m_strJobFolder);
    if (open.DoModal() != IDOK || open.GetPathName().IsEmpty())
        return;
    // Only a job's ".ini" opens a job: the job's settings are written back to the file chosen and its
    // other files named after it, so another file typed in the dialog (a code table, a folder with a dot)
    // or one that is not there would be written over or made a job of.
    const CString chosen = open.GetPathName();
    if (!IsJobFilePath(chosen) || !platform::FileExists(chosen)) {
        Inform(FormatString(kNoJobFile, chosen));
        return;
    }
    OpenProject(chosen);
}

void CQuarnoDoc::OpenProject(const CString &iniPath) {
    ClearMapForJob();
    const JobNames names = JobNamesFromIni(iniPath);
    TakeJobNames(names.jobFolder, names.iniName);
    if (!ReadJobCoordPar())
        Inform(kReadParFailedOpen);
    m_systemParam.strMapPath = names.mapPath;
    m_systemParam.strDataPath = names.dataFileName;
    if (!m_profile.LoadSystemPar(m_strJobFolder, m_strIniFile, m_systemParam)) {
        Inform(doctext::kIniFileError);
    }
    // The job's files stay in its folder: a map path elsewhere, or one that is no map, is refused for the
    // job's own map, and of the data file only a name that can be a file in the data folder is taken.
    const CString mapProblem = JobMapPathProblem(m_systemParam.strMapPath, m_strJobFolder);
    if (!mapProblem.IsEmpty()) {
        Inform(mapProblem);
        m_systemParam.strMapPath = names.mapPath;
    }
    const CString dataName = FileNamePart(m_systemParam.strDataPath);
    m_systemParam.strDataPath = JobNameProblem(dataName).IsEmpty() ? dataName : names.dataFileName;
    ApplyStorageSettings();

    m_strMapPath = m_systemParam.strMapPath;
    m_strDataFile = m_systemParam.strDataPath;
    SaveSystemFileReported();
    {
        // The job's settings as read: a file not read whole stays as it is.
        const CProfileFile::SparingHeldFiles sparing(m_profile);
        if (!m_profile.SaveSystemPar(m_strJobFolder, m_strIniFile, m_systemParam))
            Inform(doctext::kIniFileWriteError);
    }

    if (!platform::FileExists(m_strJobFolder + m_strSysFile)) {
        ResetDisplayDefaults();
        if (!m_profile.SaveGraphPar(m_strJobFolder, m_strSysFile, m_graph))
            Inform(kCreateGraphFailed);
    } else if (!m_profile.LoadGraphPar(m_strJobFolder, m_strSysFile, m_graph)) {
        Inform(kReadGraphFailed);
    }
    ApplyGraphSettings();
    if (auto *frame = dynamic_cast<CMainFrame *>(AfxGetMainWnd()))
        ApplyJobDisplay(*frame, *this);
    CopyCoordParams(m_coordParam);

    // The job's own last point goes on counting: the last of its survey data file, or the first name of a
    // job without points, as a new job starts; the last name the system file keeps is the job's before.
    // A name no stored point can have (a file edited by hand) is read as none.
    const std::vector<SurveyPointRow> rows = LoadSurveyPointFile(m_strDataFolder + m_strDataFile);
    const CString last = rows.empty() ? CString() : rows.back().fields[kSurveyName];
    m_strPointName = last.IsEmpty() || PointNameRefusal(last) ? CString(kFirstPointName) : last;
    m_strNextPointName = m_strPointName;
    SaveLastPointName();
    OpenJobMap();
    LeaveJobBefore();
    TitleWithJobMap();
    if (m_pHost)
        m_pHost->InvalidateView();
}

void CQuarnoDoc::LeaveJobBefore() {
    // Figures of the job before, on its grid or of its points: none is a figure of this job.
    m_storeSolution = CGnssSolution();
    m_rawData.m_epochs.clear();
    m_autoTrack = AutoRecordTrack{};
    m_nNaviMode = kNaviModeOff;
    m_dNaviTargetNorth = m_dNaviTargetEast = 0.0;
    m_naviLine = CNaviLine();
    m_regionNavi = CRegionNaviCtrl();
    // The base's grid is this job's base on this job's grid, or none.
    const CCoordSysParam &record = m_coordParam;
    if (IsReportedBasePosition(record.szdBaseLat, record.szdBaseLon))
        SetBaseGrid(record.szdBaseX, record.szdBaseY, record.szdBaseH);
    else
        SetBaseGrid(0.0, 0.0, 0.0);
    // The position in hand was put on the grid of the job before: nothing is stored from it, and the
    // windows show it no longer, until the receiver's next position comes on this job's grid.
    m_bPositionLost = 1;
    if (m_pHost)
        m_pHost->JobChanged();
}

// ---- Delete job ----------------------------------------------------------------------------------------

void CQuarnoDoc::OnDeleteProject() {
    CDeleteJobDlg dlg(
        m_strProgramFolder, m_strIniFile, m_strJobFolder,
        [](const CString &folder) { DeleteJobFolder(folder); }, AfxGetMainWnd());
    dlg.DoModal();
}

void CQuarnoDoc::DeleteJobFolder(const CString &folder) {
    // A job folder, or one of its folders, that is a link to somewhere else is not followed: only what
    // lies in the job's own folders is deleted.
    if (IsLink(folder))
        return;
    for (const wchar_t *sub : {L"\\Data\\", L"\\Result\\", L"\\Graph\\", L"\\"}) {
        const CString path = folder + sub;
        if (!IsLink(path))
            DeleteFolderFiles(path);
    }
    for (const wchar_t *sub : {L"\\Data", L"\\Result", L""})
        if (!IsLink(folder + sub))
            RemoveDirectory(folder + sub);
}

void CQuarnoDoc::DeleteFolderFiles(const CString &folder) {
    for (const platform::FolderEntry &entry : platform::ListFolder(folder))
        if (!entry.isFolder)
            DeleteFile(folder + entry.name);
    CString path = folder;
    path.TrimRight(L'\\');
    RemoveDirectory(path);
}

// ---- Survey data file ----------------------------------------------------------------------------------

void CQuarnoDoc::OnNewDataFile() {
    CFileSaveDlg save(AfxGetMainWnd());
    save.SetFilter(L"*.dat");
    save.SetRootFolder(m_strDataFolder);
    save.SetInitialPath(m_strDataFolder);
    if (save.DoModal() != IDOK)
        return;
    // The job goes on in its data file unless the new one is there: a name no file can have, or a file
    // that cannot be made, is said so.
    const CString name = FileNamePart(save.GetPathName());
    if (!JobNameProblem(name).IsEmpty()) {
        Inform(kBadDataFileName);
        return;
    }
    if (!platform::SaveFileAtomically(m_strDataFolder + name, std::string())) {
        Inform(FormatString(kDataFileNotMade, m_strDataFolder + name));
        return;
    }
    UseDataFile(name);
}

void CQuarnoDoc::OnOpenDataFile() {
    CFileOpenDlg open(AfxGetMainWnd());
    open.AddFilter(L"*.dat");
    open.SetRootFolder(m_strDataFolder);
    open.SetInitialPath(m_strDataFolder);
    if (open.DoModal() != IDOK)
        return;
    const CString name = FileNamePart(open.GetPathName());
    if (JobNameProblem(name).IsEmpty())
        UseDataFile(name);
    else
        Inform(kBadDataFileName);
}

void CQuarnoDoc::UseDataFile(const CString &name) {
    m_strDataFile = name;
    m_systemParam.strDataPath = name;
    SaveSystemFileReported();
    if (!m_profile.SaveSystemPar(m_strJobFolder, m_strIniFile, m_systemParam))
        Inform(doctext::kIniFileWriteError);
}
