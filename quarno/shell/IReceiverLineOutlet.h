#pragma once

#include "platform/CString.h"
#include "platform/Types.h"
#include "points/CGnssSolution.h"

// The frame's side of the receiver line dispatch (CReceiverLineDispatcher).
class IReceiverLineOutlet {
public:
    virtual ~IReceiverLineOutlet() = default;
    // Writes a command text to the receiver (the link appends CR LF).
    virtual void SendReceiverCommand(const CString &text) = 0;
    // Tells the program that the surveyor's device is in use, so that it does not go idle. The event stays
    // inside the program: nothing is injected into the host's input.
    virtual void KeepAwake() = 0;
    virtual void ShowMeridianWarning() = 0;
    virtual void ShowScaleWarning() = 0;
    // True while a window has asked for WM_RECEIVER_STATUS.
    virtual bool HasStatusWindow() const = 0;
    // Gives the information bar's values the information colour and weight.
    virtual void RecolourInfoBar() = 0;
    // Hands a copy of the solution to the status window (queued) and to the information window (at once).
    // The receivers get their own copy, never the address of the frame's live solution.
    virtual void PostStatus(const CGnssSolution &copy, LPARAM kind) = 0;
    virtual void SendStatus(const CGnssSolution &copy, LPARAM kind) = 0;
    // Hands a copy at once to the status window and then to the information window.
    virtual void SendStatusToAll(const CGnssSolution &copy, LPARAM kind) = 0;
    // Automatic recording stored the epoch just handed over as the document's current point: the status
    // window marks it at once, whether or not it has shown that epoch yet.
    virtual void PointRecorded() {}
};
