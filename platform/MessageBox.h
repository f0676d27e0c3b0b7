// The message-box service: every message box of the programs goes through one call, so tests can
// answer it and the window layer can show it.
//
//   int answer = platform::ShowMessageBox(L"确实要删除该项吗?", L"提示", MB_YESNO | MB_ICONQUESTION);
//   if (answer == IDYES) ...
//
// The service may be called from any thread (the receiver's reader thread shows messages too); a
// service that shows a real dialog hands the call to the user-interface thread itself. Without a
// window layer the default service writes the box to stderr and answers as if the box were dismissed:
// IDOK for MB_OK, IDCANCEL when there is a Cancel button, IDNO for MB_YESNO, IDABORT for
// MB_ABORTRETRYIGNORE, so that no unattended run confirms anything.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

// Buttons (MB_TYPEMASK)
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
// Icons (MB_ICONMASK)
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
// Default button (MB_DEFMASK)
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
// Modality and placement (accepted; the window layer decides what they do)
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Answers (also the standard dialog command ids)
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace platform {

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows text with caption; type combines one MB_ button set, one MB_ICON and flags. Returns the
    // ID of the button chosen.
    virtual int Show(const CString &text, const CString &caption, UINT type) = 0;
};

// Installs a service (not owned; nullptr goes back to the default). Returns the one it replaces.
MessageBoxService *SetMessageBoxService(MessageBoxService *service);
MessageBoxService &GetMessageBoxService();

// The answer the default service gives: the dismissing button of the set in type.
int DismissAnswer(UINT type);

// One message box through the current service.
int ShowMessageBox(const CString &text, const CString &caption, UINT type);

// The caption of AfxMessageBox: the running program's name (set at start, empty by default).
void SetAppMessageCaption(const CString &caption);
CString GetAppMessageCaption();

} // namespace platform

// The class library's message box: the program's name as caption.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The same with a text of the string table (an unknown id shows an empty text).
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);
