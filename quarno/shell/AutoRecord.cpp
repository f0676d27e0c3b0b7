/*
 * Decides whether a position is to be recorded; only the distance rule keeps state, in the
 * caller's AutoRecordTrack, so its calls must follow the order of travel.
 */
#include "quarno/shell/AutoRecord.h"

#include <cmath>

namespace {

// The lowest accepted solution state code of each quality condition ("SINGLE", "DGPS", "FLOAT", "FIXED").
constexpr int kLowestState[] = {5, 6, 8, 10};

} // namespace

bool AutoRecordAccepts(int condition, int stateCode) {
    if (condition < 0 || condition > 3)
        return false;
    return stateCode >= kLowestState[condition];
}

int SecondOfDay(int hour, int minute, double second) {
    return int(std::trunc(hour * 3600 + minute * 60 + second));
}

bool AutoRecordTimeDue(int secondOfDay, int interval) {
    return interval > 0 && secondOfDay % interval == 0;
}

bool AutoRecordDistanceDue(AutoRecordTrack &track, double interval, double stepNorth, double stepEast,
                           double north, double east) {
    if (track.count == 0) {
        track.anchorNorth = track.previousNorth = north;
        track.anchorEast = track.previousEast = east;
        track.count = 1;
        return false;
    }
    const double d1 = std::hypot(stepNorth - track.previousNorth, stepEast - track.previousEast);
    track.previousNorth = north;
    track.previousEast = east;
    const double d2 = std::hypot(north - track.anchorNorth, east - track.anchorEast);
    // With an interval of 10 and a step d1 of 4, travel of 8 is due, as the missing 2 is no more
    // than half a step; travel of 7.9 is not.
    if (d2 > interval || std::fabs(interval - d2) <= d1 / 2) {
        // Only marks the anchor as used up; the next call sets the new one and returns false.
        track.count = 0;
        return true;
    }
    ++track.count;
    return false;
}
