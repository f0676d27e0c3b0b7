// The project commands: new and open job, new and open point file, and the scan of a point file for the
// names to continue from; the parameter solution and the job's two point libraries.
#include "common/CCoordSysParam.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/coordsys/KorvelSolveParam.h"
#include "korvel/frame/CNewJobDlg.h"
#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelGeodesy.h"
#include "korvel/job/KorvelSharedParam.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

#include <cmath>

namespace {

// Both indexes count from zero, as Field does, so 16 is the seventeenth field of a point line.
constexpr int PointClassField = 16;
constexpr int PointKindField = 14;

// Swaps the last three characters and keeps the dot before them, so "site.kvs" with "xyh" gives
// "site.xyh". The extension passed in must therefore come without a dot. The length test keeps a
// negative count away from Left.
CString ProjectFileWithExtension(const CString &name, const wchar_t *extension) {
    if (name.GetLength() < 3)
        return name + extension;
    return name.Left(name.GetLength() - 3) + extension;
}

// Without a backslash ReverseFind gives -1, so the cut starts at 0 and the whole text comes back.
// A path that ends in a backslash gives an empty name, which OnNewFile and OnOpenFile turn away.
CString LastComponent(const CString &path) {
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

// The comma-separated field of a line (empty when missing).
CString Field(const CString &line, int index) {
    int field = 0, start = 0;
    // The loop runs one step past the last character so that the end of the line closes the last
    // field as a comma would. For "a,b" and index 1, the comma at 1 moves start to 2 and the end
    // at 3 returns "b".
    for (int i = 0; i <= line.GetLength(); ++i)
        if (i == line.GetLength() || line[i] == L',') {
            if (field == index)
                return line.Mid(start, i - start);
            ++field;
            start = i + 1;
        }
    return CString();
}

// A missing field or one without leading digits reads as 0, so a line too short to have the class
// and kind fields counts as class 0, kind 0 in ScanPointNames.
int IntField(const CString &line, int index) {
    return int(std::wcstol(Field(line, index).GetString(), nullptr, 10));
}

// CreateDirectory makes only the last folder of a path, so callers must create a parent before its
// children. One trailing backslash is taken off first, since the job folders are kept with one.
void CreateProjectFolderWhenMissing(const CString &folder) {
    CString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] == L'\\')
        path = path.Left(path.GetLength() - 1);
    if (!platform::FolderExists(path))
        ::CreateDirectory(path);
}

} // namespace

// Finds the last name used in a point file, overall and for three groups of points. The defaults
// come back when the file is missing, unreadable or has no complete line. After each call
// m_pointNameScan holds exactly one entry, equal to the returned value.
CPointNameScan CMainFrame::ScanPointNames(const CString &path) {
    CPointNameScan scan{L"J0", L"Z0", L"0", L"0"};
    m_pointNameScan.clear();
    std::string bytes;
    if (!platform::FileExists(path) || !platform::ReadWholeFile(path, bytes)) {
        m_pointNameScan.push_back(scan);
        return scan;
    }
    const CString text = platform::FromGbk(bytes);
    std::vector<CString> lines;
    int start = 0;
    bool endedAtEmpty = false;
    // A line is collected only at its line feed, so text after the last line feed is left out. In
    // "P1\r\n" the feed is at 3 and the cut takes 2 characters, "P1".
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != L'\n')
            continue;
        // The text before the line feed less its carriage return.
        const CString line = text.Mid(start, i - start > 0 ? i - start - 1 : 0);
        start = i + 1;
        if (line.IsEmpty()) {
            endedAtEmpty = true;
            break;
        }
        lines.push_back(line);
    }
    // An empty line anywhere before the end discards the lines already collected and gives the
    // defaults, not a partial scan.
    if (endedAtEmpty || lines.empty()) {
        m_pointNameScan.push_back(scan);
        return scan;
    }
    // This takes the last line whatever its class. With a single line in the file, lastName comes
    // from it while the other three names keep their defaults.
    scan.lastName = Field(lines.back(), 0).Trim();
    // The first line of the file is never examined.
    auto lastOf = [&](auto matches, CString &name) {
        // Walking backwards makes the first match the latest point of its group. The list is not
        // empty here, so size() - 1 cannot wrap, and a group without a match leaves its name
        // untouched.
        for (std::size_t i = lines.size() - 1; i >= 1; --i)
            if (matches(lines[i])) {
                name = Field(lines[i], 0);
                return;
            }
    };
    lastOf(
        [](const CString &l) {
            return IntField(l, PointClassField) == 0 && IntField(l, PointKindField) == 0;
        },
        scan.jName);
    lastOf([](const CString &l) { return IntField(l, PointClassField) == 1; }, scan.zName);
    lastOf([](const CString &l) { return IntField(l, PointClassField) == 2; }, scan.fName);
    m_pointNameScan.push_back(scan);
    return scan;
}

// Starts a job either from default values edited in the wizard or from another job's files.
// Everything that can be cancelled comes before the open job's records, folders and file names are
// changed, so backing out leaves that job in use.
void CMainFrame::OnNewProject() {
    CNewJobDlg dlg(this);
    dlg.m_strPath = m_strStorageRoot + L"\\Jobs\\";
    if (dlg.DoModal() != IDOK)
        return;
    const CString projectPath = dlg.m_strProjectFile;
    CString jobFolder = dlg.m_strPath + dlg.m_strName;
    if (platform::FileExists(projectPath) &&
        AfxMessageBox(IDS_JOB_EXISTS, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CString projectName = LastComponent(projectPath);
    // The time zone is where the surveyor is, not a property of a job's file: the new job goes on in the
    // zone of the job open now, whichever values it starts from.
    const int timeZone = m_systemParam.nTimeZone;

    if (dlg.m_nMode == 0) {
        // The wizard starts from the new-job values.
        m_jobStore.DefaultCoordPar(m_workCoordParam);
        CKorvelParamWizardDlg wizard(m_workCoordParam, this);
        if (wizard.DoModal() != IDOK)
            return;
        // The new-job values, keeping the receiver connection and the base station.
        const korvel::CSystemParam kept = m_systemParam;
        m_jobStore.DefaultSystemPar(m_systemParam);
        m_systemParam.nPort = kept.nPort;
        m_systemParam.nRadioFormat = kept.nRadioFormat;
        m_systemParam.nModuleType = kept.nModuleType;
        m_systemParam.nComMode = kept.nComMode;
        m_systemParam.nInputCom = kept.nInputCom;
        m_systemParam.nComBaud = kept.nComBaud;
        m_systemParam.KeepModuleState(kept);
        // Copied before the defaults overwrite the record. The base's latitude, longitude and
        // height must survive because RecomputeBaseGrid projects them again below.
        const korvel::CCoordSysParam base = m_coordParam;
        m_jobStore.DefaultCoordPar(m_coordParam);
        m_coordParam.szdBasePX = base.szdBasePX;
        m_coordParam.szdBasePY = base.szdBasePY;
        m_coordParam.szdBasePH = base.szdBasePH;
        m_coordParam.szdBaseLat = base.szdBaseLat;
        m_coordParam.szdBaseLon = base.szdBaseLon;
        m_coordParam.szdBaseHgt = base.szdBaseHgt;
        m_coordParam.szBaseStationID = base.szBaseStationID;
        // The wizard's values go in after the defaults, which would otherwise wipe them out.
        wizard.StoreInto(m_coordParam);
    } else {
        CFileOpenDlg open(this);
        open.AddFilter(L"*.kvs");
        open.SetRootFolder(m_strStorageRoot);
        open.SetInitialPath(m_strJobFolder);
        if (open.DoModal() != IDOK)
            return;
        const CString chosen = open.GetPathName();
        if (!chosen.IsEmpty()) {
            const CString folder = chosen.Left(chosen.ReverseFind(L'\\') + 1);
            const CString file = LastComponent(chosen);
            // The store is pointed at the chosen job just long enough to read its two files, then
            // put back on the open job's paths. For "site.kvs" the parameters are read from
            // "site.kva" in the same folder.
            const CString keepParam = m_jobStore.GetParamFilePath(),
                          keepProject = m_jobStore.GetProjectFilePath();
            m_jobStore.SetProjectFiles(folder + ProjectFileWithExtension(file, L"kva"), folder + file);
            m_jobStore.LoadCoordPar(m_coordParam);
            m_jobStore.LoadSystemPar(m_systemParam);
            m_jobStore.SetProjectFiles(keepParam, keepProject);
        }
    }

    // Both branches have replaced m_systemParam by now, so the saved zone is put back before the
    // parser and the settings file receive it.
    m_systemParam.nTimeZone = timeZone;
    // The receiver's epochs are read in the new job's time zone and solution level from the first one on,
    // as they are after an opened job or a restart.
    m_parser.SetTimeZone(m_systemParam.nTimeZone);
    m_parser.SetFixLevel(m_systemParam.nFixLevel);
    // The cut-off angle and input mode are taken from m_systemParam, so this must follow the
    // loading of the new values.
    SendJobReceiverSettings();

    // The folder members keep their trailing backslash because file names are joined to them
    // directly throughout these methods.
    m_strJobFolder = jobFolder + L"\\";
    m_strDataFolder = m_strJobFolder + L"data\\";
    m_strResultFolder = m_strJobFolder + L"result\\";
    CreateProjectFolderWhenMissing(m_strJobFolder);
    CreateProjectFolderWhenMissing(m_strDataFolder);
    CreateProjectFolderWhenMissing(m_strResultFolder);
    m_strProjectFile = projectName;
    m_strPointFile = ProjectFileWithExtension(projectName, L"xyh");
    m_strParamFile = ProjectFileWithExtension(projectName, L"kva");
    // From here the store works on the new job's files. The saves further down depend on this, or
    // they would go to the previous job.
    m_jobStore.SetProjectFiles(m_strJobFolder + m_strParamFile, m_strJobFolder + m_strProjectFile);

    m_systemFiles.szIniFile = m_strJobFolder + m_strProjectFile;
    m_systemFiles.szDataFile = m_strPointFile;
    m_systemFiles.szLastSaveName = L"0";
    m_systemFiles.names = {L"J1", L"Z1", L"1"};
    m_jobStore.SaveSystem(m_systemFiles);
    m_jobStore.LoadPointNaming(m_systemFiles.names, m_systemFiles.szLastSaveName, m_systemParam.szdRoverAntH,
                               1);
    m_jobStore.SetDataFile(m_strDataFolder, m_strPointFile);
    // The new point file's stored points (none, unless a file of that name was left behind).
    LoadRecordFile();
    ClearParamWarnings();
    // RecomputeBaseGrid projects through m_epochTransform, so the new parameters must be loaded
    // into the transforms first. In the other order the base would be projected with the previous
    // job's values.
    ApplyCoordSysParams();

    // The base station's grid position under the new parameters.
    RecomputeBaseGrid();
    // Saved after RecomputeBaseGrid so that the parameter file holds the base's new grid position.
    m_jobStore.SaveCoordPar(m_coordParam);
    m_jobStore.SaveSystemPar(m_systemParam);
    UpdateTitle();
}

// Turns the stored base latitude and longitude into degrees, moves them to the local datum when
// seven parameters are on, and projects them. Unlike ComputeGridPosition, it goes on to no
// four-parameter step and adds no adjustment shift.
void CMainFrame::RecomputeBaseGrid() {
    // The base the job keeps (a receiver's, or the new job's fixed station) in the job's projection; none at
    // all has no grid position.
    double x = 0, y = 0, h = 0;
    if (!IsNoBasePosition(m_coordParam.szdBaseLat, m_coordParam.szdBaseLon)) {
        double b = geodesy::PackedToDegrees(m_coordParam.szdBaseLat, geodesy::PiValue::Korvel);
        double l = geodesy::PackedToDegrees(m_coordParam.szdBaseLon, geodesy::PiValue::Korvel);
        h = m_coordParam.szdBaseHgt;
        // This changes b, l and h in place, so the projection and the stored height both use the
        // shifted values. Without seven parameters h stays the base's stored height.
        if (m_coordParam.nSevenPar != 0)
            korvel::LocalBlhFromWgs84(m_epochTransform, m_coordParam, b, l, h);
        m_epochTransform.ProjectForward(m_coordParam.nTouYin, b, l, x, y);
    }
    // Both sets of fields get the same position and must stay equal. Without a base they are set
    // to zero, which also clears a position left from earlier parameters.
    m_coordParam.szdBaseX = m_coordParam.szdSx0 = x;
    m_coordParam.szdBaseY = m_coordParam.szdSy0 = y;
    m_coordParam.szdBaseH = m_coordParam.szdSh0 = h;
}

// Switches to an existing job. In contrast to OnNewProject, the time zone comes from the opened
// job, and the base grid position is not computed again here.
void CMainFrame::OnOpenProject() {
    CFileOpenDlg open(this);
    open.AddFilter(L"*.kvs");
    open.SetRootFolder(m_strStorageRoot);
    open.SetInitialPath(m_strJobFolder);
    if (open.DoModal() != IDOK || open.GetPathName().IsEmpty())
        return;
    const CString chosen = open.GetPathName();
    const CString folder = chosen.Left(chosen.ReverseFind(L'\\') + 1);
    const CString file = LastComponent(chosen);
    m_strJobFolder = folder;
    m_strDataFolder = folder + L"data\\";
    m_strResultFolder = folder + L"result\\";
    m_strProjectFile = file;
    m_strPointFile = ProjectFileWithExtension(file, L"xyh");
    m_strParamFile = ProjectFileWithExtension(file, L"kva");
    m_jobStore.SetProjectFiles(folder + m_strParamFile, folder + m_strProjectFile);
    // LoadCoordPar is the fallback for when OpenCoordPar reports failure, and either way the
    // record is filled before it is applied to the transforms.
    if (!m_jobStore.OpenCoordPar(m_coordParam))
        m_jobStore.LoadCoordPar(m_coordParam);
    ApplyCoordSysParams();
    m_jobStore.OpenSystemPar(m_systemParam);
    TurnEarlierAxes();
    m_parser.SetTimeZone(m_systemParam.nTimeZone);
    m_parser.SetFixLevel(m_systemParam.nFixLevel);
    SendJobReceiverSettings();
    m_systemFiles.szIniFile = folder + file;
    m_systemFiles.szDataFile = m_strPointFile;
    m_jobStore.SaveSystem(m_systemFiles);
    m_jobStore.LoadPointNaming(m_systemFiles.names, m_systemFiles.szLastSaveName, m_systemParam.szdRoverAntH,
                               1);
    m_jobStore.SetDataFile(m_strDataFolder, m_strPointFile);
    // The scan needs the point file's final path and runs after LoadPointNaming, so naming goes on
    // from the points really stored in the file.
    const CPointNameScan scan = ScanPointNames(m_strDataFolder + m_strPointFile);
    m_jobStore.ContinuePointNaming(scan.lastName, scan.jName, scan.zName, scan.fName);
    LoadRecordFile();
    ClearParamWarnings();
    UpdateTitle();
}

void CMainFrame::OnNewFile() {
    CFileSaveDlg save(this);
    save.SetFilter(L"*.xyh");
    save.SetRootFolder(m_strDataFolder);
    save.SetInitialPath(m_strDataFolder);
    if (save.DoModal() != IDOK)
        return;
    // Only the name is kept from the chosen path: the file is made in the job's data folder, where
    // the store and LoadRecordFile expect it.
    const CString name = LastComponent(save.GetPathName());
    if (name.IsEmpty())
        return;
    // A file that cannot be made leaves the point file in use as it was, so that the points, their list
    // and the base lines still go to one file; the surveyor is told.
    if (!platform::SaveFileAtomically(m_strDataFolder + name, std::string())) {
        platform::ShowMessageBox(stakefiles::WriteFailedText(m_strDataFolder + name), L"提示",
                                 MB_OK | MB_ICONWARNING);
        return;
    }
    m_strPointFile = name;
    m_systemFiles.szDataFile = name;
    m_jobStore.SetDataFile(m_strDataFolder, name);
    // The previous file's stored points leave the screen.
    LoadRecordFile();
    // Naming starts afresh with the empty file, using the same first names as a new job, and is
    // saved with the new file name.
    m_systemFiles.szLastSaveName = L"0";
    m_systemFiles.names = {L"J1", L"Z1", L"1"};
    m_bResetPointNames = TRUE;
    m_jobStore.SaveSystem(m_systemFiles);
    UpdateTitle();
}

// Switches the job to another point file but keeps its parameters. Naming continues from the names
// found in that file, where OnNewFile restarts it.
void CMainFrame::OnOpenFile() {
    CFileOpenDlg open(this);
    open.AddFilter(L"*.xyh");
    open.SetRootFolder(m_strDataFolder);
    open.SetInitialPath(m_strDataFolder);
    if (open.DoModal() != IDOK)
        return;
    const CString chosen = open.GetPathName();
    const CString name = LastComponent(chosen);
    if (name.IsEmpty())
        return;
    m_strPointFile = name;
    m_systemFiles.szDataFile = name;
    m_jobStore.SetDataFile(m_strDataFolder, name);
    m_jobStore.SaveSystem(m_systemFiles);
    const CPointNameScan scan = ScanPointNames(chosen);
    m_jobStore.ContinuePointNaming(scan.lastName, scan.jName, scan.zName, scan.fName);
    LoadRecordFile();
    UpdateTitle();
}

void CMainFrame::OnSolveParams() {
    FrameSolveHost host(*this);
    CSolveParamDlg dlg(host, this, KorvelSolveParamForm());
    if (dlg.DoModal() != IDOK)
        return;
    ::CCoordSysParam solved = korvel::SharedCoordSysParam(m_coordParam);
    // The solution is applied to a copy in the shared record type, together with the control file
    // it came from. m_coordParam changes only when TakeSolutionFields carries the fields back.
    solved.szConF = dlg.m_strCotFile;
    geodesy::ApplyControlSolution(solved, dlg.m_solution);
    korvel::TakeSolutionFields(m_coordParam, solved);
    m_jobStore.SaveCoordPar(m_coordParam);
    ApplyCoordSysParams();
}

void CMainFrame::OnCoordLibrary() {
    // The host is declared before the dialog that refers to it, so it is destroyed after the
    // dialog.
    FramePointLibraryHost host(*this);
    CKorvelCoordLibraryDlg dlg(host, this);
    dlg.DoModal();
}

void CMainFrame::OnGeodeticLibrary() {
    FramePointLibraryHost host(*this);
    CKorvelGeoLibraryDlg dlg(host, this);
    // Must be set before DoModal, since the call returns only once the dialog has closed.
    dlg.m_bNoPickNeeded = TRUE;
    dlg.DoModal();
}
