// Halbrin's application object: shows the installer's dialog and ends when it closes.
#pragma once

#include "platform/ui/CWinApp.h"

class CHalbrinApp : public CWinApp {
public:
    CHalbrinApp();
    BOOL InitInstance() override;
};

extern CHalbrinApp theInstallerApp;
