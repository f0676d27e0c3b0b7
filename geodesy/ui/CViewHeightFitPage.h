// CViewHeightFitPage: the parameter view's page "拟合参数": the height surface's switch, coefficients
// A0 to A5 and origin X0, Y0.
#pragma once

#include "geodesy/ui/CViewParamPage.h"

enum : UINT {
    IDD_VIEW_HEIGHT_FIT = 15167,
    IDC_VIEW_FIT_USED = 1484,
    IDC_VIEW_FIT_A0 = 1489,
    IDC_VIEW_FIT_A1 = 1492,
    IDC_VIEW_FIT_A2 = 1497,
    IDC_VIEW_FIT_A3 = 1501,
    IDC_VIEW_FIT_A4 = 1504,
    IDC_VIEW_FIT_A5 = 1509,
    IDC_VIEW_FIT_X0 = 1081,
    IDC_VIEW_FIT_Y0 = 1082,
};

class CViewHeightFitPage : public CViewParamPage {
public:
    explicit CViewHeightFitPage(const CCoordSysParam &record, UINT templateId = IDD_VIEW_HEIGHT_FIT)
        : CViewParamPage(templateId, record) {}

    CString m_strUsed;
    CString m_strA0;
    CString m_strA1;
    CString m_strA2;
    CString m_strA3;
    CString m_strA4;
    CString m_strA5;
    CString m_strX0;
    CString m_strY0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void FillTexts(const CCoordSysParam &record) override;
};
