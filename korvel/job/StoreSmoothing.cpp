#include "korvel/job/StoreSmoothing.h"

#include "points/SolutionState.h"

void StoreSmoothing::Start(int wanted) {
    m_accepted.clear();
    m_nIndex = 1;
    m_dSumX = m_dSumY = m_dSumH = 0.0;
    m_nNewEpoch = 0;
    m_nWanted = wanted;
    m_nTaken = 0;
    m_run.Reset();
    m_lastBreak = m_startBreak = RunBreak::None;
}

void StoreSmoothing::TakeEpoch(const CReceiverState &state) {
    m_current = state;
    m_nNewEpoch = 1;
}

StoreSmoothing::Step StoreSmoothing::Tick(double rmshLimit, double rmsvLimit) {
    if (m_nNewEpoch == 0)
        return NoEpoch;
    if (m_nIndex <= 0 || m_nIndex > m_nWanted) {
        m_nNewEpoch = 0;
        m_nIndex = 0;
        m_nTaken = m_nWanted;
        return Ended;
    }
    m_nNewEpoch = 0;
    // An epoch outside the limits, or one without a position (the receiver reports no solution and zero
    // figures), waits in the same slot for the next epoch.
    const bool noPosition = !HasPositionFix(m_current.nSolution, m_current.dLat, m_current.dLon);
    if (noPosition || !(m_current.dLatSigma < rmshLimit && m_current.dHgtSigma < rmsvLimit))
        return Dropped;
    // One base and one kind of solution per point: an epoch of another begins the point again in slot 1.
    m_lastBreak = m_run.Take(OriginOf(m_current));
    if (m_lastBreak != RunBreak::None) {
        m_accepted.clear();
        m_dSumX = m_dSumY = m_dSumH = 0.0;
        m_nIndex = 1;
    }
    if (m_accepted.empty())
        m_startBreak = m_lastBreak;
    m_accepted.push_back(m_current);
    m_dSumX += m_current.dX;
    m_dSumY += m_current.dY;
    m_dSumH += m_current.dH;
    m_averaged = m_current;
    const double share = 1.0 / double(m_accepted.size());
    m_averaged.dX = m_dSumX * share;
    m_averaged.dY = m_dSumY * share;
    m_averaged.dH = m_dSumH * share;
    ++m_nIndex;
    return m_lastBreak == RunBreak::None ? Accepted : Restarted;
}

bool StoreSmoothing::Stop() {
    // Pressed again after averaging ended, it keeps the count it ended with.
    if (m_nIndex > 0)
        m_nTaken = m_nIndex - 1;
    m_nNewEpoch = 0;
    m_nIndex = 0;
    return m_accepted.size() >= 2;
}
