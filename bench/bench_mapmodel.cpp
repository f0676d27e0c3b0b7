// Map model figures: saving and loading a map of 10 000 entities with 100 000 polyline vertices, and
// picking the entity under a tap among 10 000 entities.
#include "bench/BenchRatios.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/AtomicFileWriter.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CMemFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

constexpr int kVerticesPerPolyline = 100;

// A map spread over 2 km around (500 000 E, 3 000 000 N): a tenth of the entities polylines of 100
// vertices, the rest spread over the six other types, with 200 survey points. 10 000 entities make a
// 4.1 MB file.
void BuildMap(CMapEntityStore &store, CSurveyPointArray &points, int entities = 10000) {
    const int polylines = entities / 10;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> east(500000.0, 502000.0), north(3000000.0, 3002000.0),
        step(-5.0, 5.0);
    for (int i = 0; i < polylines; ++i) {
        auto line = std::make_unique<CPline>();
        line->m_dCode = 204101;
        line->m_nLayer = 6;
        line->m_nFlags = 1;
        line->m_nFit = 1;
        PlineVertex v;
        v.east = east(rng);
        v.north = north(rng);
        for (int k = 0; k < kVerticesPerPolyline; ++k) {
            v.east += step(rng);
            v.north += step(rng);
            v.height = 12.5;
            line->AddVertex(v);
        }
        store.Add(std::move(line));
    }
    for (int i = polylines; i < entities; ++i) {
        const double e = east(rng), n = north(rng);
        std::unique_ptr<CMapEntity> entity;
        switch (i % 6) {
        case 0: {
            auto d = std::make_unique<CDian>();
            d->m_dEast = e;
            d->m_dNorth = n;
            entity = std::move(d);
            break;
        }
        case 1: {
            auto k = std::make_unique<CKzd>();
            k->m_dEast = e;
            k->m_dNorth = n;
            k->m_strName = L"K12";
            entity = std::move(k);
            break;
        }
        case 2: {
            auto c = std::make_unique<CCircle>();
            c->m_p1 = {e, n, 0};
            c->m_p2 = {e + 3, n + 3, 0};
            c->m_p3 = {e + 6, n, 0};
            entity = std::move(c);
            break;
        }
        case 3: {
            auto a = std::make_unique<CArc>();
            a->m_p1 = {e, n, 0};
            a->m_p2 = {e + 3, n + 3, 0};
            a->m_p3 = {e + 6, n, 0};
            entity = std::move(a);
            break;
        }
        case 4: {
            auto t = std::make_unique<CText>();
            t->m_dEast = e;
            t->m_dNorth = n;
            t->m_dHeight = 2.0;
            t->m_strText = L"注记text";
            entity = std::move(t);
            break;
        }
        default: {
            auto l = std::make_unique<CLine>();
            l->m_start = {e, n, 0};
            l->m_end = {e + 10, n + 10, 0};
            entity = std::move(l);
            break;
        }
        }
        entity->m_dCode = 143411;
        entity->m_nLayer = SHORT(i % 12);
        entity->m_nFlags = 1;
        store.Add(std::move(entity));
    }
    for (int i = 0; i < 200; ++i) {
        CSurveyPoint p;
        p.number = i + 1;
        p.name = L"P" + FormatString(L"%d", i + 1);
        p.east = east(rng);
        p.north = north(rng);
        p.height = 10.0;
        points.Add(p);
    }
}

std::string SaveMap(const CMapEntityStore &store, const CSurveyPointArray &points) {
    CMemFile file;
    CArchive ar(&file, CArchive::store, 4096);
    CMapFile::Write(ar, store, points);
    ar.Close();
    return file.Data();
}

void BM_SaveMap(benchmark::State &state) {
    CMapEntityStore store;
    CSurveyPointArray points;
    BuildMap(store, points);
    for (auto _ : state) {
        std::string bytes = SaveMap(store, points);
        benchmark::DoNotOptimize(bytes.data());
        state.counters["bytes"] = double(bytes.size());
    }
}
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond);

// The same through a file on the disk, closed (and so flushed) every time.
void BM_SaveMapToFile(benchmark::State &state) {
    CMapEntityStore store;
    CSurveyPointArray points;
    BuildMap(store, points);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "bench_mapmodel.map";
    for (auto _ : state) {
        CFile file;
        if (!file.OpenHost(path, CFile::modeCreate | CFile::modeWrite)) {
            state.SkipWithError("cannot create the map file");
            break;
        }
        CArchive ar(&file, CArchive::store, 4096);
        CMapFile::Write(ar, store, points);
        ar.Close();
        file.Close();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveMapToFile)->Unit(benchmark::kMillisecond);

// The document's save: the map through the atomic save (a temporary beside the target, flushed to the
// disk, renamed over it) with the map file's archive buffer. Argument: the number of entities.
std::filesystem::path BenchFolder() {
    return std::filesystem::current_path();
}

void Ours_AtomicSave(benchmark::State &state) {
    CMapEntityStore store;
    CSurveyPointArray points;
    BuildMap(store, points, int(state.range(0)));
    const std::filesystem::path path = BenchFolder() / "bench_mapmodel_atomic.map";
    for (auto _ : state) {
        platform::AtomicFileWriter file;
        if (!file.OpenHostTarget(path)) {
            state.SkipWithError("cannot create the map file");
            break;
        }
        CArchive ar(&file, CArchive::store, kMapFileBuffer);
        CMapFile::Write(ar, store, points);
        ar.Close();
        if (!file.Commit()) {
            state.SkipWithError("cannot commit the map file");
            break;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(Ours_AtomicSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the same bytes, already made, written with fwrite to a temporary, flushed to the disk with
// fsync and renamed over the target.
void Peer_PlainWrite(benchmark::State &state) {
    CMapEntityStore store;
    CSurveyPointArray points;
    BuildMap(store, points, int(state.range(0)));
    const std::string bytes = SaveMap(store, points);
    const std::filesystem::path path = BenchFolder() / "bench_mapmodel_plain.map";
    const std::filesystem::path temporary = BenchFolder() / "bench_mapmodel_plain.map.tmp";
    for (auto _ : state) {
        std::FILE *f = std::fopen(temporary.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot create the file");
            break;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
        std::rename(temporary.c_str(), path.c_str());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    std::filesystem::remove(path);
}
BENCHMARK(Peer_PlainWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadMap(benchmark::State &state) {
    CMapEntityStore source;
    CSurveyPointArray sourcePoints;
    BuildMap(source, sourcePoints);
    const std::string bytes = SaveMap(source, sourcePoints);
    for (auto _ : state) {
        CMapEntityStore store;
        CSurveyPointArray points;
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        CMapFile::Read(ar, store, points, false);
        benchmark::DoNotOptimize(store.GetLastIndex(MapEntityPline));
    }
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

// Picks as the document does: types 1 to 7, each list from its last entity down, skipping deleted
// entities and hidden layers; the first hit wins.
CMapEntity *Pick(const CMapEntityStore &store, int x, int y) {
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        for (int i = store.GetLastIndex(type); i >= 0; --i) {
            CMapEntity *e = store.GetEntity(type, i);
            if (e->m_nDeleted == 1 || !IsLayerVisible(e->m_nLayer))
                continue;
            if (e->HitTest(x, y))
                return e;
        }
    return nullptr;
}

// A tap where nothing lies, so that every entity is asked: the worst case.
void BM_HitTestTap(benchmark::State &state) {
    CMapEntityStore store;
    CSurveyPointArray points;
    BuildMap(store, points);
    g_dMapScale = 10.0; // the whole 2 km map on a 240 x 320 screen
    g_dMapLeft = 499800.0;
    g_dMapTop = 3002400.0;
    g_viewWindow = {g_dMapLeft, g_dMapLeft + 2400.0, g_dMapTop - 3200.0, g_dMapTop};
    for (auto _ : state)
        benchmark::DoNotOptimize(Pick(store, 5, 315));
}
BENCHMARK(BM_HitTestTap)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"Ours_AtomicSave/10000/real_time", "Peer_PlainWrite/10000/real_time"},
                                 {"Ours_AtomicSave/100000/real_time", "Peer_PlainWrite/100000/real_time"}});
}
