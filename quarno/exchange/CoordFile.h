// The coordinate file ("*.dat") of the desktop mapping program: the map's survey points, one per line,
// in code page 936 with CR LF.
//
//   3                          optional count line (no comma, so a reader passes it over)
//   12,&*K7,500010.000,2600020.000,35.120
//      point number, code with the attribute marks, east, north, height
//
// The layout keeps a point's number (not its name: the name read back is the number), its code, its
// attribute as marks, and its position. A code that itself begins like a mark or a control-point prefix
// cannot be told from one (CodeReadsBack).
//
// The marks: "*" for an attribute above 10, then "&" before that for an even attribute; so attribute 12
// writes "&*", 11 "*", 2 "&" and 1 nothing. On reading, a code whose first two characters are one of the
// control-point prefixes ("C0" .. "C8", no "C6") makes a control point of the prefix's feature code; the
// survey point such a line gives (attribute 0) is written back with its code bare, so that it comes back
// as a control point. Reading takes the marks off the front of the code again, so that export, import
// and export give the same file.
//
// And the survey data file a surveyor plots on the map: "name,north,east,height,code" lines.
#pragma once

#include "mapmodel/CSurveyPoint.h"
#include "platform/CString.h"

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The code with the attribute's marks.
CString MarkedCode(const CSurveyPoint &point);
// Whether the point's code comes back from its line as it went out. The layout has no way to set a code
// apart from its marks: a code of an ordinary point that begins with "&" or "*" (after the marks written
// for its attribute), or with a control-point prefix, is read back as marks and a shorter code, or as a
// control point.
bool CodeReadsBack(const CSurveyPoint &point);
// How many of the points' codes do not come back (the export tells the surveyor once, with this text and
// the count in place of %d).
int CodesNotReadBack(const std::vector<CSurveyPoint> &points);
inline constexpr const wchar_t *kCodesReadAsMarks =
    L"有%d个点的编码以“&”、“*”或控制点前缀(C0~C8)开头，再导入时将读作属性标记或控制点!";
// How many of the points' codes hold a character code page 936 lacks (a code read from a UTF-8 file): the
// file has "?" in its place, and the export says so with this text (the count in place of %d).
int CodesOutsideCodePage(const std::vector<CSurveyPoint> &points);
inline constexpr const wchar_t *kCodesOutsideCodePage =
    L"有%d个点的编码含有文件代码页中没有的字符，已写作“?”!";
// The whole file: the count line when asked, then one line per point.
std::string WriteCoordFile(const std::vector<CSurveyPoint> &points, bool countLine);

// One usable line of a coordinate file.
struct CoordFileLine {
    CString name;             // field 0: the point's name (the point number where this program wrote it)
    CString code;             // field 1 without the attribute marks (a control-point line's as written)
    double east = 0.0;        // metres
    double north = 0.0;       // metres
    double height = 0.0;      // metres, through single precision
    bool control = false;     // the code has a control-point prefix
    double controlCode = 0.0; // the control point's feature code
    CString controlName;      // the code without its prefix and a "-" after it
    int attribute = 1;        // of an ordinary point: 1, 11 ("*"), 2 ("&") or 12 (both)
};

struct CoordFileContent {
    std::vector<CoordFileLine> lines;
    // 1-based numbers of the lines that are not point lines: not five comma fields, or coordinates that are
    // not numbers or lie off any map. Blank lines and a count line at the top are no such lines.
    std::vector<int> unreadLines;
};

// Reads the point lines; the others are listed by their numbers.
CoordFileContent ReadCoordFile(std::string_view bytes);

// The feature code of a control-point prefix ("C1" or "c1" -> 131700); 0 for none.
double ControlPrefixCode(std::wstring_view code);

struct SurveyDataContent {
    std::vector<CSurveyPoint> points;
    // 1-based numbers of the file's lines that are no points: a north or east that is not a number, or a
    // height that is neither empty nor a number (a file with other separators has no such fields), or a
    // place off any map.
    std::vector<int> unreadLines;
};

// The points of a survey data file to plot: the i-th line that is not empty (from 0) gives number i + 1,
// the name, north, east, height (through single precision) and code of its first five fields, attribute
// 1. A line that is no point is left out and named by its number in the file.
SurveyDataContent ReadSurveyDataPoints(std::string_view bytes);

} // namespace exchange
