// Lists filled row by row, at 5 000 to 100 000 rows, beside the owner-data list that holds no rows:
//
// - Ours_SurveyPoints: Quarno's 查看测量点 (the survey point library, CSurveyPointLibDlg) opened on a job
//   survey data file of N points and closed: the file read, the list filled row by row (an item and seven
//   cells a row, with its state icon).
// - Ours_StakePointLibrary: Korvel's 放样点库 (CStakePointLibDlg) opened on a stake-out library of N points:
//   an item and five cells a row.
// - Ours_ListFilledRowByRow: a report list of five columns in a window, filled row by row as those
//   dialogs fill theirs (InsertItem, then SetItemText of every column), then shown.
// - Peer_CoordLibrary: the 坐标管理库 (CCoordLibraryDlg) opened on a library of N points: the file read into
//   an owner-data list, which asks for the rows it shows.
// - Peer_OwnerDataList: a report list of five columns with N owner-data rows, shown.
//
// Wall-clock time, three opens at each size (the counter first_ms: the first, whose memory is new to the
// process, as at the first open of the day). The run prints ours / peer at each size and each one's
// growth per doubling of the rows (goal: at most 2.5; 100 000 rows under 1 s).
#include "BenchRatios.h"
#include "korvel/res/KorvelResources.h"
#include "korvel/stakeout/CStakePointLibDlg.h"
#include "korvel/stakeout/StakeoutTemplates.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/ListDispInfo.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CSurveyPointLibDlg.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {5000, 10000, 20000, 50000, 100000};
constexpr int kColumns = 5;

class BenchHost : public IPointLibraryHost {
public:
    explicit BenchHost(int points) : m_folder(FormatString(L"\\job%d\\", points)) {}
    CString JobFolder() const override { return m_folder; }
    CString IniFileName() const override { return L"job.ini"; }
    CString DataFolder() const override { return m_folder + L"data\\"; }
    CCoordSysParam CoordSystem() const override { return {}; }
    CCoordTransform &Transform() override { return transform; }
    void SetDialogContext(int) override {}
    CCoordTransform transform;

private:
    CString m_folder;
};

std::string Number(int i, double base, double step) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", base + i * step);
    return text;
}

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

// The libraries: the stake-out library "0,name,x,y,h,code," and the coordinate library
// "0,name,x,y,h,00000000".
std::string LibraryBytes(int points, const char *end) {
    std::string bytes;
    for (int i = 0; i < points; ++i)
        bytes += "0,PT" + std::to_string(i) + "," + Number(i, 2560000, 1.003) + "," +
                 Number(i % 997, 430000, 1.25) + ",35.500," + end + "\r\n";
    return bytes;
}

platform::testing::TempDeviceRoot &SharedRoot() {
    static auto *root = [] {
        auto *r = new platform::testing::TempDeviceRoot;
        for (int points : kSizes) {
            const std::string job = "job" + std::to_string(points);
            r->WriteFile(job + "/data/survey.dat", SurveyDataBytes(points));
            r->WriteFile(job + "/stake.ptb", LibraryBytes(points, "JD,"));
            r->WriteFile(job + "/job.lib", LibraryBytes(points, "00000000"));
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
        return true;
    }();
    (void)registered;
}

int RowsOf(CDialog &d, int listId) {
    return static_cast<CListCtrl *>(d.GetDlgItem(listId))->GetItemCount();
}

// Runs work once an iteration; the first one's wall-clock time (the process's memory then new, as at the
// first open of the day) is kept as the counter first_ms.
template <typename Work> void TimeWithFirst(benchmark::State &state, Work work) {
    double first = -1.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        if (first < 0.0)
            first =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["first_ms"] = first;
}

// Opens the dialog through open(), which runs it modally; the driver counts its rows and closes it.
template <typename Open> void OpenAndClose(benchmark::State &state, UINT dialog, int listId, Open open) {
    SetUpWindows();
    int rows = 0;
    TimeWithFirst(state, [&] {
        platform::testing::ModalDriver driver;
        driver.When(dialog, [&](CDialog &d) {
            platform::testing::ProcessEvents();
            rows = RowsOf(d, listId);
            d.EndDialog(IDCANCEL);
        });
        open();
    });
    if (rows != state.range(0))
        state.SkipWithError("the list does not hold every point");
}

void Ours_SurveyPoints(benchmark::State &state) {
    const CString folder = FormatString(L"\\job%d\\data\\", int(state.range(0)));
    OpenAndClose(state, IDD_SURVEY_POINT_LIB, IDC_LIB_LIST, [&] {
        CSurveyPointLibDlg dlg(folder, L"survey.dat");
        dlg.DoModal();
    });
}

void Ours_StakePointLibrary(benchmark::State &state) {
    const CString path = FormatString(L"\\job%d\\stake.ptb", int(state.range(0)));
    OpenAndClose(state, StakePointLibDlgIds::IDD, StakePointLibDlgIds::IDC_LIST, [&] {
        CStakePointLibDlg dlg;
        dlg.SetFilePath(path);
        dlg.DoModal();
    });
}

void Peer_CoordLibrary(benchmark::State &state) {
    BenchHost host(int(state.range(0)));
    OpenAndClose(state, IDD_COORD_LIBRARY, IDC_POINT_LIB_LIST, [&] {
        CCoordLibraryDlg dlg(host);
        dlg.SetSelectMode(2);
        dlg.DoModal();
    });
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

void Sizes(benchmark::internal::Benchmark *b) {
    for (int points : kSizes)
        b->Arg(points);
    b->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(Ours_SurveyPoints)->Apply(Sizes);
BENCHMARK(Ours_StakePointLibrary)->Apply(Sizes);
BENCHMARK(Peer_CoordLibrary)->Apply(Sizes);
BENCHMARK(Ours_ListFilledRowByRow)->Apply(Sizes);
BENCHMARK(Peer_OwnerDataList)->Apply(Sizes);

std::string Name(const char *benchmark, int size) {
    return std::string(benchmark) + "/" + std::to_string(size) + "/iterations:3/real_time";
}

} // namespace

int main(int argc, char **argv) {
    return bench::RunAndReport(argc, argv, [](const bench::RatioReporter &reporter) {
        std::vector<bench::RatioPair> pairs;
        std::vector<bench::GrowthStep> growth;
        const std::pair<const char *, const char *> peers[] = {
            {"Ours_SurveyPoints", "Peer_CoordLibrary"},
            {"Ours_StakePointLibrary", "Peer_CoordLibrary"},
            {"Ours_ListFilledRowByRow", "Peer_OwnerDataList"}};
        for (const auto &[ours, peer] : peers)
            for (int size : kSizes)
                pairs.push_back({Name(ours, size), Name(peer, size)});
        for (const char *name : {"Ours_SurveyPoints", "Ours_StakePointLibrary", "Ours_ListFilledRowByRow",
                                 "Peer_CoordLibrary", "Peer_OwnerDataList"})
            for (std::size_t i = 0; i + 1 < std::size(kSizes); ++i)
                growth.push_back(
                    {Name(name, kSizes[i]), Name(name, kSizes[i + 1]), double(kSizes[i + 1]) / kSizes[i]});
        reporter.PrintRatios(pairs);
        reporter.PrintGrowth(growth, 2.5);
    });
}
