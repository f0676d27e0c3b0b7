// CSurveyPointEditDlg: "编辑测量点" (IDD 15244): a survey point's name, code and vertical antenna height (m),
// edited and handed back on OK.
#pragma once

#include "platform/ui/CDialog.h"
#include "points/ui/PointsResource.h"

class CSurveyPointEditDlg : public CDialog {
public:
    explicit CSurveyPointEditDlg(CWnd *parent = nullptr);

    CString m_strName;
    CString m_strCode;
    double m_dAntHeight = 0.0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};
