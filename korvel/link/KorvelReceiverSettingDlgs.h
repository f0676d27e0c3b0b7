// Korvel's receiver settings dialogs: rover settings, cut-off angle, time zone, the GPRS/CDMA switch,
// and the three dialogs of the instrument settings that start a base station or static logging. Each
// holds its values; the main frame's commands decide what to send and store. Numbers that do not read
// as numbers are refused with the class library's message and the dialog stays open.
#pragma once

#include <functional>

#include "common/ReceiverKinds.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

class CCommPort;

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
    CVrsModeDlg(CCommPort &port, ModuleKind moduleKind, CWnd *parent = nullptr);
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
// 单点, and the choice of 大地坐标 after 平面坐标, put the receiver's current position into B, L and H.
class CBaseSetupDlg : public CBaseAutoStartDlg {
public:
    // The receiver's current position: WGS84 latitude and longitude in decimal degrees and ellipsoidal
    // height; false when the receiver gives none that still stands for the antenna.
    using CurrentPosition = std::function<bool(double &latitude, double &longitude, double &height)>;

    CBaseSetupDlg(int format, CurrentPosition current = nullptr, CWnd *parent = nullptr)
        : CBaseAutoStartDlg(format, parent, IDD_KORVEL_BASE_SETUP), m_currentPosition(std::move(current)) {}
    CString m_strB = L"00.0000000000";
    CString m_strL = L"00.0000000000";
    CString m_strH = L"0.00";
    double m_dB = 0.0, m_dL = 0.0, m_dH = 0.0; // the three texts read as numbers after OK
    int m_nCoordKind = 0;                      // 0 geodetic, 1 plane
    int m_bRepeat = 0;
    double m_dAntenna = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The current position into B, L and H; the stores' message when there is none.
    void TakeCurrentPosition();

    CurrentPosition m_currentPosition;
    int m_nShownKind = 0; // the coordinate kind the fields hold
};

// The static dialog's notice: after OK the program ends and the receiver logs on its own.
inline constexpr const wchar_t *kStaticModeNotice =
    L"确定后,将退出Korvel软件,主机进入静态模式.\r\n请检查主机指示灯.";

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
