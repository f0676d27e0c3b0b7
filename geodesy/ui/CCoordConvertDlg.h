// CCoordConvertDlg: "坐标转换" (dialog 15108). Converts one point between the project's local grid
// (x north, y east, h; metres) and WGS84 geodetic coordinates (B, L in packed degrees dd.mmss, H in
// metres) with the project's current coordinate system, and appends the result to the job's result
// file and point file. The input system is chosen by the radio group: 0 grid in, geodetic out;
// 1 geodetic in, grid out.
#pragma once

#include "common/ui/CFlatButton.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"

class CCoordConvertDlg : public CDialog {
public:
    static constexpr UINT IDD = 15108;
    static constexpr int IDC_PLANE_INPUT = 1548;
    static constexpr int IDC_GEODETIC_INPUT = 1551;
    static constexpr int IDC_RESULT_FIRST = 1572;
    static constexpr int IDC_RESULT_SECOND = 1575;
    static constexpr int IDC_INPUT_FIRST = 1567;
    static constexpr int IDC_INPUT_SECOND = 1570;
    static constexpr int IDC_CODE = 1418;
    static constexpr int IDC_NAME = 1413;
    static constexpr int IDC_RESULT_HEIGHT = 1185;
    static constexpr int IDC_INPUT_HEIGHT = 1186;
    static constexpr int IDC_PICK = 1439;
    static constexpr int IDC_INPUT_FIRST_LABEL = 1094;
    static constexpr int IDC_INPUT_SECOND_LABEL = 1095;
    static constexpr int IDC_RESULT_FIRST_LABEL = 1096;
    static constexpr int IDC_RESULT_SECOND_LABEL = 1097;
    static constexpr int IDC_CONVERT = 1098;
    static constexpr int IDC_SAVE_RESULT = 1062;

    static constexpr int kPlaneInput = 0;
    static constexpr int kGeodeticInput = 1;

    explicit CCoordConvertDlg(ICoordToolHost &host, CWnd *parent = nullptr);
    ~CCoordConvertDlg() override;

    int m_nInputSystem = kPlaneInput;
    double m_dResultFirst = 0.0;  // x (geodetic input) or B dd.mmss (grid input)
    double m_dResultSecond = 0.0; // y or L dd.mmss
    double m_dInputFirst = 0.0;   // x or B dd.mmss
    double m_dInputSecond = 0.0;  // y or L dd.mmss
    CString m_strCode = L"00000000";
    CString m_strName = L"EndP";
    double m_dResultHeight = 0.0;
    double m_dInputHeight = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnPlaneInput();
    void OnGeodeticInput();
    void OnConvert();
    void OnSaveResult();
    void OnPick();

    DECLARE_MESSAGE_MAP()

private:
    // The four coordinate labels for an input system.
    void SetLabels(int inputSystem);

    ICoordToolHost &m_host;
    CFlatButton m_btnPick;
};
