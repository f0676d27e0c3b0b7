// Coded double-line styles (line kind -11): roads, railways, walls, power lines and the like, drawn as a
// second line parallel to the feature line (both sides for one code), with its corner joins and
// decorations (rungs, cross ticks, stubs, dots) at regular positions. The feature line itself is stroked
// by the entity. All lengths are screen pixels.
#pragma once

#include "platform/Types.h"

class CDC;

// The style of code for the screen segment (x0, y0) -> (x1, y1), whose predecessor segment started at
// (xPrev, yPrev) (the first segment passes (x0, y0)). The reverse word 0 puts the parallel line to the
// left of the direction of travel on the screen, any other value to the right. *distance carries the
// pixels since the last decoration position and *alternation the flag of that position; both are 0
// before an entity's first segment. Leaves the current position at (x1, y1) and the context's pen and
// raster operation as they were.
void DrawCodedLineSegment(CDC *dc, int xPrev, int yPrev, int x0, int y0, int x1, int y1, int *distance,
                          int *alternation, double code, SHORT reverse, int layer);
