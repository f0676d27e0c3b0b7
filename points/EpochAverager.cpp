#include "points/EpochAverager.h"

#include <algorithm>

void EpochAverager::Start(int count) {
    *this = EpochAverager();
    m_count = count;
    m_remaining = count;
}

bool EpochAverager::Add(double x, double y, double h) {
    if (m_remaining < 1)
        return false;
    if (m_remaining == m_count) {
        m_minX = m_maxX = x;
        m_minY = m_maxY = y;
        m_minH = m_maxH = h;
    } else {
        m_minX = std::min(m_minX, x);
        m_maxX = std::max(m_maxX, x);
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
        m_minH = std::min(m_minH, h);
        m_maxH = std::max(m_maxH, h);
    }
    m_sumX += x;
    m_sumY += y;
    m_sumH += h;
    --m_remaining;
    return true;
}

double EpochAverager::MeanX() const {
    return Collected() > 0 ? m_sumX / Collected() : 0.0;
}
double EpochAverager::MeanY() const {
    return Collected() > 0 ? m_sumY / Collected() : 0.0;
}
double EpochAverager::MeanH() const {
    return Collected() > 0 ? m_sumH / Collected() : 0.0;
}
