// Undo and redo of the document's history.
//
// Undo of everything: a line drawn point by point (1 000, 2 000 and 4 000 points: each point logs the
// whole line before it, 30 + 40 k bytes) and N renames of a control point between a one-letter and an
// eight-letter name (16 000, 32 000 and 64 000), each beside its peer, the plain way of the same work:
// each record read once and the swapped record, of the same bytes, written once to a plain file, and the
// logged data handed to a plain copy of the entity. The growth per doubling is checked after the run. The
// way before (every later record of the log moved when a swapped record changes length) is measured at
// the smallest size only, as a reference.
//
// Undo of everything of a line drawn point by point as the drawing tools log it (each point its own
// record, logged after it goes in: 1 000 to 8 000 points) against reading that log's own records, as
// undo reads them.
//
// And a 10 MB log: a modify record near its start whose item changes length (a control point's name)
// with 10 MB of records behind it.
#include "bench/BenchRatios.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CPline.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "quarno/shell/CQuarnoDoc.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    long long LogBytes() const { return doc->GetUndoLog().GetUsedBytes(); }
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

// ---- Undo of everything ------------------------------------------------------------------------------

constexpr const wchar_t *kShortName = L"A";
constexpr const wchar_t *kLongName = L"ABCDEFGH";

// A document whose history holds `steps` steps: a line drawn point by point (the addition of its first
// point, then each further point logged before it is appended), or renames of one control point that
// alternate between a one-letter and an eight-letter name, each logged before it is made.
struct History {
    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    std::unique_ptr<CQuarnoDoc> doc;

    History(bool line, int steps) {
        root.MakeFolder("Program Files/Quarno");
        doc = std::make_unique<CQuarnoDoc>(L"\\Program Files\\Quarno\\");
        doc->OnNewDocument();
        if (line) {
            PlineVertex v;
            CPline *p = doc->AddPline(164100, 0, 1, v, 1, 0, 1);
            doc->LogEdit(UNDO_ADD, 3, 0);
            for (int k = 1; k < steps; ++k) {
                doc->LogEdit(UNDO_MODIFY, 3, 0);
                v.east = 1000 + k;
                v.north = 2000 + (k % 7);
                p->AddVertex(v);
            }
        } else {
            doc->AddKzd(131100, 3, 1, 1000, 2000, 0, kShortName);
            auto *kzd = static_cast<CKzd *>(doc->GetEntity(2, 0));
            for (int i = 0; i < steps; ++i) {
                doc->LogEdit(UNDO_MODIFY, 2, 0);
                kzd->m_strName = i % 2 ? kShortName : kLongName;
            }
        }
    }
};

// Undoes every step of a history made anew for each iteration (the first undo of everything is the one
// the surveyor meets: the records that grow find their room then).
template <typename Make> void UndoEverything(benchmark::State &state, Make make) {
    const int steps = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto history = make(steps);
        state.ResumeTiming();
        int undone = 0;
        while (history->doc->Undo() == 1)
            ++undone;
        state.PauseTiming();
        if (undone != steps)
            state.SkipWithError("not every step was undone");
        state.counters["log_MB"] = history->doc->GetUndoLog().GetUsedBytes() / 1e6;
        history.reset();
        state.ResumeTiming();
    }
}

void Ours_UndoAll(benchmark::State &state, bool line) {
    UndoEverything(state, [line](int steps) { return std::make_unique<History>(line, steps); });
}

// A line drawn point by point as the drawing tools log it: the addition of its first point, then each
// further point logged after it goes in, by a record of its own (52 bytes).
struct PointHistory {
    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    std::unique_ptr<CQuarnoDoc> doc;

    explicit PointHistory(int steps) {
        root.MakeFolder("Program Files/Quarno");
        doc = std::make_unique<CQuarnoDoc>(L"\\Program Files\\Quarno\\");
        doc->OnNewDocument();
        PlineVertex v;
        CPline *p = doc->AddPline(164100, 0, 1, v, 1, 0, 1);
        doc->LogEdit(UNDO_ADD, 3, 0);
        for (int k = 1; k < steps; ++k) {
            v.east = 1000 + k;
            v.north = 2000 + (k % 7);
            p->AddVertex(v);
            doc->LogVertexAdded(0, k);
        }
    }
    std::string LogPath() const { return root.HostPath("Program Files/Quarno/Mg_Undo.tmp").string(); }
};

void Ours_UndoAllPoints(benchmark::State &state) {
    UndoEverything(state, [](int steps) { return std::make_unique<PointHistory>(steps); });
}

// The peer: the log's own records read from its file as undo of everything reads them, newest first,
// each with one read at the place its index gives, into one buffer kept from record to record.
void Peer_ReadOwnLog(benchmark::State &state) {
    const int steps = int(state.range(0));
    std::string record;
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<PointHistory>(steps);
        const std::vector<CUndoLog::IndexEntry> index = history->doc->GetUndoLog().GetIndex();
        state.ResumeTiming();
        const int fd = open(history->LogPath().c_str(), O_RDONLY);
        for (std::size_t i = index.size(); i-- > 0;) {
            record.resize(std::size_t(index[i].endOffset - index[i].startOffset));
            if (pread(fd, record.data(), record.size(), index[i].startOffset) != ssize_t(record.size()))
                std::abort();
        }
        close(fd);
        state.PauseTiming();
        benchmark::DoNotOptimize(record.data());
        history.reset();
        state.ResumeTiming();
    }
}

// The peer's records: the same bytes as the log's, in a plain file (record i from offsets[i] to
// offsets[i + 1]), and the entity as a plain copy of its data.
class PlainLog {
public:
    explicit PlainLog(const std::vector<int> &lengths) : m_offsets{0} {
        std::snprintf(m_path, sizeof m_path, "/tmp/undo-peer-XXXXXX");
        m_fd = mkstemp(m_path);
        std::string bytes;
        for (int length : lengths) {
            bytes.assign(std::size_t(length), char(length));
            Write(m_offsets.back(), bytes);
            m_offsets.push_back(m_offsets.back() + length);
        }
    }
    ~PlainLog() {
        close(m_fd);
        unlink(m_path);
    }
    PlainLog(const PlainLog &) = delete;
    PlainLog &operator=(const PlainLog &) = delete;

    void Read(long long from, long long to, std::string &bytes) const {
        bytes.resize(std::size_t(to - from));
        if (pread(m_fd, bytes.data(), bytes.size(), from) != ssize_t(bytes.size()))
            std::abort();
    }
    void Write(long long at, const std::string &bytes) const {
        if (pwrite(m_fd, bytes.data(), bytes.size(), at) != ssize_t(bytes.size()))
            std::abort();
    }
    // Moves the bytes [from, to) to start at target in pieces through one buffer, from the end when
    // moving up so that no byte is overwritten unread.
    void Move(long long from, long long to, long long target, std::vector<char> &buffer) const {
        const long long length = to - from;
        for (long long done = 0; done < length;) {
            const long long piece = std::min<long long>((long long)buffer.size(), length - done);
            const long long offset = target > from ? length - done - piece : done;
            if (pread(m_fd, buffer.data(), std::size_t(piece), from + offset) != piece ||
                pwrite(m_fd, buffer.data(), std::size_t(piece), target + offset) != piece)
                std::abort();
            done += piece;
        }
    }
    std::vector<long long> &Offsets() { return m_offsets; }

private:
    char m_path[64];
    int m_fd = -1;
    std::vector<long long> m_offsets;
};

// The records of a history: the line's (the addition of one point, then k points for the k-th) or the
// renames' (48 + 2 n bytes for a name of n letters, the names alternating).
std::vector<int> RecordLengths(bool line, int steps) {
    std::vector<int> lengths;
    for (int i = 0; i < steps; ++i)
        lengths.push_back(line ? 30 + 40 * std::max(1, i)
                               : 48 + 2 * int(std::wcslen(i % 2 ? kLongName : kShortName)));
    return lengths;
}

// Undo of record i the plain way: read it, write the entity's current data as a record of the same
// layout where it stood (a record that grew runs into the next one, which the plain way never reads
// again: the least work of a press), give the entity the data read.
// movingTail: the way before, every later record moved first to make the record's new length fit.
void UndoAllPlain(benchmark::State &state, bool line, bool movingTail) {
    const int steps = int(state.range(0));
    std::vector<char> moveBuffer(1 << 20);
    std::string logged, current; // kept from one press to the next, as ours keeps its buffers
    for (auto _ : state) {
        state.PauseTiming();
        PlainLog log(RecordLengths(line, steps));
        std::vector<long long> &offsets = log.Offsets();
        std::vector<PlineVertex> vertices(static_cast<std::size_t>(steps));
        std::u16string name(8, u'A');
        long long end = offsets.back();
        state.ResumeTiming();
        for (std::size_t i = std::size_t(steps); i-- > 0;) {
            log.Read(offsets[i], offsets[i + 1], logged);
            current.assign(line ? 30 : 46, '\0');
            if (line) {
                const char *v = reinterpret_cast<const char *>(vertices.data());
                current.append(v, v + 40 * vertices.size());
                vertices.resize((logged.size() - 30) / 40);
                std::memcpy(vertices.data(), logged.data() + 30, logged.size() - 30);
            } else {
                current.append(reinterpret_cast<const char *>(name.data()), 2 * name.size() + 2);
                name.resize((logged.size() - 48) / 2);
                std::memcpy(name.data(), logged.data() + 46, 2 * name.size());
            }
            const long long delta = (long long)current.size() - (long long)logged.size();
            if (movingTail && delta != 0) {
                log.Move(offsets[i + 1], end, offsets[i + 1] + delta, moveBuffer);
                for (std::size_t j = i + 1; j < offsets.size(); ++j)
                    offsets[j] += delta;
                end += delta;
            }
            log.Write(offsets[i], current);
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(name.data());
        state.ResumeTiming();
    }
}

void Peer_UndoAll(benchmark::State &state, bool line) {
    UndoAllPlain(state, line, false);
}
void Before_UndoAll(benchmark::State &state, bool line) {
    UndoAllPlain(state, line, true);
}

// Registers ours and the peer at the three sizes of a history, the way before at the smallest.
void RegisterUndoAll(const char *history, bool line, std::initializer_list<int> sizes) {
    using Run = void (*)(benchmark::State &, bool);
    const std::pair<const char *, Run> runs[] = {{"Ours_UndoAll/", Ours_UndoAll},
                                                 {"Peer_UndoAll/", Peer_UndoAll},
                                                 {"Before_UndoAll/", Before_UndoAll}};
    for (const auto &[prefix, run] : runs) {
        const bool before = run == Before_UndoAll;
        auto *b = benchmark::RegisterBenchmark((std::string(prefix) + history).c_str(), run, line);
        for (int size : sizes) {
            b->Arg(size);
            if (before)
                break;
        }
        b->Iterations(before ? 1 : 3)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
}

// A benchmark's name as the run prints it.
std::string Name(const char *benchmark, const char *size, int iterations) {
    return std::string(benchmark) + "/" + size + "/iterations:" + std::to_string(iterations) + "/real_time";
}

// Growth per doubling: the later figure over the earlier, and for the line also per press (the records,
// and so the least work of a press, grow with the line: the line's undo of everything is at least
// quadratic, the plain way's too).
void PrintGrowth(const bench::RatioReporter &reporter) {
    struct Doubling {
        const char *benchmark;
        const char *smaller;
        const char *larger;
        double stepsRatio; // presses of the larger over the smaller
    };
    const Doubling doublings[] = {
        {"Ours_UndoAllPoints", "1000", "2000", 1},     {"Ours_UndoAllPoints", "2000", "4000", 1},
        {"Ours_UndoAllPoints", "4000", "8000", 1},     {"Peer_ReadOwnLog", "4000", "8000", 1},
        {"Ours_UndoAll/Line", "1000", "2000", 2},      {"Ours_UndoAll/Line", "2000", "4000", 2},
        {"Peer_UndoAll/Line", "1000", "2000", 2},      {"Peer_UndoAll/Line", "2000", "4000", 2},
        {"Ours_UndoAll/Renames", "16000", "32000", 1}, {"Ours_UndoAll/Renames", "32000", "64000", 1},
        {"Peer_UndoAll/Renames", "16000", "32000", 1}, {"Peer_UndoAll/Renames", "32000", "64000", 1},
    };
    constexpr double kMostGrowth = 2.5;
    std::printf("\ngrowth per doubling (the line logged whole: per press; the points and the renames: all of "
                "them), at most %.1f\n",
                kMostGrowth);
    for (const Doubling &d : doublings) {
        const double small = reporter.TimeOf(Name(d.benchmark, d.smaller, 3));
        const double large = reporter.TimeOf(Name(d.benchmark, d.larger, 3));
        if (small <= 0.0 || large <= 0.0)
            continue;
        const double growth = large / small / d.stepsRatio;
        std::printf("  %-22s %6s -> %-6s x%.2f  %s\n", d.benchmark, d.smaller, d.larger, growth,
                    growth <= kMostGrowth ? "met" : "NOT MET");
    }
}

} // namespace

BENCHMARK(BM_UndoRenameBeforeTenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoRenameBeforeTenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoLastPolylineOfTenMegabytes)->Unit(benchmark::kMillisecond);

BENCHMARK(Ours_UndoAllPoints)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Peer_ReadOwnLog)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    RegisterUndoAll("Line", true, {1000, 2000, 4000});
    RegisterUndoAll("Renames", false, {16000, 32000, 64000});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<bench::RatioPair> pairs;
    for (const char *size : {"1000", "2000", "4000", "8000"})
        pairs.push_back({Name("Ours_UndoAllPoints", size, 3), Name("Peer_ReadOwnLog", size, 3)});
    for (const char *size : {"1000", "2000", "4000"})
        pairs.push_back({Name("Ours_UndoAll/Line", size, 3), Name("Peer_UndoAll/Line", size, 3)});
    for (const char *size : {"16000", "32000", "64000"})
        pairs.push_back({Name("Ours_UndoAll/Renames", size, 3), Name("Peer_UndoAll/Renames", size, 3)});
    // Not peers: the way before over ours at the smallest sizes.
    pairs.push_back({Name("Before_UndoAll/Line", "1000", 1), Name("Ours_UndoAll/Line", "1000", 3)});
    pairs.push_back({Name("Before_UndoAll/Renames", "16000", 1), Name("Ours_UndoAll/Renames", "16000", 3)});
    reporter.PrintRatios(pairs);
    PrintGrowth(reporter);
    benchmark::Shutdown();
    return 0;
}
