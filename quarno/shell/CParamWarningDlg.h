// The modeless warnings about the job's parameters (central meridian, four-parameter scale): a text and
// the button "退出", which tells the owner that the surveyor has seen the warning and closes the window.
#pragma once

#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

#include <functional>

class CParamWarningDlg : public CDialog, public ParamWarningDlgIds {
public:
    CParamWarningDlg(std::function<void()> onAcknowledged) : m_onAcknowledged(std::move(onAcknowledged)) {}
    void OnOK() override;
    void OnCancel() override { OnOK(); }

private:
    std::function<void()> m_onAcknowledged;
};
