/*
 * Splits one text at its line feeds and shows the pieces in static controls, in order.
 */
#include "receiver/ui/CInfoReceiverPage.h"

BOOL CInfoReceiverPage::OnInitDialog() {
    CDialog::OnInitDialog();
    int line = 0, start = 0;
    while (line < kLines) {
        const int end = m_strText.Find(L'\n', start);
        m_lines[line++] = end < 0 ? m_strText.Mid(start) : m_strText.Mid(start, end - start);
        if (end < 0)
            break;
        start = end + 1;
    }
    // A text with fewer lines than controls leaves the rest blank: two lines fill two controls and
    // empty the others.
    while (line < kLines)
        m_lines[line++].Empty();
    UpdateData(FALSE);
    return TRUE;
}

void CInfoReceiverPage::DoDataExchange(CDataExchange *dx) {
    for (int i = 0; i < kLines; ++i)
        DDX_Text(dx, int(kInfoReceiverLineIds[i]), m_lines[i]);
}
