// A point in logical pixels: x grows to the right, y downwards.
#pragma once

#include "platform/Types.h"

struct POINT {
    LONG x;
    LONG y;
};

using LPPOINT = POINT *;

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x_, int y_) : POINT{LONG(x_), LONG(y_)} {}
    CPoint(POINT p) : POINT(p) {}
    // The packed form of mouse messages: x in the low word, y in the high word, both signed.
    explicit CPoint(LPARAM packed)
        : POINT{LONG(SHORT(LOWORD(std::uintptr_t(packed)))), LONG(SHORT(HIWORD(std::uintptr_t(packed))))} {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    friend bool operator==(const CPoint &a, const CPoint &b) { return a.x == b.x && a.y == b.y; }
    friend CPoint operator+(const CPoint &a, const CPoint &b) { return CPoint(a.x + b.x, a.y + b.y); }
    friend CPoint operator-(const CPoint &a, const CPoint &b) { return CPoint(a.x - b.x, a.y - b.y); }
};

constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return LPARAM(MAKELONG(WORD(lo), WORD(hi)));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi) {
    return WPARAM(MAKELONG(WORD(lo), WORD(hi)));
}
