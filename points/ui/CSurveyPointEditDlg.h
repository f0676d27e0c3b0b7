// CSurveyPointEditDlg: "编辑测量点" (IDD 15244): a survey point's name, code and vertical antenna height (m),
// edited and handed back on OK.
#pragma once

#include "platform/ui/CDialog.h"

#include "points/ui/PointsResource.h"
#include <functional>

class CSurveyPointEditDlg : public CDialog {
public:
    explicit CSurveyPointEditDlg(CWnd *parent = nullptr);

    CString m_strName;
    CString m_strCode;
    double m_dAntHeight = 0.0;
    // Whether the point's record with the typed name, code and antenna height fits its file's line; a
    // record that would not is refused where it is typed. Unset: every record fits.
    std::function<bool(const CString &name, const CString &code, double antennaHeight)> m_recordFits;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};
