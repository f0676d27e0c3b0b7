/*
 * Checks a new job's name and folder path; an empty result means accepted, any other text is the
 * message to show.
 */
#include "common/NewJobName.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"

CString JobNameLengthProblem(const CString &name) {
    if (name.GetLength() <= kMaxJobNameLength)
        return CString();
    return FormatString(L"作业名称不能超过%d个字符,请重新输入!", kMaxJobNameLength);
}

CString JobNameCodePageProblem(const CString &name) {
    if (platform::FirstOutsideCodePage(name) == 0)
        return CString();
    return L"作业名称含有设置文件无法保存的字符,请重新输入!";
}

CString JobFolderPathProblem(const CString &path) {
    CString folder = path;
    // Trailing backslashes are dropped, but a lone one stays, so the root is still a path:
    // "\Jobs\" is looked up as "\Jobs".
    while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == L'\\')
        folder = folder.Left(folder.GetLength() - 1);
    if (folder.IsEmpty() || folder[0] != L'\\' || !platform::FolderExists(folder) ||
        platform::FirstOutsideCodePage(path) != 0)
        return kBadJobPathText;
    return CString();
}
