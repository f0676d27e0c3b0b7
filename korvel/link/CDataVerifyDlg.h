// CDataVerifyDlg: "数据验证" (IDD 164). The surveyor checks a fixed RTK solution: the fixed position is
// taken ("前"), the receiver is told to drop its RTK solution (验证), and once it has fixed again the
// position is taken a second time ("后"); Dx, Dy, Dh show the differences. The live position and its
// quality show at every epoch (WM_VERIFY_POSITION from the main frame). "后" is refused until "前" is
// taken, so a difference is never computed against nothing.
#pragma once

#include "platform/ui/CDialog.h"
#include "points/CReceiverState.h"

class CCommPort;

class CDataVerifyDlg : public CDialog {
public:
    // port: the receiver port the reset goes out on (none: nothing is sent).
    explicit CDataVerifyDlg(CCommPort *port, CWnd *parent = nullptr);

    CReceiverState m_state;
    CString m_strLiveX, m_strLiveY, m_strLiveH, m_strTime, m_strStatus, m_strPdop, m_strRmsh, m_strRmsv;
    CString m_strBeforeX, m_strBeforeY, m_strBeforeH;
    CString m_strAfterX, m_strAfterY, m_strAfterH;
    CString m_strDx, m_strDy, m_strDh;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    LRESULT OnVerifyPosition(WPARAM state, LPARAM);
    void OnGetBefore();
    void OnGetAfter();
    void OnVerify();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowLiveValues();
    bool Fixed(const wchar_t *refusal) const;

    CCommPort *m_pPort;
};

void RegisterDataVerifyDialog();
