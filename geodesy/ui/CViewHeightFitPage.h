// CViewHeightFitPage: the parameter view's page "拟合参数": the height surface's switch, coefficients
// A0 to A5 and origin X0, Y0.
#pragma once

#include "geodesy/ui/CViewParamPage.h"
#include "geodesy/ui/GeodesyResource.h"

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
