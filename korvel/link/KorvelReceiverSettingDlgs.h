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

// Between WGS84 (latitude and longitude in decimal degrees, ellipsoidal height in metres) and the job's grid
// as the program shows a position (x, y, h in metres, calibration and height surface included). Each is
// false where the position lies beyond the job's zone or the grid has none, so that no such position is
// shown or set up.
struct BaseGridConversion {
    std::function<bool(double latitude, double longitude, double height, double &x, double &y, double &h)>
        toGrid;
    std::function<bool(double x, double y, double h, double &latitude, double &longitude, double &height)>
        toWgs84;
};

// "使用手工输入坐标设置基准站" (IDD 166): B and L packed dd.mmss (or plane X, Y), H (or h), and the base's
// settings. A change of the coordinate kind converts what the fields show into the other kind, the labels
// with them; fields that stand for no position of the job's zone are emptied instead, and the geodetic
// choice then takes the receiver's current position. 单点 puts the current position into B, L and H while
// the fields are geodetic. OK refuses plane coordinates that lie beyond the job's zone.
class CBaseSetupDlg : public CBaseAutoStartDlg {
public:
    // The receiver's current position: WGS84 latitude and longitude in decimal degrees and ellipsoidal
    // height; false when the receiver gives none that still stands for the antenna.
    using CurrentPosition = std::function<bool(double &latitude, double &longitude, double &height)>;

    CBaseSetupDlg(int format, CurrentPosition current = nullptr, BaseGridConversion grid = {},
                  CWnd *parent = nullptr)
        : CBaseAutoStartDlg(format, parent, IDD_KORVEL_BASE_SETUP), m_currentPosition(std::move(current)),
          m_grid(std::move(grid)) {}
    CString m_strB = L"00.0000000000";
    CString m_strL = L"00.0000000000";
    CString m_strH = L"0.00";
    double m_dB = 0.0, m_dL = 0.0, m_dH = 0.0; // the three texts read as numbers after OK
    int m_nCoordKind = 0;                      // 0 geodetic, 1 plane
    int m_bRepeat = 0;
    double m_dAntenna = 0.0;
    // After OK: the WGS84 position of the mark the fields stand for (decimal degrees, ellipsoidal metres).
    double m_dLatitude = 0.0, m_dLongitude = 0.0, m_dHeight = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // The current position into B, L and H; false, with the stores' message, when there is none.
    bool TakeCurrentPosition();
    // The fields shown in the other kind, converted, or emptied when they stand for no position.
    void SwitchKind(int kind);
    // The WGS84 position the fields stand for in the kind they show; false when they stand for none (text
    // that is no number, plane coordinates beyond the job's zone). While the fields hold what the dialog
    // wrote itself, that is the position behind them at full precision, not the rounded text.
    bool FieldsPosition(double &latitude, double &longitude, double &height) const;
    // Shows the three texts and keeps the position they stand for.
    void ShowFields(const CString &first, const CString &second, const CString &third, double latitude,
                    double longitude, double height);
    void ShowLabels();

    CurrentPosition m_currentPosition;
    BaseGridConversion m_grid;
    int m_nShownKind = 0; // the coordinate kind the fields hold
    bool m_bRemembered = false;
    double m_exact[3] = {};
    CString m_shown[3];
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
