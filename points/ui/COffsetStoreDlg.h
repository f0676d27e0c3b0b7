// COffsetStoreDlg: "偏移存储" (IDD 235). Stores a point at a horizontal distance and direction and a
// vertical offset from the measured position, into the survey data files only (no survey point). The
// direction counts from grid north, or from the direction toward the reference point. The caller sets
// m_strStatus (and m_bCodeIsName); the result is IDOK when the point was stored.
#pragma once

#include "common/ui/CFlatButton.h"
#include "platform/ui/CDialog.h"
#include "points/IPointStoreHost.h"
#include "points/ui/PointsResource.h"

// Precision worse than this (metres) in either component asks before storing.
constexpr double kOffsetPrecisionLimit = 0.1;

class COffsetStoreDlg : public CDialog {
public:
    COffsetStoreDlg(IPointStoreHost &host, CWnd *parent = nullptr);
    ~COffsetStoreDlg() override;

    int m_bCodeIsName = 0;
    int m_bConfirmed = 0;
    double m_dRefX = 0.0, m_dRefY = 0.0; // reference point, grid north and east, metres
    CString m_strRefName;
    double m_dAntHeight = 0.0; // vertical, metres
    CString m_strCode;
    double m_dOffsetAngle = 0.0; // packed degrees d.mmss
    double m_dOffsetDist = 0.0;  // metres
    CString m_strName;
    double m_dVertOffset = 0.0; // metres, added to the height
    double m_dHrms = 0.0, m_dVrms = 0.0;
    int m_nRefDir = 0; // 0 grid north, 1 reference point
    CString m_strStatus;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnNorth();
    void OnReference();
    void OnPickReference();

    DECLARE_MESSAGE_MAP()

private:
    IPointStoreHost &m_host;
    HICON m_hIcon = nullptr; // the program's icon, the dialog's large and small one
    CFlatButton m_btnPick;   // picks the reference point from the coordinate library
};
