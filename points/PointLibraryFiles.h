// The job's two point libraries on disk and the files they import from.
//
// Coordinate management library (job folder + job name + ".lib"): one plane point a line,
// "kind,name,x,y,h,code" with x north, y east and h in metres printed "%.3f"; kind 1 marks a source point
// (grid coordinates of the plain projection, before the plane four-parameter transform), any other
// integer a known point. The file lists the source points first, then the known points.
//
// Geodetic library (job folder + job name + ".WGS"): "name,latitude,longitude,height,code," with the
// latitude and longitude as packed degrees (d.mmssssss); every field is kept as the text it is.
//
// Both are code page 936 text with CR LF. Reading splits at runs of CR and LF (empty lines vanish) and at
// commas. A line whose kind or coordinates are not numbers is not read as zeros: it is kept out of the
// rows, its number is reported to the caller, and it is written back unchanged after the rows, so
// nothing the surveyor had is lost by a save. A name or code holding a comma or a line break is written
// with a full-width comma and a blank instead (SurveyFieldText), so it cannot shift the fields.
// Every save replaces the file whole through the platform's atomic save.
#pragma once

#include "geodesy/CCoordTransform.h"
#include "platform/CString.h"
#include "points/CLibraryPoint.h"
#include "points/RowTexts.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pointlib {

inline constexpr const wchar_t *kNoCode = L"00000000"; // the code of a point whose code is not known
inline constexpr const wchar_t *kCoordLibraryExtension = L"lib";
inline constexpr const wchar_t *kGeoLibraryExtension = L"WGS";
// Bytes of a name or a code in a written line; with the numbers a line stays within 200 bytes.
inline constexpr std::size_t kTextFieldBytes = 64;

// Lines of a text file: split at runs of CR and LF, so empty lines vanish.
std::vector<std::string> SplitLines(std::string_view bytes);
// The same lines handed to fn one by one as views into bytes, until fn answers false.
void ForEachLineOf(std::string_view bytes, const std::function<bool(std::string_view line)> &fn);
// The same with each line's number in the file as an editor counts it, blank lines included (CR LF, CR
// alone and LF alone each end a line): the number a message names a line by.
void ForEachNumberedLine(std::string_view bytes,
                         const std::function<bool(std::string_view line, int number)> &fn);
// A line of a file as text, by what platform::TakeUtf8Mark found.
CString LineOfFile(std::string_view line, bool utf8);
// The lines of ForEachNumberedLine as text (platform::TakeUtf8Mark, LineOfFile). Every reader of the point
// libraries' lines takes them so.
void ForEachTextLine(std::string_view bytes,
                     const std::function<bool(std::string_view line, const CString &text, int number)> &fn);
// A line split at commas into exactly count fields: missing ones empty, further ones dropped.
std::vector<CString> SplitFields(const CString &line, std::size_t count);
// A name or code as a written line holds it: no comma or line break, at most kTextFieldBytes bytes.
CString LineText(const CString &text);

} // namespace pointlib

// Whether a text holds a character that a row field cannot hold: ',' or '"', and a blank when asked.
bool BreaksRowField(const CString &text, bool blanks);

// The message that refuses a typed point name, or nullptr when the name will do: no '[', ',', '"' or
// blank, at its ends as well as inside.
const wchar_t *PointNameRefusal(const CString &name);

namespace pointlib {

// The message that refuses a point's name or its code for a line of a point library, or nullptr when the
// line holds it as typed (LineText leaves it as it is): a name as PointNameRefusal says, a code without
// ',' or '"', and either within kTextFieldBytes bytes.
const wchar_t *NameRefusal(const CString &name);
const wchar_t *CodeRefusal(const CString &code);
// A coordinate as the library files hold it and as it is typed: the whole text one number (blanks around
// it allowed) within kMaxViewCoordinate of the origin. A number beyond it (an exponent typed or stored
// wrong: 1e308) is no place of any grid; taken, its distances and files would read "inf".
bool ReadNumber(const CString &text, double &value);
bool ReadNumber(std::wstring_view text, double &value);
bool ReadNumber(std::string_view text, double &value);

// A point of a line that gives one as name, x, y, h, code (fields first .. first + 4, first 0 or 1: a
// coordinate library's line has its kind in front). Every reader that draws or hands on such points takes
// them through it, so that a line one of them refuses is refused by all of them.
struct PointLinePlace {
    std::wstring_view name; // as it stands between its commas
    std::wstring_view code;
    double x = 0.0, y = 0.0, h = 0.0;
};
// False when x, y or h is not wholly a number a stored point can have (ReadNumber): "3O00", "nan", an
// empty field, a line cut before its height. Such a line gives no point and its reader names it.
bool ReadPointLinePlace(std::wstring_view line, std::size_t first, PointLinePlace &place);

// Lines of a file that were not read, with their 1-based line numbers, kept to be written back.
struct UnreadLines {
    std::vector<int> numbers;
    std::vector<std::string> bytes;
    bool empty() const { return numbers.empty(); }
};
// Appends the unread lines to bytes as they stood, each with CR LF.
void AppendUnread(std::string &bytes, const UnreadLines &unread);

// ---- Coordinate management library ---------------------------------------------------------------

struct CoordLibrary {
    std::vector<CLibraryPoint> source; // kind 1, in file order
    std::vector<CLibraryPoint> known;  // every other kind, in file order
    UnreadLines unread;
};

// One line; false when the kind is not an integer or x, y or h is not a number.
bool ParseCoordLibraryLine(const CString &line, CLibraryPoint &point);
CoordLibrary ReadCoordLibrary(std::string_view bytes);
// A missing file is an empty library; false when the file is there and cannot be read.
bool LoadCoordLibrary(const CString &path, CoordLibrary &library);
// "%d,%s,%.3f,%.3f,%.3f,%s" and CR LF, in code page 936.
std::string CoordLibraryLine(const CLibraryPoint &point);
// The whole file: source points, known points, then the unread lines as they were.
std::string CoordLibraryBytes(const CoordLibrary &library);
bool SaveCoordLibrary(const CString &path, const CoordLibrary &library);

// ---- Geodetic library ----------------------------------------------------------------------------

enum GeoCell : int { kGeoName, kGeoLatitude, kGeoLongitude, kGeoHeight, kGeoCode, kGeoCellCount };
using GeoRow = std::array<CString, kGeoCellCount>;

struct GeoLibrary {
    std::vector<RowTexts> rows; // the five cells of each row
    UnreadLines unread;
};

// One line; false when the latitude, longitude or height is not a number. The rows stay texts here, but
// the pickers read the picked texts as numbers (the coordinate conversion takes them with the leading-
// number rule, the geodetic input dialog as decimals), where a text that is not a number would become a
// latitude of 0. Such a line is therefore not listed: it is reported when the library opens and kept in
// the file as it stands (UnreadLines).
bool ParseGeoLibraryLine(const CString &line, GeoRow &row);
// The same into the texts of a row.
bool ParseGeoLibraryLine(const CString &line, RowTexts &row);
GeoLibrary ReadGeoLibrary(std::string_view bytes);
bool LoadGeoLibrary(const CString &path, GeoLibrary &library);
// The five cells joined by commas, then ",\r\n".
std::string GeoLibraryLine(const GeoRow &row);
std::string GeoLibraryLine(const RowTexts &row);
std::string GeoLibraryBytes(const GeoLibrary &library);
bool SaveGeoLibrary(const CString &path, const GeoLibrary &library);

// ---- Imports -------------------------------------------------------------------------------------

// What a file chosen for import holds, by its extension (case ignored).
enum class ImportKind : int {
    SurveyData = 0, // "*.dat": name, x, y, h, code
    RawData = 1,    // "*.RTK": name, latitude, longitude, height, code, antenna height; "Rem " lines skipped
    ControlPoints = 2, // "*.cot": name, x, y, h
    Library = 3,       // another ".lib"
};
ImportKind ImportKindOfPath(const CString &path);

// One imported point and the cell texts the list shows for it (name, x, y, h, code).
struct ImportedPoint {
    CLibraryPoint point;
    std::array<CString, 5> cells;
};
struct ImportedPoints {
    std::vector<ImportedPoint> points;
    UnreadLines unread; // lines that did not give a point
};

// Reads the rows of an import file. Raw data rows are projected with transform, which the caller has
// given the project's ellipsoid and projection; they become source points with the recorded height less
// the antenna height. Library rows whose kind is not 0 become source points.
ImportedPoints ReadImport(std::string_view bytes, ImportKind kind, const CCoordTransform &transform);

// The rows a raw data file gives the geodetic library: name, latitude and longitude as they stand,
// height less the antenna height "%.3f", code.
std::vector<GeoRow> ReadRawForGeoLibrary(std::string_view bytes, UnreadLines &unread);

// A report of unread lines for the surveyor: "第3、7行格式错误,未读入。"; empty when there are none.
CString UnreadLinesText(const UnreadLines &unread);

} // namespace pointlib
