// The small receiver settings dialogs: rover solution settings, the satellite elevation mask and the
// time zone. They only collect values; the document's commands store and send them.
#pragma once

#include "common/CSystemParam.h"
#include "platform/ui/CDialog.h"
#include "receiver/ui/ReceiverSetupIds.h"

// "移动站设置" (IDD 15254): solution level, RTK mode (not stored; always opens on NORMAL), differential
// format, RMS limits and the PDOP limit with its switch.
class CRoverSetupDlg : public CDialog {
public:
    CRoverSetupDlg(const CSystemParam &param, CWnd *parent = nullptr);
    int m_nFixLevel = 0;
    int m_nRtkMode = 0;
    int m_nFormat = 0;
    double m_dRmsh = 0.0;
    double m_dRmsv = 0.0;
    int m_bUsePdop = 0;
    double m_dPdop = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// "卫星限制" (IDD 15257): the elevation cut-off angle, whole degrees 0 to 60.
class CElevationMaskDlg : public CDialog {
public:
    CElevationMaskDlg(int angle, CWnd *parent = nullptr)
        : CDialog(IDD_ELEVATION_MASK, parent), m_nAngle(angle) {}
    int m_nAngle;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
};

// "时区设置" (IDD 15249): hours, east positive; fractions allowed.
class CTimeZoneDlg : public CDialog {
public:
    CTimeZoneDlg(double zone, CWnd *parent = nullptr) : CDialog(IDD_TIME_ZONE, parent), m_dZone(zone) {}
    double m_dZone;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};
