// CViewEllipsoidPage: the parameter view's page "投影": the ellipsoid and the Gauss-Krueger projection.
// Angles show as packed degrees dd.mmss.
#pragma once

#include "geodesy/ui/CViewParamPage.h"
#include "geodesy/ui/GeodesyResource.h"

class CViewEllipsoidPage : public CViewParamPage {
public:
    explicit CViewEllipsoidPage(const CCoordSysParam &record, UINT templateId = IDD_VIEW_ELLIPSOID)
        : CViewParamPage(templateId, record) {}

    CString m_strEllipsoidName;
    CString m_strSemiMajor;
    CString m_strFlattening;
    CString m_strCentralMeridian;
    CString m_strXConstant;
    CString m_strYConstant;
    CString m_strScale;
    CString m_strProjectionHeight;
    CString m_strBaseLatitude;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void FillTexts(const CCoordSysParam &record) override;
};
