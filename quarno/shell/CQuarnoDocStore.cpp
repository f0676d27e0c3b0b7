// Storing the receiver's position as a survey point: the checks and questions, the storage dialog, the
// survey data files, the survey point list and the next default point name.
#include "common/SaveFailedText.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapPlace.h"
#include "platform/Clock.h"
#include "platform/ErrorCodes.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/Sound.h"
#include "points/PointStoreCheck.h"
#include "points/PointStoreTexts.h"
#include "points/SolutionState.h"
#include "points/StoreFailure.h"
#include "points/SurveyPointFile.h"
#include "points/ui/CAutoStoreDlg.h"
#include "points/ui/COffsetStoreDlg.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/CStoreTypeDlg.h"
#include "points/ui/PointNameEntry.h"
#include "points/ui/PointsResource.h"
#include "points/ui/StoredPlace.h"
#include "quarno/shell/AutoRecord.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocumentTexts.h"

#include "mapmodel/CodeMnemonics.h"
#include "quarno/shell/DocPointStoreHost.h"
#include "receiver/AntennaHeight.h"

#include <cmath>
#include <map>
#include <string>

namespace {

constexpr int kStorageDialog = 0;
constexpr int kStorageOffset = 1;
constexpr int kStorageAveraged = 2;
constexpr int kCodeIsName = 1;
constexpr int kAttributeMeasured = 1;
constexpr int kAttributeNoHeight = 1;
constexpr int kAttributeNoModel = 10;
constexpr int kQuickStoreSeconds = 2;
// An automatically recorded point: height not shown, left out of terrain models.
constexpr int kAttributeAutoRecorded = 12;

const wchar_t *const kAlarmFile = L"Alarm5.wav";
const wchar_t *const kStoreFallbackAlarm = L"\\Windows\\exclam.wav";

bool StoresWithDialog(int mode) {
    return mode == kStorageDialog || mode == kStorageAveraged;
}

} // namespace

void CQuarnoDoc::ApplyStorageSettings() {
    m_nStorageMode = m_systemParam.nSaveType;
    m_bSmoothing = m_systemParam.nSaveType == kStorageAveraged ? 1 : 0;
    m_nSmoothSecond = m_systemParam.nSmoothSecond;
    // The raw lines carry the job's own storage kind from its first point on; an offset's reference point
    // of the job before, on its grid, is none of this job's.
    m_storeKind = StoreKindOfSetting(m_systemParam.nSaveType, m_systemParam.nSmoothSecond,
                                     m_systemParam.nAutoSaveTime, int(m_systemParam.szdAutoSaveDis));
}

void CQuarnoDoc::OnStoreSettings() {
    StorageSettingsState state;
    state.storageType = m_nStorageMode;
    state.smoothing = m_bSmoothing;
    state.smoothCount = m_nSmoothSecond;
    state.autoRecord = m_nAutoRecord;
    state.timeInterval = m_systemParam.nAutoSaveTime;
    state.distanceInterval = int(m_systemParam.szdAutoSaveDis);
    state.storeKind = m_storeKind;
    CStoreTypeDlg dlg(m_systemParam, state, [this] { return SaveSystemParam(); });
    dlg.DoModal();
    m_nStorageMode = state.storageType;
    m_bSmoothing = state.smoothing;
    m_nSmoothSecond = state.smoothCount;
    m_nAutoRecord = state.autoRecord;
    m_storeKind = state.storeKind;
}

void CQuarnoDoc::OnAutoStore() {
    AutoStoreState state;
    state.autoRecord = m_nAutoRecord;
    state.lastStoredName = ProposedPointName();
    state.phaseOffset = m_dPhaseOffset;
    state.poleOffset = m_dPoleOffset;
    state.antennaRadius = m_dAntennaRadius;
    state.storedCount = [this] { return m_nAutoRecordCount; };
    // A start name or code whose survey line the data files cannot keep is refused where it is typed, as
    // the storage dialog refuses it.
    state.acceptRecord = [this](CWnd &dialog, const CString &name, const CString &code, double) {
        return AcceptRecordText(dialog, IDC_AUTO_CODE,
                                DocPointStoreHost(*this).SurveyPointLinesFit(name, code));
    };
    CAutoStoreDlg dlg(m_systemParam, state, [this] { return SaveSystemParam(); });
    dlg.DoModal();
    if (state.autoRecord && !m_nAutoRecord)
        StartAutoRecording(dlg.m_strStartName, dlg.m_strCode);
    m_nAutoRecord = state.autoRecord;
}

void CQuarnoDoc::StartAutoRecording(const CString &name, const CString &code) {
    m_strNextPointName = name;
    m_strAutoRecordCode = code;
    m_nAutoRecordCount = 0;
    m_autoTrack = AutoRecordTrack{};
    m_nAutoRecord = 1;
}

bool CQuarnoDoc::StoreBaseCoordinates() {
    constexpr double kZero = 1e-06;
    const bool anyZero = std::fabs(m_dBaseGrid[0]) < kZero || std::fabs(m_dBaseGrid[1]) < kZero ||
                         std::fabs(m_dBaseGrid[2]) < kZero;
    if (anyZero && platform::ShowMessageBox(storetext::kBaseZeroQuestion, storetext::kPrompt,
                                            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!m_rawData.SaveRightBase(MakeRawDataInputs())) {
        TellPointNotStored();
        return false;
    }
    platform::ShowMessageBox(storetext::kBaseStored, L"", MB_OK);
    return true;
}

RawDataInputs CQuarnoDoc::MakeRawDataInputs() const {
    RawDataInputs in;
    in.storeSolution = m_storeSolution;
    in.lastSolution = m_solution;
    in.pointName = m_strPointName;
    in.pointCode = m_strPointCode;
    in.antennaHeight = m_systemParam.szdRoverAntH;
    in.coordParam = m_coordParam;
    in.storeKind = m_storeKind;
    in.smoothCount = m_nSmoothSecond;
    for (int i = 0; i < 3; ++i)
        in.knownBase[i] = m_dBaseGrid[i];
    in.dataFilePath = m_strDataFolder + m_strDataFile;
    in.resultFolder = m_strResultFolder;
    in.buildDate = FormatBuildDate(__DATE__);
    return in;
}

namespace {

// The pre-store checks: refuses without a current position; copies the current solution for storing,
// plays the alarm and asks the questions. False when refused or a question was answered No. statusText
// receives the state text for the dialog.
bool RunPreStoreChecks(CQuarnoDoc &doc, CString &statusText) {
    if (!doc.CheckCurrentPosition() || !doc.CheckJobZone(doc.m_solution))
        return false;
    doc.m_storeSolution = doc.m_solution;
    PointStoreCheckInput in;
    in.positionAgeTicks = doc.m_nPositionAge;
    in.hrms = doc.m_storeSolution.dHrms;
    in.vrms = doc.m_storeSolution.dVrms;
    in.hrmsLimit = doc.m_systemParam.dRmshLimit;
    in.vrmsLimit = doc.m_systemParam.dRmsvLimit;
    in.differential = doc.m_bDifferential != 0;
    in.solutionState = doc.m_storeSolution.nState;
    const PointStoreCheck check = CheckPointBeforeStore(in);
    if (check.playAlarm) {
        const CString alarm = doc.m_strProgramFolder + kAlarmFile;
        PlaySound(platform::FileExists(alarm) ? alarm.GetString() : kStoreFallbackAlarm, nullptr,
                  SND_SYNC | SND_FILENAME);
    }
    statusText = check.statusText;
    const CString questions[] = {check.AgeQuestion(), check.PrecisionOrDifferentialQuestion()};
    for (const CString &question : questions)
        if (!question.IsEmpty() &&
            platform::ShowMessageBox(question, storetext::kPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    return true;
}

// The store-time solution as a measured survey point: grid east and north, the height of the ground
// under the antenna.
CSurveyPoint MeasuredPoint(CQuarnoDoc &doc) {
    CSurveyPoint point;
    point.east = doc.m_storeSolution.dY;
    point.north = doc.m_storeSolution.dX;
    point.height = doc.m_storeSolution.dH - GetAntennaVerticalHeight();
    point.attribute = kAttributeMeasured;
    return point;
}

// Numbers the point and adds it to the survey point list and the map.
void AddPointToMap(CQuarnoDoc &doc, CSurveyPoint &point, IDocumentHost *host) {
    point.number = g_nLastPointNumber + 1;
    g_nLastPointNumber = point.number;
    g_surveyPoints.Add(point);
    doc.SetModifiedFlag(TRUE);
    if (host) {
        host->ApplyToolPoint(point.east, point.north, point.height);
        host->InvalidateView();
    }
}

// The same, and the default name advances past the point's.
void AddStoredPoint(CQuarnoDoc &doc, CSurveyPoint &point, IDocumentHost *host) {
    doc.m_strNextPointName = point.name;
    doc.SaveLastPointName();
    AddPointToMap(doc, point, host);
}

} // namespace

bool CQuarnoDoc::HasCurrentPosition() const {
    return !m_bPositionLost && HasPositionFix(m_solution.nState, m_solution.dLat, m_solution.dLon);
}

bool CQuarnoDoc::CheckCurrentPosition() const {
    if (HasCurrentPosition())
        return true;
    platform::ShowMessageBox(storetext::kNoCurrentData, storetext::kInfoPrompt, MB_OK | MB_ICONINFORMATION);
    return false;
}

bool CQuarnoDoc::CheckJobZone(const CGnssSolution &solution) const {
    if (!OutsideMeridianZone(SignedLongitude(solution), m_coordParam.szdCenter))
        return true;
    platform::ShowMessageBox(storetext::kMeridianWrong, storetext::kPrompt, MB_OK | MB_ICONINFORMATION);
    return false;
}

bool CQuarnoDoc::WriteSurveyData() {
    const RawDataInputs in = MakeRawDataInputs();
    // An averaged point without collected epochs (an epoch count below 2) is stored as a normal point, so
    // that its raw line is not lost.
    const bool averaged = m_bSmoothing && !m_rawData.m_epochs.empty();
    const bool written = m_rawData.AppendSurveyPoint(in, averaged);
    if (!written)
        TellPointNotStored();
    return written;
}

void CQuarnoDoc::TellPointNotStored() const {
    const DWORD cause = GetLastError();
    platform::ShowMessageBox(PointNotStoredText(cause, m_rawData.m_strFailedFile), storetext::kPrompt,
                             MB_OK | MB_ICONINFORMATION);
}

CString CQuarnoDoc::DrawingCodeMnemonic() const {
    double code = 0.0;
    if (!m_pHost || !m_pHost->ActiveDrawingCode(code))
        return {};
    for (const CodeMnemonic &m : g_codeMnemonics)
        if (m.code == code)
            return m.text;
    return {};
}

BOOL CQuarnoDoc::StoreMeasuredPoint(CSurveyPoint &point) {
    if (!SurveyPointNumberLeft()) {
        platform::ShowMessageBox(kSurveyPointNumbersUsedUp, storetext::kPrompt, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    CString statusText;
    if (!RunPreStoreChecks(*this, statusText))
        return FALSE;
    DocPointStoreHost host(*this);
    if (m_nStorageMode == kStorageOffset) {
        COffsetStoreDlg offset(host);
        offset.m_strStatus = statusText;
        offset.m_bCodeIsName = m_systemParam.CodeSaveType == kCodeIsName ? 1 : 0;
        // The dialog writes the offset point to the data files itself (the store-time solution then holds
        // it). The map shows it as it shows every stored point: surveyors asked for it, since a point that
        // was stored but never appears looks lost, and without it on the map they could neither check
        // where the offset put it nor pick it on the map like their other points.
        if (offset.DoModal() == IDOK && offset.m_bConfirmed) {
            CSurveyPoint stored = MeasuredPoint(*this);
            stored.name = m_strPointName;
            stored.code = m_strPointCode;
            AddPointToMap(*this, stored, m_pHost);
        }
        return FALSE;
    }
    if (!StoresWithDialog(m_nStorageMode))
        return TRUE;

    CPointStoreDlg dlg(host);
    dlg.m_strStatus = statusText;
    dlg.m_bCodeIsName = m_systemParam.CodeSaveType == kCodeIsName ? 1 : 0;
    if (dlg.DoModal() != IDOK)
        return TRUE;

    m_strPointName = dlg.m_strName;
    m_strPointCode = dlg.m_strCode;
    // A full card fails both the settings and the point: the point's message alone tells the surveyor.
    if (!WriteSurveyData())
        return FALSE;
    if (!dlg.m_bSettingsSaved)
        AfxMessageBox(storetext::kIniFileError, MB_OK | MB_ICONINFORMATION);

    CSurveyPoint stored;
    stored.east = dlg.m_dY;
    stored.north = dlg.m_dX;
    stored.height = dlg.m_dH - GetAntennaVerticalHeight();
    stored.attribute = kAttributeMeasured + (dlg.m_bNoHeight ? kAttributeNoHeight : 0) +
                       (dlg.m_bNoModel ? kAttributeNoModel : 0);
    stored.name = m_strPointName;
    stored.code = m_strPointCode;
    AddStoredPoint(*this, stored, m_pHost);
    point = stored;
    return TRUE;
}

int CQuarnoDoc::QuickStoreMeasuredPoint() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (now.wMinute != m_nQuickStoreMinute || now.wSecond > m_nQuickStoreSecond + kQuickStoreSeconds ||
        m_nQuickStoreSecond < 0) {
        m_nQuickStoreMinute = now.wMinute;
        m_nQuickStoreSecond = now.wSecond;
        return 1;
    }
    if (!SurveyPointNumberLeft()) {
        platform::ShowMessageBox(kSurveyPointNumbersUsedUp, storetext::kPrompt, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CString statusText;
    if (!RunPreStoreChecks(*this, statusText))
        return 0;
    int result = 1;
    if (StoresWithDialog(m_nStorageMode)) {
        m_strPointName = ProposedPointName();
        // The height as entered, of its measuring type (vertical, slant or pole), as the storage dialog
        // takes it.
        SetAntennaHeightInput(m_systemParam.nAntHgtType, m_systemParam.szdSourceAntHgt);
        const CSurveyPoint measured = MeasuredPoint(*this);
        if (!AcceptStoredPlace(measured.north, measured.east, measured.height)) {
            result = 0;
        } else if (WriteSurveyData()) {
            CSurveyPoint stored = measured;
            stored.name = m_strNextPointName;
            AddStoredPoint(*this, stored, m_pHost);
        } else {
            result = 0;
        }
    }
    m_nQuickStoreMinute = 0;
    m_nQuickStoreSecond = -1;
    return result;
}

CString CQuarnoDoc::ProposedPointName() {
    // Only what was stored since the last call is read: a store's cost does not grow with the job.
    m_heldNames.Follow(m_strDataFolder + m_strDataFile);
    m_strNextPointName = FirstFreePointName(m_strNextPointName,
                                            [this](const CString &name) { return m_heldNames.Holds(name); });
    return m_strNextPointName;
}

void CQuarnoDoc::SaveLastPointName() {
    m_systemRecord.szLastSaveName = m_strNextPointName;
    if (!m_profile.SaveSystem(m_strProgramFolder, L"esystem.sys", m_systemRecord))
        platform::ShowMessageBox(SaveFailedText(m_strProgramFolder + L"esystem.sys",
                                                storetext::kSystemFileError, doctext::kEsystemFileWriteError),
                                 platform::GetAppMessageCaption(), MB_OK | MB_ICONINFORMATION);
    m_strNextPointName = AdvancePointName(m_strNextPointName);
}

void CQuarnoDoc::GetCurrentPoint(CCoordPoint &point) const {
    point.name = m_strPointName;
    point.x = m_storeSolution.dX;
    point.y = m_storeSolution.dY;
    point.h = m_storeSolution.dH - m_systemParam.szdRoverAntH;
    point.code = m_strPointCode;
}

// ---- Automatic recording -------------------------------------------------------------------------------

int CQuarnoDoc::AutoRecordInterval() const {
    if (m_nStorageMode == kAutoRecordByTime)
        return m_systemParam.nAutoSaveTime;
    if (m_nStorageMode == kAutoRecordByDistance)
        return int(m_systemParam.szdAutoSaveDis);
    return 0;
}

bool CQuarnoDoc::AutoRecordStep(const CGnssSolution &epoch) {
    // Every epoch the receiver hands over, in order, as it is decoded: the time and place are the epoch's
    // own, whatever the map view has shown of it yet.
    const int second = SecondOfDay(epoch.nHour, epoch.nMinute, epoch.dSecond);
    const int interval = AutoRecordInterval();
    if (!m_nAutoRecord || interval == 0)
        return false;
    m_storeSolution = epoch;
    const bool accepted = AutoRecordAccepts(m_systemParam.nAsCondition, epoch.nState);
    bool due = false;
    if (m_nStorageMode == kAutoRecordByTime)
        due = accepted && AutoRecordTimeDue(second, interval);
    else if (m_nStorageMode == kAutoRecordByDistance && accepted)
        due = AutoRecordDistanceDue(m_autoTrack, m_systemParam.szdAutoSaveDis, epoch.dX, epoch.dY, epoch.dX,
                                    epoch.dY);
    return due && StoreAutoRecordedPoint(epoch);
}

bool CQuarnoDoc::StoreAutoRecordedPoint(const CGnssSolution &epoch) {
    if (!SurveyPointNumberLeft()) {
        // The list is full: recording stops rather than asking at every position.
        m_nAutoRecord = 0;
        platform::ShowMessageBox(kSurveyPointNumbersUsedUp, storetext::kPrompt, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (OutsideMeridianZone(SignedLongitude(epoch), m_coordParam.szdCenter)) {
        // Recording stops, said once: every later position would be as far off.
        m_nAutoRecord = 0;
        CheckJobZone(epoch);
        return false;
    }
    // A place beyond any map stops recording, said once: the parameters in force put every position as
    // far off. No position is recorded while the message is up.
    const int recordingOn = m_nAutoRecord;
    m_nAutoRecord = 0;
    if (!AcceptStoredPlace(epoch.dX, epoch.dY, epoch.dH - GetAntennaVerticalHeight()))
        return false;
    m_nAutoRecord = recordingOn;
    m_strPointName = ProposedPointName();
    m_strPointCode = m_strAutoRecordCode;
    // A point that cannot be written stops recording with the message (it would lose a point at every
    // interval); no position is recorded while the message is up.
    const int recording = m_nAutoRecord;
    m_nAutoRecord = 0;
    if (!WriteSurveyData())
        return false;
    m_nAutoRecord = recording;
    CSurveyPoint point;
    point.number = g_nLastPointNumber + 1;
    g_nLastPointNumber = point.number;
    point.name = m_strPointName;
    point.code = m_strPointCode;
    point.attribute = kAttributeAutoRecorded;
    point.east = epoch.dY;
    point.north = epoch.dX;
    // The ground mark, as the survey data file has it: the antenna's vertical height below the antenna.
    point.height = epoch.dH - GetAntennaVerticalHeight();
    g_surveyPoints.Add(point);
    LogSurveyPointEdit(7, 1, g_surveyPoints.GetSize() - 1, point);
    SetModifiedFlag(TRUE);
    SaveLastPointName();
    ++m_nAutoRecordCount;
    return true;
}

// ---- Points stored since the map was saved -------------------------------------------------------------

void CQuarnoDoc::JoinStoredPoints() {
    // A line is matched by a survey point of its name within a millimetre and a half of its place: the
    // data file writes whole millimetres of the same position.
    constexpr double kSamePlace = 0.0015;
    struct Place {
        double east, north;
        bool matched = false;
    };
    std::multimap<std::wstring, Place> onMap;
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i)
        onMap.emplace(g_surveyPoints.GetName(i).str(),
                      Place{g_surveyPoints.GetEast(i), g_surveyPoints.GetNorth(i)});
    const auto matchOnMap = [&](const CString &name, double east, double north) {
        const auto [first, last] = onMap.equal_range(name.str());
        for (auto it = first; it != last; ++it) {
            Place &place = it->second;
            if (!place.matched && std::fabs(place.east - east) <= kSamePlace &&
                std::fabs(place.north - north) <= kSamePlace)
                return place.matched = true;
        }
        return false;
    };
    const CString path = m_strDataFolder + m_strDataFile;
    int joined = 0;
    for (const SurveyPointRow &row : LoadSurveyPointFile(path)) {
        double north = 0.0, east = 0.0, height = 0.0;
        if (!platform::ParseDouble(row.fields[kSurveyX].str(), north) ||
            !platform::ParseDouble(row.fields[kSurveyY].str(), east) ||
            !platform::ParseDouble(row.fields[kSurveyH].str(), height) || OffAnyMap(east, north, height))
            continue;
        if (matchOnMap(row.fields[kSurveyName], east, north))
            continue;
        if (!SurveyPointNumberLeft())
            break;
        CSurveyPoint point;
        point.number = ++g_nLastPointNumber;
        point.name = row.fields[kSurveyName];
        point.code = row.fields[kSurveyCode];
        point.attribute = kAttributeMeasured;
        point.east = east;
        point.north = north;
        point.height = height;
        g_surveyPoints.Add(point);
        ++joined;
    }
    if (joined == 0)
        return;
    SetModifiedFlag(TRUE);
    platform::ShowMessageBox(FormatString(doctext::kStoredPointsJoined, path, joined), doctext::kPrompt,
                             MB_OK | MB_ICONINFORMATION);
}
