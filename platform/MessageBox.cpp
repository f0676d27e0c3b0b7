/*
 * Routes message boxes to one replaceable service. Both AfxMessageBox forms add the shared caption
 * and end in ShowMessageBox, which asks GetMessageBoxService for the installed service or, when
 * none is set, the built-in one that prints to stderr. The service pointer is atomic and the
 * caption sits behind a mutex, so one thread may set them while others read.
 */
#include "platform/MessageBox.h"

#include "platform/StringTable.h"
#include "platform/Utf8.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

// Without a window layer: the box goes to stderr and is dismissed.
class DefaultMessageBoxService : public MessageBoxService {
public:
    int Show(const CString &text, const CString &caption, UINT type) override {
        const int answer = DismissAnswer(type);
        std::fprintf(stderr, "[message box] %s: %s (type 0x%X, answered %d)\n", ToUtf8(caption.str()).c_str(),
                     ToUtf8(text.str()).c_str(), type, answer);
        return answer;
    }
};

DefaultMessageBoxService g_default;
// The service is not owned here, and the atomic guards the pointer, not the object: a replaced
// service must outlive a Show call still running on another thread.
std::atomic<MessageBoxService *> g_service{nullptr};
std::mutex g_captionMutex;
CString g_caption;

} // namespace

MessageBoxService *SetMessageBoxService(MessageBoxService *service) {
    return g_service.exchange(service);
}

MessageBoxService &GetMessageBoxService() {
    MessageBoxService *service = g_service.load();
    return service ? *service : g_default;
}

int DismissAnswer(UINT type) {
    // The mask drops icon and flag bits: MB_YESNO | MB_ICONQUESTION is 0x24, which leaves 0x4 and
    // answers IDNO.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

int ShowMessageBox(const CString &text, const CString &caption, UINT type) {
    return GetMessageBoxService().Show(text, caption, type);
}

void SetAppMessageCaption(const CString &caption) {
    std::lock_guard lock(g_captionMutex);
    g_caption = caption;
}

CString GetAppMessageCaption() {
    std::lock_guard lock(g_captionMutex);
    return g_caption;
}

} // namespace platform

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    return platform::ShowMessageBox(CString(text), platform::GetAppMessageCaption(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    const wchar_t *text = platform::StringTable::Find(stringId);
    return AfxMessageBox(text ? text : L"", type, helpId);
}
