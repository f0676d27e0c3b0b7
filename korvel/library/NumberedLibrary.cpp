#include "korvel/library/NumberedLibrary.h"

#include "platform/CodePage.h"
#include "platform/Fields.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
#include "platform/UiCallQueue.h"
#include "platform/Utf8.h"
#include "points/ImportedText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

constexpr std::size_t kLibraryFields = 6;

template <typename Ch> bool IsDigit(Ch c) {
    return c >= Ch('0') && c <= Ch('9');
}

// Whether a coordinate's text is exactly what "%.3f" prints for the number it reads as: an optional
// minus, an integer part without leading zeros, a point and three decimals, at most 15 digits in all
// (a double gives back any decimal of 15 digits unchanged).
template <typename Ch> bool IsPrintedFixed3(std::basic_string_view<Ch> s) {
    constexpr std::size_t kDecimals = 3, kMostDigits = 15;
    std::size_t i = !s.empty() && s[0] == Ch('-') ? 1 : 0;
    const std::size_t first = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    const std::size_t integral = i - first;
    if (integral == 0 || (integral > 1 && s[first] == Ch('0')) || i >= s.size() || s[i] != Ch('.'))
        return false;
    if (s.size() - i - 1 != kDecimals || integral + kDecimals > kMostDigits)
        return false;
    if (!std::all_of(s.begin() + std::ptrdiff_t(i) + 1, s.end(), IsDigit<Ch>))
        return false;
    // A zero with a minus ("-0.000") prints again without it: the text is kept as the file has it.
    return first == 0 || std::any_of(s.begin() + std::ptrdiff_t(first), s.end(),
                                     [](Ch c) { return c != Ch('0') && c != Ch('.'); });
}

// A coordinate's text is kept only where the list could not print it again from the number.
CString KeptText(const CString &text) {
    return IsPrintedFixed3(std::wstring_view(text.str())) ? CString() : text;
}

CString Widened(std::string_view ascii) {
    return CString(std::wstring(ascii.begin(), ascii.end()));
}

// ---- Library lines as the library writes them, read without a detour ---------------------------------
// A line of ASCII whose kind is digits and whose coordinates are plain decimals ("-12.345", "7") is
// read from its bytes; any other line is read the general way (ParseLine), which takes the same lines
// to the same rows.

// Digits with an optional minus, at most nine of them.
bool ReadPlainInt(std::string_view text, int &value) {
    constexpr std::size_t kMostDigits = 9;
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > kMostDigits ||
        !std::all_of(digits.begin(), digits.end(), IsDigit<char>))
        return false;
    int v = 0;
    for (const char c : digits)
        v = v * 10 + (c - '0');
    value = negative ? -v : v;
    return true;
}

// An optional minus, digits, and a point with at least one digit after it or no point; std::from_chars
// rounds it as strtod does.
bool ReadPlainNumber(std::string_view text, double &value) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t first = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i == first)
        return false;
    if (i < text.size()) {
        if (text[i] != '.')
            return false;
        const std::size_t fraction = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (i == fraction || i != text.size())
            return false;
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParsePlainLibraryLine(std::string_view line, CNumberedLibraryPoint &row) {
    if (!std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    std::string_view f[kLibraryFields];
    platform::SplitAtCommas(line, f, kLibraryFields);
    int kind = 0;
    double x = 0.0, y = 0.0, h = 0.0;
    if (!ReadPlainInt(f[0], kind) || !ReadPlainNumber(f[2], x) || !ReadPlainNumber(f[3], y) ||
        !ReadPlainNumber(f[4], h))
        return false;
    row.kind = kind;
    row.x = x;
    row.y = y;
    row.h = h;
    row.name = Widened(f[1]);
    row.code = Widened(f[5]);
    row.textX = IsPrintedFixed3(f[2]) ? CString() : Widened(f[2]);
    row.textY = IsPrintedFixed3(f[3]) ? CString() : Widened(f[3]);
    row.textH = IsPrintedFixed3(f[4]) ? CString() : Widened(f[4]);
    return true;
}

CString Shown(const CString &text, double value) {
    return text.IsEmpty() ? FormatString(L"%.3f", value) : text;
}

bool ReadCoordinates(const CString &x, const CString &y, const CString &h, CNumberedLibraryPoint &row) {
    if (!pointlib::ReadNumber(x, row.x) || !pointlib::ReadNumber(y, row.y) || !pointlib::ReadNumber(h, row.h))
        return false;
    row.textX = KeptText(x);
    row.textY = KeptText(y);
    row.textH = KeptText(h);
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

bool ParseLine(std::string_view bytes, FileKind kind, int number, CNumberedLibraryPoint &row, bool utf8) {
    // Every field of the row is set when the line is taken, none when it is not.
    if (kind == FileKind::Library && ParsePlainLibraryLine(bytes, row)) {
        row.number = number;
        row.deleted = 0;
        return true;
    }
    CNumberedLibraryPoint parsed;
    parsed.number = number;
    const CString line = pointlib::LineOfFile(bytes, utf8);
    switch (kind) {
    case FileKind::Library: {
        const std::vector<CString> f = pointlib::SplitFields(line, kLibraryFields);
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

CString CNumberedLibraryPoint::ShownX() const {
    return numlib::Shown(textX, x);
}

CString CNumberedLibraryPoint::ShownY() const {
    return numlib::Shown(textY, y);
}

CString CNumberedLibraryPoint::ShownH() const {
    return numlib::Shown(textH, h);
}

namespace {

// When a job hands a batch over (see CNumberedLibraryWorker): at the first tenth item, then at the
// tenth item that ends a span twice the last, up to kLargestBatch.
class HandOverSchedule {
public:
    // item: the 0-based line read (parse) or the count of rows listed (list).
    bool Due(int item) {
        if (item <= 0 || item % numlib::kProgressStep != 0 || item - m_last < m_span)
            return false;
        m_last = item;
        m_span = std::min(2 * m_span, numlib::kLargestBatch);
        return true;
    }
    int Span() const { return m_span; }

private:
    int m_last = 0;
    int m_span = numlib::kProgressStep;
};

} // namespace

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

bool CNumberedLibraryWorker::StartParse(std::string bytes, numlib::FileKind kind, int firstNumber,
                                        Receiver receiver) {
    return Run(
        [bytes = std::move(bytes), kind, firstNumber](const std::function<bool(Batch &)> &handOver) {
            Batch batch;
            HandOverSchedule schedule;
            batch.rows.reserve(std::size_t(schedule.Span()) + 1);
            int number = firstNumber;
            int i = 0; // the line's index
            bool stopped = false;
            // A file saved as UTF-8 is read as the shared library reads it (ASCII lines alike).
            std::string_view text = bytes;
            const bool utf8 = platform::TakeUtf8Mark(text);
            pointlib::ForEachNumberedLine(text, [&](std::string_view line, int lineNumber) {
                CNumberedLibraryPoint &row = batch.rows.emplace_back(); // read in place
                if (numlib::ParseLine(line, kind, number, row, utf8)) {
                    ImportedTexts texts;
                    texts.TurnText(row.name);
                    texts.TurnText(row.code);
                    batch.turned += texts.Changed();
                    ++number;
                } else {
                    batch.rows.pop_back();
                    if (kind == numlib::FileKind::Library || kind == numlib::FileKind::PointFile) {
                        batch.unread.numbers.push_back(lineNumber);
                        batch.unread.bytes.emplace_back(line);
                    }
                }
                if (i > 0 && i % numlib::kProgressStep == 0)
                    batch.progress.push_back(i);
                if (schedule.Due(i)) {
                    if (!handOver(batch)) {
                        stopped = true;
                        return false;
                    }
                    batch = Batch{};
                    batch.rows.reserve(std::size_t(schedule.Span()));
                }
                ++i;
                return true;
            });
            if (stopped)
                return;
            batch.lines = i;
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
            HandOverSchedule schedule;
            int count = 0;
            for (const auto &[number, listed] : candidates) {
                if (!listed)
                    continue;
                batch.listed.push_back(number);
                if (++count % numlib::kProgressStep == 0)
                    batch.progress.push_back(count);
                if (schedule.Due(count)) {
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
