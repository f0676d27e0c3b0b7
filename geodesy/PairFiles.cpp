/*
 * Turns the bytes of point-pair files into rows of column texts and back. A read cuts the bytes at
 * LF, decodes each line from code page 936, splits it at commas and accepts it either by its
 * leading marker or by its six numbers. A refused line that is not blank travels beside the rows
 * as raw bytes, and a save puts those bytes back after the pairs. Both readers fill a local result
 * and move it to the caller only at the end, so a failed read changes nothing there.
 */
#include "geodesy/PairFiles.h"

#include "common/SettingsRanges.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"

#include <string>
#include <string_view>

namespace geodesy {

namespace {

// The comma-separated fields of a line; missing ones are not there (the caller pads).
std::vector<CString> SplitFields(const CString &line) {
    std::vector<CString> fields;
    std::wstring field;
    for (wchar_t c : std::wstring(line.GetString())) {
        if (c == L',') {
            fields.emplace_back(field.c_str());
            field.clear();
        } else {
            field += c;
        }
    }
    // Added even when empty, so the result has at least one field and the callers may read
    // fields[0] unchecked; "1,P1," gives "1", "P1" and "".
    fields.emplace_back(field.c_str());
    return fields;
}

// Column texts 1 .. columns of the fields (field 0 is the leading "1"); missing ones empty.
PairRow RowOf(const std::vector<CString> &fields, int columns) {
    // Sized up front: a short line is padded with empty texts, and fields past the last column,
    // such as the empty one after a written line's closing comma, are dropped.
    PairRow row(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        if (std::size_t(c + 1) < fields.size())
            row[std::size_t(c)] = fields[std::size_t(c + 1)];
    return row;
}

// Records a line left out: its number, and its bytes unless it is blank.
void LeaveOut(PairFileContent &read, int number, std::string_view line, const CString &text) {
    // The number is recorded for a blank line too, but its bytes are not. The bytes are copied
    // into a string of their own, because the view points into the reader's file buffer, which
    // ends with the read.
    read.skippedLines.push_back(number);
    CString trimmed = text;
    if (!trimmed.Trim().IsEmpty())
        read.keptLines.emplace_back(line);
}

} // namespace

std::vector<std::string_view> FileLinesOf(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The views point into the caller's bytes, which must outlive them. An LF at the very end
    // opens no further line: "a\r\nb" gives "a" and "b", "a\n" gives "a" alone, and no bytes give
    // no lines.
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        std::string_view line =
            bytes.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        // A CR is dropped only where an LF follows it; one that ends an unterminated last line
        // stays in the line.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = lf == std::string_view::npos ? bytes.size() : lf + 1;
    }
    return lines;
}

std::string WithLinesKept(std::string bytes, const std::vector<std::string> &keptLines) {
    for (const std::string &line : keptLines)
        bytes += line + "\r\n";
    return bytes;
}

bool ReadPairNumber(const CString &text, double &value) {
    return platform::ParseDouble(std::wstring_view(text.GetString()), value);
}

bool FitsPairColumn(const CString &text) {
    return text.FindOneOf(L",\r\n") < 0;
}

namespace {

// The numbers of columns 1 .. count of a pair; each must also hold its place (within(c, value)).
template <typename Within>
PairCoordinates PairNumbers(const PairRow &row, int count, double *values, Within within) {
    bool off = false;
    for (int c = 0; c < count; ++c) {
        if (std::size_t(c + 1) >= row.size() || !ReadPairNumber(row[std::size_t(c + 1)], values[c]))
            return PairCoordinates::NoNumber;
        // The loop goes on after a number out of range, so a later column without a number still
        // wins: a pair with its first value off the map and its last one empty is NoNumber. The
        // values are complete only when the result is not NoNumber.
        off = off || !within(c, values[c]);
    }
    return off ? PairCoordinates::OffRange : PairCoordinates::Taken;
}

bool OnAMap(double value) {
    return value >= kGridRange.low && value <= kGridRange.high;
}

} // namespace

PairCoordinates FourPairCoordinates(const PairRow &row, double values[4]) {
    return PairNumbers(row, 4, values, [](int, double v) { return OnAMap(v); });
}

PairCoordinates SevenPairCoordinates(const PairRow &row, double values[6]) {
    return PairNumbers(row, 6, values, [](int c, double v) {
        // Columns 0 and 1 are the packed angles B and L; the height H is held to the same range as
        // the grid values.
        return c == 0   ? IsPackedAngleWithin(v, kMaxLatitudeDeg)
               : c == 1 ? IsPackedAngleWithin(v, kMaxLongitudeDeg)
                        : OnAMap(v);
    });
}

BOOL ReadFourPairFile(const CString &path, PairFileContent &content) {
    return ReadMarkedPairFile(path, kFourPairColumns, content);
}

BOOL ReadMarkedPairFile(const CString &path, int columns, PairFileContent &content) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    PairFileContent read;
    int number = 0;
    for (const std::string_view bytesOfLine : FileLinesOf(bytes)) {
        // Counted before the blank check, so that the recorded numbers match the lines of the
        // file.
        ++number;
        const CString line = platform::FromGbk(bytesOfLine);
        CString trimmed = line;
        trimmed.Trim();
        if (trimmed.IsEmpty())
            continue;
        const std::vector<CString> fields = SplitFields(line);
        // The untrimmed line was split, so a space before the "1" makes the line a refused one.
        // The coordinates are not looked at here; a marked line with empty columns is still a row.
        if (fields[0] == L"1")
            read.rows.push_back(RowOf(fields, columns));
        else
            LeaveOut(read, number, bytesOfLine, line);
    }
    content = std::move(read);
    return TRUE;
}

BOOL ReadSevenPairFile(const CString &path, PairFileContent &content) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    PairFileContent read;
    int number = 0;
    for (const std::string_view bytesOfLine : FileLinesOf(bytes)) {
        ++number;
        const CString line = platform::FromGbk(bytesOfLine);
        // The first field is skipped whatever it holds, since here the numbers decide. A blank
        // line becomes a row of empty texts and fails as NoNumber.
        const PairRow row = RowOf(SplitFields(line), kSevenPairColumns);
        double values[6];
        if (SevenPairCoordinates(row, values) == PairCoordinates::Taken)
            read.rows.push_back(row);
        else
            LeaveOut(read, number, bytesOfLine, line);
    }
    content = std::move(read);
    return TRUE;
}

BOOL WritePairFile(const CString &path, const std::vector<PairRow> &rows,
                   const std::vector<std::string> &keptLines) {
    CString text;
    for (const PairRow &row : rows) {
        // The column texts go in as they stand, so each must already meet FitsPairColumn; a comma
        // within a name would move the coordinates one column on at the next read.
        text += L"1,";
        for (const CString &column : row) {
            text += column;
            text += L",";
        }
        text += L"\r\n";
    }
    // The kept lines are joined after the conversion because they are already file bytes.
    return platform::SaveFileAtomically(path, WithLinesKept(platform::ToGbk(text), keptLines)) ? TRUE : FALSE;
}

} // namespace geodesy
