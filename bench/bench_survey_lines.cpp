// Survey-line layout figures: scan lines 1 m apart across a concave 10 000-corner area about 1 km across
// (the tools menu's area layout, and the region navigation's planned lines, which stop at 1 000 passes),
// beside GEOS clipping the same scan lines one by one against the same polygon (GEOSIntersection of each
// line with the polygon, then its length). Both lay the same total length (printed as a counter).
#include "mapmodel/CRegionNaviCtrl.h"
#include "quarno/view/CLineLayoutBuilder.h"

#include "BenchRatios.h"

#include <cmath>
#include <vector>

#ifdef SUITE_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

constexpr int kCorners = 10000;
constexpr double kSpacing = 1.0;
constexpr double kAzimuth = 0.5235987755982988; // 30 degrees
constexpr double kPi = 3.141592653589793;
constexpr double kCentreNorth = 3000000;
constexpr double kCentreEast = 500000;

// A wavy star: radius 400 m plus 80 m over 7 lobes and 5 m over 500 ripples, so most scan lines cross
// the boundary four times or more.
std::vector<CPointXY> Area() {
    std::vector<CPointXY> corners;
    for (int i = 0; i < kCorners; ++i) {
        const double a = 2 * kPi * i / kCorners;
        const double r = 400 + 80 * std::sin(7 * a) + 5 * std::sin(500 * a);
        corners.emplace_back(kCentreNorth + r * std::cos(a), kCentreEast + r * std::sin(a));
    }
    return corners;
}

double PieceLength(const CLayoutPoint &a, const CLayoutPoint &b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

void Ours_AreaLayout(benchmark::State &state) {
    CLineLayoutBuilder builder;
    for (const CPointXY &p : Area())
        builder.m_boundary.emplace_back(L"", p.x, p.y);
    double length = 0.0;
    for (auto _ : state) {
        builder.LayScanLines(kAzimuth, kSpacing);
        benchmark::DoNotOptimize(builder.m_layoutLines.data());
    }
    size_t lines = 0;
    for (const CLayoutLine &line : builder.m_layoutLines) {
        for (size_t j = 0; j + 1 < line.m_points.size(); j += 2)
            length += PieceLength(line.m_points[j], line.m_points[j + 1]);
        lines += line.m_points.size() / 2;
    }
    state.counters["scan_lines"] = double(builder.m_layoutLines.size());
    state.counters["pieces"] = double(lines);
    state.counters["metres"] = length;
}
BENCHMARK(Ours_AreaLayout)->Unit(benchmark::kMillisecond);

void Ours_PlannedLines(benchmark::State &state) {
    CRegionNaviCtrl ctrl;
    ctrl.m_boundary = Area();
    ctrl.SetAngle(kAzimuth);
    ctrl.SetOffsetAndSpacing(0, kSpacing);
    for (auto _ : state) {
        ctrl.GenerateLines();
        benchmark::DoNotOptimize(ctrl.m_lines.data());
    }
    state.counters["pieces"] = double(ctrl.m_lines.size());
}
BENCHMARK(Ours_PlannedLines)->Unit(benchmark::kMillisecond);

#ifdef SUITE_HAVE_GEOS
// The same scan lines as the area layout (1 m apart across the area's extent, at right angles to the
// normal of the azimuth), each clipped by GEOS.
void Geos_AreaLayout(benchmark::State &state) {
    GEOSContextHandle_t h = GEOS_init_r();
    const std::vector<CPointXY> area = Area();
    GEOSCoordSequence *seq = GEOSCoordSeq_create_r(h, unsigned(area.size() + 1), 2);
    for (size_t i = 0; i <= area.size(); ++i) {
        const CPointXY &p = area[i % area.size()];
        GEOSCoordSeq_setXY_r(h, seq, unsigned(i), p.y, p.x);
    }
    GEOSGeometry *polygon = GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
    // Line direction u and normal n in (east, north).
    const double ue = std::sin(kAzimuth), un = std::cos(kAzimuth), ne = un, nn = -ue;
    double least = 1e300, greatest = -1e300;
    for (const CPointXY &p : area) {
        const double s = p.y * ne + p.x * nn;
        least = std::min(least, s);
        greatest = std::max(greatest, s);
    }
    const int count = int((greatest - least) / kSpacing);
    const double centre = kCentreEast * ne + kCentreNorth * nn;
    const double far = 1e4;
    double length = 0.0;
    for (auto _ : state) {
        length = 0.0;
        for (int k = 1; k <= count; ++k) {
            const double s = least + k * kSpacing;
            GEOSCoordSequence *ls = GEOSCoordSeq_create_r(h, 2, 2);
            // The line's foot nearest the area's centre, and its ends far beyond the area.
            const double fe = kCentreEast + (s - centre) * ne, fn = kCentreNorth + (s - centre) * nn;
            GEOSCoordSeq_setXY_r(h, ls, 0, fe - far * ue, fn - far * un);
            GEOSCoordSeq_setXY_r(h, ls, 1, fe + far * ue, fn + far * un);
            GEOSGeometry *line = GEOSGeom_createLineString_r(h, ls);
            GEOSGeometry *inside = GEOSIntersection_r(h, polygon, line);
            double l = 0.0;
            GEOSLength_r(h, inside, &l);
            length += l;
            GEOSGeom_destroy_r(h, inside);
            GEOSGeom_destroy_r(h, line);
        }
    }
    state.counters["scan_lines"] = double(count);
    state.counters["metres"] = length;
    GEOSGeom_destroy_r(h, polygon);
    GEOS_finish_r(h);
}
BENCHMARK(Geos_AreaLayout)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char **argv) {
    return bench::RunWithRatios(argc, argv, {{"Ours_AreaLayout", "Geos_AreaLayout"}});
}
