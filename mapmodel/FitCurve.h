// Curve fitting: the smooth curve that a polyline of fit word 2 shows, a cubic spline through the vertices
// with ten chords per segment.
#pragma once

#include "mapmodel/PlineVertex.h"

// Chords per polyline segment in the fitted chain.
constexpr int kFitChordsPerSegment = 10;

// Appends to out the fitted chain through the first n vertices of in (n at least 2; fewer gives the
// vertices themselves), closed back to vertex 0 when closed is non-zero. The vertices appear as whole
// copies; the points between them have bulge, second value and height 0. An open chain of n vertices gives
// 10(n - 1) + 1 points, a closed one 10n + 1, or 10(n - 1) + 1 when its last vertex repeats the first.
// A closed chain of two vertices on one spot has no loop to fit and is fitted as open.
void FitCurve(const PlineVertexArray &in, int n, PlineVertexArray &out, int closed);
