// The calibration arithmetic: from the known marks the surveyor entered and the positions measured on
// them, the calibration shift (and with two points or more, four parameters) of the project's record.
//
// Slots: the measured slots hold plain projected grid positions (x north, y east, h; metres; before four
// parameters, shift and height fitting). Slot 0 is the base station as decoded from the receiver; slot k
// (1 to 4) the rover's position on calibration point k, kept in the record as szdSx<k>, szdSy<k>,
// szdSh<k>. Known point 0 is the base station, known points 1 to 3 the rover calibration points: grid X,
// Y, height H and the vertical antenna height A of the measurement, metres.
//
// The correction mode tells how far the wizard got: 1 the base's known point was entered, 2 to 4 one to
// three rover points.
#pragma once

#include "common/CCoordSysParam.h"
#include "geodesy/ParamSolve.h"

namespace geodesy {

constexpr int kCalibMeasuredSlots = 5;
constexpr int kCalibKnownPoints = 4;
constexpr int kCalibModeMin = 1;
constexpr int kCalibModeMax = 4;

struct CalibKnownPoint {
    double x = 0.0, y = 0.0, h = 0.0, antenna = 0.0;
};

struct CalibPoints {
    int mode = 0;
    CalibKnownPoint known[kCalibKnownPoints];
    double measured[kCalibMeasuredSlots][3] = {};
};

// The rover slots 1 to 4 as the record keeps them.
void LoadCalibSlots(const CCoordSysParam &record, CalibPoints &points);

// Keeps the position measured now for the correction mode: mode 1 reloads slot 0 from the record's
// source point 0; modes 2 to 4 put the position into slot mode - 1 and the record's source point of that
// slot. False, nothing changed, for a mode outside 1 to 4.
bool StoreCalibPosition(CCoordSysParam &record, CalibPoints &points, double x, double y, double h);

// Four parameters from the calibration points: for a known base the mode's pairs from slot i to known
// point i (the base first), for an unknown base from slot i to known point i for i = 1 .. mode - 1. With
// two pairs or more and a solution, the record takes them switched on. TooFewPairs or Singular: the
// record is unchanged.
SolveStatus SolveCalibFourParams(CCoordSysParam &record, const CalibPoints &points, bool unknownBase);

// The shift for a base on a known point: plane shift at the base (known point 0 minus slot 0 after the
// record's four parameters), height shift averaged over the base and the rover points of the mode (known
// height + antenna - measured height, each measured height less the height surface at its known position
// when the surface is on, as the receiver's height is shown there).
void ComputeKnownBaseShift(CCoordSysParam &record, const CalibPoints &points);

// The shift for a base on an unknown point (mode 2 or more): plane shift at rover point 1, height shift
// averaged over the rover points (as for a known base), and the base's known point from its measured slot
// with the record's four parameters, the new shift and the height surface at that point. The measured slot
// is the base's antenna, so the point is a mark baseAntenna (a vertical antenna height, metres) below it,
// with that antenna: a known-base calibration on it under the same antenna gives this shift again. The
// point is returned and kept as known point 0. False, nothing changed, for a mode below 2 or above 4; false
// after the shift, with no base point, when no base was measured (HasBaseGrid).
bool ComputeUnknownBaseShift(CCoordSysParam &record, CalibPoints &points, double baseAntenna,
                             CalibKnownPoint &base);

} // namespace geodesy
