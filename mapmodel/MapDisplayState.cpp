/*
 * Defines the shared drawing state with its starting values, all layers shown at one metre per
 * pixel, and the range-checked lookups into the layer tables.
 */
#include "mapmodel/MapDisplayState.h"

const wchar_t *const g_layerNames[kMapLayerCount] = {
    L"基本实体层", L"文字注记层", L"等值线层",   L"控制点层", L"居民地层",   L"独立地物层",
    L"交通设施层", L"管线设施层", L"水系设施层", L"境界层",   L"地貌土质层", L"植被土质层",
};

COLORREF g_layerColors[kMapLayerCount] = {0x000000, 0x000000, 0x00FFFF, 0x0000FF, 0xFF00FF, 0x7F7FFF,
                                          0xFFFF00, 0x00FFFF, 0xFF0000, 0x00FFFF, 0x00FF00, 0x00FF00};
SHORT g_layerVisible[kMapLayerCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

double g_dMapScale = 1.0;
double g_dMapLeft = 0.0;
double g_dMapTop = 0.0;
// Agrees with the starting placement: from north 0 at row 0, 320 rows of one metre reach -320.
MapViewWindow g_viewWindow = {0.0, 240.0, -320.0, 0.0};

int g_nSymbolScale = 250;
int g_nPickRadius = 5;

void SetMapPlacement(double scale, double left, double top) {
    g_dMapScale = scale;
    g_dMapLeft = left;
    g_dMapTop = top;
}

bool IsLayerVisible(int layer) {
    return layer >= 0 && layer < kMapLayerCount && g_layerVisible[layer] != 0;
}

COLORREF LayerColor(int layer) {
    return layer >= 0 && layer < kMapLayerCount ? g_layerColors[layer] : 0;
}
