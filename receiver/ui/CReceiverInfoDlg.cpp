/*
 * Keeps one copy of the solution in m_solution and hands it on to the tab pages, which hold copies
 * of their own. OnInitDialog builds the pages, registers the window with the host and turns the
 * satellite output on; OnDestroy turns it off and deregisters. In between, OnReceiverStatus
 * replaces m_solution and refreshes the selected page, while ShowStatusOnly clears the solution
 * pages together, shown or not.
 */
#include "receiver/ui/CReceiverInfoDlg.h"

#include "common/ReceiverKinds.h"
#include "receiver/IReceiverShell.h"
#include "receiver/ui/IReceiverInfoHost.h"
#include "receiver/ui/ReceiverInfoTexts.h"

// OnDestroy and OnReceiverStatus are not virtual overrides, so these entries are their only way
// in; OnOK and OnNotify are overrides and need none.
BEGIN_MESSAGE_MAP(CReceiverInfoDlg, CDialog)
ON_WM_DESTROY()
ON_MESSAGE(receiver::WM_RECEIVER_STATUS, OnReceiverStatus)
END_MESSAGE_MAP()

CReceiverInfoDlg::CReceiverInfoDlg(IReceiverInfoHost &host, CWnd *parent, const ReceiverInfoForm &form)
    : CDialog(IDD_RECEIVER_INFO, parent), m_skyPlotPage(host.ReceiverType(), host.ElevationMask()),
      m_satListPage(host.ReceiverType()), m_refPointPage(host), m_host(host), m_form(form) {
    // The list number has to be in place before OnInitDialog creates the page windows.
    m_satListPage.SetListId(form.satList);
}

CReceiverInfoDlg::~CReceiverInfoDlg() = default;

// Satellites in view are asked for, and stopped, in the commands of the receiver's family.
void CReceiverInfoDlg::LogSatellites(bool on) {
    const bool dollarJ = m_host.ReceiverType() == kTypeDollarJ;
    m_host.SendReceiverCommand(
        on ? (dollarJ ? infotext::kDollarJLogSatellites : infotext::kLogSatellites)
           : (dollarJ ? infotext::kDollarJUnlogSatellites : infotext::kUnlogSatellites));
}

const wchar_t *CReceiverInfoDlg::TabTitle(int tab) const {
    return infotext::kTabTitles[tab];
}

void CReceiverInfoDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, m_form.tabs, m_tabs);
}

BOOL CReceiverInfoDlg::OnInitDialog() {
    // The base call runs the data exchange that attaches m_tabs to its control, so pages can be
    // added only after it.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    // The only hand-over of this text: RefreshSelectedPage does nothing for the receiver page, so
    // it must be set before CreatePages.
    m_receiverPage.m_strText = m_strText;
    struct PageOf {
        CDialog *page;
        UINT templateId;
    };
    // The order must be that of the Tab enum: the index picks the title here, and GetCurSel is
    // later compared with the enum's values.
    const PageOf pages[TabCount] = {
        {&m_positionPage, IDD_INFO_POSITION}, {&m_skyPlotPage, IDD_INFO_SKYPLOT},
        {&m_satListPage, IDD_INFO_SATLIST},   {&m_refPointPage, IDD_INFO_REFPOINT},
        {&m_receiverPage, IDD_INFO_RECEIVER},
    };
    for (int tab = 0; tab < TabCount; ++tab)
        m_tabs.AddPage(TabTitle(tab), pages[tab].page, pages[tab].templateId);
    m_tabs.CreatePages();
    // The window is registered before the satellites are asked for, so the host already knows
    // where to send what comes in.
    m_host.SetInfoWindow(this);
    LogSatellites(true);
    SetFocus();
    return FALSE; // the focus is set
}

LRESULT CReceiverInfoDlg::OnReceiverStatus(WPARAM wParam, LPARAM) {
    const auto *sent = reinterpret_cast<const CGnssSolution *>(wParam);
    // A null address changes nothing: m_solution and the pages keep what they had.
    if (!sent)
        return 0;
    m_solution = *sent;
    RefreshSelectedPage();
    return 0;
}

// Starts from a default solution and carries over only the base's and the receiver's own data. A
// new CGnssSolution field is therefore dropped here unless it gets a line of its own.
void CReceiverInfoDlg::ShowStatusOnly(const CString &status) {
    CGnssSolution kept;
    kept.strStatus = status;
    kept.dBaseEcefX = m_solution.dBaseEcefX;
    kept.dBaseEcefY = m_solution.dBaseEcefY;
    kept.dBaseEcefZ = m_solution.dBaseEcefZ;
    kept.dBaseLat = m_solution.dBaseLat;
    kept.dBaseLon = m_solution.dBaseLon;
    kept.dBaseHgt = m_solution.dBaseHgt;
    kept.strBaseType = m_solution.strBaseType;
    kept.strBaseId = m_solution.strBaseId;
    kept.strReceiverType = m_solution.strReceiverType;
    kept.strAntennaType = m_solution.strAntennaType;
    kept.strModelName = m_solution.strModelName;
    m_solution = kept;
    // The pages not shown drop what they showed too, so that a tab chosen next shows nothing old.
    m_positionPage.m_solution = m_solution;
    m_positionPage.ShowStatusOnly();
    m_satListPage.m_solution = m_solution;
    m_satListPage.UpdateFromSolution();
    m_skyPlotPage.m_solution = m_solution;
    // Only the drawing depends on the selected tab; the sky plot page has its emptied solution by
    // now either way.
    if (m_tabs.GetCurSel() == TabSkyPlot)
        m_skyPlotPage.DrawSky();
    m_refPointPage.m_solution = m_solution;
    m_refPointPage.ShowNoCurrentPosition();
}

// The pages not selected keep their older copy. A change of tab does not come through here, so a
// page just chosen is refreshed with the next status message.
void CReceiverInfoDlg::RefreshSelectedPage() {
    switch (m_tabs.GetCurSel()) {
    case TabPosition:
        m_positionPage.m_solution = m_solution;
        m_positionPage.UpdateFromSolution();
        break;
    case TabSkyPlot:
        m_skyPlotPage.m_solution = m_solution;
        m_skyPlotPage.DrawSky();
        break;
    case TabSatList:
        m_satListPage.m_solution = m_solution;
        m_satListPage.UpdateFromSolution();
        break;
    case TabRefPoint:
        m_refPointPage.m_solution = m_solution;
        m_refPointPage.UpdateFromSolution();
        break;
    default:
        break;
    }
}

// A change of tab: the page tab control switches the page; the dialog takes the focus back.
BOOL CReceiverInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result) {
    // The base class goes first, so the page has been switched before the focus is taken back.
    const BOOL handled = CDialog::OnNotify(wParam, lParam, result);
    const auto *header = reinterpret_cast<const NMHDR *>(lParam);
    if (header && int(header->idFrom) == m_form.tabs && header->code == UINT(TCN_SELCHANGE)) {
        SetFocus();
        *result = 0;
        return TRUE;
    }
    return handled;
}

// OK sends the stop command here, and OnDestroy sends it once more; closing by any other way
// relies on OnDestroy alone.
void CReceiverInfoDlg::OnOK() {
    LogSatellites(false);
    CDialog::OnOK();
}

void CReceiverInfoDlg::OnDestroy() {
    CDialog::OnDestroy();
    LogSatellites(false);
    // The host must not keep the address of a dialog whose window is gone.
    m_host.SetInfoWindow(nullptr);
}
