/*
 * Applies, undoes and chains plane similarity transforms in closed form. The functions share no
 * state and hand results back through their reference parameters.
 */
#include "geodesy/SimilarityTransform.h"

#include "geodesy/GeodesyConstants.h"

#include <cmath>

void SimilarityTransform(double &x, double &y, double dx, double dy, double angle, double scale) {
    const double c = std::cos(angle), s = std::sin(angle);
    // Both formulas need the original pair, and x is overwritten first.
    const double x0 = x, y0 = y;
    x = scale * (x0 * c - y0 * s) + dx;
    y = scale * (y0 * c + x0 * s) + dy;
}

BOOL SimilarityTransformInverse(double &x, double &y, double dx, double dy, double angle, double scale) {
    if (scale == 0.0)
        return FALSE;
    const double c = std::cos(angle), s = std::sin(angle);
    const double u = y - dy, v = x - dx;
    x = (v * c + u * s) / scale;
    y = (u * c - v * s) / scale;
    return TRUE;
}

BOOL ComposeFourParams(double dx1, double dy1, double angle1, double scale1, double dx2, double dy2,
                       double angle2, double scale2, double &dx, double &dy, double &angle, double &scale) {
    if (scale1 == 0.0)
        return FALSE;
    const double K = scale2 / scale1;
    // Cosine and sine of angle2 - angle1, and the angle itself in (-pi, pi].
    const double c = std::cos(angle2) * std::cos(angle1) + std::sin(angle2) * std::sin(angle1);
    const double s = std::sin(angle2) * std::cos(angle1) - std::cos(angle2) * std::sin(angle1);
    double a = std::atan2(s, c);
    // atan2 gives -pi when s is a negative zero and c is negative.
    if (a == -geodesy::kPi)
        a = geodesy::kPi;
    // T1 takes the origin to (dx1, dy1) and T2 takes it to (dx2, dy2), so this shift must carry
    // the first point onto the second.
    dx = dx2 - K * (dx1 * c - dy1 * s);
    dy = dy2 - K * (dx1 * s + dy1 * c);
    angle = a;
    scale = K;
    return TRUE;
}
