/*
 * Searches point names regardless of case. The constructor keeps an upper-case copy of each name
 * at its row's index, so Match converts only the search text.
 */
#include "points/PointFind.h"

#include <algorithm>
#include <cwctype>

namespace {

std::wstring Upper(const CString &text) {
    std::wstring upper(text.GetString(), std::size_t(text.GetLength()));
    // Converted character by character, so a position found in the upper-case copy also holds in
    // the original name.
    for (wchar_t &c : upper)
        c = wchar_t(std::towupper(std::wint_t(c)));
    return upper;
}

} // namespace

PointFindIndex::PointFindIndex(std::vector<CFindRow> rows) : m_rows(std::move(rows)) {
    m_upperNames.reserve(m_rows.size());
    for (const CFindRow &r : m_rows)
        m_upperNames.push_back(Upper(r.point.name));
}

std::vector<CFindRow> PointFindIndex::Match(const CString &text) const {
    std::vector<CFindRow> matches;
    if (text.IsEmpty()) {
        matches = m_rows;
        return matches;
    }
    const std::wstring wanted = Upper(text);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const std::size_t at = m_upperNames[i].find(wanted);
        if (at == std::wstring::npos)
            continue;
        matches.push_back(m_rows[i]);
        matches.back().position = int(at);
    }
    // Searching "1" in A1, 1B, C1 gives 1B, A1, C1: equal positions keep library order.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const CFindRow &a, const CFindRow &b) { return a.position < b.position; });
    return matches;
}
