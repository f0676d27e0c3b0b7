// A rectangle in logical pixels. As on the handheld, right and bottom are outside: the rectangle
// (0, 0, 10, 5) covers the pixels x = 0..9, y = 0..4.
#pragma once

#include "platform/CPoint.h"
#include "platform/CSize.h"

#include <algorithm>

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT *;
using LPCRECT = const RECT *;

// Adds no fields to RECT, so a pointer to it serves wherever a RECT pointer is wanted.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{LONG(l), LONG(t), LONG(r), LONG(b)} {}
    CRect(const RECT &r) : RECT(r) {}
    // A null pointer gives the all-zero rectangle.
    CRect(const RECT *r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {}
    CRect(CPoint topLeft, CSize size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    // Negative while the edges are crossed; NormalizeRect puts them in order.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Division drops the fraction towards zero: left 0 and right 5 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: (3, 3, 3, 3) is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void InflateRect(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops the edges from crossing: taking 3 off each side of a width of 4 leaves -2.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // False (and an empty rectangle) when the two do not overlap.
    bool IntersectRect(const RECT &a, const RECT &b) {
        // The new edges are computed before any is stored, so a or b may be this rectangle. (0, 0,
        // 10, 5) and (8, 2, 20, 9) give (8, 2, 10, 5).
        SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        // Rectangles that merely touch end here: right 10 against left 10 leaves no pixel in
        // common.
        if (IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        return true;
    }
    // Takes the outermost edges, so space between the two is covered as well: (0, 0, 2, 2) and (5,
    // 5, 8, 6) give (0, 0, 8, 6).
    bool UnionRect(const RECT &a, const RECT &b) {
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
        return !IsRectEmpty();
    }

    // The pointer refers to this object itself, so writes through it change the rectangle.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    friend bool operator==(const CRect &a, const CRect &b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};
