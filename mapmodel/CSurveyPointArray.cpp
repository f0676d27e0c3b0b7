#include "mapmodel/CSurveyPointArray.h"

#include <stdexcept>

CSurveyPointArray g_surveyPoints;
SHORT g_nLastPointNumber = 0;

int CSurveyPointArray::Add(CSurveyPoint point) {
    m_points.push_back(std::move(point));
    return GetUpperBound();
}

void CSurveyPointArray::SetAt(int index, CSurveyPoint point) {
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("survey point index out of range");
    m_points[std::size_t(index)] = std::move(point);
}

const CSurveyPoint &CSurveyPointArray::GetAt(int index) const {
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("survey point index out of range");
    return m_points[std::size_t(index)];
}

int FindSurveyPointIndex(int number) {
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i)
        if (g_surveyPoints[i].number == number)
            return i;
    return -1;
}
