// The parameter sets as the entry dialogs show them, in the units a surveyor types, and the rules by
// which a typed set replaces the project's: conversions from and to the record (CCoordSysParam) and the
// change check.
//
// Units of the entries: angles of the projection and the four-parameter rotation in packed degrees
// dd.mmss; seven-parameter rotations in arc seconds and their scale in ppm; lengths in metres.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/SettingsRanges.h"
#include "geodesy/Angles.h"

namespace geodesy {

// Two values count as equal below this difference (in the units the comparison names).
constexpr double kEntryTolerance = 1e-10;
// The calibration shift's entry shows each value to the millimetre; a typed value that moves less than half
// of one from the value shown is the one shown, metres.
constexpr double kCalibShiftTolerance = 0.0005;

struct ProjectionEntry {
    int nCoord = 0;
    double semiMajor = 0.0, inverseFlattening = 0.0;
    double meridianPacked = 0.0; // dd.mmss
    int tx = 0, ty = 0;          // false northing and easting, metres
    double scale = 1.0;
    double height = 0.0;               // projection height, metres
    double originLatitudePacked = 0.0; // dd.mmss
};
ProjectionEntry ProjectionEntryOf(const CCoordSysParam &record);
// Compared in the record's units (the angles as decimal degrees, the constants as floating point).
bool ProjectionChanged(const CCoordSysParam &record, const ProjectionEntry &entry);
void StoreProjection(CCoordSysParam &record, const ProjectionEntry &entry);

struct FourParamEntry {
    int on = 0;
    double dx = 0.0, dy = 0.0;   // metres
    double rotationPacked = 0.0; // dd.mmss
    double scale = 1.0;
};
FourParamEntry FourParamEntryOf(const CCoordSysParam &record);
void StoreFourParams(CCoordSysParam &record, const FourParamEntry &entry);

struct SevenParamEntry {
    int on = 0;
    double dx = 0.0, dy = 0.0, dz = 0.0; // metres
    double wx = 0.0, wy = 0.0, wz = 0.0; // arc seconds
    double ppm = 0.0;
};
SevenParamEntry SevenParamEntryOf(const CCoordSysParam &record);
// Compared in the entry's units (arc seconds, ppm).
bool SevenParamsChanged(const CCoordSysParam &record, const SevenParamEntry &entry);
void StoreSevenParams(CCoordSysParam &record, const SevenParamEntry &entry);

struct HeightFitEntry {
    int on = 0;
    double a[6] = {};          // A0 .. A5
    double x0 = 0.0, y0 = 0.0; // metres
};
HeightFitEntry HeightFitEntryOf(const CCoordSysParam &record);
bool HeightFitChanged(const CCoordSysParam &record, const HeightFitEntry &entry);
void StoreHeightFit(CCoordSysParam &record, const HeightFitEntry &entry);

// The calibration shifts x, y and h (metres) the record's base allows: those that keep its grid position
// on the map and its height at one of the Earth's surface (CalibShiftRange).
struct CalibShiftRanges {
    ValueRange x, y, h;
};
CalibShiftRanges CalibShiftRangesOf(const CCoordSysParam &record);

// A calibration shift value (metres) as its entry shows it: to the millimetre ("%.3f" read back).
double ShownCalibShift(double metres);
// Whether the calibration shift x, y, h typed (metres) differs from the record's as the entry showed it: a
// dialog closed as it opened changes nothing, every millimetre typed is a change.
bool CalibShiftChanged(const CCoordSysParam &record, double dx, double dy, double dh);

} // namespace geodesy
