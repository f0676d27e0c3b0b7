/*
 * Lets the user move codes between a library list and a work list, one layer and one kind of code
 * at a time. The buttons change only the working copy chosen by m_bLineSymbol, then rebuild the
 * lists from the tables, so the list boxes never hold data of their own. That flag follows the
 * check box only when UpdateData reads it, which FillLayerCombo does; it must therefore run before
 * FillLists after a change of kind.
 */
#include "quarno/view/CSymbolSetDlg.h"

#include "platform/ui/CDataExchange.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/SymbolSetLists.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CSymbolSetDlg, CDialog)
ON_BN_CLICKED(IDC_LINE_SYMBOL, OnLineSymbol)
ON_CBN_SELCHANGE(IDC_LAYER, OnLayerChange)
ON_BN_CLICKED(IDC_ADD_ALL, OnAddAll)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_REMOVE_ALL, OnRemoveAll)
END_MESSAGE_MAP()

void CSymbolSetDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LAYER, m_layerCombo);
    DDX_Control(dx, IDC_LIBRARY_LIST, m_libraryList);
    DDX_Control(dx, IDC_WORK_LIST, m_workList);
    DDX_Check(dx, IDC_LINE_SYMBOL, m_bLineSymbol);
}

// The flag is set before the base call, which transfers it to the check box. The first fill finds
// no selected entry to keep, so entry 0 is chosen before FillLists asks for the layer.
BOOL CSymbolSetDlg::OnInitDialog() {
    m_bLineSymbol = g_nCodeListKind == kPointCodeList ? 0 : 1;
    CopyCodeTable(m_pointWork, g_pointCodes);
    CopyCodeTable(m_lineWork, g_lineCodes);
    CDialog::OnInitDialog();
    FillLayerCombo();
    m_layerCombo.SetCurSel(0);
    FillLists();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CSymbolSetDlg::OnOK() {
    CopyCodeTable(g_pointCodes, m_pointWork);
    CopyCodeTable(g_lineCodes, m_lineWork);
    CDialog::OnOK();
}

const FeatureCodeTable &CSymbolSetDlg::Library() const {
    return LineCodes() ? g_workLineCodes : g_workPointCodes;
}

// The same combo entry can mean different layers for point and line codes, so the kind is passed
// along with the position.
int CSymbolSetDlg::SelectedLayer() const {
    return SymbolLayerOfEntry(m_layerCombo.GetCurSel(), LineCodes());
}

void CSymbolSetDlg::FillLayerCombo() {
    UpdateData(TRUE);
    // The entry is kept by position, not by name: both kinds list kSymbolLayerEntries entries, so
    // the number stays valid when the kind changes.
    const int selected = m_layerCombo.GetCurSel();
    m_layerCombo.ResetContent();
    for (int entry = 0; entry < kSymbolLayerEntries; ++entry)
        m_layerCombo.AddString(SymbolLayerEntryName(entry, LineCodes()));
    m_layerCombo.SetCurSel(selected);
}

void CSymbolSetDlg::FillLists() {
    const int layer = SelectedLayer();
    m_workList.ResetContent();
    for (const CString &name : WorkCodeNames(Work(), layer))
        m_workList.AddString(name);
    m_libraryList.ResetContent();
    for (const CString &name : LibraryCodeNames(Work(), Library(), layer))
        m_libraryList.AddString(name);
}

std::vector<CString> CSymbolSetDlg::SelectedTexts(const CListBox &list) {
    // A list box reports errors as a negative count, which is treated as no selection. The second
    // resize keeps only the line numbers really delivered.
    std::vector<int> lines(std::size_t(std::max(list.GetSelCount(), 0)));
    if (!lines.empty())
        lines.resize(std::size_t(std::max(list.GetSelItems(int(lines.size()), lines.data()), 0)));
    std::vector<CString> texts;
    for (int line : lines) {
        CString text;
        list.GetText(line, text);
        texts.push_back(text);
    }
    return texts;
}

void CSymbolSetDlg::Moved() {
    FillLayerCombo();
    FillLists();
    m_bChanged = TRUE;
}

void CSymbolSetDlg::OnLineSymbol() {
    FillLayerCombo();
    FillLists();
}

void CSymbolSetDlg::OnLayerChange() {
    FillLists();
}

void CSymbolSetDlg::OnAddAll() {
    AddLibraryCodes(Work(), Library(), SelectedLayer());
    Moved();
}

void CSymbolSetDlg::OnAdd() {
    // The texts are copied out before the first change, and the lists are refilled only after the
    // loop, so the selection cannot shift in between.
    for (const CString &name : SelectedTexts(m_libraryList))
        AddLibraryCodes(Work(), Library(), SelectedLayer(), &name);
    Moved();
}

void CSymbolSetDlg::OnRemove() {
    for (const CString &name : SelectedTexts(m_workList))
        RemoveWorkCode(Work(), SelectedLayer(), name);
    Moved();
}

void CSymbolSetDlg::OnRemoveAll() {
    RemoveWorkLayer(Work(), SelectedLayer());
    Moved();
}
