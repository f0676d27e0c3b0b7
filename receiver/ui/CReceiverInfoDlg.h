// CReceiverInfoDlg: "信息提示" (IDD 15141), the receiver's current solution on five tab pages: position,
// time and precision; sky plot; satellite list; base station and reference point; other information (the
// text the opener hands in). While it is open the main frame sends it every new solution
// (receiver::WM_RECEIVER_STATUS) and the receiver outputs its satellites in view once a second; only the
// selected page is refreshed.
//
//   CReceiverInfoDlg dlg(host, frame);
//   dlg.m_strText = helpText;
//   dlg.DoModal();
#pragma once

#include "common/ui/CPageTabCtrl.h"
#include "platform/ui/CDialog.h"
#include "points/CGnssSolution.h"
#include "receiver/ui/CInfoPositionPage.h"
#include "receiver/ui/CInfoReceiverPage.h"
#include "receiver/ui/CInfoRefPointPage.h"
#include "receiver/ui/CInfoSatListPage.h"
#include "receiver/ui/CInfoSkyPlotPage.h"
#include "receiver/ui/ReceiverResource.h"

class IReceiverInfoHost;

// The numbers of a form of the dialog: its tab control and the satellite page's list.
struct ReceiverInfoForm {
    int tabs = IDC_INFO_TABS;
    int satList = IDC_INFO_SAT_LIST;
};

class CReceiverInfoDlg : public CDialog {
public:
    // The tabs, in order.
    enum Tab { TabPosition = 0, TabSkyPlot, TabSatList, TabRefPoint, TabReceiver, TabCount };

    explicit CReceiverInfoDlg(IReceiverInfoHost &host, CWnd *parent = nullptr,
                              const ReceiverInfoForm &form = ReceiverInfoForm());
    ~CReceiverInfoDlg() override;

    // Handler of WM_RECEIVER_STATUS: wParam is the address of the sender's solution (valid during the
    // call), lParam is not used. Copies it and refreshes the selected page. Returns 0.
    LRESULT OnReceiverStatus(WPARAM wParam, LPARAM lParam);
    // A status text in place of a solution: the receiver fell silent, went away or is being set up.
    // Every page drops the position, precision and satellites it showed, the position page shows the
    // status text alone; what the receiver reported of itself and of its base stands.
    void ShowStatusOnly(const CString &status);

    CPageTabCtrl &Tabs() { return m_tabs; }

    CString m_strText; // shown on the other-information page
    CGnssSolution m_solution;
    CInfoSkyPlotPage m_skyPlotPage;
    CInfoSatListPage m_satListPage;
    CInfoPositionPage m_positionPage;
    CInfoRefPointPage m_refPointPage;
    CInfoReceiverPage m_receiverPage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result) override;
    void OnDestroy();
    // Hands m_solution to the selected page and refreshes it.
    void RefreshSelectedPage();
    // The tab titles, in tab order; a program with other titles overrides it.
    virtual const wchar_t *TabTitle(int tab) const;
    DECLARE_MESSAGE_MAP()

private:
    void LogSatellites(bool on);

    IReceiverInfoHost &m_host;
    ReceiverInfoForm m_form;
    CPageTabCtrl m_tabs;
};
