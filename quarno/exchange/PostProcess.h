// Post-processing of survey files: raw geodetic lines (".RTK", ".BLH") into plane result lines (".dat")
// and back, with a working copy of the project's coordinate-system record.
//
// Raw line: name, latitude and longitude (packed dd.mmss, south and west negative), ellipsoidal height,
// code, antenna height,
// fields 6 to 10 copied to the result, 11 unused, 12 the record kind ("2" offset point, "3" one epoch of a
// multi-epoch point), 13 to 18 the kind's data:
//   P7,23.0600000000,113.1800000000,35.120,tree,1.800,a,b,c,d,e,,2,0,10.000,90.0000,0.500,,
// Offset, field 13 "0": distance 14, azimuth 15 (dd.mmss), height difference 16; field 13 "1": distance
// 14, angle 15 (dd.mmss) from the direction to the reference point (x 17, y 18), height difference 16.
// Multi-epoch: fields 13 and 14 are equal on the point's closing line.
//
// Plane result line: name, x north, y east, height less the antenna height, fields 4 to 10.
#pragma once

#include "common/CCoordSysParam.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct PostProcessSetup {
    CCoordSysParam working; // the parameters the conversion uses (the project's stay as they are)
    double dx = 0.0, dy = 0.0, dh = 0.0; // shifts of a control-point solution, metres
    bool applyCorrection = false;        // adds the record's calibration shift
    // Set for a local-datum file (".BLH"): the record whose datum its latitudes, longitudes and heights are
    // in; they are taken back to WGS84 through its seven parameters (when on) before the conversion.
    std::optional<CCoordSysParam> sourceDatum;
};

struct PostProcessOutput {
    std::string bytes; // code page 936, CR LF
    int written = 0;   // converted lines written
    // 1-based numbers of the lines that held no convertible position (latitude, longitude or a plane
    // coordinate that is not a number, or a record whose ellipsoid or projection is unusable).
    std::vector<int> unconverted;
    // Names and texts of written lines whose ',', '"' or (in a name) blanks were turned (ImportedTexts).
    int changedTexts = 0;
};

// What a geodetic-to-plane conversion writes. ResultFile: name, x, y (three decimals), height less the
// antenna height, fields 4 to 10. JobDataFile (the job's own data file, which the survey point library and
// the exports read): name, x, y (four decimals), that height, code, state, HRMS, VRMS, satellites, PDOP,
// time, two reserved 0.0000 and the antenna height, the fields of a stored point's line.
enum class PlaneLayout { ResultFile, JobDataFile };

// Geodetic to plane; keepUnconverted copies every line that cannot be converted into the output unchanged
// (else it is left out). Lines beginning "Rem " give nothing; the first empty line ends the file. The
// epochs of an averaged point (kind 3) give one point: their mean, or the point's own line when it follows
// them (its name again, kind 1).
PostProcessOutput RawToPlane(std::string_view source, const PostProcessSetup &setup, PlaneLayout layout,
                             bool keepUnconverted);
// Plane to geodetic: "name,lat,lon,h,code", latitude and longitude packed dd.mmss with ten decimals. The
// fitted height surface, when on, is added back and the record's calibration shift taken off before the
// inverse, so that a point stored with the record comes back to where the receiver was.
PostProcessOutput PlaneToRaw(std::string_view source, const CCoordSysParam &working);

} // namespace exchange
