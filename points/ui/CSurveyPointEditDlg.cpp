/*
 * Exchanges a survey point's name, code and antenna height with the dialog's fields and checks
 * them.
 */
#include "points/ui/CSurveyPointEditDlg.h"
#include "points/ui/PointNameEntry.h"

#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"

#include "platform/ui/CDataExchange.h"

CSurveyPointEditDlg::CSurveyPointEditDlg(CWnd *parent) : CDialog(IDD_SURVEY_POINT_EDIT, parent) {}

void CSurveyPointEditDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_EDIT_POINT_NAME, m_strName);
    DDV_PointName(dx, m_strName);
    DDX_Text(dx, IDC_EDIT_POINT_CODE, m_strCode);
    DDV_PointCode(dx, m_strCode);
    DDX_Text(dx, IDC_EDIT_POINT_ANT_HEIGHT, m_dAntHeight);
    // The antenna height the storage dialog takes, as the job keeps it.
    DDV_StoredRange(dx, m_dAntHeight, kAntennaHeightRange);
    // Comes last because it needs all three values already taken. The predicate also runs while
    // the fields are being filled, since the argument is computed in both directions.
    DDV_RecordFits(dx, IDC_EDIT_POINT_CODE,
                   !m_recordFits || m_recordFits(m_strName, m_strCode, m_dAntHeight));
}
