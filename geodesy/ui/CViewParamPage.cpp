/*
 * Opens a view page: the derived page's FillTexts sets the strings, then UpdateData(FALSE) shows
 * them.
 */
#include "geodesy/ui/CViewParamPage.h"

#include "geodesy/ui/ParamToolTexts.h"

CString CViewParamPage::SwitchText(int value) {
    return value != 0 ? paramtext::kUsed : paramtext::kNotUsed;
}

BOOL CViewParamPage::OnInitDialog() {
    CDialog::OnInitDialog();
    FillTexts(m_record);
    UpdateData(FALSE);
    return TRUE;
}
