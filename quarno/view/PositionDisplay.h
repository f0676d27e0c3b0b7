// What the map view shows of a receiver position: the information bar's texts, the data-link signal
// bars and the position marker's shape. Pure functions of the solution copy and the view window; the
// view draws them.
#pragma once

#include "common/CSystemParam.h"
#include "platform/CString.h"
#include "points/CGnssSolution.h"
#include "quarno/view/ViewWindow.h"

// The information bar's eight values and the three captions of its left column.
struct InfoTexts {
    CString name, x, y, h, status, pdop, hrms, vrms;
    CString labelX, labelY, labelH;
};

// Fills the texts from a solution copy. Grid north, east and height ("%11.3f"; the rover antenna height
// taken off when the job says so), or with geodetic true latitude and longitude in packed dd.mmss and the
// ellipsoidal height. An empty point name becomes "PT1". A satellite count above 12 is shown as 6 (in the
// copy too).
InfoTexts FormatInfoTexts(CGnssSolution &copy, bool geodetic, const CSystemParam &param, CString &pointName);

// The status text with its satellite counts: "(u)text", "(0)text" for an invalid solution with a second
// constellation, "(u+v)text" otherwise.
CString StatusWithSatellites(const CGnssSolution &copy);

// Signal bars of the data-link indicator: ten for a differential age of 1 to 3 s, 10 - age for 4 to 8 s,
// none otherwise or while the blink phase is off.
int LinkSignalBars(bool blinkOn, int differentialAge);

// The position marker: nothing (the position did not move), two circles at rest, or an arrow along the
// track. points[0] is the position's pixel; for the arrow points[1..3] are tip and the two base corners.
struct PositionMarker {
    int count = 0; // 0 nothing to draw, 1 circles, 4 arrow
    ClientPoint points[4];
};
PositionMarker MarkerFor(const ViewMapping &view, double lastNorth, double lastEast, double north, double east,
                         const CString &status);
