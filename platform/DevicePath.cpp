#include "platform/DevicePath.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <dirent.h>
#include <mutex>
#include <pwd.h>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char *kSuiteFolder = "fieldsuite";
constexpr const char *kDeviceFolder = "device";

std::mutex g_rootMutex;
fs::path g_rootOverride;

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The handheld's file system ignores the case of letters; ASCII and Latin-1 letters are folded here,
// which covers every name the programs use (the Chinese ones have no case).
wchar_t FoldCase(wchar_t c) {
    if (c >= L'a' && c <= L'z')
        return wchar_t(c - (L'a' - L'A'));
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return wchar_t(c - 0x20);
    return c;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

// Whether an entry's name as the disk spells it (UTF-8) equals name ignoring case. A name of ASCII
// characters alone, as nearly all are, is compared as it stands, without being decoded first.
bool EntryEqualsNoCase(std::string_view entry, std::wstring_view name) {
    if (std::any_of(entry.begin(), entry.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return EqualNoCase(FromUtf8(std::string(entry)).str(), name);
    if (entry.size() != name.size())
        return false;
    for (std::size_t i = 0; i < entry.size(); ++i)
        if (FoldCase(wchar_t(entry[i])) != FoldCase(name[i]))
            return false;
    return true;
}

// The entry of folder whose name equals name ignoring case, the first in name order; empty when none.
std::string FindCaseVariant(const fs::path &folder, std::wstring_view name) {
    std::string best;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return best;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == "..")
            continue;
        if (EntryEqualsNoCase(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    }
    ::closedir(dir);
    return best;
}

// The entry of folder whose name equals name ignoring case: the exact spelling when it exists, else
// the first match in name order; empty when none.
std::string FindEntry(const fs::path &folder, const std::string &nameUtf8, std::wstring_view name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(folder / nameUtf8, ec)))
        return nameUtf8;
    return FindCaseVariant(folder, name);
}

fs::path HomeFolder() {
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return fs::temp_directory_path();
}

} // namespace

fs::path DefaultDeviceRoot() {
    if (const char *env = std::getenv("HANDHELD_ROOT"); env && *env)
        return fs::absolute(env).lexically_normal();
    fs::path data;
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        data = xdg;
    else
        data = HomeFolder() / ".local" / "share";
    return (data / kSuiteFolder / kDeviceFolder).lexically_normal();
}

fs::path DeviceRoot() {
    {
        std::lock_guard lock(g_rootMutex);
        if (!g_rootOverride.empty())
            return g_rootOverride;
    }
    return DefaultDeviceRoot();
}

void SetDeviceRoot(const fs::path &root) {
    std::lock_guard lock(g_rootMutex);
    g_rootOverride = root.empty() ? fs::path() : fs::absolute(root).lexically_normal();
}

namespace {

// The parts of a handheld path, "." and ".." taken; false when it is empty or would leave the root.
bool HandheldParts(std::wstring_view handheldPath, std::vector<std::wstring_view> &parts) {
    if (handheldPath.empty() || handheldPath.find(L'\0') != std::wstring_view::npos)
        return false;
    std::size_t i = 0;
    while (i < handheldPath.size()) {
        while (i < handheldPath.size() && IsSeparator(handheldPath[i]))
            ++i;
        std::size_t j = i;
        while (j < handheldPath.size() && !IsSeparator(handheldPath[j]))
            ++j;
        const std::wstring_view part = handheldPath.substr(i, j - i);
        i = j;
        if (part.empty() || part == L".")
            continue;
        if (part == L"..") {
            if (parts.empty())
                return false; // would leave the root
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    return true;
}

} // namespace

std::optional<fs::path> SpeltHostPath(std::wstring_view handheldPath) {
    std::vector<std::wstring_view> parts;
    if (!HandheldParts(handheldPath, parts))
        return std::nullopt;
    fs::path host = DeviceRoot();
    for (std::wstring_view part : parts)
        host /= ToUtf8(part);
    return host;
}

std::optional<fs::path> MapHandheldPath(std::wstring_view handheldPath) {
    std::vector<std::wstring_view> parts;
    if (!HandheldParts(handheldPath, parts))
        return std::nullopt;

    const fs::path root = DeviceRoot();
    std::vector<std::string> names;
    names.reserve(parts.size());
    fs::path host = root;
    for (std::wstring_view part : parts) {
        names.push_back(ToUtf8(part));
        host /= names.back();
    }
    // Most paths name an entry spelt as it is on the disk: then every folder on the way is spelt so too
    // and one look at the whole path settles it. Otherwise each part is looked up in turn, the folder
    // before the last first: a new file in an existing folder needs only that folder listed.
    std::error_code error;
    fs::file_status status = fs::symlink_status(host, error);
    if (!fs::exists(status) && !parts.empty()) {
        const fs::path folder = host.parent_path();
        if (parts.size() > 1 && fs::is_directory(fs::symlink_status(folder, error))) {
            if (const std::string found = FindCaseVariant(folder, parts.back()); !found.empty()) {
                host = folder / found;
                status = fs::symlink_status(host, error);
            }
        } else {
            host = root;
            bool existing = true; // the folder so far exists, so the next part is looked up in it
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (existing) {
                    const std::string found = FindEntry(host, names[k], parts[k]);
                    if (!found.empty()) {
                        host /= found;
                        continue;
                    }
                    existing = false;
                }
                host /= names[k];
            }
            status = fs::symlink_status(host, error);
        }
    }
    // A file link inside the root that leads out of it is refused like a path with ".." that would:
    // reads and appends would follow it while whole-file saves replace the link, so the two copies
    // would drift apart. Linked folders (a mounted storage card) are followed.
    if (fs::is_symlink(status) && !fs::is_directory(host, error)) {
        const fs::path target = fs::weakly_canonical(host, error);
        const fs::path relative = target.lexically_relative(fs::weakly_canonical(root, error));
        if (error || relative.empty() || *relative.begin() == "..")
            return std::nullopt;
    }
    return host;
}

std::optional<CString> ToHandheldPath(const fs::path &hostPath) {
    const fs::path root = DeviceRoot();
    const fs::path relative = fs::absolute(hostPath).lexically_normal().lexically_relative(root);
    if (relative.empty())
        return std::nullopt;
    CString result;
    for (const fs::path &part : relative) {
        const std::string name = part.string();
        if (name == "..")
            return std::nullopt;
        if (name.empty() || name == ".")
            continue;
        result += L'\\';
        result += FromUtf8(name);
    }
    if (result.IsEmpty())
        result = L"\\";
    return result;
}

CString JoinHandheldPath(const CString &folder, const CString &name) {
    std::wstring_view f = folder.str();
    std::wstring_view n = name.str();
    while (!f.empty() && IsSeparator(f.back()))
        f.remove_suffix(1);
    while (!n.empty() && IsSeparator(n.front()))
        n.remove_prefix(1);
    std::wstring joined(f);
    joined += L'\\';
    joined += n;
    return CString(std::move(joined));
}

bool UsableHandheldFilePath(const CString &handheldPath) {
    const int slash = handheldPath.ReverseFind(L'\\');
    if (slash < 0 || slash + 1 >= handheldPath.GetLength())
        return false;
    for (int i = 0; i < handheldPath.GetLength(); ++i) {
        const wchar_t c = handheldPath[i];
        if (c < L' ' || std::wcschr(L"?*<>|\"", c))
            return false;
    }
    return MapHandheldPath(handheldPath.str()).has_value();
}

} // namespace platform
