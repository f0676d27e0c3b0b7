/*
 * Decides, epoch by epoch, whether the epochs of an averaged point still belong together. Both
 * kinds of receiver record are reduced to an EpochOrigin, Take compares it with the one held in
 * m_first, and RunBreakText turns the answer into the text to show.
 */
#include "points/AveragedRun.h"

#include "common/BaseChange.h"
#include "points/PointStoreTexts.h"

namespace {

bool HasBase(const EpochOrigin &e) {
    return e.baseX != 0.0 || e.baseY != 0.0 || e.baseZ != 0.0;
}

} // namespace

EpochOrigin OriginOf(const CGnssSolution &epoch) {
    return {epoch.nState, epoch.strBaseId, epoch.dBaseEcefX, epoch.dBaseEcefY, epoch.dBaseEcefZ};
}

EpochOrigin OriginOf(const CReceiverState &epoch) {
    return {epoch.nSolution, epoch.strBaseId, epoch.dBaseX, epoch.dBaseY, epoch.dBaseZ};
}

RunBreak AveragedRun::Take(const EpochOrigin &epoch) {
    if (!m_started) {
        m_started = true;
        m_first = epoch;
        return RunBreak::None;
    }
    RunBreak why = RunBreak::None;
    // A base first reported during the point is the one its epochs were measured from all along; an
    // epoch that names none says nothing of its base.
    if (HasBase(m_first) && HasBase(epoch) &&
        JudgeBaseChange(true, m_first.baseId, epoch.baseId, epoch.baseX - m_first.baseX,
                        epoch.baseY - m_first.baseY, epoch.baseZ - m_first.baseZ) != BaseChange::Same)
        why = RunBreak::Base;
    else if (ClassOfState(epoch.state) != ClassOfState(m_first.state))
        why = RunBreak::State;
    // Without a break the epoch is taken over only while m_first names no base: its state is of
    // the same class, and the first base reported becomes the one later epochs are compared with.
    if (why != RunBreak::None || !HasBase(m_first))
        m_first = epoch;
    return why;
}

const wchar_t *RunBreakText(RunBreak why) {
    switch (why) {
    case RunBreak::Base:
        return storetext::kAgainForBase;
    case RunBreak::State:
        return storetext::kAgainForState;
    default:
        return storetext::kSmoothing;
    }
}
