// CViewSevenParamPage: the parameter view's page "七参数": shifts in metres, rotations in arc seconds and
// the scale difference in ppm.
#pragma once

#include "geodesy/ui/CViewParamPage.h"
#include "geodesy/ui/GeodesyResource.h"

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
