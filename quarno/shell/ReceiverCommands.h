#pragma once
// The frame's receiver commands that work on the link alone: switching the receiver's satellite-based
// differential corrections on and off, and setting the link up again after the connection settings
// changed.
#include "platform/CString.h"

#include <functional>

class CSystemRecord;

namespace receiver {
class CReceiverLink;
}

// Sends one command text to the receiver (the link appends CR LF).
using ReceiverLineSender = std::function<void(const CString &text)>;

// Pause after each differential command, in milliseconds, so that the receiver takes them one by one.
constexpr unsigned SbasCommandPauseMs = 20;

// Shows "启动差分" (OK), then selects the satellite-based corrections with their two satellites and saves
// the receiver's settings.
void SwitchSbasOn(const ReceiverLineSender &send);
// Shows "关闭差分" (OK), then switches the corrections off and saves the receiver's settings.
void SwitchSbasOff(const ReceiverLineSender &send);

// Closes the link's port when open, resets the link, configures the port of the connection settings
// (their baud text as the rate, 8N1) and clears the stored identification line, so that the next one is
// decoded again. The caller then starts the reader thread.
void ConfigureLinkForConnect(receiver::CReceiverLink &link, const CSystemRecord &record);
