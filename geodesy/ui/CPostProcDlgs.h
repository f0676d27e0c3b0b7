// The two choices of the post-processing command: what it does (CPostProcModeDlg, "数据后处理模式") and,
// for the two generations, where the coordinate parameters come from (CParamSourceDlg, "参数选择").
// Both start on their first choice, fill the screen, and hand the choice out after OK.
#pragma once

#include "geodesy/ui/GeodesyResource.h"
#include "platform/ui/CDialog.h"

class CPostProcModeDlg : public CDialog, public PostProcModeDlgIds {
public:
    enum Choice : int { kConvert = 0, kToPlane = 1, kToRaw = 2 };

    explicit CPostProcModeDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    int m_nChoice = kConvert;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

class CParamSourceDlg : public CDialog, public ParamSourceDlgIds {
public:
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
