// CPointFilterDlg: "过滤设置" (IDD 15271), the point kinds the coordinate library lists. The opener sets the
// five switches (0 or 1) before showing it and reads them after OK; it closes with its OK
// (the handheld's caption OK, here a button under the switches).
#pragma once

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

class CPointFilterDlg : public CDialog {
public:
    explicit CPointFilterDlg(CWnd *parent = nullptr);

    int m_bTerrain = 0;
    int m_bInput = 0;
    int m_bValid = 0;
    int m_bSideStake = 0;
    int m_bReference = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

void RegisterPointFilterDialog();
