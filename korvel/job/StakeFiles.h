// The files of Korvel's stake-out screens, in code page 936 with CR LF:
//
// - the stake-out point library ".ptb": "0,name,x,y,h,code," per point, the numbers as the surveyor typed
//   them; the same dialog imports and exports point files ".xyh" ("name,x,y,h,code," and, in the job's own
//   point files, further fields that the import ignores);
// - the line files ".lnb" (stake-out) and ".rnb" (survey): "%s,%.4f,%.4f,%.4f,%s,%s,%.4f,%.4f,%.4f,%s,%.4f"
//   of start name, x, y, h, code, end name, x, y, h, code and the start mileage;
// - the result files of the screens (".ptr", ".lnr", ".kcr") beside the library file of the same name:
//   "%s,%.4f,%.4f,%.4f,%s" of the stored point's name, x, y, h and code, one line per stored point;
// - the stake file ".cnb" of a power line: "%s,%.4f,%.4f,%.4f,%s,%.4f" of the stake's name, x, y, h,
//   code and mileage;
// - the tower file ".tgd" beside its stake file: "%s, %.4f, %.4f, %.4f, %s, %.4f, %.8f, %.8f" of the centre
//   stake's name, x, y, h, code and mileage, the tower's length and its direction in radians, the fields
//   separated by a comma and a blank (the decimals are kTowerPlaceDecimals and kTowerDirectionDecimals).
//   The foundation points are computed again when the file is read.
//
// Reading splits at LF and drops a CR before it; a last line without a line end is read too. Blank lines
// are skipped. A line whose numbers are not numbers (or that has too few fields) is not read as zeros:
// it is left out and its number is reported, like a blank line that has data after it. A name or code
// holding a comma or a line break is written with a full-width comma or a blank, so it cannot shift the
// fields. A library file saved over itself keeps, at its end and as they stood, the lines of the file it
// replaces that could not be read, as the coordinate libraries do: what the program cannot read it never
// throws away.
#pragma once

#include "korvel/geometry/StakeGuidance.h"
#include "korvel/geometry/TowerGeometry.h"
#include "platform/CString.h"
#include "points/CCoordPoint.h"
#include "points/PointLibraryFiles.h"
#include "points/RowTexts.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace stakefiles {

// ---- Stake-out point library and point files ----

enum class PointFileFormat : int { Xyh = 0, Ptb = 1 };

// One row of the point library: the texts as typed or read (name, x, y, h, code), kept in one block; a
// field's CString is made when it is asked for.
struct StakePointRow {
    enum Field : std::size_t { kName, kX, kY, kH, kCode };
    StakePointRow() = default;
    StakePointRow(const CString &name, const CString &x, const CString &y, const CString &h,
                  const CString &code)
        : texts(std::array<CString, 5>{name, x, y, h, code}) {}
    CString Text(Field field) const { return texts[field]; }
    pointlib::RowTexts texts;
    bool operator==(const StakePointRow &other) const = default;
};
struct StakePointRows {
    std::vector<StakePointRow> rows;
    pointlib::UnreadLines unread;
};
StakePointRows ReadStakePointRows(std::string_view bytes, PointFileFormat format);
// One line of the format, CR LF included.
std::string StakePointLine(const StakePointRow &row, PointFileFormat format);
// The bytes by which the library file's line of a point row, a line, a stake or a tower is longer than the
// file's line (0 when it fits): the writers cut such a line, and the readers then refuse it.
std::size_t LibraryLineExcess(const StakePointRow &row, PointFileFormat format);
std::size_t LibraryLineExcess(const CStakeLine &line);
std::size_t LibraryLineExcess(const CStakePoint &stake);
std::size_t LibraryLineExcess(const CTowerRecord &tower);
std::string StakePointFileBytes(const std::vector<StakePointRow> &rows, PointFileFormat format);
// The rows as points, numbers converted from their texts.
CCoordPoint StakePointOfRow(const StakePointRow &row);

// ---- Line files ----

struct StakeLines {
    std::vector<CStakeLine> lines;
    std::vector<pointlib::RowTexts> texts; // per line its eleven field texts as they stand in the file
    pointlib::UnreadLines unread;
};
StakeLines ReadStakeLines(std::string_view bytes);
// The same without the field texts (texts left empty).
StakeLines ReadStakeLinesWithoutTexts(std::string_view bytes);
std::string StakeLineLine(const CStakeLine &line);
std::string StakeLineFileBytes(const std::vector<CStakeLine> &lines);

// ---- Result files ----

struct ResultPoints {
    std::vector<CCoordPoint> points;
    pointlib::UnreadLines unread;
};
ResultPoints ReadResultPoints(std::string_view bytes);
std::string ResultLine(const CCoordPoint &point);
// The result file of a library file: its last three characters replaced by extension.
CString ResultPathOf(const CString &libraryPath, const wchar_t *extension);

// ---- Stake files ----

// A stake and the six texts of its row in a stake library: as they stand in the file, or as typed.
struct StakeRow {
    CStakePoint stake;
    pointlib::RowTexts texts;
};
struct StakeRows {
    std::vector<StakeRow> rows;
    pointlib::UnreadLines unread;
};
StakeRows ReadStakeRows(std::string_view bytes);
std::string StakeFileLine(const CStakePoint &stake);
std::string StakeFileBytes(const std::vector<CStakePoint> &stakes);
// The stakes of a power line from the segments of a line file, in file order: the start and the end of
// each segment, a start that lies where the previous stake of the import lies (within a micrometre) left
// out, so segments that share their joint give one stake per joint. A start takes its segment's start
// mileage, an end that mileage plus the segment's horizontal length. Rows show the file's texts, an end's
// mileage as "%.3f".
std::vector<StakeRow> StakeRowsOfLines(const StakeLines &lines);
std::vector<CStakePoint> StakesOf(const std::vector<StakeRow> &rows);

// ---- Tower files ----

// The tower file's precision: the centre's place and mileage with this many decimals (metres), the
// length (metres) and the direction (radians) with kTowerDirectionDecimals.
constexpr int kTowerPlaceDecimals = 4;
constexpr int kTowerDirectionDecimals = 8;
// The longest tower the file gives back as it was computed. The foundation points are computed again from
// the direction as written, which is off by up to half a unit of its last decimal and turns every point by
// that angle: at this length the turn moves a point by half a unit of a written place's last decimal, as
// writing the place itself may (10^(8 - 4) m = 10 km; the towers of a line stand a few metres across).
constexpr double kLongestTowerLength = [] {
    double length = 1.0;
    for (int i = kTowerPlaceDecimals; i < kTowerDirectionDecimals; ++i)
        length *= 10.0;
    return length;
}();

// The tower file beside a stake file: its last four characters replaced by ".tgd"; empty (no tower file)
// for a name of four characters or fewer.
CString TowerPathOf(const CString &stakeFilePath);
std::string TowerLine(const CTowerRecord &tower);
std::string TowerFileBytes(const std::vector<CTowerRecord> &towers);
struct TowerFile {
    std::vector<CTowerRecord> towers; // all eight foundation points computed
    pointlib::UnreadLines unread;
};
TowerFile ReadTowerFile(std::string_view bytes);

// ---- Disk ----

// The whole file; false when it is missing or cannot be read.
bool LoadFile(const CString &path, std::string &bytes);
// Replaces the file whole (atomic save); false when it could not be written.
bool SaveFile(const CString &path, std::string_view bytes);
// Appends one line, creating the file when it is missing; false when it could not be written.
bool AppendLine(const CString &path, std::string_view line);
// The stakes of a stake file (a missing file has none); unread lines are reported in unread.
StakeRows LoadStakeFile(const CString &path);
// Replace the file whole, keeping the unread lines of the file replaced; false when it could not be written.
bool SaveStakeFile(const CString &path, const std::vector<CStakePoint> &stakes);
bool SaveStakePointLibrary(const CString &path, const std::vector<StakePointRow> &rows);
bool SaveLineFile(const CString &path, const std::vector<CStakeLine> &lines);
// The towers of a stake file's tower file; none when it has no tower file or the file is missing.
TowerFile LoadTowerFile(const CString &stakeFilePath);
// Writes one tower to the stake file's tower file: create starts a new file, else the line is appended
// (the file created when missing). Without a tower file nothing is written and the answer is true; false
// when the file could not be written.
bool AppendTowerToFile(const CString &stakeFilePath, const CTowerRecord &tower, bool create);
// Rewrites the tower file with the towers (none: no line but the unread lines of the file replaced); true
// without a tower file.
bool SaveTowerFile(const CString &stakeFilePath, const std::vector<CTowerRecord> &towers);
// The surveyor's message for a file that could not be written: "文件<path>写入失败!".
CString WriteFailedText(const CString &path);

} // namespace stakefiles
