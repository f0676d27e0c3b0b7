// The job store's three settings files, each as its table of keys in the order the file keeps them:
// "kvsys.sys" (the current job and point file), the job's project file (".kvs") and parameter file
// (".kva").
#include "common/CCoordSysParam.h"
#include "common/ProfileLayout.h"
#include "korvel/job/EllipsoidTable.h"
#include "korvel/record/CJobStore.h"
#include "korvel/record/DesignCodes.h"
#include "korvel/record/KorvelSettingsLayouts.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "points/ui/PointNameEntry.h"

namespace {

// The settings files that were there and could not be written over; one that was not there and could not
// be made has its "创建…" string.
constexpr const wchar_t *SystemWriteFailed = L"写入kvsys.sys文件错误,请检查!";
constexpr const wchar_t *ProjectWriteFailed = L"写入kvs文件错误,请检查错误!";
constexpr const wchar_t *ParamWriteFailed = L"写入kva文件错误,请检查错误!";

// A save of the file at path that failed. A failed save leaves the file as it was, so a file there now was
// there before.
void ReportSaveFailed(const CString &path, UINT createString, const wchar_t *writeText) {
    if (platform::FileExists(path))
        AfxMessageBox(writeText, MB_OK | MB_ICONINFORMATION);
    else
        AfxMessageBox(createString, MB_OK | MB_ICONINFORMATION);
}

// Something at the place of the job's ".kva" that is no file; its path follows in the text.
constexpr const wchar_t *ParamFileDamaged = L"参数文件%s已损坏,工程暂用默认坐标系统参数,原文件未改动,请检查!";

using K = KeyFormat;
// The last point name of a new job, and of a file without one: the first name offered is "1".
constexpr const wchar_t *NoLastName = L"0";
constexpr ValueRange kScaleRange{kMinProjectionScale, kMaxProjectionScale};
// The choices of the settings dialogs, as numbers of the project file: a number no dialog can make (a file
// edited by hand or damaged) would leave the store key doing nothing or the receiver told nonsense.
constexpr ValueRange kTwoChoices{0.0, 1.0};   // nFixLevel, nAsMode, nCodeSaveType
constexpr ValueRange kThreeChoices{0.0, 2.0}; // nModuleType, nAntHgtType
constexpr ValueRange kFourChoices{0.0, 3.0};  // nRadioFormat, nAsCondition
constexpr ValueRange kSaveTypeRange{korvel::kSaveNormal, korvel::kSaveAutomatic}; // 一般 to 自动
constexpr ValueRange kCutoffRange{0.0, 89.0}; // degrees, as 卫星限制 takes them
// The port presets of the connect dialog (cable, CF Bluetooth, built-in Bluetooth); the kinds of
// 道横 storage (J桩 to 3点测房) and the points of a two- or three-point one; the projections of the
// coordinate system pages; the calibration's rows of known points.
constexpr ValueRange kPortPresetRange{0.0, 2.0};
constexpr ValueRange kDaohengKindRange{design::kDaohengJPile, design::kDaohengThreePointHouse};
constexpr ValueRange kDaohengPointRange{0.0, 2.0};
constexpr ValueRange kProjectionRange{0.0, korvel::ProjectionKindCount - 1};
constexpr ValueRange kCalibRowRange{0.0, 2.0};
using korvel::CSystemParam;

// "kvsys.sys": an empty line, "[System]", the six texts.
const ProfileLayout<CSystemFiles> &SystemLayout() {
    static const ProfileLayout<CSystemFiles> layout{
        nullptr,
        BlankLines::BeforeEachHeader,
        {
            {L"System", L"szIniFile", K::Text, &CSystemFiles::szIniFile},
            {L"System", L"szDataFile", K::Text, &CSystemFiles::szDataFile, L"vemla.xyh"},
            {L"System", L"szLastSaveName", K::Text, &CSystemFiles::szLastSaveName, NoLastName},
        }};
    return layout;
}

// The series names of the sub-record, after the three texts of the same section: name, field, default.
struct SeriesKey {
    const wchar_t *key;
    CString CLastPointNames::*field;
    const wchar_t *missing;
};
constexpr SeriesKey SeriesKeys[] = {{L"szLastJName", &CLastPointNames::szLastJName, L"J1"},
                                    {L"szLastZName", &CLastPointNames::szLastZName, L"Z1"},
                                    {L"szLastFName", &CLastPointNames::szLastFName, L"1"}};

// Project and parameter files open with "[Soft Version]" and the writer's version text.
template <class R> const ProfileLayout<R> &VersionLayout() {
    static const ProfileLayout<R> layout{
        nullptr, BlankLines::BeforeEachHeader, {{L"Soft Version", L"szVersion", K::Text, &R::szVersion}}};
    return layout;
}

// The project file's sections after "[Soft Version]"; the last column of defaults is what a missing key
// reads as.
const ProfileLayout<CSystemParam> &ProjectLayout() {
    using R = CSystemParam;
    const wchar_t *g = L"General Par";
    const wchar_t *r = L"Radio Par";
    const wchar_t *a = L"Antenna Par";
    const wchar_t *d = L"DataSave Par";
    const wchar_t *f = L"RefPoint Par";
    const wchar_t *k = L"KVRecSave Par";
    static const ProfileLayout<R> layout{
        nullptr,
        BlankLines::BeforeEachHeader,
        {
            {g, L"nPort", K::Int, &R::nPort, 1, kPortPresetRange},
            {g, L"nFixLevel", K::Int, &R::nFixLevel, 0, kTwoChoices},
            {g, L"nRadioFormat", K::Int, &R::nRadioFormat, 0, kFourChoices},
            {g, L"nGAngle", K::Int, &R::nGAngle, 0, kCutoffRange},
            {g, L"nTimeZone", K::Int, &R::nTimeZone, 8, kTimeZoneRange},
            {g, L"dRmshLimit", K::Double, &R::dRmshLimit, 0.0, kRmsLimitRange},
            {g, L"dRmsvLimit", K::Double, &R::dRmsvLimit, 0.0, kRmsLimitRange},
            {g, L"nPlaneNihe", K::Int, &R::nPlaneNihe, 1, kFitPointsRange},
            {g, L"nCurveNihe", K::Int, &R::nCurveNihe, 1, kFitPointsRange},
            {g, L"nComMode", K::Int, &R::nComMode, 0, kFlagRange},
            {g, L"nInputCom", K::Int, &R::nInputCom, 7, kComPortRange},
            {g, L"nComBaud", K::Int, &R::nComBaud, 57600, kBaudRange},
            {g, L"nPDOPLimit", K::Int, &R::nPDOPLimit, 0, kFlagRange},
            {g, L"dPDOPLimit", K::Double, &R::dPDOPLimit, 5.0, kPdopLimitRange},
            {g, L"szLastPtCode", K::Text, &R::szLastPtCode, L"00000000"},
            {r, L"nModuleType", K::Int, &R::nModuleType, 0, kThreeChoices},
            // Epochs between two network uploads: every whole number means one, a negative one that no
            // epoch uploads.
            {r, L"nGSMSendTimeInterval", K::Int, &R::nGSMSendTimeInterval, 10},
            {r, L"dGSMSendDisInterval", K::Double, &R::dGSMSendDisInterval, 1000.0, kSpacingRange},
            {a, L"nUseAntHgt", K::Int, &R::nUseAntHgt, 0, kFlagRange},
            {a, L"szdRoverAntH", K::Double, &R::szdRoverAntH, 0.0, kAntennaHeightRange},
            {a, L"nAntHgtType", K::Int, &R::nAntHgtType, 0, kThreeChoices},
            {a, L"szdSourceAntHgt", K::Double, &R::szdSourceAntHgt, 0.0, kAntennaHeightRange},
            {a, L"nAdjustAntType", K::Int, &R::nAdjustAntType, 0, kThreeChoices},
            {d, L"nSaveType", K::Int, &R::nSaveType, 0, kSaveTypeRange},
            {d, L"nAutoSaveTime", K::Int, &R::nAutoSaveTime, 5, kSecondsRange},
            {d, L"nSmoothSecond", K::Int, &R::nSmoothSecond, 1, kSecondsRange},
            {d, L"szdAutoSaveDis", K::Double, &R::szdAutoSaveDis, 5.0, kSpacingRange},
            {d, L"nShowSurveyPoint", K::Int, &R::nShowSurveyPoint, 0, kShownPointsRange},
            {d, L"nAsCondition", K::Int, &R::nAsCondition, 0, kFourChoices},
            {d, L"nDisplayType", K::Int, &R::nDisplayType, 1, kTwoChoices},
            {d, L"nCodeSaveType", K::Int, &R::nCodeSaveType, 0, kTwoChoices},
            {d, L"nAsMode", K::Int, &R::nAsMode, 0, kTwoChoices},
            {f, L"nBaseShowRef", K::Int, &R::nBaseShowRef, 0, kFlagRange},
            {f, L"dBaseShowRefx", K::Double, &R::dBaseShowRefx, 0.0, kGridRange},
            {f, L"dBaseShowRefy", K::Double, &R::dBaseShowRefy, 0.0, kGridRange},
            {f, L"dBaseShowRefh", K::Double, &R::dBaseShowRefh, 0.0, kHeightRange},
            {k, L"nSave", K::Int, &R::nSave, 0, kFlagRange},
            {k, L"nPtType", K::Int, &R::nPtType, 5, kDaohengKindRange},
            {k, L"nPtIndex", K::Int, &R::nPtIndex, 0, kDaohengPointRange},
            {k, L"szAfterName", K::Text, &R::szAfterName, L""},
            {k, L"szBeferName", K::Text, &R::szBeferName, L""},
        }};
    return layout;
}

// The parameter file's sections after "[Soft Version]". The origin latitude is written under
// "szdProjectLat" and read with "ProjectLat", which the lookup finds inside that key.
ProfileLayout<korvel::CCoordSysParam> MakeParamLayout(const wchar_t *projectLatKey) {
    using R = korvel::CCoordSysParam;
    const wchar_t *t = L"TuoQiu Par";
    const wchar_t *p = L"Project Par";
    const wchar_t *s = L"Seven Par";
    const wchar_t *f = L"Four Par";
    const wchar_t *n = L"Nihe Par";
    const wchar_t *j = L"Adjust Par";
    const wchar_t *b = L"Base Information";
    const wchar_t *c = L"Adjust Coordinate";
    ProfileLayout<R> layout{nullptr,
                            BlankLines::BeforeEachHeader,
                            {
                                {t, L"szDatum", K::Text, &R::szDatum, L"北京-54"},
                                {t, L"szdDa", K::Double, &R::szdDa, KeyDefault(), kSemiMajorAxisRange},
                                {t, L"szdDf", K::Double, &R::szdDf, KeyDefault(), kInverseFlatteningRange},
                                {p, L"nTouYin", K::Int, &R::nTouYin, 0, kProjectionRange},
                                {p, L"szdCenter", K::Double, &R::szdCenter, 0.0, kLongitudeRange},
                                {p, L"szlTx", K::Int, &R::szlTx, 0, kGridRange},
                                {p, L"szlTy", K::Int, &R::szlTy, 500000, kGridRange},
                                {p, L"szdTk", K::Double, &R::szdTk, 1.0, kScaleRange},
                                {p, L"szdTlon", K::Double, &R::szdTlon, 0.0, kLatitudeRange},
                                {p, L"szdTHigh", K::Double, &R::szdTHigh, 0.0, kHeightRange},
                                {p, projectLatKey, K::Double, &R::szdProjectLat, 0.0, kLatitudeRange},
                                {s, L"nSevenPar", K::Int, &R::nSevenPar, 0, kFlagRange},
                                {s, L"szddx", K::Double, &R::szddx, 0.0},
                                {s, L"szddy", K::Double, &R::szddy, 0.0},
                                {s, L"szddz", K::Double, &R::szddz, 0.0},
                                {s, L"szdWx", K::Coefficient, &R::szdWx, 0.0},
                                {s, L"szdWy", K::Coefficient, &R::szdWy, 0.0},
                                {s, L"szdWz", K::Coefficient, &R::szdWz, 0.0},
                                {s, L"szddK", K::Coefficient, &R::szddK, 0.0},
                                {f, L"nDifang", K::Int, &R::nDifang, 0, kFlagRange},
                                {f, L"szdCx1", K::Double, &R::szdCx1, 0.0},
                                {f, L"szdCy1", K::Double, &R::szdCy1, 0.0},
                                {f, L"szdCa1", K::Coefficient, &R::szdCa1, 0.0},
                                {f, L"szdCk1", K::Coefficient, &R::szdCk1, 1.0},
                                {n, L"nNiheMode", K::Int, &R::nNiheMode, 0, kFlagRange},
                                {n, L"szdNiheA0", K::Coefficient, &R::szdNiheA0, 0.0},
                                {n, L"szdNiheA1", K::Coefficient, &R::szdNiheA1, 0.0},
                                {n, L"szdNiheA2", K::Coefficient, &R::szdNiheA2, 0.0},
                                {n, L"szdNiheA3", K::Coefficient, &R::szdNiheA3, 0.0},
                                {n, L"szdNiheA4", K::Coefficient, &R::szdNiheA4, 0.0},
                                {n, L"szdNiheA5", K::Coefficient, &R::szdNiheA5, 0.0},
                                {n, L"szdNiheX0", K::Double, &R::szdNiheX0, 0.0},
                                {n, L"szdNiheY0", K::Double, &R::szdNiheY0, 0.0},
                                {n, L"szConF", K::Text, &R::szConF, L""},
                                {j, L"UseNum", K::Int, &R::UseNum, 0, kCalibRowRange},
                                {j, L"szdAdjustX", K::Double, &R::szdAdjustX, 0.0},
                                {j, L"szdAdjustY", K::Double, &R::szdAdjustY, 0.0},
                                {j, L"szdAdjustH", K::Double, &R::szdAdjustH, 0.0},
                                {b, L"szdBasePX", K::Double, &R::szdBasePX, 0.0},
                                {b, L"szdBasePY", K::Double, &R::szdBasePY, 0.0},
                                {b, L"szdBasePH", K::Double, &R::szdBasePH, 0.0},
                                {b, L"szdBaseLat", K::Double, &R::szdBaseLat, 0.0, kLatitudeRange},
                                {b, L"szdBaseLon", K::Double, &R::szdBaseLon, 0.0, kLongitudeRange},
                                {b, L"szdBaseHgt", K::Double, &R::szdBaseHgt, 0.0},
                                {b, L"szdBaseX", K::Double, &R::szdBaseX, 0.0},
                                {b, L"szdBaseY", K::Double, &R::szdBaseY, 0.0},
                                {b, L"szdBaseH", K::Double, &R::szdBaseH, 0.0},
                                {b, L"szBaseStationID", K::Text, &R::szBaseStationID, L"XXXX"},
                            }};
    // The three calibration points, seven keys each, the point number as the last digit.
    const struct {
        const wchar_t *name;
        double R::*field[3];
    } pointKeys[] = {
        {L"szdSx", {&R::szdSx0, &R::szdSx1, &R::szdSx2}},
        {L"szdSy", {&R::szdSy0, &R::szdSy1, &R::szdSy2}},
        {L"szdSh", {&R::szdSh0, &R::szdSh1, &R::szdSh2}},
        {L"szdKx", {&R::szdKx0, &R::szdKx1, &R::szdKx2}},
        {L"szdKy", {&R::szdKy0, &R::szdKy1, &R::szdKy2}},
        {L"szdKh", {&R::szdKh0, &R::szdKh1, &R::szdKh2}},
        {L"szdKAnh", {&R::szdKAnh0, &R::szdKAnh1, &R::szdKAnh2}},
    };
    for (int point = 0; point < 3; ++point)
        for (const auto &k : pointKeys) {
            CString key;
            key.Format(L"%s%d", k.name, point);
            layout.keys.push_back({c, key, K::Double, k.field[point], 0.0});
        }
    return layout;
}

const ProfileLayout<korvel::CCoordSysParam> &ParamWriteLayout() {
    static const ProfileLayout<korvel::CCoordSysParam> layout = MakeParamLayout(L"szdProjectLat");
    return layout;
}

const ProfileLayout<korvel::CCoordSysParam> &ParamReadLayout() {
    static const ProfileLayout<korvel::CCoordSysParam> layout = MakeParamLayout(L"ProjectLat");
    return layout;
}

// A file that opens with the version section: two empty lines before the first section after it.
template <class R>
BOOL SaveVersioned(CProfileFile &file, const CString &path, const ProfileLayout<R> &layout, const R &record) {
    return file.SaveFile(path, [&](CProfileFile &out) {
        WriteLayout(out, VersionLayout<R>(), record);
        out.WriteLine(L"\r\n");
        WriteLayout(out, layout, record);
    });
}

// The sections and keys of a file that opens with the version section: what the save writes.
template <class R> SettingsKeyNames VersionedKeyNames(const ProfileLayout<R> &layout) {
    SettingsKeyNames names = KeyNamesOf(VersionLayout<R>());
    return AddKeyNames(names, layout);
}

// written: the layout the save writes (the parameter file's reads one key by a shorter name).
template <class R>
BOOL LoadVersioned(CProfileFile &file, const CString &path, const ProfileLayout<R> &layout, R &record,
                   const CString &version, const ProfileLayout<R> &written) {
    R loaded = record;
    loaded.szVersion = version; // what a file without the key reads as
    std::vector<RefusedValue> refused, damaged;
    std::set<SettingsKeyName> damagedKeys = DamagedKeysOf(path, VersionedKeyNames(written));
    // A key read by another name than it is written under is named as it is read.
    for (std::size_t i = 0; i < written.keys.size() && i < layout.keys.size(); ++i)
        if (damagedKeys.count(
                {platform::ToGbk(written.keys[i].section), platform::ToGbk(written.keys[i].key)}))
            damagedKeys.emplace(platform::ToGbk(layout.keys[i].section), platform::ToGbk(layout.keys[i].key));
    bool everyKey = false;
    if (!file.LoadFile(path, [&](CProfileFile &in) {
            ReadLayout(in, VersionLayout<R>(), loaded);
            ReadLayout(in, layout, loaded, &refused);
            ListDamagedKeys(in, VersionLayout<R>(), loaded, damagedKeys, damaged);
            ListDamagedKeys(in, layout, loaded, damagedKeys, damaged);
            everyKey = HoldsEveryKey(in, VersionLayout<R>()) && HoldsEveryKey(in, layout);
        }))
        return FALSE;
    file.Hold(path, !everyKey || !refused.empty() || !damaged.empty());
    record = loaded;
    CProfileFile::ReportRefusedValues(path, refused);
    ReportDamagedKeys(path, damaged);
    return TRUE;
}

} // namespace

void CJobStore::DefaultSystem(CSystemFiles &record) const {
    record.szIniFile.Format(L"%s\\Jobs\\vemla\\vemla.kvs", m_strProgramFolder.GetString());
    record.szDataFile = L"vemla.xyh";
    record.szLastSaveName = NoLastName;
    record.names = {L"J1", L"Z1", L"1"};
}

BOOL CJobStore::SaveSystem(CSystemFiles record) {
    const BOOL saved = m_profile.SaveFile(m_strSystemFile, [&](CProfileFile &out) {
        WriteLayout(out, SystemLayout(), record);
        for (const SeriesKey &k : SeriesKeys)
            out.WriteString(k.key, record.names.*k.field);
    });
    if (!saved)
        ReportSaveFailed(m_strSystemFile, IDS_SYSTEM_WRITE_FAILED, SystemWriteFailed);
    return saved;
}

namespace {

// The sections and keys of "kvsys.sys": the layout's and the series names after them.
SettingsKeyNames SystemKeyNames() {
    SettingsKeyNames names = KeyNamesOf(SystemLayout());
    for (const SeriesKey &k : SeriesKeys)
        names.sections["System"].insert(platform::ToGbk(k.key));
    return names;
}

} // namespace

BOOL CJobStore::LoadSystem(CSystemFiles &record) {
    CSystemFiles loaded = record;
    // A file without the project path names no job: the path stays empty, and the start-up says so.
    DefaultSystem(loaded);
    loaded.szIniFile.Empty();
    loaded.szDataFile = record.szDataFile;
    loaded.szLastSaveName = record.szLastSaveName;
    loaded.names = record.names;
    std::vector<RefusedValue> damaged;
    const std::set<SettingsKeyName> damagedKeys = DamagedKeysOf(m_strSystemFile, SystemKeyNames());
    bool everyKey = false;
    if (!m_profile.LoadFile(m_strSystemFile, [&](CProfileFile &in) {
            ReadLayout(in, SystemLayout(), loaded);
            ListDamagedKeys(in, SystemLayout(), loaded, damagedKeys, damaged);
            everyKey = HoldsEveryKey(in, SystemLayout());
            for (const SeriesKey &k : SeriesKeys)
                if (!in.GetString(L"System", k.key, loaded.names.*k.field)) {
                    loaded.names.*k.field = k.missing;
                    everyKey = false;
                    if (damagedKeys.count({"System", platform::ToGbk(k.key)}))
                        damaged.push_back({k.key, CString(), k.missing});
                }
        })) {
        AfxMessageBox(IDS_SYSTEM_READ_FAILED, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // The last names go on counting into the names the storage dialogs offer, which refuse a name no stored
    // point can have ('[', ',', '"', a blank): such a name, from a file edited by hand or damaged, is
    // read as a missing one and reported.
    std::vector<RefusedValue> refused;
    const auto storable = [&refused](const wchar_t *key, CString &name, const wchar_t *missing) {
        if (!PointNameRefusal(name))
            return;
        refused.push_back({key, name, missing});
        name = missing;
    };
    storable(L"szLastSaveName", loaded.szLastSaveName, NoLastName);
    for (const SeriesKey &k : SeriesKeys)
        storable(k.key, loaded.names.*k.field, k.missing);
    record = loaded;
    m_profile.Hold(m_strSystemFile, !everyKey || !damaged.empty() || !refused.empty());
    ReportDamagedKeys(m_strSystemFile, damaged);
    CProfileFile::ReportRefusedValues(m_strSystemFile, refused);
    return TRUE;
}

void CJobStore::DefaultSystemPar(korvel::CSystemParam &r) const {
    r = korvel::CSystemParam();
    r.szVersion = m_strVersion;
    r.nPort = 1;
    r.nTimeZone = 8;
    r.dRmshLimit = 0.1;
    r.dRmsvLimit = 0.1;
    r.nPlaneNihe = 1;
    r.nCurveNihe = 1;
    r.nInputCom = 7;
    r.nComBaud = 57600;
    r.dPDOPLimit = 5.0;
    r.szLastPtCode = L"00000000";
    r.nGSMSendTimeInterval = 10;
    r.dGSMSendDisInterval = 1000.0;
    r.nAutoSaveTime = 5;
    r.nSmoothSecond = 1;
    r.szdAutoSaveDis = 5.0;
    r.nDisplayType = 0;
    r.nPtType = 5;
}

BOOL CJobStore::SaveSystemPar(korvel::CSystemParam record) {
    const BOOL saved = SaveVersioned(m_profile, m_strProjectFile, ProjectLayout(), record);
    if (!saved)
        ReportSaveFailed(m_strProjectFile, IDS_PROJECT_WRITE_FAILED, ProjectWriteFailed);
    return saved;
}

BOOL CJobStore::LoadSystemPar(korvel::CSystemParam &record) {
    if (LoadVersioned(m_profile, m_strProjectFile, ProjectLayout(), record, m_strVersion, ProjectLayout()))
        return TRUE;
    AfxMessageBox(IDS_PROJECT_READ_FAILED, MB_OK | MB_ICONINFORMATION);
    return FALSE;
}

void CJobStore::OpenSystemPar(korvel::CSystemParam &record) {
    LoadSystemPar(record);
}

void CJobStore::DefaultCoordPar(korvel::CCoordSysParam &r) const {
    r = korvel::CCoordSysParam();
    r.szVersion = m_strVersion;
    r.szDatum = L"北京-54";
    r.szdDa = 6378245.0;
    r.szdDf = 298.3;
    r.szdTk = 1.0;
    r.szlTy = 500000;
    r.szBaseStationID = L"0000";
    // The base station of a new job: the same fixed station as a new job of the other program.
    const ::CCoordSysParam fixedBase;
    r.szdBasePX = fixedBase.szdBasePX;
    r.szdBasePY = fixedBase.szdBasePY;
    r.szdBasePH = fixedBase.szdBasePH;
    r.szdBaseLat = fixedBase.szdBaseLat;
    r.szdBaseLon = fixedBase.szdBaseLon;
    r.szdBaseHgt = fixedBase.szdBaseHgt;
    r.szdBaseX = fixedBase.szdBaseX;
    r.szdBaseY = fixedBase.szdBaseY;
    r.szdBaseH = fixedBase.szdBaseH;
}

BOOL CJobStore::SaveCoordPar(korvel::CCoordSysParam record) {
    const BOOL saved = SaveVersioned(m_profile, m_strParamFile, ParamWriteLayout(), record);
    if (!saved)
        ReportSaveFailed(m_strParamFile, IDS_PARAM_WRITE_FAILED, ParamWriteFailed);
    return saved;
}

BOOL CJobStore::LoadCoordPar(korvel::CCoordSysParam &record) {
    if (LoadVersioned(m_profile, m_strParamFile, ParamReadLayout(), record, m_strVersion, ParamWriteLayout()))
        return TRUE;
    AfxMessageBox(IDS_PARAM_READ_FAILED, MB_OK | MB_ICONINFORMATION);
    return FALSE;
}

BOOL CJobStore::OpenCoordPar(korvel::CCoordSysParam &record) {
    if (GetFileAttributes(m_strParamFile) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    if (platform::FileExists(m_strParamFile)) {
        LoadCoordPar(record);
        return TRUE;
    }
    // Something there that is no file (a folder, a pipe): the job runs on the default parameters.
    DefaultCoordPar(record);
    m_profile.Hold(m_strParamFile, true);
    platform::ShowMessageBox(FormatString(ParamFileDamaged, m_strParamFile), L"提示", MB_OK | MB_ICONWARNING);
    return TRUE;
}

const ProfileLayout<CSystemFiles> &KorvelSystemFileLayout() {
    return SystemLayout();
}

const ProfileLayout<korvel::CSystemParam> &KorvelProjectFileLayout() {
    return ProjectLayout();
}

const ProfileLayout<korvel::CCoordSysParam> &KorvelParamFileLayout() {
    return ParamReadLayout();
}
