/*
 * Averages the epochs of a smoothed point in two separate ways. EpochAverager takes grid positions
 * one by one, keeping sums and extremes while it counts down from the number given to Start; until
 * Start has set a count, Add refuses every epoch. MeanEpoch works on a list of whole solutions and
 * uses no averager state.
 */
#include "points/EpochAverager.h"

#include <algorithm>
#include <cmath>

void EpochAverager::Start(int count) {
    *this = EpochAverager();
    m_count = count;
    m_remaining = count;
}

bool EpochAverager::Add(double x, double y, double h) {
    if (m_remaining < 1)
        return false;
    // The first epoch sets both extremes; compared with the zeros left by Start, an x of 3000
    // would give a range of 3000.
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

CGnssSolution MeanEpoch(const std::vector<CGnssSolution> &epochs) {
    if (epochs.empty())
        return CGnssSolution();
    CGnssSolution mean = epochs.back();
    const double firstLon = SignedLongitude(epochs.front());
    double lat = 0.0, lonOffset = 0.0;
    double sums[8] = {};
    for (const CGnssSolution &e : epochs) {
        lat += SignedLatitude(e);
        // Averages offsets from the first longitude, not longitudes: 179.8 and -179.9 give offsets
        // 0 and 0.3, so the mean is 179.95, not -0.05.
        lonOffset += std::remainder(SignedLongitude(e) - firstLon, 360.0);
        const double figures[8] = {e.dHgt, e.dUndulation, e.dGaussX, e.dGaussY, e.dGaussH, e.dX, e.dY, e.dH};
        for (int i = 0; i < 8; ++i)
            sums[i] += figures[i];
    }
    const double n = double(epochs.size());
    SetSignedPosition(mean, lat / n, std::remainder(firstLon + lonOffset / n, 360.0));
    double *const figures[8] = {&mean.dHgt,    &mean.dUndulation, &mean.dGaussX, &mean.dGaussY,
                                &mean.dGaussH, &mean.dX,          &mean.dY,      &mean.dH};
    for (int i = 0; i < 8; ++i)
        *figures[i] = sums[i] / n;
    return mean;
}
