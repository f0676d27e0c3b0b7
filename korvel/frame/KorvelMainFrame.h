// Korvel's main frame: the device screen (320×240, landscape) with the command bar (menu 128 and its
// buttons) over the main form. It owns everything that lives for the whole run: the receiver port and
// the live receiver state, the settings records of the current job, the job store that records points
// and the two coordinate transforms. The screens reach it through the host interfaces it implements
// (IScreenHost, IModuleHost, IParamViewHost); g_pMainFrame serves the frame's own files and the application.
#pragma once

#include "common/CByteBuffer.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/ParamEntry.h"
#include "korvel/coordsys/IParamViewHost.h"
#include "korvel/job/CStoredPoint.h"
#include "korvel/job/CSystemFiles.h"
#include "korvel/job/KorvelCoordSysParam.h"
#include "korvel/job/KorvelModuleCommand.h"
#include "korvel/job/KorvelSystemParam.h"
#include "korvel/job/ResultOutput.h"
#include "korvel/link/CCommPort.h"
#include "korvel/link/IModuleHost.h"
#include "korvel/record/CJobStore.h"
#include "korvel/screen/CHandheldDevice.h"
#include "korvel/screen/IScreenHost.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CFrameWnd.h"
#include "points/CReceiverState.h"
#include "receiver/CLineFramer.h"
#include "receiver/CReceiverParserFront.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The names a point file ends with: the last of the J, Z and F series and the last point.
struct CPointNameScan {
    CString jName;
    CString zName;
    CString fName;
    CString lastName;
};

class CProjectionSetupDlg;
class CSevenParamDlg;
class CSetFourParamDlg;
class CWarnTipDlg;

class CMainFrame : public CFrameWnd, public IScreenHost, public IModuleHost, public IParamViewHost {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The version text written into record headers and shown by the about dialog.
    static constexpr const wchar_t *VersionText = L"2009.01.06";

    // The storage root: the handheld's built-in storage when it has the folder, else its storage card.
    static CString ChooseStorageRoot();
    // The start-up after the window stands: the job's files and folders, the title, the receiver.
    void StartUp();

    // The window that receives WM_POSITION_UPDATE (the main form, or the graph screen that is open).
    void SetPositionWindow(HWND window) override { m_hPositionWindow = window; }
    HWND GetPositionWindow() const override { return m_hPositionWindow; }
    // An open storage dialog (0: none) that receives WM_STORE_POSITION; the verify dialog likewise.
    void SetStoreWindow(HWND window);
    void SetVerifyWindow(HWND window) override;
    // The program's key code of a key message (0 for a key that has none).
    int TranslateKey(UINT message, UINT key) const override;
    // Clears the per-epoch values of the live state, puts text into its solution text and tells the
    // position window (lParam 0).
    void ShowStatusText(CString text);
    // Clears the valid flag, precision, satellites, solution and positions; with full also the base
    // station and the receiver identification.
    void ResetReceiverState(BOOL full);

    // Opens the receiver port (preset or typed port) and sets the receiver up: identification request,
    // talker, cut-off angle, differential input and logs. FALSE when the port did not open.
    BOOL StartReceiver(int nPort, int nComMode, int nInputCom, int nComBaud) override;
    // The receiver's set-up after the port opened: identification, module off, time-out, talker,
    // cut-off angle, differential input and the logs.
    void SendStartupCommands();
    // The job's cut-off angle and differential input mode to the receiver (at the start and when another
    // job is opened or made).
    void SendJobReceiverSettings();
    // The grid position of the live state's epoch: parameters, projection and the calibration shift.
    void ComputeGridPosition(CReceiverState &state);
    CCommPort &GetCommPort() override { return m_commPort; }
    // Scans a point file for the names to continue from ("J0", "Z0", "0", "0" when there are none).
    CPointNameScan ScanPointNames(const CString &path);
    // Set by a new point file: the main form restarts the naming once.
    BOOL m_bResetPointNames = FALSE;
    CReceiverParserFront &GetParser() { return m_parser; }
    int GetWatchTicks() const { return m_nWatchTicks; }

    // Loads the job's coordinate system (ellipsoid, projection, four and seven parameters, height surface)
    // into both coordinate transforms.
    void ApplyCoordSysParams();
    // Post-processing with parameters from a control-point file (0) or the job's (1): the files chosen,
    // the record file converted.
    void RunPostProcess(int choice);
    // The parameters a control-point file gives, into *param; FALSE, with the message, when it cannot be
    // read.
    BOOL LoadControlPoints(const CString &path, korvel::CCoordSysParam *param);
    // The record file converted into the point file with param (and the job's calibration shift on top when
    // addProjectShift); the result or the failure is reported.
    void ConvertRecordFile(const CString &source, const CString &target, korvel::CCoordSysParam param,
                           BOOL addProjectShift);
    // 数据验证 (also key 133 of the graph screens): the dialog receives every epoch while it is open.
    void ShowDataVerification() override;
    // Key 132 of the graph screens: the receiver drops all satellites ("ecutoff,89") and acquires them
    // again two seconds later ("ecutoff,0": the cut-off angle is then 0 whatever the job's angle says).
    void RestartSatelliteTracking() override;
    // Sets the window title: "Korvel<point file>" at start-up, "Korvel <point file>" after a change of job
    // or point file.
    void UpdateTitle(bool atStart = false);

    CReceiverState &GetReceiverState() override { return m_state; }
    CJobStore &GetJobStore() override { return m_jobStore; }
    const CString &GetStorageRoot() const { return m_strStorageRoot; }
    const CString &GetJobFolder() const override { return m_strJobFolder; }
    const CString &GetDataFolder() const override { return m_strDataFolder; }
    const CString &GetResultFolder() const { return m_strResultFolder; }
    const CString &GetPointFileName() const override { return m_strPointFile; }
    const CString &GetProjectFileName() const override { return m_strProjectFile; }
    const CString &GetParamFileName() const { return m_strParamFile; }

    // The job's records: "kvsys.sys", the project file and the parameter file (current and working set).
    CSystemFiles m_systemFiles;
    korvel::CSystemParam m_systemParam;
    korvel::CCoordSysParam m_coordParam;
    korvel::CCoordSysParam m_workCoordParam;
    // The first transform serves the screens, tools and calibration, the second converts each epoch.
    CCoordTransform m_transform;
    CCoordTransform m_epochTransform;
    // The screens' view of them.
    const korvel::CSystemParam &SystemParam() const override { return m_systemParam; }
    const korvel::CCoordSysParam &CoordParam() const override { return m_coordParam; }
    // The recorded-point view (ID_VIEW_POINTS), the coordinate library's pick and the receiver information's
    // host, for the screens.
    void ShowRecordedPoints() override;
    bool PickCoordLibraryPoint(CWnd *parent, LibraryPickTexts &pick) override;
    std::unique_ptr<IReceiverInfoHost> NewReceiverInfoHost() override;
    CCommandBar &GetCommandBar() { return m_wndCommandBar; }
    // The automatic-storage switch (set and cleared by the automatic-storage dialog) and the number of
    // automatic stores since it was set.
    int m_nAutoStore = 0;
    int m_nAutoStoreCount = 0;
    // The dialog-context code the point libraries set: 29 while the coordinate library is open, 11 after.
    int m_nDialogContext = 0;

    // ---- The data-link module protocol ----
    // Append a command to the queue; with restart the queue is emptied first and the first command is
    // sent at once. QueueOpenModule also empties the module byte buffer (payload 2 when kind is not the
    // radio and the receiver's model code is 2, 3 or 4); the reads also clear the current command.
    void QueueOpenModule(BOOL restart, int kind) override;
    void QueueCloseModule(BOOL restart) override;
    void QueueReadRadio(BOOL restart);
    void QueueReadRadioNoRestart() override;
    void QueueReadGprs(BOOL restart);
    void QueueTurnRadio(BYTE channel, BOOL restart) override;
    void QueueAutoSearchRadio(BOOL restart) override;
    void QueueStopSearchRadio(BOOL restart) override;
    // Moves the first queued command into the current one and sends it; FALSE when the queue is empty.
    BOOL SendNextModuleCommand() override;
    void SendModuleCommand();
    void ClearModuleCommand();
    // Empties queue, current command, byte buffer and line accumulator; module mode 0; no radio window.
    void ResetModule() override;
    void SetModuleMode(int mode) override;
    void SetRadioWindow(HWND window) override;
    // The reply handlers of modes 1 and 2, after new bytes were added to the byte buffer.
    void OnModuleReply();
    void OnRadioDialogReply();
    static BOOL ParseModuleSettings(CString text, korvel::CModuleSettings *settings);
    // The watch timer's step: re-send, time out, fall back.
    void TickModuleCommand();
    int GetModuleMode() const { return m_bModuleModeFlag ? m_nModuleMode : 0; }
    const korvel::CModuleCommand &GetModuleCommand() const { return m_moduleCommand; }
    std::size_t GetModuleQueueLength() const { return m_moduleQueue.size(); }
    // Set once the module's channel or network settings were read after an identification.
    BOOL HasModuleInfo() const override { return m_bModuleInfo; }
    const ReceiverModelFigures &GetModelFigures() const override { return m_figures; }

    // The storage settings dialog; the main form's storage button comes here too.
    void EditStorageSettings() override;
    // The antenna phase centre's height for an entered height of a kind (0 vertical, 1 slant, 2 pole)
    // with the receiver's antenna radius and constants, rounded to millimetres for slant and pole.
    static double RoverAntennaHeight(double entered, int kind, double radius, double slantConstant,
                                     double poleConstant);

    // ---- Base station, static logging, network upload, stored-point record ----
    // The base station by automatic start or on typed (or current) coordinates: 1 after OK, 0 after
    // Cancel. Static logging ends the program after OK.
    int SetupBaseAutoStart();
    int SetupBaseByCoordinates();
    void SetupStaticMode();
    // After every position epoch, with a copy of the live state: the GGA sentence to the caster every
    // (nGSMSendTimeInterval + 1)-th epoch while the data link is the network module.
    void UploadNetworkGga(CReceiverState state);
    // The stored points of the current coordinate file ("<name less its extension>rec" in the data
    // folder): read whole, or one appended.
    void LoadRecordFile();
    void AppendRecord(const CString &name, double x, double y, double h, const CString &code);
    struct RecordedPoint {
        CString strName;
        double dX = 0.0, dY = 0.0, dH = 0.0;
        CString strCode;
    };
    const std::vector<RecordedPoint> &GetRecordedPoints() const { return m_recordPoints; }
    CString GetRecordFilePath() const;
    // The differential input mode command for nRadioFormat 0..3 (empty for any other value).
    static CString InputModeCommand(int format);
    // ---- The coordinate-system pages ----
    // Store what an entry dialog of the parameter view accepted, apply it and write the parameter file.
    void StoreProjectionSetup(const CProjectionSetupDlg &dlg) override;
    void StoreSevenParams(const CSevenParamDlg &dlg) override;
    // The four parameters, and with them the calibration shift x, y, h when one was typed beside them.
    void StoreFourParams(const geodesy::FourParamEntry &entry, const double *shift = nullptr);
    // What Korvel's "设置四参数" accepted: the four parameters and the calibration correction.
    void StoreFourParamReview(const CSetFourParamDlg &dlg) override;
    void StoreHeightFit(const geodesy::HeightFitEntry &entry) override;

    // ---- The parameter warning tips of the watch timer ----
    enum TipKind { TipMeridian = 0, TipScale, TipRotation, TipBaseMoved, TipBaseId, TipCount };
    // The open tip of the kind, or null.
    CWnd *GetTip(int kind) const;
    // Storing new projection, four or seven parameters lets their tip come again.
    void ClearTipAcknowledged(int kind);
    // A new job tests every warning afresh: the three acknowledgements and the two base flags go.
    void ClearParamWarnings();
    // The base-station comparison's result: the identifier changed, the position moved, and the text.
    void SetBaseChange(BOOL idChanged, BOOL moved, const CString &text);
    BOOL IsTipAcknowledged(int kind) const {
        return kind >= 0 && kind <= TipRotation && m_bTipAcknowledged[kind];
    }

    // The base station's grid position from its WGS84 position (packed degrees) under the job's seven
    // parameters and projection, into the base's grid fields and the first calibration source point.
    void RecomputeBaseGrid();
    // The job's coordinate system replaced by after. Under a calibration made on what the change touches,
    // the surveyor is asked: keep the calibration (false: nothing changes) or drop it with the change.
    bool TakeCoordSysChange(korvel::CCoordSysParam after);
    // A stereographic job whose files were written while its grid gave the easting as x: its point files,
    // library and parameters turned to the current order once, each file kept beside it as ".bak", and the
    // surveyor told.
    void TurnEarlierAxes();

    // ---- Calibration and the base station's records ----
    // After each base-station record: the base's position, the base-valid flag, a moved or replaced base
    // (its log lines, tips and the job's base information) and "BaseKnown.xyh".
    void OnBaseStationRecord(CReceiverState *state);
    // Appends the "NowBase" line of the state's base to "basecoord.blh" of the result folder.
    void AppendNowBaseLine(CReceiverState state);
    // 校正向导: the mode, the steps and the last step of either mode.
    void OnCalibrationWizard();
    void CalibrateKnownBase();
    void CalibrateUnknownBase();
    // Whether the live state holds a position the calibration may take: a fix that still stands for the
    // antenna, as the stores require. False, with the stores' message shown, when it does not.
    bool CalibPositionCurrent() const;
    // Whether the live position lies in the job's central meridian zone, as the stores require. False, with
    // their message shown, when not: a grid from a meridian set wrongly is hundreds of kilometres off, and
    // taken as a calibration or control point it would become the job's shift.
    bool CalibPositionInZone() const;
    // What a step of the wizard stored: the known point of the row (0 the base, 1 and 2 rover points).
    void StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                        double antennaHeight);
    void StoreRoverMeasurement(double x, double y, double h);
    // Four parameters from the calibration points: mode 0 the base and a rover point, 1 two rover points.
    void SolveCalibFourParams(int mode);
    void ComputeShiftKnownBase();
    void ComputeShiftUnknownBase();
    // WGS84 degrees and height to the job's grid: parameters, projection, the calibration shift and the
    // height surface (on the epoch transform).
    void GridOfWgs84(double Bdeg, double Ldeg, double H, double &x, double &y, double &h);
    // The way back from the job's grid to WGS84, on the screens' transform: the height surface and the
    // calibration shift taken off first, then the four parameters, the projection and the seven
    // parameters undone. Latitude and longitude in radians; false when the projection cannot be undone.
    bool Wgs84OfGrid(double x, double y, double h, double &Brad, double &Lrad, double &H) override;
    // An offset store's point from its antenna's WGS84 position and the offset recorded beside it: into
    // the job's grid as the epochs go, the offset there, and back.
    korvel::AntennaToOffsetPoint OffsetPointOfAntenna();
    BOOL IsBaseValid() const { return m_bBaseValid; }
    BOOL IsBaseMovedPending() const { return m_bBaseMovedPending; }
    BOOL IsBaseIdPending() const { return m_bBaseIdPending; }
    const CString &GetBaseChangeText() const { return m_strBaseChange; }
    int GetCalibPointCount() const { return m_nCalibPointCount; }
    BOOL IsCalibNextStep() const { return m_bCalibNextStep; }

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    // The last stored name and the series names into "kvsys.sys".
    void KeepPointNaming();
    void OnCloseMain();
    // 目标点测量: the live state recorded as a plain point.
    void OnTargetPoint();
    // 电力线勘测: stores the live position in the job's design format (the survey screen's setting
    // KVRecSaveFormat in the job's "kvrecauto").
    void OnLineSurvey();
    // 工程: new and open job, new and open point file.
    void OnNewProject();
    void OnOpenProject();
    void OnNewFile();
    void OnOpenFile();
    // 设置: the four parameters, height surface and shift solved from control-point pairs.
    void OnSolveParams();
    // 工具: the job's coordinate library and geodetic library.
    void OnCoordLibrary();
    void OnGeodeticLibrary();
    // 工具: the area of a polygon of the job's points.
    void OnAreaCalc();
    // 数据后处理: the parameter source, then the record file converted into a point file.
    void OnPostProcess();
    // 文件输出: the job's recorded points as a result file; BLH输出: a record file as a dBASE table
    // (KorvelMainFrameResults.cpp).
    void OnResultOutput();
    void OnBlhOutput();
    // 查看测量点 (also the main screen's 'B' pressed twice): the job's recorded points, to edit or delete.
    void OnViewPoints();
    // The compact map screen (a command no menu lists).
    void OnMiniGraph();
    // 点放样 and 线放样: the stake-out screens, modal; the position window is given back afterwards.
    void OnPointStakeout();
    void OnLineStakeout();
    void OnTowerStakeout();
    // 坐标转换: one point between geodetic, earth-centred and plane coordinates.
    void OnCoordConvert();
    // 电台设置 / 网络连接: the radio dialog or the network module dialog, by the data-link kind.
    void OnRadioSettings();
    void OnUpdateRadioSettings(CCmdUI *cmdUI);
    // 坐标系统: the parameter view with its entry dialogs.
    void OnCoordSystem();
    // 仪器设置, 移动站设置, 卫星限制, 时区设置 and VRS模式设置 (enabled for a VRS rover only).
    void OnReceiverSettings();
    void OnRoverSettings();
    void OnElevationMask();
    void OnTimeZone();
    void OnVrsMode();
    // 存储设置 and 移动站天线高.
    void OnStorageSettings();
    void OnRoverAntennaHeight();
    void OnConnectReceiver();
    void OnReceiverPowerOff();
    void OnAntennaHeightTool();
    void OnSystemInfo();
    void OnSpaceDistance();
    void OnMapConvert();
    // The calculators of 坐标计算 and 其它计算 (KorvelMainFrameCalc.cpp).
    void OnCalculator(UINT id);
    // 计算四参数 and 计算七参数 (KorvelMainFrameParamCalc.cpp).
    void OnCalcFourParams();
    void OnCalcSevenParams();
    void OnUpdateVrsMode(CCmdUI *cmdUI);
    // The receiver's serial text names one of the types that carry a data-link module.
    BOOL IsModuleReceiver() const;
    LRESULT OnSerialData(WPARAM bytes, LPARAM count);
    // One complete receiver line.
    void HandleLine(std::string_view line);
    // One record of a line (or the whole line when it holds no opener).
    void HandleRecord(std::string_view bytes);
    void HandleIdentification(const CString &line);
    // The watch-dog step of the watch timer.
    void WatchReceiver();
    // Whether the last position epoch still stands for the antenna's position: the port is not lost and
    // the epoch is less than 5 s old (true before any epoch: there is none to stand for anything).
    bool PositionCurrent() const;
    // 5 s after the last position epoch, and when the receiver's line hangs up: once the epoch no longer
    // stands for the antenna, the screens are told "无数据" (the live state's position cleared), as the
    // stores refuse it.
    void CheckPositionCurrent();
    // The live state holds a position fix that is still current: what a calibration or the base's 单点 may
    // take.
    bool HasCurrentFix() const;
    DECLARE_MESSAGE_MAP()

private:
    // The job's folders and names from the project path of "kvsys.sys".
    void SetJobPaths(const CString &projectPath);
    void QueueModuleCommand(korvel::CModuleCommand command, BOOL restart);
    void ModuleBytesReceived(const BYTE *bytes, int count);
    // Whether the current command's reply has come (text replies through the line accumulator).
    bool MatchModuleReply(bool textWhenNoPattern);
    void ModuleFallback();
    // A read reply's channel (1..8) into the settings, radio kind; false when it is no channel.
    bool TakeRadioChannel(const korvel::CModuleCommand &read);
    void SendRadioReply(BYTE success, int channel, const CString &text);
    void SaveProjectFile();
    // Timer steps: the tips that are due are opened (each once while it is open).
    void CheckTips();
    void ShowTip(int kind);
    void ConfirmTip(int kind);

    CCommandBar m_wndCommandBar;
    CString m_strDataFolder;
    CString m_strResultFolder;
    CString m_strJobFolder;
    CString m_strPointFile;
    CString m_strProjectFile;
    CString m_strParamFile;
    CString m_strStorageRoot;
    CJobStore m_jobStore;
    CCommPort m_commPort;
    // The status LEDs: off at the start, at a receiver start, without positions and at exit; after each
    // epoch by the age of its corrections.
    CHandheldDevice m_device;
    CReceiverParserFront m_parser;
    ReceiverModelFigures m_figures;
    // The network upload: the last candidate sentence, its epoch counter and the receiver's last GGA line
    // (its bytes as received, code page 936).
    struct GgaUploadRecord {
        BOOL bValid = FALSE;
        int nCounter = 0;
        CString strSentence;
        std::string receiverLine;
    };
    GgaUploadRecord m_upload;
    std::array<std::unique_ptr<CWarnTipDlg>, TipCount> m_tips;
    std::vector<std::unique_ptr<CWarnTipDlg>> m_closedTips; // confirmed, destroyed on the next tick
    BOOL m_bTipAcknowledged[TipBaseMoved] = {FALSE, FALSE, FALSE};
    BOOL m_bBaseMovedPending = FALSE;
    BOOL m_bBaseIdPending = FALSE;
    CString m_strBaseChange;
    BOOL m_bBaseValid = FALSE;
    int m_nCalibPointCount = 0; // the calibration point the last step filled: 1 the base, 2 and 3 rovers
    BOOL m_bCalibNextStep = FALSE;
    // While the known base's step is open: the slant and pole constants of the receiver model chosen there,
    // for the base's antenna height alone.
    std::optional<std::pair<double, double>> m_baseStepConstants;
    std::vector<RecordedPoint> m_recordPoints;
    std::deque<korvel::CModuleCommand> m_moduleQueue;
    korvel::CModuleCommand m_moduleCommand;
    CByteBuffer m_moduleBytes;
    int m_nModuleMode = 0;
    BOOL m_bModuleModeFlag = FALSE;
    BOOL m_bModuleInfo = FALSE;
    HWND m_hRadioWindow = nullptr;
    receiver::CLineFramer m_lineFramer; // the receiver's bytes into lines
    std::string m_lineBuffer;           // the data-link module's replies as text
    int m_nWatchTicks = 0;
    bool m_bEpochSeen = false;
    bool m_bPositionWithdrawn = false; // the screens were told the last epoch's position is no longer current
    DWORD m_dwLastEpochTick = 0;       // GetTickCount of the last position epoch
    BOOL m_bTalkerSent = FALSE;
    int m_nFormatCounter = 0;
    int m_nBaseLogCounter = 0;
    BOOL m_bBaseRecordSeen = FALSE;
    std::string m_lastGga; // the receiver's last GGA line, its bytes as received
    std::vector<CPointNameScan> m_pointNameScan;
    HWND m_hPositionWindow = nullptr;
    HWND m_hStoreWindow = nullptr;
    BOOL m_bStoreFlag = FALSE;
    HWND m_hVerifyWindow = nullptr;
    BOOL m_bVerifyFlag = FALSE;
    CReceiverState m_state;
};

// The one main frame of the run (null before it is made and after it is gone).
extern CMainFrame *g_pMainFrame;
