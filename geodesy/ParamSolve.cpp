/*
 * Solves plane and datum parameters from common points, with a fresh CCoordTransform for each
 * call. The caller's set is written only when the status is Solved, so on any other status it
 * keeps its earlier values. For seven parameters, SevenParamPairsOf first turns the surveyed
 * points into earth-centred pairs, which SolveSevenParamSet then takes.
 */
#include "geodesy/ParamSolve.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"

namespace geodesy {

SolveStatus SolveFourParamSet(std::vector<FourParamPair> pairs, FourParamSet &set) {
    if (pairs.size() < 2)
        return SolveStatus::TooFewPairs;
    // Source points all on one spot fix no rotation or scale; target points all on one spot fit only a
    // scale of 0, which would put every point on that spot.
    bool sourceSpread = false, targetSpread = false;
    // Each pair is held against the first by exact comparison, so one differing coordinate is
    // enough: (0, 0), (0, 0), (5, 0) counts as spread.
    for (const FourParamPair &p : pairs) {
        sourceSpread = sourceSpread || p.dSrcX != pairs[0].dSrcX || p.dSrcY != pairs[0].dSrcY;
        targetSpread = targetSpread || p.dDstX != pairs[0].dDstX || p.dDstY != pairs[0].dDstY;
    }
    if (!sourceSpread || !targetSpread)
        return SolveStatus::Singular;
    CCoordTransform transform;
    transform.FourParamPairs() = std::move(pairs);
    if (!transform.SolveFourParams())
        return SolveStatus::Singular;
    // Solved into a local set, because the scale can still be refused.
    FourParamSet solved;
    transform.GetFourParams(solved.dx, solved.dy, solved.rotation, solved.scale);
    if (!InRange(kFourParamScaleRange, solved.scale))
        return SolveStatus::ScaleOutOfRange;
    set = solved;
    return SolveStatus::Solved;
}

SolveStatus SolveSevenParamSet(std::vector<SevenParamPair> pairs, SevenParamSet &set) {
    if (pairs.empty())
        return SolveStatus::TooFewPairs;
    CCoordTransform transform;
    transform.SevenParamPairs() = std::move(pairs);
    if (!transform.SolveSevenParams())
        return SolveStatus::Singular;
    transform.GetSevenParams(set.dx, set.dy, set.dz, set.ex, set.ey, set.ez, set.m);
    return SolveStatus::Solved;
}

std::vector<SevenParamPair> SevenParamPairsOf(const CCoordSysParam &r,
                                              const std::vector<SevenParamPoint> &points) {
    std::vector<SevenParamPair> pairs(points.size());
    CCoordTransform transform;
    // The transform holds one ellipsoid at a time, so all source points are converted before it is
    // switched to the record's; both loops use the same index, which keeps each source with its
    // target.
    transform.SetEllipsoid(kWgs84SemiMajor, kWgs84InvFlattening);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SevenParamPoint &p = points[i];
        // Packed 30.3000 becomes 30.5 degrees.
        const double B = geodesy::PackedToDegrees(p.B);
        const double L = geodesy::PackedToDegrees(p.L);
        transform.BlhToXyz(B, L, p.H, pairs[i].dSrcX, pairs[i].dSrcY, pairs[i].dSrcZ);
    }
    transform.SetEllipsoid(r.szdDa, r.szdDf);
    transform.SetProjection(double(r.szlTx), double(r.szlTy), r.szdCenter, r.szdTk, r.szdTlon, r.szdTHigh);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SevenParamPoint &p = points[i];
        double Brad = 0.0, Lrad = 0.0;
        // The job's own projection kind: Korvel's stereographic grids are no Gauss-Krueger ones.
        transform.ProjectInverse(r.nTouYin, p.x, p.y, Brad, Lrad);
        // The inverse projection gives radians while BlhToXyz takes degrees. The height is the
        // local h, not the WGS84 H.
        transform.BlhToXyz(Brad * kRadToDeg, Lrad * kRadToDeg, p.h, pairs[i].dDstX, pairs[i].dDstY,
                           pairs[i].dDstZ);
    }
    return pairs;
}

} // namespace geodesy
