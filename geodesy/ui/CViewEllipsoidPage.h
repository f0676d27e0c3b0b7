// CViewEllipsoidPage: the parameter view's page "投影": the ellipsoid and the Gauss-Krueger projection.
// Angles show as packed degrees dd.mmss.
#pragma once

#include "geodesy/ui/CViewParamPage.h"

enum : UINT {
    IDD_VIEW_ELLIPSOID = 15164,
    IDC_VIEW_ELLIPSOID_NAME = 1352,
    IDC_VIEW_SEMI_MAJOR = 1357,
    IDC_VIEW_FLATTENING = 1362,
    IDC_VIEW_CENTRAL_MERIDIAN = 1376,
    IDC_VIEW_X_CONSTANT = 1380,
    IDC_VIEW_Y_CONSTANT = 1384,
    IDC_VIEW_SCALE = 1391,
    IDC_VIEW_PROJECTION_HEIGHT = 1396,
    IDC_VIEW_BASE_LATITUDE = 1401,
};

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
