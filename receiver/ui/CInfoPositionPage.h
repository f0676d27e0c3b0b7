// CInfoPositionPage: tab 0 of the receiver information dialog (IDD 15139), the position, its grid
// coordinates, time, state and precision of the last solution handed to the page.
#pragma once

#include "platform/ui/CDialog.h"
#include "points/CGnssSolution.h"

enum : UINT {
    IDD_INFO_POSITION = 15139,
    IDC_POS_LON = 1301,
    IDC_POS_LAT = 1303,
    IDC_POS_HGT = 1064,
    IDC_POS_GRID_X = 1305,
    IDC_POS_GRID_Y = 1308,
    IDC_POS_GRID_H = 1311,
    IDC_POS_PDOP = 1312,
    IDC_POS_STATUS = 1316,
    IDC_POS_SATELLITES = 1320,
    IDC_POS_VRMS = 1322,
    IDC_POS_HRMS = 1325,
    IDC_POS_TIME = 1008,
};

class CInfoPositionPage : public CDialog {
public:
    CInfoPositionPage() : CDialog(IDD_INFO_POSITION) {}
    ~CInfoPositionPage() override = default;

    // Sets the twelve texts from m_solution and shows them.
    void UpdateFromSolution();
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
