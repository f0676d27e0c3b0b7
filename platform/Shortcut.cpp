/*
 * Writes and reads shortcut files by joining whole-file access with a pair of text converters. The
 * converters touch no files, so they also serve text obtained elsewhere. A failed read or parse
 * leaves the caller's target unchanged.
 */
#include "platform/Shortcut.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"

BOOL SHCreateShortcut(LPCTSTR shortcutPath, LPCTSTR target) {
    if (!target)
        return FALSE;
    return platform::SaveFileAtomically(CString(shortcutPath ? shortcutPath : L""),
                                        platform::ShortcutText(CString(target)))
               ? TRUE
               : FALSE;
}

BOOL SHGetShortcutTarget(LPCTSTR shortcutPath, CString &target) {
    std::string bytes;
    if (!platform::ReadWholeFile(CString(shortcutPath ? shortcutPath : L""), bytes))
        return FALSE;
    return platform::ParseShortcutText(bytes, target) ? TRUE : FALSE;
}

namespace platform {

std::string ShortcutText(const CString &target) {
    // The count is taken before conversion, so two Chinese characters give "2#" followed by four
    // bytes.
    return std::to_string(target.GetLength()) + "#" + ToGbk(target);
}

bool ParseShortcutText(std::string_view text, CString &target) {
    // The first '#' ends the count, so the target may contain more of them.
    const std::size_t hash = text.find('#');
    if (hash == 0 || hash == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < hash; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    std::string_view rest = text.substr(hash + 1);
    // Some writers end the line; the line end is no part of the target.
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n' || rest.back() == '\0'))
        rest.remove_suffix(1);
    target = FromGbk(rest);
    return true;
}

} // namespace platform
