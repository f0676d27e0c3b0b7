#include "common/DamagedSettingsFile.h"

#include "platform/FileSystem.h"

#include <string_view>

namespace {

constexpr const wchar_t *kDamagedKeptText = L"设置文件%s已损坏,已改用默认设置,原文件另存为%s,请检查!";
constexpr const wchar_t *kDamagedText = L"设置文件%s已损坏,已改用默认设置,原文件无法另存,请检查!";
// Copies of one file at most: beyond them the card is better looked at than filled.
constexpr int kMaxKeptCopies = 99;

} // namespace

SetAsideResult SetAsideDamagedSettingsFile(const CString &path) {
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const CString kept = n == 1 ? path + L".bad" : FormatString(L"%s.bad%d", path, n);
        if (GetFileAttributes(kept) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (!::CopyFile(path, kept, TRUE))
            break;
        return {true, FormatString(kDamagedKeptText, path, kept), kept};
    }
    return {false, FormatString(kDamagedText, path)};
}

bool HoldsForeignLine(const std::string &bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const bool header = !line.empty() && line.front() == '[' && line.back() == ']';
        if (!line.empty() && !header && line.find('=') == std::string_view::npos)
            return true;
        start = end + 1;
    }
    return false;
}
