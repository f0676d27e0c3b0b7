// AveragedRun: an averaged point is made of epochs of one base station and one kind of solution. The first
// epoch of the point sets both; an epoch measured from another base (a base change as JudgeBaseChange
// tells it) or of another kind (SolutionClass: a fix lost, or a float that became fixed) begins the point
// again from that epoch. The epochs before it were measured against another base, or are of another
// precision: the mean of both lies where neither was, and the state stored with it would speak for only
// part of it.
#pragma once

#include "platform/CString.h"
#include "points/CGnssSolution.h"
#include "points/CReceiverState.h"
#include "points/SolutionState.h"

// What an epoch was measured with.
struct EpochOrigin {
    int state = 0;                                // SolutionState code
    CString baseId;                               // reference-station identifier, empty when none named
    double baseX = 0.0, baseY = 0.0, baseZ = 0.0; // base, earth-centred, m; all zero: none reported
};

EpochOrigin OriginOf(const CGnssSolution &epoch);
EpochOrigin OriginOf(const CReceiverState &epoch);

// Why an epoch begins the point again.
enum class RunBreak { None, Base, State };

class AveragedRun {
public:
    // No epoch taken yet.
    void Reset() { *this = AveragedRun(); }
    // The next epoch of the point: None when it belongs to the epochs before (the first always does);
    // otherwise why the point begins again with it, which it then does.
    RunBreak Take(const EpochOrigin &epoch);
    // The kind of solution of the point's epochs; None before the first.
    SolutionClass Class() const { return m_started ? ClassOfState(m_first.state) : SolutionClass::None; }

private:
    bool m_started = false;
    EpochOrigin m_first; // the first epoch's state, and the base of the point's epochs
};

// The text that says why an averaged point began again (shown in place of "正在平滑处理" until the point
// is complete).
const wchar_t *RunBreakText(RunBreak why);
