/*
 * Runs a wizard whose pages all exist as child windows from the start, with one visible at a time.
 * Moving only hides one page and shows another, so typed values stay in the controls until
 * TakeAllPages reads them. m_nCurrent ties the visible page to the state of the two buttons.
 */
#include "geodesy/ui/CWizardPagesDlg.h"

bool CWizardPagesDlg::AddPage(CDialog &page, UINT pageIdd) {
    if (PageCount() >= kMaxPages)
        return false;
    // Only the address is kept, so the page object must outlive its use by the wizard.
    m_pages.push_back({&page, pageIdd});
    return true;
}

CDialog *CWizardPagesDlg::Page(int index) const {
    return index >= 0 && index < PageCount() ? m_pages[std::size_t(index)].page : nullptr;
}

BOOL CWizardPagesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    const CRect place = PagePlace();
    for (int i = 0; i < PageCount(); ++i) {
        Page(i)->Create(m_pages[std::size_t(i)].idd, this);
        Page(i)->MoveWindow(place.left, place.top, place.Width(), place.Height());
        Page(i)->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
    m_nCurrent = 0;
    if (CWnd *previous = GetDlgItem(m_previousId))
        previous->EnableWindow(FALSE);
    return TRUE;
}

void CWizardPagesDlg::ShowPage(int index) {
    // Stepping past either end ends here, so OnNext and OnPrevious need no check of their own.
    if (index < 0 || index >= PageCount() || index == m_nCurrent)
        return;
    Page(m_nCurrent)->ShowWindow(SW_HIDE);
    Page(index)->ShowWindow(SW_SHOW);
    Page(index)->SetFocus();
    m_nCurrent = index;
    if (CWnd *previous = GetDlgItem(m_previousId))
        previous->EnableWindow(m_nCurrent > 0);
    // With three pages, index 2 disables the button, as 2 < 2 is false.
    if (CWnd *next = GetDlgItem(m_nextId))
        next->EnableWindow(m_nCurrent < PageCount() - 1);
}

void CWizardPagesDlg::OnNext() {
    ShowPage(m_nCurrent + 1);
}

void CWizardPagesDlg::OnPrevious() {
    ShowPage(m_nCurrent - 1);
}

bool CWizardPagesDlg::TakeAllPages() {
    for (int i = 0; i < PageCount(); ++i)
        if (!TakePage(i)) {
            // Pages before the refused one have already been taken into their fields.
            ShowPage(i);
            return false;
        }
    return true;
}

bool CWizardPagesDlg::TakePage(int index) {
    return Page(index)->UpdateData(TRUE) != FALSE;
}
