// The feature-code combo box of the main frame's command bar, taken over by the map view: it lists the
// names of the current code table (point or line codes, g_nCodeListKind) in table order, and choosing an
// entry makes that code current and moves it to the front of its table.
#pragma once

#include "platform/ui/CComboBox.h"

class CCodeComboBox : public CComboBox {
public:
    // Rebuilds the list from the current table and selects the current code, which g_curCode takes. An
    // index beyond the table (the table shrank) starts again at its first record; an empty table leaves
    // the box empty and g_curCode as it was.
    void Fill();
    // Makes the selected entry (the first when none) current and moves it to the front of its table;
    // false when it already was the current one.
    BOOL PromoteSelection();
    // The surveyor's choice: PromoteSelection, and Fill when the table changed.
    void OnSelChange();
};
