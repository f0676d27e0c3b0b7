// CAreaReportWriter: the area window's HTML report, in code page 936 as the handheld's browser reads it:
// a table of the points (name, north, east, height) and a table of the results (label, value). The page
// declares its code page, and every text in it has & < > " written as character references.
#pragma once

#include "platform/CString.h"
#include "quarno/view/MeasureMath.h"

#include <string>
#include <vector>

class CAreaReportWriter {
public:
    // Rows of the result table: "label,value".
    std::vector<CString> m_items;
    // Caption of the point table; nothing sets it, so it stays empty.
    CString m_strCaption;
    CString m_strFileName;
    std::vector<AreaReportRow> m_points;

    void SetFileName(const CString &path) { m_strFileName = path; }
    // The report's bytes.
    std::string Html() const;
    // Writes the report to the file name; false when the file could not be written (nothing is left
    // half-written).
    bool Write() const;
};
