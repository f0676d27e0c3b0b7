/*
 * Builds the program's main window and ties its commands, keys and timer to the document, the
 * receiver link and the tool dialogs. OnCreate makes the bars, and LayoutBars later rebuilds the
 * tool bar bands from flags. Key messages pass through PreTranslateMessage to HandleFrameKey,
 * which carries out one row of a key table; menu commands reach handlers that typically copy
 * document values into a dialog and back on OK. Handlers look the document up when they run rather
 * than keep a pointer to it. On closing, the settings are saved before the window is destroyed.
 */
#include "quarno/shell/CMainFrame.h"

#include "common/ui/CDialogTipBaseID.h"
#include "common/ui/CSplashWindow.h"
#include "common/ui/CSystemInfoDlg.h"
#include "geodesy/ui/CCoordConvertDlg.h"
#include "geodesy/ui/CMapConvertDlg.h"
#include "geodesy/ui/CParamViewDlg.h"
#include "geodesy/ui/CSpaceDistDlg.h"
#include "mapmodel/ui/CBackgroundDlg.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DeviceServices.h"
#include "points/ui/CSurveyPointLibDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CInfoBarSetDlg.h"
#include "quarno/shell/CNaviTargetDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/CReceiverInfoHost.h"
#include "quarno/shell/CalcLaunch.h"
#include "quarno/shell/DocCoordToolHost.h"
#include "quarno/shell/DocumentTexts.h"
#include "quarno/shell/QuarnoStartup.h"
#include "quarno/shell/ReceiverCommands.h"
#include "receiver/CReceiverLink.h"
#include "receiver/ui/CAntennaHeightDlg.h"
#include "receiver/ui/CConnectSetupDlg.h"
#include "receiver/ui/CReceiverInfoDlg.h"

#include <iterator>

namespace {

constexpr int FeatureComboWidth = 65;
constexpr int FeatureComboPosition = 2;
constexpr UINT BaseWarningMs = 1000;
// OnCreate adds the tool bars in the order operation, draw, edit, GPS, so the receiver bar is band
// 3, counted from 0. The index holds only while all four bands are there; after LayoutBars it may
// mean nothing.
constexpr int GpsBand = 3;
constexpr int InfoValueHeight = 12;
constexpr BYTE kPowerKey = 223;    // the handheld's power key
constexpr int kSaveTypeByTime = 3; // the storage type that records automatically by time

// The navigation menu items and the navigation mode each stands for.
struct NavigationItem {
    UINT command;
    int mode;
};
// The modes are compared with the document's m_nNaviMode, so they have to agree with the kNaviMode
// constants that the menu handlers pass on.
constexpr NavigationItem NavigationItems[] = {
    {ID_SINGLE_POINT_NAVI, 1}, {ID_LINE_NAVI, 2}, {ID_NAVI_ENABLE, 3}};

// The button groups that show the active tool, numbered from 1: the bar and the command of each.
enum class GroupBar { Operation, Draw, Edit, Command };
struct GroupButton {
    GroupBar bar;
    UINT command;
};
// PressToolButton finds a button by its place here, so number 3 is command 32995. Moving an entry
// changes the meaning of the numbers that callers pass.
constexpr GroupButton OperationGroup[] = {{GroupBar::Operation, 32793},
                                          {GroupBar::Operation, 32795},
                                          {GroupBar::Operation, 32995},
                                          {GroupBar::Operation, 32799}};
// One group spread over three bars, so pressing a button on one bar also releases those on the
// others. Numbers 1 to 9 are on the draw bar, 10 (32814) to 19 on the edit bar, and 20 (32802) is
// on the command bar.
constexpr GroupButton DrawGroup[] = {
    {GroupBar::Draw, 32806}, {GroupBar::Draw, 32808}, {GroupBar::Draw, 32809}, {GroupBar::Draw, 32898},
    {GroupBar::Draw, 32899}, {GroupBar::Draw, 32810}, {GroupBar::Draw, 32811}, {GroupBar::Draw, 32812},
    {GroupBar::Draw, 32813}, {GroupBar::Edit, 32814}, {GroupBar::Edit, 32815}, {GroupBar::Edit, 32816},
    {GroupBar::Edit, 32817}, {GroupBar::Edit, 32819}, {GroupBar::Edit, 32820}, {GroupBar::Edit, 32821},
    {GroupBar::Edit, 32823}, {GroupBar::Edit, 32825}, {GroupBar::Edit, 32805}, {GroupBar::Command, 32802}};

} // namespace

// Gives the key code to look up in the frame's key table, or 0 for a message that is not a key
// press. Escape is turned into 'X', so both keys find the same row. A system key, such as one
// pressed together with Alt, passes unchanged, Escape included.
UINT TranslateKeyMessage(UINT message, WPARAM wParam) {
    if (message == WM_KEYDOWN)
        return wParam == VK_ESCAPE ? UINT('X') : UINT(wParam);
    if (message == WM_SYSKEYDOWN)
        return UINT(wParam);
    return 0;
}

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(WM_RECEIVER_STATUS, OnStatusQueued)
ON_COMMAND(ID_TOGGLE_INFOBAR, OnToggleInfoBar)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_INFOBAR, OnUpdateToggleInfoBar)
ON_UPDATE_COMMAND_UI(ID_SINGLE_POINT_NAVI, OnUpdateNavigationMode)
ON_UPDATE_COMMAND_UI(ID_LINE_NAVI, OnUpdateNavigationMode)
ON_UPDATE_COMMAND_UI(ID_NAVI_ENABLE, OnUpdateNavigationMode)
ON_COMMAND(ID_SINGLE_POINT_NAVI, OnPointNavigation)
ON_COMMAND(ID_LINE_NAVI, OnLineNavigation)
ON_COMMAND(ID_NAVI_ENABLE, OnRegionNavigation)
ON_COMMAND(ID_SYSTEM_INFO, OnSystemInfo)
ON_COMMAND(ID_VIEW_SURVEY_POINTS, OnViewSurveyPoints)
ON_COMMAND(ID_ANTENNA_HEIGHT, OnAntennaHeightTool)
ON_COMMAND(ID_COORD_CONVERT, OnCoordConvert)
ON_COMMAND(ID_SPACE_DISTANCE, OnSpaceDistance)
ON_COMMAND_RANGE(ID_INTERSECTION, ID_BEARING_OFFSET, OnCalculator)
ON_COMMAND_RANGE(ID_DIST_INTERSECTION, ID_DIST_INTERSECTION, OnCalculator)
ON_COMMAND_RANGE(ID_ANGLE_CALC, ID_LINE_MIDPOINT, OnCalculator)
ON_COMMAND(ID_MAP_CONVERT, OnMapConvert)
ON_COMMAND(ID_VIEW_PARAMS, OnViewParams)
ON_COMMAND(ID_VIEW_SATELLITES, OnViewSatellites)
ON_COMMAND(ID_CONNECT_RECEIVER, OnConnectReceiver)
ON_COMMAND(ID_SBAS_ON, OnSbasOn)
ON_COMMAND(ID_INFOBAR_SETTINGS, OnInfoBarSettings)
ON_COMMAND(ID_SBAS_OFF, OnSbasOff)
ON_COMMAND(ID_BACKGROUND_SETTINGS, OnBackgroundSettings)
ON_COMMAND(ID_POWER_OFF, OnPowerOffHandheld)
ON_COMMAND(32884, OnNoOp)
ON_COMMAND(1106, OnNoOp)
ON_COMMAND(1107, OnNoOp)
ON_COMMAND(1108, OnNoOp)
ON_COMMAND(1109, OnNoOp)
ON_COMMAND(1111, OnNoOp)
ON_COMMAND(1112, OnNoOp)
ON_COMMAND(32800, OnNoOp)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
    // A frame deleted without its window being destroyed first (a program torn down from outside its
    // close sequence) must still stop the reader thread before the receiver shell it hands lines to goes.
    if (m_receiverShell) {
        receiver::CReceiverLink &link = QuarnoReceiverLink();
        link.Close();
        // The link is not owned by the frame, so it must not keep a pointer to the receiver shell
        // past this point.
        link.SetNotifyWindow(nullptr);
    }
}

// The combo box is remembered by its window handle. The cast gives null when no combo box object
// belongs to that handle, so callers have to test the result.
CComboBox *CMainFrame::GetFeatureClassCombo() const {
    return dynamic_cast<CComboBox *>(CWnd::FromHandle(m_hFeatureCombo));
}

// Returning -1 makes the creation of the window fail, so a bar that cannot be made stops the frame
// from opening. The order matters: the tool bars exist before the rebar takes them as bands, and
// the information bar's controls exist before the value labels are attached to them.
int CMainFrame::OnCreate(LPCREATESTRUCT create) {
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    if (!m_wndCommandBar.Create(this, IDC_COMMANDBAR) || !m_wndCommandBar.InsertMenuBar(IDR_MAINFRAME))
        return -1;
    m_wndCommandBar.AddBitmap(IDB_COMMANDBAR, 2);
    m_wndCommandBar.AddButton(ID_DRAW_TOOL_BUTTON, nullptr, 0);
    CComboBox *combo =
        m_wndCommandBar.InsertComboBox(FeatureComboWidth,
                                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                                           CBS_AUTOHSCROLL | CBS_HASSTRINGS | CBS_DISABLENOSCROLL,
                                       IDC_FEATURE_CLASS, FeatureComboPosition);
    if (!combo)
        return -1;
    m_hFeatureCombo = combo->GetSafeHwnd();
    m_wndCommandBar.AddButton(ID_TOGGLE_INFOBAR, nullptr, 1);

    const struct {
        CToolBar *bar;
        UINT resource;
    } toolBars[] = {{&m_wndOperationBar, IDR_TOOLBAR_OPERATION},
                    {&m_wndDrawBar, IDR_TOOLBAR_DRAW},
                    {&m_wndEditBar, IDR_TOOLBAR_EDIT},
                    {&m_wndGpsBar, IDR_TOOLBAR_GPS}};
    for (const auto &t : toolBars)
        if (!t.bar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !t.bar->LoadToolBar(t.resource))
            return -1;
    SetTimer(IDT_BASE_WARNING, BaseWarningMs);

    if (!m_wndReBar.Create(this))
        return -1;
    for (const auto &t : toolBars)
        m_wndReBar.AddBar(t.bar, nullptr, RBBS_BREAK | RBBS_GRIPPERALWAYS);

    if (!m_wndInfoBar.Create(this, IDD_INFOBAR, CBRS_BOTTOM | 0x0230, IDD_INFOBAR))
        return -1;
    m_wndInfoBar.SetUpFont();
    for (std::size_t i = 0; i < std::size(kInfoValueIds); ++i) {
        // The template has already made the control; this attaches the label object to it, which
        // the bold and height settings need.
        m_infoLabels[i].SubclassDlgItem(kInfoValueIds[i], &m_wndInfoBar);
        m_infoLabels[i].SetBold(TRUE);
        m_infoLabels[i].SetFontHeight(InfoValueHeight);
    }
    RecolourInfoBar();

    // The navigation bar stays hidden until a navigation mode is chosen.
    if (!m_wndNaviBar.Create(this, IDD_NAVIBAR, CBRS_BOTTOM | 0x0230, IDD_NAVIBAR))
        return -1;
    m_wndNaviBar.SetUpFont();
    m_wndNaviBar.ShowWindow(SW_HIDE);
    SetStatusWindow(&m_naviBarStatus);

    CSplashWindow::ShowSplash(this);
    // Start-up's LayoutBars decides which tool bars show; the receiver bar starts hidden.
    m_wndReBar.DeleteBand(GpsBand);
    RecalcLayout();
    return 0;
}

// Rebuilds the bands from nothing, so the shown bars keep the order operation, draw, edit, GPS
// whatever was visible before. A nonzero flag shows its bar: 1, 0, 1, 0 gives the operation and
// edit bars, each on a row of its own, and four zeros leave the rebar empty.
void CMainFrame::LayoutBars(int operation, int drawing, int editing, int receiver) {
    // Bands are removed from the last one down. Only the band goes: the tool bar's window stays
    // and can be added again below.
    while (m_wndReBar.GetBandCount() > 0)
        m_wndReBar.DeleteBand(m_wndReBar.GetBandCount() - 1);
    const struct {
        int flag;
        CToolBar *bar;
    } bands[] = {{operation, &m_wndOperationBar},
                 {drawing, &m_wndDrawBar},
                 {editing, &m_wndEditBar},
                 {receiver, &m_wndGpsBar}};
    for (const auto &b : bands)
        if (b.flag != 0)
            m_wndReBar.AddBar(b.bar, nullptr, RBBS_BREAK | RBBS_GRIPPERALWAYS);
    RecalcLayout();
}

CQuarnoDoc *CMainFrame::GetQuarnoDoc() {
    return dynamic_cast<CQuarnoDoc *>(GetActiveDocument());
}

// Carries out one row of the key table. True means that the key is dealt with and *result holds
// what PreTranslateMessage has to return: TRUE swallows the key, FALSE lets it go on to the window
// it was meant for. False leaves *result alone and sends the key to the default handling; that
// happens for an action without a case, and for the document actions when no document is open.
bool CMainFrame::HandleFrameKey(const FrameKey &row, MSG *msg, BOOL *result) {
    if (row.action == FrameKeyAction::RepaintView) {
        if (CView *view = GetActiveView())
            view->Invalidate();
        *result = CFrameWnd::PreTranslateMessage(msg);
        return true;
    }
    if (row.action == FrameKeyAction::PostCommand) {
        // The command is sent, not queued, in spite of the action's name, so it has finished
        // before the key's result is chosen.
        SendMessage(WM_COMMAND, MAKEWPARAM(int(row.command), 0), 0);
        switch (row.result) {
        case FrameKeyResult::Consumed:
            *result = TRUE;
            break;
        case FrameKeyResult::Dispatch:
            *result = FALSE;
            break;
        case FrameKeyResult::FrameDefault:
            *result = CFrameWnd::PreTranslateMessage(msg);
            break;
        }
        return true;
    }
    // The actions from here on change or use the document; the repaint and the plain commands
    // above work without one.
    CQuarnoDoc *doc = GetQuarnoDoc();
    if (!doc)
        return false;
    CGraphSettings &graph = doc->m_graph;
    // Used after one flag has been flipped: the bars are laid out from all four flags and the key
    // is swallowed.
    auto relayout = [&] {
        LayoutBars(graph.ToolBarOperation, graph.ToolBarDraw, graph.ToolBarEdit, graph.ToolBarGps);
        *result = TRUE;
    };
    auto thenDefault = [&] { *result = CFrameWnd::PreTranslateMessage(msg); };
    switch (row.action) {
    case FrameKeyAction::ToggleReceiverBar:
        graph.ToolBarGps = !graph.ToolBarGps;
        relayout();
        return true;
    case FrameKeyAction::ToggleOperationBar:
        graph.ToolBarOperation = !graph.ToolBarOperation;
        relayout();
        return true;
    case FrameKeyAction::ToggleDrawBar:
        graph.ToolBarDraw = !graph.ToolBarDraw;
        relayout();
        return true;
    case FrameKeyAction::ToggleEditBar:
        graph.ToolBarEdit = !graph.ToolBarEdit;
        relayout();
        return true;
    case FrameKeyAction::ToggleGeodetic:
        doc->m_bShowGeodetic = !doc->m_bShowGeodetic;
        thenDefault();
        return true;
    case FrameKeyAction::ToggleCorner:
        graph.bCorner = !graph.bCorner;
        if (CView *view = GetActiveView())
            view->Invalidate();
        thenDefault();
        return true;
    case FrameKeyAction::StoreOrAutoStore:
        // With automatic recording by time the key goes to the document's auto store, otherwise to
        // the row's own command. The key is swallowed either way.
        if (doc->m_systemParam.nSaveType == kSaveTypeByTime)
            doc->OnAutoStore();
        else
            SendMessage(WM_COMMAND, MAKEWPARAM(int(row.command), 0), 0);
        *result = TRUE;
        return true;
    case FrameKeyAction::QuickStore:
        doc->QuickStoreMeasuredPoint();
        thenDefault();
        return true;
    case FrameKeyAction::StoreBase:
        doc->StoreBaseCoordinates();
        thenDefault();
        return true;
    case FrameKeyAction::SurveyPointLibrary: {
        SYSTEMTIME now;
        GetLocalTime(&now);
        // Press is given the clock's minute and second and decides whether this press opens the
        // library. A press it turns down gets the default handling.
        if (m_libraryKey.Press(now.wMinute, now.wSecond)) {
            SendMessage(WM_COMMAND, MAKEWPARAM(int(ID_VIEW_SURVEY_POINTS), 0), 0);
            *result = TRUE;
        } else {
            thenDefault();
        }
        return true;
    }
    default:
        return false;
    }
}

// Treats a group like radio buttons: button n takes state and the others are released.
// kPressDrawButton with n = 10 and state 1 presses 32814 and releases the other 19; an n outside
// the group, such as 0, releases the whole group, as the two release modes do. An unknown mode
// touches nothing and returns 0; otherwise the result is the last button's answer.
LRESULT CMainFrame::PressToolButton(int mode, int n, int state) {
    const GroupButton *group = nullptr;
    size_t count = 0;
    if (mode == kPressMeasureButton || mode == kReleaseMeasureButtons) {
        group = OperationGroup;
        count = std::size(OperationGroup);
    } else if (mode == kPressDrawButton || mode == kReleaseDrawButtons) {
        group = DrawGroup;
        count = std::size(DrawGroup);
    } else {
        return 0;
    }
    const bool releaseAll = mode == kReleaseMeasureButtons || mode == kReleaseDrawButtons;
    LRESULT result = 0;
    for (size_t i = 0; i < count; ++i) {
        CToolBar *bar = group[i].bar == GroupBar::Operation ? &m_wndOperationBar
                        : group[i].bar == GroupBar::Draw    ? &m_wndDrawBar
                        : group[i].bar == GroupBar::Edit    ? &m_wndEditBar
                                                            : static_cast<CToolBar *>(&m_wndCommandBar);
        const BOOL press = !releaseAll && int(i) + 1 == n ? BOOL(state) : FALSE;
        result = bar->SendMessage(TB_PRESSBUTTON, group[i].command, MAKELPARAM(press, 0));
    }
    return result;
}

BOOL CMainFrame::PreTranslateMessage(MSG *msg) {
    const UINT key = TranslateKeyMessage(msg->message, msg->wParam);
    // The four arrow keys have consecutive codes, left, up, right, down, so a range test covers
    // them. Panning does not use the key up: it still goes through the key table and the default
    // handling below.
    if (msg->message == WM_KEYDOWN && msg->wParam >= VK_LEFT && msg->wParam <= VK_DOWN) {
        if (auto *pan = dynamic_cast<IArrowKeyPan *>(GetActiveView()))
            pan->OnArrowKey(int(msg->wParam));
    }
    if (key != 0) {
        BOOL result = FALSE;
        if (HandleFrameKey(LookupFrameKey(int(key)), msg, &result))
            return result;
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // The save question comes before the exit question, so a save has already run even when
        // the exit is then declined. Answering No to the first does not stop the closing;
        // answering No to the second returns 0 without the default handling, which would destroy
        // the window.
        auto *doc = dynamic_cast<CQuarnoDoc *>(GetActiveDocument());
        if (doc && doc->IsModified() &&
            platform::ShowMessageBox(L"图形文件未保存，请确认是否保存?", L"提示",
                                     MB_YESNO | MB_ICONQUESTION) == IDYES)
            doc->OnSaveDocument(doc->m_strMapPath);
        if (platform::ShowMessageBox(L"确认退出Quarno?", L"提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
        CloseProgram(doc);
        return 0;
    }
    // The session ends (a termination signal): closed as the exit command closes, asking nothing; edits
    // not saved are kept for the next start, which offers to recover them.
    // The display went away (critical end): the same, but the windows stay, as the program ends at once.
    if (message == WM_ENDSESSION && wParam) {
        // A zero wParam means that the session goes on after all, and such a message takes the
        // default path at the end.
        auto *doc = dynamic_cast<CQuarnoDoc *>(GetActiveDocument());
        if (doc)
            doc->KeepEditsForNextStart();
        if (lParam & ENDSESSION_CRITICAL)
            KeepWorkOnEnd(doc);
        else
            CloseProgram(doc);
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// The settings are saved first because destroying the frame's window can take the document with
// it.
void CMainFrame::CloseProgram(CQuarnoDoc *doc) {
    KeepWorkOnEnd(doc);
    DestroyWindow();
}

// With no document there is nothing to keep and no settings are saved. The journal of a document
// that is still modified is left alone here, also when the user has just answered No to saving.
void CMainFrame::KeepWorkOnEnd(CQuarnoDoc *doc) {
    if (!doc)
        return;
    // Without edits there is nothing to recover: the next start must not offer to.
    if (!doc->IsModified())
        doc->DiscardTemporaryJournal();
    SaveSettingsOnClose(*doc);
}

// Looks once a second (BaseWarningMs) whether the document reports a changed base station. The
// timer is set in OnCreate, before a document need exist, hence the null test.
void CMainFrame::OnTimer(UINT_PTR id) {
    if (id != IDT_BASE_WARNING) {
        CWnd::OnTimer(id);
        return;
    }
    auto *doc = dynamic_cast<CQuarnoDoc *>(GetActiveDocument());
    if (!doc || !doc->m_bBaseChanged)
        return;
    // The tip is opened with Create and not run to its end here, so it has to outlive this handler
    // and cannot be a local object.
    auto *tip = new CDialogTipBaseID(this);
    tip->m_strText = doc->m_strBaseChangeText;
    tip->m_bIdChanged = doc->m_baseChange == BaseChange::Replaced;
    tip->Create();
    // Cleared so that the next tick does not open a second tip for the same change.
    doc->m_bBaseChanged = 0;
}

void CMainFrame::OnToggleInfoBar() {
    // The flag is worked out from the visibility before the switch: a visible bar stores 0 and is
    // then hidden. With the two steps exchanged, the opposite state would be stored.
    if (CQuarnoDoc *doc = GetQuarnoDoc())
        doc->m_graph.bInformation = m_wndInfoBar.IsWindowVisible() ? 0 : 1;
    m_wndInfoBar.ShowWindow(m_wndInfoBar.IsWindowVisible() ? SW_HIDE : SW_SHOW);
    RecalcLayout();
}

void CMainFrame::OnUpdateToggleInfoBar(CCmdUI *cmdUi) {
    cmdUi->SetCheck(m_wndInfoBar.IsWindowVisible() ? 1 : 0);
}

// One handler serves all the navigation items: it finds the row of the item being updated and
// ticks it when its mode is the running one. Without a document no item is ticked.
void CMainFrame::OnUpdateNavigationMode(CCmdUI *cmdUi) {
    const CQuarnoDoc *doc = GetQuarnoDoc();
    for (const NavigationItem &item : NavigationItems)
        if (item.command == cmdUi->m_nID)
            cmdUi->SetCheck(doc && doc->m_nNaviMode == item.mode ? 1 : 0);
}

void CMainFrame::OnPointNavigation() {
    SetNavigationMode(CQuarnoDoc::kNaviModePoint);
}

void CMainFrame::OnLineNavigation() {
    SetNavigationMode(CQuarnoDoc::kNaviModeLine);
}

void CMainFrame::OnRegionNavigation() {
    SetNavigationMode(CQuarnoDoc::kNaviModeRegion);
}

// Starts the given navigation mode, or switches navigation off when that mode is already running.
// The document's mode is set to off first and set again only when the mode's dialogs have ended
// with OK. So with line navigation running, choosing point navigation and cancelling its dialog
// leaves navigation off and does not bring the line back.
void CMainFrame::SetNavigationMode(int mode) {
    CQuarnoDoc *doc = GetQuarnoDoc();
    if (!doc)
        return;
    if (mode == doc->m_nNaviMode)
        mode = CQuarnoDoc::kNaviModeOff;
    doc->m_nNaviMode = CQuarnoDoc::kNaviModeOff;
    // Declared before the dialogs that point to it, so it is destroyed after them.
    DocCoordToolHost pickHost(*doc);
    CNaviTargetDlg dlg(this);
    dlg.m_pPickHost = &pickHost;
    dlg.m_bLabelsByCode = doc->m_systemParam.nDisplayType != 0;
    if (mode == CQuarnoDoc::kNaviModePoint) {
        if (dlg.DoModal() == IDOK) {
            doc->m_dNaviTargetNorth = dlg.m_dNorth;
            doc->m_dNaviTargetEast = dlg.m_dEast;
            doc->m_nNaviMode = CQuarnoDoc::kNaviModePoint;
            m_wndNaviBar.SetPointLayout();
        }
    } else if (mode == CQuarnoDoc::kNaviModeLine) {
        if (dlg.DoModal() == IDOK) {
            // Points are given north first, then east, here and for the end of the line.
            const CPointXY start(dlg.m_dNorth, dlg.m_dEast);
            // The dialog again, still showing the start, asks for the end: a dialog of its own, so that its
            // pick buttons are the ones on the screen, with their pictures.
            CNaviTargetDlg end(this);
            end.m_pPickHost = &pickHost;
            end.m_bLabelsByCode = dlg.m_bLabelsByCode;
            end.m_strName = dlg.m_strName;
            end.m_strNorth = dlg.m_strNorth;
            end.m_strEast = dlg.m_strEast;
            // Cancelling the second dialog drops the start point as well: neither the line nor the
            // mode is stored.
            if (end.DoModal() == IDOK) {
                doc->m_naviLine.SetLine(start, CPointXY(end.m_dNorth, end.m_dEast));
                doc->m_nNaviMode = CQuarnoDoc::kNaviModeLine;
                m_wndNaviBar.SetLineLayout();
            }
        }
    } else if (mode == CQuarnoDoc::kNaviModeRegion) {
        doc->m_nNaviMode = CQuarnoDoc::kNaviModeRegion;
        m_wndNaviBar.SetLineLayout();
    }
    // The navigation bar takes the information bar's place while a mode runs. bInformation is only
    // read here, so the information bar comes back afterwards just as the user had set it.
    const bool navigating = doc->m_nNaviMode != CQuarnoDoc::kNaviModeOff;
    m_wndNaviBar.ShowWindow(navigating ? SW_SHOW : SW_HIDE);
    m_wndInfoBar.ShowWindow(!navigating && doc->m_graph.bInformation ? SW_SHOW : SW_HIDE);
    RecalcLayout();
    // The navigation line (to the target, or the segment) appears or goes with the next paint.
    if (CView *view = GetActiveView())
        view->Invalidate(FALSE);
    // Region navigation starts with the boundary taps.
    if (doc->m_nNaviMode == CQuarnoDoc::kNaviModeRegion)
        SendMessage(WM_COMMAND, ID_DRAW_REGION, 0);
}

void CMainFrame::OnSystemInfo() {
    CSystemInfoDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnViewSurveyPoints() {
    CQuarnoDoc *doc = GetQuarnoDoc();
    if (!doc)
        return;
    CSurveyPointLibDlg dlg(doc->m_strDataFolder, doc->m_strDataFile, this);
    dlg.DoModal();
    // A name or an antenna height corrected in the library corrects the point on the map as well, which the
    // map's labels and exports carry.
    int changed = 0;
    // The dialog's result is not tested: the recorded edits are followed however it was closed.
    // Each edit carries the name and position along with the values before and after, and the view
    // is repainted only when the counts add up to more than 0.
    for (const SurveyPointEdit &e : dlg.m_edits)
        changed += doc->FollowSurveyPointEdit(e.name, e.north, e.east, e.before, e.newName, e.after);
    if (changed > 0)
        if (CView *view = GetActiveView())
            view->Invalidate();
}

void CMainFrame::OnAntennaHeightTool() {
    CQuarnoDoc *doc = GetQuarnoDoc();
    if (!doc)
        return;
    AntennaToolValues values;
    values.constants = doc->GetAntennaConstants();
    // The receiver is named by its model (R500N, R700...), as the identification worked it out, not by the
    // type code it sent.
    values.receiverType = doc->m_strModelName;
    values.antennaType = doc->m_strAntennaType;
    CAntennaHeightDlg dlg(values, this);
    dlg.DoModal();
}

void CMainFrame::OnCoordConvert() {
    if (CQuarnoDoc *doc = GetQuarnoDoc()) {
        DocCoordToolHost host(*doc);
        CCoordConvertDlg dlg(host, this);
        dlg.DoModal();
    }
}

// Several command ranges of the message map lead here, and the id tells RunCalculator which
// calculation is wanted.
void CMainFrame::OnCalculator(UINT id) {
    if (CQuarnoDoc *doc = GetQuarnoDoc())
        RunCalculator(id, *doc, this);
}
void CMainFrame::OnSpaceDistance() {
    if (CQuarnoDoc *doc = GetQuarnoDoc()) {
        DocCoordToolHost host(*doc);
        CSpaceDistDlg dlg(host, this);
        dlg.DoModal();
    }
}

void CMainFrame::OnMapConvert() {
    if (CQuarnoDoc *doc = GetQuarnoDoc()) {
        DocCoordToolHost host(*doc);
        CMapConvertDlg dlg(host, this);
        dlg.DoModal();
    }
}

void CMainFrame::OnViewParams() {
    if (CQuarnoDoc *doc = GetQuarnoDoc()) {
        CParamViewDlg dlg(doc->m_coordParam, this);
        dlg.DoModal();
    }
}

// The receiver information dialog with the key help on its last page; it is the frame's information
// window while it is open.
void CMainFrame::OnViewSatellites() {
    CQuarnoDoc *doc = GetQuarnoDoc();
    if (!doc)
        return;
    CReceiverInfoHost host(*this, *doc);
    CReceiverInfoDlg dlg(host, this);
    CString title, help;
    title.LoadString(IDS_KEY_HELP_TITLE);
    help.LoadString(IDS_KEY_HELP);
    dlg.m_strText = title + help;
    dlg.DoModal();
}

void CMainFrame::OnConnectReceiver() {
    CQuarnoDoc *doc = GetQuarnoDoc();
    if (!doc)
        return;
    CSystemRecord &record = doc->m_systemRecord;
    receiver::CReceiverLink &link = QuarnoReceiverLink();
    CConnectSetupDlg dlg(this, &link);
    // The dialog works on copies, so Cancel leaves the record and the running link's set-up to
    // this handler unchanged.
    dlg.m_nPort = record.Port;
    dlg.m_nComMode = record.nComMode;
    dlg.m_nInputCom = record.nInputCom;
    dlg.m_strBaud = record.BaudNum;
    if (dlg.DoModal() != IDOK)
        return;
    record.Port = dlg.m_nPort;
    record.nComMode = dlg.m_nComMode;
    record.nInputCom = dlg.m_nInputCom;
    record.BaudNum = dlg.m_strBaud;
    // A failed write is reported but does not stop the connection, which goes on with the values
    // in memory.
    if (!doc->m_profile.SaveSystem(doc->m_strProgramFolder, L"esystem.sys", record))
        AfxMessageBox(doctext::kEsystemFileWriteError);
    // The link is configured and given its notify window before its thread starts, so that the
    // thread finds both in place from its first line.
    ConfigureLinkForConnect(link, record);
    // Resetting the link forgot its notify window.
    link.SetNotifyWindow(m_receiverShell.get());
    link.StartThread();
}

void CMainFrame::OnInfoBarSettings() {
    CInfoBarSetDlg dlg(this);
    dlg.m_colour = m_infoColour;
    dlg.m_bBold = m_bInfoBold;
    if (dlg.DoModal() != IDOK)
        return;
    m_infoColour = dlg.m_colour;
    m_bInfoBold = dlg.m_bBold;
    // The new look is applied at once, with or without a document; only saving it needs one.
    RecolourInfoBar();
    if (CQuarnoDoc *doc = GetQuarnoDoc())
        SaveInfoBarSettings(*doc, m_infoColour, m_bInfoBold);
}

void CMainFrame::OnSbasOn() {
    // The frame supplies only the way to send; the command texts come from SwitchSbasOn through
    // this callback.
    SwitchSbasOn([this](const CString &text) { SendReceiverCommand(text); });
}

void CMainFrame::OnSbasOff() {
    SwitchSbasOff([this](const CString &text) { SendReceiverCommand(text); });
}

// An empty path or a missing file returns false before m_background is touched, so the image
// loaded earlier stays.
bool CMainFrame::LoadBackground(const CString &path) {
    if (path.IsEmpty() || !platform::FileExists(path))
        return false;
    return m_background.LoadWithWorldFile(path) != FALSE;
}

void CMainFrame::OnBackgroundSettings() {
    CQuarnoDoc *doc = GetQuarnoDoc();
    if (!doc)
        return;
    CSystemParam &param = doc->m_systemParam;
    CBackgroundDlg dlg(&m_background, this);
    dlg.m_szBackBmpfile = param.szBackBmpfile;
    dlg.m_nUseBack = param.nUseBack;
    dlg.m_dMapEast = param.dMapEast;
    dlg.m_dMapNorth = param.dMapNorth;
    dlg.m_nBlMode = param.nBlMode;
    if (dlg.DoModal() != IDOK)
        return;
    // Reached only after OK: the dialog edits copies, so Cancel leaves the job's parameters as
    // they were.
    param.szBackBmpfile = dlg.m_szBackBmpfile;
    param.nUseBack = dlg.m_nUseBack;
    param.dMapEast = dlg.m_dMapEast;
    param.dMapNorth = dlg.m_dMapNorth;
    param.nBlMode = dlg.m_nBlMode;
    m_background.LoadWithWorldFile(param.szBackBmpfile);
    // The flag is settled before SaveSystemParam runs, so the settings file gets the value that is
    // in use.
    if (!m_background.IsEmpty())
        param.nUseBack = 1;
    // A failed write is only reported; the new background stays in use for this run.
    if (!doc->SaveSystemParam())
        AfxMessageBox(doctext::kIniFileWriteError, MB_OK | MB_ICONINFORMATION);
    if (CView *view = GetActiveView())
        view->Invalidate();
}

void CMainFrame::OnPowerOffHandheld() {
    // The power key pressed and released without a click. The platform's keyboard-event call reaches
    // the handheld's keyboard driver only; on a host it is recorded and goes nowhere else.
    keybd_event(kPowerKey, 0, KEYEVENTF_SILENT, 0);
    // The release has to follow the press, or the key would count as held down.
    keybd_event(kPowerKey, 0, KEYEVENTF_SILENT | KEYEVENTF_KEYUP, 0);
}
