// CRadioDlg: "电台设置" (IDD 137), the radio module's channel. Each action hands the frame's module
// protocol a fresh queue (pass-through, the action, back to the receiver) in module mode 2 with this
// dialog as the radio window, and waits, with the list and buttons disabled, for WM_RADIO_REPLY. Leaving
// the dialog (退出 or Escape) drops whatever is still queued and leaves module mode.
#pragma once

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

class CMainFrame;

class CRadioDlg : public CDialog {
public:
    CRadioDlg(CMainFrame &frame, CWnd *parent = nullptr);

    int m_nChannel = -1; // index of the list: 0 the empty item, 1..8 the channels
    CString m_strStatus;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnRead();
    void OnTurn();
    void OnAutoSearch();
    void OnStopSearch();
    LRESULT OnRadioReply(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Starts an action: pass-through, the queued command (by queue), back; progress text; controls off.
    void Start(void (CRadioDlg::*queue)(), const wchar_t *progress);
    void QueueRead();
    void QueueTurn();
    void QueueAutoSearch();
    void QueueStopSearch();
    void EnableControls(BOOL enable);
    CMainFrame &m_frame;
};

void RegisterRadioDialog();
