/*
 * Picks between two caller-supplied texts by whether something exists at the path now.
 */
#include "common/SaveFailedText.h"

#include "platform/FileSystem.h"

const wchar_t *SaveFailedText(const CString &path, const wchar_t *createText, const wchar_t *writeText) {
    return platform::FileExists(path) ? writeText : createText;
}
