// Drawing state that every map entity reads: layer colours and visibility, the map-to-screen mapping,
// the visible window, the symbol scale and the pick radius. The map view owns and sets these; the
// entities, the symbol renderers and the document's drawing only read them.
#pragma once

#include "common/CGraphSettings.h" // kMapLayerCount: the twelve map layers, 0 to 11
#include "platform/Types.h"

// Display names of the layers, by layer number.
extern const wchar_t *const g_layerNames[kMapLayerCount];

// Colour of each layer (0x00BBGGRR).
extern COLORREF g_layerColors[kMapLayerCount];
// 0 = layer hidden, anything else = shown.
extern SHORT g_layerVisible[kMapLayerCount];

// Map metres per pixel (greater than 0), the east value at pixel column 0 and the north value at pixel
// row 0. Written only through SetMapPlacement.
extern double g_dMapScale;
extern double g_dMapLeft;
extern double g_dMapTop;

// Sets the map scale and the origin together (scale in metres per pixel, left and top in metres).
void SetMapPlacement(double scale, double left, double top);

// The visible map rectangle in metres, set by the view before it draws.
struct MapViewWindow {
    double minEast;
    double maxEast;
    double minNorth;
    double maxNorth;
};
extern MapViewWindow g_viewWindow;

// Symbol units per pixel, 250 to 2500.
extern int g_nSymbolScale;
// Pick radius in pixels.
extern int g_nPickRadius;

// True when layer is a layer number whose visible flag is set; false for a hidden layer and for a number
// outside 0..11.
bool IsLayerVisible(int layer);

// The colour of layer, black for a number outside 0..11.
COLORREF LayerColor(int layer);
