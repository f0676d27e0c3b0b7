// StoreSmoothing: the averaging of a storage dialog in smoothing mode. The frame hands it each epoch as it
// arrives; once a second the dialog's timer takes the latest one, when it is new, into the average when it
// has a position and its RMSH and RMSV are both below the limits. The accepted epochs are of one base and
// one kind of solution (AveragedRun): an epoch of another begins the point again with it in slot 1.
// Averaging ends by itself on the first tick with a new epoch after the wanted number was accepted, or when
// the surveyor stops it. Only x, y and h are averaged; every other field of the averaged state is the last
// accepted epoch's.
#pragma once

#include "points/AveragedRun.h"
#include "points/CReceiverState.h"

#include <vector>

class StoreSmoothing {
public:
    // What a tick did.
    // What a tick did: Restarted is an epoch accepted as the first of the point begun again.
    enum Step { NoEpoch, Ended, Dropped, Accepted, Restarted };

    // Starts averaging wanted epochs: slot 1, nothing accepted.
    void Start(int wanted);
    // An epoch from the frame: kept as the current state until the next tick.
    void TakeEpoch(const CReceiverState &state);
    Step Tick(double rmshLimit, double rmsvLimit);
    // The surveyor's stop: the epochs accepted so far are the average's. True when at least two were.
    bool Stop();

    bool Running() const { return m_nIndex > 0; }
    int Index() const { return m_nIndex; } // the slot being filled, 0 when not averaging
    int Wanted() const { return m_nWanted; }
    int Taken() const { return m_nTaken; }
    const std::vector<CReceiverState> &AcceptedEpochs() const { return m_accepted; }
    const CReceiverState &Averaged() const { return m_averaged; }
    // Why the accepted epochs began where they did: None for the point as it began, else what began it
    // again.
    RunBreak BeganAgain() const { return m_startBreak; }

private:
    int m_nNewEpoch = 0;
    int m_nIndex = 0;
    int m_nWanted = 0;
    int m_nTaken = 0;
    double m_dSumX = 0.0, m_dSumY = 0.0, m_dSumH = 0.0;
    CReceiverState m_current;
    CReceiverState m_averaged;
    std::vector<CReceiverState> m_accepted;
    AveragedRun m_run;
    RunBreak m_lastBreak = RunBreak::None;
    RunBreak m_startBreak = RunBreak::None;
};
