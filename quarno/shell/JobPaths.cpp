/*
 * Judges job names and paths before they are used for a job's files. The name checks work on the
 * text alone and return a message, empty when nothing is wrong. The folder checks first resolve
 * both paths on the host's file system, so that different spellings of one place compare equal. A
 * path that cannot be resolved counts as neither inside a folder nor the same as another.
 */
#include "quarno/shell/JobPaths.h"

#include "platform/DevicePath.h"
#include "platform/FileSystem.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t *kEmptyName = L"请输入作业名称!";
constexpr const wchar_t *kBadName = L"作业名称不能含有\\ / : * ? \" < > |等字符,请重新输入!";
constexpr const wchar_t *kMapOutsideJob = L"图形文件不在作业文件夹中,改用作业的图形文件!";
constexpr const wchar_t *kMapNotAMap = L"%s不是图形文件(*.map),改用作业的图形文件!";
// Characters a file name on the handheld cannot hold.
constexpr const wchar_t *kForbidden = L"\\/:*?\"<>|";

// True when the text holds a character no name on the handheld can hold; the separators given are the
// text's own, between its names.
bool HoldsForbiddenNameCharacter(const CString &text, const wchar_t *separators) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        // Control characters are refused too, though the list does not hold them; a separator
        // passes only where the caller names it.
        if (c < 0x20 || (std::wcschr(kForbidden, c) && !std::wcschr(separators, c)))
            return true;
    }
    return false;
}

std::optional<fs::path> Resolved(const CString &path) {
    const std::optional<fs::path> host = platform::MapHandheldPath(path.GetString());
    if (!host)
        return std::nullopt;
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist yet, such as a map not saved so
    // far.
    const fs::path resolved = fs::weakly_canonical(*host, error);
    if (error)
        return std::nullopt;
    return resolved;
}

} // namespace

CString JobNameProblem(const CString &name) {
    CString trimmed = name;
    if (trimmed.Trim().IsEmpty())
        return kEmptyName;
    // A ".." anywhere is refused, so "a..b" fails as well.
    if (name == L"." || name == L".." || name.Find(L"..") >= 0)
        return kBadName;
    if (HoldsForbiddenNameCharacter(name, L""))
        return kBadName;
    // The index is valid because a blank name has already returned above.
    const wchar_t last = name[name.GetLength() - 1];
    if (last == L'.' || last == L' ')
        return kBadName;
    return JobNameCodePageProblem(name);
}

bool JobFolderNamesHold(const CString &path) {
    return !HoldsForbiddenNameCharacter(path, L"\\/");
}

bool IsJobFilePath(const CString &path) {
    const CString name = FileNamePart(path);
    // The length test refuses a bare ".ini", which has no job name before it.
    return name.GetLength() > 4 && name.Right(4).CompareNoCase(L".ini") == 0;
}

CString JobMapPathProblem(const CString &mapPath, const CString &jobFolder) {
    if (!IsInsideFolder(mapPath, jobFolder))
        return kMapOutsideJob;
    const CString name = FileNamePart(mapPath);
    // A folder named like "x.map" is refused too, since no map could be written there.
    if (name.GetLength() <= 4 || name.Right(4).CompareNoCase(L".map") != 0 || platform::FolderExists(mapPath))
        return FormatString(kMapNotAMap, mapPath);
    return CString();
}

bool IsInsideFolder(const CString &path, const CString &folder) {
    const std::optional<fs::path> p = Resolved(path), f = Resolved(folder);
    if (!p || !f)
        return false;
    const fs::path relative = p->lexically_relative(*f);
    // The comparison goes by whole path parts: from "Job", the sibling "Job2" is "../Job2" and so
    // outside, though the texts share a beginning. The folder itself gives "." and does not count
    // as inside.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

bool IsSameFolder(const CString &a, const CString &b) {
    const std::optional<fs::path> p = Resolved(a), q = Resolved(b);
    return p && q && p->lexically_relative(*q) == ".";
}

bool IsLink(const CString &path) {
    CString trimmed = path;
    // With a trailing separator the host could follow the link and report on its target instead.
    trimmed.TrimRight(L'\\');
    const std::optional<fs::path> host = platform::MapHandheldPath(trimmed.GetString());
    std::error_code error;
    return host && fs::is_symlink(fs::symlink_status(*host, error));
}

CString FileNamePart(const CString &path) {
    // Without a separator both searches give -1, so Mid(0) returns the whole text.
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return path.Mid(slash + 1);
}
