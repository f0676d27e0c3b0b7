// The about box: the program icon, the program's name and OK.
#pragma once

#include "platform/ui/CDialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd *parent = nullptr);
    BOOL OnInitDialog() override;
};
