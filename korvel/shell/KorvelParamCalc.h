// Korvel's parameter computations from common points: the shared "计算四参数" and "计算七参数" with
// Korvel's column headers, its ".sev" reading (lines marked "1", as the ".fou" file is read) and layouts
// for the landscape screen; and Korvel's "设置四参数" (147), in which a solved or typed four-parameter set
// is reviewed together with the calibration correction of the job's record.
#pragma once

#include "geodesy/ui/CCalcParamDlgs.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "korvel/shell/KorvelCoordSysParam.h"

class CKorvelCalcFourParamDlg : public CCalcFourParamDlg {
public:
    explicit CKorvelCalcFourParamDlg(ICoordToolHost &host, CWnd *parent = nullptr);
};

class CKorvelCalcSevenParamDlg : public CCalcSevenParamDlg {
public:
    explicit CKorvelCalcSevenParamDlg(ICoordToolHost &host, CWnd *parent = nullptr);

protected:
    BOOL ReadFile(const CString &path, geodesy::PairFileContent &content) const override;
};

// "设置四参数" in Korvel's build: the four parameters as plain numbers (rotation dd.mmssssss) and the
// correction x, y, h of the record, always editable. After OK Entry() and the corrections hold what was
// typed.
class CKorvelSetFourParamDlg : public CSetFourParamDlg {
public:
    explicit CKorvelSetFourParamDlg(const korvel::CCoordSysParam &record, CWnd *parent = nullptr);

    double m_dCorrectionX = 0.0, m_dCorrectionY = 0.0, m_dCorrectionH = 0.0; // metres

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnKorvelEnable();
    DECLARE_MESSAGE_MAP()

private:
    void EnableFourParamEdits();
};

// Registers the landscape templates of the computations, their point pages and of dialog 147.
void RegisterKorvelParamCalcDialogs();
