// CJobStore: the main frame's keeper of the current job's files and of point recording. It holds the
// paths of "kvsys.sys", the job's project file (".kvs"), parameter file (".kva"), point file (".xyh") and
// record file (".blh"), the settings-file object that reads and writes the three settings files, the
// last stored point, the current survey record with its point naming, and the options of the next record.
//
// Settings files (code page 936, CR LF, written whole through the atomic save): a saver that cannot write
// its file and a loader that cannot read its file show the file's message and return FALSE, leaving the
// record as it was; a missing key reads as the file's default.
//
// Everything runs on the user-interface thread.
#pragma once

#include "common/CProfileFile.h"
#include "korvel/job/CStoredPoint.h"
#include "korvel/job/CSurveyRecord.h"
#include "korvel/job/CSystemFiles.h"
#include "korvel/job/KorvelCoordSysParam.h"
#include "korvel/job/KorvelSystemParam.h"
#include "platform/FileAppend.h"
#include "platform/ui/WinMessages.h"
#include "points/CHeldPointNames.h"
#include "points/CReceiverState.h"

#include <functional>
#include <string>
#include <vector>

class CCoordTransform;
class CStoreFrameDlg;
class CWnd;
struct LibraryPickTexts;

class CJobStore {
public:
    CJobStore();
    virtual ~CJobStore();
    CJobStore(const CJobStore &) = delete;
    CJobStore &operator=(const CJobStore &) = delete;

    // ---- Paths ----
    void SetProgramInfo(CString version, CString programFolder);
    void SetSystemFilePath(CString path);
    // The parameter file's and the project file's full paths.
    void SetProjectFiles(CString paramFile, CString projectFile);
    // The point file (data folder + name) and the files beside it, named by replacing its last three
    // letters: the record file "blh", and "lod", "ref", "tow" and "vlm".
    void SetDataFile(CString dataFolder, CString pointFileName);
    const CString &GetSystemFilePath() const { return m_strSystemFile; }
    const CString &GetProjectFilePath() const { return m_strProjectFile; }
    const CString &GetParamFilePath() const { return m_strParamFile; }
    const CString &GetPointFilePath() const { return m_strPointFile; }
    const CString &GetRecordFilePath() const { return m_strRecordFile; }
    const CString &GetLodFilePath() const { return m_strLodFile; }
    const CString &GetRefFilePath() const { return m_strRefFile; }
    const CString &GetTowFilePath() const { return m_strTowFile; }
    const CString &GetVlmFilePath() const { return m_strVlmFile; }

    // ---- Settings files ----
    // The new-job values of "kvsys.sys" (the default job "vemla" under the storage root).
    void DefaultSystem(CSystemFiles &record) const;
    BOOL SaveSystem(CSystemFiles record);
    BOOL LoadSystem(CSystemFiles &record);
    void DefaultSystemPar(korvel::CSystemParam &record) const;
    BOOL SaveSystemPar(korvel::CSystemParam record);
    BOOL LoadSystemPar(korvel::CSystemParam &record);
    void DefaultCoordPar(korvel::CCoordSysParam &record) const;
    BOOL SaveCoordPar(korvel::CCoordSysParam record);
    BOOL LoadCoordPar(korvel::CCoordSysParam &record);
    // The job's ".kva" when the job opens: FALSE, nothing done, when nothing is at its path; else read, every
    // key found taken (a folder in its place is reported with its name and the record set to the defaults).
    BOOL OpenCoordPar(korvel::CCoordSysParam &record);
    // The job's ".kvs" that is there when the job opens, read as LoadSystemPar reads it.
    void OpenSystemPar(korvel::CSystemParam &record);
    // The engine of the three settings files: saves made under a CProfileFile::SparingHeldFiles on it (the
    // close's) leave a file its reader could not read whole as it is.
    CProfileFile &Profile() { return m_profile; }

    // ---- Point naming ----
    // Sets the three series names, the point name and the next point name to lastName and the antenna
    // height; advance 1 moves the next point name on by one.
    void LoadPointNaming(CLastPointNames names, CString lastName, double antennaHeight, int advance);
    // The current record's point name (the last recorded); the three series names copied out.
    CString GetPointNaming(CLastPointNames *names) const;
    // A new point file: point name "0", next "1", series "J1", "Z1", "1"; the last stored point "1".
    void ResetPointNaming();
    // Naming continued after the last names found in an opened point file, each advanced by one.
    void ContinuePointNaming(CString lastName, CString lastJ, CString lastZ, CString lastF);
    void SetSessionStrings(CString first, CString second);
    void GetSessionStrings(CString &first, CString &second) const;
    // Advances the trailing decimal number of name by step ("Pt" + 1 = "Pt1", "A09" + 1 = "A10",
    // "K007" + 1 = "K8"); TRUE.
    static BOOL IncrementPointName(CString &name, int step);

    // ---- Point recording ----
    // The options of the next record: storage mode (0 一般, 1 偏移, 2 平滑, 3 自动), storage type (0 design
    // format, 1 construction point, 2 plain point), design-format index, suggested name, automatic-storage
    // condition and interval, suggested code.
    void SetRecordOptions(int mode, int type, int formatIndex, CString name, int condition, double interval,
                          CString code);
    // Mileage, offset distance, height difference, stake name (also stake text 1), stake number, stake height
    // and stake text 2 of the next record (that record only: RecordPoint clears them again).
    void SetStakeContext(double mileage, double offset, double heightDiff, CString stakeName, int stakeNumber,
                         double stakeHeight, CString stakeText2);
    // The mileage, offset distance and height difference of a point at grid x (north), y (east), h
    // (metres) as the calling screen measures it, in the units SetStakeContext takes them.
    struct StakeValues {
        double mileage = 0.0, offset = 0.0, heightDiff = 0.0;
    };
    using StakeValuesAt = std::function<StakeValues(double x, double y, double h)>;
    // Given after SetStakeContext (which drops it), for the next record only: an offset store records the
    // stake values of the point it stores, not those of the antenna that SetStakeContext was given.
    void SetStakeValuesAt(StakeValuesAt at) { m_stakeValuesAt = std::move(at); }
    // For the next record only (RecordPoint drops it): the position is a ground point reckoned from other
    // ground points, not the antenna's, so the antenna height of the storage dialog is not taken off it.
    void SetGroundPoint() { m_bGroundPoint = true; }
    // Records the state's position as a survey point through the recorder of the storage type; TRUE when
    // a point was stored, *stored then holding it.
    BOOL RecordPoint(CReceiverState state, CStoredPoint *stored);
    // The recorders of the storage types and design formats; each opens its storage dialog and, on OK,
    // writes the point's lines and advances the names.
    CStoredPoint RecordPlainPoint(CReceiverState state, int mode);
    CStoredPoint RecordConstruction(CReceiverState state, int mode);
    CStoredPoint RecordDaoheng(CReceiverState state, int mode);
    CStoredPoint RecordSiwei(CReceiverState state, int mode);
    CStoredPoint RecordHaizhi(CReceiverState state, int mode);
    CStoredPoint RecordXlcad(CReceiverState state, int mode);
    CStoredPoint RecordGeneric(CReceiverState state, int mode);
    CStoredPoint RecordSibeida(CReceiverState state, int mode);
    CStoredPoint RecordBaihe(CReceiverState state, int mode);
    // The survey screen's current line, for the deflection angle of the zu dialog.
    void SetCurrentLine(double startX, double startY, double startH);
    // The automatic-storage dialog (storage mode 3): "开始" switches automatic storage on, the naming going
    // on from its start name with its code and antenna height; "停止" switches it off. FALSE, with the
    // message, when no position has been received.
    BOOL ConfigureAutoStore(CReceiverState state);
    // The main frame's automatic-storage switch, which the dialog sets and clears.
    void SetAutoStoreSwitch(int *autoStore) { m_pAutoStore = autoStore; }
    // One automatic store without a dialog: the next point name, class 3. A store that cannot be written
    // is in none of the files: automatic storage is switched off and the surveyor told.
    void StoreAutoPoint(CReceiverState state, CStoredPoint *stored);
    // "解算状态:固定解状态" for code 10, else "解算状态:非固定解状态".
    CString GetSolutionText(int solutionCode) const;
    // The record file's line (creating the file with its two header lines first) and the point file's
    // line with the coordinate library's; FALSE, with the files as they were, when a file cannot be
    // created or written.
    BOOL WriteRecordLine(CReceiverState state, CSurveyRecord record, int epoch);
    BOOL WriteCoordLine(CReceiverState state, CSurveyRecord record);
    // By how many bytes the longest line a store of record at state would write (record file, point
    // file, library) exceeds what its file keeps (korvel::kPointLineBytes), or the stored-point list's
    // name and position exceed its line (korvel::kRecordListLineBytes); 0 when every line fits.
    std::size_t StoreLineExcess(const CReceiverState &state, const CSurveyRecord &record) const;
    // What a recorder copies from its dialog into the record after OK, besides the name, code and
    // antenna height.
    using TakeFromDialog = std::function<void(CSurveyRecord &)>;
    // The same for the record as it stands with the typed name and code, the vertical antenna height and,
    // where the dialog has one, its remark, then what take copies.
    std::size_t TypedLineExcess(const CReceiverState &state, const CString &name, const CString &code,
                                double vertical, const CString *remark = nullptr,
                                const TakeFromDialog &take = {}) const;
    // The base-station line, appended to the record file when it exists.
    void AppendBaseStationLine(const korvel::CCoordSysParam &base);
    // The job's coordinate system (its base-station block heads new record files), and the receiver's
    // antenna figures for the storage dialog; both owned by the main frame.
    void SetCoordSysSource(const korvel::CCoordSysParam *coord) { m_pCoordParam = coord; }
    void SetAntennaFigures(double radius, double slantOffset, double poleOffset);
    // The main frame's live settings, which the storage dialogs read and change, and its registration of
    // the dialog that receives each epoch while smoothing.
    void SetSystemParamSource(korvel::CSystemParam *param) { m_pSystemParam = param; }
    void SetStoreWindowSink(std::function<void(HWND)> sink) { m_storeWindowSink = std::move(sink); }
    // The main frame's word whether the receiver's last epoch still stands for the antenna's position: false
    // once the receiver's port is lost or no position has come for a while. Every store is refused then.
    void SetPositionCurrent(std::function<bool()> current) { m_positionCurrent = std::move(current); }
    // Told after every point stored, so that the last stored name outlives a power loss ("kvsys.sys").
    void SetNamingKeeper(std::function<void()> keep) { m_namingKeeper = std::move(keep); }
    // The coordinate library that the offset store's pick button opens (the main frame's).
    void SetLibraryPicker(std::function<bool(CWnd *, LibraryPickTexts &)> pick) {
        m_libraryPicker = std::move(pick);
    }
    // The job's grid (x north, y east, h) to WGS84 latitude, longitude (decimal degrees) and height, as
    // the job stands when a point is stored: an offset store's record keeps its point's position with it.
    using GridToWgs84 =
        std::function<bool(double x, double y, double h, double &latDeg, double &lonDeg, double &height)>;
    void SetGridToWgs84(GridToWgs84 toWgs84) { m_gridToWgs84 = std::move(toWgs84); }
    // The offset of the last offset store: horizontal distance, vertical offset (metres) and azimuth
    // (packed d.mmss).
    double OffsetDistance() const { return m_dOffsetDistance; }
    // The coordinate library beside the project file ("vemla.kvs" gives "vemla.lib").
    CString GetLibraryPath() const;

    const CSurveyRecord &GetSurveyRecord() const { return m_record; }
    CSurveyRecord &SurveyRecord() { return m_record; }
    const CStoredPoint &GetLastStored() const { return m_lastStored; }

private:
    // Says why the store's files could not be written: the error the failed append left, and its file.
    void TellPointNotStored() const;
    // The frame's part of every recorder: the dialog's context and texts before it opens, and after OK the
    // smoothing counts, the lines and the last stored point. FALSE, with the message shown, when a line
    // could not be written: the point is not stored and its name not used up.
    // take: what the recorder copies from the dialog after OK, so that the lines checked are those stored.
    void PrepareDialog(CStoreFrameDlg &dlg, const CReceiverState &state, int mode, TakeFromDialog take = {});
    BOOL FinishStore(CStoreFrameDlg &dlg, CReceiverState state, int mode, const CSurveyRecord &before);
    // The two header lines of a record file that is not there yet (nothing when it is), a record line, and
    // the point file's and library's appends of a point.
    std::string RecordFileStart() const;
    std::string RecordLineBytes(const CReceiverState &state, const CSurveyRecord &record, int epoch) const;
    // The record file's, the point file's and the library's line of a point, whole (their writers cut
    // them to what the files keep).
    CString RecordLineText(const CReceiverState &state, const CSurveyRecord &record, int epoch) const;
    CString PointLineText(const CReceiverState &state, const CSurveyRecord &record) const;
    CString LibraryLineText(const CReceiverState &state, const CSurveyRecord &record) const;
    bool CoordLineAppends(const CReceiverState &state, const CSurveyRecord &record,
                          std::vector<platform::FileAppend> &appends) const;
    CStoredPoint NotStored();
    // The next point name, past every name the point file and the coordinate library already hold. Only
    // what was written to them since the last call is read: a store costs the same on a long job.
    CString FreeNextName() const;
    // After a point is stored: its name is kept.
    void KeepNaming();
    BOOL RecordOnePoint(CReceiverState state, CStoredPoint *stored);
    // No epoch received yet, the last one without a fix, or the receiver gone or silent: true, with the
    // message shown.
    bool NoPositionYet(const CReceiverState &state) const;
    // A position beyond the central meridian's zone (OutsideMeridianZone): its grid, worked out from a
    // meridian set wrongly, is no coordinate of the job. True, with the meridian warning's text shown.
    bool OutsideJobZone(const CReceiverState &state) const;
    // After a recording, stored or not: the fields of the point itself go back to their start values, so
    // that the next point, of whatever format, starts from its own; the naming state (names, series, the
    // feature's first and second point), the antenna height and the code go on.
    void ClearPointFields();
    // The recorders of the single name series: the dialog offers the next point name (and the mileage);
    // after OK, take copies the package's own fields into the record; the next name follows the stored one.
    CStoredPoint RecordNextName(CStoreFrameDlg &dlg, CString *mileage, const CReceiverState &state, int mode,
                                const TakeFromDialog &take);

    CProfileFile m_profile;
    CString m_strSystemFile;
    CString m_strProjectFile;
    CString m_strParamFile;
    CStoredPoint m_lastStored;
    CSurveyRecord m_record;
    // The names the point file (first field) and the coordinate library (second field) hold.
    mutable CHeldPointNames m_pointNames{0}, m_libraryNames{1};
    CString m_strVersion;
    CString m_strProgramFolder;
    int m_nMode = 0;
    int m_nType = 0;
    int m_nFormatIndex = 0;
    CString m_strOptionName;
    int m_nAutoCondition = 0;
    double m_dAutoInterval = 0.0;
    CString m_strOptionCode;
    const korvel::CCoordSysParam *m_pCoordParam = nullptr;
    double m_dAntennaRadius = 0.0, m_dSlantOffset = 0.0, m_dPoleOffset = 0.0;
    int *m_pAutoStore = nullptr;
    korvel::CSystemParam *m_pSystemParam = nullptr;
    std::function<void(HWND)> m_storeWindowSink;
    std::function<bool(CWnd *, LibraryPickTexts &)> m_libraryPicker;
    std::function<bool()> m_positionCurrent;
    std::function<void()> m_namingKeeper;
    StakeValuesAt m_stakeValuesAt;
    bool m_bGroundPoint = false;
    double m_dOffsetDistance = 0.0, m_dOffsetAzimuth = 0.0, m_dOffsetVertical = 0.0;
    GridToWgs84 m_gridToWgs84;
    // The last offset store's point, when the grid could place it.
    bool m_bOffsetPlaced = false;
    double m_dOffsetLat = 0.0, m_dOffsetLon = 0.0, m_dOffsetHeight = 0.0;
    int m_nLineSet = 0;
    double m_dLineX = 0.0, m_dLineY = 0.0, m_dLineH = 0.0;
    CString m_strRecordFile; // ".blh"
    CString m_strPointFile;  // ".xyh"
    CString m_strFailedFile; // the file the last store could not write
    CString m_strLodFile, m_strRefFile, m_strTowFile, m_strVlmFile;
    // The zu storage dialog's unfinished two- or three-point measurement (stored flag, point type 5 at
    // start, point index) is kept in the project file's nSave, nPtType and nPtIndex rather than here, so
    // that it outlives a restart; the dialog reads and writes it there.
};
