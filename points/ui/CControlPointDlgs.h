// The dialogs that enter one control point of the parameter solver: its known grid coordinates
// (CAddKnownPointDlg), how its source coordinates are obtained (CAddSourcePointDlg, with the latitude and
// longitude input CGeodeticInputDlg and the earth-centred input CCartesianInputDlg), a last look at the
// source coordinates with the antenna height (CSourceCoordDlg), and the editing of one pair
// (CEditControlPointDlg). They compute nothing of the solution; AddControlPoint and EditControlPoint run
// them in the solver's order and give the row's texts. Each dialog takes its template and control
// numbers, and so its pick buttons, from the host's form (IControlPointHost::EntryIds).
// Register the shared templates with RegisterControlPointDialogs at start.
#pragma once

#include "common/ui/CFlatButton.h"
#include "geodesy/ControlPoints.h"
#include "platform/ui/CDialog.h"
#include "points/ui/IControlPointHost.h"
#include "points/ui/PointsResource.h"

// How the source coordinates were obtained.
enum SourceCoordKind : int {
    kSourceFromLibrary = 0,
    kSourceFromCurrent = 1,
    kSourceFromBase = 2,
    kSourceFromGeodetic = 3,
    kSourceFromCartesian = 4,
};

class CAddKnownPointDlg : public CDialog {
public:
    explicit CAddKnownPointDlg(IControlPointHost &host, CWnd *parent = nullptr);
    CString m_strName, m_strH, m_strX, m_strY;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPickLibrary();
    void OnPickGraphic();

private:
    IControlPointHost &m_host;
    const ControlPointIds::Known &m_ids;
    CFlatButton m_btnGraphic, m_btnLibrary;
};

class CAddSourcePointDlg : public CDialog {
public:
    explicit CAddSourcePointDlg(IControlPointHost &host, CWnd *parent = nullptr);
    double m_dX = 0.0, m_dY = 0.0, m_dH = 0.0;
    int m_nSourceKind = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLibrary();
    void OnGeoLibrary();
    void OnCurrent();
    void OnBase();
    void OnGeodetic();
    void OnCartesian();

private:
    IControlPointHost &m_host;
    const ControlPointIds::Source &m_ids;
    void Take(double x, double y, double h, int kind);
};

class CSourceCoordDlg : public CDialog {
public:
    explicit CSourceCoordDlg(IControlPointHost &host, CWnd *parent = nullptr);
    void SetInputKind(int kind) { m_nSourceKind = kind; }

    int m_nSourceKind = 0;
    double m_dAntennaHeight = 0.0;
    CString m_strX, m_strY;
    double m_dH = 0.0;
    int m_nAntennaHeightType = 0; // 0 vertical, 1 slant, 2 pole

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;

private:
    IControlPointHost &m_host;
    const ControlPointIds::SourceCoord &m_ids;
};

class CEditControlPointDlg : public CDialog {
public:
    explicit CEditControlPointDlg(IControlPointHost &host, CWnd *parent = nullptr);
    CString m_strSourceH, m_strSourceX, m_strSourceY, m_strName, m_strKnownX, m_strKnownY, m_strKnownH;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPickSource();
    void OnPickKnown();
    void OnPickGeodetic();

private:
    IControlPointHost &m_host;
    const ControlPointIds::Edit &m_ids;
    CFlatButton m_btnSource, m_btnKnown;
};

class CGeodeticInputDlg : public CDialog {
public:
    explicit CGeodeticInputDlg(IControlPointHost &host, CWnd *parent = nullptr);
    double m_dH = 0.0, m_dB = 0.0, m_dL = 0.0; // latitude and longitude in packed degrees d.mmss

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPick();

private:
    IControlPointHost &m_host;
    const ControlPointIds::Geodetic &m_ids;
    CFlatButton m_btnPick;
};

class CCartesianInputDlg : public CDialog {
public:
    explicit CCartesianInputDlg(const ControlPointIds::Cartesian &ids, CWnd *parent = nullptr);
    double m_dX = 0.0, m_dY = 0.0, m_dZ = 0.0; // earth-centred, metres

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;

private:
    const ControlPointIds::Cartesian &m_ids;
};

// One row of the solver's control-point list, as texts.
struct ControlPointRow {
    CString name, knownX, knownY, knownH, sourceX, sourceY, sourceH;
};

// The solver's add command: known point, source point, source coordinates with the antenna height; false
// when any step was cancelled. The source height is the source height less the vertical antenna height.
bool AddControlPoint(IControlPointHost &host, CWnd *parent, ControlPointRow &row);
// The solver's edit command on one row; false when cancelled (the row unchanged).
bool EditControlPoint(IControlPointHost &host, CWnd *parent, ControlPointRow &row);

// The same commands on a row of the parameter solution's list (its name and six coordinates); the row
// takes the entered texts on OK.
bool AddControlPair(IControlPointHost &host, CWnd *parent, geodesy::ControlRow &row);
bool EditControlPair(IControlPointHost &host, CWnd *parent, geodesy::ControlRow &row);

void RegisterControlPointDialogs();
