// Quarno's application object. InitInstance is the program's start: single instance per device root,
// the splash flag of the command line, the document template (document, main frame, map view) and the
// first document, the device's locale, and the main window shown. The job's settings files, the bars'
// layout and the receiver link come with the rest of the start-up.
#pragma once

#include "platform/ui/CWinApp.h"

class CQuarnoApp : public CWinApp {
public:
    CQuarnoApp();
    BOOL InitInstance() override;

    // The program folder on the device (ends in a backslash).
    static const wchar_t *ProgramFolder();
    // The locale the program makes the device's (Chinese, PRC).
    static constexpr DWORD ProgramLocale = 2052;

    void OnAppAbout();
    void OnFileOpen() override;

protected:
    DECLARE_MESSAGE_MAP()
};
