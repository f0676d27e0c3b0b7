// Scoped pens and brushes of the symbol renderers: each selects its own object into the device context
// and selects the previous one back when it goes out of scope, so that every renderer leaves the
// context's pen and brush as it found them on every path.
#pragma once

#include "mapmodel/MapDisplayState.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

// The map's pens: one per style, width and colour, made when first asked for and kept for the whole run
// (a redraw selects tens of thousands of pens of a few dozen looks).
CPen &PooledPen(UINT style, int width, COLORREF colour);

class ScopedPen {
public:
    ScopedPen(CDC *dc, int style, int width, COLORREF colour) : m_dc(dc) {
        m_old = dc->SelectObject(&PooledPen(UINT(style), width, colour));
    }
    // A solid pen of the given width in the layer's colour.
    ScopedPen(CDC *dc, int layer, int width = 1) : ScopedPen(dc, PS_SOLID, width, LayerColor(layer)) {}
    ~ScopedPen() { m_dc->SelectObject(m_old); }
    ScopedPen(const ScopedPen &) = delete;
    ScopedPen &operator=(const ScopedPen &) = delete;

private:
    CDC *m_dc;
    CPen *m_old;
};

class ScopedBrush {
public:
    // A solid brush of the colour.
    ScopedBrush(CDC *dc, COLORREF colour) : m_dc(dc), m_brush(colour) { m_old = dc->SelectObject(&m_brush); }
    ~ScopedBrush() { m_dc->SelectObject(m_old); }
    ScopedBrush(const ScopedBrush &) = delete;
    ScopedBrush &operator=(const ScopedBrush &) = delete;

private:
    CDC *m_dc;
    CBrush m_brush;
    CBrush *m_old;
};

// Sets a raster operation for the scope and restores the previous one.
class ScopedRop2 {
public:
    ScopedRop2(CDC *dc, int rop) : m_dc(dc), m_old(dc->SetROP2(rop)) {}
    ~ScopedRop2() { m_dc->SetROP2(m_old); }
    ScopedRop2(const ScopedRop2 &) = delete;
    ScopedRop2 &operator=(const ScopedRop2 &) = delete;

private:
    CDC *m_dc;
    int m_old;
};

// A stroke from a to b (end pixel left out).
inline void Stroke(CDC *dc, POINT a, POINT b) {
    dc->MoveTo(a);
    dc->LineTo(b);
}

// One pixel at p: a stroke to p + (1, 1), whose end pixel is left out.
inline void Dot1(CDC *dc, POINT p) {
    dc->MoveTo(p);
    dc->LineTo(int(p.x) + 1, int(p.y) + 1);
}
