// The search of the point libraries' find dialogs: rows whose point name contains the search text, both
// compared in upper case, ordered by where the text starts in the name and, at equal places, in library
// order; an empty text matches every row in order.
#pragma once

#include "platform/CString.h"
#include "points/CCoordPoint.h"

#include <string>
#include <vector>

// One searchable row: the point, its position in the library's list, and where the search text starts
// in its name (-1 until a search sets it).
struct CFindRow {
    CCoordPoint point;
    int row = 0;
    int position = -1;
};

class PointFindIndex {
public:
    explicit PointFindIndex(std::vector<CFindRow> rows);

    const std::vector<CFindRow> &Rows() const { return m_rows; }
    // The matching rows (with their match positions set), in match order.
    std::vector<CFindRow> Match(const CString &text) const;

private:
    std::vector<CFindRow> m_rows;
    std::vector<std::wstring> m_upperNames;
};
