// Qt's painting pool held by a task of its own, to show that drawing is done by the painting thread alone.
//
// Qt's raster painter hands a fill of many lines to the global thread pool and waits for it; with the pool's
// one thread held, such a fill waits until the hold ends by itself (after `most`). So whatever was drawn
// while StillHeld() is true was drawn without the pool. The pool's thread count is what it was once the
// object is gone.
#pragma once

#include <chrono>

namespace platform::testing {

class HeldPaintingPool {
public:
    explicit HeldPaintingPool(std::chrono::milliseconds most = std::chrono::milliseconds(3000));
    ~HeldPaintingPool();
    HeldPaintingPool(const HeldPaintingPool &) = delete;
    HeldPaintingPool &operator=(const HeldPaintingPool &) = delete;

    // Whether the hold has not yet ended by itself: nothing since the start waited for the pool.
    bool StillHeld() const;

private:
    struct State;
    State *m_state;
};

} // namespace platform::testing
