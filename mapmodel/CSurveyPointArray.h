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
    // As SetAt, but an index at or beyond the count first grows the list with empty points up to it; a
    // negative index throws std::invalid_argument.
    void SetAtGrow(int index, CSurveyPoint point);
    // Removes count points from index on, the later points moving down in order; a negative index or
    // count, or index + count beyond the list, throws std::invalid_argument and changes nothing.
    void RemoveAt(int index, int count = 1);
    // Grows the list with empty points or cuts it to count points (0 empties it); a negative count throws
    // std::invalid_argument.
    void SetSize(int count);
    // Makes room for count points in all, so that adding up to that many moves none.
    void Reserve(int count) { m_points.reserve(std::size_t(count > 0 ? count : 0)); }
    int GetSize() const { return int(m_points.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    void RemoveAll() { m_points.clear(); }

private:
    std::vector<CSurveyPoint> m_points;
};

// All survey points of the map; lives for the whole run.
extern CSurveyPointArray g_surveyPoints;
// The highest survey point number in use; 0 for an empty map. The map file keeps numbers in 16 bits, so
// no point is numbered beyond kMaxSurveyPointNumber.
extern int g_nLastPointNumber;
constexpr int kMaxSurveyPointNumber = 32767;
// The message of a list whose numbers are used up.
extern const wchar_t *const kSurveyPointNumbersUsedUp;
// True while a new survey point can still be numbered (g_nLastPointNumber below the largest number).
bool SurveyPointNumberLeft();

// The index of the first point of g_surveyPoints, from index 0, whose number equals number; -1 when none.
int FindSurveyPointIndex(int number);
