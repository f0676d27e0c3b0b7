/*
 * Shows one coordinate record on tab pages in a maximised dialog: each page is built on the same
 * record reference, and OnInitDialog sizes the tab control before the pages are added and created.
 */
#include "geodesy/ui/CParamViewDlg.h"

#include "geodesy/ui/ParamToolTexts.h"
#include "platform/ui/CDataExchange.h"

CParamViewDlg::CParamViewDlg(const CCoordSysParam &record, CWnd *parent)
    : CDialog(IDD_PARAM_VIEW, parent), m_ellipsoidPage(record), m_fourParamPage(record),
      m_heightFitPage(record), m_sevenParamPage(record), m_record(record) {}

void CParamViewDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_PARAM_VIEW_TABS, m_tabs);
}

BOOL CParamViewDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which binds m_tabs; MoveWindow below needs that.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    // The tab control fills the dialog, also once it is maximised.
    CRect client;
    GetClientRect(client);
    m_tabs.MoveWindow(client);
    // AddPages is virtual and runs before CreatePages, so a derived dialog's own pages are created
    // too.
    AddPages();
    m_tabs.CreatePages();
    return TRUE;
}

void CParamViewDlg::AddPages() {
    m_tabs.AddPage(paramtext::kTabProjection, &m_ellipsoidPage, IDD_VIEW_ELLIPSOID);
    m_tabs.AddPage(paramtext::kTabFourParam, &m_fourParamPage, IDD_VIEW_FOUR_PARAM);
    m_tabs.AddPage(paramtext::kTabHeightFit, &m_heightFitPage, IDD_VIEW_HEIGHT_FIT);
    m_tabs.AddPage(paramtext::kTabSevenParam, &m_sevenParamPage, IDD_VIEW_SEVEN_PARAM);
}
