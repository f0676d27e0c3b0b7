#include "points/ui/PointNameEntry.h"

#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "points/PointStoreTexts.h"

void DDV_PointName(CDataExchange *dx, const CString &name) {
    if (!dx->m_bSaveAndValidate || name.Find(L'[') < 0)
        return;
    AfxMessageBox(storetext::kBracketInName, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}
