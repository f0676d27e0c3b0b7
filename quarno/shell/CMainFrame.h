// Quarno's main frame: the device screen with the command bar (menu 103, the drawing-tool button, the
// feature-class combo box 50053 and the information-bar button), the four tool bars in a rebar, the
// information bar at the bottom and the map view between them. It turns hardware keys into commands
// before they are dispatched, runs the base-station warning timer and confirms closing the program.
#pragma once

#include "common/ui/CColourLabel.h"
#include "mapmodel/ui/CDib.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CReBar.h"
#include "platform/ui/CToolBar.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CDocReceiverShell.h"
#include "quarno/shell/CInfoBar.h"
#include "quarno/shell/CNaviBar.h"
#include "quarno/shell/CReceiverLineDispatcher.h"
#include "quarno/shell/FrameKeys.h"
#include "quarno/shell/IArrowKeyPan.h"
#include "quarno/shell/IReceiverStatusWindow.h"

#include <deque>
#include <memory>
#include <string_view>

class CComboBox;
class CQuarnoDoc;

// What CMainFrame::PressToolButton does: press one button of the operation bar's measurement group (by
// measurement mode) or of the drawing and editing group (by the tool state's button) and release the rest
// of that group, or release a whole group.
enum ToolButtonGroup : int {
    kPressMeasureButton = 1,
    kPressDrawButton = 2,
    kReleaseMeasureButtons = 3,
    kReleaseDrawButtons = 4,
};

// The key code of a key message: WM_KEYDOWN gives its virtual key with Esc read as 'X'; WM_SYSKEYDOWN
// its virtual key unchanged; any other message 0.
UINT TranslateKeyMessage(UINT message, WPARAM wParam);

class CMainFrame : public CFrameWnd, public IReceiverLineOutlet {
public:
    // The wait after the receiver port is closed, as the window goes (milliseconds).
    static constexpr DWORD kPortCloseSettleMs = 1000;

    CMainFrame();
    ~CMainFrame() override;

    BOOL PreTranslateMessage(MSG *msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Rebuilds the rebar with the tool bars whose flag is not 0, in the order operation, drawing,
    // editing, receiver.
    void LayoutBars(int operation, int drawing, int editing, int receiver);
    // Shows the active tool: kPressMeasureButton presses button n of the operation group with state and
    // releases the rest, kPressDrawButton the same for the drawing group, kReleaseMeasureButtons and
    // kReleaseDrawButtons release the whole group; others do nothing.
    LRESULT PressToolButton(int mode, int n, int state);

    CCommandBar &GetCommandBar() { return m_wndCommandBar; }
    // The feature-class combo box 50053 through whichever object handles it now (the map view takes it
    // over in its initial update); null once the window is gone.
    CComboBox *GetFeatureClassCombo() const;
    CToolBar &GetOperationBar() { return m_wndOperationBar; }
    CToolBar &GetDrawBar() { return m_wndDrawBar; }
    CToolBar &GetEditBar() { return m_wndEditBar; }
    CToolBar &GetReceiverBar() { return m_wndGpsBar; }
    CReBar &GetReBar() { return m_wndReBar; }
    CInfoBar &GetInfoBar() { return m_wndInfoBar; }
    CNaviBar &GetNaviBar() { return m_wndNaviBar; }

    // Switches navigation: 1 to a target point, 2 along a segment (each asks for its points; a cancelled
    // dialog leaves navigation off), 3 along the planned lines of a region (starting the boundary taps); the
    // mode already on, or 0, switches it off. The navigation bar shows while a mode is on, the information
    // bar (when the graph settings want it) while none is.
    void SetNavigationMode(int mode);

    // The first receiver of receiver positions (queued; the map view) and the second (at once; the
    // receiver information dialog). Null for none.
    void SetStatusWindow(IReceiverStatusWindow *window) { m_pStatusWindow = window; }
    // Position copies waiting for the status window: at most this many (see m_queuedStatus).
    static constexpr std::size_t kMaxQueuedStatus = 8;
    std::size_t QueuedStatusCount() const { return m_queuedStatus.size(); }
    void SetInfoWindow(IReceiverStatusWindow *window) { m_pInfoWindow = window; }
    IReceiverStatusWindow *GetInfoWindow() const { return m_pInfoWindow; }
    // Connects the receiver link to this frame and the document and starts its reader thread on the port
    // the system record names (start-up's choice of port and rate).
    void StartReceiver(CQuarnoDoc &doc);
    // One line of the receiver, on the user-interface thread.
    void OnReceiverLine(const CString &line);
    // The same line as the bytes received (CReceiverLineDispatcher::OnReceiverBytes).
    void OnReceiverBytes(std::string_view line);
    CReceiverLineDispatcher *GetDispatcher() { return m_dispatcher.get(); }
    // Another job was made or opened: the parameter warnings of the job before close unanswered, and the
    // receiver's positions are checked against the new job's parameters from the next one on.
    void CloseJobWarnings();
    // Keep-awake events raised by the receiver's lines (they stay inside the program).
    int KeepAwakeEvents() const { return m_nKeepAwakeEvents; }

    // The georeferenced image drawn under the map.
    CDib &BackgroundImage() { return m_background; }
    // Loads the background image and its world file when the file exists; true when it was loaded.
    bool LoadBackground(const CString &path);

    COLORREF m_infoColour = RGB(10, 36, 106); // the information bar's values
    int m_bInfoBold = 1;

    // IReceiverLineOutlet.
    void SendReceiverCommand(const CString &text) override;
    void KeepAwake() override { ++m_nKeepAwakeEvents; }
    void ShowMeridianWarning() override;
    void ShowScaleWarning() override;
    bool HasStatusWindow() const override { return m_pStatusWindow != nullptr; }
    void RecolourInfoBar() override;
    void PostStatus(const CGnssSolution &copy, LPARAM kind) override;
    void SendStatus(const CGnssSolution &copy, LPARAM kind) override;
    void SendStatusToAll(const CGnssSolution &copy, LPARAM kind) override;
    void PointRecorded() override;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnTimer(UINT_PTR id);
    void OnToggleInfoBar();
    void OnUpdateToggleInfoBar(CCmdUI *cmdUi);
    // The navigation menu items are checked while the document's navigation mode is theirs.
    void OnUpdateNavigationMode(CCmdUI *cmdUi);
    void OnPointNavigation();
    void OnLineNavigation();
    void OnRegionNavigation();
    void OnSystemInfo();
    void OnViewSurveyPoints();
    void OnAntennaHeightTool();
    // The coordinate tools on the job's coordinate system and folders.
    void OnCoordConvert();
    void OnSpaceDistance();
    void OnCalculator(UINT id);
    void OnMapConvert();
    // The parameter view of the job's coordinate-system record.
    void OnViewParams();
    void OnViewSatellites();
    void OnConnectReceiver();
    void OnSbasOn();
    void OnInfoBarSettings();
    void OnSbasOff();
    void OnBackgroundSettings();
    void OnPowerOffHandheld();
    void OnDestroy();
    LRESULT OnStatusQueued(WPARAM, LPARAM);
    void OnNoOp() {}
    // A hardware key of the frame's key table (commands, bars, settings, storing); true when the key was one,
    // with *result what PreTranslateMessage returns.
    bool HandleFrameKey(const FrameKey &row, MSG *msg, BOOL *result);
    CQuarnoDoc *GetQuarnoDoc();
    // The end of every close: the settings written, the window destroyed.
    void CloseProgram(CQuarnoDoc *doc);
    // What every end of the program keeps: the settings written, the journal gone without edits.
    void KeepWorkOnEnd(CQuarnoDoc *doc);
    DECLARE_MESSAGE_MAP()

private:
    CCommandBar m_wndCommandBar;
    HWND m_hFeatureCombo = nullptr;
    CToolBar m_wndOperationBar;
    CToolBar m_wndDrawBar;
    CToolBar m_wndEditBar;
    CToolBar m_wndGpsBar;
    CReBar m_wndReBar;
    CInfoBar m_wndInfoBar;
    CNaviBar m_wndNaviBar;
    // Hands the solutions to the navigation bar until the map view takes the status window over.
    struct NaviBarStatus : IReceiverStatusWindow {
        explicit NaviBarStatus(CNaviBar &bar) : m_bar(bar) {}
        void OnReceiverStatus(const CGnssSolution &copy, LPARAM) override { m_bar.OnReceiverStatus(copy); }
        CNaviBar &m_bar;
    } m_naviBarStatus{m_wndNaviBar};
    CColourLabel m_infoLabels[std::size(kInfoValueIds)];

    std::unique_ptr<CDocReceiverShell> m_receiverShell;
    std::unique_ptr<CReceiverLineDispatcher> m_dispatcher;
    IReceiverStatusWindow *m_pStatusWindow = nullptr;
    IReceiverStatusWindow *m_pInfoWindow = nullptr;
    struct QueuedStatus {
        CGnssSolution copy;
        LPARAM kind;
    };
    // Copies posted to the status window, oldest first; at most kMaxQueuedStatus wait, with one message
    // posted for them at a time, so a receiver that sends faster than the window takes its positions
    // costs no memory: the oldest positions give way to newer ones.
    std::deque<QueuedStatus> m_queuedStatus;
    bool m_bStatusPosted = false;
    int m_nKeepAwakeEvents = 0;
    CDoublePressWatch m_libraryKey;
    CDib m_background;
    CDialog *m_pMeridianWarning = nullptr;
    CDialog *m_pScaleWarning = nullptr;
};

// The receiver link that every part of the program uses.
namespace receiver {
class CReceiverLink;
}
receiver::CReceiverLink &QuarnoReceiverLink();
