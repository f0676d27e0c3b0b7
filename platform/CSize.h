// A width and height in logical pixels.
#pragma once

#include "platform/Types.h"

struct SIZE {
    LONG cx;
    LONG cy;
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx_, int cy_) : SIZE{LONG(cx_), LONG(cy_)} {}
    CSize(SIZE s) : SIZE(s) {}
    friend bool operator==(const CSize &a, const CSize &b) { return a.cx == b.cx && a.cy == b.cy; }
};
