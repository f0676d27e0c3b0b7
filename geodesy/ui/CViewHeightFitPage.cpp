/*
 * Formats the height surface's switch, coefficients and origin into strings when the page opens;
 * the data exchange then copies them into the controls.
 */
#include "geodesy/ui/CViewHeightFitPage.h"

#include "platform/ui/CDataExchange.h"

void CViewHeightFitPage::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_VIEW_FIT_USED, m_strUsed);
    DDX_Text(dx, IDC_VIEW_FIT_A0, m_strA0);
    DDX_Text(dx, IDC_VIEW_FIT_A1, m_strA1);
    DDX_Text(dx, IDC_VIEW_FIT_A2, m_strA2);
    DDX_Text(dx, IDC_VIEW_FIT_A3, m_strA3);
    DDX_Text(dx, IDC_VIEW_FIT_A4, m_strA4);
    DDX_Text(dx, IDC_VIEW_FIT_A5, m_strA5);
    DDX_Text(dx, IDC_VIEW_FIT_X0, m_strX0);
    DDX_Text(dx, IDC_VIEW_FIT_Y0, m_strY0);
}

void CViewHeightFitPage::FillTexts(const CCoordSysParam &record) {
    // Any non-zero mode reads as used, so modes 1 and 2 show the same text.
    m_strUsed = SwitchText(record.nNiheMode);
    // Fixed notation with ten decimals suits small coefficients: 0.000000025 shows as
    // 0.0000000250.
    m_strA0 = FormatString(L"%.10f", record.szdNiheA0);
    m_strA1 = FormatString(L"%.10f", record.szdNiheA1);
    m_strA2 = FormatString(L"%.10f", record.szdNiheA2);
    m_strA3 = FormatString(L"%.10f", record.szdNiheA3);
    m_strA4 = FormatString(L"%.10f", record.szdNiheA4);
    m_strA5 = FormatString(L"%.10f", record.szdNiheA5);
    m_strX0 = FormatString(L"%.10f", record.szdNiheX0);
    m_strY0 = FormatString(L"%.10f", record.szdNiheY0);
}
