// Recording survey points: the storage dialogs, the point naming, and the job's record file (".blh"),
// point file (".xyh") and coordinate library (".lib"), each line in code page 936 with CR LF.
#include "korvel/job/KorvelSystemParam.h"
#include "korvel/job/PointFile.h"
#include "korvel/job/ResultOutput.h"
#include "korvel/record/CJobStore.h"
#include "korvel/record/CKorvelOffsetStoreDlg.h"
#include "korvel/record/CPlainPointStoreDlg.h"
#include "korvel/record/DesignCodes.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CHandheldDevice.h"
#include "platform/CodePage.h"
#include "platform/ErrorCodes.h"
#include "platform/FileAppend.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "points/PointStoreCheck.h"
#include "points/PointStoreTexts.h"
#include "points/SolutionState.h"
#include "points/StoreFailure.h"
#include "points/ui/CAutoStoreDlg.h"
#include "points/ui/StoredPlace.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

constexpr int ConstructionClass = 2;
constexpr int AutomaticClass = 3;
constexpr int TerrainClass = 3, ReferenceClass = 1;

enum StorageType { DesignFormat = 0, Construction = 1, PlainPoint = 2 };

// The line bytes: the text in the code page, cut to the byte limit, and CR LF.
std::string LineBytes(const CString &text, std::size_t limit) {
    return platform::ToGbk(text, limit) + "\r\n";
}
// The record file's (".blh") and the library's lines are cut where the point file's are.
constexpr std::size_t LineLimit = korvel::kPointLineBytes;

constexpr std::size_t BaseLineLimit = 512;

// The writers' own copy of a construction point's record: the stake texts and the height difference to
// the stake.
CSurveyRecord ForWriting(CSurveyRecord record, const CReceiverState &state) {
    if (record.nPointClass == ConstructionClass) {
        record.szStakeText1 = record.szStakeName;
        record.szStakeText2.Format(L"%d", record.nStakeNumber);
        record.dHeightDiff = state.dH - record.dAntennaHeight - record.dStakeHeight;
    }
    return record;
}

// Fields 16 to 32 of the record file (17 to 33 of the point file).
CString TailFields(const CSurveyRecord &r) {
    CString text;
    text.Format(L"%d,%.2f,%d,%d,%.3f,%d,%.3f,%s,%s,%.3f,%s,%s,%.3f,%.3f,%s,%s,%s,", r.nPointType, r.dMileage,
                r.nPoleType, r.nCrossCode, r.dAngle, r.nFeatureCode, r.dWidth, r.szAfterName.GetString(),
                r.szBeferName.GetString(), r.dMeasuredHeight, r.szStakeText1.GetString(),
                r.szStakeText2.GetString(), r.dOffsetDistance, r.dHeightDiff, r.szText2.GetString(),
                r.szText3.GetString(), r.szText1.GetString());
    return text;
}

// Fields 7 to 13: solution code, RMSH, RMSV, satellites, PDOP, time, date.
CString QualityFields(const CReceiverState &s) {
    CString text;
    text.Format(L"%d,%.3f,%.3f,%02d,%.2f,%02d:%02d:%02d,%d-%02d-%02d,", s.nSolution, s.dLatSigma, s.dHgtSigma,
                s.nSatUsed, s.dPdop, s.nHour, s.nMinute, s.nSecond, s.nYear, s.nMonth, s.nDay);
    return text;
}

// The base-station line: latitude and longitude as the record holds them, then height, earth-centred X, Y,
// Z, grid x, y, h and the station id.
CString BaseStationText(const korvel::CCoordSysParam &b) {
    CString line;
    line.Format(L"Rem BaseStation  %.8f %.8f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %s ", b.szdBaseLat,
                b.szdBaseLon, b.szdBaseHgt, b.szdBasePX, b.szdBasePY, b.szdBasePH, b.szdBaseX, b.szdBaseY,
                b.szdBaseH, b.szBaseStationID.GetString());
    return line;
}

bool AppendLine(const CString &path, const std::string &bytes) {
    return platform::AppendToFile(path, bytes);
}

// The store's lines go to their files as one: every file takes its lines or none.
bool AppendStore(const std::vector<platform::FileAppend> &appends, CString *failed = nullptr) {
    return platform::AppendToFiles(appends, failed);
}

} // namespace

void CJobStore::SetRecordOptions(int mode, int type, int formatIndex, CString name, int condition,
                                 double interval, CString code) {
    m_nMode = mode;
    m_nType = type;
    m_nFormatIndex = formatIndex;
    m_strOptionName = name;
    m_nAutoCondition = condition;
    m_dAutoInterval = interval;
    m_strOptionCode = code;
}

void CJobStore::SetStakeContext(double mileage, double offset, double heightDiff, CString stakeName,
                                int stakeNumber, double stakeHeight, CString stakeText2) {
    m_record.dMileage = mileage;
    m_record.dOffsetDistance = offset;
    m_record.dHeightDiff = heightDiff;
    m_record.szStakeName = stakeName;
    m_record.szStakeText1 = stakeName;
    m_record.nStakeNumber = stakeNumber;
    m_record.dStakeHeight = stakeHeight;
    m_record.szStakeText2 = stakeText2;
    m_stakeValuesAt = nullptr;
}

void CJobStore::SetAntennaFigures(double radius, double slantOffset, double poleOffset) {
    m_dAntennaRadius = radius;
    m_dSlantOffset = slantOffset;
    m_dPoleOffset = poleOffset;
}

CString CJobStore::GetSolutionText(int solutionCode) const {
    if (solutionCode == kStateFixed)
        return L"解算状态:固定解状态";
    PlayPromptTone(); // a point about to be stored without a fixed solution
    return L"解算状态:非固定解状态";
}

CString CJobStore::GetLibraryPath() const {
    if (m_strProjectFile.GetLength() < 3)
        return CString();
    return m_strProjectFile.Left(m_strProjectFile.GetLength() - 3) + L"lib";
}

// No epoch received yet, or the last one without a fix (its figures zero or the last fix's), or a last fix
// that no longer stands for where the antenna is: the store is refused.
bool CJobStore::NoPositionYet(const CReceiverState &state) const {
    if (state.nValid != 0 && HasPositionFix(state.nSolution, state.dLat, state.dLon) &&
        (!m_positionCurrent || m_positionCurrent()))
        return false;
    platform::ShowMessageBox(storetext::kNoCurrentData, storetext::kInfoPrompt, MB_OK);
    return true;
}

bool CJobStore::OutsideJobZone(const CReceiverState &state) const {
    if (!m_pCoordParam || !OutsideMeridianZone(state.dLon, m_pCoordParam->szdCenter))
        return false;
    platform::ShowMessageBox(storetext::kMeridianWrong, storetext::kInfoPrompt, MB_OK);
    return true;
}

BOOL CJobStore::ConfigureAutoStore(CReceiverState state) {
    if (NoPositionYet(state) || OutsideJobZone(state))
        return FALSE;
    // The shared automatic-storage dialog works on the shared settings record: the antenna height goes
    // in and comes out there.
    ::CSystemParam antenna;
    antenna.szdSourceAntHgt = m_record.dAntennaHeight;
    AutoStoreState run;
    run.autoRecord = m_pAutoStore ? *m_pAutoStore : 0;
    run.lastStoredName = FreeNextName();
    run.phaseOffset = m_dSlantOffset;
    run.poleOffset = m_dPoleOffset;
    run.antennaRadius = m_dAntennaRadius;
    run.slantBeyondRim = true; // as the storage dialogs and 移动站天线高 take a slant height
    // A start name or code whose point line the job's files cannot keep whole is refused where it is
    // typed, as the storage dialogs refuse it: every point recorded would be cut.
    run.acceptRecord = [this, state](CWnd &dialog, const CString &name, const CString &code,
                                     double vertical) {
        return AcceptLineLength(dialog, TypedLineExcess(state, name, code, vertical),
                                {{IDC_KAS_START_NAME, &name}, {IDC_KAS_CODE, &code}});
    };
    static const AutoStoreDlgForm form{IDD_KORVEL_AUTO_STORE, IDC_KAS_START_NAME,   IDC_KAS_CODE,
                                       IDC_KAS_ANT_HEIGHT,    IDC_KAS_ANT_VERTICAL, IDC_KAS_START,
                                       IDC_KAS_STOP,          IDC_KAS_COUNT};
    CAutoStoreDlg dlg(antenna, run, nullptr, nullptr, form);
    if (dlg.DoModal() != IDOK)
        return TRUE;
    if (run.autoRecord) {
        m_record.szPointName = m_record.szNextName = dlg.m_strStartName;
        m_record.szCode = dlg.m_strCode;
        m_record.dAntennaHeight = dlg.m_dAntVertical;
        m_record.nSmoothTaken = 1;
    }
    if (m_pAutoStore)
        *m_pAutoStore = run.autoRecord ? 1 : 0;
    return TRUE;
}

void CJobStore::ClearPointFields() {
    CSurveyRecord next = CSurveyRecord::JobStoreStart();
    next.szPointName = m_record.szPointName;
    next.szNextName = m_record.szNextName;
    next.lastNames = m_record.lastNames;
    next.szAfterName = m_record.szAfterName;
    next.szBeferName = m_record.szBeferName;
    next.dAntennaHeight = m_record.dAntennaHeight;
    next.szCode = m_record.szCode;
    m_record = next;
}

BOOL CJobStore::RecordPoint(CReceiverState state, CStoredPoint *stored) {
    const BOOL result = RecordOnePoint(state, stored);
    if (result)
        KeepNaming();
    ClearPointFields();
    m_stakeValuesAt = nullptr;
    m_bGroundPoint = false;
    return result;
}

BOOL CJobStore::RecordOnePoint(CReceiverState state, CStoredPoint *stored) {
    if (stored)
        stored->bStored = 0;
    if (NoPositionYet(state) || OutsideJobZone(state))
        return FALSE;
    if (m_nMode == korvel::kSaveOffset) {
        const double rmshLimit = m_pSystemParam ? m_pSystemParam->dRmshLimit : 0.0;
        const double rmsvLimit = m_pSystemParam ? m_pSystemParam->dRmsvLimit : 0.0;
        CKorvelOffsetStoreDlg dlg(state, rmshLimit, rmsvLimit, m_libraryPicker);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        state.dX = dlg.m_dResultX;
        state.dY = dlg.m_dResultY;
        state.dH = dlg.m_dResultH;
        if (m_stakeValuesAt) {
            const StakeValues v = m_stakeValuesAt(state.dX, state.dY, state.dH);
            m_record.dMileage = v.mileage;
            m_record.dOffsetDistance = v.offset;
            m_record.dHeightDiff = v.heightDiff;
        }
        m_dOffsetDistance = dlg.m_dOffsetDist;
        m_dOffsetAzimuth = dlg.m_dOffsetAngle;
        m_dOffsetVertical = dlg.m_dHeightDiff;
        m_bOffsetPlaced = m_gridToWgs84 && m_gridToWgs84(state.dX, state.dY, state.dH, m_dOffsetLat,
                                                         m_dOffsetLon, m_dOffsetHeight);
    } else if (m_nMode != korvel::kSaveNormal && m_nMode != korvel::kSaveSmoothing) {
        return FALSE;
    }
    CStoredPoint result;
    switch (m_nType) {
    case DesignFormat: {
        // The design packages in the order of the format index.
        using Recorder = CStoredPoint (CJobStore::*)(CReceiverState, int);
        static constexpr Recorder kPackages[] = {&CJobStore::RecordDaoheng, &CJobStore::RecordSiwei,
                                                 &CJobStore::RecordHaizhi,  &CJobStore::RecordXlcad,
                                                 &CJobStore::RecordGeneric, &CJobStore::RecordSibeida,
                                                 &CJobStore::RecordBaihe};
        if (m_nFormatIndex < 0 || m_nFormatIndex >= int(std::size(kPackages)))
            return FALSE;
        result = (this->*kPackages[m_nFormatIndex])(state, m_nMode);
        break;
    }
    case Construction:
        result = RecordConstruction(state, m_nMode);
        break;
    case PlainPoint:
        result = RecordPlainPoint(state, m_nMode);
        break;
    default:
        return FALSE;
    }
    if (stored)
        *stored = result;
    return result.bStored;
}

void CJobStore::SetCurrentLine(double startX, double startY, double startH) {
    m_nLineSet = 1;
    m_dLineX = startX;
    m_dLineY = startY;
    m_dLineH = startH;
}

void CJobStore::PrepareDialog(CStoreFrameDlg &dlg, const CReceiverState &state, int mode,
                              TakeFromDialog take) {
    StoreFrameContext &c = dlg.m_context;
    c.param = m_pSystemParam;
    c.antennaRadius = m_dAntennaRadius;
    c.slantOffset = m_dSlantOffset;
    c.poleOffset = m_dPoleOffset;
    c.smoothing = mode == korvel::kSaveSmoothing;
    c.setStoreWindow = m_storeWindowSink;
    // The lines of the point as the dialog's name, code, remark and antenna height would make them; the
    // smoothed position differs from the first epoch's in figures only, not in the widths of its fields.
    c.lineExcess = [this, state, take = std::move(take)](const CStoreFrameDlg &d) {
        return TypedLineExcess(state, d.m_strName, d.m_strCode,
                               CStoreFrameDlg::VerticalHeight(d.m_dAntennaHeight, d.m_nAntennaKind,
                                                              m_dAntennaRadius, m_dSlantOffset,
                                                              m_dPoleOffset),
                               d.Remark(), take);
    };
    c.saveSettings = [this] {
        if (m_pSystemParam)
            SaveSystemPar(*m_pSystemParam);
    };
    dlg.m_strStatus = GetSolutionText(state.nSolution);
    if (mode != korvel::kSaveSmoothing) {
        dlg.m_strX.Format(L"%.3f", state.dX);
        dlg.m_strY.Format(L"%.3f", state.dY);
        dlg.m_strH.Format(L"%.3f", state.dH);
        dlg.m_strRmsh.Format(L"%.3f", state.dLatSigma);
        dlg.m_strRmsv.Format(L"%.3f", state.dHgtSigma);
    }
}

CString CJobStore::FreeNextName() const {
    m_pointNames.Follow(m_strPointFile);
    m_libraryNames.Follow(GetLibraryPath());
    return FirstFreePointName(m_record.szNextName, [&](const CString &name) {
        return !name.IsEmpty() && (m_pointNames.Holds(name) || m_libraryNames.Holds(name));
    });
}

void CJobStore::KeepNaming() {
    if (m_namingKeeper)
        m_namingKeeper();
}

CStoredPoint CJobStore::NotStored() {
    m_lastStored.bStored = 0;
    return m_lastStored;
}

BOOL CJobStore::FinishStore(CStoreFrameDlg &dlg, CReceiverState state, int mode,
                            const CSurveyRecord &before) {
    if (m_bGroundPoint) {
        // The files hold the antenna's place and height with the point's: the antenna stands its
        // height above the ground point.
        state.dH += m_record.dAntennaHeight;
        state.dHgt += m_record.dAntennaHeight;
    }
    std::vector<platform::FileAppend> appends;
    bool written = !m_strRecordFile.IsEmpty();
    if (written)
        appends.push_back({m_strRecordFile, RecordFileStart()});
    if (mode == korvel::kSaveSmoothing) {
        const StoreSmoothing &s = dlg.Smoothing();
        m_record.nSmoothWanted = s.Wanted();
        m_record.nSmoothTaken = s.Taken();
        int epoch = 0;
        for (const CReceiverState &accepted : s.AcceptedEpochs())
            if (written)
                appends.front().bytes += RecordLineBytes(accepted, m_record, ++epoch);
        state = s.Averaged();
    } else {
        m_record.nSmoothWanted = 1;
        m_record.nSmoothTaken = 1;
        if (written)
            appends.front().bytes += RecordLineBytes(state, m_record, 0);
    }
    // A fix the parameters in force put beyond any map would be written, then left out of the map.
    if (!AcceptStoredPlace(state.dX, state.dY, state.dH - m_record.dAntennaHeight)) {
        m_record = before;
        m_lastStored.bStored = 0;
        return FALSE;
    }
    m_strFailedFile.Empty();
    written = written && CoordLineAppends(state, m_record, appends) && AppendStore(appends, &m_strFailedFile);
    if (!written) {
        TellPointNotStored();
        m_record = before;
        m_lastStored.bStored = 0;
        return FALSE;
    }
    m_lastStored.bStored = 1;
    m_lastStored.strName = m_record.szPointName;
    m_lastStored.dX = state.dX;
    m_lastStored.dY = state.dY;
    m_lastStored.dH = state.dH - m_record.dAntennaHeight;
    m_lastStored.strCode = m_record.szCode;
    return TRUE;
}

CStoredPoint CJobStore::RecordPlainPoint(CReceiverState state, int mode) {
    CPlainPointStoreDlg dlg;
    PrepareDialog(dlg, state, mode);
    dlg.m_strName = m_strOptionName.IsEmpty() ? FreeNextName() : m_strOptionName;
    if (!m_strOptionCode.IsEmpty())
        dlg.m_strCode = m_strOptionCode;
    if (dlg.DoModal() != IDOK)
        return NotStored();
    const CSurveyRecord before = m_record;
    m_record.szPointName = design::NameText(dlg.m_strName);
    m_record.szCode = design::FieldText(dlg.m_strCode);
    m_record.dAntennaHeight = dlg.m_dAntennaHeight;
    m_record.nPointClass = dlg.m_nPointClass == 1 ? ReferenceClass : TerrainClass;
    if (!FinishStore(dlg, state, mode, before))
        return m_lastStored;
    m_record.szNextName = m_record.szPointName;
    IncrementPointName(m_record.szNextName, 1);
    return m_lastStored;
}

CStoredPoint CJobStore::RecordConstruction(CReceiverState state, int mode) {
    CConstructionStoreDlg dlg;
    PrepareDialog(dlg, state, mode);
    dlg.m_strName = m_strOptionName.IsEmpty() ? FreeNextName() : m_strOptionName;
    dlg.m_strDistance.Format(L"%.3f", m_record.dOffsetDistance);
    dlg.m_strHeightDiff.Format(L"%.3f", m_record.dHeightDiff);
    dlg.m_strStakeName = m_record.szStakeName;
    if (dlg.DoModal() != IDOK)
        return NotStored();
    const CSurveyRecord before = m_record;
    m_record.szPointName = design::NameText(dlg.m_strName);
    m_record.szCode = design::FieldText(dlg.m_strCode);
    m_record.dAntennaHeight = dlg.m_dAntennaHeight;
    recordnumber::Read(dlg.m_strDistance, m_record.dOffsetDistance);
    recordnumber::Read(dlg.m_strHeightDiff, m_record.dHeightDiff);
    m_record.nPointClass = ConstructionClass;
    if (!FinishStore(dlg, state, mode, before))
        return m_lastStored;
    m_record.szNextName = m_record.szPointName;
    IncrementPointName(m_record.szNextName, 1);
    return m_lastStored;
}

void CJobStore::StoreAutoPoint(CReceiverState state, CStoredPoint *stored) {
    if (stored)
        stored->bStored = 0;
    if (OutsideJobZone(state)) {
        // Automatic storage stops, said once: every later point would be as far off.
        if (m_pAutoStore)
            *m_pAutoStore = 0;
        return;
    }
    if (!AcceptStoredPlace(state.dX, state.dY, state.dH - m_record.dAntennaHeight)) {
        // Stopped as above, and said once.
        if (m_pAutoStore)
            *m_pAutoStore = 0;
        return;
    }
    const CString lastStored = m_record.szPointName;
    m_record.szPointName = m_record.szNextName = FreeNextName();
    m_record.nPointClass = AutomaticClass;
    std::vector<platform::FileAppend> appends;
    bool written = !m_strRecordFile.IsEmpty();
    if (written)
        appends.push_back({m_strRecordFile, RecordFileStart() + RecordLineBytes(state, m_record, 0)});
    m_strFailedFile.Empty();
    written = written && CoordLineAppends(state, m_record, appends) && AppendStore(appends, &m_strFailedFile);
    if (!written) {
        // Automatic storage stops: it would go on losing a point at every interval. The name is not used:
        // the last stored name (written back at close) stays the one before.
        if (m_pAutoStore)
            *m_pAutoStore = 0;
        m_record.szPointName = lastStored;
        ClearPointFields();
        TellPointNotStored();
        return;
    }
    IncrementPointName(m_record.szNextName, 1);
    KeepNaming();
    if (stored) {
        stored->bStored = 1;
        stored->strName = m_record.szPointName;
        stored->dX = state.dX;
        stored->dY = state.dY;
        stored->dH = state.dH - m_record.dAntennaHeight;
        stored->strCode = m_record.szCode;
    }
    ClearPointFields();
}

std::string CJobStore::RecordFileStart() const {
    if (platform::FileExists(m_strRecordFile))
        return std::string();
    CString version;
    version.Format(L"Rem Version      Lumvex2.0 Ver: %s", m_strVersion.GetString());
    std::string header = LineBytes(version, LineLimit);
    if (m_pCoordParam)
        header += LineBytes(BaseStationText(*m_pCoordParam), BaseLineLimit);
    return header;
}

void CJobStore::TellPointNotStored() const {
    const DWORD cause = GetLastError();
    platform::ShowMessageBox(PointNotStoredText(cause, m_strFailedFile), L"信息提示",
                             MB_OK | MB_ICONEXCLAMATION);
}

BOOL CJobStore::WriteRecordLine(CReceiverState state, CSurveyRecord record, int epoch) {
    if (m_strRecordFile.IsEmpty())
        return FALSE;
    return AppendStore({{m_strRecordFile, RecordFileStart() + RecordLineBytes(state, record, epoch)}})
               ? TRUE
               : FALSE;
}

std::string CJobStore::RecordLineBytes(const CReceiverState &state, const CSurveyRecord &record,
                                       int epoch) const {
    return LineBytes(RecordLineText(state, record, epoch), LineLimit);
}

CString CJobStore::RecordLineText(const CReceiverState &state, const CSurveyRecord &record, int epoch) const {
    const CSurveyRecord r = ForWriting(record, state);
    CString line;
    line.Format(
        L"%s,%s,%s,%.3f,%s,%.3f,", r.szPointName.GetString(), korvel::RecordFileAngle(state.dLat).GetString(),
        korvel::RecordFileAngle(state.dLon).GetString(), state.dHgt, r.szCode.GetString(), r.dAntennaHeight);
    CString middle;
    middle.Format(L"%d,%d,", r.nPointClass, m_nFormatIndex);
    line += QualityFields(state) + middle + TailFields(r);
    CString block;
    switch (m_nMode) {
    case korvel::kSaveOffset:
        block.Format(L"%d,%.3f,%.3f,%.8f,", m_nMode, m_dOffsetDistance, m_dOffsetVertical, m_dOffsetAzimuth);
        // The point's own latitude, longitude and height as the job placed it when it was stored, so that
        // a later change of the job's parameters does not move it in the outputs.
        if (m_bOffsetPlaced)
            block += korvel::RecordFileAngle(m_dOffsetLat) + L"," + korvel::RecordFileAngle(m_dOffsetLon) +
                     FormatString(L",%.3f,", m_dOffsetHeight);
        break;
    case korvel::kSaveSmoothing:
        block.Format(L"%d,%d,%d,%d,", m_nMode, r.nSmoothWanted, r.nSmoothTaken, epoch);
        break;
    case korvel::kSaveAutomatic:
        block.Format(L"%d,%d,%.3f,", m_nMode, m_nAutoCondition, m_dAutoInterval);
        break;
    default:
        block.Format(L"%d,", m_nMode);
        break;
    }
    return line + block;
}

BOOL CJobStore::WriteCoordLine(CReceiverState state, CSurveyRecord record) {
    std::vector<platform::FileAppend> appends;
    return CoordLineAppends(state, record, appends) && AppendStore(appends) ? TRUE : FALSE;
}

bool CJobStore::CoordLineAppends(const CReceiverState &state, const CSurveyRecord &record,
                                 std::vector<platform::FileAppend> &appends) const {
    if (m_strPointFile.IsEmpty())
        return false;
    appends.push_back({m_strPointFile, LineBytes(PointLineText(state, record), korvel::kPointLineBytes)});
    // A point without its library row is not stored as far as the surveyor can see: both or neither.
    const CString library = GetLibraryPath();
    if (!library.IsEmpty())
        appends.push_back({library, LineBytes(LibraryLineText(state, record), LineLimit)});
    return true;
}

CString CJobStore::PointLineText(const CReceiverState &state, const CSurveyRecord &record) const {
    const CSurveyRecord r = ForWriting(record, state);
    CString line;
    line.Format(L"%s,%.3f,%.3f,%.3f,%s,%.3f,", r.szPointName.GetString(), state.dX, state.dY,
                state.dH - r.dAntennaHeight, r.szCode.GetString(), r.dAntennaHeight);
    CString middle;
    middle.Format(L"%d,%d,%d,", r.nSmoothTaken, r.nPointClass, m_nFormatIndex);
    return line + QualityFields(state) + middle + TailFields(r);
}

CString CJobStore::LibraryLineText(const CReceiverState &state, const CSurveyRecord &record) const {
    const CSurveyRecord r = ForWriting(record, state);
    CString entry;
    entry.Format(L"%d,%s,%.3f,%.3f,%.3f,%s", r.nPointClass + 1, r.szPointName.GetString(), state.dX, state.dY,
                 state.dH - r.dAntennaHeight, r.szCode.GetString());
    return entry;
}

std::size_t CJobStore::TypedLineExcess(const CReceiverState &state, const CString &name, const CString &code,
                                       double vertical, const CString *remark,
                                       const TakeFromDialog &take) const {
    CSurveyRecord r = m_record;
    r.szPointName = design::NameText(name);
    r.szCode = design::FieldText(code);
    if (remark)
        r.szText1 = design::FieldText(*remark);
    r.dAntennaHeight = vertical;
    if (take)
        take(r);
    return StoreLineExcess(state, r);
}

std::size_t CJobStore::StoreLineExcess(const CReceiverState &state, const CSurveyRecord &record) const {
    std::size_t excess = 0;
    for (const CString &line :
         {RecordLineText(state, record, 0), PointLineText(state, record), LibraryLineText(state, record)}) {
        const std::size_t bytes = platform::ToGbk(line).size();
        if (bytes > korvel::kPointLineBytes)
            excess = std::max(excess, bytes - korvel::kPointLineBytes);
    }
    // The stored-point list keeps the name and the position whole (a code may be cut there).
    const std::size_t listed =
        platform::ToGbk(FormatString(L"%s,%.4f,%.4f,%.4f,", record.szPointName, state.dX, state.dY,
                                     state.dH - record.dAntennaHeight))
            .size();
    if (listed > korvel::kRecordListLineBytes)
        excess = std::max(excess, listed - korvel::kRecordListLineBytes);
    return excess;
}

void CJobStore::AppendBaseStationLine(const korvel::CCoordSysParam &b) {
    if (m_strRecordFile.IsEmpty() || !platform::FileExists(m_strRecordFile))
        return;
    AppendLine(m_strRecordFile, LineBytes(BaseStationText(b), BaseLineLimit));
}
