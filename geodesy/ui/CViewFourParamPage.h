// CViewFourParamPage: the parameter view's page "四参数": the calibration shift and the four plane
// parameters. The rotation shows as packed degrees dd.mmss.
#pragma once

#include "geodesy/ui/CViewParamPage.h"
#include "geodesy/ui/GeodesyResource.h"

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
