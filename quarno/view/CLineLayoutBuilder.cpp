#include "quarno/view/CLineLayoutBuilder.h"

#include "calc/CogoMath.h"
#include "geodesy/GeodesyConstants.h"
#include "mapmodel/ScanLineClip.h"

#include <cmath>

namespace {

using geodesy::kPi;
using geodesy::kTwoPi;

// Lines whose count of spacings across the area is this close below a whole number still reach it.
constexpr double kCountTolerance = 1e-9;

CLayoutPoint Offset(const CLayoutPoint &p, double direction, double distance) {
    return CLayoutPoint(L"", p.x + distance * std::cos(direction), p.y + distance * std::sin(direction));
}

// The polyline through the offset segments: the first start, the corners, the last end.
std::vector<CLayoutPoint> JoinSegments(const std::vector<CLayoutSegment> &segments) {
    std::vector<CLayoutPoint> line;
    line.push_back(segments.front().start);
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        const CLayoutSegment &a = segments[i], &b = segments[i + 1];
        double x = 0.0, y = 0.0;
        if (LineIntersection(a.start.x, a.start.y, a.end.x, a.end.y, b.start.x, b.start.y, b.end.x, b.end.y,
                             x, y))
            line.emplace_back(L"", x, y);
        else
            line.push_back(a.end); // parallel: straight on, or turning back
    }
    line.push_back(segments.back().end);
    return line;
}

} // namespace

bool CLineLayoutBuilder::LayScanLines(double azimuth, double spacing) {
    m_layoutLines.clear();
    spacing = std::fabs(spacing); // the lines lie so far apart whichever way the spacing was typed
    if (m_boundary.size() < 3 || !(spacing > 0.0) || !std::isfinite(spacing) || !std::isfinite(azimuth))
        return false;
    std::vector<CPointXY> polygon;
    polygon.reserve(m_boundary.size());
    for (const CLayoutPoint &p : m_boundary) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        polygon.emplace_back(p.x, p.y);
    }
    // The lines' direction from the east axis towards north decides which extreme corner the family
    // starts from: the one whose intercept north - east * tan(w) is least. Seen along the normal of the
    // azimuth that is the far corner while cos(w) is not negative, so the family then steps the other way.
    double w = 5 * kPi / 2 - azimuth;
    if (w > kTwoPi)
        w -= kTwoPi;
    ScanLineFamily family;
    family.angle = std::cos(w) >= 0.0 ? azimuth + kPi : azimuth;
    family.origin = polygon[0];
    family.spacing = spacing;
    double least = 0.0, greatest = 0.0;
    if (!NormalExtent(polygon, family.origin, family.angle, least, greatest) || !std::isfinite(least) ||
        !std::isfinite(greatest))
        return false;
    const double lines = std::floor((greatest - least) / spacing + kCountTolerance);
    if (lines > kMaxScanLines)
        return false;
    family.first = least + spacing;
    family.count = int(lines);
    for (int i = 0; i < family.count; ++i)
        m_layoutLines.push_back(CLayoutLine{i, {}});
    for (const ScanPiece &piece : ClipScanLines(polygon, family)) {
        std::vector<CLayoutPoint> &points = m_layoutLines[size_t(piece.line)].m_points;
        points.emplace_back(L"", piece.start.x, piece.start.y);
        points.emplace_back(L"", piece.end.x, piece.end.y);
    }
    return true;
}

bool CLineLayoutBuilder::BuildOffsetLine(double width, int side) {
    if (m_route.size() < 2)
        return false;
    m_leftLine.clear();
    m_rightLine.clear();
    m_leftSegments.clear();
    m_rightSegments.clear();
    const double half = width / 2;
    for (size_t i = 0; i + 1 < m_route.size(); ++i) {
        const CLayoutPoint &a = m_route[i], &b = m_route[i + 1];
        const double az = std::atan2(b.y - a.y, b.x - a.x);
        m_leftSegments.push_back({Offset(a, az - kPi / 2, half), Offset(b, az - kPi / 2, half)});
        m_rightSegments.push_back({Offset(a, az + kPi / 2, half), Offset(b, az + kPi / 2, half)});
    }
    m_leftLine = JoinSegments(m_leftSegments);
    m_rightLine = JoinSegments(m_rightSegments);
    m_sideLine = side != 0 ? m_leftLine : m_rightLine;
    return true;
}
