/*
 * Formats the seven parameters for display, converting rotations and scale from the record's units
 * to those shown, before the data exchange fills the controls.
 */
#include "geodesy/ui/CViewSevenParamPage.h"

#include "geodesy/GeodesyConstants.h"
#include "platform/ui/CDataExchange.h"

void CViewSevenParamPage::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_VIEW_SEVEN_USED, m_strUsed);
    DDX_Text(dx, IDC_VIEW_SEVEN_DX, m_strDx);
    DDX_Text(dx, IDC_VIEW_SEVEN_DY, m_strDy);
    DDX_Text(dx, IDC_VIEW_SEVEN_DZ, m_strDz);
    DDX_Text(dx, IDC_VIEW_SEVEN_RX, m_strRotationX);
    DDX_Text(dx, IDC_VIEW_SEVEN_RY, m_strRotationY);
    DDX_Text(dx, IDC_VIEW_SEVEN_RZ, m_strRotationZ);
    DDX_Text(dx, IDC_VIEW_SEVEN_SCALE, m_strScale);
}

void CViewSevenParamPage::FillTexts(const CCoordSysParam &record) {
    m_strUsed = SwitchText(record.nSevenPar);
    m_strDx = FormatString(L"%f", record.szddx);
    m_strDy = FormatString(L"%f", record.szddy);
    m_strDz = FormatString(L"%f", record.szddz);
    // The record holds radians; 0.00001 rad times about 206264.8 shows as 2.062648 arc seconds.
    m_strRotationX = FormatString(L"%f", record.szdWx * geodesy::kArcSecPerRad);
    m_strRotationY = FormatString(L"%f", record.szdWy * geodesy::kArcSecPerRad);
    m_strRotationZ = FormatString(L"%f", record.szdWz * geodesy::kArcSecPerRad);
    // The record holds the scale difference as a plain ratio, so 0.0000015 shows as 1.500000 ppm.
    m_strScale = FormatString(L"%f", record.szddK * geodesy::kPpmPer);
}
