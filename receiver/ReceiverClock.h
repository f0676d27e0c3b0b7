// Time as the receiver link's waits see it. Module replies are timed in whole seconds of the wall clock
// (a request sent at 12:00:58 with a 3 s time-out fails at 12:01:01), so the clock gives milliseconds
// since a fixed epoch; tests replace it with a clock they move themselves.
#pragma once

#include "platform/Types.h"

namespace receiver {

class IReceiverClock {
public:
    virtual ~IReceiverClock() = default;
    // Milliseconds since the epoch of the wall clock.
    virtual INT64 NowMs() = 0;
    // Waits the given milliseconds.
    virtual void Sleep(int ms) = 0;
};

} // namespace receiver
