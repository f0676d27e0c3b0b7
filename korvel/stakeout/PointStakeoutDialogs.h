// The two small dialogs of the point stake-out screen: the settings "设置" (prompt distances, tone,
// display switches, the number of recorded points shown, the view mode) and the confirmation "点放样提示"
// that shows the point the screen is about to take as its next or previous target.
#pragma once

#include "korvel/res/KorvelStakeoutResource.h"
#include "platform/ui/CDialog.h"

class CPointStakeoutSettingsDlg : public CDialog, public PointStakeoutSettingsDlgIds {
public:
    explicit CPointStakeoutSettingsDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    int m_nShowAllLayoutPoint = 0;
    int m_nShowRecordLayoutPoint = 0;
    int m_nSoundPrompt = 0;
    double m_dMaxLayoutPrompt = 0.0;
    double m_dMinLayoutPrompt = 0.0;
    CString m_strCount;
    int m_nViewMode = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnShowRecorded();
    void OnViewMode();
    DECLARE_MESSAGE_MAP()

private:
    void EnableCount();
};

class CPointStakeoutPromptDlg : public CDialog, public PointStakeoutPromptDlgIds {
public:
    explicit CPointStakeoutPromptDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strCode, m_strH, m_strX, m_strY, m_strName, m_strMessage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// The message for prompt distances the settings refuse (either below 0, or the largest below the
// smallest), or null when they are accepted (equal values are).
const wchar_t *PromptDistancesMessage(double minimum, double maximum);
// Reports refused prompt distances and puts the focus on the minimum edit; then refuses a distance beyond
// what the settings file takes back (stakesetting::kPromptDistance) with the range's message, the focus on
// its edit. True when they are accepted.
bool CheckPromptDistances(CDialog &dialog, int minimumEdit, int maximumEdit, double minimum, double maximum);

// The text of the count box: "全部" for all (-1), else the number.
CString RecordedCountText(int count);
// The count of a typed text: -1 for "全部", else its leading number (0 without one).
int RecordedCountOfText(const CString &text);

void RegisterPointStakeoutDialogs();
