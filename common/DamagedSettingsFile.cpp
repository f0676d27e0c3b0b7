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
    return {false, FormatString(kDamagedText, path), CString()};
}

namespace {

// Walks the file's lines: false at a line the program never writes there and no lookup reads past (cut
// inside a line, other bytes, a section of another name); else the text of each section (its bodies, as the
// lookup walks them) and the sections that hold a key line of no key of theirs or of a key a second time.
bool WalkLines(const std::string &bytes, const SettingsKeyNames &names,
               std::map<std::string, std::string> &bodies, std::set<std::string> &stray) {
    const std::string *section = nullptr; // the section of the lines that follow
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t start = 0, number = 0; start <= bytes.size(); ++number) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string_view line(bytes.data() + start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        // The text a file may open with is the program's own, never a header or a key.
        if (number == 0 && names.headerText && line.front() != '[' &&
            line.find('=') == std::string_view::npos)
            continue;
        if (line.front() == '[') {
            if (line.size() < 2 || line.back() != ']')
                return false;
            const auto found = names.sections.find(std::string(line.substr(1, line.size() - 2)));
            if (found == names.sections.end())
                return false;
            section = &found->first;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!section || equals == std::string_view::npos)
            return false;
        (bodies[*section] += line) += '\n';
        std::string key(line.substr(0, equals));
        if (!names.sections.at(*section).count(key) || !seen.emplace(*section, std::move(key)).second)
            stray.insert(*section);
    }
    return true;
}

} // namespace

bool HoldsUnknownLine(const std::string &bytes, const SettingsKeyNames &names) {
    std::map<std::string, std::string> bodies;
    std::set<std::string> stray;
    return !WalkLines(bytes, names, bodies, stray);
}

std::set<std::string> SectionsWithDamagedKeys(const std::string &bytes, const SettingsKeyNames &names) {
    std::map<std::string, std::string> bodies;
    std::set<std::string> stray, damaged;
    WalkLines(bytes, names, bodies, stray);
    // A key line the program does not write is harmless beside every key of its section, as the lookup
    // finds each key by its name followed by '=' anywhere in its section (a blank before a name, another
    // key beside them).
    for (const std::string &name : stray)
        for (const std::string &key : names.sections.at(name))
            if (bodies[name].find(key + '=') == std::string::npos)
                damaged.insert(name);
    return damaged;
}
