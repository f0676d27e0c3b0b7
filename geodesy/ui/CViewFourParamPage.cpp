/*
 * Formats the record's calibration shift and plane parameters into strings, which the data
 * exchange then puts into the page's controls.
 */
#include "geodesy/ui/CViewFourParamPage.h"

#include "geodesy/CCoordTransform.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"

void CViewFourParamPage::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_VIEW_CORRECTION_X, m_strCorrectionX);
    DDX_Text(dx, IDC_VIEW_CORRECTION_Y, m_strCorrectionY);
    DDX_Text(dx, IDC_VIEW_CORRECTION_H, m_strCorrectionH);
    DDX_Text(dx, IDC_VIEW_FOUR_USED, m_strUsed);
    DDX_Text(dx, IDC_VIEW_FOUR_DX, m_strDx);
    DDX_Text(dx, IDC_VIEW_FOUR_DY, m_strDy);
    DDX_Text(dx, IDC_VIEW_FOUR_ROTATION, m_strRotation);
    DDX_Text(dx, IDC_VIEW_FOUR_SCALE, m_strScale);
}

void CViewFourParamPage::FillTexts(const CCoordSysParam &record) {
    m_strCorrectionX = FormatString(L"%.4f", record.szdCorrectionX);
    m_strCorrectionY = FormatString(L"%.4f", record.szdCorrectionY);
    m_strCorrectionH = FormatString(L"%.4f", record.szdCorrectionH);
    m_strUsed = SwitchText(record.nDifang);
    m_strDx = FormatString(L"%.10f", record.szdCx1);
    m_strDy = FormatString(L"%.10f", record.szdCy1);
    // The record's angle is not in the form shown, so it is converted first; a rotation of 1°30'
    // reads 1.3000000000.
    m_strRotation = platform::FixedText(CCoordTransform::ConvertAngle(record.szdCa1, 0), 10);
    // Ten decimals keep a scale close to 1 readable: 1.0000123 shows as 1.0000123000, where four
    // decimals would show 1.0000.
    m_strScale = FormatString(L"%.10f", record.szdCk1);
}
