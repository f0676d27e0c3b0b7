// Speed of the geodesy core against PROJ, single-threaded, one point per call as the receiver delivers them:
// Gauss-Krueger forward and inverse against PROJ's transverse Mercator, and the whole WGS84-to-grid
// conversion (seven parameters; four parameters) against the equivalent PROJ pipeline.
#include "bench/BenchRatios.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#ifdef SUITE_HAVE_PROJ
#include <proj.h>
#endif

namespace {

constexpr std::size_t kPoints = 256;

// Test points around Tianjin, within 1.5 degrees of the central meridian 117 E.
struct Point {
    double B, L, H;
};
const std::array<Point, kPoints> &Points() {
    static const std::array<Point, kPoints> points = [] {
        std::array<Point, kPoints> p{};
        for (std::size_t i = 0; i < kPoints; ++i)
            p[i] = {38.0 + 0.01 * double(i % 97), 115.6 + 0.011 * double(i), 20.0 + double(i % 13)};
        return p;
    }();
    return points;
}

CCoordSysParam Record(bool seven, bool four) {
    CCoordSysParam r;
    r.nTouYin = 0;
    r.szdDa = 6378140.0;
    r.szdDf = 298.257;
    r.szdCenter = 117.0;
    r.szlTx = 0;
    r.szlTy = 500000;
    r.szdTk = 1.0;
    r.nSevenPar = seven ? 1 : 0;
    r.szddx = -112.5;
    r.szddy = 45.2;
    r.szddz = 60.1;
    r.szdWx = 2.1 * geodesy::kRadPerArcSec;
    r.szdWy = -1.4 * geodesy::kRadPerArcSec;
    r.szdWz = 3.3 * geodesy::kRadPerArcSec;
    r.szddK = 4.5 * geodesy::kPerPpm;
    r.nDifang = four ? 1 : 0;
    r.szdCx1 = -4301234.5678;
    r.szdCy1 = -487654.321;
    r.szdCa1 = 1.396 * geodesy::kDegToRad;
    r.szdCk1 = 1.0000125;
    return r;
}

CCoordTransform Projection() {
    CCoordTransform t;
    t.SetEllipsoid(6378140.0, 298.257);
    t.SetProjection(0.0, 500000.0, 117.0, 1.0, 0.0, 0.0);
    return t;
}

void Ours_GaussForward(benchmark::State &state) {
    const CCoordTransform t = Projection();
    std::size_t i = 0;
    for (auto _ : state) {
        const Point &p = Points()[i++ % kPoints];
        double x, y;
        t.GaussForward(p.B, p.L, x, y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(Ours_GaussForward);

void Ours_GaussInverse(benchmark::State &state) {
    const CCoordTransform t = Projection();
    std::array<std::array<double, 2>, kPoints> grid{};
    for (std::size_t i = 0; i < kPoints; ++i)
        t.GaussForward(Points()[i].B, Points()[i].L, grid[i][0], grid[i][1]);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto &g = grid[i++ % kPoints];
        double B, L;
        t.GaussInverse(g[0], g[1], B, L);
        benchmark::DoNotOptimize(B);
        benchmark::DoNotOptimize(L);
    }
}
BENCHMARK(Ours_GaussInverse);

void Ours_BlhToXyh(benchmark::State &state, bool seven, bool four) {
    const CCoordSysParam record = Record(seven, four);
    CCoordTransform t;
    std::size_t i = 0;
    for (auto _ : state) {
        const Point &p = Points()[i++ % kPoints];
        double x = 0, y = 0, h = 0;
        t.BlhToXyh(p.B, p.L, p.H, record, x, y, h);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK_CAPTURE(Ours_BlhToXyh, SevenParams, true, false);
BENCHMARK_CAPTURE(Ours_BlhToXyh, FourParams, false, true);

#ifdef SUITE_HAVE_PROJ

// The PROJ definitions equivalent to the record above (each gives our result for the same point within
// 0.5 mm). PROJ's geodetic input is longitude, latitude in degrees; its 2D Helmert takes the rotation in
// arc-seconds and the scale as a factor, and after the axis swap to (north, east) the rotation's sign turns.
constexpr const char *kProjTmerc =
    "+proj=tmerc +lat_0=0 +lon_0=117 +k=1 +x_0=500000 +y_0=0 +a=6378140 +rf=298.257";
constexpr const char *kProjSeven =
    "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
    "+step +proj=cart +ellps=WGS84 "
    "+step +proj=helmert +x=-112.5 +y=45.2 +z=60.1 +rx=2.1 +ry=-1.4 +rz=3.3 +s=4.5 "
    "+convention=coordinate_frame "
    "+step +inv +proj=cart +a=6378140 +rf=298.257 "
    "+step +proj=tmerc +lat_0=0 +lon_0=117 +k=1 +x_0=500000 +y_0=0 +a=6378140 +rf=298.257";
constexpr const char *kProjFour =
    "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
    "+step +proj=tmerc +lat_0=0 +lon_0=117 +k=1 +x_0=500000 +y_0=0 +a=6378140 +rf=298.257 "
    "+step +proj=axisswap +order=2,1 "
    "+step +proj=helmert +x=-4301234.5678 +y=-487654.321 +theta=-5025.6 +s=1.0000125";

class ProjObject {
public:
    explicit ProjObject(const char *definition) : m_pj(proj_create(PJ_DEFAULT_CTX, definition)) {}
    ~ProjObject() { proj_destroy(m_pj); }
    ProjObject(const ProjObject &) = delete;
    ProjObject &operator=(const ProjObject &) = delete;
    PJ *get() const { return m_pj; }

private:
    PJ *m_pj;
};

// What a PROJ object takes: tmerc alone works in radians, the pipelines convert degrees themselves, and
// the inverse takes the grid coordinates PROJ's own forward gives.
enum class ProjInput { Radians, Degrees, Grid };

void Proj_Run(benchmark::State &state, const char *definition, PJ_DIRECTION direction, ProjInput input) {
    ProjObject pj(definition);
    if (!pj.get()) {
        state.SkipWithError("PROJ refused the definition");
        return;
    }
    std::array<PJ_COORD, kPoints> in{};
    for (std::size_t i = 0; i < kPoints; ++i) {
        const Point &p = Points()[i];
        const PJ_COORD radians = proj_coord(p.L * geodesy::kDegToRad, p.B * geodesy::kDegToRad, p.H, 0);
        switch (input) {
        case ProjInput::Radians:
            in[i] = radians;
            break;
        case ProjInput::Degrees:
            in[i] = proj_coord(p.L, p.B, p.H, 0);
            break;
        case ProjInput::Grid:
            in[i] = proj_trans(pj.get(), PJ_FWD, radians);
            break;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        PJ_COORD out = proj_trans(pj.get(), direction, in[i++ % kPoints]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK_CAPTURE(Proj_Run, TmercForward, kProjTmerc, PJ_FWD, ProjInput::Radians);
BENCHMARK_CAPTURE(Proj_Run, TmercInverse, kProjTmerc, PJ_INV, ProjInput::Grid);
BENCHMARK_CAPTURE(Proj_Run, PipelineSevenParams, kProjSeven, PJ_FWD, ProjInput::Degrees);
BENCHMARK_CAPTURE(Proj_Run, PipelineFourParams, kProjFour, PJ_FWD, ProjInput::Degrees);

#endif

} // namespace

int main(int argc, char **argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"Ours_GaussForward", "Proj_Run/TmercForward"},
                                 {"Ours_GaussInverse", "Proj_Run/TmercInverse"},
                                 {"Ours_BlhToXyh/SevenParams", "Proj_Run/PipelineSevenParams"},
                                 {"Ours_BlhToXyh/FourParams", "Proj_Run/PipelineFourParams"}});
}
