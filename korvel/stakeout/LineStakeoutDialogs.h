// The two small dialogs of the line stake-out screen: the settings "设置" (prompt band, tones, interval
// mileage, display switches, the number of stored points shown, the view mode) and the confirmation
// "线放样提示" that shows the line the screen is about to take as its next or previous line.
#pragma once

#include "korvel/geometry/StakeGuidance.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "platform/ui/CDialog.h"

class CLineStakeoutSettingsDlg : public CDialog, public LineStakeoutSettingsDlgIds {
public:
    explicit CLineStakeoutSettingsDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    double m_dMinPrompt = 0.0;
    double m_dMaxPrompt = 0.0;
    int m_nSoundPrompt = 0;
    int m_nIntMilPrompt = 0;
    double m_dIntMileage = 0.0;
    int m_nShowPlumb = 0;
    int m_nShowAllLayoutLine = 0;
    int m_nShowRecordLayoutPoint = 0;
    CString m_strCount;
    int m_nViewMode = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnShowRecorded();
    DECLARE_MESSAGE_MAP()

private:
    void EnableCount();
};

class CLineStakeoutPromptDlg : public CDialog, public LineStakeoutPromptDlgIds {
public:
    explicit CLineStakeoutPromptDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    // Fills the texts from the line (numbers in the default text form of doubles).
    void SetLine(const CStakeLine &line);

    CString m_strMessage;
    CString m_strStartName, m_strStartX, m_strStartY, m_strStartH, m_strStartCode;
    CString m_strEndName, m_strEndX, m_strEndY, m_strEndH, m_strEndCode;
    CString m_strMileage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

void RegisterLineStakeoutDialogs();
