// The five parameter warning tips: small modeless prompts captioned "提示" with a fixed text and "确定",
// shown by the main frame's watch timer while the program keeps running: central meridian, four-parameter
// scale, seven-parameter rotations, base station moved, base station identifier changed. Confirming a tip
// tells the frame (which sets or clears its flag) and closes the tip.
#pragma once

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

#include <functional>

class CWarnTipDlg : public CDialog {
public:
    // onOk runs when the surveyor confirms; textId (0: none) receives text when the tip opens.
    CWarnTipDlg(UINT idd, std::function<void()> onOk, UINT textId = 0, CString text = CString());

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { OnOK(); }

private:
    std::function<void()> m_onOk;
    UINT m_textId;
    CString m_text;
};

class CMeridianWarnDlg : public CWarnTipDlg {
public:
    explicit CMeridianWarnDlg(std::function<void()> onOk) : CWarnTipDlg(IDD_MERIDIAN_WARN, std::move(onOk)) {}
};
class CScaleWarnDlg : public CWarnTipDlg {
public:
    explicit CScaleWarnDlg(std::function<void()> onOk) : CWarnTipDlg(IDD_SCALE_WARN, std::move(onOk)) {}
};
class CRotationWarnDlg : public CWarnTipDlg {
public:
    explicit CRotationWarnDlg(std::function<void()> onOk) : CWarnTipDlg(IDD_ROTATION_WARN, std::move(onOk)) {}
};
class CBaseMovedTipDlg : public CWarnTipDlg {
public:
    CBaseMovedTipDlg(std::function<void()> onOk, CString text)
        : CWarnTipDlg(IDD_BASE_MOVED_TIP, std::move(onOk), IDC_BASE_MOVED_TEXT, std::move(text)) {}
};
class CBaseIdTipDlg : public CWarnTipDlg {
public:
    CBaseIdTipDlg(std::function<void()> onOk, CString text)
        : CWarnTipDlg(IDD_BASE_ID_TIP, std::move(onOk), IDC_BASE_ID_TEXT, std::move(text)) {}
};

void RegisterWarnTipDialogs();
