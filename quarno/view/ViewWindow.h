// The map view's window onto the map: scale and the map coordinates of the client area's top-left corner,
// and the steps that move it (zoom, pan with the arrow keys, centring on the position, keeping the position
// in view) with the limits a paint applies.
//
// Map coordinates are metres, east to the right and north up. A client pixel (x, y) shows
// east = left + x * scale and north = top - y * scale; scale is metres per pixel.
#pragma once

#include "mapmodel/MapDisplayState.h"
#include "platform/Types.h"

struct ViewMapping {
    double scale = 0.5;
    double left = 0.0;
    double top = 0.0;
};

// Client size in pixels.
struct ClientSize {
    int width = 0;
    int height = 0;
};

// One zoom step by factor about the centre of the client area: in divides the scale, out multiplies it.
ViewMapping ZoomAboutCentre(const ViewMapping &view, double factor, bool zoomIn, ClientSize client);

// The view with the map point (north, east) at the centre of the client area, scale unchanged.
ViewMapping CentreOn(const ViewMapping &view, double north, double east, ClientSize client);

// False when the client area covers less than 0.01 m or more than 50 km across either dimension.
bool ViewWithinLimits(const ViewMapping &view, ClientSize client);

// The map rectangle the client area shows.
MapViewWindow ViewWindowOf(const ViewMapping &view, ClientSize client);

// Symbol units per pixel for a paint: 500 per metre of scale, adjusted by the map-sheet digit (the tens
// digit of the grid code), clamped to 250..2500.
int SymbolScaleFor(double scale, int gridCode);

// An arrow key pans by a quarter of the drawn width or height; returns false for any other key. Only left
// (VK_LEFT, VK_RIGHT) or top (VK_UP, VK_DOWN) moves; *previousEdge receives the edge before the move.
bool PanByArrowKey(ViewMapping &view, const MapViewWindow &drawn, int virtualKey, double *previousEdge);

// Moves the view so that the position sits ten pixels inside an edge it came within five pixels of.
// True when the view moved.
bool KeepPositionInView(ViewMapping &view, double north, double east, ClientSize client);

// Client pixel of a map point, truncated toward zero.
struct ClientPoint {
    int x = 0;
    int y = 0;
};
ClientPoint MapToClient(const ViewMapping &view, double north, double east);

// The globals g_dMapScale, g_dMapLeft and g_dMapTop as one value, and back.
ViewMapping CurrentViewMapping();
void SetCurrentViewMapping(const ViewMapping &view);
