/*
 * Sorts a start file's job path into unusable, existing or new by reading the file system, without
 * creating anything. The checks run from cheap to specific: the form of the path, then whether
 * something stands there, then the rules for a new job. Each rule that fails ends the judgement at
 * once.
 */
#include "common/StartJobPath.h"

#include "platform/DevicePath.h"
#include "platform/FileSystem.h"

#include <cwchar>

namespace {

CString WithoutTrailingBackslash(const CString &folder) {
    CString path = folder;
    path.TrimRight(L'\\');
    return path;
}

// True when the folder holds a job file of its own (a file "*<extension>").
bool HoldsJobFile(const CString &folder, const wchar_t *extension) {
    const std::wstring pattern = std::wstring(L"*") + extension;
    for (const platform::FolderEntry &entry : platform::ListFolder(folder))
        if (!entry.isFolder && platform::MatchFileName(pattern, entry.name.str()))
            return true;
    return false;
}

} // namespace

StartJobPath JudgeStartJobPath(const CString &path, const wchar_t *extension, const CString &jobsFolder) {
    if (!platform::UsableHandheldFilePath(path))
        return StartJobPath::Unusable;
    const int slash = path.ReverseFind(L'\\');
    const CString name = path.Mid(slash + 1);
    const int extensionLength = int(std::wcslen(extension));
    // The length test refuses a bare extension: ".ini" has 4 characters, not more than 4, so no
    // name is left.
    if (name.GetLength() <= extensionLength || name.Right(extensionLength).CompareNoCase(extension) != 0)
        return StartJobPath::Unusable;
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)
        return StartJobPath::Existing;
    // Not there: only a new job's file, named after its own folder, in a folder that is there.
    const CString jobFolder = path.Left(slash);
    const int parentSlash = jobFolder.ReverseFind(L'\\');
    if (parentSlash < 0)
        return StartJobPath::Unusable;
    const CString baseName = name.Left(name.GetLength() - extensionLength);
    // For "\Disk\Project\A1\A1.ini" the folder name and the base name are both "A1"; one changed
    // character in either makes them differ.
    if (jobFolder.Mid(parentSlash + 1).CompareNoCase(baseName) != 0)
        return StartJobPath::Unusable;
    const CString parent = jobFolder.Left(parentSlash);
    // The parent was cut before its backslash, so jobsFolder must lose its own for the two to
    // compare equal.
    const bool parentIsJobs = parent.CompareNoCase(WithoutTrailingBackslash(jobsFolder)) == 0;
    if (!parentIsJobs && !platform::FolderExists(parent))
        return StartJobPath::Unusable;
    if (HoldsJobFile(parent, extension))
        return StartJobPath::Unusable;
    // A missing job folder passes; a plain file of that name does not.
    if (GetFileAttributes(jobFolder) != INVALID_FILE_ATTRIBUTES &&
        (!platform::FolderExists(jobFolder) || HoldsJobFile(jobFolder, extension)))
        return StartJobPath::Unusable;
    return StartJobPath::New;
}
