// A straight wall of two vertices added to the map as a drawing tool adds it: one addition in the undo
// history.
#pragma once

#include "mapmodel/CPline.h"
#include "quarno/shell/CQuarnoDoc.h"

namespace quarno_test {

inline CPline *AddLoggedWall(CQuarnoDoc &doc, double east, double north, double length) {
    PlineVertex v;
    v.east = east;
    v.north = north;
    CPline *line = doc.AddPline(164100.0, 0, 1, v, 1, 0, 1);
    v.east = east + length;
    line->AddVertex(v);
    doc.LogEdit(UNDO_ADD, MapEntityPline, doc.GetLastIndex(MapEntityPline));
    return line;
}

} // namespace quarno_test
