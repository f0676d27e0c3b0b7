// CInfoPositionPage: tab 0 of the receiver information dialog (IDD 15139), the position, its grid
// coordinates, time, state and precision of the last solution handed to the page.
#pragma once

#include "platform/ui/CDialog.h"
#include "points/CGnssSolution.h"
#include "receiver/ui/ReceiverResource.h"

class CInfoPositionPage : public CDialog {
public:
    CInfoPositionPage() : CDialog(IDD_INFO_POSITION) {}
    ~CInfoPositionPage() override = default;

    // Sets the twelve texts from m_solution and shows them.
    void UpdateFromSolution();
    // Shows m_solution's status text alone, every other text empty: no position stands.
    void ShowStatusOnly();
    // "%d" of the satellites used, or "%d+%d" with the GLONASS satellites used when that count is 1 to 12.
    static CString SatellitesText(const CGnssSolution &s);
    // "yy-mm-dd  hh:mm:ss": the year modulo 2000 and the whole seconds.
    static CString TimeText(const CGnssSolution &s);

    CGnssSolution m_solution;
    CString m_strLon, m_strLat, m_strHgt;
    CString m_strX, m_strY, m_strH;
    CString m_strPdop, m_strStatus, m_strSatellites;
    CString m_strVrms, m_strHrms, m_strTime;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};
