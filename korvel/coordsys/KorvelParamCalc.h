// Korvel's parameter computations from common points: the shared "计算四参数" and "计算七参数" with
// Korvel's column headers, its ".sev" reading (lines marked "1", as the ".fou" file is read) and layouts
// for the landscape screen. A solved four-parameter set is reviewed in Korvel's "设置四参数"
// (KorvelParamEntry.h) together with the calibration correction of the job's record.
#pragma once

#include "geodesy/ui/CCalcParamDlgs.h"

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

// Registers the landscape templates of the computations and their point pages.
void RegisterKorvelParamCalcDialogs();
