/*
 * Keeps a set of point names in step with a text file that grows. Follow fetches the new bytes and
 * sorts them into finished lines and an unfinished rest; Holds looks in both.
 */
#include "points/CHeldPointNames.h"

#include "points/SurveyPointFile.h"

#include <string_view>

void CHeldPointNames::Reset() {
    m_tail.Reset();
    m_names.clear();
    m_unfinished.clear();
    m_unfinishedName.clear();
    m_hasUnfinished = false;
}

void CHeldPointNames::Follow(const CString &path) {
    std::string added;
    if (m_tail.ReadNew(path, added) == platform::FileTail::Read::Whole) {
        m_names.clear();
        m_unfinished.clear();
    }
    // What was added continues the line that had no end yet.
    m_unfinished += added;
    // Names of finished lines stay in the set, so the rest must wait: of "P1,5\r\nP1" the first P1
    // is entered, while the second may still grow into P12.
    const std::size_t lastBreak = m_unfinished.find_last_of("\r\n");
    if (lastBreak != std::string::npos) {
        for (const SurveyPointRow &row :
             ParseSurveyPointRows(std::string_view(m_unfinished).substr(0, lastBreak + 1)))
            m_names.insert(row.fields[m_nameField].str());
        m_unfinished.erase(0, lastBreak + 1);
    }
    m_hasUnfinished = !m_unfinished.empty();
    m_unfinishedName.clear();
    if (m_hasUnfinished)
        m_unfinishedName = ParseSurveyPointRows(m_unfinished).front().fields[m_nameField].str();
}

bool CHeldPointNames::Holds(const CString &name) const {
    return m_names.count(name.str()) != 0 || (m_hasUnfinished && name.str() == m_unfinishedName);
}
