// The lists that show a file's rows, at 25 000, 50 000 and 100 000 rows, one after the other in one process,
// beside the owner-data 坐标管理库 and a bare owner-data list (Quarno's lists of points in memory are in
// bench_quarno_lists):
//
// - Ours_SurveyPoints: 查看测量点 (the survey point library, CSurveyPointLibDlg, Quarno's and Korvel's)
// opened
//   on a job survey data file of N points and closed: the file read, the list filled row by row (an item
//   and seven cells a row, with its state icon).
// - Ours_StakePointLibrary: Korvel's 放样点库 (CStakePointLibDlg) opened on a stake-out library of N points:
//   an item and five cells a row.
// - Ours_StakeLibrary: Korvel's 电力线库 (CStakeLibraryDlg) opened on a stake file of N stakes: an item and
//   five cells a row.
// - Ours_LineLibrary: Korvel's 放样线坐标库 (CStakeLineLibDlg) opened on a line file of N lines.
// - Ours_GeoLibrary: the 经纬度坐标库 (CGeoLibraryDlg, Quarno's and Korvel's; here Korvel's flavour)
//   opened on a library of N points.
// - Ours_ListFilledRowByRow: a report list of five columns in a window, filled row by row as those
//   dialogs fill theirs (InsertItem, then SetItemText of every column), then shown.
// - Peer_CoordLibrary: the 坐标管理库 (CCoordLibraryDlg) opened on a library of N points: the file read into
//   an owner-data list, which asks for the rows it shows.
// - Peer_OwnerDataList: a report list of five columns with N owner-data rows, shown.
//
// Processor time of the process, the median of eleven repetitions of three opens at each size (ListBench.h;
// the counter first_ms: wall-clock time of a repetition's first open). The run prints ours / peer at each
// size (goal at 100 000 rows: at most 2) and each one's growth per doubling of the rows (goal: at most 2.2
// at every step).
#include "bench/ListBench.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/res/KorvelResources.h"
#include "korvel/stakeout/CStakeLibraryDlg.h"
#include "korvel/stakeout/CStakeLineLibDlg.h"
#include "korvel/stakeout/CStakePointLibDlg.h"
#include "korvel/stakeout/StakeoutTemplates.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/ListDispInfo.h"
#include "points/ui/CSurveyPointLibDlg.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using listbench::kSizes;
using listbench::Number;
using listbench::OpenAndClose;
using listbench::TimeWithFirst;
constexpr int kColumns = 5;

// A survey data file as stores write it: name, x, y, h, code, state, HRMS, VRMS, satellites, PDOP, time,
// two reserved values, antenna height.
std::string SurveyDataBytes(int points) {
    std::string bytes;
    for (int i = 0; i < points; ++i)
        bytes += "P" + std::to_string(i + 1) + "," + Number(i, 2560000, 1.003) + "," +
                 Number(i % 997, 430000, 1.25) + "," + Number(i % 50, 35, 0.1) + ",JD," +
                 (i % 3 ? "10" : "9") + ",0.012,0.020,12,0.90,02:15:05.25,0.0000,0.0000,1.800\r\n";
    return bytes;
}

// A stake file of N stakes as the 电力线库 writes it: name, x, y, h, code, mileage.
std::string StakeFileBytes(int stakes) {
    std::string bytes;
    for (int i = 0; i < stakes; ++i)
        bytes += "Z" + std::to_string(i) + "," + Number(i, 2560000, 1.003) + "," +
                 Number(i % 997, 430000, 1.25) + ",35.500,GT," + Number(i, 0, 1.003) + "\r\n";
    return bytes;
}

// A line file of N lines, each from one stake to the next, as the line library writes it.
std::string LineFileBytes(int lines) {
    std::vector<CStakeLine> all(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        CStakeLine &l = all[std::size_t(i)];
        l.start = {FormatString(L"Z%d", i), 2560000 + i * 1.003, 430000 + (i % 997) * 1.25, 35.5, L"GT"};
        l.end = {FormatString(L"Z%d", i + 1), 2560000 + (i + 1) * 1.003, 430000 + ((i + 1) % 997) * 1.25,
                 35.5, L"GT"};
        l.dStartMileage = i * 1.003;
    }
    return stakefiles::StakeLineFileBytes(all);
}

// A geodetic library of N points: name, latitude, longitude, height, code.
std::string GeoLibraryBytes(int points) {
    std::string bytes;
    for (int i = 0; i < points; ++i)
        bytes += "G" + std::to_string(i) + "," + Number(i % 600, 23.3, 0.0001) + "," +
                 Number(i % 900, 113.15, 0.0001) + "," + Number(i % 50, 20, 0.1) + ",JD,\r\n";
    return bytes;
}

platform::testing::TempDeviceRoot &SharedRoot() {
    static auto *root = [] {
        auto *r = new platform::testing::TempDeviceRoot;
        for (int points : kSizes) {
            const std::string job = "job" + std::to_string(points);
            r->WriteFile(job + "/data/survey.dat", SurveyDataBytes(points));
            r->WriteFile(job + "/stake.ptb", listbench::LibraryBytes(points, "0,", "JD,"));
            r->WriteFile(job + "/stake.cnb", StakeFileBytes(points));
            r->WriteFile(job + "/job.lib", listbench::LibraryBytes(points, "0,", "00000000"));
            r->WriteFile(job + "/line.lnb", LineFileBytes(points));
            r->WriteFile(job + "/job.WGS", GeoLibraryBytes(points));
        }
        return r;
    }();
    return *root;
}

void SetUpWindows() {
    SharedRoot();
    platform::testing::EnsureOffscreenApp();
    static const bool registered = [] {
        korvel::RegisterResources();
        RegisterStakeoutDialogs();
        RegisterPointLibraryDialogs();
        RegisterSurveyPointLibDialogs();
        RegisterKorvelGeoLibraryDialogs();
        return true;
    }();
    (void)registered;
}

void Ours_SurveyPoints(benchmark::State &state) {
    const CString folder = FormatString(L"\\job%d\\data\\", int(state.range(0)));
    SetUpWindows();
    OpenAndClose(state, IDD_SURVEY_POINT_LIB, IDC_LIB_LIST, [&] {
        CSurveyPointLibDlg dlg(folder, L"survey.dat");
        dlg.DoModal();
    });
}

void Ours_StakePointLibrary(benchmark::State &state) {
    const CString path = FormatString(L"\\job%d\\stake.ptb", int(state.range(0)));
    SetUpWindows();
    OpenAndClose(state, StakePointLibDlgIds::IDD, StakePointLibDlgIds::IDC_LIST, [&] {
        CStakePointLibDlg dlg;
        dlg.SetFilePath(path);
        dlg.DoModal();
    });
}

void Ours_StakeLibrary(benchmark::State &state) {
    const CString path = FormatString(L"\\job%d\\stake.cnb", int(state.range(0)));
    SetUpWindows();
    OpenAndClose(state, StakeLibraryDlgIds::IDD, StakeLibraryDlgIds::IDC_LIST, [&] {
        CStakeLibraryDlg dlg;
        dlg.SetFileName(path);
        dlg.DoModal();
    });
}

void Ours_LineLibrary(benchmark::State &state) {
    const CString path = FormatString(L"\\job%d\\line.lnb", int(state.range(0)));
    SetUpWindows();
    OpenAndClose(state, StakeLineLibDlgIds::IDD, StakeLineLibDlgIds::IDC_LIST, [&] {
        CStakeLineLibDlg dlg;
        dlg.SetFilePath(path);
        dlg.DoModal();
    });
}

void Ours_GeoLibrary(benchmark::State &state) {
    SetUpWindows();
    listbench::BenchHost host(int(state.range(0)));
    OpenAndClose(state, IDD_KORVEL_GEO_LIBRARY, KorvelGeoLibraryFlavour().listId, [&] {
        CKorvelGeoLibraryDlg dlg(host);
        dlg.m_bNoPickNeeded = TRUE;
        dlg.DoModal();
    });
}

void Peer_CoordLibrary(benchmark::State &state) {
    SetUpWindows();
    listbench::CoordLibrary(state);
}

// A window holding one report list of five columns; an owner-data list's texts are answered from the row
// and column numbers.
class ListWindow : public CWnd {
public:
    explicit ListWindow(DWORD listStyle) {
        Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0);
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | listStyle, CRect(0, 0, 240, 320), this, 1);
        for (int c = 0; c < kColumns; ++c)
            list.InsertColumn(c, L"列", LVCFMT_CENTER, 60);
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result) override {
        auto *hdr = reinterpret_cast<NMHDR *>(lParam);
        if (hdr->code == LVN_GETDISPINFO)
            AnswerDispInfo(
                hdr, [](int row, int column) { return FormatString(L"%d.%d", row, column); }, nullptr);
        return CWnd::OnNotify(wParam, lParam, result);
    }
    CListCtrl list;
};

void Ours_ListFilledRowByRow(benchmark::State &state) {
    platform::testing::EnsureOffscreenApp();
    const int rows = int(state.range(0));
    std::vector<CString> texts;
    for (int i = 0; i < rows; ++i)
        texts.push_back(FormatString(L"%d", i));
    TimeWithFirst(state, [&] {
        ListWindow window(0);
        for (int i = 0; i < rows; ++i) {
            window.list.InsertItem(i, texts[std::size_t(i)], 0);
            for (int c = 1; c < kColumns; ++c)
                window.list.SetItemText(i, c, texts[std::size_t(i)]);
        }
        platform::testing::ProcessEvents();
        if (window.list.GetItemCount() != rows)
            state.SkipWithError("the list does not hold every row");
    });
}

void Peer_OwnerDataList(benchmark::State &state) {
    platform::testing::EnsureOffscreenApp();
    const int rows = int(state.range(0));
    TimeWithFirst(state, [&] {
        ListWindow window(LVS_OWNERDATA);
        window.list.SetItemCount(rows);
        platform::testing::ProcessEvents();
        if (window.list.GetItemCount() != rows)
            state.SkipWithError("the list does not hold every row");
    });
}

BENCHMARK(Ours_SurveyPoints)->Apply(listbench::Sizes);
BENCHMARK(Ours_StakePointLibrary)->Apply(listbench::Sizes);
BENCHMARK(Ours_StakeLibrary)->Apply(listbench::Sizes);
BENCHMARK(Ours_LineLibrary)->Apply(listbench::Sizes);
BENCHMARK(Ours_GeoLibrary)->Apply(listbench::Sizes);
BENCHMARK(Peer_CoordLibrary)->Apply(listbench::Sizes);
BENCHMARK(Ours_ListFilledRowByRow)->Apply(listbench::Sizes);
BENCHMARK(Peer_OwnerDataList)->Apply(listbench::Sizes);

} // namespace

int main(int argc, char **argv) {
    return listbench::RunAndReport(argc, argv,
                                   {{"Ours_SurveyPoints", "Peer_CoordLibrary"},
                                    {"Ours_StakePointLibrary", "Peer_CoordLibrary"},
                                    {"Ours_StakeLibrary", "Peer_CoordLibrary"},
                                    {"Ours_LineLibrary", "Peer_CoordLibrary"},
                                    {"Ours_GeoLibrary", "Peer_CoordLibrary"},
                                    {"Ours_ListFilledRowByRow", "Peer_OwnerDataList"}});
}
