// The offset stores of the power-line survey screen: a point the surveyor cannot stand on, computed from
// known geometry and handed back to the screen, which records it like a measured point.
//
// - CDirOffsetDlg "偏移存储(当前放线方向)": at a distance from the current position along the current
//   line's azimuth, forward or backward, with a height difference.
// - COffsetAlongLineDlg "偏移存储(线方向)": at a distance ahead of or behind the end or the start point of
//   a line (typed, picked from the coordinate library, taken from the survey line library, or its end
//   computed by "微导"), along the line's direction, with a height difference.
//
// Both give the point's grid x, y, h and its WGS84 latitude, longitude (degrees) and height.
#pragma once

#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/stakeout/CStakeLineLibDlg.h"
#include "platform/ui/CDialog.h"

class CDirOffsetDlg : public CDialog, public DirOffsetDlgIds {
public:
    explicit CDirOffsetDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    void SetInputs(double sx, double sy, double sh, double ex, double ey, double eh, double px, double py,
                   double ph);

    double m_dDistance = 0.0;
    double m_dHeightDiff = 0.0;
    double m_dAzimuth = 0.0; // packed dd.mmssssss of the chosen direction
    int m_nDirection = 0;    // 0 向前, 1 向后
    double m_dForward = 0.0, m_dBackward = 0.0;
    double m_dResultX = 0.0, m_dResultY = 0.0, m_dResultH = 0.0;
    double m_dResultLat = 0.0, m_dResultLon = 0.0, m_dResultHgt = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnDirection();
    DECLARE_MESSAGE_MAP()

private:
    void ShowAzimuth();
    double m_dStart[3] = {}, m_dEnd[3] = {}, m_dPosition[3] = {};
};

class COffsetAlongLineDlg : public CDialog, public CLineEditTexts, public OffsetAlongLineDlgIds {
public:
    explicit COffsetAlongLineDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    void SetLibraryPath(const CString &path) { m_strLibraryPath = path; }

    double m_dDistance = 0.0;
    double m_dHeightDiff = 0.0;
    int m_nBase = 0; // 0 终点前, 1 终点后, 2 起点前, 3 起点后
    double m_dResultX = 0.0, m_dResultY = 0.0, m_dResultH = 0.0;
    double m_dResultLat = 0.0, m_dResultLon = 0.0, m_dResultHgt = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnPickStart();
    void OnPickEnd();
    void OnLibrary();
    void OnDeflect();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strLibraryPath;
};

// The job's grid point back to WGS84 latitude and longitude (degrees) and height through the main frame's
// coordinate system, its calibration shift taken off; the values stay 0 when it cannot be undone.
void GridToWgs84(double x, double y, double h, double *lat, double *lon, double *height);

void RegisterSurveyOffsetDialogs();
