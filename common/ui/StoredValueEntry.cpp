#include "common/ui/StoredValueEntry.h"

#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWnd.h"

void DDV_StoredRange(CDataExchange *dx, double value, const ValueRange &range) {
    DDV_MinMaxDouble(dx, value, range.low, range.high);
}

bool AcceptTypedText(CWnd &dialog, int id, const wchar_t *refusal) {
    if (!refusal)
        return true;
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd *field = dialog.GetDlgItem(id))
        field->SetFocus();
    return false;
}
