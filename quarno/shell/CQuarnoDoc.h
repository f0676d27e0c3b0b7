// CQuarnoDoc: the one document of Quarno. It owns the field map (seven entity lists, one per entity type
// code), its undo and redo log, the map files and the process journal, and the job's settings records,
// folders and counters that the shell's other parts use; it draws the map for the view.
//
// It is the framework's document (CDocument): DeleteContents, OnNewDocument, OnOpenDocument,
// OnSaveDocument and Serialize override the framework's. The path name, the title and the modified flag
// are the framework's; the modified flag is the map's edited mark (set by every change of the map,
// cleared by a complete save), so that closing the program asks to save exactly when the map changed.
//
// Map coordinates are metres, east to the right and north up. Everything runs on the user-interface
// thread; nothing here is locked. Message boxes go through the platform's message-box service; windows
// and dialogs through the host (IDocumentHost).
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CGraphSettings.h"
#include "common/CProfileFile.h"
#include "common/CSystemParam.h"
#include "common/CSystemRecord.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/Calibration.h"
#include "geodesy/ControlPoints.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CNaviLine.h"
#include "mapmodel/CRegionNaviCtrl.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/PlineVertex.h"
#include "mapmodel/ui/CSymbologyRenderer.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CPoint.h"
#include "platform/CString.h"
#include "platform/ui/CDocument.h"
#include "points/CCoordPoint.h"
#include "points/CGnssSolution.h"
#include "points/CHeldPointNames.h"
#include "points/CRawDataFile.h"
#include "points/StoreKind.h"
#include "quarno/exchange/ExchangeFile.h"
#include "quarno/exchange/PostProcess.h"
#include "quarno/shell/AutoRecord.h"
#include "quarno/shell/CUndoLog.h"
#include "quarno/shell/IDocumentHost.h"
#include "receiver/IReceiverDecodeContext.h"

#include <functional>
#include <initializer_list>
#include <vector>

class CArc;
class CCmdUI;
class CCircle;
class CDC;
class CDian;
class CKzd;
class CLine;
class CPline;
class CText;

// A point {east, north, height} in metres as the factories take it.
struct DocPoint {
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
};

class CQuarnoDoc : public CDocument, public IReceiverDecodeContext {
public:
    // Builds the document in the program folder (a handheld path ending in a backslash): defaults, the
    // code tables and symbol libraries of the program folder, and the probe for a temporary journal left
    // by an interrupted run, which asks "发现遭破坏的数据！\n是否恢复？".
    explicit CQuarnoDoc(const CString &programFolder);
    ~CQuarnoDoc() override;
    CQuarnoDoc(const CQuarnoDoc &) = delete;
    CQuarnoDoc &operator=(const CQuarnoDoc &) = delete;

    // The windows around the document (not owned; null for none).
    void SetHost(IDocumentHost *host) { m_pHost = host; }

    // ---- Framework slots --------------------------------------------------------------------------
    void Serialize(CArchive &ar) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // Reads the map file; on failure shows the document's message and keeps the document as it was.
    BOOL OnOpenDocument(const CString &path) override;
    // The save sequence: user code tables, backup, the map written whole through a temporary file, the
    // journal moved to the map. FALSE (with the message shown) when the map could not be written; the
    // edited flag is then kept.
    BOOL OnSaveDocument(const CString &path) override;

    // ---- Construction and reset -------------------------------------------------------------------
    // The graph settings of a job without a ".sys" file (the view's origin and scale, the label mode,
    // the power check and the autosave period stay).
    void ResetDisplayDefaults();
    // The records of a job whose settings files are missing: "esystem.sys", the job's ".ini" and ".par".
    // Fields the defaults do not name keep their values.
    void SetDefaultSystemRecord();
    // The default job's ".ini": "Project\ngraph\ngraph.ini" in the program folder.
    CString DefaultIniFile() const;
    void SetDefaultSystemParams(CSystemParam &param) const;
    void SetDefaultCoordParams(CCoordSysParam &param) const;
    // Copies the graph settings into the display globals: layer flags and colours, the view window,
    // the survey point label mode and the grid setting.
    void ApplyGraphSettings();

    // ---- Entity store -----------------------------------------------------------------------------
    // Factories: create one entity (deleted 0, the given header), append it to the list of its type and
    // return it. No undo record, no flag: the caller logs the addition, calls OnEntityChanged and marks
    // the map edited. A map without room for one more of the type (kMapEntityRoom) takes nothing: the
    // surveyor is told and the answer is null. A command that adds several entities asks HasRoomFor for
    // all of them first, so that it adds all or none.
    CDian *AddDian(double code, SHORT layer, WORD flags, double east, double north, double height,
                   double rotation);
    CKzd *AddKzd(double code, SHORT layer, WORD flags, double east, double north, double height,
                 const CString &name);
    // The kind is the library index for line kind 4 or 5, else minus the line kind; the fit word is 0 for
    // line kind 4; reverse and closed are 0.
    CPline *AddPline(double code, SHORT layer, WORD flags, const PlineVertex &first, SHORT lineKind,
                     SHORT libraryIndex, WORD fit);
    // The four words stored unchanged.
    CPline *AddPlineWithStyle(double code, SHORT layer, WORD flags, const PlineVertex &first, SHORT reverse,
                              WORD fit, SHORT kind, WORD closed);
    CCircle *AddCircle(double code, SHORT layer, WORD flags, const DocPoint &p1, const DocPoint &p2,
                       const DocPoint &p3, SHORT lineKind, SHORT libraryIndex, WORD reverse);
    CArc *AddArc(double code, SHORT layer, WORD flags, const DocPoint &p1, const DocPoint &p2,
                 const DocPoint &p3, SHORT lineKind, SHORT libraryIndex, WORD reverse);
    CText *AddText(double code, SHORT layer, WORD flags, double east, double north, double height,
                   double angle, const CString &text);
    CLine *AddLine(double code, SHORT layer, WORD flags, const DocPoint &start, const DocPoint &end);

    // True when the map has room for every entity a command is about to add; otherwise the surveyor is
    // told (the refusal given, else MapRoomUsedUpText) and the answer is false: the command adds nothing.
    bool HasRoomFor(const MapEntityCounts &adds, const wchar_t *refusal = nullptr) const;

    // The entity at index of the list of type (deleted ones included); null for a type outside 1..7 or
    // an index out of range.
    CMapEntity *GetEntity(int type, int index) const { return m_entities.GetEntity(type, index); }
    // Entries of the list minus one; -1 for an empty list or a type outside 1..7.
    int GetLastIndex(int type) const { return m_entities.GetLastIndex(type); }
    CMapEntityStore &GetEntities() { return m_entities; }
    const CMapEntityStore &GetEntities() const { return m_entities; }

    // The entity under the screen pixel (types 1 to 7, each list from its last index; deleted entities and
    // hidden layers skipped), with its type and index; null (outputs untouched) when none.
    CMapEntity *HitTestEntities(int x, int y, int *type, int *index) const;
    // The point on the polyline's fitted chain within the pick radius of the pixel (map east, north) and
    // the index of the vertex before which a new vertex there belongs; false (outputs untouched) when no
    // stretch is near.
    bool SnapToPline(const CPline *line, int x, int y, int *vertexIndex, DocPoint *result) const;
    // Widens the caller's rectangle by every live entity; 1 when an entity set it afresh, else 0.
    int GetEntityExtent(double *minEast, double *minNorth, double *maxEast, double *maxNorth) const;
    // Picks a survey point by name or number through the point-name dialog. True with the point copied
    // into result; false when no point matches ("该点号在坐标库中不存在!") or the dialog was cancelled.
    bool ChooseSurveyPoint(CSurveyPoint *result);
    // The map's survey point stored with the data file's point (same name, north, east and height to the
    // millimetre the data file keeps) takes the name and the height an edit in the survey point library gave
    // that point; the number of map points changed.
    int FollowSurveyPointEdit(const CString &name, double north, double east, double before,
                              const CString &newName, double after);

    // Transforms every live entity and every survey point: mode 1 inverse, 2 and 3 forward plane
    // similarity transform (dx north and dy east shifts in metres, angle in radians, scale).
    void TransformAllEntities(int mode, double dx, double dy, double angle, double scale);
    // Follows a change of the four conversion parameters; 1 when the question was asked, else 0.
    int UpdateEntitiesForParams(int fourParamOn, double dx, double dy, double angle, double scale);

    // Fills the calibration wizard's five measured slots (x, y, h) from a parameter record's source points
    // szdSx0 .. szdSh4: slot 0 the base station, slots 1 to 4 the rover's calibration points. A job that
    // opens brings its stored base and points back this way, so a calibration after a restart uses them.
    void CopyCoordParams(CCoordSysParam params);
    // Writes the text in code page 936 followed by CR LF (the exchange exporters' line writer).
    static void WriteTextLine(CFile *file, CString text);

    // Hooks for editing code; both do nothing and return 1.
    int OnEntityChanged(int kind);
    int LogSurveyPointEdit(int code, int op, int index, CSurveyPoint point);

    // ---- Undo and redo ----------------------------------------------------------------------------
    // Logs an add (op 1, after it), delete (op 2, after the flag is set) or modify (op 3, before it).
    int LogEdit(int op, const std::vector<EntityRef> &refs);
    int LogEdit(int op, int type, int index) { return LogEdit(op, std::vector<EntityRef>{{type, index}}); }
    // Logs the vertex just put at place `at` of polyline `index` (after it, as an add is logged): a
    // step of its own that undo takes back, whatever the length of the line.
    int LogVertexAdded(int index, int at);
    // Logs small changes of polyline `index` as one step of their own size (a vertex put in, taken out or
    // moved, the line's own fields), in the order they were made. Each change carries what it needs, as
    // LineVertexAdded, LineVertexRemoved, LineVertexChanged and LineFieldsChanged (UndoRecord.h) read it
    // from the line before or after the change, so the call may come before or after the changes.
    int LogLineChanges(int index, std::vector<LineChange> changes);
    // The same for changes of several polylines, each naming its line.
    int LogLineChanges(const std::vector<LineChange> &changes);
    // Logs the view window before a change.
    int LogViewChange(double left, double top, double scale);
    // Undo and redo: 0 when there is nothing to do, else 1; a change marks the map edited.
    int Undo();
    int Redo();
    // Empties the undo history (a new log file).
    void ResetUndoLog();
    const CUndoLog &GetUndoLog() const { return m_undo; }

    // ---- Map files and journal --------------------------------------------------------------------
    // Commands; each asks its file through the host.
    void OnSaveGraphFile();
    void OnFileSave();
    void OnFileSaveAs();
    void OnNewGraphFile();
    void OnOpenGraphFile();
    void OnInsertGraphFile();
    void OnLoadProcessFile();
    // The commands' work for a chosen path. A new or opened map becomes the job's map: one the job cannot
    // keep (JobMapPathProblem: another job's, one that is no map) is refused with the rule's message, the
    // map open staying, as the next start would refuse it.
    BOOL SaveGraphFileAs(const CString &path);
    void NewGraphFile(const CString &path);
    BOOL OpenGraphFile(const CString &path);
    BOOL InsertGraphFile(const CString &path);
    BOOL LoadProcessFile(const CString &journalPath);
    // The view's autosave step: when the map was edited, writes "MapTemp.map" and saves the map.
    void AutoSave();

    // True when the map path can be the job's map; otherwise false after the rule's message.
    bool MapPathTakenForJob(const CString &path) const;
    // Keeps the map file's previous version as its ".bak"; false when that failed.
    bool BackupMapFile(const CString &path);
    void OpenJournal(const CString &mapPath);
    void MoveJournal(const CString &mapPath);
    void RestartJournal();
    // The entities and survey points of a map read aside become the document's, moved out of the
    // arguments, not copied.
    void TakeMapContents(CMapEntityStore &store, CSurveyPointArray &points);
    // Closes and deletes the temporary journal when it is the one in use: at the end of a run whose map
    // has no edits to recover.
    void DiscardTemporaryJournal();
    // The run ends without the surveyor (a termination signal, the display gone): an edited map is
    // written to the kept map in the program folder and the temporary journal is left beside it, so that
    // the next start asks "发现遭破坏的数据！\n是否恢复？" and Yes brings the edits back.
    void KeepEditsForNextStart();
    // At start, once the job's map is open: when the recovery question was answered Yes, the kept map
    // takes the place of what was read and counts as edited. The kept map is removed either way, except
    // when Yes finds it unreadable: then it is renamed to a free name beside it and the message says so;
    // when it cannot be renamed it stays, and this run's edits are kept under a free name the message gives.
    // Edits a run kept under such a name are the later ones: Yes brings them back in place of the kept
    // map's (RecoverKeptBeside).
    void RecoverKeptEdits();
    // The edits kept beside the kept map ("~Mg_ProFile_new.map"): with Yes (recover) read, taken as the
    // document's and removed, true; unreadable, left as they are with the message; with No removed.
    bool RecoverKeptBeside(const CString &kept, bool recover);
    // Opens the job's map at start or at a job switch. A map that cannot be read is never written over:
    // it is renamed to a free name beside it (the message gives it) and the new work goes to the job's
    // map path; when it cannot be renamed, it stays as it is and the new work goes to a free name.
    void OpenJobMap();
    // Puts on the map, as measured survey points, the points of the job's survey data file that it does
    // not show (none of its survey points has the name and the place to the millimetre), and says how
    // many; the map then counts as edited. Lines that hold no place a map can hold are passed over.
    void JoinStoredPoints();
    // A job whose map has no file yet is titled with the map's name all the same, not "无标题".
    void TitleWithJobMap();
    void StartAutoSaveTimer();
    void ResetViewMapping();
    // Writes "UseWork.lin" and "UseWork.pnt" from the code tables in use; false when a write failed.
    bool SaveUserWorkCodes();
    // Reads the code tables and symbol libraries of the program folder.
    void LoadWorkCodes();

    const CString &GetJournalPath() const { return m_strJournalPath; }
    CString TemporaryJournalPath() const;
    CString UndoLogPath() const;
    // Tells the surveyor what the undo log could not do in the last call, if anything.
    void ReportUndoTrouble();

    // ---- Drawing ----------------------------------------------------------------------------------
    // Every live entity, types 1 to 7, each list from its last index down; the selected one highlighted.
    void DrawEntities(CDC *dc);
    void DrawGrid(CDC *dc);
    void DrawSurveyPoint(CDC *dc, CSurveyPoint point);
    // Appends a vertex to polyline index of list 3 and draws the new stretch; an index outside the list
    // throws std::invalid_argument.
    void AppendPlineVertex(int index, const PlineVertex &v, CDC *dc);

    // ---- Automatic recording commands -------------------------------------------------------------
    // "自动记录" → "开始": recording under the next default point name, without a code.
    void OnAutoRecordStart() { StartAutoRecording(m_strNextPointName, CString()); }
    // Recording starts: its points are named from name on and carry the code; the count starts again.
    void StartAutoRecording(const CString &name, const CString &code);
    // At every position epoch the receiver hands over, in order, while recording is on (the line
    // dispatcher's, not the map view's: the view may skip epochs): stores the epoch's position as a survey
    // point when the storage mode's rule says so, in the survey data files and the survey point list, and
    // marks the map edited. True when a point was stored.
    bool AutoRecordStep(const CGnssSolution &epoch);
    // The whole-number interval of the active automatic mode (seconds or metres); 0 for the others.
    int AutoRecordInterval() const;
    bool StoreAutoRecordedPoint(const CGnssSolution &epoch);
    void OnAutoRecordStop() { m_nAutoRecord = 0; }

    // ---- Storing measured points (CQuarnoDocStore.cpp) ----------------------------------------------
    // Checks, asks, opens the storage dialog and stores the current position as a survey point into
    // point. FALSE when a question was answered No, in offset storage, or when the data files could not
    // be written (the point is then not stored); TRUE otherwise, also when the dialog was cancelled.
    BOOL StoreMeasuredPoint(CSurveyPoint &point);
    // Key 'H': a second press within 2 seconds stores without the dialog; 0 when a question was answered
    // No or the data files could not be written, else 1.
    int QuickStoreMeasuredPoint();
    // Records the next default point name as the last stored one in "esystem.sys" and advances it.
    void SaveLastPointName();
    // The next default name, moved past every name the job's survey data file holds.
    CString ProposedPointName();
    // Whether the latest solution is where the receiver stands now: a fix received, and the receiver
    // neither gone nor silent since. Without one the solution holds the last fix's figures or zero.
    bool HasCurrentPosition() const;
    // False, with "当前没有接收到数据,不能存储数据" shown, when there is no current position to take: none
    // received since the start, the receiver gone or silent, or an epoch without a fix (whose figures are
    // the last fix's or zero).
    bool CheckCurrentPosition() const;
    // False, with the central-meridian warning's text shown, for a position beyond the central meridian's
    // zone (OutsideMeridianZone): its grid, worked out from a meridian set wrongly, is no point of the job.
    bool CheckJobZone(const CGnssSolution &solution) const;
    // The mnemonic ("jcode.def") of the code the map view's drawing tool draws with; empty when no drawing
    // tool is active or no mnemonic has that code.
    CString DrawingCodeMnemonic() const;
    // The point as it would be stored: name, grid x and y, ground height and code.
    void GetCurrentPoint(CCoordPoint &point) const;
    // The storage working copies from the job's settings: storage mode, averaged flag, epoch count.
    void ApplyStorageSettings();
    // Command "测图设置": the graphic parameters dialog on the job's graph settings; OK stores them, writes
    // the ".sys" file and lets the view follow.
    void OnMappingSettings();
    // Region navigation (CQuarnoDocRegion.cpp): 39805 "生成计划线" asks for direction, spacing and offset
    // and lays the planned lines; 39808 "自动换线" toggles the automatic line change; 39809 "下一测线" and
    // 39810 "上一测线" move the current line; 39804 "编辑区域" and 39806 "编辑计划线" do nothing.
    void OnGeneratePlanLines();
    void OnUpdateGeneratePlanLines(CCmdUI *cmdUI);
    void OnAutoLineChange();
    void OnUpdateAutoLineChange(CCmdUI *cmdUI);
    void OnNextLine();
    void OnUpdateNextLine(CCmdUI *cmdUI);
    void OnPrevLine();
    void OnUpdatePrevLine(CCmdUI *cmdUI);
    void OnRegionNoOp();
    void OnUpdateRegionNoOp(CCmdUI *cmdUI);
    // Command "存储设置": the storage type dialog on the document's storage state.
    void OnStoreSettings();
    // The automatic storage dialog on the document's recording state and antenna constants.
    void OnAutoStore();

    // ---- Receiver set-up commands (CQuarnoDocReceiver.cpp) ------------------------------------------
    // "仪器设置", "移动站设置", "卫星限制", "时区设置", "电台设置" (titled by the data link) and
    // "关闭GPS主机": dialogs over the main frame, settings into the job's ".ini", commands to the receiver.
    void OnInstrumentSettings();
    void OnRoverSettings();
    void OnElevationMask();
    void OnTimeZone();
    // Command 32824 "移动站天线高": the rover's antenna height and kind, and whether heights are shown at
    // the ground; the job's ".ini" is written.
    void OnRoverAntennaHeight();
    void OnRadioSettings();
    void OnUpdateRadioSettings(CCmdUI *cmdUI);
    void OnReceiverPowerOff();
    // Writes the known base station coordinates to "RightBase.dat" and "RightBase.RTK" of the result
    // folder, asking first when one of them is zero. True when the files were written.
    bool StoreBaseCoordinates();
    // What the survey data writers read, taken from the document now.
    RawDataInputs MakeRawDataInputs() const;
    // The survey data writers in their order for the storage kind; false, with the message shown, when a
    // file could not be written.
    bool WriteSurveyData();
    // Says why a store's files could not be written (the error the failed append left, and its file).
    void TellPointNotStored() const;

    // ---- Jobs (CQuarnoDocJobs.cpp) ------------------------------------------------------------------
    // "新建工程", "打开工程", "删除工程" and the survey data file's "新建..." and "打开...".
    void OnNewProject();
    void OnOpenProject();
    void OnDeleteProject();
    void OnNewDataFile();
    void OnOpenDataFile();
    // Opens the job of the ".ini" path: its settings, graph settings, map and survey data file.
    void OpenProject(const CString &iniPath);
    // Deletes the files of a job folder's "Data", "Result" and "Graph" folders and of the folder itself,
    // then the folders that are empty; a folder that is a link is not followed.
    static void DeleteJobFolder(const CString &folder);
    // Deletes every file in the folder (ending in a backslash), then the folder when it is empty.
    static void DeleteFolderFiles(const CString &folder);

    // ---- Point libraries (CQuarnoDocLibraries.cpp) ------------------------------------------------------
    // "坐标管理库": the coordinate management library with both kinds listed; "经纬度库": the geodetic
    // library, whose OK closes without a chosen point. Both purely for keeping the job's libraries.
    void OnCoordLibrary();
    void OnGeodeticLibrary();

    // ---- Coordinate parameter commands (CQuarnoDocParams.cpp) ---------------------------------------
    // "投影参数", "四参数", "七参数", "高程拟合参数", "校正参数": the entry dialog on the job's record;
    // on OK the change check and question where the command has them, the values stored and the ".par"
    // written.
    void OnProjectionParams();
    void OnFourParams();
    void OnSevenParams();
    void OnHeightFitParams();
    void OnCalibParams();
    // "计算四参数", "计算七参数": the computation from common points, then the solved set reviewed in the
    // entry dialog; only its OK makes the set the project's (the four parameters through
    // UpdateEntitiesForParams).
    void OnCalcFourParams();
    void OnCalcSevenParams();
    // "求转换参数": the control-point solution; on OK its solution and control-point file become the job's.
    void OnSolveParams();
    // The new job's coordinate system: the wizard from the default record; on OK true with the pages'
    // values stored into record (the caller writes the job's ".par").
    bool RunParamWizard(CCoordSysParam &record);
    // The base station's grid position from the receiver's last reported base, else from the base the
    // record keeps, with the record's projection: szdBaseX/Y/H, the first source point, the document's
    // base position and the calibration's measured base.
    void RecomputeBasePosition();
    // Those five from a base at latitude B, longitude L (decimal degrees) and height H, through the seven
    // parameters when they are on: the record's three and its first source point when the base is known
    // (0.0 when it is none at all), the document's base position and the calibration's measured base only
    // when a receiver reported it (0.0 for the new job's fixed station).
    void ProjectBasePosition(bool known, bool reported, double B, double L, double H);
    // Writes the job's ".par" (the surveyor's own change, so also over a file not read whole); on failure
    // shows "写入par文件错误,请检查错误!" ("创建…" when no file was there) and returns false.
    bool SaveCoordParReported();
    // Reads the job's ".par" when the job opens: false when it cannot be read (the caller reports it). Every
    // key found is taken (CProfileFile); a file not read whole, or a folder in its place (reported with its
    // name, the job then on the default parameters), stays as it is until the surveyor sets the parameters
    // (the receiver's base-station updates do not write it).
    bool ReadJobCoordPar();

    // ---- Calibration (CQuarnoDocCalib.cpp) -----------------------------------------------------------
    // "校正向导": the mode, the steps of the chosen wizard and, after "校正" (or the last step), its finish.
    void OnCalibrationWizard();
    // The finishes: the prompt, the current position as the calibration position (with a question when
    // the solution is not fixed), the record line in "adjustcoord.RTK", then the calibration into the
    // record and the job's ".par". The unknown-base finish also writes the base's known point into row 0
    // of "knowdata.dat".
    void FinishCalibKnownBase();
    void FinishCalibUnknownBase();
    // What a wizard step stored (see ICalibHost::StoreCalibStep).
    void StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                        double antennaHeight);

    // ---- Exchange files (CQuarnoDocExchange.cpp) ------------------------------------------------------
    // "导出7.0交换文件" and "导出2008交换文件" (the same file): the 7.0 form of the entities whose flags word
    // is 1, then the survey points in the coordinate file of the same name with ".dat".
    void OnExportExchange7();
    void OnExportExchange2008();
    // The START form (no menu item).
    void OnExportExchange();
    // The START form's import (no menu item): the file, the background question, ImportExchangeFile.
    void OnImportExchange();
    // Reads a START form file; background 1 gives the entities flags word 0, else 1. 0 when the file
    // cannot be read (reported), else 1.
    int ImportExchangeFile(const CString &path, int background);
    // Creates the entities a reader returned with the flags word, fits the view to the file's extent
    // and marks the map edited. False, with nothing added and the surveyor told, when the map has no
    // room for them all.
    bool AddExchangeContent(const exchange::ExchangeContent &content, WORD flags);
    // After an exchange import: the file's lines that were not read, by number ("文件第N行格式错误,未读
    // 入!"); nothing when every line was read.
    static void ShowExchangeLinesNotRead(const exchange::ExchangeContent &content);
    // Writes an exported file whole; on failure shows the failure with the path and returns false.
    static bool SaveExportFile(const CString &path, const std::string &bytes);
    // Writes the survey points as a coordinate file (with the count line when asked) and says so; then
    // how many codes will not come back as they went out (read as marks or as a control point) and how
    // many hold a character the file's code page lacks. False when the file could not be written.
    static bool SaveCoordFile(const CString &path, const std::vector<CSurveyPoint> &points, bool countLine);

    // ---- Post-processing (CQuarnoDocPostProcess.cpp) ------------------------------------------------
    // "数据后处理": the mode, then the format conversion or, after the parameter choice, a conversion.
    void OnDataPostProcess();
    // Raw geodetic file to result file and back; use 0 solves the parameters from a control-point file
    // the surveyor chooses, anything else takes the project's. The project's record is never changed.
    void ConvertGeodeticToPlane(int use);
    void ConvertPlaneToGeodetic(int use);
    // "数据刷新": the job's data file computed again from its raw file with the control-point file of the
    // last parameter solution.
    void OnDataRefresh();
    // Reads the control-point file in use (m_strControlFilePath) and solves it into the working set;
    // false, with the message shown, when it cannot be read.
    bool LoadControlFileParams(CCoordSysParam &working, geodesy::ControlFileParams &params);

    CString m_strControlFilePath; // the control-point file used last
    CString m_strSourcePath;      // the source file converted last

    // ---- What the receiver decoders ask of the document (IReceiverDecodeContext) --------------------
    int GetReceiverType() const override { return m_systemRecord.nGPSOEMType; }
    double GetTimeZone() const override { return m_systemParam.dTimeZone; }
    int GetFixLevel() const override { return m_systemParam.nFixLevel; }
    double GetSingleFrequency() const override { return m_dSingleFrequency; }
    int GetWorkMode() const override { return m_nWorkMode; }
    void SetReceiverType(int type, bool save) override;
    void SetWorkMode(int mode) override { m_nWorkMode = mode; }
    void SetSingleFrequency(double flag) override { m_dSingleFrequency = flag; }
    int GetModelClass() const override { return m_nModelClass; }
    void SetModelClass(int modelClass) override { m_nModelClass = modelClass; }
    ReceiverAntennaConstants GetAntennaConstants() const override;
    void SetAntennaConstants(const ReceiverAntennaConstants &constants) override;
    void SetReceiverIdentity(const CString &receiverType, const CString &antennaType,
                             const CString &modelName) override;
    void SetNewEpoch() override { m_bNewEpoch = 1; }
    const CGnssSolution &GetLatestSolution() const override { return m_solution; }
    void SetLatestSolution(const CGnssSolution &solution) override { m_solution = solution; }
    CCoordSysParam &GetCoordSysParam() override { return m_coordParam; }
    CCoordTransform &GetTransform() override { return m_transform; }
    void SetBaseGrid(double x, double y, double h) override;
    void SetCalibMeasuredBase(double x, double y, double h) override;
    void SetBasePositionValid() override { m_bBasePosValid = 1; }
    void RaiseBaseChanged(const CString &text) override;
    bool SaveCoordPar() override;
    // Appends "Rem BaseStation ..." with the project's base fields to the job's raw-data file when it exists.
    void AppendRawBaseRemark() override;
    void WriteResultLine(const CString &fileName, const std::string &line, bool append) override;
    void ShowMessage(const CString &text) override;
    // Rewrites the job's ".ini" from the system parameters; false when the write failed.
    bool SaveSystemParam();
    // The job's raw-data file: data folder + the data file's name with ".RTK".
    CString RawDataFilePath() const;

    // ---- Members ----------------------------------------------------------------------------------
    SHORT m_nInsertMode = 0;        // 1 while another map file is read into this one
    double m_dOffsetDistance = 5.0; // the offset copy tool's distance, signed by side

    // Antenna constants of the connected receiver, metres.
    double m_dPhaseOffset = 0.014;
    double m_dPoleOffset = 0.106;
    double m_dAntennaRadius = 0.0;

    SHORT m_nRecover = 0;           // 1 after the start-up recovery question was answered Yes
    bool m_bRecoverKeptMap = false; // the same answer, kept until the job's map has been opened
    // The run before ended at once on a saved map (no question was asked): the points it stored since its
    // last save are joined to the map when the job's map has been opened.
    bool m_bJoinAfterEndedRun = false;
    // The question was left unanswered (the session ended while it was up): the kept map and the
    // temporary journal stay as they are, for the next start to ask again.
    bool m_bRecoveryUnanswered = false;
    // Where this run keeps its edits when it ends without the surveyor, when not the kept map's own name:
    // a kept map found unreadable that could not be renamed aside is never written over.
    CString m_strKeptMapPath;

    // Text tool defaults.
    double m_dTextHeight = 10.0;
    double m_dTextAngle = 0.0;
    SHORT m_nTextLayer = 1;
    CString m_strText;

    CGnssSolution m_solution;      // the last decoded solution
    CGnssSolution m_storeSolution; // the solution at store time
    int m_nAutoRecord = 0;         // 1 while automatic recording is on
    CString m_strAutoRecordCode;   // the code of the automatically recorded points
    int m_nAutoRecordCount = 0;    // points recorded since recording last started
    AutoRecordTrack m_autoTrack;   // recording by distance: the anchor and the previous position

    CCoordSysParam m_coordParam;  // the job's ".par"
    CCoordSysParam m_wizardParam; // template of the coordinate-system wizard
    CSystemParam m_systemParam;   // the job's ".ini" ("[System Par]")
    CGraphSettings m_graph;       // the job's ".sys"
    CSystemRecord m_systemRecord; // "[System]" of "esystem.sys"
    CCoordTransform m_transform;
    CProfileFile m_profile;

    // The navigation mode (not saved).
    enum NaviMode : int { kNaviModeOff = 0, kNaviModePoint = 1, kNaviModeLine = 2, kNaviModeRegion = 3 };
    int m_nNaviMode = kNaviModeOff;
    // The navigation target of point navigation (grid north and east, metres); not saved.
    double m_dNaviTargetNorth = 0.0;
    double m_dNaviTargetEast = 0.0;
    CNaviLine m_naviLine; // the line of segment and region navigation; drawn in mode 2
    // Region navigation: boundary, planned lines and the current line (memory only); its navigation line
    // is m_naviLine. Drawn in mode 3.
    CRegionNaviCtrl m_regionNavi;
    int m_bShowGeodetic = 0; // the position shows latitude, longitude and height instead of the grid

    CString m_strPointName;     // current point name
    CString m_strPointCode;     // current point code
    CString m_strNextPointName; // next default point name

    CString m_strProgramFolder; // ends in a backslash
    CString m_strJobFolder;     // ends in a backslash
    CString m_strJobName;
    CString m_strDataFolder;   // job folder + "data\"
    CString m_strResultFolder; // job folder + "result\"
    CString m_strGraphFolder;  // job folder + "Graph\"
    CString m_strMapPath;      // full path of the job's map file
    CString m_strDataFile;     // ".dat" name
    CString m_strIniFile;      // ".ini" name
    CString m_strParFile;      // ".par" name
    CString m_strSysFile;      // ".sys" name
    CString m_strHeader;       // first line of new ".ini" and ".par" files

    int m_nStorageMode = 0;      // 0 or 2: the storage dialog; 1: offset storage
    int m_bSmoothing = 0;        // 1 while averaged storage is selected
    int m_nSmoothSecond = 0;     // epochs of an averaged point
    StoreKindRecord m_storeKind; // storage kind of the last stored point, for the raw lines
    CRawDataFile m_rawData;      // the survey data writers and the averaged epochs
    int m_nQuickStoreMinute = 0; // system time of the first 'H' press
    int m_nQuickStoreSecond = -1;
    int m_nOffsetRefDir = 0; // offset storage: 0 grid north, 1 toward the reference point
    int m_bBaseChanged = 0;
    int m_bDifferential = 0;
    int m_nPositionAge = 0; // half-second ticks since the last position
    // 1 while the position shown is no longer current (the receiver gone, or 5 s without a position) until
    // the next one: storing refuses.
    int m_bPositionLost = 0;
    int m_bNewEpoch = 0;
    int m_nDialogContext = 0;

    // Receiver identification and data link.
    CString m_strReceiverType;
    CString m_strAntennaType;
    CString m_strModelName;
    int m_nModelClass = 0;
    int m_nWorkMode = 0;             // 0 rover, 1 base station, 2 external rover
    double m_dSingleFrequency = 0.0; // 1.0 single-frequency model
    int m_bGsmModule = 0;
    int m_bNetModule = 0;
    int m_nRadioChannel = 0;

    // Base station and calibration.
    double m_dBaseGrid[3] = {}; // the base's grid x, y, h as last decoded
    int m_bBasePosValid = 0;
    CString m_strBaseChangeText;
    double m_calibMeasured[5][3] = {}; // measured grid x, y, h by calibration slot
    int m_nCalibMode = 0;              // how far the calibration wizard got: 1 base, 2 to 4 rover points
    int m_bCalibNextStep = 0;          // the last step went on to the next one
    geodesy::CalibKnownPoint m_calibKnown[geodesy::kCalibKnownPoints]; // the base and rover known points

protected:
    CMapEntityStore m_entities;
    // What draws the entities' symbols (point symbols, library, coded and paired lines, hatching, fills,
    // fixed-shape symbols), slope lines finding their companions in this map; installed while the
    // document lives.
    CSymbologyRenderer m_symbols{&m_entities};
    CUndoLog m_undo;
    // The names the job's survey data file holds, followed as stores append to it.
    CHeldPointNames m_heldNames;
    CFile m_journal;
    CString m_strJournalPath;
    IDocumentHost *m_pHost = nullptr;

    // The calibration's sound, prompt, position and record line; false when the surveyor stopped it.
    bool TakeCalibPosition(const CString &firstLine, double position[3]);
    // The calibration points as the document and the record hold them now, and back.
    geodesy::CalibPoints CalibPointsNow() const;
    void KeepCalibPoints(const geodesy::CalibPoints &points);

    // Reads a map file into a fresh store and point list; the globals the reading changes are put back
    // when it fails. False (nothing changed) when the file cannot be read whole: the message is shown,
    // or, given failure, handed back there for the caller to complete.
    bool ReadMapFile(const CString &path, bool insert, CMapEntityStore &store, CSurveyPointArray &points,
                     CString *failure = nullptr);
    // OnOpenDocument's work, the failure's message handed back as ReadMapFile does.
    bool OpenMap(const CString &path, CString *failure);
    // Writes the map through a temporary file that replaces path only when complete.
    bool WriteMapFile(const CString &path);
    // Rewrites "esystem.sys" and the job's ".ini" after the map path changed, with their messages.
    void SaveSystemFiles();
    // The steps the job commands share: the question to save an edited map; an empty map with no file
    // and a fresh undo log and journal; the job's folder and file names from its folder and ".ini" name;
    // "esystem.sys" written with its message; the survey data file's name taken and written.
    void AskToSaveMap();
    void ClearMapForJob();
    // The last steps of a new or opened job: what the job before left in the document (the point being
    // stored and its epochs, the recording track, the navigation target, the base's grid, the position on
    // its grid) is dropped, and the windows are told (IDocumentHost::JobChanged).
    void LeaveJobBefore();
    void TakeJobNames(const CString &jobFolder, const CString &iniName);
    void SaveSystemFileReported();
    // The system record names the open job's ".ini", map and survey data file, so that "esystem.sys"
    // written now brings the next start (also after a crash) back to this job.
    void NameJobInSystemRecord();

    void UseDataFile(const CString &name);
    // Appends an entity made by a factory.
    // The stretch from the previous last vertex to the new one, by the polyline's line style.
    // rectangleMade: the click completed a four-point rectangle.
    void DrawNewStretch(CPline &line, CDC *dc, bool rectangleMade);
    // A four-point symbol's new vertex: a dot until its corners are there, then the symbol.
    void DrawFourPointStep(CPline &line, CDC *dc, POINT added, bool rectangleMade);
    bool ChooseExchangeFileToSave(CString &path);
    bool ChooseControlFile();
    // The source (its path kept) and the target of a conversion in the data folder, and the source's
    // bytes; false when a dialog was cancelled or the source could not be read (reported).
    bool ChooseSourceAndTarget(std::initializer_list<const wchar_t *> sourcePatterns,
                               const wchar_t *targetPattern, std::string &bytes, CString &target);
    void FinishPostProcess(const exchange::PostProcessOutput &out, const CString &target);
    // The file of the form; with notCarried, how many entities the form cannot carry as they are.
    std::string ExchangeFileBytes(exchange::ExchangeForm form, int *notCarried = nullptr) const;
    template <typename T> T *AddEntity(std::unique_ptr<T> entity, double code, SHORT layer, WORD flags);

    DECLARE_MESSAGE_MAP()
};

// The one document; set by OnNewDocument and by opening a map file.
extern CQuarnoDoc *g_pDoc;
