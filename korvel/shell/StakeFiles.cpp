/*
 * Converts between the GBK bytes of comma-separated survey files and records for stake points,
 * stake lines and result points. The readers share ForEachLine, which cuts the bytes into lines
 * and collects the unreadable ones, while a lambda from each reader fills one record per line. The
 * writers build one line per record through Encode, so a caller can append a single line or join
 * lines into a whole file. The functions at the end derive a result file's path and do the disk
 * access, reporting failure as false.
 */
#include "korvel/shell/StakeFiles.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
#include "points/CRawDataFile.h"

namespace stakefiles {
namespace {

// Bytes of a line's text before its CR LF.
constexpr std::size_t kLibraryLineBytes = 509;
// Smaller limit, used only by ResultLine; stake points and stake lines get the 509 above.
constexpr std::size_t kResultLineBytes = 197;

// Calls take(number, line) for each non-blank line (trimmed), with its 1-based number; take answers
// whether the line was read. Lines not read and blank lines followed by data go into unread.
template <typename Take> pointlib::UnreadLines ForEachLine(std::string_view bytes, Take take) {
    pointlib::UnreadLines unread;
    std::vector<std::pair<int, std::string>> blanks;
    int number = 0;
    std::size_t at = 0;
    // The bytes can be split before decoding because the second byte of a GBK character is never a
    // line feed. A final line feed leaves at equal to the size, so no extra empty line is counted.
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view raw = bytes.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        CString line = platform::FromGbk(raw);
        line.Trim();
        if (line.IsEmpty()) {
            blanks.emplace_back(number, std::string(raw));
            continue;
        }
        // Done before the current line is tried, which keeps the numbers in unread ascending.
        for (auto &[n, b] : blanks) {
            unread.numbers.push_back(n);
            unread.bytes.push_back(std::move(b));
        }
        blanks.clear();
        if (!take(line)) {
            unread.numbers.push_back(number);
            // Keeps the line's GBK bytes as they stood, without the CR but not trimmed.
            unread.bytes.emplace_back(raw);
        }
    }
    return unread;
}

bool Number(const CString &text, double &value) {
    return pointlib::ReadNumber(text, value);
}

CString Field(const CString &text) {
    return SurveyFieldText(text);
}

// The CR LF is added after the cap is applied, so a line that reaches the cap still gets its line
// end.
std::string Encode(const CString &text, std::size_t cap) {
    return platform::ToGbk(text, cap) + "\r\n";
}

} // namespace

// A Ptb line has one extra field in front, which is skipped: the name is then f[1] and the code
// f[5], otherwise f[0] and f[4]. Coordinates stay as text with their digits as written; value only
// serves to check that they are numbers.
StakePointRows ReadStakePointRows(std::string_view bytes, PointFileFormat format) {
    StakePointRows result;
    const std::size_t first = format == PointFileFormat::Ptb ? 1 : 0;
    result.unread = ForEachLine(bytes, [&](const CString &line) {
        const std::vector<CString> f = pointlib::SplitFields(line, first + 5);
        StakePointRow row{f[first], f[first + 1], f[first + 2], f[first + 3], f[first + 4]};
        row.name.Trim();
        row.code.Trim();
        double value = 0.0;
        for (CString *number : {&row.x, &row.y, &row.h}) {
            number->Trim();
            if (!Number(*number, value))
                return false;
        }
        result.rows.push_back(row);
        return true;
    });
    return result;
}

// The "0," written for Ptb fills the leading field that ReadStakePointRows skips.
std::string StakePointLine(const StakePointRow &row, PointFileFormat format) {
    const CString body = FormatString(L"%s,%s,%s,%s,%s,", Field(row.name), Field(row.x), Field(row.y),
                                      Field(row.h), Field(row.code));
    return Encode(format == PointFileFormat::Ptb ? L"0," + body : body, kLibraryLineBytes);
}

std::string StakePointFileBytes(const std::vector<StakePointRow> &rows, PointFileFormat format) {
    std::string bytes;
    for (const StakePointRow &row : rows)
        bytes += StakePointLine(row, format);
    return bytes;
}

// _wtof gives 0 for text that holds no number and reports nothing, so the row's coordinates should
// have been checked first, as ReadStakePointRows does.
CCoordPoint StakePointOfRow(const StakePointRow &row) {
    return {row.name, _wtof(row.x), _wtof(row.y), _wtof(row.h), row.code};
}

StakeLines ReadStakeLines(std::string_view bytes) {
    StakeLines result;
    result.unread = ForEachLine(bytes, [&](const CString &line) {
        const std::vector<CString> f = pointlib::SplitFields(line, 11);
        CStakeLine l;
        l.start.name = f[0];
        l.start.code = f[4];
        l.end.name = f[5];
        l.end.code = f[9];
        for (CString *text : {&l.start.name, &l.start.code, &l.end.name, &l.end.code})
            text->Trim();
        // Fields 0 to 4 describe the start point, 5 to 9 the end point and 10 the start mileage.
        // One bad number rejects the whole line.
        const std::pair<int, double *> numbers[] = {{1, &l.start.x},       {2, &l.start.y}, {3, &l.start.h},
                                                    {6, &l.end.x},         {7, &l.end.y},   {8, &l.end.h},
                                                    {10, &l.dStartMileage}};
        for (const auto &[index, value] : numbers)
            if (!Number(f[std::size_t(index)], *value))
                return false;
        result.lines.push_back(l);
        return true;
    });
    return result;
}

// Writes the eleven fields in the order ReadStakeLines takes them. Numbers are rounded to four
// decimals, so 12.34567 is stored as 12.3457.
std::string StakeLineLine(const CStakeLine &l) {
    return Encode(FormatString(L"%s,%.4f,%.4f,%.4f,%s,%s,%.4f,%.4f,%.4f,%s,%.4f", Field(l.start.name),
                               l.start.x, l.start.y, l.start.h, Field(l.start.code), Field(l.end.name),
                               l.end.x, l.end.y, l.end.h, Field(l.end.code), l.dStartMileage),
                  kLibraryLineBytes);
}

std::string StakeLineFileBytes(const std::vector<CStakeLine> &lines) {
    std::string bytes;
    for (const CStakeLine &line : lines)
        bytes += StakeLineLine(line);
    return bytes;
}

ResultPoints ReadResultPoints(std::string_view bytes) {
    ResultPoints result;
    result.unread = ForEachLine(bytes, [&](const CString &line) {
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
    });
    return result;
}

std::string ResultLine(const CCoordPoint &p) {
    return Encode(FormatString(L"%s,%.4f,%.4f,%.4f,%s", Field(p.name), p.x, p.y, p.h, Field(p.code)),
                  kResultLineBytes);
}

// Replaces the last three characters, whatever they are, so extension comes without a dot:
// "job.abc" with "txt" gives "job.txt". A shorter path gives an empty string, which LoadFile,
// SaveFile and AppendLine answer with false.
CString ResultPathOf(const CString &libraryPath, const wchar_t *extension) {
    if (libraryPath.GetLength() < 3)
        return CString();
    return libraryPath.Left(libraryPath.GetLength() - 3) + extension;
}

// Clears bytes first, so an empty path or a missing file does not leave earlier content behind.
bool LoadFile(const CString &path, std::string &bytes) {
    bytes.clear();
    return !path.IsEmpty() && platform::FileExists(path) && platform::ReadWholeFile(path, bytes);
}

bool SaveFile(const CString &path, std::string_view bytes) {
    return !path.IsEmpty() && platform::SaveFileAtomically(path, bytes);
}

// Adds no line end itself; the line must bring its own, as those from Encode do.
bool AppendLine(const CString &path, std::string_view line) {
    return !path.IsEmpty() && platform::AppendToFile(path, line);
}

CString WriteFailedText(const CString &path) {
    return FormatString(L"文件%s写入失败!", path);
}

} // namespace stakefiles
