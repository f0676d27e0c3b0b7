/*
 * Joins a solution's GPS and GLONASS tables into one list, a template letting both entry layouts
 * share the copying loop.
 */
#include "receiver/ui/SatellitesInView.h"

#include <algorithm>

namespace receiver {
namespace {

// A count of 45 gives 30, and -1 gives 0, so the loop is skipped.
int Shown(int count) {
    return std::clamp(count, 0, kMaxSatellitesShown);
}

template <typename Entry>
void Append(std::vector<SatelliteInView> &out, const Entry *table, int count, bool glonass) {
    for (int i = 0; i < Shown(count); ++i) {
        const Entry &e = table[i];
        // Filled by position: swapping two of the int members would still compile.
        out.push_back({e.nPrn, e.nElevation, e.nAzimuth, e.nSnr, e.nUsed, glonass});
    }
}

} // namespace

std::vector<SatelliteInView> SatellitesInView(const CGnssSolution &s, int receiverType) {
    std::vector<SatelliteInView> out;
    if (receiverType == kSixIntTablesType) {
        Append(out, s.aGpsSats, s.nGpsInView, false);
        Append(out, s.aGlonassSats, s.nGlonassInView, true);
    } else {
        // The same counts serve both table layouts.
        Append(out, s.aGpsView, s.nGpsInView, false);
        Append(out, s.aGlonassView, s.nGlonassInView, true);
    }
    return out;
}

} // namespace receiver
