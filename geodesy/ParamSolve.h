// The four- and seven-parameter solutions of the computation dialogs, from point pairs to a parameter
// set, with the cases in which nothing can be solved told apart, so that no set is stored from them.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/SettingsRanges.h"
#include "geodesy/CCoordTransform.h"

#include <vector>

namespace geodesy {

enum class SolveStatus {
    Solved,
    TooFewPairs, // four parameters need two pairs, seven parameters one
    Singular,    // the pairs do not fix the parameters (repeated or collinear points)
    // The four parameters' scale lies beyond kFourParamScaleRange: a common point mistyped or measured on
    // another mark. The set is not taken.
    ScaleOutOfRange,
};

// What the surveyor is told of a solved scale out of range, in a computation and in a calibration (which
// then goes on with the shift alone).
inline constexpr const wchar_t *kFourScaleOutOfRangeText = L"四参数的比例超出范围(0.5~1.5),请检查公共点!";
inline constexpr const wchar_t *kHeightFitOutOfRangeText = L"高程拟合参数超出范围,请检查公共点!";
inline constexpr const wchar_t *kCalibScaleOutOfRangeText =
    L"四参数的比例超出范围(0.5~1.5),不计算四参数,只计算校正参数!";

// Plane similarity as CCoordTransform::SetFourParams takes it: shifts in metres, rotation in radians.
struct FourParamSet {
    double dx = 0.0, dy = 0.0, rotation = 0.0, scale = 1.0;
};
// A coordinate-system record (Quarno's or Korvel's) with the four parameters switched on and set to a
// solved set.
template <class Record> void TakeFourParamSet(Record &record, const FourParamSet &set) {
    record.nDifang = 1;
    record.szdCx1 = set.dx;
    record.szdCy1 = set.dy;
    record.szdCa1 = set.rotation;
    record.szdCk1 = set.scale;
}
// Least squares from the pairs' source and target grid coordinates. Two pairs at least, whose source
// points are not all the same, nor their target points; a scale within kFourParamScaleRange.
SolveStatus SolveFourParamSet(std::vector<FourParamPair> pairs, FourParamSet &set);

// Bursa-Wolf, coordinate-frame rotations (radians), WGS84 to local: shifts in metres, scale m of 1 + m.
struct SevenParamSet {
    double dx = 0.0, dy = 0.0, dz = 0.0, ex = 0.0, ey = 0.0, ez = 0.0, m = 0.0;
};
// A coordinate-system record (Quarno's or Korvel's) with the seven parameters switched on and set to a
// solved set.
template <class Record> void TakeSevenParamSet(Record &record, const SevenParamSet &set) {
    record.nSevenPar = 1;
    record.szddx = set.dx;
    record.szddy = set.dy;
    record.szddz = set.dz;
    record.szdWx = set.ex;
    record.szdWy = set.ey;
    record.szdWz = set.ez;
    record.szddK = set.m;
}
// One pair gives its shift, two the mean shift, three or more least squares.
SolveStatus SolveSevenParamSet(std::vector<SevenParamPair> pairs, SevenParamSet &set);

// One common point of the seven-parameter computation: WGS84 B, L in packed degrees dd.mmss and
// ellipsoidal height H (metres); the same point's local grid x (north), y (east) and ellipsoidal height h
// on the local datum, in the record's projection (no four parameters).
struct SevenParamPoint {
    double B = 0.0, L = 0.0, H = 0.0;
    double x = 0.0, y = 0.0, h = 0.0;
};
// The earth-centred pairs of the points: WGS84 on the WGS84 ellipsoid, local by the inverse projection of
// the record's kind (ProjectInverse) onto the record's ellipsoid.
std::vector<SevenParamPair> SevenParamPairsOf(const CCoordSysParam &record,
                                              const std::vector<SevenParamPoint> &points);

} // namespace geodesy
