// PROJ as the tests' reference: a cs2cs command line run through the shell, its first output line read as
// two numbers (cs2cs prints east before north for projected output).
#pragma once

#include <cstdio>

namespace korvel_test {

inline bool RunProj(const char *command, double *first, double *second) {
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read && std::sscanf(line, "%lf %lf", first, second) == 2;
}

// PROJ's form of the job WriteCalgaryJob writes: double stereographic about 51° N, 114° W on WGS84, its X
// constant the false easting and its Y constant the false northing.
inline constexpr const char *kCalgaryProj =
    "+proj=sterea +lat_0=51 +lon_0=-114 +k=0.9999 +x_0=500000 +y_0=1000000 +ellps=WGS84";

// That job's grid of a WGS84 position (decimal degrees): x the northing, y the easting, by cs2cs.
inline bool CalgaryGridOf(double lat, double lon, double &x, double &y) {
    char command[400];
    std::snprintf(command, sizeof command,
                  "echo '%.12f %.12f' | cs2cs -f %%.6f +proj=longlat +ellps=WGS84 +to %s", lon, lat,
                  kCalgaryProj);
    return RunProj(command, &y, &x);
}

// The way back: the WGS84 latitude and longitude (decimal degrees) of a grid position of that job.
inline bool CalgaryPositionOf(double x, double y, double &lat, double &lon) {
    char command[400];
    std::snprintf(command, sizeof command,
                  "echo '%.6f %.6f' | cs2cs -f %%.12f %s +to +proj=longlat +ellps=WGS84", y, x, kCalgaryProj);
    return RunProj(command, &lon, &lat);
}

} // namespace korvel_test
