#pragma once

#include "platform/Types.h"
#include "points/CGnssSolution.h"

// A window that shows receiver positions: it is handed its own copy of each solution.
class IReceiverStatusWindow {
public:
    virtual ~IReceiverStatusWindow() = default;
    virtual void OnReceiverStatus(const CGnssSolution &copy, LPARAM kind) = 0;
};
