// The decision of automatic point recording, taken at every position while recording is on: by time
// (every N whole seconds of the solution's time of day) or by distance (every D metres of travel from an
// anchor position), in both cases only for solutions of the chosen quality. Grid metres, north and east.
#pragma once

// Storage modes of "nSaveType" that record by themselves.
constexpr int kAutoRecordByTime = 3;
constexpr int kAutoRecordByDistance = 4;

// True when the solution state code meets the quality condition "nAsCondition": 0 single point or
// better, 1 differential or better, 2 float or better, 3 fixed; any other condition accepts nothing.
bool AutoRecordAccepts(int condition, int stateCode);

// The whole seconds of a time of day.
int SecondOfDay(int hour, int minute, double second);

// Time mode: a point is due at every second of the day that is a multiple of the interval (every
// position within that second); never for an interval of 0 or below.
bool AutoRecordTimeDue(int secondOfDay, int interval);

// Distance mode: the anchor (where travel is measured from) and the previous position.
struct AutoRecordTrack {
    int count = 0; // positions since the anchor; 0: the next accepted position becomes the anchor
    double anchorNorth = 0.0, anchorEast = 0.0;
    double previousNorth = 0.0, previousEast = 0.0;
};

// One accepted position in distance mode: d1 is the step from the previous position to (stepNorth,
// stepEast), the travel d2 runs from the anchor to (north, east). A point is due when d2 exceeds the
// interval or comes within half a step of it; the next accepted position is then the new anchor.
bool AutoRecordDistanceDue(AutoRecordTrack &track, double interval, double stepNorth, double stepEast,
                           double north, double east);
