// A fixed solution about Calgary (5650000 N, 500000 E of a job's grid, 1050 m) as Korvel's main screen
// takes it from the receiver: nine satellites, PDOP 1.8, 12 mm and 25 mm precision, at the time given.
#pragma once

#include "points/CReceiverState.h"

namespace korvel_test {

inline CReceiverState FixedEpoch(double north, double latitude, int hour, int minute, int second) {
    CReceiverState s;
    s.nValid = 1;
    s.dX = north;
    s.dY = 500000.0;
    s.dH = 1050.0;
    s.dLat = latitude;
    s.dLon = -114.0;
    s.dHgt = 1050.0;
    s.nSolution = 10;
    s.strSolution = L"固定解";
    s.nSatUsed = 9;
    s.dPdop = 1.8;
    s.dLatSigma = 0.012;
    s.dHgtSigma = 0.025;
    s.nHour = hour;
    s.nMinute = minute;
    s.nSecond = second;
    return s;
}

} // namespace korvel_test
