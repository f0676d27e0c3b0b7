/*
 * Mirrors the current code table in a combo box and its current record in g_curCode. A choice
 * reorders the table first, and the box is then rebuilt from it.
 */
#include "quarno/view/CCodeComboBox.h"

#include "quarno/view/CurrentCode.h"

void CCodeComboBox::Fill() {
    ResetContent();
    const FeatureCodeTable &table = CurrentCodeTable();
    // Held by reference, so the reset below also corrects the shared index.
    int &index = CurrentCodeIndex();
    if (table.empty())
        return;
    if (index < 0 || std::size_t(index) >= table.size())
        index = 0;
    g_curCode = table[std::size_t(index)];
    for (const FeatureCodeRecord &record : table)
        AddString(record.GetName());
    SetCurSel(index);
}

BOOL CCodeComboBox::PromoteSelection() {
    const int selected = GetCurSel();
    return PromoteCodeRecord(CurrentCodeTable(), selected == CB_ERR ? 0 : selected, CurrentCodeIndex(),
                             g_curCode)
               ? TRUE
               : FALSE;
}

void CCodeComboBox::OnSelChange() {
    if (PromoteSelection())
        Fill();
}
