// The two choices of the post-processing command: what it does (CPostProcModeDlg, "数据后处理模式") and,
// for the two generations, where the coordinate parameters come from (CParamSourceDlg, "参数选择").
// Both start on their first choice, fill the screen, and hand the choice out after OK.
#pragma once

#include "platform/ui/CDialog.h"

class CPostProcModeDlg : public CDialog {
public:
    static constexpr UINT IDD = 15240;
    static constexpr int IDC_CONVERT = 1140;  // "成果文件格式转换输出"
    static constexpr int IDC_TO_PLANE = 1141; // "生成成果文件(RTK->dat)"
    static constexpr int IDC_TO_RAW = 1142;   // "生成原始文件(dat->RTK)"
    enum Choice : int { kConvert = 0, kToPlane = 1, kToRaw = 2 };

    explicit CPostProcModeDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    int m_nChoice = kConvert;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

class CParamSourceDlg : public CDialog {
public:
    static constexpr UINT IDD = 15233;
    static constexpr UINT IDD_KORVEL = 15265;     // Korvel's build: "数据后处理--参数选择"
    static constexpr int IDC_CONTROL_FILE = 1096; // "使用控制点文件(*.cot)"
    static constexpr int IDC_PROJECT = 1499;      // "使用当前工程中的参数"
    enum Choice : int { kControlFile = 0, kProject = 1 };

    // Quarno's dialog; Korvel's with IDD_KORVEL.
    explicit CParamSourceDlg(CWnd *parent = nullptr, UINT templateId = IDD) : CDialog(templateId, parent) {}

    int m_nChoice = kControlFile;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// The dialog templates of this header. A program registers them once at start: Quarno both, Korvel its
// parameter choice.
void RegisterPostProcDialogs();
void RegisterKorvelPostProcDialogs();
