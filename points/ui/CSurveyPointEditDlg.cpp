#include "points/ui/CSurveyPointEditDlg.h"
#include "points/ui/PointNameEntry.h"

#include "platform/ui/CDataExchange.h"

CSurveyPointEditDlg::CSurveyPointEditDlg(CWnd *parent) : CDialog(IDD_SURVEY_POINT_EDIT, parent) {}

void CSurveyPointEditDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_EDIT_POINT_NAME, m_strName);
    DDV_PointName(dx, m_strName);
    DDX_Text(dx, IDC_EDIT_POINT_CODE, m_strCode);
    DDV_PointCode(dx, m_strCode);
    DDX_Text(dx, IDC_EDIT_POINT_ANT_HEIGHT, m_dAntHeight);
}
