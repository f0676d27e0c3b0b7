/*
 * Opens the plain-point and construction dialogs with an eight-zero code and adds the construction
 * point's three fields to the frame's exchange.
 */
#include "korvel/record/CPlainPointStoreDlg.h"

#include "korvel/record/RecordEntry.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDataExchange.h"

CPlainPointStoreDlg::CPlainPointStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_PLAIN_POINT_STORE, parent) {
    m_strCode = L"00000000";
}

void CPlainPointStoreDlg::OnOpening() {
    // Runs before the frame's UpdateData(FALSE), so the copied name is what the code field first
    // shows.
    if (Param().nCodeSaveType == 1)
        m_strCode = m_strName;
}

CConstructionStoreDlg::CConstructionStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_CONSTRUCTION_STORE, parent) {
    m_strCode = L"00000000";
}

void CConstructionStoreDlg::DoDataExchange(CDataExchange *dx) {
    // The frame's fields go first, antenna check included.
    CStoreFrameDlg::DoDataExchange(dx);
    DDX_RecordNumber(dx, IDC_STORE_DISTANCE, m_strDistance, recordnumber::kOffsetDistance);
    DDX_RecordNumber(dx, IDC_STORE_HEIGHT_DIFF, m_strHeightDiff, recordnumber::kHeightDiff);
    DDX_Text(dx, IDC_STORE_STAKE_NAME, m_strStakeName);
}
