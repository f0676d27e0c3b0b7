// Data exchange at the size of a large job, each beside GDAL's ogr2ogr converting the same 100 000
// points from CSV to DXF in the same run (wall-clock time, files on the disk): the exchange file's export
// and import of 100 000 entities, the post-processing of 100 000 raw lines into result lines, and the
// format conversion of 100 000 points into a DXF drawing.
#include "BenchRatios.h"
#include "common/CCoordSysParam.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CMapEntityStore.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDeviceRoot.h"
#include "quarno/exchange/ExchangeFile.h"
#include "quarno/exchange/FormatConvert.h"
#include "quarno/exchange/PostProcess.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The generators and the loss checks share this count, and the grid below depends on it: with
// 100000 points, i / 100 runs from 0 to 999, which is what makes the square about 1 km tall.
constexpr int kCount = 100000;

// Built by the first call, which main makes before any benchmark runs, and shared from then on, so
// files saved by one benchmark stay in the same root as the others'.
platform::testing::TempDeviceRoot &Root() {
    static platform::testing::TempDeviceRoot root;
    return root;
}

// 100 000 points of a 1 km square, as the handheld draws them.
const CMapEntityStore &Map() {
    // The lambda runs once, on the first call; later calls return the same store, so export and
    // import work from identical entities.
    static CMapEntityStore store = [] {
        CMapEntityStore s;
        for (int i = 0; i < kCount; ++i) {
            auto p = std::make_unique<CDian>();
            p->m_dCode = 160100;
            p->m_nLayer = SHORT(i % 12);
            p->m_nFlags = 1;
            // East repeats every 1000 points while north steps every 100, so no two points
            // coincide: point 12345 gets east 500000 + 345 * 1.001 = 500345.345 and north 2600000
            // + 123 * 1.003 = 2600123.369.
            p->m_dEast = 500000.0 + (i % 1000) * 1.001;
            p->m_dNorth = 2600000.0 + (i / 100) * 1.003;
            p->m_dRotation = i % 360;
            s.Add(std::move(p));
        }
        return s;
    }();
    return store;
}

// The same points as a plane point file ("name,x,y,h,code") and as CSV for GDAL.
const std::string &PointFile() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < kCount; ++i) {
            char line[96];
            // North is written first and east second, the reverse of the CSV made for GDAL, where
            // x is east.
            std::snprintf(line, sizeof line, "P%d,%.3f,%.3f,%.3f,tree\r\n", i, 2600000.0 + (i / 100) * 1.003,
                          500000.0 + (i % 1000) * 1.001, 10.0 + (i % 50) * 0.1);
            t += line;
        }
        return t;
    }();
    return text;
}

void Ours_ExportExchange(benchmark::State &state) {
    for (auto _ : state) {
        const std::string bytes = exchange::WriteExchangeFile(Map(), {500000, 2600000, 501000, 2601000}, 2,
                                                              exchange::ExchangeForm::Velm7);
        // The save is inside the loop because ogr2ogr also writes its result to disk.
        platform::SaveFileAtomically(L"\\out.vlm", bytes);
    }
}
BENCHMARK(Ours_ExportExchange)->Unit(benchmark::kMillisecond)->UseRealTime();

void Ours_ImportExchange(benchmark::State &state) {
    // Written once ahead of the loop, so making the input is not timed; the loop times reading and
    // parsing only.
    platform::SaveFileAtomically(L"\\in.vlm",
                                 exchange::WriteExchangeFile(Map(), {500000, 2600000, 501000, 2601000}, 2,
                                                             exchange::ExchangeForm::Velm7));
    for (auto _ : state) {
        std::string bytes;
        platform::ReadWholeFile(L"\\in.vlm", bytes);
        const exchange::ExchangeContent c =
            exchange::ReadExchangeFile(bytes, exchange::ExchangeReader::Velm7);
        // A reader that dropped entities would look faster than it is, so a wrong count turns the
        // result into an error.
        if (c.entities.size() != std::size_t(kCount))
            state.SkipWithError("entities lost");
    }
}
BENCHMARK(Ours_ImportExchange)->Unit(benchmark::kMillisecond)->UseRealTime();

void Ours_PostProcess(benchmark::State &state) {
    std::string raw;
    for (int i = 0; i < kCount; ++i) {
        char line[128];
        // The %04d padding keeps the decimals aligned: point 12345 gives 600 + 345 = 945, written
        // 23.094500000, and 1800 + 123 = 1923, written 113.192300000. Without it 945 would read as
        // 23.945.
        std::snprintf(line, sizeof line, "P%d,23.%04d00000,113.%04d00000,35.120,tree,1.800,,,,,,,1,,,,,,\r\n",
                      i, 600 + i % 3000, 1800 + i / 100 % 3000);
        raw += line;
    }
    platform::SaveFileAtomically(L"\\raw.RTK", raw);
    exchange::PostProcessSetup setup;
    // The one setting changed from the defaults; it lies close to the raw lines' second
    // coordinate, which runs from 113.18 to 113.2799.
    setup.working.szdCenter = 114.0;
    for (auto _ : state) {
        std::string bytes;
        platform::ReadWholeFile(L"\\raw.RTK", bytes);
        const exchange::PostProcessOutput out =
            exchange::RawToPlane(bytes, setup, exchange::PlaneLayout::ResultFile, false);
        platform::SaveFileAtomically(L"\\result.dat", out.bytes);
        if (out.written != kCount)
            state.SkipWithError("lines lost");
    }
}
BENCHMARK(Ours_PostProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void Ours_DxfConversion(benchmark::State &state) {
    platform::SaveFileAtomically(L"\\points.dat", PointFile());
    for (auto _ : state) {
        std::string bytes;
        // Read again in each iteration, since ogr2ogr too has to load its input from disk every
        // time.
        platform::ReadWholeFile(L"\\points.dat", bytes);
        const exchange::ConvertOutput out = exchange::ConvertPointText(bytes, 9);
        platform::SaveFileAtomically(L"\\points.dxf", out.bytes);
    }
}
BENCHMARK(Ours_DxfConversion)->Unit(benchmark::kMillisecond)->UseRealTime();

void Gdal_Ogr2ogrCsvToDxf(benchmark::State &state) {
    // The shell returns a nonzero status when the command is missing, so the benchmark reports
    // that and returns before preparing any data.
    if (std::system("ogr2ogr --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ogr2ogr is not installed (gdal-bin)");
        return;
    }
    // The open options in the command refer to these column names; ogr2ogr needs them to build
    // point geometry from the x, y and z columns, so rename both together.
    std::string csv = "name,x,y,z,code\n";
    for (int i = 0; i < kCount; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "P%d,%.3f,%.3f,%.3f,tree\n", i, 500000.0 + (i % 1000) * 1.001,
                      2600000.0 + (i / 100) * 1.003, 10.0 + (i % 50) * 0.1);
        csv += line;
    }
    // ogr2ogr is a separate process that knows nothing of the device root, so it gets host paths
    // instead of handheld ones.
    const std::string in = (Root().HostPath("points.csv")).string();
    const std::string out = (Root().HostPath("gdal.dxf")).string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ogr2ogr opens it.
    std::ofstream(in, std::ios::binary) << csv;
    // The DXF driver writes a new file only: the last run's is removed first.
    const std::string command =
        "rm -f '" + out + "' && ogr2ogr -f DXF '" + out + "' '" + in +
        "' -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y -oo Z_POSSIBLE_NAMES=z >/dev/null 2>&1";
    // Each iteration also pays for the shell, the rm and the start of ogr2ogr.
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ogr2ogr failed");
}
// Real time matters here: the conversion runs in a child process, whose work the benchmark's own
// processor time would not show.
BENCHMARK(Gdal_Ogr2ogrCsvToDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    Root(); // the device root the handheld paths above resolve in
    // The library appends "/real_time" to the name of a benchmark registered with UseRealTime, so
    // these strings must change along with a function's name or its registration.
    const std::string gdal = "Gdal_Ogr2ogrCsvToDxf/real_time";
    return bench::RunWithRatios(argc, argv,
                                {{"Ours_ExportExchange/real_time", gdal},
                                 {"Ours_ImportExchange/real_time", gdal},
                                 {"Ours_PostProcess/real_time", gdal},
                                 {"Ours_DxfConversion/real_time", gdal}});
}
