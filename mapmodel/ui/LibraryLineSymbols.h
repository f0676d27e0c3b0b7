// Library line symbols of "symbol.lin" (SymbolLibrary.h): a period that repeats along the line, made of
// an optional dash pattern (dashes, gaps, dots) and point-symbol items at fixed positions within the
// period, turned with the line's direction. The pattern is anchored in the entity: its first period
// starts at the first vertex, and each segment continues the period in progress.
#pragma once

#include "platform/Types.h"

class CDC;

// The symbol of line-symbol index (3..52) for the screen segment (x0, y0) -> (x1, y1). *phase carries how
// far, in pixels, the pattern had advanced into its period; 0 before an entity's first segment. Items are
// turned by 180 degrees when reverse is 1. Dashes are drawn only for base kind 0 (the entity strokes the
// base line of kinds 1 and 2). An index that names no symbol, and a symbol whose period is 0 or negative,
// draw nothing and leave the phase. The current position is left undefined.
void DrawLibraryLineSegment(CDC *dc, int x0, int y0, int x1, int y1, int *phase, SHORT symbolIndex,
                            SHORT reverse, int layer);
