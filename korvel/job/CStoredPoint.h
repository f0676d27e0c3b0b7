// CStoredPoint: the point a store produced: whether one was stored, and its name, grid position and code.
#pragma once

#include "platform/CString.h"

struct CStoredPoint {
    int bStored = 0;
    CString strName;
    double dX = 0.0; // north, metres
    double dY = 0.0; // east, metres
    double dH = 0.0; // height of the point (the antenna's less the antenna height), metres
    CString strCode;
};
