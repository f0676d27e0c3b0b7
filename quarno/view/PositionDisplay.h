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

// The data-link letter beside the antenna, by the job's data-link kind (GSMMODE): 0 the radio channel
// 1..8 (" " for any other), 1 "M" while the GSM module is up, 2 "R" while the network module is up (" "
// otherwise), any other kind nothing.
CString LinkLetter(int gsmMode, int radioChannel, int gsmModule, int netModule);
// The link text beside the signal bars: the status in parentheses when more than two satellites are used.
CString LinkText(const CGnssSolution &copy);

// The position marker: nothing (the position did not move), two circles at rest, or an arrow along the
// track. points[0] is the position's pixel; for the arrow points[1..3] are tip and the two base corners.
struct PositionMarker {
    int count = 0; // 0 nothing to draw, 1 circles, 4 arrow
    ClientPoint points[4];
};
PositionMarker MarkerFor(const ViewMapping &view, double lastNorth, double lastEast, double north,
                         double east, const CString &status);

// The map coordinates of the view's lower left corner, shown when the job asks for corner coordinates:
// "Y:" the east of the left edge and "X:" the north of the bottom edge, panelHeight pixels below the top
// (metres, three decimals).
struct CornerTexts {
    CString east, north;
};
CornerTexts FormatCornerTexts(const ViewMapping &view, int panelHeight);

// The time of day shown on the map, "hh:mm:ss": the seconds are whole seconds gone (never "60").
CString TimeOfDayText(int hour, int minute, double seconds);
