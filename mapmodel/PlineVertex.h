// A polyline vertex: the record that the polyline, the curve fitting, the map file and the undo log share.
#pragma once

#include <vector>

struct PlineVertex {
    // 0 for a straight segment to the next vertex; otherwise that segment is an arc whose middle lies
    // |bulge| x chord length from the chord's midpoint, left of the direction of travel when bulge >= 0
    // and right when it is negative.
    double bulge = 0.0;
    // Carried and saved with the vertex; the map model does not read it.
    double second = 0.0;
    double east = 0.0;   // metres
    double north = 0.0;  // metres
    double height = 0.0; // metres
};

using PlineVertexArray = std::vector<PlineVertex>;
