// Small pieces the graph screens and dialogs share: the angle text and integer line clipping to a drawing
// area (Cohen-Sutherland).
#pragma once

#include "platform/CPoint.h"
#include "platform/CString.h"

// An angle in decimal degrees as text, the sign dropped: style 0 packed "d.mmss" (30.5 gives "30.3000"),
// any other style "30°30′00″". Seconds are cut, not rounded; only seconds within 0.0001 of 60 carry.
CString FormatDegreesDms(double degrees, int style);

// The outcode of (x, y) against the rectangle: 1 left, 2 right, 8 above, 4 below.
void ComputeOutCode(int x, int y, int &code, int left, int top, int right, int bottom);
// Clips the segment to the rectangle: 1 with the clipped end points in p1 and p2 when some part of it
// lies inside, else 0 with both at (-1000, -1000).
int ClipLineToRect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom, CPoint &p1,
                   CPoint &p2);
