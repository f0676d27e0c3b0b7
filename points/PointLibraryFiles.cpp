/*
 * Reads and writes a job's coordinate and geodetic point libraries, and turns other point files
 * into library rows. Bytes are cut into numbered lines, decoded, split at commas and parsed. A
 * line that fails to parse is kept with its number and bytes: a library save writes it back after
 * the parsed rows, and a message can name it. Saving passes names and codes through LineText, the
 * same conversion the refusal checks compare against, so the checks and the writers must go on
 * sharing it.
 */
#include "points/PointLibraryFiles.h"

#include "common/CGraphSettings.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/CodePage.h"
#include "platform/Fields.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "points/CRawDataFile.h"
#include "points/IPointLibraryHost.h"
#include "points/PointStoreTexts.h"

#include <algorithm>
#include <cmath>

// Names are tested with blanks and codes without: "A 1" is refused as a name but accepted as a
// code.
bool BreaksRowField(const CString &text, bool blanks) {
    return text.FindOneOf(blanks ? L",\" " : L",\"") >= 0;
}

const wchar_t *PointNameRefusal(const CString &name) {
    if (name.Find(L'[') >= 0)
        return storetext::kBracketInName;
    if (BreaksRowField(name, true))
        return storetext::kRowBreakInName;
    return nullptr;
}

namespace pointlib {

namespace {

constexpr const wchar_t *kRemark = L"Rem ";

// Field counts of the line kinds.
constexpr std::size_t kCoordFields = 6;
constexpr std::size_t kGeoFields = 5;
constexpr std::size_t kRawFields = 6;

bool Load(const CString &path, std::string &bytes) {
    bytes.clear();
    // A missing file counts as an empty library, so a job that has none yet still loads; false
    // means the file exists but could not be read.
    if (!platform::FileExists(path))
        return true;
    return platform::ReadWholeFile(path, bytes);
}

// Lines of plain ASCII, most of a library, need no code-page conversion.
CString Decode(std::string_view line) {
    // The cast is needed where char is signed: a byte such as 0xB5 would be negative there and
    // pass for ASCII.
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80)
            return platform::FromGbk(line);
    return CString(std::wstring(line.begin(), line.end()));
}

// Runs fn over every line (ForEachTextLine) with its number; a false answer keeps the line out as unread.
template <typename Fn> void ForEachLine(std::string_view bytes, UnreadLines &unread, Fn fn) {
    ForEachTextLine(bytes, [&](std::string_view line, const CString &text, int number) {
        if (!fn(text)) {
            unread.numbers.push_back(number);
            // The bytes are kept as read, not the decoded text, so writing the line back needs no
            // second conversion.
            unread.bytes.emplace_back(line);
        }
        // Goes on after a bad line too; fn's answer only decides whether the line is recorded as
        // unread.
        return true;
    });
}

} // namespace

CString LineOfFile(std::string_view line, bool utf8) {
    return utf8 ? platform::FromUtf8(line) : Decode(line);
}

void ForEachTextLine(std::string_view bytes,
                     const std::function<bool(std::string_view line, const CString &text, int number)> &fn) {
    // The mark settles the decoding of the whole text, so it is looked for once, before the first
    // line is cut.
    const bool utf8 = platform::TakeUtf8Mark(bytes);
    ForEachNumberedLine(
        bytes, [&](std::string_view line, int number) { return fn(line, LineOfFile(line, utf8), number); });
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachLineOf(bytes, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

void ForEachLineOf(std::string_view bytes, const std::function<bool(std::string_view line)> &fn) {
    // A plain scan: find_first_of looks each byte up in the set of two.
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    for (;;) {
        // Skips a whole run of breaks, so fn never gets an empty line and CR LF, LF and CR all
        // separate lines. "A", two CR LF pairs and "B" give two calls.
        while (start < size && isBreak(bytes[start]))
            ++start;
        if (start == size)
            return;
        std::size_t end = start;
        while (end < size && !isBreak(bytes[end]))
            ++end;
        if (!fn(bytes.substr(start, end - start)))
            return;
        start = end;
    }
}

void ForEachNumberedLine(std::string_view bytes,
                         const std::function<bool(std::string_view line, int number)> &fn) {
    // Numbers count the empty lines that ForEachLineOf skips, so they match what a text editor
    // shows: with one empty line between A and B, A is 1 and B is 3. Only the breaks between two
    // lines are scanned, as counted jumps past each line's text.
    int number = 1;
    std::size_t counted = 0; // the breaks before this offset are in number
    ForEachLineOf(bytes, [&](std::string_view line) {
        const std::size_t start = std::size_t(line.data() - bytes.data());
        // A CR before an LF ends no line of its own; a line's first byte is no break.
        for (; counted < start; ++counted)
            if (bytes[counted] == '\n' || (bytes[counted] == '\r' && bytes[counted + 1] != '\n'))
                ++number;
        counted = start + line.size();
        return fn(line, number);
    });
}

std::vector<CString> SplitFields(const CString &line, std::size_t count) {
    std::vector<std::wstring_view> views(count);
    const std::size_t present = platform::SplitAtCommas(
        std::wstring_view(line.GetString(), std::size_t(line.GetLength())), views.data(), count);
    // The result has count entries however short the line is, with missing fields empty, so
    // callers index it without checking its size.
    std::vector<CString> fields(count);
    for (std::size_t i = 0; i < present; ++i)
        fields[i] = CString(views[i]);
    return fields;
}

// The lines were stored without their breaks, so each gets a CR LF. They land behind the parsed
// rows, and their line numbers may differ at the next load.
void AppendUnread(std::string &bytes, const UnreadLines &unread) {
    for (const std::string &line : unread.bytes)
        bytes += line + "\r\n";
}

// Gives a text as it will read back from the file: row-breaking characters replaced, then
// converted to GBK under the kTextFieldBytes limit and back.
CString LineText(const CString &text) {
    return platform::FromGbk(platform::ToGbk(SurveyFieldText(text), kTextFieldBytes));
}

const wchar_t *NameRefusal(const CString &name) {
    if (const wchar_t *refusal = PointNameRefusal(name))
        return refusal;
    // Any change made by LineText refuses the name, since the library would then hold another name
    // than the one typed.
    return LineText(name) == name ? nullptr : storetext::kRecordTooLong;
}

const wchar_t *CodeRefusal(const CString &code) {
    if (BreaksRowField(code, false))
        return storetext::kRowBreakInCode;
    return LineText(code) == code ? nullptr : storetext::kRecordTooLong;
}

bool ReadNumber(const CString &text, double &value) {
    return ReadNumber(std::wstring_view(text.GetString()), value);
}

namespace {

template <typename View> bool ReadNumberOf(View text, double &value) {
    double parsed = 0.0;
    // Written as a negated <= so that NaN, for which every such comparison is false, is refused
    // along with values that are too large. The caller's value stays as it was on failure.
    if (!platform::ParseDouble(text, parsed) || !(std::fabs(parsed) <= kMaxViewCoordinate))
        return false;
    value = parsed;
    return true;
}

} // namespace

bool ReadNumber(std::wstring_view text, double &value) {
    return ReadNumberOf(text, value);
}

bool ReadNumber(std::string_view text, double &value) {
    return ReadNumberOf(text, value);
}

bool ReadPointLinePlace(std::wstring_view line, std::size_t first, PointLinePlace &place) {
    std::wstring_view fields[6];
    // fields has room for six views and first + 5 are asked for, so first can only be 0 or 1.
    if (first > 1)
        return false;
    const std::size_t present = platform::SplitAtCommas(line, fields, first + 5);
    const std::wstring_view *f = fields + first;
    PointLinePlace read;
    // The code may be missing but the three numbers may not: with first 1, "0,P1,10,20,5" has the
    // five fields needed and gets an empty code.
    if (present < first + 4 || !ReadNumber(f[1], read.x) || !ReadNumber(f[2], read.y) ||
        !ReadNumber(f[3], read.h))
        return false;
    read.name = f[0];
    read.code = present > first + 4 ? f[4] : std::wstring_view();
    place = read;
    return true;
}

// ---- Coordinate management library ---------------------------------------------------------------

bool ParseCoordLibraryLine(const CString &line, CLibraryPoint &point) {
    const std::vector<CString> f = SplitFields(line, kCoordFields);
    // Parsed into a local point, so a line that fails leaves the caller's point untouched.
    CLibraryPoint p;
    if (!platform::ParseInt(f[0].GetString(), p.kind) || !ReadNumber(f[2], p.x) || !ReadNumber(f[3], p.y) ||
        !ReadNumber(f[4], p.h))
        return false;
    p.name = f[1];
    p.code = f[5];
    point = p;
    return true;
}

// Sorts rows into two lists by kind. A kind other than kSourcePoint goes to the known list, and
// its number is kept for the next save.
CoordLibrary ReadCoordLibrary(std::string_view bytes) {
    CoordLibrary library;
    ForEachLine(bytes, library.unread, [&](const CString &line) {
        CLibraryPoint p;
        if (!ParseCoordLibraryLine(line, p))
            return false;
        (p.kind == kSourcePoint ? library.source : library.known).push_back(p);
        return true;
    });
    return library;
}

bool LoadCoordLibrary(const CString &path, CoordLibrary &library) {
    std::string bytes;
    if (!Load(path, bytes))
        return false;
    // Replaced only after a successful read; when loading fails, the caller keeps the library it
    // had.
    library = ReadCoordLibrary(bytes);
    return true;
}

// Coordinates are rounded to millimetres: 12.3456 is written as 12.346, and that is what the next
// load gets.
std::string CoordLibraryLine(const CLibraryPoint &p) {
    return platform::ToGbk(FormatString(L"%d,%s,%.3f,%.3f,%.3f,%s", p.kind, LineText(p.name), p.x, p.y, p.h,
                                        LineText(p.code))) +
           "\r\n";
}

std::string CoordLibraryBytes(const CoordLibrary &library) {
    std::string bytes;
    // Source points are written first, then known points, then unread lines, so a file that mixed
    // them comes back grouped, with the order inside each group kept.
    for (const CLibraryPoint &p : library.source)
        bytes += CoordLibraryLine(p);
    for (const CLibraryPoint &p : library.known)
        bytes += CoordLibraryLine(p);
    AppendUnread(bytes, library.unread);
    return bytes;
}

bool SaveCoordLibrary(const CString &path, const CoordLibrary &library) {
    return platform::SaveFileAtomically(path, CoordLibraryBytes(library));
}

// ---- Geodetic library ----------------------------------------------------------------------------

bool ParseGeoLibraryLine(const CString &line, GeoRow &row) {
    RowTexts texts;
    if (!ParseGeoLibraryLine(line, texts))
        return false;
    row = texts.As<GeoRow>();
    return true;
}

bool ParseGeoLibraryLine(const CString &line, RowTexts &row) {
    std::wstring_view f[kGeoFields];
    platform::SplitAtCommas(std::wstring_view(line.GetString(), std::size_t(line.GetLength())), f,
                            kGeoFields);
    // The latitude and longitude name a place of the Earth, as the library's add and edit dialogs take one:
    // a pick would carry minutes or seconds beyond 60 into the next degree or minute, dropping the excess.
    double latitude = 0.0, longitude = 0.0, height = 0.0;
    if (!ReadNumber(f[kGeoLatitude], latitude) || !ReadNumber(f[kGeoLongitude], longitude) ||
        !ReadNumber(f[kGeoHeight], height) ||
        !geodesy::IsPackedAngleWithin(latitude, geodesy::kMaxLatitudeDeg) ||
        !geodesy::IsPackedAngleWithin(longitude, geodesy::kMaxLongitudeDeg))
        return false;
    // Cleared only after every check has passed, so a refused line leaves row unchanged. The cells
    // take the texts as read, not the parsed numbers, so no digits of an angle are lost by
    // formatting.
    row = RowTexts();
    for (int cell = 0; cell < kGeoCellCount; ++cell)
        row.Append(f[cell]);
    return true;
}

GeoLibrary ReadGeoLibrary(std::string_view bytes) {
    GeoLibrary library;
    // One more than the line feeds, as the last line may end without one. This is only a
    // reservation: empty or unread lines just leave room unused.
    library.rows.reserve(platform::LineFeedsIn(bytes) + 1);
    ForEachLine(bytes, library.unread, [&](const CString &line) {
        RowTexts row;
        if (!ParseGeoLibraryLine(line, row))
            return false;
        library.rows.push_back(std::move(row));
        return true;
    });
    return library;
}

bool LoadGeoLibrary(const CString &path, GeoLibrary &library) {
    std::string bytes;
    if (!Load(path, bytes))
        return false;
    library = ReadGeoLibrary(bytes);
    return true;
}

std::string GeoLibraryLine(const GeoRow &row) {
    CString line;
    // A comma follows each cell, the last one included, so every written line ends in a comma.
    for (int cell = 0; cell < kGeoCellCount; ++cell)
        line += LineText(row[std::size_t(cell)]) + L",";
    return platform::ToGbk(line) + "\r\n";
}

std::string GeoLibraryLine(const RowTexts &row) {
    return GeoLibraryLine(row.As<GeoRow>());
}

std::string GeoLibraryBytes(const GeoLibrary &library) {
    std::string bytes;
    for (const RowTexts &row : library.rows)
        bytes += GeoLibraryLine(row);
    AppendUnread(bytes, library.unread);
    return bytes;
}

bool SaveGeoLibrary(const CString &path, const GeoLibrary &library) {
    return platform::SaveFileAtomically(path, GeoLibraryBytes(library));
}

// ---- Imports -------------------------------------------------------------------------------------

ImportKind ImportKindOfPath(const CString &path) {
    // Looks at the last three characters in lower case, so "JOB.RTK" is raw data. A path with any
    // other ending is read as a library.
    CString end = path.Right(3);
    end.MakeLower();
    if (end == L"rtk")
        return ImportKind::RawData;
    if (end == L"dat")
        return ImportKind::SurveyData;
    if (end == L"cot")
        return ImportKind::ControlPoints;
    return ImportKind::Library;
}

namespace {

// A raw data line: name, latitude and longitude (packed degrees), ground height (height less antenna
// height), code. False when a number is missing or not a number; an empty antenna height counts as 0.
struct RawRow {
    // The angles are kept as text and as numbers: ReadRawForGeoLibrary stores the texts as read,
    // while ReadImport projects B and L.
    CString name, latitude, longitude, code;
    double B = 0.0, L = 0.0, h = 0.0;
};

// The antenna height is the sixth field, after the code. A refused line may already have set B, L
// or both, so callers pass a fresh row and drop it on false.
bool ParseRawLine(const CString &line, RawRow &row) {
    const std::vector<CString> f = SplitFields(line, kRawFields);
    double height = 0.0, antenna = 0.0;
    // A latitude beyond the pole, a longitude beyond half a turn or minutes or seconds beyond 60 are no
    // place (a garbled packed angle): projected, they would give a grid point far off any map, or one
    // carried into the next degree or minute with the excess dropped.
    if (!ReadNumber(f[1], row.B) || !ReadNumber(f[2], row.L) || !ReadNumber(f[3], height) ||
        !geodesy::IsPackedAngleWithin(row.B, geodesy::kMaxLatitudeDeg) ||
        !geodesy::IsPackedAngleWithin(row.L, geodesy::kMaxLongitudeDeg))
        return false;
    if (!f[5].IsEmpty() && !ReadNumber(f[5], antenna))
        return false;
    row.name = f[0];
    row.latitude = f[1];
    row.longitude = f[2];
    row.code = f[4];
    // A height of 25.5 with an antenna of 1.8 gives a ground height of 23.7.
    row.h = height - antenna;
    return true;
}

bool IsRemark(const CString &line) {
    // The blank belongs to the mark, so a point named "Rem" or "Remote" is still read as a point.
    return line.Left(4) == kRemark;
}

} // namespace

// Each kind fills both the point, with its numbers, and the cells, with texts. The transform is
// used for raw data only and must already be set to the project's coordinate system.
ImportedPoints ReadImport(std::string_view bytes, ImportKind kind, const CCoordTransform &transform) {
    ImportedPoints result;
    ForEachLine(bytes, result.unread, [&](const CString &line) {
        ImportedPoint in;
        CLibraryPoint &p = in.point;
        switch (kind) {
        case ImportKind::Library: {
            if (!ParseCoordLibraryLine(line, p))
                return false;
            const std::vector<CString> f = SplitFields(line, kCoordFields);
            CString first = f[0];
            // The text of the first field decides the kind here, replacing the parsed number: "0"
            // makes a known point, any other number a source point. Trim changes its string in
            // place, hence the copy.
            p.kind = first.Trim() == L"0" ? kKnownPoint : kSourcePoint;
            in.cells = {f[1], f[2], f[3], f[4], f[5]};
            break;
        }
        case ImportKind::SurveyData:
        case ImportKind::ControlPoints: {
            const std::vector<CString> f = SplitFields(line, 5);
            if (!ReadNumber(f[1], p.x) || !ReadNumber(f[2], p.y) || !ReadNumber(f[3], p.h))
                return false;
            p.kind = kKnownPoint;
            p.name = f[0];
            // Both layouts begin with name, x, y and height; a control point line's fifth field is
            // ignored and the code is kNoCode.
            p.code = kind == ImportKind::SurveyData ? f[4] : CString(kNoCode);
            in.cells = {f[0], f[1], f[2], f[3], p.code};
            break;
        }
        case ImportKind::RawData: {
            // Answering true without adding a point skips the header line; false would report it
            // as unread.
            if (IsRemark(line))
                return true;
            RawRow raw;
            if (!ParseRawLine(line, raw))
                return false;
            p.kind = kSourcePoint;
            p.name = raw.name;
            p.code = raw.code;
            // The projection takes decimal degrees, so the packed angles are converted first:
            // 31.30 packed is 31 degrees 30 minutes, or 31.5. Passed on unconverted, it would give
            // a wrong place without any error.
            transform.GaussForward(geodesy::PackedToDegrees(raw.B), geodesy::PackedToDegrees(raw.L), p.x,
                                   p.y);
            p.h = raw.h;
            in.cells = {p.name, FormatString(L"%.3f", p.x), FormatString(L"%.3f", p.y),
                        FormatString(L"%.3f", p.h), p.code};
            break;
        }
        }
        result.points.push_back(in);
        return true;
    });
    return result;
}

std::vector<GeoRow> ReadRawForGeoLibrary(std::string_view bytes, UnreadLines &unread) {
    std::vector<GeoRow> rows;
    ForEachLine(bytes, unread, [&](const CString &line) {
        if (IsRemark(line))
            return true;
        RawRow raw;
        if (!ParseRawLine(line, raw))
            return false;
        // Nothing is projected here. Only the height is formatted anew, because the antenna height
        // has been taken off it.
        rows.push_back({raw.name, raw.latitude, raw.longitude, FormatString(L"%.3f", raw.h), raw.code});
        return true;
    });
    return rows;
}

CString UnreadLinesText(const UnreadLines &unread) {
    if (unread.empty())
        return CString();
    CString numbers;
    for (std::size_t i = 0; i < unread.numbers.size(); ++i) {
        // Eight numbers are listed at most, and the ellipsis appears only from the ninth on;
        // exactly eight unread lines end without one.
        if (i == 8) {
            numbers += L"…";
            break;
        }
        numbers += FormatString(i == 0 ? L"%d" : L"、%d", unread.numbers[i]);
    }
    return FormatString(L"文件第%s行格式错误,未读入!", numbers);
}

} // namespace pointlib

CString JobLibraryFile(const IPointLibraryHost &host, const wchar_t *extension) {
    const CString ini = host.IniFileName();
    // The dot stays, so the extension is given without one: "ngraph.ini" with "lib" becomes
    // "ngraph.lib" in the job folder.
    return host.JobFolder() + ini.Left(ini.GetLength() - 3) + extension;
}
