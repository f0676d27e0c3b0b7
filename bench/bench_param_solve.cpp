// Speed of the parameter solutions on large inputs: four and seven parameters from 10 000 point pairs, and
// the control-point solution run again after one edit of a 1 000-row table (every edit solves the whole
// table afresh).
#include "geodesy/CCoordTransform.h"
#include "geodesy/ControlPoints.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ParamSolve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Times the parameter solvers on pairs made here: a known transformation or offset is applied to
// generated points and a few millimetres of noise are added. Nothing random goes in, so every run
// starts from the same numbers. The input is built before the timed loop, which leaves the solve
// inside it; the control-point case also changes one row per pass.
constexpr int kPairs = 10000;
constexpr int kControlRows = 1000;

// A spread of grid points over 20 km around 3380 km north, 520 km east, with a small deterministic noise.
double Spread(int i, int prime, double metres) {
    // The result lies in [0, metres) and repeats after 1000 indexes, because 37, 53 and 11 share
    // no factor with 1000. The 10 000 pairs therefore hold 1000 different source points, ten times
    // each. For i = 3, prime = 37 and 20 000 m, 111 / 1000 gives 2220 m.
    return metres * double((i * prime) % 1000) / 1000.0;
}
double Noise(int i) {
    // Eleven steps from -5 mm to +5 mm: i = 0 gives -0.005, i = 1 gives 0.005 (7919 % 11 is 10), i
    // = 2 gives 0.004.
    return 0.001 * double((i * 7919) % 11) - 0.005;
}

std::vector<FourParamPair> FourPairs() {
    CCoordTransform t;
    t.SetFourParams(12.3, -45.6, 0.0004, 1.0000123);
    std::vector<FourParamPair> pairs(kPairs);
    for (int i = 0; i < kPairs; ++i) {
        FourParamPair &p = pairs[std::size_t(i)];
        p.dSrcX = 3370000.0 + Spread(i, 37, 20000.0);
        p.dSrcY = 510000.0 + Spread(i, 53, 20000.0);
        // The transformation overwrites its arguments, so it gets a copy and the source half of
        // the pair stays as it was.
        p.dDstX = p.dSrcX;
        p.dDstY = p.dSrcY;
        t.ApplyFourParam(p.dDstX, p.dDstY);
        p.dDstX += Noise(i);
        p.dDstY += Noise(i + 1);
    }
    return pairs;
}

std::vector<SevenParamPair> SevenPairs() {
    CCoordTransform t;
    // The ellipsoid has to be set before BlhToXyz turns the angles and height below into X, Y, Z.
    t.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
    t.SetSevenParams(-112.5, 45.2, 60.1, 2.1 * geodesy::kRadPerArcSec, -1.4 * geodesy::kRadPerArcSec,
                     3.3 * geodesy::kRadPerArcSec, 4.5e-6);
    std::vector<SevenParamPair> pairs(kPairs);
    for (int i = 0; i < kPairs; ++i) {
        SevenParamPair &p = pairs[std::size_t(i)];
        t.BlhToXyz(30.0 + Spread(i, 37, 1.0), 114.0 + Spread(i, 53, 1.0), 20.0 + Spread(i, 11, 100.0),
                   p.dSrcX, p.dSrcY, p.dSrcZ);
        p.dDstX = p.dSrcX;
        p.dDstY = p.dSrcY;
        p.dDstZ = p.dSrcZ;
        t.ApplySevenParam(p.dDstX, p.dDstY, p.dDstZ);
        // The shifted indexes give each axis its own error: for i = 0 they are -5, +5 and +4 mm.
        p.dDstX += Noise(i);
        p.dDstY += Noise(i + 1);
        p.dDstZ += Noise(i + 2);
    }
    return pairs;
}

void FourParamsFrom10000Pairs(benchmark::State &state) {
    const std::vector<FourParamPair> pairs = FourPairs();
    for (auto _ : state) {
        geodesy::FourParamSet set;
        benchmark::DoNotOptimize(geodesy::SolveFourParamSet(pairs, set));
        benchmark::DoNotOptimize(set);
    }
}
BENCHMARK(FourParamsFrom10000Pairs)->Unit(benchmark::kMillisecond);

void SevenParamsFrom10000Pairs(benchmark::State &state) {
    const std::vector<SevenParamPair> pairs = SevenPairs();
    for (auto _ : state) {
        geodesy::SevenParamSet set;
        benchmark::DoNotOptimize(geodesy::SolveSevenParamSet(pairs, set));
        benchmark::DoNotOptimize(set);
    }
}
BENCHMARK(SevenParamsFrom10000Pairs)->Unit(benchmark::kMillisecond);

void ControlPointSolutionAfterAnEditOf1000Rows(benchmark::State &state) {
    std::vector<geodesy::ControlPair> rows(kControlRows);
    for (int i = 0; i < kControlRows; ++i) {
        geodesy::ControlPair &p = rows[std::size_t(i)];
        p.rawX = 3370000.0 + Spread(i, 37, 5000.0);
        p.rawY = 510000.0 + Spread(i, 53, 5000.0);
        p.rawH = 40.0 + Spread(i, 11, 30.0);
        p.knownX = p.rawX + 10.0 + Noise(i);
        p.knownY = p.rawY - 5.0 + Noise(i + 1);
        // Besides the fixed -2 m, the height difference grows by 0.1 mm per metre of X, almost 0.5
        // m across the 5 km, so a constant shift alone does not fit the heights.
        p.knownH = p.rawH - 2.0 + 0.0001 * (p.rawX - 3370000.0) + Noise(i + 2);
    }
    int edited = 0;
    for (auto _ : state) {
        // One row edited, then the whole table solved again, as the dialog does.
        rows[std::size_t(edited)].knownH += 0.001;
        // Walks down the table and wraps from row 999 to 0; the 1 mm edits add up over the passes.
        edited = (edited + 1) % kControlRows;
        benchmark::DoNotOptimize(geodesy::SolveControlPairs(rows, 1, 1));
    }
}
BENCHMARK(ControlPointSolutionAfterAnEditOf1000Rows)->Unit(benchmark::kMillisecond);

} // namespace
