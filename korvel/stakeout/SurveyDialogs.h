// The small dialogs of the power-line survey screen: its settings "设置" with the specified point
// "指定点坐标", the angle bisector "计算角平分线", the measuring tools' result "计算提示", the confirmation
// "放样" before the screen takes the previous or next line, and the deflection point "计算偏转点(微导功能)"
// of the offset dialog and the survey line library.
#pragma once

#include "korvel/geometry/StakeGuidance.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "platform/ui/CDialog.h"

#include <vector>

class CSurveySettingsDlg : public CDialog, public SurveySettingsDlgIds {
public:
    explicit CSurveySettingsDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    double m_dMinPrompt = 0.0;
    double m_dMaxPrompt = 0.0;
    int m_nSoundPrompt = 0;
    int m_nIntMilPrompt = 0;
    double m_dIntMileage = 0.0;
    int m_nShowPlumb = 0;
    int m_nShowAngle = 0;
    int m_nShowAllLayoutLine = 0;
    int m_nShowRecordLayoutPoint = 0;
    CString m_strCount;
    int m_nSaveFormat = 0;
    int m_nViewMode = 0;
    int m_bDisFloatDisHgt = 0;
    CString m_strDisFloatName;
    double m_dDisFloatX = 0.0, m_dDisFloatY = 0.0, m_dDisFloatH = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnShowRecorded();
    void OnShowSpecified();
    void OnSpecified();
    DECLARE_MESSAGE_MAP()

private:
    void EnableControls();
};

class CSpecifiedPointDlg : public CDialog, public SpecifiedPointDlgIds {
public:
    explicit CSpecifiedPointDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strName;
    double m_dNorth = 0.0, m_dEast = 0.0, m_dHeight = 0.0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnPick();
    DECLARE_MESSAGE_MAP()
};

class CBisectorDlg : public CDialog, public BisectorDlgIds {
public:
    explicit CBisectorDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    // Point 1, the vertex and point 3.
    CCoordPoint m_points[3];
    int m_bInner = 0, m_bOuter = 0;
    CString m_strInnerName = L"N", m_strOuterName = L"W";
    double m_dInnerLength = 10.0, m_dOuterLength = 10.0;
    // After OK: the points on the bisectors (h 0, code "LEND"), valid when ticked with a length above 1e-6.
    bool m_bInnerValid = false, m_bOuterValid = false;
    CCoordPoint m_innerResult, m_outerResult;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnInner();
    void OnOuter();
    DECLARE_MESSAGE_MAP()

private:
    void EnableEdits();
};

class CCalcResultDlg : public CDialog, public CalcResultDlgIds {
public:
    explicit CCalcResultDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}
    // Another template of the same kind: lines statics from IDC_LINE_FIRST on.
    CCalcResultDlg(UINT templateId, int lines, CWnd *parent) : CDialog(templateId, parent), m_nLines(lines) {}
    // Shown top to bottom, as many as the template has statics.
    std::vector<CString> m_lines;

protected:
    BOOL OnInitDialog() override;

private:
    int m_nLines = kLines;
};

class CStakeNextLineDlg : public CDialog, public StakeNextLineDlgIds {
public:
    explicit CStakeNextLineDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}
    CStakeLine m_line;
    CString m_strPrompt;

protected:
    BOOL OnInitDialog() override;
};

class CDeflectPointDlg : public CDialog, public DeflectPointDlgIds {
public:
    explicit CDeflectPointDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strStartName, m_strEndName;
    double m_dStartX = 0.0, m_dStartY = 0.0, m_dEndX = 0.0, m_dEndY = 0.0;
    double m_dAngle = 0.0; // packed dd.mmssssss
    double m_dDistance = 0.0;
    int m_nSide = 0; // 0 左偏, 1 右偏
    double m_dResultX = 0.0, m_dResultY = 0.0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnPickStart();
    void OnPickEnd();
    DECLARE_MESSAGE_MAP()
};

// The azimuth of a line as the confirmation shows it: degrees, minutes, seconds, a line due north 360°.
CString LineAzimuthText(const CStakeLine &line);

void RegisterSurveyDialogs();
