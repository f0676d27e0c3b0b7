// CViewSevenParamPage: the parameter view's page "七参数": shifts in metres, rotations in arc seconds and
// the scale difference in ppm.
#pragma once

#include "geodesy/ui/CViewParamPage.h"

enum : UINT {
    IDD_VIEW_SEVEN_PARAM = 15168,
    IDC_VIEW_SEVEN_USED = 1448,
    IDC_VIEW_SEVEN_DX = 1452,
    IDC_VIEW_SEVEN_DY = 1458,
    IDC_VIEW_SEVEN_DZ = 1462,
    IDC_VIEW_SEVEN_RX = 1468,
    IDC_VIEW_SEVEN_RY = 1474,
    IDC_VIEW_SEVEN_RZ = 1478,
    IDC_VIEW_SEVEN_SCALE = 1481,
};

class CViewSevenParamPage : public CViewParamPage {
public:
    explicit CViewSevenParamPage(const CCoordSysParam &record, UINT templateId = IDD_VIEW_SEVEN_PARAM)
        : CViewParamPage(templateId, record) {}

    CString m_strUsed;
    CString m_strDx;
    CString m_strDy;
    CString m_strDz;
    CString m_strRotationX;
    CString m_strRotationY;
    CString m_strRotationZ;
    CString m_strScale;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void FillTexts(const CCoordSysParam &record) override;
};
