// CSlopeDlg (dialog 174): the modeless window of the slope tool. The view's taps name the top line and
// the bottom line of a slope (each a polyline or an arc); OK makes them a pair of slope lines of the chosen
// kind as one undo step. One at a time, reached through g_pSlopeDlg while it is open; closing deletes it.
#pragma once

#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

#include <functional>

class CQuarnoDoc;

class CSlopeDlg : public CDialog, public SlopeDlgIds {
public:
    // onClose runs when the window goes (OK or cancel).
    CSlopeDlg(CQuarnoDoc &doc, std::function<void()> onClose);

    // The picked lines: type 3 (polyline) or 5 (arc) and the index; type 0 for none.
    int m_nTopType = 0, m_nTopIndex = -1;
    int m_nBottomType = 0, m_nBottomIndex = -1;
    int m_nKind = 0; // 0 "自然斜坡", 1 "加固自然斜坡", 2 "自然陡崖", 3 "不规则楼梯"
    CString m_strInfo;

    // Opens the one slope window over parent with the prompt (an open one is closed first).
    static CSlopeDlg *Open(CQuarnoDoc &doc, CWnd *parent, const CString &prompt,
                           std::function<void()> onClose);
    // Shows new text in the information line.
    void SetInfo(const CString &text);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void MakeSlopeLines();
    void Finish();
    CQuarnoDoc &m_doc;
    std::function<void()> m_onClose;
};

// The open slope window, or null.
extern CSlopeDlg *g_pSlopeDlg;

void RegisterSlopeDialog();
