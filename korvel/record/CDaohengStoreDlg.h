// CDaohengStoreDlg, "电力线勘测存储(zu)" (IDD 15280): the storage frame with the zu package's point kind (J
// and Z stakes, auxiliary points, crossings and features measured with one, two or three points), pole type,
// crossed object, road/river/building kind, angle, width, measured height, the point of a multi-point
// feature and a remark. It offers the name of the kind's series and keeps an unfinished two- or three-point
// measurement in the settings (nSave, nPtType, nPtIndex). 「...」 computes the crossing angle against the
// survey line in CDeflectionCalcDlg, "偏角计算" (IDD 163), from an intersection and an offset point measured
// with the receiver.
#pragma once

#include "korvel/job/CLineMeasurement.h"
#include "korvel/job/CSystemFiles.h"
#include "korvel/record/CStoreFrameDlg.h"
#include "korvel/record/DesignCodes.h"

// The deflection-angle dialog while it is open: the survey screen sends it WM_DEFLECTION_DATA after
// each epoch.
extern HWND g_hDeflectionWnd;
extern int g_bDeflectionOpen;

class CDaohengStoreDlg : public CStoreFrameDlg {
public:
    explicit CDaohengStoreDlg(CWnd *parent = nullptr);

    CLastPointNames m_lastNames{L"J0", L"Z0", L"0"};
    CString m_strStoredName = L"0";
    int m_nCrossCode = design::DaohengCrossCode(0);
    int m_nRoadCode = design::DaohengRoadCode(0);
    int m_nRoadIndex = 0;
    int m_nCrossIndex = 0;
    int m_nPoleIndex = 0;
    int m_nKind = design::kDaohengAuxiliary;
    CString m_strAngle = L"90";
    CString m_strWidth;
    CString m_strMileage;
    double m_dMeasured = 0.0; // 量高
    int m_nPointIndex = 0;    // 0, 1, 2: the point of a two- or three-point feature
    CString m_strRemark;

    // The survey line's start point (flag nonzero when there is a current line).
    void SetCurrentLine(int flag, double x, double y, double h);

    const CString *Remark() const override { return &m_strRemark; }

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOpening() override;
    void OnOpened() override;
    bool PackageChecks() override;

    void OnKindChange();
    void OnRoadChange();
    void OnPointChoice();
    void OnDeflection();

    DECLARE_MESSAGE_MAP()

private:
    void ApplyKindStates();
    void ApplyPointRows();
    void ApplyCaptions();
    CString &SeriesOfKind();

    int m_nShownKind = design::kDaohengAuxiliary;
    int m_nLineSet = 0;
    double m_dLineX = 0.0, m_dLineY = 0.0, m_dLineH = 0.0;
};

class CDeflectionCalcDlg : public CDialog {
public:
    explicit CDeflectionCalcDlg(CWnd *parent = nullptr);

    void SetCurrentLine(int flag, double x, double y, double h);
    CString m_strResult; // the angle, packed d.mmss

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    LRESULT OnDeflectionData(WPARAM measurement, LPARAM);
    void OnIntersection();
    void OnOffsetPoint();
    void OnCompute();
    void OnDestroy();
    void Compute();
    void TakePoint(int &measured, double &x, double &y, double &h, UINT button, const wchar_t *caption);

    DECLARE_MESSAGE_MAP()

private:
    int m_bOffsetMeasured = 0;
    double m_dOffsetX = 0.0, m_dOffsetY = 0.0, m_dOffsetH = 0.0;
    int m_bIntersectionMeasured = 0;
    double m_dCrossX = 0.0, m_dCrossY = 0.0, m_dCrossH = 0.0;
    int m_nLineSet = 0;
    double m_dLineX = 0.0, m_dLineY = 0.0, m_dLineH = 0.0;
    CLineMeasurement m_last;
    bool m_bHeld = false; // a measurement arrived since a point was last taken
    CString m_strHr, m_strMileage, m_strOffset, m_strStatus, m_strTime, m_strVr;
};
