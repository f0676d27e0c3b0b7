// Fixed-shape polyline symbols: feature codes drawn as a shape built on the polyline's defining points
// rather than as a style along it. Line kind -6 uses vertices 0 and 1, kind -7 vertices 0 to 3, kind -9
// every segment. All lengths are screen pixels and do not change with the map scale.
//
// Each routine draws with a one-pixel solid pen in the polyline's layer colour (dashed strokes with a
// dashed pen of that colour), fills with the stock-coloured black or white brush where a shape says so,
// and leaves the context's pen and brush as it found them; the raster operation is the caller's. A code
// that a routine does not know draws nothing. Each returns 1.
#pragma once

class CDC;
class CPline;

// Kind -6 on the pixels (x1, y1) and (x2, y2) of vertices 0 and 1. The shape lies on the left of the
// direction of travel on the screen (east of a vertical segment), on the right when the polyline's
// reverse word is 1.
int DrawTwoPointSymbol(CDC *dc, const CPline &line, int x1, int y1, int x2, int y2);

// Kind -7 on the pixels of vertices 0 to 3: the first side runs P1 -> P2, the second P4 -> P3.
int DrawFourPointSymbol(CDC *dc, const CPline &line, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                        int y4);

// Kind -9 on the pixels of one segment's vertices; code 141500 on a closed polyline draws its whole
// outline with a tick into every corner, whichever segment the call is for.
int DrawSegmentSymbol(CDC *dc, const CPline &line, int x1, int y1, int x2, int y2);
