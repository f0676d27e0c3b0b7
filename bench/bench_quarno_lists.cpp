// Quarno's lists, at 25 000, 50 000 and 100 000 rows, in the running program (offscreen, a temporary
// device root), beside the owner-data 坐标管理库 (Korvel's lists and 查看测量点 are in bench_korvel_lists):
//
// - Ours_CoordInput: 手工输入坐标点 (CCoordInputDlg) opened on a map of N survey points: an item and four
//   cells a row.
// - Ours_AreaLayout, Ours_StripLayout: the point lists of 区域布线 and 带状布线 (CAreaLayoutDlg,
//   CStripLayoutDlg, an editable list; the area's lights the row under the pointer) opened on N points: an
//   item and three cells a row.
// - Ours_GeoLibrary: the 经纬度坐标库 (CGeoLibraryDlg) opened on a library of N points: the file read, the
//   rows put in as one batch.
// - Peer_CoordLibrary: the 坐标管理库 (CCoordLibraryDlg) opened on a coordinate library of N points: the file
//   read into an owner-data list, which asks for the rows it shows.
//
// Processor time of the process, the median of eleven repetitions of three opens at each size (ListBench.h;
// the counter first_ms: wall-clock time of a repetition's first open). The run prints ours / peer at each
// size (goal at 100 000 rows: at most 2) and each one's growth per doubling of the rows (goal: at most 2.2
// at every step).
#include "bench/ListBench.h"
#include "bench/RunningQuarno.h"
#include "mapmodel/CSurveyPointArray.h"
#include "points/ui/CGeoLibraryDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/view/CCoordInputDlg.h"
#include "quarno/view/LayoutPointDialogs.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using listbench::kSizes;
using listbench::Number;
using listbench::OpenAndClose;

// Quarno started once for the whole run, its device root holding the libraries of every size.
bench::RunningQuarno &Quarno() {
    static auto *program = new bench::RunningQuarno([](platform::testing::TempDeviceRoot &root) {
        for (int points : kSizes) {
            const std::string job = "job" + std::to_string(points);
            root.WriteFile(job + "/job.lib", listbench::LibraryBytes(points, "0,", "00000000"));
            std::string geo;
            for (int i = 0; i < points; ++i)
                geo += "G" + std::to_string(i) + "," + Number(i % 600, 23.3, 0.0001) + "," +
                       Number(i % 900, 113.15, 0.0001) + "," + Number(i % 50, 20, 0.1) + ",JD,\r\n";
            root.WriteFile(job + "/job.WGS", geo);
        }
    });
    return *program;
}

// N points as a layout list takes them.
std::vector<CLayoutPoint> LayoutPoints(int points) {
    std::vector<CLayoutPoint> list;
    list.reserve(std::size_t(points));
    for (int i = 0; i < points; ++i)
        list.emplace_back(FormatString(L"L%d", i), 2560000 + i * 1.003, 430000 + (i % 997) * 1.25, 35.5);
    return list;
}

void Ours_CoordInput(benchmark::State &state) {
    bench::RunningQuarno &quarno = Quarno();
    if (!quarno.doc) {
        state.SkipWithError("Quarno did not start");
        return;
    }
    g_surveyPoints.RemoveAll();
    g_surveyPoints.Reserve(int(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) {
        CSurveyPoint p;
        p.number = i + 1;
        p.code = L"JD";
        p.north = 2560000 + i * 1.003;
        p.east = 430000 + (i % 997) * 1.25;
        p.height = 35.5;
        g_surveyPoints.Add(p);
    }
    OpenAndClose(state, CCoordInputDlg::IDD, CCoordInputDlg::IDC_LIST, [&] {
        CCoordInputDlg dlg(*quarno.doc);
        dlg.DoModal();
    });
    g_surveyPoints.RemoveAll();
}

template <typename Dialog> void LayoutList(benchmark::State &state, UINT idd) {
    if (!Quarno().doc) {
        state.SkipWithError("Quarno did not start");
        return;
    }
    const std::vector<CLayoutPoint> points = LayoutPoints(int(state.range(0)));
    OpenAndClose(state, idd, CLayoutPointListDlg::IDC_POINT_LIST, [&] {
        Dialog dlg;
        dlg.m_points = points;
        dlg.DoModal();
    });
}

void Ours_AreaLayout(benchmark::State &state) {
    LayoutList<CAreaLayoutDlg>(state, CLayoutPointListDlg::IDD_AREA);
}

void Ours_StripLayout(benchmark::State &state) {
    LayoutList<CStripLayoutDlg>(state, CLayoutPointListDlg::IDD_STRIP);
}

void Ours_GeoLibrary(benchmark::State &state) {
    if (!Quarno().doc) {
        state.SkipWithError("Quarno did not start");
        return;
    }
    listbench::BenchHost host(int(state.range(0)));
    OpenAndClose(state, IDD_GEO_LIBRARY, SharedGeoLibraryFlavour().listId, [&] {
        CGeoLibraryDlg dlg(host);
        dlg.m_bNoPickNeeded = TRUE;
        dlg.DoModal();
    });
}

void Peer_CoordLibrary(benchmark::State &state) {
    if (!Quarno().doc) {
        state.SkipWithError("Quarno did not start");
        return;
    }
    listbench::CoordLibrary(state);
}

BENCHMARK(Ours_CoordInput)->Apply(listbench::Sizes);
BENCHMARK(Ours_AreaLayout)->Apply(listbench::Sizes);
BENCHMARK(Ours_StripLayout)->Apply(listbench::Sizes);
BENCHMARK(Ours_GeoLibrary)->Apply(listbench::Sizes);
BENCHMARK(Peer_CoordLibrary)->Apply(listbench::Sizes);

} // namespace

int main(int argc, char **argv) {
    return listbench::RunAndReport(argc, argv,
                                   {{"Ours_CoordInput", "Peer_CoordLibrary"},
                                    {"Ours_AreaLayout", "Peer_CoordLibrary"},
                                    {"Ours_StripLayout", "Peer_CoordLibrary"},
                                    {"Ours_GeoLibrary", "Peer_CoordLibrary"}});
}
