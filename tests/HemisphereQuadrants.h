// One position per quadrant of the earth, with its references from PROJ, for the tests that follow a west
// or south position through the decoders, the survey files and their post-processing.
#pragma once

#include <string>

// One position per quadrant, on WGS84 with a 35.12 m ellipsoidal height. References from PROJ:
//   cs2cs +proj=longlat +datum=WGS84 +to +proj=tmerc +lon_0=CM +k=1 +x_0=500000 +ellps=WGS84
//   cs2cs +proj=longlat +datum=WGS84 +to +proj=geocent +datum=WGS84
struct Quadrant {
    const wchar_t *lat, *ns, *lon, *ew; // ddmm.mmmm / dddmm.mmmm and the letters, as the receiver writes them
    const wchar_t *dmsLat, *dmsLon;     // the same in NAVPOS's form
    double B, L;                        // signed decimal degrees
    double packedB, packedL;            // signed d.mmss
    double cm;                          // the job's central meridian
    double x, y;                        // grid north, east
    double X, Y, Z;                     // earth-centred
};

inline const Quadrant kQuadrants[] = {
    {L"3906.0000", L"N", L"11712.0000", L"E", L"N39o06'00.00\"", L"E117o12'00.00\"", 39.1, 117.2, 39.06,
     117.12, 117, 4329624.6721, 517300.8743, -2265542.1456, 4408268.2493, 4000960.6683},
    {L"4221.5000", L"N", L"07103.0000", L"W", L"N42o21'30.00\"", L"W71o03'00.00\"", 42.358333333333333,
     -71.05, 42.213, -71.03, -71, 4691440.5978, 495880.7842, 1532883.8028, -4464470.2739, 4275123.0497},
    {L"3351.0000", L"S", L"15112.0000", L"E", L"S33o51'00.00\"", L"E151o12'00.00\"", -33.85, 151.2, -33.51,
     151.12, 150, -3747671.1651, 611059.3328, -4646680.4690, 2554534.2051, -3532660.3078},
    {L"3436.0000", L"S", L"05823.0000", L"W", L"S34o36'00.00\"", L"W58o23'00.00\"", -34.6,
     -58.383333333333333, -34.36, -58.23, -57, -3831088.1105, 373102.1713, 2755257.2004, -4475688.9387,
     -3601448.6218},
};

// "NE", "NW", "SE" or "SW", for failure messages.
inline std::string QuadrantName(const Quadrant &q) {
    return std::string(1, char(q.ns[0])) + char(q.ew[0]);
}
