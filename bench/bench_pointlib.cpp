// The coordinate management library at 100 000 points: reading the file, opening the dialog (read and
// list filled), scrolling to the last row, and a search by name.
#include "platform/CodePage.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/PointFind.h"
#include "points/PointLibraryFiles.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CPointFindDlg.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times a point library of 100 000 generated rows in three ways: loading its file, opening the
// dialog on it and scrolling to the end, and looking up a name. The first two share one file on a
// temporary device root, written once; the search parses the same bytes straight from memory.
constexpr int kPoints = 100000;

class BenchHost : public IPointLibraryHost {
public:
    // The same folder into which Root writes job.lib; the two have to stay in step.
    CString JobFolder() const override { return L"\\job\\"; }
    CString IniFileName() const override { return L"job.ini"; }
    CString DataFolder() const override { return L"\\job\\data\\"; }
    CCoordSysParam CoordSystem() const override { return {}; }
    // Hands out a reference to the host's own member, so the host must outlive the dialog that
    // uses it.
    CCoordTransform &Transform() override { return transform; }
    void SetDialogContext(int) override {}
    CCoordTransform transform;
};

std::string LibraryBytes() {
    std::string bytes;
    bytes.reserve(std::size_t(kPoints) * 48);
    // Row 1000 reads "0,PT1000,2561000.125,430003.250,35.500,00000000": the first coordinate rises
    // by one per row, the second repeats after 997 rows.
    for (int i = 0; i < kPoints; ++i)
        bytes += "0,PT" + std::to_string(i) + "," + std::to_string(2560000 + i) + ".125," +
                 std::to_string(430000 + i % 997) + ".250,35.500,00000000\r\n";
    return bytes;
}

struct Root {
    platform::testing::TempDeviceRoot root;
    Root() { root.WriteFile("job/job.lib", LibraryBytes()); }
};

Root &SharedRoot() {
    // Built at the first call and kept until the program ends, so the file is written once and
    // stays in place between benchmarks.
    static Root root;
    return root;
}

void BM_LoadLibraryFile(benchmark::State &state) {
    // Called for its effect alone: the file must exist before the first timed load.
    SharedRoot();
    for (auto _ : state) {
        pointlib::CoordLibrary library;
        benchmark::DoNotOptimize(pointlib::LoadCoordLibrary(L"\\job\\job.lib", library));
    }
}
BENCHMARK(BM_LoadLibraryFile)->Unit(benchmark::kMillisecond);

void BM_OpenLibraryDialogAndScroll(benchmark::State &state) {
    SharedRoot();
    platform::testing::EnsureOffscreenApp();
    RegisterPointLibraryDialogs();
    BenchHost host;
    for (auto _ : state) {
        platform::testing::ModalDriver driver;
        // The handler must be in place before DoModal, which does not return until the dialog is
        // ended; EndDialog in the handler is what lets the pass finish.
        driver.When(IDD_COORD_LIBRARY, [](CDialog &d) {
            auto *list = static_cast<CListCtrl *>(d.GetDlgItem(IDC_POINT_LIB_LIST));
            // The last index is the count less one; FALSE asks for the whole row, not just a part
            // of it, to be in view.
            list->EnsureVisible(list->GetItemCount() - 1, FALSE);
            d.EndDialog(IDCANCEL);
        });
        CCoordLibraryDlg dlg(host);
        dlg.SetSelectMode(2);
        dlg.DoModal();
    }
}
BENCHMARK(BM_OpenLibraryDialogAndScroll)->Unit(benchmark::kMillisecond);

void BM_SearchByName(benchmark::State &state) {
    pointlib::CoordLibrary library = pointlib::ReadCoordLibrary(LibraryBytes());
    std::vector<CFindRow> rows;
    for (std::size_t i = 0; i < library.known.size(); ++i)
        rows.push_back({{library.known[i].name, library.known[i].x, library.known[i].y, library.known[i].h,
                         library.known[i].code},
                        int(i),
                        -1});
    // Building the index stays outside the timing. The rows are moved into it and must not be used
    // afterwards.
    const PointFindIndex index(std::move(rows));
    for (auto _ : state)
        benchmark::DoNotOptimize(index.Match(L"pt9999"));
}
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);

} // namespace
