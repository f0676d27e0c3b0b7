// The geodetic results of a job's record file (".blh") as a dBASE table (".dbf", level 7, code page 936)
// for the 海智 desktop software: point name, latitude, longitude, height and the time of storage.
#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct BlhPoint {
    CString name;
    double latitude = 0.0;  // decimal degrees
    double longitude = 0.0; // decimal degrees
    double height = 0.0;    // metres
    CString saveTime;       // date, a blank, time
};

// Packed degrees d.mmss as the record file writes them ("30.1234567890") as decimal degrees; a leading
// minus sign makes the whole value negative.
double DmsTextToDegrees(std::wstring_view text);

// What a line of the record file gives the table: a point; nothing, for a line without latitude or
// longitude (the "Rem" header lines); or nothing, for a line whose latitude, longitude or height holds
// text that is no number (a damaged line, which is not made a point at a place it does not give).
enum class BlhLine { Point, Skipped, Unread };

// The points of the record file's lines in file order; the lines that give none are left out.
std::vector<BlhPoint> ReadBlhPoints(const std::vector<CString> &lines);
// The same for one line, appended to points when the line gives one.
BlhLine ReadBlhPoint(const CString &line, std::vector<BlhPoint> &points);

// The whole table: the 453-byte header with its eight field descriptors, a 108-byte record per point and
// the three closing bytes. Texts are cut at the last whole character that fits their field.
std::string WriteBlhDbf(const std::vector<BlhPoint> &points);

// The same table made a record at a time, as the record file is read: each line becomes its 108 bytes
// at once, with no point held between, so that the time and the memory grow with the points alone.
class BlhDbfTable {
public:
    // Room for that many points.
    void Reserve(std::size_t points);
    // The record of the line's point, when the line gives one.
    BlhLine AddLine(std::wstring_view line);
    void Add(const BlhPoint &point);
    void Clear();

    std::size_t Count() const { return m_count; }
    // The header with the record count; the records in the order added; the three closing bytes.
    std::string Header() const;
    const std::string &Records() const { return m_records; }
    static std::string_view Trailer();

private:
    // The save time: the date, a blank, the time.
    void AddRecord(std::wstring_view name, double latitude, double longitude, double height,
                   std::wstring_view saveTime);
    std::string m_records;
    std::wstring m_saveTime; // the line's, composed in one text from line to line
    std::size_t m_count = 0;
};

// The message that refuses a result path ("" when the name will do): a name must follow a '\', start
// with a letter and hold no '-'.
CString CheckDbfResultName(const CString &path);

} // namespace korvel
