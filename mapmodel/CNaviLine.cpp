/*
 * Places a position relative to a straight line by taking the vector from the start in polar form;
 * SetLine has to come before SetPosition, because Update measures against the length and azimuth
 * it stores.
 */
#include "mapmodel/CNaviLine.h"
#include "geodesy/GeodesyConstants.h"

#include "mapmodel/MapGeometry.h"

#include <cmath>

namespace {

using geodesy::kTwoPi;

// atan2(dy, dx) in 0 .. 2 pi.
double Azimuth(double dx, double dy) {
    const double a = std::atan2(dy, dx);
    return a < 0.0 ? a + kTwoPi : a;
}

} // namespace

void CNaviLine::SetLine(const CPointXY &start, const CPointXY &end) {
    ptStart = start;
    ptEnd = end;
    const double dx = end.x - start.x, dy = end.y - start.y;
    dLength = std::sqrt(dx * dx + dy * dy);
    dAzimuth = Azimuth(dx, dy);
}

void CNaviLine::SetPosition(double x, double y) {
    SetPosition(CPointXY(x, y));
}

void CNaviLine::SetPosition(const CPointXY &position) {
    ptPos = position;
    Update();
}

void CNaviLine::Update() {
    const double dx = ptPos.x - ptStart.x, dy = ptPos.y - ptStart.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    double delta = Azimuth(dx, dy) - dAzimuth;
    // Back into 0 .. 2 pi, so that a difference above pi means left of the line.
    if (delta < 0.0)
        delta += kTwoPi;
    dOffset = std::fabs(r * std::sin(delta));
    if (delta > kPi)
        dOffset = -dOffset;
    if (dOffset < 0.0) {
        dToLineDir = dAzimuth + kPi / 2;
        if (dToLineDir >= kTwoPi)
            dToLineDir -= kTwoPi;
    } else {
        dToLineDir = dAzimuth - kPi / 2;
        if (dToLineDir < 0.0)
            dToLineDir += kTwoPi;
    }
    dAlong = r * std::cos(delta);
    dRemain = dLength - dAlong;
}

void CNaviLine::Reverse() {
    const CPointXY start = ptStart;
    ptStart = ptEnd;
    ptEnd = start;
    dAzimuth -= kPi;
    if (dAzimuth < 0.0)
        dAzimuth += kTwoPi;
    dOffset = -dOffset;
    const double along = dAlong;
    dAlong = dRemain;
    dRemain = along;
}
