// Korvel's result outputs at the size of a large job: 100 000 recorded points read from the job's point
// file (or record file) on the disk and written in each result format, beside GDAL's ogr2ogr writing the
// same 100 000 points from CSV to DXF, KML, a dBASE table and CSV in the same run (wall-clock time, files
// on the disk). The delimited formats are set beside GDAL's CSV writer, the nearest peer it has.
#include "BenchRatios.h"
#include "korvel/job/BlhDbf.h"
#include "korvel/job/PointFile.h"
#include "korvel/job/ResultOutput.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/TempDeviceRoot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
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
CString PointFile(int pointClass, int format, const char *stakeText2) {
    char name[64];
    std::snprintf(name, sizeof name, "points_%d_%d.xyh", pointClass, format);
    static std::map<std::string, bool> written;
    if (!written[name]) {
        std::string bytes;
        bytes.reserve(std::size_t(kCount) * 160);
        for (int i = 0; i < kCount; ++i) {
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

// The record file of kCount 国科 valid points (latitude and longitude packed dd.mmss).
CString RecordFile() {
    static bool written = false;
    if (!written) {
        std::string bytes = "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n";
        for (int i = 0; i < kCount; ++i) {
            char line[400];
            std::snprintf(
                line, sizeof line,
                "P%d,30.%02d%02d%06d,114.%02d%02d%06d,%.3f,GK,1.800,10,0.012,0.020,09,1.80,08:05:09,"
                "2009-01-06,0,4,0,0.00,1,30,0.000,184,0.000,,,0.000,,,0.000,0.000,,,,0,\r\n",
                i, (i / 3600) % 60, (i / 60) % 60, i % 60 * 10000, (i / 1800) % 60, (i / 30) % 60,
                i % 30 * 20000, Height(i));
            bytes += line;
        }
        std::ofstream(Root().HostPath("records.blh"), std::ios::binary) << bytes;
        written = true;
    }
    return L"\\records.blh";
}

std::string Bytes(const CString &path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

// One result format as the dialog converts it: the point file read and parsed, the rows written to disk.
void Ours_PointFormat(benchmark::State &state) {
    const int format = int(state.range(0));
    int pointClass = 0, designFormat = 0;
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
    const CString source = PointFile(pointClass, designFormat, "3");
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
        const korvel::ResultFile out = korvel::WritePointFileResult(Bytes(source), format, toGeodetic);
        if (out.rows != kCount || !platform::SaveFileAtomically(target, out.bytes))
            state.SkipWithError("the conversion did not write every point");
    }
    state.SetLabel(korvel::ResultFormatName(format).GetLength()
                       ? platform::ToGbk(korvel::ResultFormatName(format))
                       : std::string());
}
BENCHMARK(Ours_PointFormat)
    ->DenseRange(0, 6)
    ->DenseRange(9, 14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Ours_Kml(benchmark::State &state) {
    const CString source = RecordFile();
    for (auto _ : state)
        if (!platform::SaveFileAtomically(
                L"\\ours.kml", korvel::WriteRecordFileResult(Bytes(source), korvel::GoogleEarthKml).bytes))
            state.SkipWithError("the KML was not written");
}
BENCHMARK(Ours_Kml)->Unit(benchmark::kMillisecond)->UseRealTime();

void Ours_Waypoints(benchmark::State &state) {
    const CString source = RecordFile();
    for (auto _ : state) {
        const korvel::ResultFile out = korvel::WriteRecordFileResult(Bytes(source), korvel::GuokeWaypoints);
        if (out.rows != kCount || !platform::SaveFileAtomically(L"\\ours_waypoints.txt", out.bytes))
            state.SkipWithError("the waypoints were not written");
    }
}
BENCHMARK(Ours_Waypoints)->Unit(benchmark::kMillisecond)->UseRealTime();

void Ours_Dbf(benchmark::State &state) {
    const CString source = RecordFile();
    for (auto _ : state) {
        const std::vector<korvel::BlhPoint> points =
            korvel::ReadBlhPoints(korvel::SplitJobFile(Bytes(source)).lines);
        if (points.size() != std::size_t(kCount) ||
            !platform::SaveFileAtomically(L"\\ours.dbf", korvel::WriteBlhDbf(points)))
            state.SkipWithError("the table was not written");
    }
}
BENCHMARK(Ours_Dbf)->Unit(benchmark::kMillisecond)->UseRealTime();

// GDAL: the same points as CSV (name, east, north, height, remark) into each of its writers.
void Gdal_Ogr2ogr(benchmark::State &state, const char *driver, const char *file, bool points) {
    if (std::system("ogr2ogr --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ogr2ogr is not installed (gdal-bin)");
        return;
    }
    const std::string in = Root().HostPath("points.csv").string();
    static bool written = false;
    if (!written) {
        std::string csv = "name,x,y,z,remark\n";
        for (int i = 0; i < kCount; ++i) {
            char line[128];
            std::snprintf(line, sizeof line, "P%d,%.3f,%.3f,%.3f,tree\n", i, East(i), North(i), Height(i));
            csv += line;
        }
        std::ofstream(in, std::ios::binary) << csv;
        written = true;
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
BENCHMARK_CAPTURE(Gdal_Ogr2ogr, Dxf, "DXF", "gdal.dxf", true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Gdal_Ogr2ogr, Kml, "KML", "gdal.kml", true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Gdal_Ogr2ogr, Dbase, "ESRI Shapefile", "gdal.dbf", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Gdal_Ogr2ogr, Csv, "CSV", "gdal.csv", false)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    Root(); // the device root the handheld paths above resolve in
    std::vector<bench::RatioPair> pairs;
    for (int format : {0, 1, 2, 3, 4, 5, 6, 9, 10, 12, 13, 14})
        pairs.push_back(
            {"Ours_PointFormat/" + std::to_string(format) + "/real_time", "Gdal_Ogr2ogr/Csv/real_time"});
    pairs.push_back({"Ours_PointFormat/11/real_time", "Gdal_Ogr2ogr/Dxf/real_time"});
    pairs.push_back({"Ours_Kml/real_time", "Gdal_Ogr2ogr/Kml/real_time"});
    pairs.push_back({"Ours_Waypoints/real_time", "Gdal_Ogr2ogr/Csv/real_time"});
    pairs.push_back({"Ours_Dbf/real_time", "Gdal_Ogr2ogr/Dbase/real_time"});
    return bench::RunWithRatios(argc, argv, pairs);
}
