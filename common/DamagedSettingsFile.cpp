#include "common/DamagedSettingsFile.h"

#include "platform/FileSystem.h"

#include <algorithm>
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

bool OneByteApart(std::string_view a, std::string_view b) {
    if (a.size() < b.size())
        std::swap(a, b);
    if (a.size() - b.size() > 1)
        return false;
    std::size_t head = 0;
    while (head < b.size() && a[head] == b[head])
        ++head;
    if (a.size() == b.size())
        return head < a.size() && a.substr(head + 1) == b.substr(head + 1);
    return a.substr(head + 1) == b.substr(head);
}

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name of a section header line ("[name]", blanks around it allowed, the ']' possibly missing), or of
// a line one byte away from a header of the layout ("(System Par]"); false for any other line.
bool HeaderName(std::string_view line, const SettingsKeyNames &names, std::string &name) {
    if (!line.empty() && line.front() == '[') {
        const std::size_t close = line.find(']');
        name =
            std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return true;
    }
    for (const auto &section : names.sections)
        if (OneByteApart(line, "[" + section.first + "]")) {
            name = section.first;
            return true;
        }
    return false;
}

} // namespace

std::set<SettingsKeyName> KeysOfDamagedLines(const std::string &bytes, const SettingsKeyNames &names) {
    std::set<SettingsKeyName> damaged;
    bool inSection = false; // text before the first section is read by no lookup
    // The lines after a key line whose first byte became '[' open a section of no name of the layout for
    // the lookup: their keys are not found where they stand.
    bool displaced = false;
    std::string section;
    std::set<SettingsKeyName> seen;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line = std::string_view(bytes).substr(start, end - start);
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
        start = end + 1;
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        const bool keyOpensSection = inSection && line.front() == '[' &&
                                     line.find(']') == std::string_view::npos &&
                                     equals != std::string_view::npos;
        if (std::string header; !keyOpensSection && HeaderName(Trimmed(line), names, header)) {
            section = std::move(header);
            inSection = true;
            displaced = false;
            continue;
        }
        if (!inSection)
            continue;
        // The name as the line holds it, blanks before the '=' included ("nFixLevel =1" is no "nFixLevel=").
        const std::string_view name = line.substr(0, equals);
        for (const auto &[sectionName, keys] : names.sections) {
            // A section of the layout's own name is no damaged one.
            const bool ownSection = section == sectionName;
            if (!ownSection && (names.sections.count(section) || !OneByteApart(section, sectionName)))
                continue;
            // A key line of the layout's own name is no damaged one, unless it stands there a second time
            // ("dPDOPLimit" where "nPDOPLimit" was): the program writes every key once.
            if (ownSection && keys.count(std::string(name)) && !displaced &&
                seen.emplace(sectionName, std::string(name)).second)
                continue;
            for (const std::string &key : keys) {
                const bool nameDamaged = name != key && OneByteApart(name, key);
                const bool equalsDamaged = equals == std::string_view::npos && name.size() > key.size() &&
                                           name.substr(0, key.size()) == key;
                const bool moved = (!ownSection || displaced || keyOpensSection) && name == key;
                if (nameDamaged || equalsDamaged || moved)
                    damaged.emplace(sectionName, key);
            }
        }
        displaced = displaced || keyOpensSection;
    }
    return damaged;
}
