// What an entity's EditProperties needs from the program around it: the class's property dialog (the map
// view's, or the segment's own attribute dialog), the undo log and the document's change hook. The
// document installs one host (SetMapEditHost); without a host EditProperties does nothing.
//
// Each dialog runs modally on the values given and returns true for OK, the values then holding what
// the surveyor entered; any other result changes nothing.
#pragma once

#include "mapmodel/MapGeometry.h"
#include "platform/CString.h"
#include "platform/Types.h"

#include <vector>

// Point properties dialog (IDD 121): layer, code, rotation, east, north, height.
struct DianProperties {
    SHORT layer = 0;
    double code = 0.0;
    double rotation = 0.0;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
};

// Control-point properties dialog (IDD 127): code, north, east, height and name; no layer.
struct KzdProperties {
    double code = 0.0;
    double north = 0.0;
    double east = 0.0;
    double height = 0.0;
    CString name;
};

// Text properties dialog (IDD 120): layer, text, height, angle in degrees.
struct TextProperties {
    SHORT layer = 0;
    CString text;
    double height = 0.0;
    double angle = 0.0;
};

// Circle and arc properties dialog (IDD 123): reverse flag, code, layer, the three points.
struct ArcProperties {
    WORD reverse = 0;
    double code = 0.0;
    SHORT layer = 0;
    MapPoint3 points[3];
};

// Polyline properties dialog (IDD 129): code, fit word (2 ticked, 1 not), layer, reverse (0 for a paired
// line), closed word, one point (east, north, height) per vertex in order.
struct PlineProperties {
    double code = 0.0;
    WORD fit = 1;
    SHORT layer = 0;
    SHORT reverse = 0;
    WORD closed = 0;
    std::vector<MapPoint3> points;
};

// Segment attribute dialog (IDD 15261): layer, code, both end points.
struct LineProperties {
    SHORT layer = 0;
    double code = 0.0;
    MapPoint3 start;
    MapPoint3 end;
};

// Undo operation of a modified entity.
constexpr int kEditOpModify = 3;

class IMapEditHost {
public:
    virtual ~IMapEditHost() = default;

    virtual bool EditPointProperties(DianProperties &values) = 0;
    virtual bool EditControlPointProperties(KzdProperties &values) = 0;
    virtual bool EditTextProperties(TextProperties &values) = 0;
    virtual bool EditArcProperties(ArcProperties &values) = 0;
    virtual bool EditPlineProperties(PlineProperties &values) = 0;
    virtual bool EditLineProperties(LineProperties &values) = 0;

    // The index, within its type's list, of the entity that the view picked for editing.
    virtual int EditIndex() const = 0;
    // The undo log's record of a change about to happen: operation, count and one (type, index) pair.
    virtual void LogEdit(int op, int count, int type, int index) = 0;
    // The document's change hook, after the entity changed.
    virtual void OnEntityChanged(int kind) = 0;
};

// The host in use, or null.
IMapEditHost *MapEditHost();
// Installs the host (not owned); null removes it.
void SetMapEditHost(IMapEditHost *host);
