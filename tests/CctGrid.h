// PROJ's cct as the reference for a job's Gauss-Krueger grid: the north and east of a WGS84 position taken
// onto the job's ellipsoid as it is (no datum shift), as both programs do without seven parameters.
#pragma once

#include <cstdio>
#include <string>

// The grid of a position on a transverse Mercator (decimal degrees in; metres out): cct prints east, north,
// height and time. False when cct did not run.
inline bool CctGrid(double latDeg, double lonDeg, double centralMeridian, double scale, int falseNorthing,
                    int falseEasting, double semiMajor, double inverseFlattening, double &north, double &east) {
    char command[512];
    std::snprintf(command, sizeof command,
                  "echo '%.11f %.11f 0 0' | cct -d 4 +proj=tmerc +lat_0=0 +lon_0=%.8f +k=%.8f +x_0=%d +y_0=%d "
                  "+a=%.3f +rf=%.9f 2>/dev/null",
                  lonDeg, latDeg, centralMeridian, scale, falseEasting, falseNorthing, semiMajor,
                  inverseFlattening);
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read && std::sscanf(line, "%lf %lf", &east, &north) == 2;
}
