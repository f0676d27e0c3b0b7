// Korvel's application object. InitInstance is the program's start: one Korvel per device root, the
// document template (document, main frame, main form), the job's settings files and folders, the main
// window shown with the point file in its title, and the receiver started.
#pragma once

#include "platform/ui/CWinApp.h"

class CKorvelApp : public CWinApp {
public:
    CKorvelApp();
    BOOL InitInstance() override;

    void OnAppAbout();

protected:
    DECLARE_MESSAGE_MAP()
};
