// CParamSourceDlg: "数据后处理--参数选择" (IDD 15265): whether post-processing takes its parameters from a
// control-point file (0, the default) or from the job (1). Korvel's own form, in Korvel's namespace: the
// shared dialog library beside it in the program has a class of this name too (geodesy/ui).
#pragma once

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

namespace korvel {

class CParamSourceDlg : public CDialog {
public:
    explicit CParamSourceDlg(CWnd *parent = nullptr);
    int m_nChoice = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

} // namespace korvel

void RegisterParamSourceDialog();
