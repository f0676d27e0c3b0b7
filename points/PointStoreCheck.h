// The checks before a measured point is stored: how old the position is, whether its precision is within
// the job's limits, whether differential corrections arrive, and whether the alarm sounds.
#pragma once

#include "platform/CString.h"

#include <functional>

struct PointStoreCheckInput {
    int positionAgeTicks = 0; // half-second ticks since the last position
    double hrms = 0.0;        // metres
    double vrms = 0.0;
    double hrmsLimit = 0.0; // the job's limits, metres
    double vrmsLimit = 0.0;
    bool differential = false; // corrections arrive
    int solutionState = 0;     // SolutionState code; 10 is a fixed solution
};

struct PointStoreCheck {
    bool askAge = false;          // ask about the position's age first
    unsigned ageSeconds = 0;      // the age in whole seconds for that question
    bool askPrecision = false;    // HRMS or VRMS above its limit
    bool askDifferential = false; // no differential corrections (only when the precision is within limits)
    bool playAlarm = false;       // a question is asked or the solution is not fixed
    CString statusText;           // "固定解" or "非固定解" for the storage dialog

    // The questions in the order they are asked ("提示", Yes/No).
    CString AgeQuestion() const;
    CString PrecisionOrDifferentialQuestion() const; // empty when neither is asked
};

// Age of 6 ticks (3 s) or more asks.
constexpr int kStalePositionTicks = 6;

PointStoreCheck CheckPointBeforeStore(const PointStoreCheckInput &in);

// The next default point name after name: its trailing decimal number plus step, written without leading
// zeros ("A009" gives "A10"), or step appended when it ends in no digit ("PT" gives "PT1"). The number is
// added digit by digit, so a run of digits of any length goes on counting.
CString AdvancePointName(const CString &name, int step = 1);

// The name a store proposes: name itself when held does not hold it, else the first of name advanced by
// one, by two, ... that it does not hold. The job's files never get a proposed name twice.
CString FirstFreePointName(const CString &name, const std::function<bool(const CString &)> &held);
