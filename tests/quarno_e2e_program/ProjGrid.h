// PROJ (cs2cs, cct) as the reference for the job's grid: east and north of a geodetic position on the job's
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

// PROJ's cct: the north and east (metres) of a WGS84 position (decimal degrees) on the record's transverse
// Mercator, the position taken onto the record's ellipsoid as it is (no datum shift), as both programs do
// without seven parameters. Either program's coordinate-system record.
template <typename Record>
bool CctGrid(const Record &p, double latDeg, double lonDeg, double &north, double &east) {
    char command[512];
    std::snprintf(
        command, sizeof command,
        "echo '%.11f %.11f 0 0' | cct -d 4 +proj=tmerc +lat_0=0 +lon_0=%.8f +k=%.8f +x_0=%d +y_0=%d "
        "+a=%.3f +rf=%.9f",
        lonDeg, latDeg, p.szdCenter, p.szdTk, p.szlTy, p.szlTx, p.szdDa, p.szdDf);
    return std::sscanf(FirstLineOf(command).c_str(), "%lf %lf", &east, &north) == 2;
}

// PROJ's cct: a WGS84 position (decimal degrees, metres) through the record's seven parameters (rotations
// about the coordinate frame, radians in the record) onto its ellipsoid, then the pipeline steps of after;
// the three numbers cct prints.
inline bool ProjSevenParamPipeline(const CCoordSysParam &p, double lonDeg, double latDeg, double h,
                                   const std::string &after, double out[3]) {
    constexpr double kArcSecondsPerRadian = 206264.80624709636;
    char command[1024];
    std::snprintf(command, sizeof command,
                  "echo '%.10f %.10f %.4f 0' | cct -d 11 +proj=pipeline +step +proj=unitconvert +xy_in=deg "
                  "+xy_out=rad +step +proj=cart +ellps=WGS84 +step +proj=helmert +x=%.4f +y=%.4f +z=%.4f "
                  "+rx=%.6f +ry=%.6f +rz=%.6f +s=%.6f +convention=coordinate_frame +step +inv +proj=cart "
                  "+a=%.3f +rf=%.6f %s",
                  lonDeg, latDeg, h, p.szddx, p.szddy, p.szddz, p.szdWx * kArcSecondsPerRadian,
                  p.szdWy * kArcSecondsPerRadian, p.szdWz * kArcSecondsPerRadian, p.szddK * 1e6, p.szdDa,
                  p.szdDf, after.c_str());
    return std::sscanf(FirstLineOf(command).c_str(), "%lf %lf %lf", &out[0], &out[1], &out[2]) == 3;
}

// On to the record's Gauss-Krueger grid: east, north, local height.
inline bool ProjSevenParamGrid(const CCoordSysParam &p, double lonDeg, double latDeg, double h,
                               double out[3]) {
    char grid[256];
    std::snprintf(grid, sizeof grid,
                  "+step +proj=tmerc +lat_0=%.8f +lon_0=%.8f +k=%.8f +x_0=%d +y_0=%d +a=%.3f +rf=%.6f",
                  p.szdTlon, p.szdCenter, p.szdTk, p.szlTy, p.szlTx, p.szdDa, p.szdDf);
    return ProjSevenParamPipeline(p, lonDeg, latDeg, h, grid, out);
}

// Left geodetic: the job's datum's longitude and latitude in decimal degrees and its ellipsoidal height.
inline bool ProjSevenParamDatum(const CCoordSysParam &p, double lonDeg, double latDeg, double h,
                                double out[3]) {
    return ProjSevenParamPipeline(p, lonDeg, latDeg, h, "+step +proj=unitconvert +xy_in=rad +xy_out=deg",
                                  out);
}
