// The parameter solutions of CCoordTransform: four parameters in closed form, seven parameters and the
// height surface by least squares on the normal equations.
#include "geodesy/CCoordTransform.h"

#include "geodesy/CMatrix.h"

#include <cmath>

namespace {

// Smallest accepted ratio of the smallest to the largest pivot of the equilibrated normal matrix. A
// rank-deficient design (repeated or collinear points) leaves a pivot of rounding size, about 1e-15; a
// seven-parameter set over a 10 m patch at the earth's radius still gives about 6e-13.
constexpr double kSingularPivotRatio = 1e-13;

// Unknowns of the models.
constexpr int kSevenUnknowns = 7;     // dX, dY, dZ, m, ex, ey, ez
constexpr int kQuadraticUnknowns = 6; // A0 .. A5
constexpr int kPlaneUnknowns = 3;     // A0 .. A2

} // namespace

BOOL CCoordTransform::SolveNormalEquations(const CMatrix &design, const CMatrix &observations,
                                           CMatrix &solution) {
    CMatrix designT, normal, rhs;
    design.Transpose(designT);
    if (!designT.Multiply(normal, design) || !designT.Multiply(rhs, observations))
        return FALSE;
    return SolveNormalMatrix(normal, rhs, solution);
}

BOOL CCoordTransform::SolveNormalMatrix(const CMatrix &normal, const CMatrix &rhs, CMatrix &solution) {
    // Equilibrate to a unit diagonal, so that the singularity test compares like with like whatever the
    // units of the unknowns (metres beside radians times the earth's radius).
    const int n = normal.GetRows();
    std::vector<double> d(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double diag = normal.GetAt(i, i);
        if (!(diag > 0.0))
            return FALSE;
        d[std::size_t(i)] = 1.0 / std::sqrt(diag);
    }
    CMatrix scaled(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            scaled.SetAt(i, j, normal.GetAt(i, j) * d[std::size_t(i)] * d[std::size_t(j)]);
    CMatrix inverse;
    double pivotRatio = 0.0;
    if (!scaled.Inverse(inverse, &pivotRatio) || !(pivotRatio >= kSingularPivotRatio))
        return FALSE;
    // x = -(B^T B)^-1 B^T l with (B^T B)^-1 = D (D B^T B D)^-1 D.
    CMatrix result(n, 1);
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = 0; j < n; ++j)
            sum += inverse.GetAt(i, j) * d[std::size_t(j)] * rhs.GetAt(j, 0);
        result.SetAt(i, 0, -d[std::size_t(i)] * sum);
    }
    solution = result;
    return TRUE;
}

BOOL CCoordTransform::SolveFourParams() {
    const std::size_t n = m_fourPairs.size();
    if (n == 0)
        return FALSE;
    double sxs = 0, sys = 0, sxt = 0, syt = 0;
    for (const FourParamPair &p : m_fourPairs) {
        sxs += p.dSrcX;
        sys += p.dSrcY;
        sxt += p.dDstX;
        syt += p.dDstY;
    }
    const double mxs = sxs / double(n), mys = sys / double(n), mxt = sxt / double(n), myt = syt / double(n);
    double P = 0, Q = 0, S = 0;
    for (FourParamPair &p : m_fourPairs) {
        p.dSrcCX = p.dSrcX - mxs;
        p.dSrcCY = p.dSrcY - mys;
        p.dDstCX = p.dDstX - mxt;
        p.dDstCY = p.dDstY - myt;
        P += p.dSrcCX * p.dDstCY - p.dDstCX * p.dSrcCY;
        Q += p.dDstCX * p.dSrcCX + p.dDstCY * p.dSrcCY;
        S += p.dSrcCX * p.dSrcCX + p.dSrcCY * p.dSrcCY;
    }
    if (S == 0.0) {
        // One point, or all source points equal: nothing fixes rotation or scale.
        SetFourParams(0.0, 0.0, 0.0, 1.0);
        return TRUE;
    }
    const double alpha = std::atan2(P, Q);
    const double k = std::sqrt(Q * Q + P * P) / S;
    const double c = std::cos(alpha), s = std::sin(alpha);
    SetFourParams(mxt - k * (mxs * c - mys * s), myt - k * (mxs * s + mys * c), alpha, k);
    return TRUE;
}

BOOL CCoordTransform::SolveSevenParams() {
    const int n = int(m_sevenPairs.size());
    if (n == 0)
        return FALSE;
    if (n <= 2) {
        // One pair: its shift; two: the mean shift. Rotations and scale are not observable.
        double sx = 0, sy = 0, sz = 0;
        for (const SevenParamPair &p : m_sevenPairs) {
            sx += p.dDstX - p.dSrcX;
            sy += p.dDstY - p.dSrcY;
            sz += p.dDstZ - p.dSrcZ;
        }
        SetSevenParams(sx / n, sy / n, sz / n, 0.0, 0.0, 0.0, 0.0);
        return TRUE;
    }
    // Unknowns in the order dX, dY, dZ, m, ex, ey, ez; observations source minus target. The normal
    // equations are summed pair by pair (three rows of the design each), so that the work grows with the
    // pairs alone and no design matrix of 3n rows is held.
    double N[kSevenUnknowns][kSevenUnknowns] = {}, u[kSevenUnknowns] = {};
    for (int i = 0; i < n; ++i) {
        const SevenParamPair &p = m_sevenPairs[std::size_t(i)];
        const double X = p.dSrcX, Y = p.dSrcY, Z = p.dSrcZ;
        const double rows[3][kSevenUnknowns] = {
            {1, 0, 0, X, 0, -Z, Y},
            {0, 1, 0, Y, Z, 0, -X},
            {0, 0, 1, Z, -Y, X, 0},
        };
        const double l[3] = {X - p.dDstX, Y - p.dDstY, Z - p.dDstZ};
        for (int r = 0; r < 3; ++r)
            for (int a = 0; a < kSevenUnknowns; ++a) {
                if (rows[r][a] == 0.0)
                    continue;
                u[a] += rows[r][a] * l[r];
                for (int b = 0; b < kSevenUnknowns; ++b)
                    N[a][b] += rows[r][a] * rows[r][b];
            }
    }
    CMatrix normal(kSevenUnknowns, kSevenUnknowns), rhs(kSevenUnknowns, 1), x;
    for (int a = 0; a < kSevenUnknowns; ++a) {
        rhs.SetAt(a, 0, u[a]);
        for (int b = 0; b < kSevenUnknowns; ++b)
            normal.SetAt(a, b, N[a][b]);
    }
    if (!SolveNormalMatrix(normal, rhs, x))
        return FALSE;
    // The design is linear in (1 + m) I + R'; the transform scales the rotations as well, (1 + m) (I + R),
    // so R = R' / (1 + m) gives the fitted model exactly.
    const double k = 1.0 + x.GetAt(3, 0);
    SetSevenParams(x.GetAt(0, 0), x.GetAt(1, 0), x.GetAt(2, 0), x.GetAt(4, 0) / k, x.GetAt(5, 0) / k,
                   x.GetAt(6, 0) / k, x.GetAt(3, 0));
    return TRUE;
}

BOOL CCoordTransform::SolveHeightFit() {
    const int n = int(m_heightPoints.size());
    if (n == 0)
        return FALSE;
    bool stored = false, failed = false;
    // Least-squares surface of the given number of terms about the centroid; stores coefficients, origin
    // and the centred point coordinates together, or nothing when the normal matrix is singular.
    auto fitSurface = [&](int unknowns) -> bool {
        double sx = 0, sy = 0;
        for (const HeightFitPoint &p : m_heightPoints) {
            sx += p.dX;
            sy += p.dY;
        }
        const double X0 = sx / n, Y0 = sy / n;
        CMatrix design(n, unknowns), l(n, 1);
        for (int i = 0; i < n; ++i) {
            const HeightFitPoint &p = m_heightPoints[std::size_t(i)];
            const double dx = p.dX - X0, dy = p.dY - Y0;
            const double terms[kQuadraticUnknowns] = {1.0, dx, dy, dx * dx, dy * dy, dx * dy};
            for (int c = 0; c < unknowns; ++c)
                design.SetAt(i, c, terms[c]);
            l.SetAt(i, 0, p.dKnownH - p.dMeasuredH);
        }
        CMatrix a;
        if (!SolveNormalEquations(design, l, a))
            return false;
        for (HeightFitPoint &p : m_heightPoints) {
            p.dX -= X0;
            p.dY -= Y0;
        }
        double A[kQuadraticUnknowns] = {};
        for (int c = 0; c < unknowns; ++c)
            A[c] = a.GetAt(c, 0);
        SetHeightFitParams(A[0], A[1], A[2], A[3], A[4], A[5], X0, Y0);
        return true;
    };
    auto record = [&](bool ok) { (ok ? stored : failed) = true; };
    // The models are tried in this order, a later one overriding an earlier one, so that odd limits still
    // give the constant models for one and two points.
    if (n >= m_nFitUpper)
        record(fitSurface(kQuadraticUnknowns));
    if (n == 1 || n == 2) {
        double sum = 0;
        for (const HeightFitPoint &p : m_heightPoints)
            sum += p.dMeasuredH - p.dKnownH;
        m_dFitA[0] = sum / n;
        for (int c = 1; c < kQuadraticUnknowns; ++c)
            m_dFitA[c] = 0.0;
        record(true);
    }
    if (n >= m_nFitLower && n < m_nFitUpper)
        record(fitSurface(kPlaneUnknowns));
    // A failed fit keeps what was there; the call fails only when no model of this call was stored.
    return stored || !failed;
}
