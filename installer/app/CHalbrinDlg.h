// Halbrin's main dialog: a picture, the status line, the progress bar and the buttons "安装" (install)
// and "退出" (exit). Install starts the worker (InstallThread.h); a one-second timer shows its progress.
// The window opens and closes with its animations (CWindowEffect, DrawZoomRect).
#pragma once

#include "common/ui/CColourLabel.h"
#include "installer/controls/CTextProgressCtrl.h"
#include "installer/controls/CWindowEffect.h"
#include "installer/controls/CXPButton.h"
#include "platform/CThread.h"
#include "platform/ui/CDialog.h"

class CHalbrinDlg : public CDialog {
public:
    explicit CHalbrinDlg(CWnd *parent = nullptr);
    ~CHalbrinDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    // Stops a running install, plays the closing animation and destroys the window.
    BOOL DestroyWindow() override;

    CColourLabel m_StatusLabel;
    CColourLabel m_CaptionLabel;
    CXPButton m_btnExit;
    CXPButton m_btnInstall;
    CTextProgressCtrl m_Progress;
    HICON m_hIcon;
    CWindowEffect m_Effect;

protected:
    void OnSysCommand(UINT id);
    void OnExit();
    void OnInstall();
    void OnTimer(UINT_PTR id);
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnSysCommandMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnInstallFailed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void StopWorker();
    // The opening animation over the window on the screen.
    void PlayOpening();
    CThread m_worker;
    BOOL m_bClosing = FALSE;
};
