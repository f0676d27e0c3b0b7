// Shared set-up of the map model tests: a known mapping and display state, restored after each test.
#pragma once

#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/SymbolLibrary.h"

#include <gtest/gtest.h>

// One metre per pixel, origin (1000 E, 2000 N) at the top-left pixel, a 240 x 320 view, symbol scale 250,
// pick radius 5, all layers visible, empty code tables, no survey points.
class MapStateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void SetMapping(double scale, double left, double top, int width = 240, int height = 320) {
        g_dMapScale = scale;
        g_dMapLeft = left;
        g_dMapTop = top;
        g_viewWindow = {left, left + width * scale, top - height * scale, top};
    }

    static void Reset() {
        SetMapping(1.0, 1000.0, 2000.0);
        g_nSymbolScale = 250;
        g_nPickRadius = 5;
        for (SHORT &v : g_layerVisible)
            v = 1;
        g_lineCodes.clear();
        g_pointCodes.clear();
        g_nLastLineSymbol = 0;
        g_nNextPairNumber = 2;
        g_nPairNumberBase = 2;
        g_nLastPointNumber = 0;
        g_surveyPoints.RemoveAll();
    }
};
