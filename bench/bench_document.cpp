// Undo and redo on a 10 MB undo log: the worst case is a modify record near the start of the log whose
// item changes length (a control point's name), so that every later record moves with it.
#include "mapmodel/CKzd.h"
#include "mapmodel/CPline.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "quarno/shell/CQuarnoDoc.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPolylines = 1000;
constexpr int kVerticesPerPolyline = 250; // 1000 add records of 10 030 bytes: about 10 MB

struct Fixture {
    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    std::unique_ptr<CQuarnoDoc> doc;

    // positionAtRename: undo everything after the rename, leaving 10 MB of records behind it.
    explicit Fixture(bool positionAtRename) {
        root.MakeFolder("Program Files/Quarno");
        doc = std::make_unique<CQuarnoDoc>(L"\\Program Files\\Quarno\\");
        doc->OnNewDocument();
        doc->AddKzd(1, 3, 1, 1000, 2000, 0, L"A");
        doc->LogEdit(UNDO_ADD, 2, 0);
        doc->LogEdit(UNDO_MODIFY, 2, 0);
        static_cast<CKzd *>(doc->GetEntity(2, 0))->m_strName = L"A much longer control point name";
        for (int i = 0; i < kPolylines; ++i) {
            PlineVertex v;
            v.east = 1000 + i;
            v.north = 2000;
            CPline *p = doc->AddPline(1, 2, 1, v, 1, 0, 0);
            for (int k = 1; k < kVerticesPerPolyline; ++k) {
                v.north += 1;
                p->AddVertex(v);
            }
            doc->LogEdit(UNDO_ADD, 3, i);
        }
        if (positionAtRename)
            for (int i = 0; i < kPolylines; ++i)
                doc->Undo();
    }
    long long LogBytes() const { return doc->GetUndoLog().GetIndex().back().endOffset; }
};

void BM_UndoRenameBeforeTenMegabytes(benchmark::State &state) {
    Fixture f(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.doc->Undo());
        state.PauseTiming();
        f.doc->Redo();
        state.ResumeTiming();
    }
    state.counters["log_bytes"] = double(f.LogBytes());
}

void BM_RedoRenameBeforeTenMegabytes(benchmark::State &state) {
    Fixture f(true);
    for (auto _ : state) {
        state.PauseTiming();
        f.doc->Undo();
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.doc->Redo());
    }
    state.counters["log_bytes"] = double(f.LogBytes());
}

void BM_UndoRedoLastPolylineOfTenMegabytes(benchmark::State &state) {
    Fixture f(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.doc->Undo());
        benchmark::DoNotOptimize(f.doc->Redo());
    }
    state.counters["log_bytes"] = double(f.LogBytes());
}

} // namespace

BENCHMARK(BM_UndoRenameBeforeTenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoRenameBeforeTenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoLastPolylineOfTenMegabytes)->Unit(benchmark::kMillisecond);
