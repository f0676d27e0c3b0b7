/*
 * Gives all the warning prompts one behaviour and builds their layouts with one local helper. A
 * tip centres itself and fills in its optional text on opening; confirming or cancelling it hides
 * the window and then runs the callback given at construction.
 */
#include "korvel/frame/CWarnTipDlgs.h"

#include "platform/ui/DialogTemplate.h"

CWarnTipDlg::CWarnTipDlg(UINT idd, std::function<void()> onOk, UINT textId, CString text)
    : CDialog(idd, nullptr), m_onOk(std::move(onOk)), m_textId(textId), m_text(std::move(text)) {}

BOOL CWarnTipDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_textId != 0)
        SetDlgItemText(int(m_textId), m_text);
    return TRUE;
}

// The base class's OnOK is not called: the tip is only hidden here, and its object has to stay
// alive until the callback has returned.
void CWarnTipDlg::OnOK() {
    ShowWindow(SW_HIDE);
    // The frame lets go of the tip; it is destroyed on the frame's next watch tick.
    if (m_onOk)
        m_onOk();
}

void RegisterWarnTipDialogs() {
    constexpr DWORD Tip = WS_POPUP | WS_CAPTION;
    // A tip with a second text gets a lower main text: 6 + 44 ends at 50, clear of the extra line
    // at 52 to 68 and the button at 72. Without one the main text may reach 62.
    auto tip = [](UINT id, const wchar_t *text, UINT extraId) {
        platform::DialogTemplate t{id, L"提示", 0, 0, 140, 90, Tip, L"System", 9, {}};
        t.controls.push_back({WC_STATIC, text, IDC_LABEL, 6, 6, 128, extraId ? 44 : 56, SS_CENTER});
        if (extraId)
            t.controls.push_back({WC_STATIC, L"", extraId, 6, 52, 128, 16, SS_CENTER});
        t.controls.push_back({WC_BUTTON, L"确定", IDOK, 45, 72, 50, 14, BS_DEFPUSHBUTTON});
        return t;
    };
    const platform::DialogTemplate dialogs[] = {
        tip(IDD_MERIDIAN_WARN, L"中央子午线设置错误\r\n请重新设置!", 0),
        tip(IDD_SCALE_WARN,
            L"四参数设置错误。\r\n四参数的比例参数应该在\r\n(0.95~1.05)之间\r\n请检查后重新设置!", 0),
        tip(IDD_ROTATION_WARN,
            L"七参数设置错误。\r\n七参数的三个旋转参数应该\r\n都是秒级(一般小于10秒)\r\n请检查后重新设置!",
            0),
        tip(IDD_BASE_MOVED_TIP, L"基准站坐标有改变!\r\n\r\n请检查是否需要重新校正", IDC_BASE_MOVED_TEXT),
        tip(IDD_BASE_ID_TIP,
            L"基准站ID号有改变!\r\n请检查是否收到了其它基准站的数据\r\n\r\n基准站坐标有改变!"
            L"\r\n请检查是否需要重新校正",
            IDC_BASE_ID_TEXT),
    };
    platform::DialogResources::Register(dialogs);
}
