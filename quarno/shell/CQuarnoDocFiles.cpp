// The map files and the process journal of the document: new, open, insert and save, the backup, the
// autosave and the journal that marks a map being worked on.
#include "quarno/shell/CQuarnoDoc.h"

#include "common/DamagedSettingsFile.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/DefaultLibrary.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapLibraryFiles.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ErrorCodes.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "quarno/shell/DocumentTexts.h"
#include "quarno/shell/JobPaths.h"
#include "quarno/shell/MapDocumentNames.h"
#include "quarno/shell/ShellGlobals.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// The view mapping of a new map: metres per pixel, left and top.
constexpr double kNewMapScale = 0.5;
constexpr UINT kMillisecondsPerMinute = 60000;

constexpr UINT kJournalOpen = CFile::modeReadWrite | CFile::typeBinary;
constexpr UINT kJournalCreate = CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary;

// The globals that reading a map file changes, kept to be put back when the reading fails.
struct MapReadGlobals {
    double scale = g_dMapScale;
    double left = g_dMapLeft;
    double top = g_dMapTop;
    SHORT nextPair = g_nNextPairNumber;
    SHORT pairBase = g_nPairNumberBase;
    int lastPoint = g_nLastPointNumber;

    void Restore() const {
        SetMapPlacement(scale, left, top);
        g_nNextPairNumber = nextPair;
        g_nPairNumberBase = pairBase;
        g_nLastPointNumber = lastPoint;
    }
};

// The names beside a map that a file is set aside under: the map's name with the tag, then with the tag
// and 2, 3, ... ("job.map": "job_bad.map", "job_bad2.map").
CString NameBeside(const CString &mapPath, const wchar_t *tag, int n) {
    return ReplaceExtension(mapPath, L".map",
                            CString(tag) + (n == 1 ? CString() : FormatString(L"%d", n)) + L".map");
}

// The first of those names that nothing has yet.
CString FreeNameBeside(const CString &mapPath, const wchar_t *tag) {
    for (int n = 1;; ++n) {
        const CString name = NameBeside(mapPath, tag, n);
        if (GetFileAttributes(name) == INVALID_FILE_ATTRIBUTES)
            return name;
    }
}

// Renames the file to the first free name beside it with the tag; the new name, or empty when it could not
// be renamed (a write-protected folder). A name found taken by the rename itself (a link that leads
// nowhere looks free; another program may take a name meanwhile) is passed over for the next.
CString MoveAside(const CString &path, const wchar_t *tag) {
    constexpr int kNamesTried = 1000;
    for (int n = 1; n <= kNamesTried; ++n) {
        const CString name = NameBeside(path, tag, n);
        if (GetFileAttributes(name) != INVALID_FILE_ATTRIBUTES)
            continue;
        SetLastError(0);
        if (MoveFile(path, name))
            return name;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return CString();
}

// The edits a run kept beside a kept map it could neither read nor set aside (KeepEditsForNextStart): the
// last there of "~Mg_ProFile_new.map", "~Mg_ProFile_new2.map", ... (each run takes the first free name),
// or empty.
CString LastKeptBeside(const CString &kept) {
    constexpr int kNamesTried = 1000;
    CString last;
    for (int n = 1; n <= kNamesTried; ++n) {
        const CString name = NameBeside(kept, L"_new", n);
        if (!platform::FileExists(name))
            break;
        last = name;
    }
    return last;
}

// The message of a map that could not be saved: which map, and why, from the error the failed step left.
CString SaveFailedText(const CString &path, DWORD error) {
    CString cause;
    switch (error) {
    case ERROR_SUCCESS:
        cause = doctext::kSaveFailedContent;
        break;
    case ERROR_DISK_FULL:
        cause = doctext::kSaveFailedCardFull;
        break;
    case ERROR_ACCESS_DENIED:
        cause = doctext::kSaveFailedNotWritable;
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        cause = doctext::kSaveFailedNoFolder;
        break;
    default:
        cause = FormatString(doctext::kSaveFailedOther, unsigned(error));
        break;
    }
    return FormatString(L"%s\n%s\n%s", doctext::kSaveFailed, path, cause);
}

void WriteJournalMark(CFile &journal) {
    const std::int32_t mark = JOURNAL_MARK;
    journal.Write(&mark, sizeof mark);
}

// Before another map takes the screen: a map with edits not saved is offered for saving. False when the
// surveyor wanted it saved and the save failed, so that the edits stay on the screen.
bool SaveEditedMapIfWanted(CQuarnoDoc &doc) {
    if (!doc.IsModified() || platform::ShowMessageBox(doctext::kMapNotSaved, doctext::kPrompt,
                                                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    return doc.OnSaveDocument(doc.m_strMapPath) != FALSE;
}

} // namespace

// ---- Serialisation --------------------------------------------------------------------------------

void CQuarnoDoc::Serialize(CArchive &ar) {
    if (ar.IsStoring())
        CMapFile::Write(ar, m_entities, g_surveyPoints);
    else
        CMapFile::Read(ar, m_entities, g_surveyPoints, m_nInsertMode == 1);
}

bool CQuarnoDoc::ReadMapFile(const CString &path, bool insert, CMapEntityStore &store,
                             CSurveyPointArray &points, CString *failure) {
    const auto fail = [failure](const CString &text) {
        if (failure)
            *failure = text;
        else
            platform::ShowMessageBox(text, platform::GetAppMessageCaption(), MB_OK | MB_ICONERROR);
        return false;
    };
    const MapReadGlobals kept;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return fail(doctext::kOpenFailed);
    if (!insert)
        g_nNextPairNumber = 2; // a full load starts from an emptied document
    try {
        CArchive ar(&file, CArchive::load, kMapFileReadBuffer);
        const CMapFile::LeftOut leftOut = CMapFile::Read(ar, store, points, insert);
        // Values no map can hold are left out, and the surveyor is told which file holds them.
        CString said;
        if (leftOut.view)
            said = FormatString(doctext::kMapViewLeftOut, path);
        if (leftOut.points > 0)
            said += (said.IsEmpty() ? L"" : L"\n") +
                    FormatString(doctext::kMapPointsLeftOut, path, leftOut.points);
        if (leftOut.entities > 0)
            said += (said.IsEmpty() ? L"" : L"\n") +
                    FormatString(doctext::kMapEntitiesLeftOut, path, leftOut.entities);
        if (!said.IsEmpty())
            platform::ShowMessageBox(said, platform::GetAppMessageCaption(), MB_OK | MB_ICONWARNING);
        return true;
    } catch (const CException &) {
        kept.Restore();
        // The map is named, so that the surveyor knows which file is broken.
        return fail(CString(doctext::kBadFormat) + L"\n" + path);
    }
}

bool CQuarnoDoc::WriteMapFile(const CString &path) {
    platform::AtomicFileWriter file;
    try {
        if (!file.Open(path))
            return false;
        CArchive ar(&file, CArchive::store, kMapFileBuffer);
        Serialize(ar);
        ar.Close();
        return file.Commit();
    } catch (const CException &) {
        return false;
    }
}

// ---- Framework slots ------------------------------------------------------------------------------

BOOL CQuarnoDoc::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    m_strTitle.Empty();
    SetModifiedFlag(FALSE);
    g_pDoc = this;
    StartAutoSaveTimer();
    ResetViewMapping();
    ResetUndoLog();
    RestartJournal();
    return TRUE;
}

BOOL CQuarnoDoc::OnOpenDocument(const CString &path) {
    return OpenMap(path, nullptr) ? TRUE : FALSE;
}

bool CQuarnoDoc::OpenMap(const CString &path, CString *failure) {
    // The map is read aside first, so that a file that cannot be read changes nothing that is open.
    CMapEntityStore store;
    CSurveyPointArray points;
    if (!ReadMapFile(path, false, store, points, failure))
        return false;
    TakeMapContents(store, points);
    SetModifiedFlag(FALSE);

    SetPathName(path);
    OpenJournal(path);
    // Check: a journal that cannot be opened or lacks the mark is made anew. The journal just opened
    // stands at its start, where the mark is.
    std::int32_t mark = 0;
    if (!m_journal.IsOpen() || m_journal.Read(&mark, sizeof mark) != sizeof mark || mark != JOURNAL_MARK) {
        if (m_journal.IsOpen())
            m_journal.Abort();
        try {
            if (m_journal.Open(m_strJournalPath, kJournalCreate))
                WriteJournalMark(m_journal);
        } catch (const CFileException &) {
            m_journal.Abort();
        }
    }
    return true;
}

void CQuarnoDoc::OpenJobMap() {
    const CString path = m_strMapPath;
    CString failure;
    if (path.IsEmpty() || !platform::FileExists(path) || OpenMap(path, &failure))
        return;
    if (failure.Find(path) < 0)
        failure += L"\n" + path;
    // Every later save or autosave writes to the map path: the file there now is the surveyor's only
    // copy of the map, so it goes out of the way first.
    const CString aside = MoveAside(path, L"_bad");
    if (!aside.IsEmpty()) {
        failure += L"\n" + FormatString(doctext::kUnreadableMapSetAside, aside);
    } else {
        const CString fresh = FreeNameBeside(path, L"_new");
        m_strMapPath = fresh;
        m_systemParam.strMapPath = fresh;
        failure += L"\n" + FormatString(doctext::kUnreadableMapLeftAlone, fresh);
    }
    platform::ShowMessageBox(failure, platform::GetAppMessageCaption(), MB_OK | MB_ICONERROR);
}

BOOL CQuarnoDoc::OnSaveDocument(const CString &path) {
    // A new map appears on the disk only whole, through the same safe save as every later one.
    SaveUserWorkCodes();
    // The surveyor is told which map was not saved and why: an autosave's message may come up over
    // another dialog, a point's storage for one.
    SetLastError(ERROR_SUCCESS);
    if (!BackupMapFile(path) || !WriteMapFile(path)) {
        platform::ShowMessageBox(SaveFailedText(path, GetLastError()), platform::GetAppMessageCaption(),
                                 MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // Only a map that is on the disk whole takes over the journal and counts as saved.
    MoveJournal(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CQuarnoDoc::TakeMapContents(CMapEntityStore &store, CSurveyPointArray &points) {
    // Emptying the document resets the numbering that reading the map has just taken from its file.
    const int lastPoint = g_nLastPointNumber;
    const SHORT nextPair = g_nNextPairNumber;
    DeleteContents();
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        for (auto &entity : store.GetList(type))
            m_entities.Add(std::move(entity));
    // The points read are taken over as they stand, not copied one by one.
    g_surveyPoints = std::move(points);
    g_nLastPointNumber = lastPoint;
    g_nNextPairNumber = nextPair;
}

// ---- Helpers --------------------------------------------------------------------------------------

void CQuarnoDoc::KeepEditsForNextStart() {
    // A kept map this run could not read nor set aside stays as it is: the edits go to the name the
    // start named instead.
    const CString path = m_strKeptMapPath.IsEmpty() ? m_strProgramFolder + kKeptMapName : m_strKeptMapPath;
    if (!IsModified() || !WriteMapFile(path))
        return;
    // The temporary journal is what makes the next start ask.
    const CString temporary = TemporaryJournalPath();
    if (!platform::FileExists(temporary)) {
        const std::int32_t mark = JOURNAL_MARK;
        platform::SaveFileAtomically(temporary,
                                     std::string_view(reinterpret_cast<const char *>(&mark), sizeof mark));
    }
}

void CQuarnoDoc::RecoverKeptEdits() {
    const CString kept = m_strProgramFolder + kKeptMapName;
    const bool recover = std::exchange(m_bRecoverKeptMap, false);
    if (m_bRecoveryUnanswered)
        return;
    // The edits kept beside it are the later ones: the run that kept them could not read the kept map.
    const bool keptBesideTaken = RecoverKeptBeside(kept, recover);
    if (platform::FileExists(kept)) {
        CMapEntityStore store;
        CSurveyPointArray points;
        CString failure;
        if (!recover) {
            DeleteFile(kept);
        } else if (!keptBesideTaken && ReadMapFile(kept, false, store, points, &failure)) {
            TakeMapContents(store, points);
            SetModifiedFlag(TRUE);
            DeleteFile(kept);
        } else {
            // The edits could not be read back, or were left unread for the later ones beside them: the file
            // is all that holds them, so it goes out of the way of the next kept map instead of away.
            if (failure.Find(kept) < 0)
                failure += (failure.IsEmpty() ? CString() : CString(L"\n")) + kept;
            const CString aside = MoveAside(kept, L"_bad");
            if (aside.IsEmpty()) {
                // It stays where the next kept map would go: this run keeps its edits under another name.
                m_strKeptMapPath = FreeNameBeside(kept, L"_new");
                failure += L"\n" + FormatString(doctext::kUnreadableKeptMapLeftAlone, m_strKeptMapPath);
            } else {
                failure += L"\n" + FormatString(doctext::kUnreadableKeptMapSetAside, aside);
            }
            platform::ShowMessageBox(failure, platform::GetAppMessageCaption(), MB_OK | MB_ICONERROR);
        }
    }
    // A run that ended at once (killed, the power gone) kept no map: what it stored since the map was last
    // saved is only in the survey data file.
    if (std::exchange(m_bJoinAfterEndedRun, false) || recover)
        JoinStoredPoints();
    if (recover && m_pHost)
        m_pHost->InvalidateView();
}

bool CQuarnoDoc::RecoverKeptBeside(const CString &kept, bool recover) {
    const CString beside = LastKeptBeside(kept);
    if (beside.IsEmpty())
        return false;
    if (!recover) {
        DeleteFile(beside);
        return false;
    }
    CMapEntityStore store;
    CSurveyPointArray points;
    CString failure;
    if (!ReadMapFile(beside, false, store, points, &failure)) {
        // Left as it is, out of the way of this run's kept edits (the next free name beside).
        if (failure.Find(beside) < 0)
            failure += L"\n" + beside;
        platform::ShowMessageBox(failure, platform::GetAppMessageCaption(), MB_OK | MB_ICONERROR);
        return false;
    }
    TakeMapContents(store, points);
    SetModifiedFlag(TRUE);
    DeleteFile(beside);
    return true;
}

void CQuarnoDoc::DiscardTemporaryJournal() {
    if (m_strJournalPath.CompareNoCase(TemporaryJournalPath()) != 0 || m_bRecoveryUnanswered)
        return;
    if (m_journal.IsOpen())
        m_journal.Abort();
    DeleteFile(m_strJournalPath);
}

CString CQuarnoDoc::TemporaryJournalPath() const {
    return m_strProgramFolder + kTemporaryJournalName;
}

bool CQuarnoDoc::BackupMapFile(const CString &path) {
    const CString backup = BackupOfMap(path);
    // The map stays in place until its new version replaces it, and the backup takes the old version
    // without a copy, so a map and a backup are whole at every moment. A map saved for the first time
    // gets an empty backup; the map itself only appears whole.
    if (!platform::FileExists(path))
        return platform::SaveFileAtomically(backup, {});
    return platform::KeepBackup(path, backup);
}

void CQuarnoDoc::OpenJournal(const CString &mapPath) {
    const CString temporary = TemporaryJournalPath();
    const CString name = mapPath.IsEmpty() ? temporary : JournalOfMap(mapPath);
    if (m_journal.IsOpen())
        m_journal.Abort();
    if (name.CompareNoCase(temporary) != 0 && !m_bRecoveryUnanswered)
        DeleteFile(temporary);
    if (!m_journal.Open(name, kJournalOpen))
        m_journal.Open(name, kJournalCreate);
    m_strJournalPath = name;
}

void CQuarnoDoc::MoveJournal(const CString &mapPath) {
    const CString name = JournalOfMap(mapPath);
    const CString temporary = TemporaryJournalPath();
    if (m_journal.IsOpen())
        m_journal.Abort();
    if (m_strJournalPath.CompareNoCase(name) != 0) {
        CopyFile(m_strJournalPath, name, FALSE);
        if (m_strJournalPath.CompareNoCase(temporary) == 0 && !m_bRecoveryUnanswered)
            DeleteFile(temporary);
        m_strJournalPath = name;
    }
    m_journal.Open(m_strJournalPath, kJournalOpen);
}

void CQuarnoDoc::RestartJournal() {
    if (m_journal.IsOpen())
        m_journal.Abort();
    m_strJournalPath = TemporaryJournalPath();
    if (m_bRecoveryUnanswered) {
        // The interrupted run's journal stays as it is, for the next start to ask again.
        if (!m_journal.Open(m_strJournalPath, kJournalOpen))
            m_journal.Open(m_strJournalPath, kJournalCreate);
        return;
    }
    if (m_nRecover == 1) {
        // The journal of the interrupted run is kept, and the map counts as edited.
        if (!m_journal.Open(m_strJournalPath, kJournalOpen))
            m_journal.Open(m_strJournalPath, kJournalCreate);
        SetModifiedFlag(TRUE);
        m_nRecover = 0;
        return;
    }
    try {
        if (m_journal.Open(m_strJournalPath, kJournalCreate))
            WriteJournalMark(m_journal);
    } catch (const CFileException &) {
        m_journal.Abort();
    }
}

void CQuarnoDoc::StartAutoSaveTimer() {
    if (m_graph.nAutoSave < 1)
        m_graph.nAutoSave = 1;
    if (m_pHost)
        m_pHost->SetAutoSaveTimer(UINT(m_graph.nAutoSave) * kMillisecondsPerMinute);
}

void CQuarnoDoc::ResetViewMapping() {
    SetMapPlacement(kNewMapScale, 0.0, 0.0);
    g_dPrevMapScale = kNewMapScale;
    g_dPrevMapLeft = 0.0;
    g_dPrevMapTop = 0.0;
}

bool CQuarnoDoc::SaveUserWorkCodes() {
    return ::SaveUserWorkCodes(m_strProgramFolder);
}

void CQuarnoDoc::LoadWorkCodes() {
    // A new device gets the default library, so that a feature survey works from the first day.
    PutDefaultLibraryFiles(m_strProgramFolder);
    // Each file that holds what no library writes is said with its name: symbols drawn wrong, codes or
    // mnemonics missing from the lists would otherwise go unexplained.
    std::vector<DamagedCodeFile> damaged;
    LoadSymbolLibrary(m_strProgramFolder, &damaged);
    for (const DamagedCodeFile &file : ::LoadWorkCodes(m_strProgramFolder))
        damaged.push_back(file);
    LoadCodeMnemonics(m_strProgramFolder, &damaged);
    for (const DamagedCodeFile &file : damaged) {
        if (file.kind != DamagedCodeFile::Codes) {
            const CString text =
                file.kind == DamagedCodeFile::Mnemonics
                    ? (file.tooLarge ? FormatString(doctext::kMnemonicFileTooLarge, file.path)
                                     : FormatString(doctext::kMnemonicFileDamaged, file.path, file.records))
                : file.empty   ? FormatString(doctext::kSymbolFileEmpty, file.path)
                : file.cut     ? FormatString(doctext::kSymbolFileCut, file.path)
                : file.refused ? FormatString(doctext::kSymbolFileRefused, file.path)
                               : FormatString(doctext::kSymbolFileDamaged, file.path, file.records);
            platform::ShowMessageBox(text, doctext::kPrompt, MB_OK | MB_ICONWARNING);
            continue;
        }
        if (file.empty) {
            platform::ShowMessageBox(FormatString(doctext::kCodeFileEmpty, file.path), doctext::kPrompt,
                                     MB_OK | MB_ICONWARNING);
            continue;
        }
        CString text = FormatString(doctext::kCodeFileDamaged, file.path, file.records);
        // The surveyor's own tables are written back by every save of the map, without the records that
        // could not be read: the file as it was is kept beside them first.
        const bool user = file.path == m_strProgramFolder + kUserPointFile ||
                          file.path == m_strProgramFolder + kUserLineFile;
        if (user) {
            const SetAsideResult aside = SetAsideDamagedSettingsFile(file.path);
            if (aside.kept)
                text += L"\n" + FormatString(doctext::kCodeFileKept, aside.copy);
        }
        platform::ShowMessageBox(text, doctext::kPrompt, MB_OK | MB_ICONWARNING);
    }
}

void CQuarnoDoc::SaveSystemFiles() {
    NameJobInSystemRecord();
    if (!m_profile.SaveSystem(m_strProgramFolder, L"esystem.sys", m_systemRecord))
        platform::ShowMessageBox(doctext::kSystemFileWriteError, doctext::kPrompt,
                                 MB_OK | MB_ICONINFORMATION);
    if (!m_profile.SaveSystemPar(m_strJobFolder, m_strIniFile, m_systemParam))
        platform::ShowMessageBox(doctext::kIniFileWriteError, doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
}

// ---- Commands -------------------------------------------------------------------------------------

void CQuarnoDoc::OnSaveGraphFile() {
    if (OnSaveDocument(m_strMapPath))
        platform::ShowMessageBox(doctext::kMapSaved, doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
}

void CQuarnoDoc::OnFileSave() {
    if (m_strPathName.IsEmpty())
        OnFileSaveAs();
    else
        OnSaveDocument(m_strPathName);
}

void CQuarnoDoc::OnFileSaveAs() {
    CString path;
    if (m_pHost && m_pHost->ChooseMapFileToSave(m_strGraphFolder, path))
        SaveGraphFileAs(path);
}

BOOL CQuarnoDoc::SaveGraphFileAs(const CString &path) {
    // The map path and the framework's path name keep naming the map that is open.
    if (!OnSaveDocument(path))
        return FALSE;
    platform::ShowMessageBox(doctext::kMapSaved, doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

void CQuarnoDoc::OnNewGraphFile() {
    if (!SaveEditedMapIfWanted(*this))
        return;
    CString path;
    if (m_pHost && m_pHost->ChooseMapFileToSave(m_strGraphFolder, path))
        NewGraphFile(path);
}

bool CQuarnoDoc::MapPathTakenForJob(const CString &path) const {
    // The rule the next start and 打开工程 hold the job's map to, said now: a map the job cannot keep
    // would be refused then for the job's own, older one.
    CString problem = JobMapPathProblem(path, m_strJobFolder);
    // Its name is held to what a data file's name is held to: the job's settings files name it, and a
    // name they cannot keep would lead the next start to another map.
    if (problem.IsEmpty() && !JobNameProblem(FileNamePart(path)).IsEmpty())
        problem = doctext::kBadMapFileName;
    if (problem.IsEmpty())
        return true;
    platform::ShowMessageBox(problem, platform::GetAppMessageCaption(), MB_OK | MB_ICONINFORMATION);
    return false;
}

void CQuarnoDoc::NewGraphFile(const CString &path) {
    if (!MapPathTakenForJob(path))
        return;
    if (g_surveyPoints.GetSize() > 0 &&
        platform::ShowMessageBox(doctext::kKeepAsBackground, doctext::kPrompt, MB_YESNO) == IDYES) {
        // The entities stay as background elements of the new map.
        for (int type = 1; type <= kMapEntityTypeCount; ++type)
            for (auto &entity : m_entities.GetList(type))
                entity->m_nFlags = 0;
        if (m_pHost)
            m_pHost->MapEntitiesReplaced();
        g_surveyPoints.RemoveAll();
        g_nLastPointNumber = 0;
        SetModifiedFlag(TRUE);
        StartAutoSaveTimer();
        ResetUndoLog();
        RestartJournal();
    } else {
        OnNewDocument();
    }
    m_systemParam.strMapPath = path;
    m_strMapPath = path;
    // The new map is named by its file from now on: the title, and where 保存 writes it.
    SetPathName(path);
    SaveSystemFiles();
    if (m_pHost)
        m_pHost->InvalidateView();
}

void CQuarnoDoc::OnOpenGraphFile() {
    if (!SaveEditedMapIfWanted(*this))
        return;
    CString path;
    if (m_pHost && m_pHost->ChooseMapFileToOpen(m_strGraphFolder, path))
        OpenGraphFile(path);
}

BOOL CQuarnoDoc::OpenGraphFile(const CString &path) {
    if (!MapPathTakenForJob(path))
        return FALSE;
    // A map that cannot be read leaves the open one, its paths and its history as they were.
    if (!OnOpenDocument(path))
        return FALSE;
    g_pDoc = this;
    m_nRecover = 0;
    StartAutoSaveTimer();
    g_dPrevMapScale = kNewMapScale;
    g_dPrevMapLeft = 0.0;
    g_dPrevMapTop = 0.0;
    ResetUndoLog();
    m_systemParam.strMapPath = path;
    m_strMapPath = path;
    SaveSystemFiles();
    if (m_pHost)
        m_pHost->InvalidateView();
    return TRUE;
}

void CQuarnoDoc::OnInsertGraphFile() {
    CString path;
    if (m_pHost && m_pHost->ChooseMapFileToOpen(m_strGraphFolder, path))
        InsertGraphFile(path);
}

BOOL CQuarnoDoc::InsertGraphFile(const CString &path) {
    CMapEntityStore store;
    CSurveyPointArray ignored;
    m_nInsertMode = 1;
    const bool read = ReadMapFile(path, true, store, ignored);
    m_nInsertMode = 0;
    if (!read)
        return FALSE;
    MapEntityCounts adds;
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        adds.Add(type, store.CountLive(type));
    if (!HasRoomFor(adds))
        return FALSE;
    // One add record for everything inserted, so that undo takes the insert back and no redo record
    // of before can land on the inserted entities' indices.
    std::vector<EntityRef> added;
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        for (auto &entity : store.GetList(type))
            added.push_back({type, m_entities.Add(std::move(entity))});
    if (!added.empty() && !LogEdit(UNDO_ADD, added))
        ResetUndoLog();
    SetModifiedFlag(TRUE);
    if (m_pHost)
        m_pHost->InvalidateView();
    return TRUE;
}

void CQuarnoDoc::OnLoadProcessFile() {
    CString path;
    if (m_pHost && m_pHost->ChooseProcessFile(path))
        LoadProcessFile(path);
}

BOOL CQuarnoDoc::LoadProcessFile(const CString &journalPath) {
    OnNewDocument();
    // The journal holds no entities: the document is empty. It takes the map's name as its title only;
    // the path name stays empty and the map unedited, so that no save (closing the program included)
    // writes this empty map over the journal's map without the surveyor choosing that file.
    SetModifiedFlag(FALSE);
    if (m_journal.IsOpen())
        m_journal.Abort();
    m_strJournalPath = journalPath;
    m_journal.Open(m_strJournalPath, kJournalOpen);
    const CString map = MapOfJournal(journalPath);
    const int slash = std::max(map.ReverseFind(L'\\'), map.ReverseFind(L'/'));
    SetTitle(map.Mid(slash + 1));
    if (m_pHost)
        m_pHost->InvalidateView();
    platform::ShowMessageBox(doctext::kProcessLoaded, doctext::kInfoPrompt, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

void CQuarnoDoc::AutoSave() {
    if (!IsModified())
        return;
    platform::AtomicFileWriter spare;
    try {
        if (spare.Open(m_strProgramFolder + kAutoSaveMapName)) {
            CArchive ar(&spare, CArchive::store, kMapFileBuffer);
            Serialize(ar);
            ar.Close();
            spare.Commit();
        }
    } catch (const CException &) {
        spare.Abort();
    }
    OnSaveDocument(m_strMapPath);
}
