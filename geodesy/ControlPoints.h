// The control-point parameter solution: pairs of a known grid point and the same point as the receiver
// measured it (its plain projected grid position), from which the plane transformation (a one-point
// shift or four parameters) and the height transformation (a constant shift or a fitted surface) are
// solved, with the residual of every pair. And the control-point file ("*.cot") that keeps the pairs.
//
// A ".cot" line holds eleven fields, each followed by a comma, and CR LF: name, known x, known y, known
// height, the raw latitude and longitude (the raw grid point taken back through the project's projection,
// packed degrees dd.mmss "%.10f"), raw height, plane residual, height residual, and "Y" or "N" for the use
// of the pair in the plane and in the height solution. Text in code page 936.
#pragma once

#include "common/CCoordSysParam.h"
#include "geodesy/ParamSolve.h"
#include "platform/CString.h"
#include "platform/Types.h"

#include <array>
#include <string>
#include <vector>

namespace geodesy {

// Residual limits, metres: a larger residual is reported as over the limit.
constexpr double kPlaneResidualLimit = 0.1;
constexpr double kHeightResidualLimit = 0.15;

// What a part of the solution came to.
enum ControlSolveKind : int {
    kControlNothing = 0, // no pair used (or the pairs fix nothing)
    kControlShift = 1,   // a shift: one plane pair, or fewer height points than the fitted surface needs
    kControlSolved = 2,  // four parameters, or a fitted height surface
};

struct ControlPair {
    double rawX = 0.0, rawY = 0.0, rawH = 0.0;       // measured grid, metres
    double knownX = 0.0, knownY = 0.0, knownH = 0.0; // known grid, metres
    bool usePlane = true, useHeight = true;
    double planeResidual = 0.0, heightResidual = 0.0; // out, rounded to the millimetre
};

struct ControlSolution {
    int planeKind = kControlNothing;
    int heightKind = kControlNothing;
    double shiftX = 0.0, shiftY = 0.0, shiftH = 0.0; // metres
    FourParamSet four;
    double fit[6] = {};              // A0 .. A5 of the height surface
    double fitX0 = 0.0, fitY0 = 0.0; // its origin, metres
    bool planeSingular = false;      // the plane pairs fix no four parameters
    bool heightSingular = false;     // the height points fix no surface
    bool planeOutOfRange = false;    // the four parameters' scale lies beyond kFourParamScaleRange
    bool heightOutOfRange = false;   // a term of the surface lies beyond kHeightFitTermRanges
    std::vector<int> planeOverLimit; // 1-based numbers of the pairs whose residual is over the limit
    std::vector<int> heightOverLimit;
    bool WithinLimits() const { return planeOverLimit.empty() && heightOverLimit.empty(); }
};

// Solves from the used pairs and writes every pair's residuals (used or not). planeNihe and curveNihe
// (0 or 1) choose the point counts of the height surface: a surface from planeNihe + 3 height points,
// curved from curveNihe + 6.
ControlSolution SolveControlPairs(std::vector<ControlPair> &pairs, int planeNihe, int curveNihe);

// Puts a solution into the project's record: the four parameters (switched on) or none (switched off,
// the identity set), the plane and height shifts as the calibration shift, the height surface (switched
// on) or none. A part whose kind is "nothing solved" resets its parameters.
void ApplyControlSolution(CCoordSysParam &record, const ControlSolution &solution);

// One pair as the list shows it: the eleven column texts (name, known x, y, h, raw x, raw y, raw h,
// plane residual, height residual, plane use, height use).
using ControlRow = std::array<CString, 11>;

// The pair of a row's texts; false when a coordinate is not a number.
bool ControlPairOf(const ControlRow &row, ControlPair &pair);

struct CotContent {
    std::vector<ControlRow> rows;
    std::vector<int> skippedLines; // 1-based numbers of blank or malformed lines, left out
    // The bytes of the malformed ones as they stood (no line end): written again by a save of the file.
    std::vector<std::string> keptLines;
};

// Reads a ".cot" file; the raw latitude and longitude are projected with the record's ellipsoid, projection
// kind and projection and shown with the given decimals. FALSE (content untouched) when the file cannot be
// read.
BOOL ReadCotFile(const CString &path, const CCoordSysParam &record, int decimals, CotContent &content);
// Writes the rows, replacing the file whole; FALSE when it cannot be written.
// keptLines (the lines a read of the file left out) follow the rows.
BOOL WriteCotFile(const CString &path, const std::vector<ControlRow> &rows, const CCoordSysParam &record,
                  const std::vector<std::string> &keptLines = {});

// What the post-processing takes from a control-point file.
struct ControlFileParams {
    int planeKind = kControlNothing;
    int heightKind = kControlNothing;
    double dx = 0.0, dy = 0.0, dh = 0.0; // the shifts, metres
};
// Reads a control-point file (grid rounded to 0.1 mm), solves it and puts the solved four parameters and
// height surface into the working set, whose seven parameters are switched off. FALSE when the file
// cannot be read; skipped (may be null) takes the numbers of the lines left out.
BOOL LoadControlFileParams(const CString &path, CCoordSysParam &working, int planeNihe, int curveNihe,
                           ControlFileParams &params, std::vector<int> *skipped);

} // namespace geodesy
