/*
 * Fits a cubic spline to a polyline, treating east and north separately as functions of the
 * distance along each chord. FitCurve lays out the points to pass through, measures the chords and
 * sets up one tridiagonal system for the slopes at those points, solved once for each coordinate.
 * Each segment is then sampled from its end points and end slopes and appended to out.
 */
#include "mapmodel/FitCurve.h"

#include <cmath>
#include <vector>

namespace {

// Keeps a zero-length chord from dividing by zero.
constexpr double kMinChord = 0.0000001;

// Solves the tridiagonal system lower[k] m[k-1] + diag[k] m[k] + upper[k] m[k+1] = rhs[k] by forward
// elimination and back substitution, without pivoting.
void SolveTridiagonal(const std::vector<double> &lower, std::vector<double> diag,
                      const std::vector<double> &upper, std::vector<double> rhs, std::vector<double> &m) {
    const std::size_t size = diag.size();
    // Elimination can do without row swaps because in every row FitCurve builds the diagonal
    // outweighs the other two entries together, so no divisor becomes zero.
    for (std::size_t k = 1; k < size; ++k) {
        const double f = lower[k] / diag[k - 1];
        diag[k] -= f * upper[k - 1];
        rhs[k] -= f * rhs[k - 1];
    }
    m.assign(size, 0.0);
    m[size - 1] = rhs[size - 1] / diag[size - 1];
    for (std::size_t k = size - 1; k-- > 0;)
        m[k] = (rhs[k] - upper[k] * m[k + 1]) / diag[k];
}

} // namespace

void FitCurve(const PlineVertexArray &in, int n, PlineVertexArray &out, int closed) {
    if (n > int(in.size()))
        n = int(in.size());
    if (n < 2) {
        for (int i = 0; i < n; ++i)
            out.push_back(in[std::size_t(i)]);
        return;
    }
    int c = closed ? 1 : 0;
    // e is the index of the last point in P. Four vertices give 3 when open and 4 when closed,
    // where P[4] repeats P[0]; a closed list that already ends on its first vertex stays at 3.
    int e = n + c - 1;
    if (c && in[0].east == in[std::size_t(n - 1)].east && in[0].north == in[std::size_t(n - 1)].north)
        e = n - 1;
    // The end rows of a closed chain need P2; a chain whose list ends at P1 (two vertices on one spot)
    // has no loop to close and is fitted as an open one.
    if (c && e < 2) {
        c = 0;
        e = n - 1;
    }

    std::vector<PlineVertex> P(std::size_t(e) + 1);
    for (int k = 0; k <= e - c; ++k)
        P[std::size_t(k)] = in[std::size_t(k)];
    if (c)
        P[std::size_t(e)] = P[0];

    const std::size_t count = std::size_t(e) + 1;
    std::vector<double> h(count, 0.0), sE(count, 0.0), sN(count, 0.0);
    // h[k], sE[k] and sN[k] belong to the chord from point k - 1 to point k, so index 0 is unused.
    for (std::size_t k = 1; k < count; ++k) {
        const double de = P[k].east - P[k - 1].east;
        const double dn = P[k].north - P[k - 1].north;
        h[k] = std::sqrt(de * de + dn * dn) + kMinChord;
        sE[k] = de / h[k];
        sN[k] = dn / h[k];
    }

    // An open chain keeps these defaults in its first and last rows, which makes the slopes at
    // both ends 0.
    std::vector<double> lower(count, 0.0), diag(count, 1.0), upper(count, 0.0), rE(count, 0.0),
        rN(count, 0.0);
    // An inner row makes the second derivatives of the two cubics that meet at point k equal.
    for (std::size_t k = 1; k + 1 < count; ++k) {
        lower[k] = h[k + 1];
        diag[k] = 2 * (h[k] + h[k + 1]);
        upper[k] = h[k];
        rE[k] = 3 * (h[k] * (P[k + 1].east - P[k].east) / h[k + 1] +
                     h[k + 1] * (P[k].east - P[k - 1].east) / h[k]);
        rN[k] = 3 * (h[k] * (P[k + 1].north - P[k].north) / h[k + 1] +
                     h[k + 1] * (P[k].north - P[k - 1].north) / h[k]);
    }
    const std::size_t last = count - 1;
    if (c) {
        diag[0] = 2;
        upper[0] = 1;
        // The second derivative at a closed chain's end is estimated from the slope change between
        // the two chords nearest to it.
        rE[0] = 3 * sE[1] - h[1] * (sE[2] - sE[1]) / (h[1] + h[2]);
        rN[0] = 3 * sN[1] - h[1] * (sN[2] - sN[1]) / (h[1] + h[2]);
        lower[last] = 1;
        diag[last] = 2;
        rE[last] = 3 * sE[last] + h[last] * (sE[last] - sE[last - 1]) / (h[last - 1] + h[last]);
        rN[last] = 3 * sN[last] + h[last] * (sN[last] - sN[last - 1]) / (h[last - 1] + h[last]);
    }
    std::vector<double> mE, mN;
    SolveTridiagonal(lower, diag, upper, rE, mE);
    SolveTridiagonal(lower, diag, upper, rN, mN);

    out.reserve(out.size() + std::size_t(kFitChordsPerSegment) * std::size_t(e) + 1);
    out.push_back(P[0]);
    for (std::size_t k = 0; k < last; ++k) {
        const double step = h[k + 1];
        const double w = 1.0 / step;
        const double c2E = (3 * (P[k + 1].east - P[k].east) * w - 2 * mE[k] - mE[k + 1]) * w;
        const double c3E = (2 * (P[k].east - P[k + 1].east) * w + mE[k] + mE[k + 1]) * w * w;
        const double c2N = (3 * (P[k + 1].north - P[k].north) * w - 2 * mN[k] - mN[k + 1]) * w;
        const double c3N = (2 * (P[k].north - P[k + 1].north) * w + mN[k] + mN[k + 1]) * w * w;
        for (int j = 1; j < kFitChordsPerSegment; ++j) {
            // The factor 0.1 must stay the reciprocal of kFitChordsPerSegment: on a 20 m chord, j
            // = 3 samples at 6 m.
            const double t = j * step * 0.1;
            PlineVertex v;
            v.east = ((c3E * t + c2E) * t + mE[k]) * t + P[k].east;
            v.north = ((c3N * t + c2N) * t + mN[k]) * t + P[k].north;
            out.push_back(v);
        }
        out.push_back(P[k + 1]);
    }
}
