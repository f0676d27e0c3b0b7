// Satellite table entries of the receiver solution (CGnssSolution).
#pragma once

// One satellite of a satellites-in-view list, five ints: number, elevation (degrees), azimuth (degrees),
// signal-to-noise ratio (at most 51) and used flag (1 when the satellite is in the used list, else 0).
struct GnssSatEntry {
    int nPrn = 0;
    int nElevation = 0;
    int nAzimuth = 0;
    int nSnr = 0;
    int nUsed = 0;

    bool operator==(const GnssSatEntry &) const = default;
};

// The six-int entry of the tables rebuilt for receiver type 5: as GnssSatEntry with a spare int after the
// number that nothing fills.
struct GnssSatEntry6 {
    int nPrn = 0;
    int nSpare = 0;
    int nElevation = 0;
    int nAzimuth = 0;
    int nSnr = 0;
    int nUsed = 0;

    bool operator==(const GnssSatEntry6 &) const = default;
};

// Signal-to-noise ratios above this value are stored as this value.
inline constexpr int kGnssMaxSnr = 51;
