// The base-station coordinate dialogs: the base coordinate dialog (RTCA output), the base on typed
// coordinates (format, limits, antenna height) and the automatic base start. Coordinates are shown and
// typed as packed degrees dd.mmss (geodetic) or metres (grid); the two kinds convert through the job's
// coordinate system, for positions of the job's zone only: fields that stand for none are emptied at a
// change of kind, and grid fields beyond the zone are refused at OK. Every number field is checked when it is
// read: text that is not a number is refused with the platform's message and the dialog stays as it was.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CSystemParam.h"
#include "platform/ui/CDialog.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ui/ReceiverSetupIds.h"

#include <functional>

class CCoordTransform;

// What the coordinate dialogs work with; all references outlive the dialog.
struct BaseCoordContext {
    CCoordTransform &transform;
    const CCoordSysParam &coordParam;
    // The current position, asked for when the dialog opens and at each "单点": WGS84 latitude and
    // longitude in decimal degrees, ellipsoidal height in metres; false when the receiver has none now (none
    // received, no fix, or gone quiet), so that no base is set up where the rover stood before.
    std::function<bool(double &latitude, double &longitude, double &height)> currentPosition;
};

// The coordinate part shared by the two dialogs with typed coordinates.
class CBaseCoordFieldsDlg : public CDialog {
public:
    CString m_strX;  // B or x
    CString m_strY;  // L or y
    CString m_strH;  // H or h
    int m_nKind = 0; // 0 geodetic, 1 grid
    int m_nInterval = 1;

    // The WGS84 position the fields stand for: latitude and longitude in decimal degrees, ellipsoidal
    // height in metres. While the fields still hold what the dialog itself wrote (the current position,
    // "单点", a change of kind), that is the position behind them at full precision, not the rounded text;
    // typed fields are converted as typed (grid ones through the job's coordinate system as the program
    // shows a point there). False for grid fields that stand for no position of the job's zone (beyond
    // the central meridian's zone, or none at all).
    bool Position(double &latitude, double &longitude, double &height);

protected:
    // geoDecimals: decimals of B and L; heightDecimals: of H and of the grid values.
    CBaseCoordFieldsDlg(UINT id, CWnd *parent, const BaseCoordContext &context, int geoDecimals,
                        int heightDecimals);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnSinglePoint();
    void OnGeodetic();
    void OnGrid();
    // OK: the values read back, grid fields beyond the job's zone refused; then the dialog ends.
    void OnOK() override;
    // The values read back and the fields' position checked; false, with the message and the dialog
    // open, when the fields are refused.
    bool ReadBackPosition();
    // The current position into the fields; false, the fields as they were, when there is none.
    bool ShowCurrentPosition();
    void ShowLabels();
    DECLARE_MESSAGE_MAP()

    BaseCoordContext m_context;

private:
    // Reads the fields back; false (kind as it was, nothing converted) when one is not a number.
    bool ReadBackKeepingKind(int kindBefore);
    // Keeps the position the fields now show, with the texts that show it.
    void Remember(double latitude, double longitude, double height);
    // Whether the three coordinate fields are empty (no current position at opening, nothing typed yet).
    bool CoordinatesEmpty() const;
    // A change of kind on empty fields: the labels change, there is nothing to convert.
    bool SwitchKindOfEmptyFields(int kind);
    // A change of kind on fields that stand for no position of the job's zone: emptied, labels changed.
    void ClearFieldsForKind(int kind);
    // Position for fields of the given kind (at a change of kind, the kind they showed before it).
    bool PositionOfKind(int kind, double &latitude, double &longitude, double &height);
    // Whether a WGS84 position (decimal degrees) lies in the job's zone, where its grid means something.
    bool InJobZone(double latitude, double longitude) const;
    int m_nGeoDecimals;
    int m_nHeightDecimals;
    double m_exact[3] = {};
    CString m_shown[3];
    bool m_bRemembered = false;
};

// "基准站设置" (IDD 15200): coordinates, interval, antenna height, mode 0 RTK / 1 RTD, repeat next time.
class CBaseCoordDlg : public CBaseCoordFieldsDlg {
public:
    CBaseCoordDlg(const BaseCoordContext &context, CWnd *parent = nullptr);
    double m_dAntenna = 0.0;
    int m_nMode = 0;
    int m_bRepeat = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// What the typed-coordinate base dialog stores on OK.
struct BaseSetupStore {
    CSystemParam &systemParam; // nRadioFormat read, nAntHgtType, szdSourceAntHgt, szdRoverAntH written
    ReceiverAntennaConstants antenna;
    std::function<bool()> saveSystemParam; // rewrites the job's ".ini"; false when that failed
};

// "使用手工输入坐标设置基准站" (IDD 15256).
class CBaseSetupDlg : public CBaseCoordFieldsDlg {
public:
    CBaseSetupDlg(const BaseCoordContext &context, const BaseSetupStore &store, CWnd *parent = nullptr);
    int m_nFormat = 0;
    int m_nMask = 10;
    double m_dPdop = 3.0;
    int m_bRepeat = 0;
    double m_dAntenna = 0.0;  // as entered
    int m_nHeightType = 0;    // 0 vertical, 1 slant, 2 pole
    double m_dVertical = 0.0; // the vertical antenna height stored on OK

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnRepeat();
    DECLARE_MESSAGE_MAP()

private:
    BaseSetupStore m_store;
};

// "基站自动启动参数设置" (IDD 15199).
class CBaseAutoStartDlg : public CDialog {
public:
    CBaseAutoStartDlg(int radioFormat, CWnd *parent = nullptr)
        : CDialog(IDD_BASE_AUTO_START, parent), m_nFormat(radioFormat) {}
    int m_nInterval = 1;
    int m_nFormat = 0;
    int m_nMask = 10;
    double m_dPdop = 3.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// Fills a combo box of the dialog with the four differential formats.
void FillFormatList(CDialog &dlg, int id);
// Reads a text field that must hold a number: refused with the platform's message when it does not.
void DDX_NumberText(CDataExchange *dx, int id, CString &text);
