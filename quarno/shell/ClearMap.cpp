/*
 * A confirmation guards the deletion: any result of the box other than IDYES returns before the
 * document is touched.
 */
#include "quarno/shell/ClearMap.h"

#include "platform/MessageBox.h"
#include "quarno/shell/CQuarnoDoc.h"

bool ClearMapOnRequest(CQuarnoDoc &doc) {
    if (platform::ShowMessageBox(L"图形信息将全部清除,当前操作不可恢复，是否确认?", L"信息提示",
                                 MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return false;
    doc.DeleteContents();
    doc.SetModifiedFlag(TRUE);
    return true;
}
