/*
 * Shows a calculator's report line by line and stores its result point on request. The calculator
 * fills the public members and then calls ShowReport, which may run before the window exists,
 * since OnInitDialog calls it again. OnStoreResult refuses until there is a result with a name,
 * then appends one row to the job's library and one to the result file.
 */
#include "calc/ui/CCogoResultPage.h"

#include "calc/CalcReports.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "points/PointStoreTexts.h"

BEGIN_MESSAGE_MAP(CCogoResultPage, CDialog)
ON_BN_CLICKED(CCogoResultPage::IDC_STORE, OnStoreResult)
END_MESSAGE_MAP()

CCogoResultPage::CCogoResultPage(ICoordToolHost &host, const CalcFlavour &flavour, CWnd *parent)
    : CDialog(IDD, parent), m_host(host), m_flavour(flavour) {}

void CCogoResultPage::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_STORE, m_btnStore);
    for (int i = 0; i < kLineCount; ++i)
        DDX_Text(dx, kLineIds[i], m_strLines[i]);
}

BOOL CCogoResultPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // The base call attaches m_btnStore through DoDataExchange, so it has to come first.
    m_btnStore.ShowWindow(m_bShowStore ? SW_SHOW : SW_HIDE);
    ShowReport();
    return TRUE;
}

void CCogoResultPage::ShowReport() {
    if (m_bHasResult) {
        int start = 0;
        for (int i = 0; i < kLineCount; ++i) {
            // A start of -1 means the report is used up: a report of two lines fills entries 0 and
            // 1, and the rest are emptied. Text beyond the last entry is not shown.
            if (start < 0) {
                m_strLines[i].Empty();
                continue;
            }
            const int end = m_strReport.Find(L'\n', start);
            m_strLines[i] = end < 0 ? m_strReport.Mid(start) : m_strReport.Mid(start, end - start);
            start = end < 0 ? -1 : end + 1;
        }
    } else {
        // The prompt alone: no line of an earlier report stays under it.
        m_strLines[0] = m_flavour.noResult;
        for (int i = 1; i < kLineCount; ++i)
            m_strLines[i].Empty();
    }
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

void CCogoResultPage::OnStoreResult() {
    if (!m_bHasResult) {
        AfxMessageBox(m_flavour.computeFirst);
        return;
    }
    // A point is found by its name: none is stored without one.
    if (CString(m_ptResult.name).Trim().IsEmpty()) {
        AfxMessageBox(storetext::kEmptyName, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CString library = JobLibraryPath(m_host.GetJobFolder(), m_host.GetIniFileName());
    const CString result = m_host.GetResultFolder() + m_flavour.resultFile;
    if (AppendResultRows(library, LibraryRow(m_ptResult), result, ResultRow(m_ptResult)))
        AfxMessageBox(m_flavour.saved);
    else if (m_flavour.storeFailed)
        AfxMessageBox(m_flavour.storeFailed, MB_OK | MB_ICONWARNING);
}
