// The survey point list of the map, and the numbering of stored points.
#pragma once

#include "mapmodel/CSurveyPoint.h"
#include "platform/Types.h"

#include <vector>

class CSurveyPointArray {
public:
    // Appends a copy at the end and returns its index.
    int Add(CSurveyPoint point);
    // Replaces the point at index by a copy; an index outside 0..count - 1 throws std::invalid_argument
    // and changes nothing.
    void SetAt(int index, CSurveyPoint point);
    // The point at index; an index outside 0..count - 1 throws std::invalid_argument.
    const CSurveyPoint &GetAt(int index) const;
    const CSurveyPoint &operator[](int index) const { return GetAt(index); }
    int GetSize() const { return int(m_points.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    void RemoveAll() { m_points.clear(); }

private:
    std::vector<CSurveyPoint> m_points;
};

// All survey points of the map; lives for the whole run.
extern CSurveyPointArray g_surveyPoints;
// The highest survey point number in use (16-bit signed); 0 for an empty map.
extern SHORT g_nLastPointNumber;

// The index of the first point of g_surveyPoints, from index 0, whose number equals number; -1 when none.
int FindSurveyPointIndex(int number);
