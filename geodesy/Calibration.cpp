#include "geodesy/Calibration.h"

#include "geodesy/CCoordTransform.h"

namespace geodesy {

namespace {

// The record's source point of a slot.
double *SlotField(CCoordSysParam &r, int slot, int axis) {
    double *fields[kCalibMeasuredSlots][3] = {{&r.szdSx0, &r.szdSy0, &r.szdSh0},
                                              {&r.szdSx1, &r.szdSy1, &r.szdSh1},
                                              {&r.szdSx2, &r.szdSy2, &r.szdSh2},
                                              {&r.szdSx3, &r.szdSy3, &r.szdSh3},
                                              {&r.szdSx4, &r.szdSy4, &r.szdSh4}};
    return fields[slot][axis];
}

// A measured plane position after the record's four parameters (when they are on).
void ApplyRecordFourParams(const CCoordSysParam &r, double &x, double &y) {
    if (r.nDifang != 1)
        return;
    CCoordTransform transform;
    transform.SetFourParams(r.szdCx1, r.szdCy1, r.szdCa1, r.szdCk1);
    transform.ApplyFourParam(x, y);
}

// The record's height surface at x, y; 0 when it is off.
double RecordHeightFit(const CCoordSysParam &r, double x, double y) {
    if (r.nNiheMode != 1)
        return 0.0;
    CCoordTransform transform;
    transform.SetHeightFitParams(r.szdNiheA0, r.szdNiheA1, r.szdNiheA2, r.szdNiheA3, r.szdNiheA4, r.szdNiheA5,
                                 r.szdNiheX0, r.szdNiheY0);
    return transform.EvalHeightFit(x, y);
}

// The mean over the points first .. end - 1 of known height + antenna - measured height, each measured height
// as it is shown at that point: less the record's height surface at its known position.
double MeanHeightShift(const CCoordSysParam &r, const CalibPoints &points, int first, int end) {
    double sum = 0.0;
    for (int i = first; i < end; ++i) {
        const CalibKnownPoint &k = points.known[i];
        sum += k.h + k.antenna - (points.measured[i][2] - RecordHeightFit(r, k.x, k.y));
    }
    return sum / (end - first);
}

bool ModeInRange(int mode) {
    return mode >= kCalibModeMin && mode <= kCalibModeMax;
}

} // namespace

void LoadCalibSlots(const CCoordSysParam &record, CalibPoints &points) {
    CCoordSysParam r = record;
    for (int slot = 1; slot < kCalibMeasuredSlots; ++slot)
        for (int axis = 0; axis < 3; ++axis)
            points.measured[slot][axis] = *SlotField(r, slot, axis);
}

bool StoreCalibPosition(CCoordSysParam &record, CalibPoints &points, double x, double y, double h) {
    if (!ModeInRange(points.mode))
        return false;
    if (points.mode < 2) {
        for (int axis = 0; axis < 3; ++axis)
            points.measured[0][axis] = *SlotField(record, 0, axis);
        return true;
    }
    const int slot = points.mode - 1;
    const double position[3] = {x, y, h};
    for (int axis = 0; axis < 3; ++axis)
        points.measured[slot][axis] = *SlotField(record, slot, axis) = position[axis];
    return true;
}

SolveStatus SolveCalibFourParams(CCoordSysParam &record, const CalibPoints &points, bool unknownBase) {
    if (!ModeInRange(points.mode))
        return SolveStatus::TooFewPairs;
    std::vector<FourParamPair> pairs;
    for (int i = unknownBase ? 1 : 0; i < points.mode; ++i)
        pairs.push_back(
            {points.measured[i][0], points.measured[i][1], points.known[i].x, points.known[i].y, 0, 0, 0, 0});
    FourParamSet set;
    const SolveStatus status = SolveFourParamSet(std::move(pairs), set);
    if (status != SolveStatus::Solved)
        return status;
    TakeFourParamSet(record, set);
    return status;
}

void ComputeKnownBaseShift(CCoordSysParam &record, const CalibPoints &points) {
    const int n = ModeInRange(points.mode) ? points.mode : 1;
    const CalibKnownPoint &base = points.known[0];
    double x = points.measured[0][0], y = points.measured[0][1];
    ApplyRecordFourParams(record, x, y);
    record.szdCorrectionX = base.x - x;
    record.szdCorrectionY = base.y - y;
    record.szdCorrectionH = MeanHeightShift(record, points, 0, n);
}

bool ComputeUnknownBaseShift(CCoordSysParam &record, CalibPoints &points, double baseAntenna,
                             CalibKnownPoint &base) {
    const int n = points.mode;
    if (n < 2 || n > kCalibModeMax)
        return false;
    const CalibKnownPoint &first = points.known[1];
    double x1 = points.measured[1][0], y1 = points.measured[1][1];
    ApplyRecordFourParams(record, x1, y1);
    record.szdCorrectionX = first.x - x1;
    record.szdCorrectionY = first.y - y1;
    record.szdCorrectionH = MeanHeightShift(record, points, 1, n);
    double xb = points.measured[0][0], yb = points.measured[0][1];
    // A receiver that reported no base leaves no measured base: there is no base point to derive.
    if (!HasBaseGrid(xb, yb))
        return false;
    ApplyRecordFourParams(record, xb, yb);
    xb += record.szdCorrectionX;
    yb += record.szdCorrectionY;
    // The base's antenna as it is shown at its own position, and the mark the antenna stands on.
    const double hb = points.measured[0][2] - RecordHeightFit(record, xb, yb);
    base = {xb, yb, record.szdCorrectionH + hb - baseAntenna, baseAntenna};
    points.known[0] = base;
    return true;
}

} // namespace geodesy
