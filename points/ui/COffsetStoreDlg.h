// COffsetStoreDlg: "偏移存储" (IDD 235). Stores a point at a horizontal distance and direction and a
// vertical offset from the measured position, into the survey data files only (no survey point). The
// direction counts from grid north, or from the direction toward the reference point. The caller sets
// m_strStatus (and m_bCodeIsName); the result is IDOK when the point was stored.
#pragma once

#include "platform/ui/CDialog.h"
#include "points/IPointStoreHost.h"

enum : UINT {
    IDD_OFFSET_STORE = 235,
    IDC_OFFSET_STATE = 1177,
    IDC_OFFSET_NAME = 1168,
    IDC_OFFSET_CODE = 1169,
    IDC_OFFSET_ANT_HEIGHT = 1170,
    IDC_OFFSET_DISTANCE = 1178,
    IDC_OFFSET_ANGLE = 1179,
    IDC_OFFSET_VERTICAL = 1180,
    IDC_OFFSET_HRMS = 1181,
    IDC_OFFSET_VRMS = 1182,
    IDC_OFFSET_DIR_NORTH = 1546,
    IDC_OFFSET_DIR_REFERENCE = 1573,
    IDC_OFFSET_PICK = 1183,
    IDC_OFFSET_REF_NAME = 1058,
};

// Precision worse than this (metres) in either component asks before storing.
constexpr double kOffsetPrecisionLimit = 0.1;

class COffsetStoreDlg : public CDialog {
public:
    COffsetStoreDlg(IPointStoreHost &host, CWnd *parent = nullptr);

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
};
