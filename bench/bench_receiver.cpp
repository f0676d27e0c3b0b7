// Receiver decoding: one GGA sentence or one BESTPOSA log decoded into the solution and converted to the
// project's grid, as the main frame does for every position line (classification by tag included).
#include "tests/receiver/FakeDecodeContext.h"

#include "receiver/CReceiverParser.h"
#include "receiver/ReceiverLineKind.h"

#include <benchmark/benchmark.h>

namespace {

// A fixed RTK epoch near Wuhan and a real OEM7 log. The project is on the Xi'an 80 ellipsoid; with
// transforms on, its seven parameters, four parameters and height surface all apply (the slowest path),
// otherwise the position is only projected.
const wchar_t *const kGga = L"$GPGGA,021530.00,3035.5680,N,11418.3300,E,4,18,0.7,28.512,M,-12.345,M,1.0,0000*5E";
const wchar_t *const kBestpos =
    L"#BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
    L"51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,0,"
    L"00,02,11,01*c3194e35";

void SetUpProject(FakeDecodeContext &context, double centralMeridian, bool transforms) {
    CCoordSysParam &r = context.record;
    r.szdDa = 6378140.0;
    r.szdDf = 298.257;
    r.szdCenter = centralMeridian;
    if (!transforms)
        return;
    r.nSevenPar = 1;
    r.szddx = -120.5;
    r.szddy = 95.2;
    r.szddz = 60.1;
    r.szdWx = 1e-6;
    r.szdWy = -2e-6;
    r.szdWz = 3e-6;
    r.szddK = 4e-6;
    r.nDifang = 1;
    r.szdCx1 = 12.5;
    r.szdCy1 = -8.25;
    r.szdCa1 = 1e-5;
    r.szdCk1 = 1.00001;
    r.nNiheMode = 1;
    r.szdNiheA0 = 0.5;
    r.szdNiheA1 = 1e-6;
}

void DecodeLine(benchmark::State &state, const wchar_t *text, int receiverType, double centralMeridian) {
    FakeDecodeContext context;
    context.nReceiverType = receiverType;
    context.dTimeZone = 8;
    SetUpProject(context, centralMeridian, state.range(0) != 0);
    CReceiverParser parser(context);
    CGnssSolution solution;
    CString line = text;
    ReceiverLineKind kind = ClassifyReceiverLine(line.str(), receiverType);
    if (!DecodeReceiverLine(parser, kind, line, solution) || solution.dX == 0.0)
        state.SkipWithError("the line was not decoded");
    for (auto _ : state) {
        DecodeReceiverLine(parser, ClassifyReceiverLine(line.str(), receiverType), line, solution);
        benchmark::DoNotOptimize(solution.dX);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GgaToGrid(benchmark::State &state) { DecodeLine(state, kGga, 0, 114.0); }
void BM_BestposaToGrid(benchmark::State &state) { DecodeLine(state, kBestpos, 1, -114.0); }

} // namespace

// Argument: 0 projection only, 1 seven parameters, four parameters and height surface.
BENCHMARK(BM_GgaToGrid)->Arg(0)->Arg(1);
BENCHMARK(BM_BestposaToGrid)->Arg(0)->Arg(1);
