// CGraphSettings: the display settings of a job's map, kept in the job's ".sys" file: visibility and colour
// of the twelve map layers, the GPS information bar, the tool bars, the snap modes, zoom and view position,
// a few display switches and the autosave interval. The fields follow the order in which the file keeps
// them. Colours are colour values 0x00BBGGRR (red in the low byte).
//
// A constructed record holds the display defaults of a new job; the view position is 0, 0 at scale 1.
#pragma once

#include "platform/Types.h"

// The map model's layers 0 to 11, one flag and one colour each in layer order.
constexpr int kMapLayerCount = 12;

// The farthest a map coordinate of the view may lie from the origin (m): a grid coordinate with a zone
// number before it and a false northing added stays well within it, while a view at 1e18 m can no longer
// be moved or gridded a metre at a time.
constexpr double kMaxViewCoordinate = 1e9;
// The fewest and the most metres a pixel of the view may stand for: beyond either no view shows a map
// (a scale of 1e300 leaves the grid nothing to draw and the view redrawing without end).
constexpr double kMinViewScale = 1e-7;
constexpr double kMaxViewScale = 1e6;

class CGraphSettings {
public:
    int nLayerVisible[kMapLayerCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int nLayerColor[kMapLayerCount] = {int(RGB(0, 0, 0)),     int(RGB(0, 0, 0)),     int(RGB(255, 255, 0)),
                                       int(RGB(255, 0, 0)),   int(RGB(255, 0, 255)), int(RGB(255, 127, 127)),
                                       int(RGB(0, 255, 255)), int(RGB(255, 255, 0)), int(RGB(0, 0, 255)),
                                       int(RGB(255, 255, 0)), int(RGB(0, 255, 0)),   int(RGB(0, 255, 0))};
    int GpsBarColor = int(RGB(0x0A, 0x24, 0x6A)); // information-bar text colour
    int GpsBarFont = 1;                           // information-bar text in bold

    // Tool bars shown.
    int ToolBarOperation = 1;
    int ToolBarDraw = 1;
    int ToolBarEdit = 1;
    int ToolBarGps = 0;

    // Snap modes: end point, nearest point, line midpoint, perpendicular foot.
    int EndOsnap = 0;
    int MinOsnap = 0;
    int LineOsnapMid = 0;
    int LineOsnapVer = 0;

    int FenFu = 100;        // map sheet value of the graph parameter dialog
    double ZoomTimes = 1.5; // zoom factor of one zoom step
    int MisPoint = 1;       // value of the graph parameter dialog
    int ThreePoint = 1;     // value of the graph parameter dialog
    int Scale = 0;          // scale bar shown
    int bCorner = 0;        // corner coordinates shown
    int bInformation = 1;   // information bar shown
    int bSurveyTrack = 1;   // keep the position in view
    double dstartx = 0.0;   // map x of the view's reference corner
    double dstarty = 0.0;   // map y of the view's reference corner
    double fscale = 1.0;    // view scale
    int bDrawPtNum = 0;     // survey point label mode
    int bCheckPower = 0;    // battery check
    int nAutoSave = 1;      // autosave interval, minutes, at least 1

    bool operator==(const CGraphSettings &other) const = default;
};
