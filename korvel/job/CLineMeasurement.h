// CLineMeasurement: the power-line survey screen's live values after an epoch, as it hands them to the
// deflection-angle dialog: the receiver's quality figures, time and position, and the position against the
// current line (offset, distances to its ends, mileage).
#pragma once

#include "platform/CString.h"

struct CLineMeasurement {
    int nValid = 0;
    double dPdop = 0.0, dHdop = 0.0, dVdop = 0.0;
    int nSatInView = 0, nSatUsed = 0;
    double dHrms = 0.0, dVrms = 0.0;
    CString strStatus;
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    double dX = 0.0, dY = 0.0, dH = 0.0;
    unsigned char bValuesValid = 0, bFootInside = 0;
    double dOffset = 0.0, dToStart = 0.0, dToEnd = 0.0, dAlongFromStart = 0.0, dAlongFromEnd = 0.0;
    double dMileage = 0.0;
};
