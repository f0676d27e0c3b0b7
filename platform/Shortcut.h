// Shortcut files (".lnk") in the handheld's text form: the character count of the target text, '#',
// then the target text, in code page 936 with no line end. For the target "\"\Program Files\a.exe\""
// the file holds 22#"\Program Files\a.exe". The target is kept as given, quotes included.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <string>
#include <string_view>

// Creates (or replaces) the shortcut at a handheld path; FALSE when it cannot be written.
BOOL SHCreateShortcut(LPCTSTR shortcutPath, LPCTSTR target);

// The target of a shortcut file; FALSE when it cannot be read or is not in the text form.
BOOL SHGetShortcutTarget(LPCTSTR shortcutPath, CString &target);

namespace platform {

// The text form alone, for files written elsewhere (the remote device API).
std::string ShortcutText(const CString &target);
bool ParseShortcutText(std::string_view text, CString &target);

} // namespace platform
