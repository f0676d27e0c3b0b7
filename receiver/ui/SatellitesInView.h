// The satellites in view of a solution, in the order the information pages show them: the GPS table
// first, then the GLONASS table. Receiver type 5 keeps them in the six-int tables (aGpsSats,
// aGlonassSats), every other type in the five-int tables (aGpsView, aGlonassView). Each table gives
// at most its first 30 entries, as many as its count (nGpsInView, nGlonassInView) says; a negative
// count gives none.
#pragma once

#include "points/CGnssSolution.h"

#include <vector>

namespace receiver {

// The receiver type whose tables are the six-int ones.
inline constexpr int kSixIntTablesType = 5;
// Entries shown of each table.
inline constexpr int kMaxSatellitesShown = 30;

struct SatelliteInView {
    int nPrn = 0;
    int nElevation = 0; // degrees above the horizon
    int nAzimuth = 0;   // degrees clockwise from north
    int nSnr = 0;       // signal-to-noise ratio
    int nUsed = 0;      // 1 when the satellite is in the used list
    bool bGlonass = false;
};

std::vector<SatelliteInView> SatellitesInView(const CGnssSolution &solution, int receiverType);

} // namespace receiver
