/*
 * Hands a colour and a bold flag to the dialog and back: the flag goes through the data exchange,
 * the colour is copied to and from the picker by hand.
 */
#include "quarno/shell/CInfoBarSetDlg.h"

void CInfoBarSetDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_COLOUR, m_picker);
    DDX_Check(dx, IDC_BOLD, m_bBold);
}

BOOL CInfoBarSetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The base initialisation binds the picker to its window, so the colour follows it.
    ShowColour(m_colour);
    return TRUE;
}

void CInfoBarSetDlg::OnOK() {
    m_colour = PickedColour();
    CDialog::OnOK();
}

COLORREF CInfoBarSetDlg::PickedColour() const {
    return m_picker.m_nSelectionMode == CColourPicker::SelectText ? m_picker.GetTextColour()
                                                                  : m_picker.GetBkColour();
}

void CInfoBarSetDlg::ShowColour(COLORREF colour) {
    if (m_picker.m_nSelectionMode == CColourPicker::SelectText)
        m_picker.SetTextColour(colour);
    else
        m_picker.SetBkColour(colour);
}
