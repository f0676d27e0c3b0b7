#include "korvel/job/StakeFiles.h"

#include "platform/CodePage.h"
#include "platform/Fields.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
#include "points/CRawDataFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace stakefiles {
namespace {

// Bytes of a line's text before its CR LF.
constexpr std::size_t kLibraryLineBytes = 509;
constexpr std::size_t kResultLineBytes = 197;

// Room for a row a line of the file (a hint: lines may also end at CR alone).
std::size_t LinesIn(std::string_view bytes) {
    return platform::LineFeedsIn(bytes) + 1;
}

// The text without the blanks around it, as CString::Trim cuts them. Over a line's bytes it cuts what
// Trim cuts from the decoded line: a blank is one ASCII byte, and no byte of a two-byte character is one.
template <typename Ch> std::basic_string_view<Ch> Trimmed(std::basic_string_view<Ch> text) {
    const auto blank = [](Ch ch) {
        return ch == Ch(' ') || ch == Ch('\t') || ch == Ch('\r') || ch == Ch('\n') || ch == Ch('\v') ||
               ch == Ch('\f');
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Calls take(line) for each non-blank line, its bytes without the blanks around them; take answers
// whether the line was read. Lines not read go into unread, and blank lines followed by data with them
// unless blanks are Skipped. A line ends at CR LF, LF or CR alone, as the point libraries' lines do.
enum class Blanks { Unread, Skipped };
template <typename Take>
pointlib::UnreadLines ForEachLineOfBytes(std::string_view bytes, Take take,
                                         Blanks blankLines = Blanks::Unread) {
    pointlib::UnreadLines unread;
    std::vector<std::pair<int, std::string>> pending; // blank lines not yet followed by data
    int number = 0;
    std::size_t at = 0;
    // The next LF is searched for once, and a CR only up to it: lines that end at CR alone are not searched
    // for an LF again and again.
    std::size_t lf = std::min(bytes.find('\n'), bytes.size());
    while (at < bytes.size()) {
        if (lf < at)
            lf = std::min(bytes.find('\n', at), bytes.size());
        const std::size_t end = std::min(bytes.substr(0, lf).find('\r', at), lf);
        const std::string_view raw = bytes.substr(at, end - at);
        at = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++number;
        const std::string_view line = Trimmed(raw);
        if (line.empty()) {
            if (blankLines == Blanks::Unread)
                pending.emplace_back(number, std::string(raw));
            continue;
        }
        for (auto &[n, b] : pending) {
            unread.numbers.push_back(n);
            unread.bytes.push_back(std::move(b));
        }
        pending.clear();
        if (!take(line)) {
            unread.numbers.push_back(number);
            unread.bytes.emplace_back(raw);
        }
    }
    return unread;
}

// The same with each line decoded.
template <typename Take>
pointlib::UnreadLines ForEachLine(std::string_view bytes, Take take, Blanks blanks = Blanks::Unread) {
    return ForEachLineOfBytes(
        bytes, [&](std::string_view line) { return take(platform::FromGbk(line)); }, blanks);
}

bool Number(const CString &text, double &value) {
    return pointlib::ReadNumber(text, value);
}

// The number fields of a library record: one that is empty, or missing from a short record, reads 0; any
// other text must be wholly one number. A record without any number (a line of text alone) is none.
template <std::size_t Count>
bool RecordNumbers(const std::array<std::string_view, Count> &fields,
                   std::span<const std::pair<std::size_t, double *>> numbers) {
    bool any = false;
    for (const auto &[index, value] : numbers) {
        const std::string_view field = fields[index];
        if (Trimmed(field).empty()) {
            *value = 0.0;
            continue;
        }
        if (!pointlib::ReadNumber(field, *value))
            return false;
        any = true;
    }
    return any;
}

// A line's first count fields, each a view into the line (missing ones empty). Over the line's bytes the
// fields are those of the decoded line: no byte of a two-byte character is a comma.
template <std::size_t Count, typename Ch>
std::array<std::basic_string_view<Ch>, Count> FieldViews(std::basic_string_view<Ch> line) {
    std::array<std::basic_string_view<Ch>, Count> fields{};
    platform::SplitAtCommas(line, fields.data(), Count);
    return fields;
}

CString Field(const CString &text) {
    return SurveyFieldText(text);
}

std::string Encode(const CString &text, std::size_t cap) {
    return platform::ToGbk(text, cap) + "\r\n";
}

// Replaces the file with bytes and, after them, the lines of the present file that read leaves unread.
template <typename Read> bool SaveKeepingUnread(const CString &path, std::string bytes, Read read) {
    std::string present;
    if (LoadFile(path, present))
        pointlib::AppendUnread(bytes, read(present).unread);
    return SaveFile(path, bytes);
}

} // namespace

StakePointRows ReadStakePointRows(std::string_view bytes, PointFileFormat format) {
    StakePointRows result;
    result.rows.reserve(LinesIn(bytes));
    const std::size_t first = format == PointFileFormat::Ptb ? 1 : 0;
    // The line's fields read from its bytes, each decoded once it is known to be kept.
    result.unread = ForEachLineOfBytes(bytes, [&](std::string_view line) {
        auto f = FieldViews<6>(line);
        for (std::string_view &text : f)
            text = Trimmed(text);
        double x = 0.0, y = 0.0, h = 0.0;
        const std::pair<std::size_t, double *> numbers[] = {
            {first + 1, &x}, {first + 2, &y}, {first + 3, &h}};
        if (!RecordNumbers(f, numbers))
            return false;
        result.rows.emplace_back().texts = pointlib::RowTexts::OfGbk(f.data() + first, 5);
        return true;
    });
    return result;
}

namespace {

CString StakePointText(const StakePointRow &row, PointFileFormat format) {
    using F = StakePointRow::Field;
    const CString body =
        FormatString(L"%s,%s,%s,%s,%s,", Field(row.Text(F::kName)), Field(row.Text(F::kX)),
                     Field(row.Text(F::kY)), Field(row.Text(F::kH)), Field(row.Text(F::kCode)));
    return format == PointFileFormat::Ptb ? L"0," + body : body;
}

CString StakeLineText(const CStakeLine &l) {
    return FormatString(L"%s,%.4f,%.4f,%.4f,%s,%s,%.4f,%.4f,%.4f,%s,%.4f", Field(l.start.name), l.start.x,
                        l.start.y, l.start.h, Field(l.start.code), Field(l.end.name), l.end.x, l.end.y,
                        l.end.h, Field(l.end.code), l.dStartMileage);
}

CString StakeFileText(const CStakePoint &stake) {
    const CCoordPoint &p = stake.point;
    return FormatString(L"%s,%.4f,%.4f,%.4f,%s,%.4f", Field(p.name), p.x, p.y, p.h, Field(p.code),
                        stake.dMileage);
}

CString TowerText(const CTowerRecord &tower) {
    const CStakePoint &c = tower.centre;
    const auto place = [](double value) { return platform::FixedText(value, kTowerPlaceDecimals); };
    return FormatString(L"%s, %s, %s, %s, %s, %s, %s, %s", Field(c.point.name), place(c.point.x),
                        place(c.point.y), place(c.point.h), Field(c.point.code), place(c.dMileage),
                        platform::FixedText(tower.dLength, kTowerDirectionDecimals),
                        platform::FixedText(tower.dDirection, kTowerDirectionDecimals));
}

std::size_t Excess(const CString &text) {
    const std::size_t bytes = platform::ToGbk(text).size();
    return bytes > kLibraryLineBytes ? bytes - kLibraryLineBytes : 0;
}

} // namespace

std::size_t LibraryLineExcess(const StakePointRow &row, PointFileFormat format) {
    return Excess(StakePointText(row, format));
}

std::size_t LibraryLineExcess(const CStakeLine &line) {
    return Excess(StakeLineText(line));
}

std::size_t LibraryLineExcess(const CStakePoint &stake) {
    return Excess(StakeFileText(stake));
}

std::size_t LibraryLineExcess(const CTowerRecord &tower) {
    return Excess(TowerText(tower));
}

std::string StakePointLine(const StakePointRow &row, PointFileFormat format) {
    return Encode(StakePointText(row, format), kLibraryLineBytes);
}

std::string StakePointFileBytes(const std::vector<StakePointRow> &rows, PointFileFormat format) {
    std::string bytes;
    for (const StakePointRow &row : rows)
        bytes += StakePointLine(row, format);
    return bytes;
}

CCoordPoint StakePointOfRow(const StakePointRow &row) {
    // The numbers read from the texts' bytes as _wtof reads them from the texts.
    using F = StakePointRow::Field;
    return {row.Text(F::kName), platform::LeadingDouble(row.texts.Utf8(F::kX)),
            platform::LeadingDouble(row.texts.Utf8(F::kY)), platform::LeadingDouble(row.texts.Utf8(F::kH)),
            row.Text(F::kCode)};
}

namespace {

StakeLines ReadLines(std::string_view bytes, bool withTexts) {
    StakeLines result;
    const std::size_t lines = LinesIn(bytes);
    result.lines.reserve(lines);
    if (withTexts)
        result.texts.reserve(lines);
    // The line's fields read from its bytes: its numbers as they stand, its texts each decoded.
    result.unread = ForEachLineOfBytes(bytes, [&](std::string_view line) {
        const auto f = FieldViews<11>(line);
        // Read in place: a line whose numbers do not read is taken out again.
        CStakeLine &l = result.lines.emplace_back();
        const std::pair<std::size_t, double *> numbers[] = {
            {1, &l.start.x}, {2, &l.start.y}, {3, &l.start.h},       {6, &l.end.x},
            {7, &l.end.y},   {8, &l.end.h},   {10, &l.dStartMileage}};
        if (!RecordNumbers(f, numbers)) {
            result.lines.pop_back();
            return false;
        }
        l.start.name = platform::FromGbk(Trimmed(f[0]));
        l.start.code = platform::FromGbk(Trimmed(f[4]));
        l.end.name = platform::FromGbk(Trimmed(f[5]));
        l.end.code = platform::FromGbk(Trimmed(f[9]));
        if (withTexts)
            result.texts.push_back(pointlib::RowTexts::OfGbk(f.data(), f.size()));
        return true;
    });
    return result;
}

} // namespace

StakeLines ReadStakeLines(std::string_view bytes) {
    return ReadLines(bytes, true);
}

StakeLines ReadStakeLinesWithoutTexts(std::string_view bytes) {
    return ReadLines(bytes, false);
}

std::string StakeLineLine(const CStakeLine &l) {
    return Encode(StakeLineText(l), kLibraryLineBytes);
}

std::string StakeLineFileBytes(const std::vector<CStakeLine> &lines) {
    std::string bytes;
    for (const CStakeLine &line : lines)
        bytes += StakeLineLine(line);
    return bytes;
}

ResultPoints ReadResultPoints(std::string_view bytes) {
    ResultPoints result;
    // The screens append to their result file and read it at every opening: a blank line in it holds no
    // point and loses none, and is passed over without a word.
    result.unread = ForEachLine(
        bytes,
        [&](const CString &line) {
            const std::vector<CString> f = pointlib::SplitFields(line, 5);
            CCoordPoint p;
            p.name = f[0];
            p.code = f[4];
            p.name.Trim();
            p.code.Trim();
            if (!Number(f[1], p.x) || !Number(f[2], p.y) || !Number(f[3], p.h))
                return false;
            result.points.push_back(p);
            return true;
        },
        Blanks::Skipped);
    return result;
}

std::string ResultLine(const CCoordPoint &p) {
    return Encode(FormatString(L"%s,%.4f,%.4f,%.4f,%s", Field(p.name), p.x, p.y, p.h, Field(p.code)),
                  kResultLineBytes);
}

CString ResultPathOf(const CString &libraryPath, const wchar_t *extension) {
    if (libraryPath.GetLength() < 3)
        return CString();
    return libraryPath.Left(libraryPath.GetLength() - 3) + extension;
}

StakeRows ReadStakeRows(std::string_view bytes) {
    StakeRows result;
    result.rows.reserve(LinesIn(bytes));
    // The line's fields read from its bytes: its numbers as they stand, its texts each decoded.
    result.unread = ForEachLineOfBytes(bytes, [&](std::string_view line) {
        auto f = FieldViews<6>(line);
        for (std::string_view &text : f)
            text = Trimmed(text);
        StakeRow row;
        CCoordPoint &p = row.stake.point;
        if (!pointlib::ReadNumber(f[1], p.x) || !pointlib::ReadNumber(f[2], p.y) ||
            !pointlib::ReadNumber(f[3], p.h) || !pointlib::ReadNumber(f[5], row.stake.dMileage))
            return false;
        p.name = platform::FromGbk(f[0]);
        p.code = platform::FromGbk(f[4]);
        row.texts = pointlib::RowTexts::OfGbk(f.data(), f.size());
        result.rows.push_back(std::move(row));
        return true;
    });
    return result;
}

std::string StakeFileLine(const CStakePoint &stake) {
    return Encode(StakeFileText(stake), kLibraryLineBytes);
}

std::string StakeFileBytes(const std::vector<CStakePoint> &stakes) {
    std::string bytes;
    for (const CStakePoint &stake : stakes)
        bytes += StakeFileLine(stake);
    return bytes;
}

std::vector<StakeRow> StakeRowsOfLines(const StakeLines &lines) {
    // A start within this of the stake added last is the same joint (the height may differ by exactly it).
    constexpr double kSameJoint = 0.000001;
    std::vector<StakeRow> rows;
    const CCoordPoint *last = nullptr;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const CStakeLine &l = lines.lines[i];
        const pointlib::RowTexts &f = lines.texts[i];
        const bool sameJoint = last && std::fabs(l.start.x - last->x) < kSameJoint &&
                               std::fabs(l.start.y - last->y) < kSameJoint &&
                               std::fabs(l.start.h - last->h) <= kSameJoint;
        if (!sameJoint)
            rows.push_back({{l.start, l.dStartMileage},
                            pointlib::RowTexts(std::array<CString, 6>{f[0], f[1], f[2], f[3], f[4], f[10]})});
        const double endMileage = l.dStartMileage + std::hypot(l.end.x - l.start.x, l.end.y - l.start.y);
        rows.push_back({{l.end, endMileage},
                        pointlib::RowTexts(std::array<CString, 6>{f[5], f[6], f[7], f[8], f[9],
                                                                  FormatString(L"%.3f", endMileage)})});
        last = &lines.lines[i].end;
    }
    return rows;
}

std::vector<CStakePoint> StakesOf(const std::vector<StakeRow> &rows) {
    std::vector<CStakePoint> stakes;
    stakes.reserve(rows.size());
    for (const StakeRow &row : rows)
        stakes.push_back(row.stake);
    return stakes;
}

CString TowerPathOf(const CString &stakeFilePath) {
    if (stakeFilePath.GetLength() <= 4)
        return CString();
    return stakeFilePath.Left(stakeFilePath.GetLength() - 4) + L".tgd";
}

std::string TowerLine(const CTowerRecord &tower) {
    return Encode(TowerText(tower), kLibraryLineBytes);
}

std::string TowerFileBytes(const std::vector<CTowerRecord> &towers) {
    std::string bytes;
    for (const CTowerRecord &tower : towers)
        bytes += TowerLine(tower);
    return bytes;
}

TowerFile ReadTowerFile(std::string_view bytes) {
    TowerFile result;
    result.unread = ForEachLine(bytes, [&](const CString &line) {
        std::vector<CString> f = pointlib::SplitFields(line, 8);
        for (CString &text : f)
            text.Trim(); // the blank after each comma belongs to the separator
        CTowerRecord tower;
        CCoordPoint &c = tower.centre.point;
        c.name = f[0];
        c.code = f[4];
        const std::pair<int, double *> numbers[] = {{1, &c.x},           {2, &c.y},
                                                    {3, &c.h},           {5, &tower.centre.dMileage},
                                                    {6, &tower.dLength}, {7, &tower.dDirection}};
        for (const auto &[index, value] : numbers)
            if (!Number(f[std::size_t(index)], *value))
                return false;
        towergeo::ComputeFoundationPoints(tower, true);
        result.towers.push_back(std::move(tower));
        return true;
    });
    return result;
}

bool LoadFile(const CString &path, std::string &bytes) {
    bytes.clear();
    return !path.IsEmpty() && platform::FileExists(path) && platform::ReadWholeFile(path, bytes);
}

bool SaveFile(const CString &path, std::string_view bytes) {
    return !path.IsEmpty() && platform::SaveFileAtomically(path, bytes);
}

bool AppendLine(const CString &path, std::string_view line) {
    return !path.IsEmpty() && platform::AppendToFile(path, line);
}

StakeRows LoadStakeFile(const CString &path) {
    std::string bytes;
    if (!LoadFile(path, bytes))
        return {};
    return ReadStakeRows(bytes);
}

bool SaveStakeFile(const CString &path, const std::vector<CStakePoint> &stakes) {
    return SaveKeepingUnread(path, StakeFileBytes(stakes), ReadStakeRows);
}

bool SaveStakePointLibrary(const CString &path, const std::vector<StakePointRow> &rows) {
    return SaveKeepingUnread(
        path, StakePointFileBytes(rows, PointFileFormat::Ptb),
        [](std::string_view bytes) { return ReadStakePointRows(bytes, PointFileFormat::Ptb); });
}

bool SaveLineFile(const CString &path, const std::vector<CStakeLine> &lines) {
    return SaveKeepingUnread(path, StakeLineFileBytes(lines), ReadStakeLines);
}

TowerFile LoadTowerFile(const CString &stakeFilePath) {
    std::string bytes;
    if (!LoadFile(TowerPathOf(stakeFilePath), bytes))
        return {};
    return ReadTowerFile(bytes);
}

bool AppendTowerToFile(const CString &stakeFilePath, const CTowerRecord &tower, bool create) {
    const CString path = TowerPathOf(stakeFilePath);
    if (path.IsEmpty())
        return true;
    return create ? SaveFile(path, TowerLine(tower)) : AppendLine(path, TowerLine(tower));
}

bool SaveTowerFile(const CString &stakeFilePath, const std::vector<CTowerRecord> &towers) {
    const CString path = TowerPathOf(stakeFilePath);
    return path.IsEmpty() || SaveKeepingUnread(path, TowerFileBytes(towers), ReadTowerFile);
}

CString WriteFailedText(const CString &path) {
    return FormatString(L"文件%s写入失败!", path);
}

} // namespace stakefiles
