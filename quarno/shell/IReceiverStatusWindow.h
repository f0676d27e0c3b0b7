#pragma once

#include "platform/Types.h"
#include "points/CGnssSolution.h"

// A window that shows receiver positions: it is handed its own copy of each solution.
class IReceiverStatusWindow {
public:
    virtual ~IReceiverStatusWindow() = default;
    virtual void OnReceiverStatus(const CGnssSolution &copy, LPARAM kind) = 0;
    // The receiver has gone silent or away: the last position is no longer where it stands; status is the
    // text shown in its place ("无数据").
    virtual void OnPositionLost(const CString &status) { (void)status; }
    // Automatic recording stored the document's current point from the epoch just decoded (which may
    // still wait in the window's queue, or be skipped by it).
    virtual void OnPointRecorded() {}
};
