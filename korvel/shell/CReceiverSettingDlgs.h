// Korvel's receiver settings dialogs: rover settings, cut-off angle, time zone, the GPRS/CDMA switch,
// and the three dialogs of the instrument settings that start a base station or static logging. Each
// holds its values; the main frame's commands decide what to send and store. Numbers that do not read
// as numbers are refused with the class library's message and the dialog stays open.
#pragma once

#include "platform/ui/CDialog.h"

class CCommPort;

enum : UINT {
    IDD_ROVER_SETTINGS = 158,
    IDC_ROVER_SOLUTION = 1020,
    IDC_ROVER_DIFF_FORMAT = 1021,
    IDC_ROVER_RMSH_LIMIT = 1151,
    IDC_ROVER_RMSV_LIMIT = 1152,
    IDC_ROVER_PDOP_CHECK = 1130,
    IDC_ROVER_PDOP_LIMIT = 1018,
    IDD_CUTOFF_ANGLE = 162,
    IDC_CUTOFF_ANGLE = 1004,
    IDD_KORVEL_TIME_ZONE = 15249,
    IDC_KORVEL_TIME_ZONE = 1187,
    IDD_VRS_MODE = 259,
    IDC_VRS_MODE_TEXT = 1280,
    IDC_VRS_STATUS = 1004,
    IDC_VRS_TO_CDMA = 1279,
    IDC_VRS_TO_GPRS = 1015,
    // The instrument settings chain (choices use the shared dialogs' control ids).
    IDD_KORVEL_INSTRUMENT = 15292,
    IDD_KORVEL_WORK_MODE = 15196,
    IDD_KORVEL_BASE_CHOICE = 15198,
    IDD_KORVEL_DATA_LINK = 15291,
    IDD_KORVEL_BASE_AUTO = 15199,
    IDD_KORVEL_BASE_SETUP = 166,
    IDD_KORVEL_STATIC_MODE = 15197,
    IDC_KB_INTERVAL = 1081,
    IDC_KB_PDOP = 1066,
    IDC_KB_FORMAT = 1091,
    IDC_KB_CUTOFF = 1067,
    IDC_KB_B = 1086,
    IDC_KB_L = 1087,
    IDC_KB_H = 1088,
    IDC_KB_GEODETIC = 1079,
    IDC_KB_PLANE = 1078,
    IDC_KB_REPEAT = 1068,
    IDC_KB_ANTENNA = 1069,
    IDC_KS_INTERVAL = 1070,
    IDC_KS_NAME = 1025,
    IDC_KS_ANTENNA = 1122,
};

// "移动站设置" (IDD 158).
class CRoverSettingsDlg : public CDialog {
public:
    explicit CRoverSettingsDlg(CWnd *parent = nullptr) : CDialog(IDD_ROVER_SETTINGS, parent) {}
    int m_nFormat = 0;   // 0 RTCA, 1 RTCM, 2 CMR, 3 RTCM3
    int m_nSolution = 0; // 0 high, 1 common
    double m_dRmsh = 0.0;
    double m_dRmsv = 0.0;
    int m_bUsePdop = 0;
    double m_dPdop = 5.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// "GPRS&CDMA模式切换" (IDD 259): switches the receiver's network module between CDMA and GPRS.
class CVrsModeDlg : public CDialog {
public:
    CVrsModeDlg(CCommPort &port, int moduleKind, CWnd *parent = nullptr);
    CString m_strMode;
    CString m_strStatus;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnToCdma();
    void OnToGprs();
    DECLARE_MESSAGE_MAP()

private:
    void Switch(const wchar_t *payload, const wchar_t *mode);
    CCommPort &m_port;
};

namespace korvel {

// "卫星限制" (IDD 162): the cut-off angle, 0 to 89 degrees.
class CElevationMaskDlg : public CDialog {
public:
    explicit CElevationMaskDlg(int angle, CWnd *parent = nullptr)
        : CDialog(IDD_CUTOFF_ANGLE, parent), m_nAngle(angle) {}
    int m_nAngle;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
};

// "时区设置" (IDD 15249): whole hours, east positive.
class CTimeZoneDlg : public CDialog {
public:
    explicit CTimeZoneDlg(int zone, CWnd *parent = nullptr)
        : CDialog(IDD_KORVEL_TIME_ZONE, parent), m_nZone(zone) {}
    int m_nZone;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

// "基站自动启动参数设置" (IDD 15199). The interval, the PDOP limit (× 10) and the cut-off angle go to the
// receiver as one byte each, so they are refused outside what a byte carries.
class CBaseAutoStartDlg : public CDialog {
public:
    CBaseAutoStartDlg(int format, CWnd *parent = nullptr, UINT idd = IDD_KORVEL_BASE_AUTO)
        : CDialog(idd, parent), m_nFormat(format) {}
    int m_nInterval = 1;
    double m_dPdop = 3.0;
    int m_nFormat;
    int m_nCutoff = 10;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// "使用手工输入坐标设置基准站" (IDD 166): B and L packed dd.mmss (or plane x, y), H, and the base's settings.
class CBaseSetupDlg : public CBaseAutoStartDlg {
public:
    CBaseSetupDlg(int format, CWnd *parent = nullptr)
        : CBaseAutoStartDlg(format, parent, IDD_KORVEL_BASE_SETUP) {}
    CString m_strB = L"00.0000000000";
    CString m_strL = L"00.0000000000";
    CString m_strH = L"0.00";
    double m_dB = 0.0, m_dL = 0.0, m_dH = 0.0; // the three texts read as numbers after OK
    int m_nCoordKind = 0;                      // 0 geodetic, 1 plane
    int m_bRepeat = 0;
    double m_dAntenna = 0.0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

// "静态模式参数设置" (IDD 15197).
class CStaticModeDlg : public CDialog {
public:
    explicit CStaticModeDlg(CWnd *parent = nullptr) : CDialog(IDD_KORVEL_STATIC_MODE, parent) {}
    int m_nCutoff = 10;
    double m_dPdop = 3.0;
    int m_nInterval = 15;
    CString m_strName = L"abcd";
    double m_dAntenna = 0.0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

} // namespace korvel

// Registers the templates of these dialogs and Korvel's forms of the instrument settings choices.
void RegisterReceiverSettingDialogs();
