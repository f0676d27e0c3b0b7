/*
 * Turns a call into one text, hands it to the installed service, or to DesktopOpen when none is
 * set, and maps the answer to a shell code. Only the verb is judged before that; a null file
 * becomes an empty text. The installed service is shared state, read and replaced under g_lock.
 */
#include "platform/ui/ShellExecute.h"

#include "platform/Utf8.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <mutex>

namespace {

bool DesktopOpen(const CString &text) {
    const QString name = QString::fromStdString(platform::ToUtf8(text.str()));
    if (name.isEmpty())
        return false;
    // Tried before the address reading, so an existing file whose name looks like an address opens
    // as a file.
    if (QFileInfo::exists(name))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()));
    const QUrl url(name, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "file"))
        return false;
    return QDesktopServices::openUrl(url);
}

std::mutex g_lock;
platform::ShellOpenService g_service;

} // namespace

std::intptr_t ShellExecute(HWND, LPCTSTR verb, LPCTSTR file, LPCTSTR, LPCTSTR, int) {
    if (verb && CString(verb).CompareNoCase(L"open") != 0)
        return SE_ERR_NOASSOC;
    platform::ShellOpenService service;
    {
        // Held only for the copy, so a service may itself call SetShellOpenService without
        // deadlock.
        std::lock_guard<std::mutex> guard(g_lock);
        service = g_service;
    }
    const CString text = file ? CString(file) : CString();
    const bool opened = service ? service(text) : DesktopOpen(text);
    return opened ? SE_OPENED : SE_ERR_FNF;
}

namespace platform {

ShellOpenService SetShellOpenService(ShellOpenService service) {
    std::lock_guard<std::mutex> guard(g_lock);
    ShellOpenService old = std::move(g_service);
    g_service = std::move(service);
    return old;
}

} // namespace platform
