/*
 * Finds a point by name among rows handed over by a library dialog and returns its row number in
 * m_nChosenRow. m_index keeps the rows, m_matches those that fit the last search, and the list box
 * shows the names of m_matches in the same order. The two functions at the end serve the caller:
 * one takes the snapshot of its list, the other selects the row that was found.
 */
#include "points/ui/CPointFindDlg.h"

#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CListCtrl.h"

BEGIN_MESSAGE_MAP(CPointFindDlg, CDialog)
ON_LBN_SELCHANGE(IDC_FIND_LIST, OnSelectName)
ON_BN_CLICKED(IDC_FIND_SEARCH, OnSearch)
END_MESSAGE_MAP()

CPointFindDlg::CPointFindDlg(UINT templateId, std::vector<CFindRow> rows, const wchar_t *numberFormat,
                             bool resetOnSearch, CWnd *parent)
    : CDialog(templateId, parent), m_index(std::move(rows)), m_numberFormat(numberFormat),
      m_bResetOnSearch(resetOnSearch) {}

void CPointFindDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_FIND_LIST, m_names);
    DDX_Text(dx, IDC_FIND_TEXT, m_strSearch);
}

BOOL CPointFindDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_matches = m_index.Rows();
    FillNames();
    return TRUE;
}

// The index in the list box is used as the index into m_matches, so the box must keep the order of
// insertion. Setting the selection from code sends no change message, hence the direct call of
// ShowMatch. Without a match, the fields and m_nChosenRow are left as they are.
void CPointFindDlg::FillNames() {
    m_names.ResetContent();
    for (const CFindRow &match : m_matches)
        m_names.AddString(match.point.name);
    if (m_matches.empty())
        return;
    m_names.SetCurSel(0);
    ShowMatch(0);
}

void CPointFindDlg::ShowMatch(int match) {
    const CFindRow &row = m_matches[std::size_t(match)];
    SetDlgItemText(IDC_FIND_X, FormatString(m_numberFormat, row.point.x));
    SetDlgItemText(IDC_FIND_Y, FormatString(m_numberFormat, row.point.y));
    SetDlgItemText(IDC_FIND_H, FormatString(m_numberFormat, row.point.h));
    SetDlgItemText(IDC_FIND_CODE, row.point.code);
    // This is the row in the caller's list, not the place among the matches: the first match may
    // well be row 7.
    m_nChosenRow = row.row;
}

void CPointFindDlg::OnSelectName() {
    const int match = m_names.GetCurSel();
    if (match >= 0 && match < int(m_matches.size()))
        ShowMatch(match);
}

void CPointFindDlg::OnSearch() {
    GetDlgItemText(IDC_FIND_TEXT, m_strSearch);
    // Matters when nothing is found: with the reset the caller sees -1, without it the row chosen
    // before the search remains. A search with matches chooses the first of them either way.
    if (m_bResetOnSearch)
        m_nChosenRow = -1;
    m_matches = m_index.Match(m_strSearch);
    FillNames();
}

// Expects name, three coordinates and code in five neighbouring columns: with firstColumn 1 the
// code is read from column 5. A coordinate text that is no number becomes 0.
std::vector<CFindRow> FindRowsOfList(const CListCtrl &list, int firstColumn) {
    std::vector<CFindRow> rows;
    const int count = list.GetItemCount();
    rows.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row) {
        CFindRow r;
        r.point.name = list.GetItemText(row, firstColumn);
        r.point.x = _wtof(list.GetItemText(row, firstColumn + 1));
        r.point.y = _wtof(list.GetItemText(row, firstColumn + 2));
        r.point.h = _wtof(list.GetItemText(row, firstColumn + 3));
        r.point.code = list.GetItemText(row, firstColumn + 4);
        r.row = row;
        rows.push_back(std::move(r));
    }
    return rows;
}

void SelectFoundRow(CListCtrl &list, int row) {
    list.SetFocus();
    // The old selection is cleared first, because the library takes the first selected row: with
    // row 2 still selected, a found row 7 would be passed over.
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0;
         item = list.GetNextItem(item, LVNI_SELECTED))
        list.SetItemState(item, 0, LVIS_SELECTED);
    list.SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.EnsureVisible(row, FALSE);
}
