// The point-pair files of the parameter computations: ".fou" (four parameters: name, north and east before
// and after the plane transformation) and ".sev" (seven parameters: name, WGS84 B, L in packed dd.mmss and
// H, local grid x, y and height). Text in code page 936, one pair per line: "1", then each column text
// followed by ",", then CR LF; so a four-parameter pair named P1 with 100, 200, 110, 210 is the line
// 1,P1,100,200,110,210, and CR LF.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace geodesy {

// The lines of a file's bytes cut at LF, each without the CR before it; the bytes after the last LF are the
// last line (a file edited on a desktop need not end its last line). A code page 936 character never holds
// a line feed, so each line can be turned into text on its own. The point-pair and control-point files.
std::vector<std::string_view> FileLinesOf(std::string_view bytes);
// The bytes, then each of the lines with CR LF: a file written again with the lines its read left out.
std::string WithLinesKept(std::string bytes, const std::vector<std::string> &keptLines);

// Column texts of one pair, without the leading "1": name first, then the coordinates.
using PairRow = std::vector<CString>;

constexpr int kFourPairColumns = 5;  // name, before north, before east, after north, after east
constexpr int kSevenPairColumns = 7; // name, B, L, H, x, y, h

struct PairFileContent {
    std::vector<PairRow> rows;
    // 1-based numbers of the lines left out because they were blank or did not hold the pair's numbers.
    std::vector<int> skippedLines;
    // The bytes of those lines that were not blank, as they stood (without their line end): a save of the
    // file writes them again after the pairs, so that a pair the surveyor can still mend is not lost.
    std::vector<std::string> keptLines;
};

// Reads a ".fou" file: lines end at LF (a CR before it dropped), the text after the last LF is the last
// line. Lines whose first field is "1" are pairs; blank lines are passed over; the numbers of the other
// lines are recorded, as they are left out. FALSE (content untouched) when the file cannot be read.
BOOL ReadFourPairFile(const CString &path, PairFileContent &content);
// Reads a pair file of the given number of column texts the way a ".fou" file is read (Korvel reads its
// ".sev" file so, with seven).
BOOL ReadMarkedPairFile(const CString &path, int columns, PairFileContent &content);
// Reads a ".sev" file: every line (the text after the last LF too) is a pair whose six coordinate fields
// are taken (SevenPairCoordinates); a blank or malformed line is left out and its number recorded. FALSE
// (content untouched) when the file cannot be read.
BOOL ReadSevenPairFile(const CString &path, PairFileContent &content);
// Writes the rows, then the lines a read left out (keptLines), replacing the file whole; FALSE when it
// cannot be written (the old file stays).
BOOL WritePairFile(const CString &path, const std::vector<PairRow> &rows,
                   const std::vector<std::string> &keptLines = {});

// The leading number of a text, as the computations read the list's coordinates; false when the text
// holds no number at all (it would read as 0).
bool ReadPairNumber(const CString &text, double &value);
// Whether a text can be a column of a pair line: no ',' (which begins the next column) and no line break.
bool FitsPairColumn(const CString &text);

// How the coordinate columns of a pair read, against what the pair's point page takes.
enum class PairCoordinates {
    Taken,    // every one a number the page takes
    NoNumber, // a column holds no number
    OffRange, // a number no place can have: beyond any map, a latitude beyond a pole, a longitude beyond
              // half a turn, or a packed angle whose minutes or seconds reach 60
};
// The four coordinates of a four-parameter pair (before north, before east, after north, after east), each
// a place on a map.
PairCoordinates FourPairCoordinates(const PairRow &row, double values[4]);
// The six coordinates of a seven-parameter pair: WGS84 B and L packed within 90 and 180 degrees, its
// height, and the grid x, y and height, each within any map.
PairCoordinates SevenPairCoordinates(const PairRow &row, double values[6]);

} // namespace geodesy
