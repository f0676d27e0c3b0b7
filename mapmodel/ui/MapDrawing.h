// Drawing helpers shared by the entities: the stepped screen arc, the line style of a line kind, the
// plain pens and the screen size in pixels.
#pragma once

#include "platform/CPoint.h"
#include "platform/Types.h"

class CDC;

// Draws the arc about (cx, cy) with the context's current pen, counter-clockwise from the smaller to the
// larger angle (degrees) in steps of 0.1 rad; the last step that does not pass the larger angle ends it.
// Returns 0.
int DrawScreenArc(CDC *dc, int cx, int cy, SHORT radius, double angle1, double angle2);

// The line style of a line kind: kPrime is the kind, or 1 for a negative kind or one above
// g_nLastLineSymbol; base is 1 for a negative kind, the library symbol's base kind for kPrime >= 3 and
// kPrime otherwise (1 solid, 2 dashed, anything else no plain stroke).
struct LineStyle {
    int kPrime;
    int base;
    // A plain stroke is drawn for base 1 or 2 and in the highlight modes 2 and 3.
    bool Plain(int mode) const { return base == 1 || base == 2 || mode >= 2; }
    // The library symbol is drawn along the chords in modes 0 and 1.
    bool Library(int mode) const { return kPrime >= 3 && mode < 2; }
};
LineStyle LineStyleOfKind(int kind);

// Pen style of the plain stroke: dashed in the highlight modes, else solid for base 1, dashed for base 2.
int PlainPenStyle(int base, int mode);

// True in the draw modes that erase (1 and 3).
inline bool ErasingMode(int mode) {
    return mode == 1 || mode == 3;
}
// True in the modes that draw the normal appearance with its symbols (0 and 1).
inline bool SymbolMode(int mode) {
    return mode == 0 || mode == 1;
}

// Width and height of the view's client area in pixels, from g_viewWindow and g_dMapScale.
int ScreenWidthPixels();
int ScreenHeightPixels();

// The pixel of a map point.
POINT PixelOf(double east, double north);
