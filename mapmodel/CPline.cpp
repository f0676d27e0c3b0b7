/*
 * Keeps a polyline as one vertex list and derives its shape from that on demand: straight
 * segments, arcs for segments with a bulge, or a fitted curve through the vertices. Hit testing
 * picks the path by fit mode and visible width, while the bounds cover the vertices, the arcs and
 * the curve together. Reading a record also renumbers the pairs of paired lines through two
 * globals shared with the map file reader. Properties pass in and out as a plain value struct.
 */
#include "mapmodel/CPline.h"

#include "mapmodel/CDian.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/FitCurve.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/MapRecordIO.h"
#include "mapmodel/PlaneTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// CMapFile::Read copies the next number into the base before it reads entities, so the pairs of an
// inserted map continue after those in use. With both at 5, stored pairs 2 and 3 become 5 and 6,
// and the next number ends at 7.
SHORT g_nNextPairNumber = 2;
SHORT g_nPairNumberBase = 2;

namespace {

// Below this visible width (metres) the fitted curve gives way to the straight segments.
constexpr double kMinFitWindow = 1.0;

void Widen(double e, double n, double &minE, double &minN, double &maxE, double &maxN) {
    minE = std::min(minE, e);
    maxE = std::max(maxE, e);
    minN = std::min(minN, n);
    maxN = std::max(maxN, n);
}

} // namespace

// A cheap rejection before the segments are walked; it needs at least one vertex. A bulge makes it
// answer false, since an arc can reach outside the box of the vertices.
bool CPline::PixelFarFromStraightChain(int x, int y, int r) const {
    double minE = m_vertices[0].east, maxE = minE, minN = m_vertices[0].north, maxN = minN;
    for (const PlineVertex &v : m_vertices) {
        if (v.bulge != 0.0)
            return false;
        Widen(v.east, v.north, minE, minN, maxE, maxN);
    }
    // A vertex's pixel lies within one pixel of its exact position; a segment hit lies within 2r + 1 pixels
    // of the vertices' pixel box (PixelNearSegment), and one pixel more covers rounding.
    const double margin = 2.0 * r + 4.0;
    const double px = double(x), py = double(y);
    // At 0.5 m per pixel with the left edge at 1000, vertices from east 1010 to 1030 span pixels
    // 20 to 60; a radius of 5 gives a margin of 14, so x below 6 or above 74 is far. Pixel y grows
    // southwards, hence maxN gives the upper edge.
    return px < (minE - g_dMapLeft) / g_dMapScale - margin ||
           px > (maxE - g_dMapLeft) / g_dMapScale + margin ||
           py < (g_dMapTop - maxN) / g_dMapScale - margin || py > (g_dMapTop - minN) / g_dMapScale + margin;
}

const MapEntityClass *CPline::GetRuntimeClass() const {
    return MapEntityClassOf(MapEntityPline);
}

// Storing and loading must keep the same field order. Only kMapFileVersion has the full vertex of
// 36 bytes; for another version a vertex is 20 bytes, without bulge and second.
void CPline::SerializeRecord(CArchive &ar, WORD fileVersion) {
    SerializeHeader(ar);
    const bool fullVertices = fileVersion == kMapFileVersion;
    if (ar.IsStoring()) {
        ar << m_nFit << WORD(m_nReverse) << m_nClosed << DWORD(m_vertices.size());
        // The vertices (east, north, the height as a float, then bulge and second in the full layout)
        // are laid out a block at a time and handed to the archive in one piece per block, not value by
        // value: a map's polylines hold most of its bytes.
        constexpr std::size_t kShortVertex = 2 * sizeof(double) + sizeof(float);
        constexpr std::size_t kFullVertex = kShortVertex + 2 * sizeof(double);
        const std::size_t each = fullVertices ? kFullVertex : kShortVertex;
        char block[256 * kFullVertex];
        std::size_t used = 0;
        // The vertices are read once, front to back: all their cache lines are asked for first, so that
        // the reads from memory overlap instead of following the loop a line at a time.
        const auto *first = reinterpret_cast<const char *>(m_vertices.data());
        for (const char *line = first; line < first + m_vertices.size() * sizeof(PlineVertex); line += 64)
            __builtin_prefetch(line);
        for (const PlineVertex &v : m_vertices) {
            // Flushes before a vertex that would not fit, so none is split. 600 full vertices go
            // out as 256, 256 and, after the loop, 88.
            if (used + each > sizeof block) {
                ar.Write(block, UINT(used));
                used = 0;
            }
            char *at = block + used;
            const float height = float(v.height);
            // Copied bytewise because the float height leaves the doubles after it at offsets that
            // are not multiples of 8.
            std::memcpy(at, &v.east, sizeof(double));
            std::memcpy(at + sizeof(double), &v.north, sizeof(double));
            std::memcpy(at + 2 * sizeof(double), &height, sizeof(float));
            if (fullVertices) {
                std::memcpy(at + kShortVertex, &v.bulge, sizeof(double));
                std::memcpy(at + kShortVertex + sizeof(double), &v.second, sizeof(double));
            }
            used += each;
        }
        if (used != 0)
            ar.Write(block, UINT(used));
        return;
    }
    WORD reverse = 0;
    DWORD count = 0;
    ar >> m_nFit >> reverse >> m_nClosed >> count;
    m_nReverse = SHORT(reverse);
    m_vertices.clear();
    // The count is not trusted for allocation: each vertex read consumes bytes, so a count beyond the
    // file ends in the archive's end-of-file error.
    for (DWORD i = 0; i < count; ++i) {
        PlineVertex v;
        ar >> v.east >> v.north;
        v.height = ReadMapFloat(ar);
        if (fullVertices)
            ar >> v.bulge >> v.second;
        // Tested only after all the vertex's fields are read, so the archive stands at the next
        // vertex even when this one is dropped. The list can thus end up shorter than count.
        if (std::fabs(v.east) <= kNoPositionLimit || std::fabs(v.north) <= kNoPositionLimit)
            continue;
        m_vertices.push_back(v);
    }
    m_nKind = LineSymbolKind(m_dCode);
    if (m_nKind == kPairedLineKind) {
        // Stored pair numbers start at 2, so the shift is the base less 2. The next free number is
        // then kept above each number read.
        m_nReverse = SHORT(m_nReverse + g_nPairNumberBase - 2);
        if (g_nNextPairNumber <= m_nReverse)
            g_nNextPairNumber = SHORT(m_nReverse + 1);
    }
}

// Moves east and north only. The bulge is a ratio to the segment's length, so the arc's height
// follows the new length by itself.
void CPline::Transform(int mode, double dx, double dy, double angle, double scale) {
    for (PlineVertex &v : m_vertices)
        TransformMapPoint(mode, dx, dy, angle, scale, v.east, v.north);
}

int CPline::AddVertex(PlineVertex vertex) {
    m_vertices.push_back(vertex);
    return GetUpperBound();
}

PlineVertex CPline::GetVertex(int index) const {
    if (index < 0 || index >= GetVertexCount())
        throw std::invalid_argument("polyline vertex index out of range");
    return m_vertices[std::size_t(index)];
}

// Four distinct vertices give 3 segments open and 4 closed. When a closed line's last vertex
// repeats the first, the closing segment would have no length and is not counted; heights play no
// part in that comparison.
int CPline::SegmentCount() const {
    const int n = GetVertexCount();
    if (n == 0)
        return 0;
    const int c = m_nClosed ? 1 : 0;
    int segments = c + n - 1;
    if (c && m_vertices.front().east == m_vertices.back().east &&
        m_vertices.front().north == m_vertices.back().north)
        --segments;
    return segments;
}

bool CPline::UsesFittedPath() const {
    return m_nFit == kPlineFitCurve && g_viewWindow.maxEast - g_viewWindow.minEast > kMinFitWindow;
}

// Builds the arc through three points: both segment ends and the arc's top, which lies off the
// chord's midpoint by |bulge| times the chord length. A 10 m chord with bulge 0.5 rises 5 m, a
// half circle. Null for a straight segment, and for the last vertex of an open line, which starts
// none.
std::unique_ptr<CArc> CPline::MakeBulgeArc(int i) const {
    const int n = GetVertexCount();
    const int c = m_nClosed ? 1 : 0;
    if (i < 0 || i >= c + n - 1)
        return nullptr;
    const PlineVertex &a = m_vertices[std::size_t(i)];
    if (a.bulge == 0.0)
        return nullptr;
    const PlineVertex &b = m_vertices[std::size_t((i + 1) % n)];
    const double length =
        std::sqrt((b.east - a.east) * (b.east - a.east) + (b.north - a.north) * (b.north - a.north));
    const double d = std::fabs(a.bulge) * length;
    const double mE = (a.east + b.east) / 2;
    const double mN = (a.north + b.north) / 2;
    // Square to the chord; the sign of the bulge chooses the side.
    const double angle = DirectionAngleDeg(mE, mN, a.east, a.north) + (a.bulge >= 0 ? 90.0 : -90.0);
    auto arc = std::make_unique<CArc>();
    arc->m_dCode = m_dCode;
    arc->m_nLayer = m_nLayer;
    arc->m_nFlags = 1;
    arc->m_p1 = MapPoint3{a.east, a.north, a.height};
    PolarPointScreen(mE, mN, angle, d, arc->m_p2.x, arc->m_p2.y);
    arc->m_p2.height = 0.0;
    arc->m_p3 = MapPoint3{b.east, b.north, b.height};
    arc->m_nKind = (m_nKind == 4 || m_nKind == 5) ? m_nKind : SHORT(-std::abs(m_nKind));
    arc->m_nReverse = WORD(m_nReverse);
    return arc;
}

BOOL CPline::HitTest(int x, int y) {
    const int n = GetVertexCount();
    if (n == 0)
        return FALSE;
    if (n == 1)
        return PointNearPixel(m_vertices[0].east, m_vertices[0].north, x, y);
    const int r = g_nPickRadius;
    if (UsesFittedPath()) {
        PlineVertexArray fitted;
        FitCurve(m_vertices, n, fitted, m_nClosed);
        for (std::size_t k = 1; k < fitted.size(); ++k) {
            int x1, y1, x2, y2;
            MapToScreen(fitted[k - 1].east, fitted[k - 1].north, x1, y1);
            MapToScreen(fitted[k].east, fitted[k].north, x2, y2);
            if (PixelNearSegment(x1, y1, x2, y2, x, y, r))
                return TRUE;
        }
        return FALSE;
    }
    // Valid only here: the fitted curve, handled above, may leave the vertices' box.
    if (PixelFarFromStraightChain(x, y, r))
        return FALSE;
    const int segments = SegmentCount();
    int x1 = 0, y1 = 0;
    MapToScreen(m_vertices[0].east, m_vertices[0].north, x1, y1);
    for (int i = 0; i < segments; ++i) {
        const PlineVertex &b = m_vertices[std::size_t((i + 1) % n)];
        int x2 = 0, y2 = 0;
        MapToScreen(b.east, b.north, x2, y2);
        // A bulged segment is tested by its arc alone; a pixel near its chord is no hit.
        if (m_vertices[std::size_t(i)].bulge != 0.0) {
            std::unique_ptr<CArc> arc = MakeBulgeArc(i);
            if (arc && arc->HitTest(x, y))
                return TRUE;
        } else if (PixelNearSegment(x1, y1, x2, y2, x, y, r)) {
            return TRUE;
        }
        x1 = x2;
        y1 = y2;
    }
    return FALSE;
}

// One bad vertex condemns the whole polyline: CMapFile::Read then leaves the entity out.
bool CPline::LiesOffAnyMap() const {
    return std::any_of(m_vertices.begin(), m_vertices.end(), [](const PlineVertex &v) {
        return OffAnyMap(v.east, v.north, v.height) || OffAnyMap(v.bulge);
    });
}

// Without vertices the four outputs stay untouched.
void CPline::GetBounds(double &minE, double &minN, double &maxE, double &maxN) {
    const int n = GetVertexCount();
    if (n == 0)
        return;
    double loE = m_vertices[0].east, hiE = loE, loN = m_vertices[0].north, hiN = loN;
    for (int i = 0; i < n; ++i) {
        const PlineVertex &v = m_vertices[std::size_t(i)];
        std::unique_ptr<CArc> arc = v.bulge != 0.0 ? MakeBulgeArc(i) : nullptr;
        if (arc) {
            double aMinE, aMinN, aMaxE, aMaxN;
            arc->GetBounds(aMinE, aMinN, aMaxE, aMaxN);
            Widen(aMinE, aMinN, loE, loN, hiE, hiN);
            Widen(aMaxE, aMaxN, loE, loN, hiE, hiN);
        } else {
            Widen(v.east, v.north, loE, loN, hiE, hiN);
        }
    }
    // Goes by the fit mode alone, not by the visible width as UsesFittedPath does, so the bounds
    // hold at every zoom and the store's grid need not follow the view.
    if (m_nFit == kPlineFitCurve) {
        PlineVertexArray fitted;
        FitCurve(m_vertices, n, fitted, m_nClosed);
        for (const PlineVertex &p : fitted)
            Widen(p.east, p.north, loE, loN, hiE, hiN);
    }
    minE = loE;
    minN = loN;
    maxE = hiE;
    maxN = hiN;
}

PlineProperties CPline::GetProperties() const {
    PlineProperties values;
    values.code = m_dCode;
    values.fit = m_nFit == kPlineFitCurve ? kPlineFitCurve : 1;
    values.layer = m_nLayer;
    // In a paired line this word is the pair number, so it is reported as 0 and ApplyProperties
    // does not write it back.
    values.reverse = m_nKind == kPairedLineKind ? 0 : m_nReverse;
    values.closed = m_nClosed;
    for (const PlineVertex &v : m_vertices)
        values.points.push_back(MapPoint3{v.east, v.north, v.height});
    return values;
}

// Code and reverse word form the store's companion key, so a caller changing them here also calls
// CMapEntityStore::InvalidateIndex.
void CPline::ApplyProperties(const PlineProperties &values) {
    m_dCode = values.code;
    m_nFit = values.fit;
    m_nLayer = values.layer;
    // A code missing from the table keeps the previous kind. The kind is settled before the
    // reverse word, whose meaning depends on it.
    for (const FeatureCodeRecord &rec : g_lineCodes)
        if (rec.code == m_dCode) {
            m_nKind = LineKindOfRecord(rec);
            break;
        }
    if (m_nKind != kPairedLineKind)
        m_nReverse = values.reverse;
    if (GetVertexCount() >= 3)
        m_nClosed = values.closed;
    // Only vertices present on both sides are updated; none is added or removed, and bulges stay.
    const std::size_t count = std::min(m_vertices.size(), values.points.size());
    for (std::size_t i = 0; i < count; ++i) {
        m_vertices[i].east = values.points[i].x;
        m_vertices[i].north = values.points[i].y;
        m_vertices[i].height = values.points[i].height;
    }
}
