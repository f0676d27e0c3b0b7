#include "korvel/library/NumberedLibrary.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
#include "platform/UiCallQueue.h"

#include <utility>

namespace numlib {

namespace {

constexpr std::size_t kPointFileFields = 33;
constexpr std::size_t kPointFileKindField = 14; // 0-based: the point type of a point-file line

bool IsIntegral(const CString &text, int &value) {
    CString trimmed = text;
    trimmed.Trim();
    return platform::ParseInt(trimmed.GetString(), value);
}

bool ReadCoordinates(const CString &x, const CString &y, const CString &h, CNumberedLibraryPoint &row) {
    if (!pointlib::ReadNumber(x, row.x) || !pointlib::ReadNumber(y, row.y) || !pointlib::ReadNumber(h, row.h))
        return false;
    row.textX = x;
    row.textY = y;
    row.textH = h;
    return true;
}

} // namespace

FileKind FileKindOfPath(const CString &path) {
    CString tail = path.Right(3);
    tail.MakeLower();
    if (tail == L"xyh")
        return FileKind::PointFile;
    if (tail == L"blh")
        return FileKind::RecordFile;
    if (tail == L"cot")
        return FileKind::ControlPoints;
    return FileKind::Library;
}

CString KindDescription(int kind) {
    static const wchar_t *const descriptions[kLinePointKindCount] = {L"输入点", L"有效点", L"参考点",
                                                                     L"边桩点", L"地形点", L"原始点"};
    return kind >= 0 && kind < kLinePointKindCount ? CString(descriptions[kind]) : CString();
}

std::vector<std::string> CutLines(std::string_view bytes) {
    return pointlib::SplitLines(bytes);
}

bool ParseLine(std::string_view bytes, FileKind kind, int number, CNumberedLibraryPoint &row) {
    const CString line = platform::FromGbk(bytes);
    CNumberedLibraryPoint parsed;
    parsed.number = number;
    switch (kind) {
    case FileKind::Library: {
        const std::vector<CString> f = pointlib::SplitFields(line, 6);
        if (!IsIntegral(f[0], parsed.kind) || !ReadCoordinates(f[2], f[3], f[4], parsed))
            return false;
        parsed.name = f[1];
        parsed.code = f[5];
        break;
    }
    case FileKind::PointFile: {
        const std::vector<CString> f = pointlib::SplitFields(line, kPointFileFields);
        int type = 0;
        if (!f[kPointFileKindField].IsEmpty() && !IsIntegral(f[kPointFileKindField], type))
            return false;
        if (!ReadCoordinates(f[1], f[2], f[3], parsed))
            return false;
        parsed.kind = type + 1;
        parsed.name = f[0];
        parsed.code = f[4];
        break;
    }
    case FileKind::RecordFile:
    case FileKind::ControlPoints:
        return false;
    }
    row = std::move(parsed);
    return true;
}

std::string LibraryBytes(const std::vector<CNumberedLibraryPoint> &rows,
                         const pointlib::UnreadLines &unread) {
    std::string bytes;
    for (const CNumberedLibraryPoint &row : rows) {
        if (row.deleted)
            continue;
        CLibraryPoint line;
        line.kind = row.kind;
        line.name = row.name;
        line.x = row.x;
        line.y = row.y;
        line.h = row.h;
        line.code = row.code;
        bytes += pointlib::CoordLibraryLine(line);
    }
    for (const std::string &line : unread.bytes)
        bytes += line + "\r\n";
    return bytes;
}

bool SaveLibrary(const CString &path, const std::vector<CNumberedLibraryPoint> &rows,
                 const pointlib::UnreadLines &unread) {
    return platform::SaveFileAtomically(path, LibraryBytes(rows, unread));
}

} // namespace numlib

CNumberedLibraryWorker::CNumberedLibraryWorker(platform::UiCallQueue *queue) : m_queue(queue) {}

CNumberedLibraryWorker::~CNumberedLibraryWorker() {
    Stop();
}

void CNumberedLibraryWorker::Stop() {
    if (m_dropped)
        *m_dropped = true;
    m_stop = true;
    m_thread.Join();
    m_stop = false;
    m_busy = false;
}

bool CNumberedLibraryWorker::Run(std::function<void(const std::function<bool(Batch &)> &)> job,
                                 Receiver receiver) {
    if (m_busy)
        return false;
    m_thread.Join(); // the last job's thread has handed everything over; let it end
    m_busy = true;
    if (!m_queue) {
        job([&](Batch &batch) {
            if (batch.finished)
                m_busy = false;
            receiver(batch);
            return true;
        });
        return true;
    }
    auto dropped = std::make_shared<std::atomic<bool>>(false);
    m_dropped = dropped;
    auto take = std::make_shared<Receiver>(std::move(receiver));
    const bool started = m_thread.Start([this, job = std::move(job), take, dropped]() -> DWORD {
        job([&](Batch &batch) {
            if (m_stop)
                return false;
            // The batch moves into the queued call: only the user-interface thread touches it from here.
            // A call taken after Stop (the dialog may be gone) drops it without touching the worker.
            auto handed = std::make_shared<Batch>(std::move(batch));
            return m_queue->Post([this, take, dropped, handed] {
                if (*dropped)
                    return;
                if (handed->finished)
                    m_busy = false;
                (*take)(*handed);
            });
        });
        return 0;
    });
    if (!started)
        m_busy = false;
    return started;
}

bool CNumberedLibraryWorker::StartParse(std::vector<std::string> lines, numlib::FileKind kind,
                                        int firstNumber, Receiver receiver) {
    return Run(
        [lines = std::move(lines), kind, firstNumber](const std::function<bool(Batch &)> &handOver) {
            Batch batch;
            int number = firstNumber;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                CNumberedLibraryPoint row;
                if (numlib::ParseLine(lines[i], kind, number, row)) {
                    batch.rows.push_back(std::move(row));
                    ++number;
                } else if (kind == numlib::FileKind::Library || kind == numlib::FileKind::PointFile) {
                    batch.unread.numbers.push_back(int(i) + 1);
                    batch.unread.bytes.push_back(lines[i]);
                }
                if (i > 0 && i % numlib::kProgressStep == 0) {
                    batch.progress = int(i);
                    if (!handOver(batch))
                        return;
                    batch = Batch{};
                }
            }
            batch.finished = true;
            handOver(batch);
        },
        std::move(receiver));
}

bool CNumberedLibraryWorker::StartList(const std::vector<CNumberedLibraryPoint> &rows,
                                       const std::array<bool, kLinePointKindCount> &shown,
                                       Receiver receiver) {
    // The worker gets its own copy of what it decides on: the rows stay the user-interface thread's.
    std::vector<std::pair<int, bool>> candidates;
    candidates.reserve(rows.size());
    for (const CNumberedLibraryPoint &row : rows)
        candidates.emplace_back(row.number, !row.deleted && row.kind >= 0 && row.kind < kLinePointKindCount &&
                                                shown[std::size_t(row.kind)]);
    return Run(
        [candidates = std::move(candidates)](const std::function<bool(Batch &)> &handOver) {
            Batch batch;
            int count = 0;
            for (const auto &[number, listed] : candidates) {
                if (!listed)
                    continue;
                batch.listed.push_back(number);
                if (++count % numlib::kProgressStep == 0) {
                    batch.progress = count;
                    if (!handOver(batch))
                        return;
                    batch = Batch{};
                }
            }
            batch.finished = true;
            handOver(batch);
        },
        std::move(receiver));
}
