// The job's point file (".xyh") read back: one line per recorded point, 33 comma-separated fields in the
// order the recorder writes them (name, x, y, h, code, antenna height, the seven quality texts, smoothing
// count, class, design format, point type, mileage, pole type, crossing code, angle, feature code, width,
// the two point names of a feature, measured height, stake texts, offset distance, height difference,
// texts 2, 3 and 1).
#pragma once

#include <cstddef>

#include "korvel/job/CSurveyRecord.h"
#include "platform/CString.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The first count comma-separated fields of line (missing fields empty), untrimmed.
std::vector<CString> SplitFields(const CString &line, int count);

// The first count comma-separated fields of line as views into it (missing fields empty), untrimmed.
void SplitFieldViews(std::wstring_view line, std::wstring_view *fields, int count);

// A field read as wcstod and wcstol read it: leading blanks skipped, as far as it is a number. The view
// must lie in its line, which ends the reading at the comma behind it or at the line's end. ReadFieldNumber
// is false when the field holds no number; the others give 0 then.
bool ReadFieldNumber(std::wstring_view field, double &value);
double FieldNumber(std::wstring_view field);
int FieldWhole(std::wstring_view field);

// One point-file line as a record: each field trimmed; numbers and whole numbers read as far as they are
// numbers (none gives 0); fields 7 to 13 kept as texts in szReadBack; fields after the 33rd ignored.
CSurveyRecord ParsePointFileLine(const CString &line);
// The same into a record that is read again for every line: its texts keep their storage, the values
// the file does not hold stay as they are.
void ReadPointFileLine(const CString &line, CSurveyRecord &record);

// The line the recorder writes for the record (without its line end): fields 7 to 13 from szReadBack.
CString FormatPointFileLine(const CSurveyRecord &record);
// The bytes of a line of the point file before its CR LF: the store writes no more, so a record whose
// line would be longer is not kept whole.
inline constexpr std::size_t kPointLineBytes = 1000;
// The bytes of a line of the job's stored-point list (".rec": name, x, y, h, code) before its CR LF: its
// writer keeps no more, and a name that leaves no room for the position there loses the point from the list.
inline constexpr std::size_t kRecordListLineBytes = 198;

// Whether a record file's (".blh") line is one of its headers: the version line and the base-station lines,
// "Rem " and words and figures apart by blanks. A point's line holds its fields apart by commas, whatever
// its name, code or remarks say.
bool IsRecordFileHeader(const CString &line);

// The record file (".blh") beside a point file holds each stored point again with its latitude and
// longitude, which the KML, waypoint and BLH outputs read. After a point of the point file has been
// changed (replacement) or deleted (none), this brings the record file's bytes in step: the newest point
// line whose name, code, antenna height, time and date are the original's takes the replacement's name,
// code and antenna height (its latitude, longitude and height are the antenna's, which an edit does not
// move), or is taken out with its line end. False, with the bytes untouched, when no line holds the point.
bool UpdateRecordFileLine(std::string &bytes, const CSurveyRecord &original,
                          const CSurveyRecord *replacement);

// The lines of a file's text read whole (the area computation's point file, post-processing's control-point
// and record files), each without its line end (CR LF or LF), the last one also without a line
// end: every line a recorder, the solver or an editor wrote is read. An empty line among them stays an
// empty line, which the readers name as one they could not read; empty lines at the end are none.
std::vector<CString> RecordFileLines(const CString &text);

// The lines of a job file's bytes as the program cuts them: at each line feed, less the carriage return
// before it (a line ended by a line feed alone keeps its last character); reading stops at the first empty
// line, and bytes after the last line feed are no line. A line's
// bytes run from its start to its line feed; readEnd is the offset of the first byte not read (the empty
// line, or the unterminated tail): a rewrite keeps the bytes from there on.
struct JobFileLines {
    std::vector<CString> lines;
    std::vector<std::size_t> starts; // the offset of each line's first byte
    std::size_t readEnd = 0;
};
JobFileLines SplitJobFile(const std::string &bytes);
// The text of one line as SplitJobFile gives it: the bytes from start up to its line feed at feed.
void ReadJobFileLine(std::string_view bytes, std::size_t start, std::size_t feed, CString &line);
// The same one line at a time: take is given each line (in one text reused from line to line) and the
// offset of its first byte; returns readEnd.
std::size_t ForEachJobFileLine(std::string_view bytes,
                               const std::function<void(const CString &line, std::size_t start)> &take);

} // namespace korvel
