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

void DDV_RequiredPointName(CDataExchange *dx, const CString &name) {
    CString trimmed = name;
    trimmed.Trim();
    if (!dx->m_bSaveAndValidate || !trimmed.IsEmpty())
        return;
    AfxMessageBox(storetext::kEmptyName, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

void DDV_CoordinateText(CDataExchange *dx, int id) {
    if (!dx->m_bSaveAndValidate)
        return;
    double value = 0.0;
    DDX_Text(dx, id, value);
}
