#include "mapmodel/CSurveyPointArray.h"

#include <stdexcept>

CSurveyPointArray g_surveyPoints;
int g_nLastPointNumber = 0;
const wchar_t *const kSurveyPointNumbersUsedUp = L"点号已达32767，不能再增加坐标点！";

bool SurveyPointNumberLeft() {
    return g_nLastPointNumber < kMaxSurveyPointNumber;
}

int CSurveyPointArray::Add(CSurveyPoint point) {
    m_points.push_back(std::move(point));
    return GetUpperBound();
}

void CSurveyPointArray::SetAt(int index, CSurveyPoint point) {
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("survey point index out of range");
    m_points[std::size_t(index)] = std::move(point);
}

void CSurveyPointArray::SetAtGrow(int index, CSurveyPoint point) {
    if (index < 0)
        throw std::invalid_argument("survey point index out of range");
    if (index >= GetSize())
        m_points.resize(std::size_t(index) + 1);
    m_points[std::size_t(index)] = std::move(point);
}

void CSurveyPointArray::RemoveAt(int index, int count) {
    if (index < 0 || count < 0 || index > GetSize() - count)
        throw std::invalid_argument("survey point range out of the list");
    m_points.erase(m_points.begin() + index, m_points.begin() + index + count);
}

void CSurveyPointArray::SetSize(int count) {
    if (count < 0)
        throw std::invalid_argument("negative survey point count");
    m_points.resize(std::size_t(count));
    if (count == 0)
        m_points.shrink_to_fit();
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
