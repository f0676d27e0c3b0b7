// PROJ's cs2cs as the reference for the job's grid: east and north of a geodetic position on the job's
// ellipsoid and Gauss-Krueger projection.
#pragma once

#include "common/CCoordSysParam.h"

#include <cstdio>

inline bool ProjGrid(const CCoordSysParam &p, double lonDeg, double latDeg, double *east, double *north) {
    char command[512];
    std::snprintf(
        command, sizeof command,
        "echo '%.10f %.10f' | cs2cs -f %%.4f +proj=longlat +a=%.3f +rf=%.6f +no_defs +to +proj=tmerc "
        "+lat_0=%.8f +lon_0=%.8f +k=%.8f +x_0=%d +y_0=%d +a=%.3f +rf=%.6f +units=m +no_defs",
        lonDeg, latDeg, p.szdDa, p.szdDf, p.szdTlon, p.szdCenter, p.szdTk, p.szlTy, p.szlTx, p.szdDa,
        p.szdDf);
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read && std::sscanf(line, "%lf %lf", east, north) == 2;
}
