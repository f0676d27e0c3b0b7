// CViewFourParamPage: the parameter view's page "四参数": the calibration shift and the four plane
// parameters. The rotation shows as packed degrees dd.mmss.
#pragma once

#include "geodesy/ui/CViewParamPage.h"

enum : UINT {
    IDD_VIEW_FOUR_PARAM = 15166,
    IDC_VIEW_CORRECTION_X = 1402,
    IDC_VIEW_CORRECTION_Y = 1407,
    IDC_VIEW_CORRECTION_H = 1415,
    IDC_VIEW_FOUR_USED = 1420,
    IDC_VIEW_FOUR_DX = 1424,
    IDC_VIEW_FOUR_DY = 1429,
    IDC_VIEW_FOUR_ROTATION = 1435,
    IDC_VIEW_FOUR_SCALE = 1442,
};

class CViewFourParamPage : public CViewParamPage {
public:
    explicit CViewFourParamPage(const CCoordSysParam &record, UINT templateId = IDD_VIEW_FOUR_PARAM)
        : CViewParamPage(templateId, record) {}

    CString m_strCorrectionX;
    CString m_strCorrectionY;
    CString m_strCorrectionH;
    CString m_strUsed;
    CString m_strDx;
    CString m_strDy;
    CString m_strRotation;
    CString m_strScale;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void FillTexts(const CCoordSysParam &record) override;
};
