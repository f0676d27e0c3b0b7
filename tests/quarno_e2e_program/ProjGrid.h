// PROJ's cs2cs as the reference for the job's grid: east and north of a geodetic position on the job's
// ellipsoid and Gauss-Krueger projection.
#pragma once

#include "common/CCoordSysParam.h"

#include <cstdio>
#include <string>

// The first line a shell command prints; empty when it cannot run.
inline std::string FirstLineOf(const char *command) {
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return {};
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? line : "";
}

inline bool ProjGrid(const CCoordSysParam &p, double lonDeg, double latDeg, double *east, double *north) {
    char command[512];
    std::snprintf(
        command, sizeof command,
        "echo '%.10f %.10f' | cs2cs -f %%.4f +proj=longlat +a=%.3f +rf=%.6f +no_defs +to +proj=tmerc "
        "+lat_0=%.8f +lon_0=%.8f +k=%.8f +x_0=%d +y_0=%d +a=%.3f +rf=%.6f +units=m +no_defs",
        lonDeg, latDeg, p.szdDa, p.szdDf, p.szdTlon, p.szdCenter, p.szdTk, p.szlTy, p.szlTx, p.szdDa,
        p.szdDf);
    return std::sscanf(FirstLineOf(command).c_str(), "%lf %lf", east, north) == 2;
}
