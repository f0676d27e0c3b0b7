// CHeldPointNames: the point names a job's survey data file holds, kept up to date as the file grows, for
// the default name of the next store (which must be a name no stored point has).
//
// Each Follow reads only what was appended to the file since the one before (platform::FileTail), so a
// store's check of its name costs the same for the first point of the day as for the ten-thousandth. A file
// saved anew (the survey point library's edits, a post-processing that rewrites it), cut back, or another
// job's file is read whole again. The names are the fields LoadSurveyPointFile gives: the name field of
// every non-empty line (the first unless another is given: a coordinate library's names stand second),
// blanks around it dropped, a last line without its line end included.
#pragma once

#include "platform/CString.h"
#include "platform/FileTail.h"

#include <string>
#include <unordered_set>

class CHeldPointNames {
public:
    // nameField: the comma-separated field of a line that names its point, counted from 0 (below 14).
    explicit CHeldPointNames(int nameField = 0) : m_nameField(nameField) {}
    // Brings the names up to the file at path (handheld path) as it stands now; a missing file holds none.
    void Follow(const CString &path);
    // True when a point of the file, as last followed, is named name.
    bool Holds(const CString &name) const;
    // Forgets the file: the next Follow reads it whole.
    void Reset();

private:
    int m_nameField;
    platform::FileTail m_tail;
    std::unordered_set<std::wstring> m_names; // names of the lines ended by a line break
    std::string m_unfinished;                 // the bytes of the last line while it has no line end
    std::wstring m_unfinishedName;
    bool m_hasUnfinished = false;
};
