// Position epochs handed to Korvel's graph screens as the main frame hands them: a valid fixed solution
// (8 satellites, 0.011 m horizontal and 0.021 m vertical accuracy) at a grid position. Included before
// GoogleTest, it also lets a failure show the texts compared.
#pragma once

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CWnd.h"
#include "points/CReceiverState.h"

#include <QString>

#include <ostream>

inline void PrintTo(const CString &text, std::ostream *os) {
    *os << '"' << QString::fromWCharArray(text.GetString()).toStdString() << '"';
}

namespace korvel_test {

inline CReceiverState FixedEpoch(double x, double y, double h) {
    CReceiverState s;
    s.nValid = 1;
    s.dX = x;
    s.dY = y;
    s.dH = h;
    s.dLat = 22.5;
    s.dLon = 114.0;
    s.nSolution = 10;
    s.strSolution = L"固定解";
    s.nSatUsed = 8;
    s.dLatSigma = 0.011;
    s.dHgtSigma = 0.021;
    return s;
}

inline void SendEpoch(CWnd &screen, CReceiverState state) {
    screen.SendMessage(WM_POSITION_UPDATE, WPARAM(&state), 4);
}

} // namespace korvel_test
