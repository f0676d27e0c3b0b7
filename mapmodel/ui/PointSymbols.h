// Point symbols of the library "symbol.pnt" (SymbolLibrary.h), their single drawing items, and the small
// square marker of a highlighted entity's defining point.
//
// Symbol items are in symbol units around an anchor: the first coordinate along the rotation direction
// (to the right at rotation 0), the second 90 degrees counter-clockwise from it (up the screen at rotation
// 0). Each unit value is divided by g_nSymbolScale on its own, truncating toward zero. Rotations are
// degrees counter-clockwise from the screen's x axis. Each routine draws with its own one-pixel solid pen
// in the layer's colour and leaves the context's pen and brush as it found them.
#pragma once

#include "platform/Types.h"

class CDC;

// Kinds of symbol items (word 0 of an item record).
enum SymbolItemKind : SHORT {
    SymbolItemDot = 1,            // one pixel at (p1, p2)
    SymbolItemLine = 2,           // (p1, p2) to (p3, p4)
    SymbolItemTriangle = 3,       // outline (p1, p2), (p3, p4), (p5, p6)
    SymbolItemRectangle = 4,      // corners (p1, p2) and (p3, p4), the context's brush
    SymbolItemCircle = 5,         // centre (p1, p2), radius p3, the context's brush
    SymbolItemArc = 6,            // centre (p1, p2), radius p3, from p4 to p5 in units of 0.02 degree
    SymbolItemFilledTriangle = 7, // as 3, filled in the layer's colour
    SymbolItemFilledRectangle = 8,
    SymbolItemFilledCircle = 9,
};

// The symbol of a feature code anchored at the pixel of (east, north) metres, turned by rotation
// degrees. A code with no symbol in the library is drawn as one pixel at the anchor. The height is not
// used.
void DrawPointSymbol(CDC *dc, double code, double east, double north, double height, double rotation,
                     int layer);

// One item anchored at pixel (x, y); kinds outside 1..9 draw nothing.
void DrawSymbolItem(CDC *dc, int x, int y, double rotation, SHORT kind, SHORT p1, SHORT p2, SHORT p3,
                    SHORT p4, SHORT p5, SHORT p6, int layer);

// The 3 x 3 marker at the pixel (x, y) of (east, north): pixels x - 2 .. x of the rows y - 1 .. y + 1.
// The height is not used.
void DrawPointMarker(CDC *dc, double east, double north, double height, int layer);
