// The raster patterns of hatched areas (line kind -10): the area fill cuts an area into horizontal spans
// on scan rows four pixels apart and hands each span here. The row number k = (y - 1) / 4 picks the
// row's part of the pattern, so the pattern is anchored to the screen, not to the area.
#pragma once

class CDC;

// True for the feature codes whose areas are hatched rather than filled with symbols.
bool IsHatchCode(double code);

// The pattern of code on scan row y from xStart to xEnd (yEnd is the same row), clipped at xEnd and at
// the view's width; a start at or left of 0 starts at the screen's edge. Codes without a pattern draw
// nothing.
void DrawHatchSpan(CDC *dc, int xStart, int y, int xEnd, int yEnd, double code, int layer);
