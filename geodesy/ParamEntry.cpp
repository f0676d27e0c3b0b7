/*
 * Carries parameter groups between a coordinate-system record and the units a surveyor types, and
 * tells whether a typed group differs from the stored one. An entry is filled from the record,
 * edited by the caller and written back by the matching store function. The store functions
 * overwrite their whole group without checking ranges or changes, so such checks belong before
 * them. No state is kept between calls.
 */
#include "geodesy/ParamEntry.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"

#include <cmath>

namespace geodesy {

namespace {

// Written as a negated "less than" so that a NaN on either side counts as different; a difference
// of exactly the tolerance does too.
bool Differs(double a, double b, double tolerance = kEntryTolerance) {
    return !(std::fabs(a - b) < tolerance);
}

} // namespace

ProjectionEntry ProjectionEntryOf(const CCoordSysParam &r) {
    ProjectionEntry e;
    e.nCoord = r.nCoord;
    e.semiMajor = r.szdDa;
    e.inverseFlattening = r.szdDf;
    // The record holds decimal degrees: 117.5 becomes 117.30, that is 117 degrees 30 minutes.
    e.meridianPacked = DegreesToPacked(r.szdCenter);
    e.tx = r.szlTx;
    e.ty = r.szlTy;
    e.scale = r.szdTk;
    e.height = r.szdTHigh;
    e.originLatitudePacked = DegreesToPacked(r.szdTlon);
    return e;
}

bool ProjectionChanged(const CCoordSysParam &r, const ProjectionEntry &e) {
    // The typed angles go through the same conversion as in StoreProjection, so the comparison is
    // with the very values a store would write.
    return r.nCoord != e.nCoord || Differs(r.szdCenter, PackedToDegrees(e.meridianPacked)) ||
           Differs(double(r.szlTx), double(e.tx)) || Differs(double(r.szlTy), double(e.ty)) ||
           Differs(r.szdTk, e.scale) || Differs(r.szdTHigh, e.height) ||
           Differs(r.szdTlon, PackedToDegrees(e.originLatitudePacked)) || Differs(r.szdDa, e.semiMajor) ||
           Differs(r.szdDf, e.inverseFlattening);
}

void StoreProjection(CCoordSysParam &r, const ProjectionEntry &e) {
    r.nCoord = e.nCoord;
    r.szdDa = e.semiMajor;
    r.szdDf = e.inverseFlattening;
    r.szdCenter = PackedToDegrees(e.meridianPacked);
    r.szlTx = e.tx;
    r.szlTy = e.ty;
    r.szdTk = e.scale;
    r.szdTHigh = e.height;
    r.szdTlon = PackedToDegrees(e.originLatitudePacked);
}

FourParamEntry FourParamEntryOf(const CCoordSysParam &r) {
    FourParamEntry e;
    // Any positive switch value reads as 1, zero or a negative one as 0.
    e.on = r.nDifang > 0 ? 1 : 0;
    e.dx = r.szdCx1;
    e.dy = r.szdCy1;
    // The second argument picks the direction: 0 turns the record's radians into packed degrees, 1
    // in StoreFourParams turns them back.
    e.rotationPacked = CCoordTransform::ConvertAngle(r.szdCa1, 0);
    e.scale = r.szdCk1;
    return e;
}

void StoreFourParams(CCoordSysParam &r, const FourParamEntry &e) {
    r.nDifang = e.on;
    r.szdCx1 = e.dx;
    r.szdCy1 = e.dy;
    r.szdCa1 = CCoordTransform::ConvertAngle(e.rotationPacked, 1);
    r.szdCk1 = e.scale;
}

SevenParamEntry SevenParamEntryOf(const CCoordSysParam &r) {
    SevenParamEntry e;
    e.on = r.nSevenPar;
    e.dx = r.szddx;
    e.dy = r.szddy;
    e.dz = r.szddz;
    // Radians to arc seconds, and below the scale to ppm: a stored 0.000002 shows as 2.
    e.wx = r.szdWx * kArcSecPerRad;
    e.wy = r.szdWy * kArcSecPerRad;
    e.wz = r.szdWz * kArcSecPerRad;
    e.ppm = r.szddK * kPpmPer;
    return e;
}

bool SevenParamsChanged(const CCoordSysParam &r, const SevenParamEntry &e) {
    // Comparing in the entry's units keeps the tolerance fine enough: a rotation changed by
    // 0.00001 arc seconds is only about 4.8e-11 radians and would pass as equal in the record's
    // unit.
    const SevenParamEntry now = SevenParamEntryOf(r);
    return now.on != e.on || Differs(now.dx, e.dx) || Differs(now.dy, e.dy) || Differs(now.dz, e.dz) ||
           Differs(now.wx, e.wx) || Differs(now.wy, e.wy) || Differs(now.wz, e.wz) || Differs(now.ppm, e.ppm);
}

void StoreSevenParams(CCoordSysParam &r, const SevenParamEntry &e) {
    r.nSevenPar = e.on;
    r.szddx = e.dx;
    r.szddy = e.dy;
    r.szddz = e.dz;
    r.szdWx = e.wx * kRadPerArcSec;
    r.szdWy = e.wy * kRadPerArcSec;
    r.szdWz = e.wz * kRadPerArcSec;
    r.szddK = e.ppm * kPerPpm;
}

HeightFitEntry HeightFitEntryOf(const CCoordSysParam &r) {
    HeightFitEntry e;
    e.on = r.nNiheMode;
    // The order must match StoreHeightFit, since each coefficient has its own term: A1 and A2 are
    // linear, A3 and A4 go with the squares and A5 with the product of the offsets from X0, Y0.
    const double a[6] = {r.szdNiheA0, r.szdNiheA1, r.szdNiheA2, r.szdNiheA3, r.szdNiheA4, r.szdNiheA5};
    for (int i = 0; i < 6; ++i)
        e.a[i] = a[i];
    e.x0 = r.szdNiheX0;
    e.y0 = r.szdNiheY0;
    return e;
}

bool HeightFitChanged(const CCoordSysParam &r, const HeightFitEntry &e) {
    const HeightFitEntry now = HeightFitEntryOf(r);
    if (now.on != e.on || Differs(now.x0, e.x0) || Differs(now.y0, e.y0))
        return true;
    // A change below 1e-10 in a second-order coefficient passes as none; 1000 m from the origin it
    // moves the height by less than 0.0001 m.
    for (int i = 0; i < 6; ++i)
        if (Differs(now.a[i], e.a[i]))
            return true;
    return false;
}

void StoreHeightFit(CCoordSysParam &r, const HeightFitEntry &e) {
    r.nNiheMode = e.on;
    r.szdNiheA0 = e.a[0];
    r.szdNiheA1 = e.a[1];
    r.szdNiheA2 = e.a[2];
    r.szdNiheA3 = e.a[3];
    r.szdNiheA4 = e.a[4];
    r.szdNiheA5 = e.a[5];
    r.szdNiheX0 = e.x0;
    r.szdNiheY0 = e.y0;
}

CalibShiftRanges CalibShiftRangesOf(const CCoordSysParam &r) {
    // The ranges follow from the base position, so they must be taken again when the record's base
    // changes.
    return {CalibShiftRange(r.szdBaseX, kCalibShiftRange), CalibShiftRange(r.szdBaseY, kCalibShiftRange),
            CalibShiftRange(r.szdBaseH, kCalibHeightShiftRange)};
}

double ShownCalibShift(double metres) {
    return _wtof(FormatString(L"%.3f", metres));
}

bool CalibShiftChanged(const CCoordSysParam &r, double dx, double dy, double dh) {
    // A stored 1.2346 is shown as 1.235: typing 1.235 gives a difference of 0 and no change, while
    // 1.236 differs by 0.001 and is one.
    return Differs(ShownCalibShift(r.szdCorrectionX), dx, kCalibShiftTolerance) ||
           Differs(ShownCalibShift(r.szdCorrectionY), dy, kCalibShiftTolerance) ||
           Differs(ShownCalibShift(r.szdCorrectionH), dh, kCalibShiftTolerance);
}

} // namespace geodesy
