// CInfoSatListPage: tab 2 of the receiver information dialog (IDD 15140), one row per satellite in view
// of the last solution handed to the page: number, signal-to-noise ratio, elevation, azimuth and system,
// GPS rows first.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "points/CGnssSolution.h"
#include "receiver/ui/ReceiverResource.h"

class CInfoSatListPage : public CDialog {
public:
    // The receiver type selects the satellite tables (SatellitesInView.h).
    explicit CInfoSatListPage(int receiverType = 0)
        : CDialog(IDD_INFO_SATLIST), m_nReceiverType(receiverType) {}
    ~CInfoSatListPage() override = default;

    // Rebuilds the rows from m_solution.
    void UpdateFromSolution();
    void SetReceiverType(int type) { m_nReceiverType = type; }
    // The list's control id in the page's template (a program's form of the page).
    void SetListId(int id) { m_nListId = id; }
    CListCtrl &List() { return m_list; }

    CGnssSolution m_solution;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    int m_nReceiverType;
    int m_nListId = IDC_INFO_SAT_LIST;
    CListCtrl m_list;
    CImageList m_images;
};
