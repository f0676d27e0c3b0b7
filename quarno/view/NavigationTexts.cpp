/*
 * Builds the label and value pairs of the navigation bar from a receiver position. Both public
 * functions start from the same four position pairs and append four more, so the order of entries
 * is fixed. The point variant works out its figures here from the target, while the line variant
 * formats those already held by the navigation line.
 */
#include "quarno/view/NavigationTexts.h"
#include "geodesy/GeodesyConstants.h"

#include "mapmodel/CNaviLine.h"
#include "platform/Numbers.h"
#include "points/CGnssSolution.h"

#include <cmath>

namespace {

using geodesy::kRadToDeg;

CString NavigationMetres(double value) {
    return platform::FixedText(value, 3);
}

// An azimuth in radians, made non-negative, as whole degrees.
CString Degrees(double radians) {
    // atan2 gives -pi to pi, so westward directions arrive negative: -pi/4 becomes 315 degrees.
    // Rounding comes after the wrap, so 359.6 prints as 360, not 0.
    if (radians < 0.0)
        radians += geodesy::kTwoPi;
    CString text;
    text.Format(L"%.0lf度", radians * kRadToDeg);
    return text;
}

NaviBarTexts PositionTexts(const CGnssSolution &position) {
    return {{L"高程h", NavigationMetres(position.dHgt)},
            {L"坐标x", NavigationMetres(position.dX)},
            {L"坐标y", NavigationMetres(position.dY)},
            {L"PDOP", NavigationMetres(position.dPdop)}};
}

} // namespace

NaviBarTexts PointNavigationTexts(const CGnssSolution &position, double targetNorth, double targetEast) {
    NaviBarTexts texts = PositionTexts(position);
    // X is north, so atan2(dy, dx) below counts clockwise from north: a target due east gives 90.
    const double dx = targetNorth - position.dX;
    const double dy = targetEast - position.dY;
    texts.insert(texts.end(), {{L"DX", NavigationMetres(dx)},
                               {L"DY", NavigationMetres(dy)},
                               {L"偏 距", NavigationMetres(std::sqrt(dx * dx + dy * dy))},
                               {L"方 位", Degrees(std::atan2(dy, dx))}});
    return texts;
}

NaviBarTexts LineNavigationTexts(const CGnssSolution &position, const CNaviLine &line) {
    NaviBarTexts texts = PositionTexts(position);
    texts.insert(texts.end(), {{L"起点距", NavigationMetres(line.dAlong)},
                               {L"终点距", NavigationMetres(line.dRemain)},
                               {L"偏 距", NavigationMetres(line.dOffset)},
                               {L"方 位", Degrees(line.dToLineDir)}});
    return texts;
}
