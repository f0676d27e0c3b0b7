// The modeless warnings about the job's parameters (central meridian, four-parameter scale): a text and
// the button "退出", which tells the owner that the surveyor has seen the warning and closes the window.
#pragma once

#include "platform/ui/CDialog.h"

#include <functional>

class CParamWarningDlg : public CDialog {
public:
    static constexpr UINT IDD_MERIDIAN = 197;
    static constexpr UINT IDD_SCALE = 15190;

    CParamWarningDlg(std::function<void()> onAcknowledged) : m_onAcknowledged(std::move(onAcknowledged)) {}
    void OnOK() override;
    void OnCancel() override { OnOK(); }

private:
    std::function<void()> m_onAcknowledged;
};
