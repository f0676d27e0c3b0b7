// Korvel's result outputs at the size of a large job: 100 000 recorded points read from the job's point
// file (or record file) on the disk and written in each result format, beside GDAL's ogr2ogr writing the
// same 100 000 points from CSV to DXF, KML, a dBASE table and CSV in the same run (wall-clock time, files
// on the disk). The delimited formats are set beside GDAL's CSV writer, the nearest peer it has.
#include "BenchRatios.h"
#include "korvel/job/BlhDbf.h"
#include "korvel/job/PointFile.h"
#include "korvel/job/ResultOutput.h"
#include "platform/AtomicFileWriter.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/TempDeviceRoot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

namespace {

constexpr int kCount = 100000;

platform::testing::TempDeviceRoot &Root() {
    static platform::testing::TempDeviceRoot root;
    return root;
}

double East(int i) {
    return 512000.0 + (i % 1000) * 1.001;
}
double North(int i) {
    return 3378000.0 + (i / 100) * 1.003;
}
double Height(int i) {
    return 40.0 + (i % 50) * 0.1;
}

// A point file of kCount lines whose points are all of the class, design format and second stake text
// given, so that every format writes every point; written once per kind.
CString PointFile(int pointClass, int format, const char *stakeText2, int count = kCount) {
    char name[64];
    std::snprintf(name, sizeof name, "points_%d_%d_%d.xyh", pointClass, format, count);
    static std::map<std::string, bool> written;
    if (!written[name]) {
        std::string bytes;
        bytes.reserve(std::size_t(count) * 160);
        for (int i = 0; i < count; ++i) {
            char line[400];
            std::snprintf(
                line, sizeof line,
                "P%d,%.3f,%.3f,%.3f,电杆,1.800,10,0.012,0.020,09,1.80,08:05:09,2009-01-06,1,%d,%d,3,125.50,5,"
                "89,12.345,184,0.000,,,7.250,Z5,%s,1.250,0.000,,,跨越,\r\n",
                i, North(i), East(i), Height(i), pointClass, format, stakeText2);
            bytes += platform::ToGbk(platform::FromUtf8(line));
        }
        std::ofstream(Root().HostPath(name), std::ios::binary) << bytes;
        written[name] = true;
    }
    return L"\\" + platform::FromGbk(name);
}

// The record file of count 国科 valid points (latitude and longitude packed dd.mmss).
CString RecordFile(int count = kCount) {
    static std::map<int, bool> written;
    const std::string name = "records_" + std::to_string(count) + ".blh";
    if (!written[count]) {
        std::string bytes = "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n";
        for (int i = 0; i < count; ++i) {
            char line[400];
            std::snprintf(
                line, sizeof line,
                "P%d,30.%02d%02d%06d,114.%02d%02d%06d,%.3f,GK,1.800,10,0.012,0.020,09,1.80,08:05:09,"
                "2009-01-06,0,4,0,0.00,1,30,0.000,184,0.000,,,0.000,,,0.000,0.000,,,,0,\r\n",
                i, (i / 3600) % 60, (i / 60) % 60, i % 60 * 10000, (i / 1800) % 60, (i / 30) % 60,
                i % 30 * 20000, Height(i));
            bytes += line;
        }
        std::ofstream(Root().HostPath(name), std::ios::binary) << bytes;
        written[count] = true;
    }
    return L"\\" + platform::FromGbk(name);
}

std::string Bytes(const CString &path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

// A result written as the output dialog writes it: into a temporary as it is made, block by block, which
// then replaces the target.
template <typename Make> bool Streamed(const CString &target, Make make, korvel::ResultFile *out = nullptr) {
    platform::AtomicFileWriter file;
    if (!file.Open(target))
        return false;
    const korvel::ResultFile made = make([&file](std::string_view block) {
        file.Write(block.data(), UINT(block.size()));
        return true;
    });
    if (out)
        *out = made;
    return made.complete && file.Commit();
}

// The point class and design format whose points the result format takes.
void PointsOfFormat(int format, int &pointClass, int &designFormat) {
    pointClass = 0;
    designFormat = 0;
    switch (format) {
    case korvel::ZuTower:
        pointClass = 2;
        break;
    case korvel::TerrainDat:
        pointClass = 3;
        break;
    case korvel::SiweiSurvey:
    case korvel::SiweiText:
        designFormat = 1;
        break;
    case korvel::HaizhiSurvey:
        designFormat = 2;
        break;
    case korvel::XlcadSurvey:
        designFormat = 3;
        break;
    case korvel::SibeidaText:
        designFormat = 5;
        break;
    case korvel::BaiheText:
        designFormat = 6;
        break;
    default:
        break;
    }
}

// One result format as the dialog converts it: the point file read and parsed, the rows written to disk.
// Arguments: the format and the number of points.
void Ours_PointFormat(benchmark::State &state) {
    const int format = int(state.range(0)), count = int(state.range(1));
    int pointClass = 0, designFormat = 0;
    PointsOfFormat(format, pointClass, designFormat);
    const CString source = PointFile(pointClass, designFormat, "3", count);
    const CString target = L"\\ours" + korvel::ResultFormatPattern(format).Mid(1);
    // The 海智 rows' geodetic position: a fixed rotation stands for the job's transformation here.
    const korvel::GridToGeodetic toGeodetic = [](double x, double y, double h, double &B, double &L,
                                                 double &H) {
        B = x * 1e-7;
        L = y * 1e-6;
        H = h;
        return true;
    };
    for (auto _ : state) {
        korvel::ResultFile out;
        const bool written = Streamed(
            target,
            [&](const korvel::ResultSink &sink) {
                return korvel::WritePointFileResult(Bytes(source), format, toGeodetic, sink);
            },
            &out);
        if (!written || out.rows != count)
            state.SkipWithError("the conversion did not write every point");
    }
    state.SetLabel(korvel::ResultFormatName(format).GetLength()
                       ? platform::ToGbk(korvel::ResultFormatName(format))
                       : std::string());
}

// The sizes of the growth runs: each output from 10 000 to 80 000 points, doubling.
void Sizes(benchmark::internal::Benchmark *b, std::initializer_list<int> formats) {
    for (int format : formats)
        for (int count : {10000, 20000, 40000, 80000, kCount})
            b->Args({format, count});
}
BENCHMARK(Ours_PointFormat)
    ->Apply([](benchmark::internal::Benchmark *b) {
        Sizes(b, {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14});
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Ours_Kml(benchmark::State &state) {
    const CString source = RecordFile(int(state.range(0)));
    for (auto _ : state)
        if (!Streamed(L"\\ours.kml", [&](const korvel::ResultSink &sink) {
                return korvel::WriteRecordFileResult(Bytes(source), korvel::GoogleEarthKml, {}, sink);
            }))
            state.SkipWithError("the KML was not written");
}

void Ours_Waypoints(benchmark::State &state) {
    const int count = int(state.range(0));
    const CString source = RecordFile(count);
    for (auto _ : state) {
        korvel::ResultFile out;
        const bool written = Streamed(
            L"\\ours_waypoints.txt",
            [&](const korvel::ResultSink &sink) {
                return korvel::WriteRecordFileResult(Bytes(source), korvel::GuokeWaypoints, {}, sink);
            },
            &out);
        if (!written || out.rows != count)
            state.SkipWithError("the waypoints were not written");
    }
}

void Ours_Dbf(benchmark::State &state) {
    const int count = int(state.range(0));
    const CString source = RecordFile(count);
    for (auto _ : state) {
        // As BLH输出 reads and writes it: each line into its record as it is read, then the header, the
        // records and the closing bytes one after the other.
        const std::string bytes = Bytes(source);
        korvel::BlhDbfTable table;
        table.Reserve(std::size_t(std::count(bytes.begin(), bytes.end(), '\n')));
        korvel::ForEachJobFileLine(bytes,
                                   [&](const CString &line, std::size_t) { table.AddLine(line.str()); });
        platform::AtomicFileWriter file;
        const std::string header = table.Header();
        bool written = table.Count() == std::size_t(count) && file.Open(L"\\ours.dbf");
        if (written) {
            file.Write(header.data(), UINT(header.size()));
            file.Write(table.Records().data(), UINT(table.Records().size()));
            file.Write(korvel::BlhDbfTable::Trailer().data(), UINT(korvel::BlhDbfTable::Trailer().size()));
            written = file.Commit();
        }
        if (!written)
            state.SkipWithError("the table was not written");
    }
}

void RowCounts(benchmark::internal::Benchmark *b) {
    for (int count : {10000, 20000, 40000, 80000, kCount})
        b->Arg(count);
}
BENCHMARK(Ours_Kml)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Ours_Waypoints)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Ours_Dbf)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

// GDAL: the same points as CSV (name, east, north, height, remark) into each of its writers; the argument
// is the number of points.
void Gdal_Ogr2ogr(benchmark::State &state, const char *driver, const char *file, bool points) {
    if (std::system("ogr2ogr --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ogr2ogr is not installed (gdal-bin)");
        return;
    }
    const int count = int(state.range(0));
    const std::string in = Root().HostPath("points_" + std::to_string(count) + ".csv").string();
    static std::map<int, bool> written;
    if (!written[count]) {
        std::string csv = "name,x,y,z,remark\n";
        for (int i = 0; i < count; ++i) {
            char line[128];
            std::snprintf(line, sizeof line, "P%d,%.3f,%.3f,%.3f,tree\n", i, East(i), North(i), Height(i));
            csv += line;
        }
        std::ofstream(in, std::ios::binary) << csv;
        written[count] = true;
    }
    const std::string out = Root().HostPath(file).string();
    // The writers make new files only: the last run's is removed first.
    // The points as geometries for the drawing and the placemarks; the table takes the columns alone.
    const std::string command =
        "rm -f '" + out + "' && ogr2ogr -f '" + driver + "' '" + out + "' '" + in + "'" +
        (points ? " -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y -oo Z_POSSIBLE_NAMES=z" : "") +
        " >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ogr2ogr failed");
}
BENCHMARK_CAPTURE(Gdal_Ogr2ogr, Dxf, "DXF", "gdal.dxf", true)
    ->Apply(RowCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Gdal_Ogr2ogr, Kml, "KML", "gdal.kml", true)
    ->Apply(RowCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Gdal_Ogr2ogr, Dbase, "ESRI Shapefile", "gdal.dbf", false)
    ->Apply(RowCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Gdal_Ogr2ogr, Csv, "CSV", "gdal.csv", false)
    ->Apply(RowCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    Root(); // the device root the handheld paths above resolve in
    std::vector<bench::RatioPair> pairs;
    for (int count : {10000, 20000, 40000, 80000, kCount}) {
        const std::string n = "/" + std::to_string(count) + "/real_time";
        for (int format : {0, 1, 2, 3, 4, 5, 6, 9, 10, 12, 13, 14})
            pairs.push_back({"Ours_PointFormat/" + std::to_string(format) + n, "Gdal_Ogr2ogr/Csv" + n});
        pairs.push_back({"Ours_PointFormat/11" + n, "Gdal_Ogr2ogr/Dxf" + n});
        pairs.push_back({"Ours_Kml" + n, "Gdal_Ogr2ogr/Kml" + n});
        pairs.push_back({"Ours_Waypoints" + n, "Gdal_Ogr2ogr/Csv" + n});
        pairs.push_back({"Ours_Dbf" + n, "Gdal_Ogr2ogr/Dbase" + n});
    }
    return bench::RunWithRatios(argc, argv, pairs);
}
