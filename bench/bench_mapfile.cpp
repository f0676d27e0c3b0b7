// The document's 保存 and open of a map heavy in survey points (10 000, 100 000 and 1 000 000), each beside
// its peer on the same file in the same run: the save against a plain durable write of the same bytes
// (write, fsync, rename), the open against a plain read of the file's bytes into memory. The heap the open
// takes at its peak (every operator new counted) is set against the file's size. Ours_WriteMapBytes: the
// save's serialising alone, without the disk.
#include "bench/BenchRatios.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/FileSystem.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "quarno/shell/CQuarnoDoc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

// ---- Heap accounting: the bytes held through operator new now, and the most since the last reset ----

namespace {

std::atomic<long long> g_heapNow{0};
std::atomic<long long> g_heapPeak{0};

void *Allocate(std::size_t size) {
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const long long now = g_heapNow += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Release(void *p) {
    if (!p)
        return;
    g_heapNow -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void *operator new(std::size_t size) {
    return Allocate(size);
}
void *operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void *p) noexcept {
    Release(p);
}
void operator delete[](void *p) noexcept {
    Release(p);
}
void operator delete(void *p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    Release(p);
}

namespace {

const CString kProgramFolder = L"\\Program Files\\Quarno\\";
const CString kMapPath = L"\\Program Files\\Quarno\\bench.map";

// A document on a fresh device root holding count survey points with names "P1", "P2", ... and the
// code "JD", spread over 2 km, as a day's points stored from the receiver.
struct MapDocument {
    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    std::unique_ptr<CQuarnoDoc> doc;

    explicit MapDocument(int count) {
        root.MakeFolder("Program Files/Quarno");
        doc = std::make_unique<CQuarnoDoc>(kProgramFolder);
        doc->OnNewDocument();
        for (int i = 0; i < count; ++i) {
            CSurveyPoint p;
            p.number = i % kMaxSurveyPointNumber + 1;
            p.name = FormatString(L"P%d", i + 1);
            p.code = L"JD";
            p.attribute = 1;
            p.east = 500000.0 + (i * 7919 % 2000);
            p.north = 3000000.0 + (i * 104729 % 2000);
            p.height = 12.5;
            g_surveyPoints.Add(p);
        }
    }
    ~MapDocument() { doc->DeleteContents(); }
    std::filesystem::path HostMap() const { return root.HostPath("Program Files/Quarno/bench.map"); }
};

// 保存 as the menu command runs it, of a map saved before: the user code tables, the backup, the map,
// the journal.
void Ours_SaveMap(benchmark::State &state) {
    MapDocument m(int(state.range(0)));
    m.doc->OnSaveDocument(kMapPath);
    for (auto _ : state) {
        if (!m.doc->OnSaveDocument(kMapPath)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.counters["file_MiB"] = double(std::filesystem::file_size(m.HostMap())) / (1 << 20);
}

// A file that counts the bytes written to it and keeps none.
class DiscardingFile : public CFile {
public:
    void Write(const void *, UINT count) override { written += count; }
    ULONGLONG GetPosition() const override { return written; }
    ULONGLONG written = 0;
};

// The share of the points in 保存: the map's bytes made through the archive, with the save's buffer, into
// a file that keeps none.
void Ours_WriteMapBytes(benchmark::State &state) {
    MapDocument m(int(state.range(0)));
    const CMapEntityStore noEntities;
    for (auto _ : state) {
        DiscardingFile file;
        CArchive ar(&file, CArchive::store, kMapFileBuffer);
        CMapFile::Write(ar, noEntities, g_surveyPoints);
        ar.Close();
        benchmark::DoNotOptimize(file.written);
    }
}

// Writes bytes to a new file at path in writes of 1 MiB and flushes it to the disk; false on failure.
bool WriteAndSync(const std::string &path, const std::string &bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 1 << 20));
        ok = n > 0;
        done += ok ? std::size_t(n) : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// The peer: the same map bytes written to a temporary, fsync, rename over the map. Argument 2: 1 also
// syncs the folder after the rename, as our save does to make the rename itself durable.
void Peer_PlainWrite(benchmark::State &state) {
    MapDocument m(int(state.range(0)));
    m.doc->OnSaveDocument(kMapPath);
    std::string bytes;
    platform::ReadWholeFile(kMapPath, bytes);
    const std::filesystem::path map = m.HostMap();
    const std::string temporary = map.string() + ".tmp";
    for (auto _ : state) {
        if (!WriteAndSync(temporary, bytes) || std::rename(temporary.c_str(), map.c_str()) != 0) {
            state.SkipWithError("the plain write failed");
            break;
        }
        if (state.range(1)) {
            const int folder = ::open(map.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(folder);
            ::close(folder);
        }
    }
    state.counters["file_MiB"] = double(bytes.size()) / (1 << 20);
}

// Drops the file's pages from the page cache, so that the next read goes to the disk.
void DropFromCache(const std::filesystem::path &file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// The open of the map: read, survey points into the global list, journal. Argument 2: 1 reads from
// the disk (the file's pages dropped first), 0 from the page cache.
void Ours_OpenMap(benchmark::State &state) {
    MapDocument m(int(state.range(0)));
    m.doc->OnSaveDocument(kMapPath);
    const double fileBytes = double(std::filesystem::file_size(m.HostMap()));
    double peak = 0.0, kept = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // As at the first open of a run: no list of points before.
        m.doc->DeleteContents();
        g_surveyPoints = CSurveyPointArray();
        if (state.range(1))
            DropFromCache(m.HostMap());
        const long long before = g_heapNow.load();
        g_heapPeak = before;
        state.ResumeTiming();
        if (!m.doc->OnOpenDocument(kMapPath)) {
            state.SkipWithError("the open failed");
            break;
        }
        peak = double(g_heapPeak.load() - before);
        kept = double(g_heapNow.load() - before);
    }
    state.counters["file_MiB"] = fileBytes / (1 << 20);
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["kept_MiB"] = kept / (1 << 20);
    state.counters["peak/file"] = peak / fileBytes;
}

// The peer: the whole file read into memory with read.
void Peer_PlainRead(benchmark::State &state) {
    MapDocument m(int(state.range(0)));
    m.doc->OnSaveDocument(kMapPath);
    m.doc->DeleteContents();
    const std::filesystem::path map = m.HostMap();
    const double fileBytes = double(std::filesystem::file_size(map));
    double peak = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(1))
            DropFromCache(map);
        const long long before = g_heapNow.load();
        g_heapPeak = before;
        state.ResumeTiming();
        std::string bytes;
        const int fd = ::open(map.c_str(), O_RDONLY | O_CLOEXEC);
        bytes.resize(std::size_t(fileBytes));
        std::size_t done = 0;
        for (ssize_t n = 1; fd >= 0 && n > 0 && done < bytes.size(); done += std::size_t(n > 0 ? n : 0))
            n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (fd >= 0)
            ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
        peak = double(g_heapPeak.load() - before);
    }
    state.counters["file_MiB"] = fileBytes / (1 << 20);
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["peak/file"] = peak / fileBytes;
}

void Sizes(benchmark::internal::Benchmark *b) {
    for (const int count : {10000, 100000, 1000000})
        b->Arg(count);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void SizesEachWithAndWithout(benchmark::internal::Benchmark *b) {
    for (const int cold : {0, 1})
        for (const int count : {10000, 100000, 1000000})
            b->Args({count, cold});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(Ours_SaveMap)->Apply(Sizes);
BENCHMARK(Ours_WriteMapBytes)->Apply(Sizes);
BENCHMARK(Peer_PlainWrite)->Apply(SizesEachWithAndWithout);
BENCHMARK(Ours_OpenMap)->Apply(SizesEachWithAndWithout);
BENCHMARK(Peer_PlainRead)->Apply(SizesEachWithAndWithout);

int main(int argc, char **argv) {
    std::vector<bench::RatioPair> pairs;
    for (const char *count : {"10000", "100000", "1000000"})
        for (const char *folder : {"0", "1"})
            pairs.push_back({std::string("Ours_SaveMap/") + count + "/real_time",
                             std::string("Peer_PlainWrite/") + count + "/" + folder + "/real_time"});
    for (const char *cold : {"0", "1"})
        for (const char *count : {"10000", "100000", "1000000"})
            pairs.push_back({std::string("Ours_OpenMap/") + count + "/" + cold + "/real_time",
                             std::string("Peer_PlainRead/") + count + "/" + cold + "/real_time"});
    return bench::RunWithRatios(argc, argv, pairs);
}
